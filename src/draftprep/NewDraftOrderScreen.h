#pragma once

#include "draft/DraftOrder.h"
#include "ui/ManagedWindow.h"

#include <functional>

namespace vork {

class Clock;
class Prompter;
class RandomSource;
struct League;

// "New Draft Order" (newdraftorder): the user picks the kind of order; each
// kind asks for the rounds and the time limit first. Switchback and
// Sequential go on to the first-round "Draft Order" screen, Random and
// Manual build at once. After a build, or on "&Draft Menu", `leave` shows
// the Draft Fantasy Teams Menu again.
class NewDraftOrderScreen : public ManagedWindow
{
    Q_OBJECT

public:
    NewDraftOrderScreen(League& league, Prompter& prompter, Clock& clock, RandomSource& random,
                        std::function<void()> leave, QWidget* parent = nullptr);

    // A kind button: the rounds-and-time prompt, then the build.
    void chooseKind(OrderKind kind);

    static const QString kCreated;
    static const QString kManualCreated;

private:
    void build(OrderKind kind, int rounds, int timePerPick);
    void askFirstRound(OrderKind kind, int rounds, int timePerPick);
    void buildAtOnce(OrderKind kind, int rounds, int timePerPick);

    League& m_league;
    Prompter& m_prompter;
    Clock& m_clock;
    RandomSource& m_random;
    std::function<void()> m_leave;
};

} // namespace vork
