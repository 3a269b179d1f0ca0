/*
 * Drives the Draft Fantasy Teams Menu and the New Draft Order screens through their real widgets.
 * DraftMenuTest opens league "Alpha" in the shell fixture and presses buttons by object name. It
 * checks which screen ends up current and visible, and which scripted prompts come up in order.
 * NewDraftOrderTest builds the New Draft Order screen directly over a temporary install with four
 * teams, a fake clock and a scripted random source. It walks the rounds prompt and the first-round
 * dialog, then reads the draft picks and time limits tables to check the order that was built.
 * ModalPrompter runs a nested event loop before each answer, so work the screens posted for later
 * runs while a box is up.
 */
#include "app/AppController.h"
#include "app/ProgramMenus.h"
#include "base/League.h"
#include "draft/DraftMenuChecks.h"
#include "draftprep/FirstRoundOrderDialog.h"
#include "draftprep/NewDraftOrderScreen.h"
#include "draftprep/RoundsPrompt.h"
#include "FakeClock.h"
#include "ScriptedPrompter.h"
#include "ScriptedRandom.h"
#include "ShellFixture.h"
#include "TempInstall.h"
#include "TypeInto.h"
#include "ui/ManagedWindow.h"

#include <gtest/gtest.h>
#include <QApplication>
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
using test::settle;
using test::visibleScreens;

// Inserted in this order, so the teams get rowids 1 to 4; later tests rely on that, for example
// Aces is rowid 1. addTeams can insert at most these four.
const QString kTeams[] = {"Aces", "Bears", "Colts", "Dukes"};

void addTeams(Database& db, int count)
{
    for (int i = 0; i < count; ++i)
        db.exec("insert into [fantasy team names] ([Team name]) values (?)", {kTeams[i]});
}

// The fantasy team of every slot, one string per round: "Dukes,Colts,…".
QStringList roundsOfTeams(Database& db)
{
    // Rows come sorted by overall pick, so each round's slots are contiguous and the rounds ascend
    // from 1. A new line is appended the first time a round number exceeds the list size. For
    // example, the rows (1,Dukes), (1,Colts), (2,Aces) give ["Dukes,Colts", "Aces"].
    QStringList rounds;
    QSqlQuery q = db.query("select [round], [fantasy team] from [draft picks] order by [overall pick]");
    while (q.next()) {
        const int round = q.value(0).toInt();
        if (rounds.size() < round)
            rounds << QString();
        QString& line = rounds[round - 1];
        line += (line.isEmpty() ? "" : ",") + q.value(1).toString();
    }
    return rounds;
}

// The Draft Fantasy Teams Menu reached from the main menu, and its checks.
class DraftMenuTest : public test::ShellFixture
{
protected:
    void SetUp() override { openAlpha(); }
    // The key click only reaches an active window, so the current screen is activated and awaited
    // first. settle then lets the screen switch caused by Escape finish.
    void escape()
    {
        QWidget* window = controller.currentWindow();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Escape);
        settle();
    }
};

TEST_F(DraftMenuTest, MainMenuHandsOverAndEscapeReturns)
{
    ASSERT_EQ(current(), "Form1");
    // Form1 is the main menu; button Command3D5 hands over to Form2, the draft menu.
    press("Command3D5");
    ASSERT_EQ(current(), "Form2");
    EXPECT_EQ(visibleScreens(), QStringList{"Form2"});
    EXPECT_EQ(controller.currentWindow()->windowTitle(), "Draft Fantasy Teams Menu");
    QStringList buttons;
    for (auto* b : controller.currentWindow()->findChildren<QPushButton*>())
        buttons << b->objectName() + " " + b->text() + (b->isEnabled() ? "" : " (off)");
    EXPECT_EQ(buttons, QStringList({"Command3D8 New Draft Order", "Command3D7 View/Modify Draft Order",
                                    "Command3D6 &Freeze Players", "Command3D2 &Start New Draft",
                                    "Command3D4 &Resume Draft", "cmdDraftBoard Draft &Board",
                                    "Command3D3 &Main Menu"}));
    // The close box does not close it; Escape is "&Main Menu".
    EXPECT_FALSE(controller.currentWindow()->close());
    escape();
    EXPECT_EQ(current(), "Form1");
    EXPECT_EQ(visibleScreens(), QStringList{"Form1"});
}

