/*
 * Runs the Repair/Compact command on the open league after a confirmation and a read-only check.
 * The connection is closed before DatabaseRepair touches the file and reopened afterwards on both
 * the failure and the success path. The draft is mended only after a successful reopen, and its
 * report lines are added to the success message. A step that fails inside runCommand ends the
 * command without that message.
 */
#include "app/RepairCompact.h"

#include "base/CommonErrorHandler.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "db/DatabaseRepair.h"
#include "db/DbError.h"
#include "draft/DraftFaults.h"

namespace vork {

void repairCompact(Prompter& prompter, League& league)
{
    if (prompter.ask(QStringLiteral("Do you wish to repair and compact the database?"),
                     QStringLiteral("Repair/Compact DB")) != Answer::Yes)
        return;
    if (refuseReadOnly(prompter, league.leaguePath, QStringLiteral("Repair/Compact Database")))
        return;
    if (league.db)
        league.db->close();
    // The league is opened again whatever happens: repaired, or as it was.
    const auto reopen = [&league] {
        // An existing handle is reopened in place; without one, a shared connection is opened on
        // the same path.
        if (league.db)
            league.db->reopen();
        else
            league.db = Database::open(league.leaguePath, OpenMode::Shared);
    };
    try {
        DatabaseRepair::repairAndCompact(league.leaguePath);
    } catch (const DbError& error) {
        runCommand(prompter, league, reopen);
        commonErrorHandler(prompter, league, error.number(), error.description());
        return;
    }
    if (!runCommand(prompter, league, reopen))
        return;
    // The draft's faults as vork-cli repair names and mends them.
    QStringList draft;
    if (!runCommand(prompter, league, [&] { draft = mendDraft(league.database()).reportLines(); }))
        return;
    QString text = QStringLiteral("Repair/Compact of %1 completed successfully.").arg(league.leaguePath);
    if (!draft.isEmpty())
        text += QStringLiteral("\n\n") + draft.join(QLatin1Char('\n'));
    prompter.show({text, QStringLiteral("Repair/Compact Database"), Icon::Information});
}

} // namespace vork
