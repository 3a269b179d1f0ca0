/*
 * Drives DraftOrderScreen the way a user would, against the four-team league built in SetUp. It
 * finds child widgets by object name, clicks buttons, types into line edits and picks entries from
 * the function combo box. It then checks both the grid cells and the rows stored in the league
 * database. ScriptedPrompter holds, in order, the message boxes and questions each test expects.
 * whenDialog queues a zero-delay timer so its walk runs inside the next modal dialog's loop, which
 * would otherwise block the test. The `left` counter counts calls of the close callback, so the
 * exit tests can tell whether the screen really left.
 */
#include "draftprep/DraftOrderScreen.h"

#include "base/League.h"
#include "ChildCli.h"
#include "db/Database.h"
#include "draft/DraftOrder.h"
#include "draft/DraftPicks.h"
#include "draftprep/CorrectPickDialog.h"
#include "draftprep/EarlierPickDialog.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"
#include "ScriptedRandom.h"
#include "TempInstall.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace vork {
namespace {

using test::ScriptedPrompter;
using Opener = DraftOrderScreen::Opener;

// The warning both round dialogs give for a refused round number; the Add Round walk gets it for 9
// and the Delete Round walk for 0.
const Message kInvalidRound{"Invalid Round", "Error", Icon::Warning};

// Four teams, three sequential rounds of 90 seconds: round r holds the
// overall picks 4r-3 .. 4r, "Team 1" first.
class DraftOrderScreenTest : public ::testing::Test
{
protected:
    // Every test starts from this state: a league with twelve slots in three rounds of four, built
    // before any screen opens.
    void SetUp() override
    {
        install.openLeague(league, "Alpha");
        // Team i gets draft position i, so round 1 runs Team 1 to Team 4 and the sequential kind
        // repeats that in each round.
        for (int i = 1; i <= 4; ++i)
            league.db->exec("insert into [fantasy team names] ([Team name], [draft position]) values (?, ?)",
                            {QString("Team %1").arg(i), i});
        test::ScriptedRandom random;
        DraftOrder(*league.db).build(OrderKind::Sequential, 3, 90, random);
    }

    // Each call builds a fresh screen whose close callback bumps `left`. WA_DeleteOnClose is
    // turned off because the unique_ptr owns the screen; otherwise closing it in an exit test
    // would delete the widget out from under the pointer.
    std::unique_ptr<DraftOrderScreen> open(Opener opener = Opener::Menu)
    {
        auto screen = std::make_unique<DraftOrderScreen>(league, prompter, opener, [this] { ++left; });
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
        return screen;
    }
    // The table is found by its object name, so every lookup in these tests depends on that name
    // staying as it is.
    static QTableWidget* grid(QWidget* screen) { return screen->findChild<QTableWidget*>("ssdatagrid1"); }
    // Assumes the screen puts an item in every cell it fills, blank ones included, since item() on
    // an unset cell gives null.
    static QString cell(QWidget* screen, int row, int column)
    {
        return grid(screen)->item(row, column)->text();
    }
    static QLineEdit* edit(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
    static void click(QWidget* w, const char* name) { w->findChild<QPushButton*>(name)->click(); }
    // A function is run in two steps, as a user would run it: set the combo to the entry, then
    // press btnSelect. ASSERT_GE returns from this helper only, so a missing entry fails the test
    // while the caller carries on.
    static void choose(DraftOrderScreen* screen, const QString& function)
    {
        auto* list = screen->findChild<QComboBox*>("draftfunction");
        const int index = list->findText(function);
        ASSERT_GE(index, 0) << function.toStdString();
        list->setCurrentIndex(index);
        click(screen, "btnSelect");
    }
    // Types into a box whose text is selected, as it is on entry.
    static void retype(QLineEdit* box, const QString& text)
    {
        // Backspace over the whole selection empties the box before typing, so the new text never
        // merges with the old, and an empty `text` leaves the box blank.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // Runs `walk` on the next modal dialog; a dialog the walk leaves open is cancelled.
    static void whenDialog(std::function<void(QDialog*)> walk)
    {
        // The timer fires once the dialog's modal loop is running, because the click or choose
        // that opens the dialog does not return until the dialog closes.
        QTimer::singleShot(0, [walk] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            walk(dialog);
            // Rejecting a dialog the walk left open ends the modal loop, so a failing walk reports
            // a failure instead of hanging the run.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "dialog left open: " << dialog->objectName().toStdString();
                dialog->reject();
            }
        });
    }
    // Reads one column of one slot straight from the table, not through the screen, so a test sees
    // what was written rather than what is shown. The column name is spliced into the SQL; the
    // pick is bound as a parameter.
    QVariant stored(const char* column, int overallPick)
    {
        return league.db->scalar(
            QString("select [%1] from [draft picks] where [overall pick] = ?").arg(column), {overallPick});
    }
    // Puts Rusty Back on the slot as a finished pick would leave it; the screen shows this as
    // "Back, Rusty" and splits it into the last and first name columns.
    void pick(int overallPick) { test::putOnSlot(*league.db, overallPick, "Back", "Rusty"); }

