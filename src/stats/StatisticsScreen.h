#pragma once

#include "stats/StatRecords.h"
#include "ui/ManagedWindow.h"

#include <functional>
#include <memory>
#include <QMap>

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
    struct Field;
    void build();
    QWidget* makeField(const Field& field, QWidget* parent);
    void showCurrent();
    Record collect() const;
    void edited();
    void refreshTabs();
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
    std::unique_ptr<StatRecords> m_records;
    QList<Field> m_fields;
    QMap<QString, QWidget*> m_widgets; // by column
    QMap<QString, QString> m_hints;    // status pattern by column
    QTabBar* m_tabs = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QList<QPushButton*> m_browsing; // disabled while adding
    Record m_remembered;            // the row as it was when it became current
    qint64 m_rememberedRowid = 0;
    bool m_loading = false;
    bool m_adding = false;
    bool m_changed = false;
    bool m_pointsTyped = false;
    bool m_adjustedTyped = false;
};

} // namespace vork
