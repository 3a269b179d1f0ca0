/*
 * Drives the league setup screens (league info, fantasy teams and positions) and the rename
 * dialog, each test against a league opened fresh in a temporary install. A ScriptedPrompter
 * answers every message box, question and file chooser, and each expect call names the next prompt
 * and the answer to give it. Screens are opened through the fixture's open(), which keeps them
 * alive after they close and counts the close callback. Results are read back from the widgets,
 * from the League fields the screens set, and from the league database.
 */
#include "app/Startup.h"
#include "base/League.h"
#include "db/Database.h"
#include "leaguesetup/FantasyTeamsScreen.h"
#include "leaguesetup/LeagueInfoScreen.h"
#include "leaguesetup/PositionsScreen.h"
#include "leaguesetup/RenameTeamDialog.h"
#include "ScriptedPrompter.h"
#include "TempInstall.h"
#include "TypeInto.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace vork {
namespace {

using test::typeInto;

using test::ScriptedPrompter;

// Shown whenever the team screen finds no teams: from checkEmpty on an empty league and after the
// last team is deleted.
const QString kNoTeams =
    "There are no fantasy teams.  The 'New' button has been automatically clicked so you can "
    "enter a new fantasy team.";

class LeagueScreensTest : public ::testing::Test
{
protected:
    void SetUp() override { install.openLeague(league, "Alpha"); }
    // WA_DeleteOnClose is turned off so the unique_ptr stays the only owner, and a screen that has
    // closed itself can still be inspected. The close callback only counts.
    template <typename Screen> std::unique_ptr<Screen> open()
    {
        auto screen = std::make_unique<Screen>(league, prompter, [this] { ++closed; });
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
        return screen;
    }
    static QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(name); }

    test::TempInstall install;
    League league;
    ScriptedPrompter prompter;
    // Number of close-callback calls; a successful exit is expected to bring it to 1.
    int closed = 0;
};

TEST_F(LeagueScreensTest, LeagueInfoAuctionRuleSoundsAndReload)
{
    auto screen = open<LeagueInfoScreen>();
    auto* bid = screen->findChild<QLineEdit*>("Text5");
    auto* timer = screen->findChild<QGroupBox*>("timer_sounds");
    ASSERT_TRUE(timer);
    // The minimum bid field is enabled only while auction_style is checked, and the sound timer
    // group the other way round.
    EXPECT_FALSE(bid->isEnabled());
    EXPECT_TRUE(timer->isEnabled());
    screen->findChild<QCheckBox*>("auction_style")->click();
    EXPECT_TRUE(bid->isEnabled());
    EXPECT_FALSE(timer->isEnabled()); // an auction draft has no pick clock
    // Typed text survives turning the auction off and on again.
    typeInto(screen.get(), "Text5", "2.5");
    const QString typed = bid->text();
    screen->findChild<QCheckBox*>("auction_style")->click();
    EXPECT_EQ(bid->text(), typed); // kept, not reset, while the auction is off
    EXPECT_FALSE(bid->isEnabled());
    screen->findChild<QCheckBox*>("auction_style")->click();
    EXPECT_EQ(bid->text(), typed);
    typeInto(screen.get(), "Text5", "3");
    EXPECT_FALSE(timer->isEnabled());

    // The sound file: chosen in sndothr, kept as chosen (a lower-cased path
    // names no file where names are case-sensitive); Cancel changes nothing.
    prompter.expectFile(install.path() + "sndothr/Beep.WAV");
    // chooseSound(n) writes the chosen path into the label lblFile n.
    screen->chooseSound(2);
    EXPECT_EQ(screen->findChild<QLabel*>("lblFile2")->text(), install.path() + "sndothr/Beep.WAV");
    // A cancelled chooser gives nullopt and leaves lblFile3 empty.
    prompter.expectFile(std::nullopt);
    screen->chooseSound(3);
    EXPECT_EQ(screen->findChild<QLabel*>("lblFile3")->text(), "");

    const Message question{"The league data has changed.\n\nDo you want to save the changes?",
                           "League Maintenance", Icon::Question, Buttons::YesNoCancel, Answer::Yes};
    // Cancel keeps the screen open with the edits intact; Yes saves and closes.
    prompter.expect(question, Answer::Cancel);
    EXPECT_FALSE(screen->exitScreen());
    EXPECT_EQ(bid->text(), "3");
    prompter.expect(question, Answer::Yes);
    EXPECT_TRUE(screen->exitScreen());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(league.auctionStyle);
    // The 3 typed into the minimum bid field is held as 300.
    EXPECT_EQ(league.minimumBid, 300);
    EXPECT_EQ(league.db->scalar("select t2sound from [league info]").toString(),
              install.path() + "sndothr/Beep.WAV");
    // With the auction on, t1seconds is expected to be 0 after the save.
    EXPECT_EQ(league.db->scalar("select t1seconds from [league info]").toInt(), 0);
}

