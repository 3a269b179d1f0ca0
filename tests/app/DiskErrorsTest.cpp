/*
 * Drives DiskErrors::runStep through a table of disk error numbers with a scripted prompter. It
 * checks which box each error raises, and how the answer decides between running the failed step
 * again and stopping the command. It also checks that a step that never succeeds runs only a
 * bounded number of times. A second test checks driveOf for a path that does not exist and for the
 * temp folder.
 */
#include "base/DiskErrors.h"

#include "base/League.h"
#include "db/DbError.h"
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>
#include <QDir>

namespace vork {
namespace {

using test::ScriptedPrompter;

// Each disk error gets its box; Retry (or OK for 71) runs the failed step
// again, Cancel and 76 stop the command, and the repeats are bounded.
TEST(DiskErrors, EachErrorAsksAndRetriesTheFailedStep)
{
    const QString title = QStringLiteral("Disk Error");
    struct Case
    {
        int number;
        Message message;
        Answer answer;
        int runsBeforeSuccess; // failing runs of the step
        DiskErrors::Outcome outcome;
        // Times the step is expected to run in all, failing and succeeding runs together.
        int runs;
    };
    const Case cases[] = {
        {61,
         {"ERROR 61: Disk /media/usb is full.", title, Icon::Warning, Buttons::RetryCancel, Answer::Retry},
         Answer::Retry,
         1,
         DiskErrors::Outcome::Done,
         2},
        {61,
         {"ERROR 61: Disk /media/usb is full.", title, Icon::Warning, Buttons::RetryCancel, Answer::Retry},
         Answer::Cancel,
         1,
         DiskErrors::Outcome::Stopped,
         1},
        {57,
         {"ERROR 57: Internal disk error on drive /media/usb.", title, Icon::Warning, Buttons::RetryCancel,
          Answer::Retry},
         Answer::Retry,
         1,
         DiskErrors::Outcome::Done,
         2},
        {68,
         {"ERROR 68: Drive /media/usb not available.", title, Icon::Warning, Buttons::RetryCancel,
          Answer::Retry},
         Answer::Retry,
         1,
         DiskErrors::Outcome::Done,
         2},
        {71,
         {"ERROR 71: Insert a disk in drive /media/usb and close the door.", title, Icon::Warning,
          Buttons::OkCancel, Answer::Ok},
         Answer::Ok,
         1,
         DiskErrors::Outcome::Done,
         2},
        {76,
         {"ERROR 76: That path doesn't exist.", title, Icon::Warning, Buttons::Ok, Answer::Ok},
         Answer::Ok,
         1,
         DiskErrors::Outcome::Stopped,
         1},
        // A disk that keeps failing ends the command after the last attempt.
        {61,
         {"ERROR 61: Disk /media/usb is full.", title, Icon::Warning, Buttons::RetryCancel, Answer::Retry},
         Answer::Retry,
         100,
         DiskErrors::Outcome::Stopped,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ScriptedPrompter prompter;
        // One box is scripted per failed run that gets answered; e.g. the last case fails 100
        // times but is cut off at 3 runs, so min(100, 3) = 3 boxes are scripted, all answered
        // Retry, and the outcome is still Stopped.
        const int boxes = std::min(c.runsBeforeSuccess, c.runs);
        for (int i = 0; i < boxes; ++i)
            prompter.expect(c.message, c.answer);
        League league;
        int runs = 0;
        const auto outcome = DiskErrors::runStep(
            prompter, league, QStringLiteral("/media/usb"),
            [&] {
                // Throws on runs 1 to runsBeforeSuccess and returns normally after that, so with
                // runsBeforeSuccess 1 an answer of Retry gives a second, successful run and runs
                // ends at 2.
                if (++runs <= c.runsBeforeSuccess)
                    throw DbError(c.number, QStringLiteral("failed"));
            },
            {}, 3);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(runs, c.runs);
    }
}

TEST(DiskErrors, TheDriveIsTheMountPointOfTheNearestExistingFolder)
{
    // No part of this path exists, so the nearest existing folder is the root, whose mount point
    // is "/".
    EXPECT_EQ(DiskErrors::driveOf(QStringLiteral("/no/such/folder/file.vrk")), QStringLiteral("/"));
    EXPECT_FALSE(DiskErrors::driveOf(QDir::tempPath()).isEmpty());
}

} // namespace
} // namespace vork