    test::TempInstall install;
    League league;
    ScriptedPrompter prompter;
    // Handed to each DraftSession the tests create; no test sets anything on it.
    DraftRoomHooks people;
    // Calls of the close callback; tests that check it reset it to 0 before opening the screen.
    int left = 0;
};

TEST_F(DraftOrderScreenTest, OpensOnRoundOneAndStepsThroughTheRounds)
{
    // Pick 2 is filled before the screen opens, so the second row of round one shows a player.
    pick(2);
    auto screen = open();
    auto* rounds = screen->findChild<QComboBox*>("Round");
    QStringList headings;
    for (int c = 0; c < grid(screen.get())->columnCount(); ++c)
        headings << grid(screen.get())->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headings, QStringList({"Round", "Overall Pick", "Round Pick", "Fantasy Team", "Player Chosen",
                                     "NFL Team", "Pos", "Frozen", "Last Name", "First Name"}));
    // Three rounds from SetUp give three entries, and the screen opens on round 1 with that
    // round's time limit of 90.
    EXPECT_EQ(rounds->count(), 3);
    EXPECT_EQ(rounds->currentText(), "1");
    EXPECT_EQ(edit(screen.get(), "total_rounds")->text(), "3");
    EXPECT_EQ(edit(screen.get(), "Time_Limit")->text(), "90");
    ASSERT_EQ(grid(screen.get())->rowCount(), 4);
    QStringList second;
    for (int c = 0; c < DraftOrderScreen::ColumnCount; ++c)
        second << cell(screen.get(), 1, c);
    // Row 1 is overall pick 2: round 1, round pick 2, Team 2. Frozen reads "No", and the last two
    // columns split the stored "Back, Rusty".
    EXPECT_EQ(second, QStringList({"1", "2", "2", "Team 2", "Back, Rusty", "", "", "No", "Back", "Rusty"}));

    // Prev in the first round and Next in the last leave everything as it is.
    grid(screen.get())->setCurrentCell(2, 3);
    // Command3D1 is Prev; on round 1 it keeps both the round and the selected row 2.
    click(screen.get(), "Command3D1");
    EXPECT_EQ(screen->shownRound(), 1);
    EXPECT_EQ(grid(screen.get())->currentRow(), 2);
    // Two Nexts reach round 3, whose first row is overall pick 9 (4·3 − 3).
    click(screen.get(), "Command3D2");
    click(screen.get(), "Command3D2");
    EXPECT_EQ(rounds->currentText(), "3");
    EXPECT_EQ(cell(screen.get(), 0, DraftOrderScreen::OverallPickColumn), "9");
    grid(screen.get())->setCurrentCell(3, 3);
    click(screen.get(), "Command3D2");
    EXPECT_EQ(screen->shownRound(), 3);
    EXPECT_EQ(grid(screen.get())->currentRow(), 3);
    // Choosing round 2 in the combo loads picks 5 to 8 and moves the current row back to 0, unlike
    // the refused Prev and Next above.
    rounds->setCurrentIndex(1);
    EXPECT_EQ(cell(screen.get(), 0, DraftOrderScreen::OverallPickColumn), "5");
    EXPECT_EQ(grid(screen.get())->currentRow(), 0);
}