// Auto-pick is saved with the other settings and reaches the League on
// exit; like the pick clock, an auction has none.
TEST_F(LeagueScreensTest, LeagueInfoAutoPick)
{
    auto screen = open<LeagueInfoScreen>();
    auto* autoPick = screen->findChild<QCheckBox*>("auto_pick");
    ASSERT_TRUE(autoPick);
    EXPECT_EQ(autoPick->text(), "Auto-pick when time runs out");
    EXPECT_FALSE(autoPick->isChecked());
    EXPECT_TRUE(autoPick->isEnabled());
    // The click enables Command3D1. save() then writes auto_pick at once, and exitScreen copies it
    // into league.autoPick.
    autoPick->click();
    EXPECT_TRUE(button(screen.get(), "Command3D1")->isEnabled());
    ASSERT_TRUE(screen->save());
    EXPECT_EQ(league.db->scalar("select [auto_pick] from [league info]").toInt(), 1);
    EXPECT_TRUE(screen->exitScreen());
    EXPECT_TRUE(league.autoPick);

    // A reopened screen shows the stored value, and turning the auction on disables the auto-pick
    // box.
    auto again = open<LeagueInfoScreen>();
    auto* shown = again->findChild<QCheckBox*>("auto_pick");
    EXPECT_TRUE(shown->isChecked());
    again->findChild<QCheckBox*>("auction_style")->click();
    EXPECT_FALSE(shown->isEnabled());
}

