#pragma once

#include "stats/StatisticsFields.h"
#include "stats/StatRecords.h"
#include "ui/ManagedWindow.h"

#include <functional>
#include <memory>
#include <QMap>
#include <QPointer>
#include <QSet>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QLabel;

namespace vork {

class Prompter;
struct League;

// "Player Statistics" (Form3) and "Team Statistics" (dtstat): one Player info
// row at a time, found, added, saved through the save check, deleted.
class StatisticsScreen : public ManagedWindow
{
    Q_OBJECT

public:
    struct Hooks
    {
        std::function<void()> closed;                                               // show the menu again
        std::function<void(const QString& last, const QString& first)> yearlyStats; // ShowYearlyStats
    };

    StatisticsScreen(StatRecords::Kind kind, League& league, Prompter& prompter, Hooks hooks);
    ~StatisticsScreen() override;

    StatRecords& records() { return *m_records; }
    // "E&xit": false when the user chose to stay.
    bool exitScreen();
    // Writes a changed row through the save check; false when refused.
    bool saveIfChanged();
    bool save();
    void cancelNew();
    // "&New" with the choice of "Create New Record" made.
    void startNew(bool currentPlayer, int year);
    void deleteShown();
    void findNext(bool forward);
    void nextPlayer(bool forward);
    void selectSeason(int year);
    void placeKicking(const QList<int>& made);
    void openLists();
    // Runs a search as "Find" does (the dialog's values).
    void search(const StatRecords::Criterion& criterion);
    bool isAdding() const { return m_adding; }

private:
    using Field = StatField;
    // What the screen shows of the current row, read in one go.
    struct Shown
    {
        Record row;
        qint64 rowid = 0;
        QList<int> seasons; // of the player, for the tabs
    };
    void build();
    QWidget* makeField(const Field& field, QWidget* parent);
    Shown load() const;
    void display(const Shown& shown);
    // Reads and shows the current row; a database error leaves the screen as it was.
    bool showCurrent();
    // Writes the shown row if needed, takes `step` to another row and shows it,
    // all under the error trap; on an error the screen stays on the row it showed.
    bool moveAndShow(const std::function<bool()>& step);
    bool writeLock();
    Record collect() const;
    void edited();
    void refreshTabs();
    void syncTabs();
    void setAdding(bool adding);
    void updateHints();
    QString statusText(const QString& pattern) const;
    void focusColumn(const QString& column);
    void onFind();
    void onNew();

    StatRecords::Kind m_kind;
    League& m_league;
    Prompter& m_prompter;
    Hooks m_hooks;
    QList<int> m_tabYears; // the league's season and the three before it
    std::unique_ptr<StatRecords> m_records;
    QList<Field> m_fields;
    QMap<QString, QWidget*> m_widgets; // by column
    QMap<QString, QString> m_hints;    // status pattern by column
    QTabBar* m_tabs = nullptr;
    QLabel* m_season = nullptr; // the season being edited, beside the tabs
    QList<int> m_seasons;       // of the shown player
    QLabel* m_status = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QList<QPushButton*> m_browsing; // disabled while adding
    Record m_remembered;            // the row as it was when it became current
    qint64 m_rememberedRowid = 0;
    bool m_loading = false;
    bool m_adding = false;
    bool m_changed = false;
    bool m_lockChanged = false;    // "Lock Stats" ticked or cleared, nothing else
    QSet<QString> m_typed;         // rounded boxes the user typed in
    QPointer<QWidget> m_lastField; // where the focus was in the record
};

} // namespace vork
