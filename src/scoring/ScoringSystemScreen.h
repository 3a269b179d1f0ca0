#pragma once

#include "scoring/ScoringScreenLayout.h"
#include "scoring/ScoringSystemEditor.h"
#include "ui/ManagedWindow.h"

#include <functional>
#include <memory>
#include <QMap>

class QLabel;
class QPushButton;

namespace vork {

class NumericEdit;
class Prompter;
struct League;

// "Player Fantasy Scoring System" (Form6) and "Team Fantasy Scoring System"
// (dtscore): one scoring system row at a time, saved on request, on moving
// to another position and (after asking) on closing.
class ScoringSystemScreen : public ManagedWindow
{
    Q_OBJECT

public:
    struct Hooks
    {
        std::function<void()> closed;                  // show the menu again
        std::function<void(const QString& page)> help; // "Here"
    };

    ScoringSystemScreen(const ScoringScreenLayout& layout, League& league, Prompter& prompter, Hooks hooks);
    ~ScoringSystemScreen() override;

    // Closes as "E&xit" does: false when the user chose to stay.
    bool exitScreen();
    // A calculator's result, put in as the calculator buttons do.
    void applyCalculatorResult(const QString& code, double result);

private:
    void build();
    void showPosition();
    void selectPosition(const QString& code);
    bool saveShown();
    void openCalculator(const QString& code);
    void applyToAll();
    void fieldEdited(const QString& column, const QString& text);
    NumericEdit* fieldFor(const QString& column) const;
    QWidget* makeField(const ScoringField& field);

    const ScoringScreenLayout& m_layout;
    League& m_league;
    Prompter& m_prompter;
    Hooks m_hooks;
    std::unique_ptr<ScoringSystemEditor> m_editor;
    QMap<QString, NumericEdit*> m_fields; // by column
    QLabel* m_position = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_save = nullptr;
    bool m_loading = false;
};

} // namespace vork