TEST_F(LeagueScreensTest, FantasyTeamsFromAnEmptyLeague)
{
    // Queued before opening because checkEmpty shows this message and starts a new team itself.
    prompter.expect({kNoTeams, "Fantasy Team", Icon::Information});
    auto screen = open<FantasyTeamsScreen>();
    screen->checkEmpty();
    auto* name = screen->findChild<QLineEdit*>("team_name");
    EXPECT_FALSE(name->isReadOnly());
    EXPECT_FALSE(button(screen.get(), "New_Button")->isEnabled());
    // A new team is filled with default limits; for RB that is 4.
    EXPECT_EQ(screen->findChild<QLineEdit*>("limit_rb")->text(), "4");
    // Not an auction league: no salary, computer control allowed.
    EXPECT_FALSE(screen->findChild<QLineEdit*>("Text2")->isEnabled());
    EXPECT_TRUE(screen->findChild<QCheckBox*>("Check3D1")->isEnabled());

    // Typing drops the apostrophe and the double quote, so the name becomes Sharks.
    typeInto(screen.get(), "team_name", "Sh'ar\"ks");
    EXPECT_EQ(name->text(), "Sharks");
    ASSERT_TRUE(screen->save());
    // Once saved, the name can no longer be typed over; an existing team changes its name through
    // RenameTeamDialog.
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_TRUE(name->isEnabled()); // read-only, not greyed

    screen->startNew(true);
    // The duplicate check ignores case, so "sharks" is refused against "Sharks".
    typeInto(screen.get(), "team_name", "sharks");
    prompter.expect(
        {"Can't have duplicate team names; record not saved.", "Save Fantasy Team", Icon::Information});
    EXPECT_FALSE(screen->save());
    EXPECT_EQ(name->text(), "sharks"); // still on screen, unsaved
    typeInto(screen.get(), "team_name", "Jets");
    typeInto(screen.get(), "limit_qb", "3");
    ASSERT_TRUE(screen->save());
    // copyToAll copies the shown team's limits to every team, so both teams now have limit_qb 3.
    ASSERT_TRUE(screen->copyToAll(false));
    EXPECT_EQ(league.db->scalar("select count(*) from [fantasy team names] where limit_qb = 3").toInt(), 2);

    // Delete during a draft asks twice; the last team deleted starts a new one.
    league.db->exec("update [draft info] set [overall pick] = 7");
    prompter
        .expectQuestion("Are you sure you want to delete the following Team?\n\nJets", "Delete Fantasy Team",
                        Answer::Yes)
        .expectQuestion(
            "There is a draft in progress.  You should not delete this fantasy team if they are "
            "participating "
            "in the draft unless you are going to start a new draft.\n\nDo you still want to delete this "
            "fantasy team?",
            "Fantasy Teams", Answer::No);
    // Yes to the first question and No to the draft question: nothing is deleted.
    screen->deleteTeam();
    EXPECT_EQ(league.db->scalar("select count(*) from [fantasy team names]").toInt(), 2);
    // When the draft's state cannot be read, the question cannot be asked:
    // the error is shown and nothing is deleted.
    league.db->exec("alter table [draft info] rename to [draft info gone]");
    // The first question is still asked. The draft lookup then fails on the renamed table, and its
    // error is shown in place of the second question.
    prompter
        .expectQuestion("Are you sure you want to delete the following Team?\n\nJets", "Delete Fantasy Team",
                        Answer::Yes)
        .expectStartingWith("Description:  The database engine could not find the object", kRunTimeErrorTitle,
                            Icon::Warning);
    screen->deleteTeam();
    EXPECT_EQ(league.db->scalar("select count(*) from [fantasy team names]").toInt(), 2);
    // The table is restored and the pick reset, so the next delete asks only the first question.
    league.db->exec("alter table [draft info gone] rename to [draft info]");
    league.db->exec("update [draft info] set [overall pick] = 0");
    prompter.expectQuestion("Are you sure you want to delete the following Team?\n\nJets",
                            "Delete Fantasy Team", Answer::Yes);
    screen->deleteTeam();
    // After Jets is deleted, the screen moves to the remaining team.
    EXPECT_EQ(screen->shownTeam(), "Sharks");
    league.dontUseTE = true;
    prompter
        .expectQuestion("Are you sure you want to delete the following Team?\n\nSharks",
                        "Delete Fantasy Team", Answer::Yes)
        .expect({kNoTeams, "Fantasy Team", Icon::Information});
    // Deleting the last team shows kNoTeams again and starts a new team.
    screen->deleteTeam();
    EXPECT_EQ(screen->findChild<QLineEdit*>("limit_te")->text(), "2"); // no TE rule after a delete
}

TEST_F(LeagueScreensTest, FantasyTeamsRenameAndCloseQuestion)
{
    league.db->exec("insert into [fantasy team names] ([Team name]) values ('Sharks'), ('Jets')");
    // Set on the League before the screen opens, so the screen shows the auction layout: salary
    // on, computer control off.
    league.auctionStyle = true;
    auto screen = open<FantasyTeamsScreen>();
    EXPECT_TRUE(screen->findChild<QLineEdit*>("Text2")->isEnabled());
    EXPECT_FALSE(screen->findChild<QCheckBox*>("Check3D1")->isEnabled());

    RenameTeamDialog rename(league, prompter, "Sharks");
    // The rename checks the name against every team: Jets exists and is refused with a warning,
    // while Rays is accepted.
    rename.findChild<QLineEdit*>("new_team")->setText("Jets");
    prompter.expect({"There already is a fantasy team named 'Jets'.  The team was not renamed.",
                     "Rename Fantasy Team", Icon::Warning});
    rename.onSave();
    rename.findChild<QLineEdit*>("new_team")->setText("Rays");
    rename.onSave();
    EXPECT_EQ(rename.result(), QDialog::Accepted);
    // renamed() reloads the screen so that it shows the team under its new name.
    screen->renamed();
    EXPECT_EQ(screen->shownTeam(), "Rays");

    typeInto(screen.get(), "Owner", "Pat");
    const Message question{"The data for this owner has changed.\n\nDo you want to save the changes?",
                           "Player Statistics", Icon::Question, Buttons::YesNoCancel, Answer::Yes};
    prompter.expect(question, Answer::Cancel);
    // Cancel keeps the unsaved owner; Yes writes it for the renamed team.
    EXPECT_FALSE(screen->exitScreen());
    prompter.expect(question, Answer::Yes);
    EXPECT_TRUE(screen->exitScreen());
    EXPECT_EQ(
        league.db->scalar("select owner from [fantasy team names] where [team name] = 'Rays'").toString(),
        "Pat");
}

