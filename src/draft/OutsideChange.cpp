/*
 * Builds the texts a user is told when another program changed the draft while a screen held an
 * older copy. Each function formats pick numbers, players and teams into one sentence ending in
 * kWhileOpen. The exception is nowShowing, which returns the follow-on sentence with a leading
 * space so callers can append it directly. Nothing here reads the database or keeps state.
 */
#include "draft/OutsideChange.h"

#include "draft/DraftOrder.h"
#include "draft/DraftSession.h"
#include "draft/DraftState.h"

#include <QVariant>

namespace vork::OutsideChange {

namespace {
// Changing this suffix changes every text here except nowShowing.
const QString kWhileOpen = QStringLiteral(" while this screen was open.");
} // namespace

QString slotFilled(const DraftSlot& now)
{
    return QStringLiteral("Pick %1 was recorded by another program (%2 for %3)")
               .arg(QString::number(now.overallPick), now.playerChosen, now.fantasyTeam) +
           kWhileOpen;
}

QString slotPlayerChanged(const DraftSlot& before, const DraftSlot& now)
{
    // A slot left empty reads as a removal naming the player it held. Otherwise the text gives
    // both players.
    if (!now.hasPlayer())
        return QStringLiteral("The pick of %1 at pick %2 was removed by another program")
                   .arg(before.playerChosen, QString::number(now.overallPick)) +
               kWhileOpen;
    return QStringLiteral("Pick %1 was changed by another program from %2 to %3")
               .arg(QString::number(now.overallPick), before.playerChosen, now.playerChosen) +
           kWhileOpen;
}

QString slotTeamChanged(const DraftSlot& now)
{
    return QStringLiteral("Pick %1 was given to %2 by another program")
               .arg(QString::number(now.overallPick), now.fantasyTeam) +
           kWhileOpen;
}

QString slotGone(int overallPick)
{
    return QStringLiteral("Pick %1 was taken out of the draft order by another program").arg(overallPick) +
           kWhileOpen;
}

QString orderChanged(int overallPick)
{
    return QStringLiteral("The draft order around pick %1 was changed by another program").arg(overallPick) +
           kWhileOpen;
}

QString playerTaken(const QString& name, const QString& team, const QVariant& overallPick)
{
    // A null or non-positive overall pick gives the team alone. For example, pick 81 for Team 1
    // gives "Team 1, pick 81".
    const QString where = overallPick.isNull() || overallPick.toInt() <= 0
                              ? team
                              : QStringLiteral("%1, pick %2").arg(team, overallPick.toString());
    return QStringLiteral("%1 was drafted by another program (%2)").arg(name, where) + kWhileOpen;
}

QString draftMoved(int seenPick, const DraftState& now)
{
    QString text;
    // The first case that holds wins: complete, then not started (a reset), then nothing due when
    // seen (a start). For example, seenPick 80 and pick 82 due now gives "moved from pick 80 to
    // pick 82".
    if (now.isComplete())
        text = QStringLiteral("The draft was completed by another program");
    else if (!now.started())
        text = QStringLiteral("The draft was reset by another program");
    else if (seenPick <= 0)
        text = QStringLiteral("The draft was started by another program");
    else
        text = QStringLiteral("The draft was moved from pick %1 to pick %2 by another program")
                   .arg(seenPick)
                   .arg(now.duePick());
    return text + kWhileOpen;
}

QString draftReopened(const DraftState& now)
{
    return QStringLiteral("The draft was reopened at pick %1 by another program").arg(now.duePick()) +
           kWhileOpen;
}

// Order of cases: complete first, then a non-empty halted text (a space is prepended), then the
// pick now shown.
QString nowShowing(const DraftCursor& now)
{
    if (now.complete)
        return QStringLiteral(" The draft is now complete.");
    if (!now.halted.isEmpty())
        return QLatin1Char(' ') + now.halted;
    return QStringLiteral(" The screen now shows pick %1.").arg(now.overallPick);
}

} // namespace vork::OutsideChange