TEST_F(DraftOrderScreenTest, TimeLimitIsCappedAndAnEmptyBoxKeepsTheStoredValue)
{
    auto screen = open();
    QLineEdit* box = edit(screen.get(), "Time_Limit");
    // 40000 is above the cap, so on Return the box is rewritten to 32000 and that value is stored
    // for round 1.
    retype(box, "40000");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), "32000");
    EXPECT_EQ(DraftOrder(*league.db).timeLimit(1), 32000);
    // An empty box is not stored as zero: Return refills it with the stored 32000.
    retype(box, "");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), "32000");
    EXPECT_EQ(DraftOrder(*league.db).timeLimit(1), 32000);
    // Leaving the box for the next round writes the limit of the round it belonged to.
    retype(box, "45");
    click(screen.get(), "Command3D2");
    EXPECT_EQ(DraftOrder(*league.db).timeLimit(1), 45);
    // The box now shows round 2's own limit, still 90 from SetUp.
    EXPECT_EQ(box->text(), "90");
}

TEST_F(DraftOrderScreenTest, TeamDropDownRefusedOnAPickedSlotAndWritesAChosenTeam)
{
    pick(2);
    auto screen = open();
    // The prompter must see this warning when Change Fantasy Team is chosen on the picked slot,
    // row 1.
    prompter.expect({DraftOrder::kPlayerAlreadyPicked, "Error", Icon::Warning});
    grid(screen.get())->setCurrentCell(1, 0);
    choose(screen.get(), "Change Fantasy Team");
    // Once refused, no team list combo is created and the slot keeps Team 2.
    EXPECT_EQ(screen->findChild<QComboBox*>("fantasy_team_list"), nullptr);
    EXPECT_EQ(stored("fantasy team", 2).toString(), "Team 2");

    // Row 0 is pick 1, which has no player, so openTeamList reports that the list opened.
    ASSERT_TRUE(screen->openTeamList(0));
    auto* list = screen->findChild<QComboBox*>("fantasy_team_list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText(), "Team 1");
    list->setCurrentIndex(list->findText("Team 3"));
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the test emits it by hand; the team is written only then.
    emit list->activated(list->currentIndex());
    EXPECT_EQ(stored("fantasy team", 1).toString(), "Team 3");
    EXPECT_EQ(cell(screen.get(), 0, DraftOrderScreen::TeamColumn), "Team 3");
}

TEST_F(DraftOrderScreenTest, AddAndDeleteDraftSlotReturnToTheSlot)
{
    auto screen = open();
    // Round 2 holds picks 5 to 8, so row 1 is overall pick 6.
    screen->showRound(2);
    grid(screen.get())->setCurrentCell(1, 0); // overall pick 6
    // The question names the overall pick of the current row; Yes inserts an empty slot there.
    prompter.expectQuestion("Are you sure you want to add a draft slot at Overall Pick #6?", "Add Draft Slot",
                            Answer::Yes);
    choose(screen.get(), "Add Draft Slot");
    // The new slot takes row 1 and pick 6 with no team. Team 2 slides to row 2 and its round pick
    // becomes 3, while the current row stays on the new slot.
    ASSERT_EQ(grid(screen.get())->rowCount(), 5);
    EXPECT_EQ(grid(screen.get())->currentRow(), 1);
    EXPECT_EQ(cell(screen.get(), 1, DraftOrderScreen::OverallPickColumn), "6");
    EXPECT_EQ(cell(screen.get(), 1, DraftOrderScreen::TeamColumn), "");
    EXPECT_EQ(cell(screen.get(), 2, DraftOrderScreen::TeamColumn), "Team 2");
    EXPECT_EQ(cell(screen.get(), 2, DraftOrderScreen::RoundPickColumn), "3");

    prompter.expectQuestion("Are you sure you want to delete the draft slot at Overall Pick #6?",
                            "Delete Draft Slot", Answer::No);
    choose(screen.get(), "Delete Draft Slot");
    // Answering No leaves all five rows.
    EXPECT_EQ(grid(screen.get())->rowCount(), 5);
    prompter.expectQuestion("Are you sure you want to delete the draft slot at Overall Pick #6?",
                            "Delete Draft Slot", Answer::Yes);
    choose(screen.get(), "Delete Draft Slot");
    // Yes removes the empty slot. Team 2 returns to row 1, stored again with round pick 2, and the
    // selection stays on row 1.
    ASSERT_EQ(grid(screen.get())->rowCount(), 4);
    EXPECT_EQ(grid(screen.get())->currentRow(), 1);
    EXPECT_EQ(cell(screen.get(), 1, DraftOrderScreen::TeamColumn), "Team 2");
    EXPECT_EQ(stored("round pick", 6).toInt(), 2);
}

TEST_F(DraftOrderScreenTest, RoundDialogs)
{
    // A completed draft: adding a round from Draft Mode reopens it there.
    league.db->exec("update [draft info] set [overall pick] = 999");
    // Opened from Draft Mode, so adding a round to the completed draft emits draftReopened.
    auto screen = open(Opener::DraftMode);
    std::optional<DraftOrder::AddedRound> reopened;
    QObject::connect(screen.get(), &DraftOrderScreen::draftReopened,
                     [&](const DraftOrder::AddedRound& added) { reopened = added; });
    // Row 2 is selected so that the check after the dialog can see the selection survive the new
    // round.
    grid(screen.get())->setCurrentCell(2, 0);

    prompter.expect(kInvalidRound);
    whenDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), "addround");
        // The title names the round about to be added, total rounds plus one.
        EXPECT_EQ(dialog->windowTitle(), "Add Round 4");
        auto* box = edit(dialog, "round_chosen");
        // 9 is refused with kInvalidRound, which leaves the dialog open with the box focused and
        // its text selected for retyping.
        retype(box, "9");
        click(dialog, "Command3D1");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), "9");
        QTest::keyClicks(box, "2"); // typed over the selection
        QTest::keyClick(box, Qt::Key_Return);
    });
    choose(screen.get(), "Add Round");
    EXPECT_EQ(edit(screen.get(), "total_rounds")->text(), "4");
    EXPECT_EQ(screen->findChild<QComboBox*>("Round")->count(), 4);
    EXPECT_EQ(grid(screen.get())->currentRow(), 2);
    // Typing 2 accepts: round 4 is laid out like round 2, so its first slot, pick 13, goes to Team
    // 1.
    EXPECT_EQ(stored("fantasy team", 13).toString(), "Team 1");
    ASSERT_TRUE(reopened);
    // Pick 13 is three rounds of four plus one; the signal carries it so that Draft Mode can
    // continue the draft there.
    EXPECT_EQ(reopened->firstOverall, 13);
    EXPECT_EQ(reopened->round, 4);

    // Copy Round: round 1 onto a round with a pick, onto a shorter round, then onto round 4.
    pick(6);
    // Removing pick 12 leaves round 3 with three slots, so a copy of four slots onto it is refused
    // for size.
    league.db->exec("delete from [draft picks] where [overall pick] = 12");
    prompter.expect({DraftOrder::kCopyToDraftedRound, "Error", Icon::Warning})
        .expect({DraftOrder::kCopyDifferentSize, "Error", Icon::Warning});
    // Round 1 now starts with Team 4, which tells a copied round 4 apart from its first slot as
    // added, Team 1.
    league.db->exec("update [draft picks] set [fantasy team] = 'Team 4' where [overall pick] = 1");
    // 2 and 3 are each refused with the dialog left open; 4 is accepted and closes it.
    whenDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), "CopyRound");
        EXPECT_EQ(dialog->windowTitle(), "Copy Round");
        EXPECT_EQ(dialog->findChild<QLabel*>()->text(), "Copy round 1 to round:");
        auto* box = edit(dialog, "round_chosen");
        retype(box, "2");
        click(dialog, "Command3D1");
        retype(box, "3");
        click(dialog, "Command3D1");
        EXPECT_TRUE(dialog->isVisible());
        retype(box, "4");
        click(dialog, "Command3D1");
    });
    choose(screen.get(), "Copy Round");
    // Pick 13, round 4's first slot, now has round 1's Team 4.
    EXPECT_EQ(stored("fantasy team", 13).toString(), "Team 4");
    EXPECT_EQ(stored("fantasy team", 7).toString(), "Team 3"); // refused copies left round 2 alone

    // Delete Round: 0 is refused, Cancel changes nothing, then the last two rounds go.
    prompter.expect(kInvalidRound);
    // 0 is refused, then Command3D4 closes the dialog without deleting anything, so the total
    // stays 4.
    whenDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), "deleteround");
        EXPECT_EQ(dialog->windowTitle(), "Delete Round");
        retype(edit(dialog, "round_chosen"), "0");
        click(dialog, "Command3D1");
        click(dialog, "Command3D4");
    });
    choose(screen.get(), "Delete Round");
    EXPECT_EQ(edit(screen.get(), "total_rounds")->text(), "4");
    // Showing round 4 puts the shown round among those about to be deleted.
    screen->showRound(4);
    whenDialog([](QDialog* dialog) {
        // 2 removes the last two rounds, 3 and 4, leaving 2.
        retype(edit(dialog, "round_chosen"), "2");
        click(dialog, "Command3D1");
    });
    choose(screen.get(), "Delete Round");
    EXPECT_EQ(edit(screen.get(), "total_rounds")->text(), "2");
    EXPECT_EQ(screen->shownRound(), 2); // the shown round was deleted: the last one is shown
    EXPECT_EQ(DraftOrder(*league.db).totalRounds(), 2);
}