TEST_F(LeagueScreensTest, FantasyTeamsRefusesACountOutsideTheLeagueRange)
{
    // K 1 to 2 as the master has it; DT (and with it ST) not used.
    league.db->exec("update positions set min_draftees = 0, max_draftees = '0' where code = 'DT'");
    // The team's DT limit starts at 0, within the range the league now allows.
    league.db->exec("insert into [fantasy team names] ([Team name], [limit_DT]) values ('Sharks', 0)");
    auto screen = open<FantasyTeamsScreen>();
    auto* limitK = screen->findChild<QLineEdit*>("limit_k");
    typeInto(screen.get(), "limit_k", "3");
    // Focus is moved away so the check below shows that a refused save moves the focus back to the
    // bad field and selects its text.
    typeInto(screen.get(), "Owner", "Pat"); // the focus elsewhere
    prompter.expect({"K limit must be from 1 to 2", "Error", Icon::Warning});
    EXPECT_FALSE(screen->save());
    EXPECT_EQ(screen->focusWidget(), limitK);
    EXPECT_EQ(limitK->selectedText(), "3");
    // Copy to all teams saves first, and is refused the same way.
    prompter.expect({"K limit must be from 1 to 2", "Error", Icon::Warning});
    // Copy refused: the stored K limit is still the 2 saved before.
    EXPECT_FALSE(screen->copyToAll(false));
    EXPECT_EQ(league.db->scalar("select [limit_K] from [fantasy team names]").toInt(), 2);
    typeInto(screen.get(), "limit_k", "1");
    EXPECT_TRUE(screen->save());
    EXPECT_EQ(league.db->scalar("select [limit_K] from [fantasy team names]").toInt(), 1);

    // A new team is offered counts the league allows.
    screen->startNew(true);
    // The new team's DT limit starts at 0 because the league allows none, and the message names
    // the field "DT/ST".
    EXPECT_EQ(screen->findChild<QLineEdit*>("limit_dt")->text(), "0");
    typeInto(screen.get(), "team_name", "Jets");
    typeInto(screen.get(), "limit_dt", "2");
    typeInto(screen.get(), "Owner", "Jo");
    prompter.expect({"DT/ST limit must be 0", "Error", Icon::Warning});
    EXPECT_FALSE(screen->save());
    EXPECT_EQ(screen->focusWidget(), screen->findChild<QLineEdit*>("limit_dt"));
    typeInto(screen.get(), "limit_dt", "0");
    EXPECT_TRUE(screen->save());
    EXPECT_EQ(screen->shownTeam(), "Jets");
}