// Each button's checks in their order: a refusal or a No keeps the menu up.
TEST_F(DraftMenuTest, ButtonsCheckTheLeagueFirst)
{
    const QString stillCreate = "\n\nDo you still want to create a new draft order?";
    const Message auction{DraftMenuChecks::kAuctionNeedsNoOrder, "Error", Icon::Warning};
    const Message noTeams{DraftMenuChecks::kNoTeams, "Error", Icon::Warning};
    // Both Yes/No questions carry No as the default answer, and the restart text depends on the
    // state of the draft.
    const Message replace{"There already is a draft order." + stillCreate, "New Draft Order", Icon::Question,
                          Buttons::YesNo, Answer::No};
    const auto restart = [&](const char* start) {
        return Message{QString::fromLatin1(start) + "  Creating a new draft order will start a new draft." +
                           stillCreate,
                       "Start New Draft", Icon::Question, Buttons::YesNo, Answer::No};
    };
    struct Case
    {
        const char* name;
        bool auction;
        bool teams;
        bool order;
        int overallPick;
        const char* button;
        // The prompts expected in order, each with the answer the scripted prompter returns.
        QList<std::pair<Message, Answer>> prompts;
        QString screen; // where the user ends up
    };
    const Message noOrder{DraftMenuChecks::kNoOrderToModify};
    // Overall pick 0 means no draft has started, 12 means a draft in progress, and 999 a completed
    // one. Only those last two add the second, restart question after Yes to replacing.
    const QList<Case> cases{
        {"auction league", true, true, false, 0, "Command3D8", {{auction, Answer::Ok}}, "Form2"},
        {"no teams (new)", false, false, false, 0, "Command3D8", {{noTeams, Answer::Ok}}, "Form2"},
        {"no teams (view)", false, false, true, 0, "Command3D7", {{noTeams, Answer::Ok}}, "Form2"},
        {"no order to view", false, true, false, 0, "Command3D7", {{noOrder, Answer::Ok}}, "Form2"},
        {"view the order", false, true, true, 0, "Command3D7", {}, "draftorder"},
        {"no teams (freeze)", false, false, false, 0, "Command3D6", {{noTeams, Answer::Ok}}, "Form2"},
        {"freeze players", true, true, false, 0, "Command3D6", {}, "Form29"},
        {"first order", false, true, false, 0, "Command3D8", {}, "newdraftorder"},
        {"keep the order", false, true, true, 0, "Command3D8", {{replace, Answer::No}}, "Form2"},
        {"replace the order", false, true, true, 0, "Command3D8", {{replace, Answer::Yes}}, "newdraftorder"},
        {"keep the completed draft",
         false,
         true,
         true,
         999,
         "Command3D8",
         {{replace, Answer::Yes}, {restart("There is a completed draft."), Answer::No}},
         "Form2"},
        {"restart the draft in progress",
         false,
         true,
         true,
         12,
         "Command3D8",
         {{replace, Answer::Yes}, {restart("There is a draft in progress."), Answer::Yes}},
         "newdraftorder"},
    };
    Database& db = *league.db;
    // Each case resets teams, picks, the overall pick and the auction flag, then shows the draft
    // menu again, so no case depends on the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("delete from [fantasy team names]");
        db.exec("delete from [draft picks]");
        if (c.teams)
            addTeams(db, 2);
        if (c.order)
            db.exec("insert into [draft picks] ([round], [round pick], [overall pick], [fantasy team]) "
                    "values (1, 1, 1, 'Aces')");
        db.exec("update [draft info] set [overall pick] = ?", {c.overallPick});
        league.auctionStyle = c.auction;
        controller.showMenu(Menus::kDraft);
        settle();
        for (const auto& [message, answer] : c.prompts)
            prompter.expect(message, answer);
        press(c.button);
        EXPECT_TRUE(prompter.done());
        EXPECT_EQ(current(), c.screen);
        EXPECT_EQ(visibleScreens(), QStringList{c.screen});
        // Nothing was written by the checks.
        EXPECT_EQ(db.scalar("select count(*) from [draft picks]").toInt(), c.order ? 1 : 0);
    }
    // "&Draft Menu" (and Escape) lead back.
    press("Command3D3");
    // Resetting the overall pick means only the replace question is asked on the next press.
    db.exec("update [draft info] set [overall pick] = 0");
    EXPECT_EQ(current(), "Form2");
    prompter.expect({"There already is a draft order." + stillCreate, "New Draft Order", Icon::Question,
                     Buttons::YesNo, Answer::No},
                    Answer::Yes);
    press("Command3D8");
    ASSERT_EQ(current(), "newdraftorder");
    escape();
    EXPECT_EQ(current(), "Form2");
    press("Command3D6");
    ASSERT_EQ(current(), "Form29");
    // On Form29 the Command3D2 button is its exit, which returns to the draft menu.
    press("Command3D2"); // E&xit
    EXPECT_EQ(current(), "Form2");
}

