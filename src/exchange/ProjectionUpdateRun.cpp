/*
 * Drives one projection file update for a screen. The merge runs as a DiskErrors step, with the
 * status window as its progress. Only when that step ends Done and the merge reports Merged does
 * the fantasy point update run and the status window finish.
 */
#include "exchange/ProjectionUpdateRun.h"

#include "base/DiskErrors.h"
#include "base/League.h"
#include "base/Prompter.h"
#include "ui/BusyCursor.h"
#include "ui/StatusWindow.h"

namespace vork {

bool applyProjectionFile(League& league, Prompter& prompter, QWidget* parent, const QString& path,
                         ProjectionMerge::Source source)
{
    StatusWindow status(parent);
    ProjectionMerge merge(league, prompter, status);
    bool merged = false;
    const DiskErrors::Outcome outcome = DiskErrors::runStep(prompter, league, DiskErrors::driveOf(path), [&] {
        BusyCursor busy;
        merged = merge.merge(path, source) == ProjectionMerge::Outcome::Merged;
    });
    // A cancelled merge or an abandoned disk error leaves the points untouched.
    if (outcome != DiskErrors::Outcome::Done || !merged)
        return false;
    // The merge is committed; the points update can be cancelled on its own.
    BusyCursor busy;
    merge.updateFantasyPoints();
    status.finish();
    return true;
}

} // namespace vork