TEST_F(LeagueScreensTest, PositionsOptionsAndExit)
{
    auto screen = open<PositionsScreen>();
    QTableWidget* grid = screen->grid();
    // Twelve position rows before the TE option and eleven after it, so the option removes one
    // row.
    ASSERT_EQ(grid->rowCount(), 12);
    for (int c = 0; c < grid->columnCount(); ++c) // no heading is cut
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << c;
    // Tab passes over the locked description and code.
    grid->setCurrentCell(0, 5);
    // From column 5 of the first row, Tab lands on column 2 of the next row, skipping columns 0
    // and 1. Backtab returns.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(std::pair(grid->currentRow(), grid->currentColumn()), std::pair(1, 2));
    QTest::keyClick(grid, Qt::Key_Backtab);
    EXPECT_EQ(std::pair(grid->currentRow(), grid->currentColumn()), std::pair(0, 5));
    screen->setTightEndsAsReceivers(true);
    EXPECT_EQ(grid->rowCount(), 11);
    // setTeamQB sets league.teamQB at once, before any exit.
    screen->setTeamQB(true);
    EXPECT_TRUE(league.teamQB);

    // The first violation stops the exit with the cursor on it.
    grid->item(0, 4)->setText("3"); // QB: min starters 3 > max starters 1
    // exitScreen checks the rows first and stops at the first bad cell, putting the cursor there.
    prompter.expectInfo("Minimum # of starters must be less than or equal to Maximum # of starters");
    EXPECT_FALSE(screen->exitScreen());
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 4);
    grid->item(0, 4)->setText("1");

    // Declining the conversion turns the option off again.
    const QString first =
        "WARNING - Since you signified that all TE's are equivalent to WR's, all TE's will be "
        "converted to WR's.\n\nAre you sure you want to do this?";
    // Declining the first warning still lets the exit succeed, but dontUseTE stays false.
    prompter.expectQuestion(first, "Positions", Answer::No);
    EXPECT_TRUE(screen->exitScreen());
    EXPECT_FALSE(league.dontUseTE);
    EXPECT_EQ(league.maxDraftees.value("TE").text(), "0");
    EXPECT_EQ(closed, 1);

    auto again = open<PositionsScreen>();
    again->setTightEndsAsReceivers(true);
    // The second question quotes this number, so the count of 2006 TE rows is taken before the
    // exit converts them.
    const int tightEnds =
        league.db->scalar("select count(*) from [Player info] where position = 'TE' and year = 2006").toInt();
    prompter.expectQuestion(first, "Positions", Answer::Yes)
        .expectQuestion(
            QStringLiteral("%1 TE's will be converted to WR's.\n\nTHIS IS IRREVERSIBLE!\n\nProceed?")
                .arg(tightEnds),
            "Positions", Answer::Yes);
    EXPECT_TRUE(again->exitScreen());
    // After both Yes answers no TE rows remain in any year.
    EXPECT_EQ(league.db->scalar("select count(*) from [Player info] where position = 'TE'").toInt(), 0);
    EXPECT_TRUE(league.dontUseTE);
}

TEST_F(LeagueScreensTest, LeagueInfoEmptySoundLimitIsStoredAsZero)
{
    auto screen = open<LeagueInfoScreen>();
    // 250 is stored as typed, while an empty field is stored as 0 rather than NULL.
    typeInto(screen.get(), "Text4", "250");
    ASSERT_TRUE(screen->save());
    EXPECT_EQ(league.db->scalar("select play_sounds_limit from [league info]").toInt(), 250);
    typeInto(screen.get(), "Text4", "");
    ASSERT_TRUE(screen->save());
    const QVariant stored = league.db->scalar("select play_sounds_limit from [league info]");
    EXPECT_FALSE(stored.isNull());
    EXPECT_EQ(stored.toInt(), 0);
}

TEST_F(LeagueScreensTest, AnExistingTeamIsRenamedOnlyByRename)
{
    // A name from an older league that typing could not give.
    league.db->exec("insert into [fantasy team names] ([Team name]) values ('O''Hara'), ('Jets')");
    // A draft pick refers to the old name; it is checked later to show that the pick is never
    // rewritten.
    league.db->exec(
        "insert into [draft picks] ([round], [round pick], [overall pick], [fantasy team]) values "
        "(1, 1, 1, 'O''Hara')");
    auto screen = open<FantasyTeamsScreen>();
    auto* name = screen->findChild<QLineEdit*>("team_name");
    EXPECT_EQ(name->text(), "O'Hara");
    EXPECT_TRUE(name->isReadOnly());
    typeInto(screen.get(), "Owner", "Pat");
    EXPECT_TRUE(screen->save()); // the owner is written; the name is not checked, nor written
    EXPECT_TRUE(name->isReadOnly());
    // The name field is read-only, so only the owner changes: O'Hara now has the owner Lee.
    typeInto(screen.get(), "team_name", "Rays");
    typeInto(screen.get(), "Owner", "Lee");
    EXPECT_TRUE(screen->save());
    EXPECT_EQ(league.db
                  ->scalar("select count(*) from [fantasy team names] where [Team name] = 'O''Hara' "
                           "and owner = 'Lee'")
                  .toInt(),
              1);
    EXPECT_EQ(league.db->scalar("select [fantasy team] from [draft picks]").toString(), "O'Hara");

    // Pasted text keeps what typing would drop, and the validation says why it is refused.
    screen->startNew(true);
    name->setFocus();
    // insert() skips the keystroke filter. The save then refuses the apostrophe with its own
    // message, and the new team stays editable.
    name->insert("O'Neal"); // as a paste does
    prompter.expect({"Team name can not contain an apostrophe", "Error", Icon::Warning});
    EXPECT_FALSE(screen->save());
    EXPECT_EQ(name->text(), "O'Neal");
    EXPECT_FALSE(name->isReadOnly());
    // The duplicate check ignores case here too: jETS matches Jets, and the team count stays 2.
    typeInto(screen.get(), "team_name", "jETS");
    prompter.expect(
        {"Can't have duplicate team names; record not saved.", "Save Fantasy Team", Icon::Information});
    EXPECT_FALSE(screen->save());
    EXPECT_EQ(league.db->scalar("select count(*) from [fantasy team names]").toInt(), 2);
}