// A scripted prompter whose boxes run an event loop of their own, as real
// message boxes do: what the screens left for later happens under them.
class ModalPrompter : public ScriptedPrompter
{
public:
    Answer show(const Message& message) override
    {
        // The zero-delay timer quits the loop only after events already queued have been handled,
        // so deferred work runs before the scripted answer is returned.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
        return ScriptedPrompter::show(message);
    }
};

void runPosted()
{
    // Handles posted events, such as deferred closes and callbacks, before settling the UI.
    QCoreApplication::processEvents();
    settle();
}

// One walk through each dialog of "New Draft Order".
class NewDraftOrderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        install.openLeague(league, "Alpha");
        addTeams(*league.db, 4);
        // The callback counts how often the screen reports that it has been left, which the tests
        // read as left.
        screen = std::make_unique<NewDraftOrderScreen>(league, prompter, clock, random, [this] { ++left; });
        // With delete-on-close off, closing the screen only hides it, and the unique_ptr stays its
        // sole owner.
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
    }
    void TearDown() override
    {
        // The screen is destroyed before settling, so any deletions it queued are handled within
        // this test.
        screen.reset();
        settle();
    }
    RoundsPrompt* choose(const char* kindButton)
    {
        screen->findChild<QPushButton*>(kindButton)->click();
        // Choosing a kind must open a visible RoundsPrompt child named "doprompt"; a null result
        // fails the caller's ASSERT.
        auto* prompt = screen->findChild<RoundsPrompt*>("doprompt");
        EXPECT_TRUE(prompt && prompt->isVisible());
        return prompt;
    }
    // The kind's prompt answered with rounds and time.
    void answer(const char* kindButton, const QString& rounds, const QString& time)
    {
        RoundsPrompt* prompt = choose(kindButton);
        ASSERT_TRUE(prompt);
        typeInto(prompt, "num_rounds", rounds);
        typeInto(prompt, "time_per_pick", time);
        prompt->findChild<QPushButton*>("Command3D1")->click();
        runPosted();
    }
    FirstRoundOrderDialog* firstRound() const { return screen->findChild<FirstRoundOrderDialog*>("Form10"); }
    // Counts teams that have been given a draft position so far.
    int numbered() const
    {
        return league.db
            ->scalar("select count(*) from [fantasy team names] where [draft position] is not null")
            .toInt();
    }

    test::TempInstall install;
    League league;
    ModalPrompter prompter;
    test::FakeClock clock;
    test::ScriptedRandom random;
    std::unique_ptr<NewDraftOrderScreen> screen;
    int left = 0;
};