TEST_F(DraftOrderScreenTest, ExitFromDraftModeWantsEverySlotAssignedOutsideAnAuction)
{
    // Picks 7 and 10 lose their teams: 7 is the slot due, 10 a later one.
    league.db->exec("update [draft picks] set [fantasy team] = Null where [overall pick] in (7, 10)");
    for (const bool auction : {false, true}) {
        SCOPED_TRACE(auction ? "auction" : "not an auction");
        league.auctionStyle = auction;
        left = 0;
        auto screen = open(Opener::DraftMode);
        DraftSession session(league, prompter, people);
        // The session opens at pick 7; once the screen follows it, the screen shows round 2, row 2
        // (picks 5, 6, 7).
        league.db->exec("update [draft info] set [overall pick] = 7");
        ASSERT_EQ(session.openToRead(), DraftSession::Result::Done);
        screen->followDraft(session);
        EXPECT_EQ(screen->shownRound(), 2);
        EXPECT_EQ(grid(screen.get())->currentRow(), 2);
        // Outside an auction, exit warns about pick 7 and the screen stays open with the callback
        // uncalled.
        if (!auction) {
            prompter.expect(
                {"There is a draft order slot (Overall Pick #7) that is not assigned a fantasy team "
                 "name.  You must assign the fantasy team name before exiting.",
                 "Error", Icon::Warning});
            click(screen.get(), "Command3D4");
            EXPECT_TRUE(screen->isVisible());
            EXPECT_EQ(left, 0);
            continue;
        }
        // In an auction the unassigned slots do not stop the exit: the screen hides and the
        // callback runs once.
        click(screen.get(), "Command3D4");
        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(left, 1);
    }
    // From the menu the slots are not checked.
    league.auctionStyle = false;
    left = 0;
    auto screen = open();
    // Escape reaches the screen only while it is the active window, hence the wait before the key.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(left, 1);
}

