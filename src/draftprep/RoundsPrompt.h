#pragma once

#include <QDialog>

namespace vork {

class NumericEdit;
class Prompter;

// "New Draft Order" (doprompt): the number of draft rounds and the time
// limit per pick, asked before an order of any kind is built. Accepted only
// with at least one round; rejected when the user cancels.
class RoundsPrompt : public QDialog
{
    Q_OBJECT

public:
    // `teams`: the league's team count, so that an order too large to run is refused.
    RoundsPrompt(Prompter& prompter, int teams, QWidget* parent = nullptr);

    int rounds() const;
    // Seconds; an empty box is 0.
    int timePerPick() const;

    static const QString kNoRounds;

private:
    void onOk();

    Prompter& m_prompter;
    int m_teams;
    NumericEdit* m_rounds;
    NumericEdit* m_time;
};

} // namespace vork