TEST_F(NewDraftOrderTest, RoundsPromptRefusesNoRoundsAndCancels)
{
    EXPECT_EQ(screen->findChild<QLabel*>("StatusBar1")->text(), "Choose the draft order");
    RoundsPrompt* prompt = choose("Command3D2");
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->windowTitle(), "New Draft Order");
    auto* rounds = prompt->findChild<QLineEdit*>("num_rounds");
    auto* time = prompt->findChild<QLineEdit*>("time_per_pick");
    // The time per pick starts at 120.
    EXPECT_EQ(time->text(), "120");
    // Digits only, two and three of them.
    typeInto(prompt, "num_rounds", "a1-2.3");
    EXPECT_EQ(rounds->text(), "12");
    typeInto(prompt, "time_per_pick", "x9 999");
    EXPECT_EQ(time->text(), "999");

    const Message refusal{"You must enter the number of draft rounds", "Error", Icon::Warning};
    // Empty, "0" and "00" are all refused with the same message, and each time focus goes back to
    // the rounds field.
    for (const char* bad : {"", "0", "00"}) {
        SCOPED_TRACE(bad);
        typeInto(prompt, "num_rounds", bad);
        time->setFocus();
        prompter.expect(refusal);
        prompt->findChild<QPushButton*>("Command3D1")->click();
        EXPECT_TRUE(prompter.done());
        EXPECT_TRUE(prompt->isVisible());
        EXPECT_EQ(prompt->focusWidget(), rounds);
    }
    // Cancelling the prompt returns to the menu without leaving it and without writing any picks.
    prompt->findChild<QPushButton*>("Command3D2")->click();
    settle();
    EXPECT_FALSE(screen->findChild<RoundsPrompt*>());
    EXPECT_FALSE(firstRound());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(left, 0);
    EXPECT_EQ(league.db->scalar("select count(*) from [draft picks]").toInt(), 0);

    // Overall pick 999 marks a completed draft: 11 teams cannot have 99 rounds.
    for (int team = 5; team <= 11; ++team)
        league.db->exec("insert into [fantasy team names] ([Team name]) values (?)",
                        {QString("Extra %1").arg(team)});
    prompt = choose("Command3D2");
    ASSERT_TRUE(prompt);
    typeInto(prompt, "num_rounds", "99");
    prompter.expect(
        {"A draft can have at most 998 picks; this order would have 1089.", "Error", Icon::Warning});
    prompt->findChild<QPushButton*>("Command3D1")->click();
    EXPECT_TRUE(prompt->isVisible());
}

TEST_F(NewDraftOrderTest, FirstRoundNumberingThenSwitchback)
{
    // Command3D1 is the switchback kind; 3 rounds and 45 seconds.
    answer("Command3D1", "3", "45");
    FirstRoundOrderDialog* dialog = firstRound();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(screen->isVisible()); // the menu closes while the order is numbered
    EXPECT_EQ(dialog->windowTitle(), "Switchback Draft Order");
    auto* grid = dialog->findChild<QTableWidget*>();
    auto* status = dialog->findChild<QLabel*>("StatusBar1");
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Team name");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Draft Position");
    EXPECT_EQ(status->text(), "Double click on team with draft pick 1");

    // Double-clicking the same team twice: refused, the counter stays.
    const auto doubleClick = [grid](int row) {
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    };
    // Row 1 is Bears, which becomes pick 1.
    doubleClick(1);
    EXPECT_EQ(grid->item(1, 1)->text(), "1");
    EXPECT_EQ(status->text(), "Double click on team with draft pick 2");
    prompter.expect({"This team already has a draft pick number", "Error", Icon::Warning});
    doubleClick(1);
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(status->text(), "Double click on team with draft pick 2");
    EXPECT_EQ(numbered(), 1);

    // Cancel: back to the menu, no team numbered.
    dialog->findChild<QPushButton*>("Command3D2")->click();
    settle();
    EXPECT_FALSE(firstRound());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(numbered(), 0);
    EXPECT_EQ(league.db->scalar("select count(*) from [draft picks]").toInt(), 0);

    // Numbered Dukes, Colts, Bears, Aces with Select; the last one builds the order.
    answer("Command3D1", "3", "");
    dialog = firstRound();
    ASSERT_TRUE(dialog);
    grid = dialog->findChild<QTableWidget*>();
    status = dialog->findChild<QLabel*>("StatusBar1");
    auto* select = dialog->findChild<QPushButton*>("Command1");
    // Rows 3, 2 and 1 (Dukes, Colts, Bears) take positions 1 to 3. Aces, in row 0, then takes 4,
    // which completes the numbering and builds the order.
    for (int row : {3, 2, 1}) {
        grid->setCurrentCell(row, 0);
        select->click();
    }
    prompter.expect({"Draft Order Created", "Draft Order", Icon::Information});
    grid->setCurrentCell(0, 0);
    select->click();
    EXPECT_TRUE(prompter.done());
    // The grid in draft position order, and clicks after that change nothing.
    EXPECT_EQ(status->text(), "1st Round Draft Order Set");
    // After completion the grid is re-sorted by draft position, so Dukes is first and Aces, in the
    // last row, holds 4.
    EXPECT_EQ(grid->item(0, 0)->text(), "Dukes");
    EXPECT_EQ(grid->item(3, 1)->text(), "4");
    // A choice after the order is set changes nothing. runPosted lets the deferred close and the
    // leave callback run.
    dialog->choose(2);
    runPosted();
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(firstRound());
    // Switchback reverses the order every other round: Dukes to Aces, then Aces to Dukes, then
    // Dukes to Aces again.
    EXPECT_EQ(roundsOfTeams(*league.db),
              QStringList({"Dukes,Colts,Bears,Aces", "Aces,Bears,Colts,Dukes", "Dukes,Colts,Bears,Aces"}));
    EXPECT_EQ(league.db->scalar("select [draft order] from [draft info]").toString(), "Switchback");
    EXPECT_EQ(league.db->scalar("select count(*) from [time limits] where time_per_pick = 0").toInt(), 3);
}