TEST_F(DraftOrderScreenTest, FunctionListDependsOnTheOpenerAndTheAuctionRule)
{
    struct Case
    {
        Opener opener;
        bool auction;
        QStringList functions;
    };
    const QStringList tail{"Add Draft Slot", "Delete Draft Slot", "Add Round", "Copy Round", "Delete Round"};
    // The Menu lists drop Enter Pick and Enter Trade, and the auction lists drop Enter Frozen
    // Pick. The five slot and round functions end every list.
    const Case cases[] = {
        {Opener::Menu, false,
         QStringList{"Correct Pick", "Enter Frozen Pick", "Remove Pick", "Change Fantasy Team"} + tail},
        {Opener::Menu, true, QStringList{"Correct Pick", "Remove Pick", "Change Fantasy Team"} + tail},
        {Opener::DraftMode, false,
         QStringList{"Enter Pick", "Correct Pick", "Enter Frozen Pick", "Remove Pick", "Change Fantasy Team",
                     "Enter Trade"} +
             tail},
        {Opener::DraftMode, true,
         QStringList{"Enter Pick", "Correct Pick", "Remove Pick", "Change Fantasy Team", "Enter Trade"} +
             tail},
    };
    for (const Case& c : cases) {
        // The auction rule is set before the case's screen is opened.
        league.auctionStyle = c.auction;
        auto screen = open(c.opener);
        auto* list = screen->findChild<QComboBox*>("draftfunction");
        QStringList functions;
        for (int i = 0; i < list->count(); ++i)
            functions << list->itemText(i);
        EXPECT_EQ(functions, c.functions);
    }

    // A frozen pick on a slot already picked is refused; Enter Trade opens
    // the trade screen over this one.
    league.auctionStyle = false;
    // Pick 1 is filled, so Enter Frozen Pick on row 0 is refused with the warning below.
    pick(1);
    auto screen = open(Opener::DraftMode);
    prompter.expect({"A player has already been chosen for this pick.  You must remove the pick first.",
                     "Error", Icon::Warning});
    grid(screen.get())->setCurrentCell(0, 0);
    choose(screen.get(), "Enter Frozen Pick");
    whenDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), "Trade");
        // Command3D2 closes the trade dialog; if it stays open, the walk fails the test.
        click(dialog, "Command3D2");
    });
    choose(screen.get(), "Enter Trade");
}