TEST_F(LeagueScreensTest, TeamNamesDifferingInCaseOutsideAToZAreOneTeam)
{
    // A name with letters outside A-Z, so the case-blind duplicate check has to fold those letters
    // as well.
    league.db->exec("insert into [fantasy team names] ([Team name]) values ('Łódź')");
    auto screen = open<FantasyTeamsScreen>();
    screen->startNew(true);
    screen->findChild<QLineEdit*>("team_name")->insert("ŁÓDŹ"); // keyClicks takes ASCII only
    prompter.expect(
        {"Can't have duplicate team names; record not saved.", "Save Fantasy Team", Icon::Information});
    EXPECT_FALSE(screen->save());

    RenameTeamDialog rename(league, prompter, "Łódź");
    // Renaming a team to exactly its own name is refused, and the dialog is not accepted.
    rename.findChild<QLineEdit*>("new_team")->setText("Łódź");
    prompter.expect({"The new name is the same as the old one.  The team was not renamed.",
                     "Rename Fantasy Team", Icon::Warning});
    rename.onSave();
    EXPECT_NE(rename.result(), QDialog::Accepted);
}

TEST_F(LeagueScreensTest, FantasyTeamsShowsWhereItIsAndLeavesAnUntouchedNewTeam)
{
    league.db->exec("insert into [fantasy team names] ([Team name]) values ('Sharks'), ('Jets'), ('Rays')");
    league.auctionStyle = true;
    auto screen = open<FantasyTeamsScreen>();
    auto* count = screen->findChild<QLabel*>("team_count");
    // The label counts from 1, and move(1) advances one team.
    EXPECT_EQ(count->text(), "Team 1 of 3");
    EXPECT_TRUE(screen->move(1));
    EXPECT_EQ(count->text(), "Team 2 of 3");
    // In an auction league no owner is computer-controlled, one by one or all at once.
    EXPECT_FALSE(screen->findChild<QCheckBox*>("Check3D1")->isEnabled());
    EXPECT_FALSE(button(screen.get(), "SSCommand1")->isEnabled());
    EXPECT_FALSE(button(screen.get(), "SSCommand2")->isEnabled());
    screen->startNew(true);
    // A started new team shows "New team" in place of a position.
    EXPECT_EQ(count->text(), "New team");
    // Leaving an untouched new team discards it without a question, and the team count stays 3.
    EXPECT_TRUE(screen->move(-1)); // nothing typed: the new team is let go
    EXPECT_EQ(count->text(), "Team 1 of 3");
    EXPECT_EQ(league.db->scalar("select count(*) from [fantasy team names]").toInt(), 3);
}

TEST_F(LeagueScreensTest, ExitRightAfterTheAutomaticNewAsksNothing)
{
    prompter.expect({kNoTeams, "Fantasy Team", Icon::Information});
    auto screen = open<FantasyTeamsScreen>();
    // checkEmpty starts a new team. Exiting straight away asks nothing and writes no row.
    screen->checkEmpty();
    EXPECT_TRUE(screen->exitScreen()); // no question: nothing was typed
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(league.db->scalar("select count(*) from [fantasy team names]").toInt(), 0);
}

} // namespace
} // namespace vork