TEST_F(NewDraftOrderTest, RandomDrawsFromTheClockSeededSource)
{
    // Round 1: Bears, Bears again (drawn anew), Dukes, Aces, Colts; round 2: Colts, Aces, Dukes, Bears.
    random.thenDraw({2, 2, 4, 1, 3, 3, 1, 4, 2}, 4);
    prompter.expect({"Draft Order Created", "Draft Order", Icon::Information});
    answer("Command3D4", "2", "90");
    EXPECT_TRUE(prompter.done());
    EXPECT_TRUE(random.done());
    // Exactly one seed was used, taken from the fake clock's time in milliseconds.
    EXPECT_EQ(random.seeds(), QList<quint64>{quint64(clock.now().toMSecsSinceEpoch())});
    EXPECT_EQ(roundsOfTeams(*league.db), QStringList({"Bears,Dukes,Aces,Colts", "Colts,Aces,Dukes,Bears"}));
    EXPECT_EQ(league.db->scalar("select count(*) from [time limits] where time_per_pick = 90").toInt(), 2);
    EXPECT_EQ(left, 1);
    // No modal box is left open once the order is created.
    EXPECT_FALSE(QApplication::activeModalWidget());
}

TEST_F(NewDraftOrderTest, ManualSendsTheUserToViewModify)
{
    // Sets positions 4, 3, 2, 1 by rowid before the order is built, so Aces starts at position 4.
    league.db->exec("update [fantasy team names] set [draft position] = 5 - rowid");
    prompter.expect({"Draft Order Created.  Go to 'View/Modify Draft Order' and enter the fantasy team name "
                     "for each pick.",
                     "Draft Order", Icon::Information});
    answer("Command3D6", "2", "60");
    EXPECT_TRUE(prompter.done());
    EXPECT_EQ(left, 1);
    // Command3D6 is the manual kind: 2 rounds × 4 teams give 8 picks, all without a team.
    EXPECT_EQ(league.db->scalar("select count(*) from [draft picks] where [fantasy team] is null").toInt(),
              8);
    // Aces still holds position 4, so the manual order leaves existing positions untouched.
    EXPECT_EQ(
        league.db->scalar("select [draft position] from [fantasy team names] where [Team name] = 'Aces'")
            .toInt(),
        4);
    EXPECT_EQ(league.db->scalar("select [draft order] from [draft info]").toString(), "Manual");
}

} // namespace
} // namespace vork