// Enter, Correct and Remove Pick: each refusal changes nothing; past them
// the pick screen opens (or the pick goes) and the list returns to the slot.
TEST_F(DraftOrderScreenTest, PickFunctionsRefuseThenActOnTheSlot)
{
    // Two seasons of Rusty Back on Team 2, so removing his pick can be seen to release every
    // season.
    test::addSeasons(*league.db, {{"Back", "Rusty", 2005, "SD", "RB", {{"Fantasy Team Name", "Team 2"}}},
                                  {"Back", "Rusty", 2006, "SD", "RB", {{"Fantasy Team Name", "Team 2"}}}});
    pick(2);
    // Pick 2 has a player and pick 3 has no team, giving each refusal its own slot.
    league.db->exec("update [draft picks] set [fantasy team] = Null where [overall pick] = 3");
    const auto refusal = [](const QString& text) { return Message{text, "Error", Icon::Warning}; };
    const auto at = [](DraftOrderScreen* screen, int row, const QString& function) {
        grid(screen)->setCurrentCell(row, 0);
        choose(screen, function);
    };

    // From Draft Mode with slot 7 due: only empty earlier slots with a team.
    {
        auto screen = open(Opener::DraftMode);
        DraftSession session(league, prompter, people);
        league.db->exec("update [draft info] set [overall pick] = 7");
        ASSERT_EQ(session.openToRead(), DraftSession::Result::Done);
        screen->followDraft(session);
        screen->showRound(1);
        // The three refusals in order: row 1 of round 1 is pick 2 (has a player), row 2 is pick 3
        // (no team), and row 3 of round 2 is pick 8, after the due pick 7.
        prompter.expect(refusal(DraftPicks::kSlotHasPlayer))
            .expect(refusal(DraftPicks::kSlotHasNoTeam))
            .expect(refusal(DraftPicks::kOnlyEarlierSlots));
        at(screen.get(), 1, "Enter Pick");
        at(screen.get(), 2, "Enter Pick");
        screen->showRound(2);
        at(screen.get(), 3, "Enter Pick"); // slot 8
        screen->showRound(1);
        whenDialog([](QDialog* dialog) {
            EXPECT_NE(qobject_cast<EarlierPickDialog*>(dialog), nullptr);
            dialog->reject();
        });
        // Pick 4 is empty, has Team 4 and comes before 7, so the earlier-pick dialog opens. Once
        // it is cancelled, the row is still pick 4.
        at(screen.get(), 3, "Enter Pick");
        EXPECT_EQ(cell(screen.get(), grid(screen.get())->currentRow(), DraftOrderScreen::OverallPickColumn),
                  "4");
    }

    // From the menu too: Correct and Remove want a player, then ask.
    auto screen = open();
    // On the menu screen row 0 (pick 1, empty) is refused for both Correct and Remove. Row 1 (pick
    // 2, filled) is asked about first, and No changes nothing.
    prompter.expect(refusal(DraftPicks::kNoPlayerChosen))
        .expect(refusal(DraftPicks::kNoPlayerChosen))
        .expectQuestion("Are you sure you want to correct this pick for Team 2?", "Correct Pick", Answer::No)
        .expectQuestion("Are you sure you want to correct this pick for Team 2?", "Correct Pick",
                        Answer::Yes);
    at(screen.get(), 0, "Correct Pick");
    at(screen.get(), 0, "Remove Pick");
    at(screen.get(), 1, "Correct Pick");
    whenDialog([](QDialog* dialog) {
        EXPECT_NE(qobject_cast<CorrectPickDialog*>(dialog), nullptr);
        dialog->reject();
    });
    // Yes opens the correct-pick dialog; once it is cancelled, the current row stays on pick 2.
    at(screen.get(), 1, "Correct Pick");
    EXPECT_EQ(grid(screen.get())->currentRow(), 1);

    prompter
        .expectQuestion("Are you sure you want to remove the pick for Overall Pick #2?", "Remove Pick",
                        Answer::No)
        .expectQuestion("Are you sure you want to remove the pick for Overall Pick #2?", "Remove Pick",
                        Answer::Yes);
    at(screen.get(), 1, "Remove Pick");
    // No on the remove question keeps the player on the slot.
    EXPECT_EQ(stored("player chosen", 2).toString(), "Back, Rusty");
    at(screen.get(), 1, "Remove Pick");
    EXPECT_TRUE(stored("player chosen", 2).isNull());
    EXPECT_EQ(stored("fantasy team", 2).toString(), "Team 2"); // the slot keeps its team
    // Both seasons of the player lose their fantasy team, so none is left assigned.
    EXPECT_EQ(
        league.db->scalar("select count(*) from [Player info] where [Fantasy Team Name] is not null").toInt(),
        0);
    EXPECT_EQ(grid(screen.get())->currentRow(), 1);
    // Emptied before the slot due: passed by, as the board says.
    EXPECT_EQ(cell(screen.get(), 1, DraftOrderScreen::PlayerChosenColumn), "(skipped)");
}

// Opened from the menu, the grid shows within a second what another program
// commits: a pick, and a slot given to another team.
TEST_F(DraftOrderScreenTest, ShowsWhatAnotherProgramCommits)
{
    // Pick 1 is due, so the child's pick lands on overall pick 1, row 0.
    league.db->exec("update [draft info] set [overall pick] = 1");
    auto screen = open();
    const struct
    {
        QStringList args;
        int row;
        int column;
        QString shown;
    } cases[] = {
        {{"draft", "Alpha", "pick", "Brees, Drew"}, 0, DraftOrderScreen::PlayerChosenColumn, "Brees, Drew"},
        {{"order", "Alpha", "--set-team", "3", "Team 1"}, 2, DraftOrderScreen::TeamColumn, "Team 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // Checked first, so the wait below cannot pass on a value that was already shown.
        ASSERT_NE(cell(screen.get(), c.row, c.column), c.shown);
        // A separate process run against the same install; its exit code and stderr are checked
        // before the wait.
        const test::ChildRun run = test::runCli(install, c.args);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        // qWaitFor keeps processing events while it polls, so the screen can refresh the cell
        // within the limit.
        EXPECT_TRUE(QTest::qWaitFor([&] { return cell(screen.get(), c.row, c.column) == c.shown; },
                                    test::kShownWithinMs));
    }
}

} // namespace
} // namespace vork
