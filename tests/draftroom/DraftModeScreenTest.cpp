/*
 * Drives the Draft Mode screen through the league that DraftModeTest builds. Each test builds a
 * draft order, opens the screen on a new or resumed draft, presses its buttons, and reads back the
 * fields, the message area and the database. Dialogs that a click opens modally are driven from
 * zero-delay timers queued before that click, because the click returns only once they close.
 * Picks made by another program come from a child command-line run, and the test waits for them
 * with QTest::qWaitFor while the screen watches the league file. The last two tests reach Draft
 * Mode through the shell's Draft Fantasy Teams Menu instead of opening it directly.
 */
#include "DraftModeFixture.h"
#include "draftroom/DraftModeButtons.h"
#include "FixturePlayers.h"

namespace vork {
namespace {

TEST_F(DraftModeTest, NewDraftOpensAtTheFirstSlotWithEveryControl)
{
    // Four teams and three rounds make 12 slots. A new switchback draft opens at slot 1 with Team
    // 1 picking, Team 2 on deck and 0% done, and the 90 passed to build shows as the time
    // remaining.
    buildOrder(4, 3);
    auto screen = open(true);
    EXPECT_EQ(screen->objectName(), "Form11");
    EXPECT_EQ(screen->windowTitle(), "Draft Mode (4 Teams - Draft Order: Switchback)");
    EXPECT_EQ(fields(screen.get()), "1|3|1|4|1|12|0%|Team 1|90|Team 2");
    // The stored draft state must agree with the screen: slot 1 is the one due.
    EXPECT_EQ(DraftState::read(*league.db), DraftState::due(1));
    // The window's own close command is disabled while Draft Mode runs, so this test leaves
    // through Exit.
    EXPECT_TRUE(screen->closeCommandDisabled());

    // Each button is listed as its object name, then its text with the & mnemonic, plus " (off)"
    // when disabled. The expected list therefore fixes the order findChildren returns them in and
    // shows that Play alone starts disabled.
    QStringList buttons;
    for (auto* b : screen->findChildren<QPushButton*>())
        buttons << b->objectName() + " " + b->text() + (b->isEnabled() ? "" : " (off)");
    EXPECT_EQ(
        buttons,
        QStringList({"Enter_Pick &Enter Pick", "Command3D11 Sk&ip Pick", "Command3D7 Recommend Pic&k",
                     "Command3D1 Pla&yers Remaining", "Command3D2 &Fantasy Rosters",
                     "Command3D3 Projected &Standings", "Command3D4 Position &Counts",
                     "Command3D9 &Bye Week Check", "Command3D10 &View/Modify Picks",
                     "cmdUndo &Undo Last Pick", "Command3D8 &Depth Chart", "SSCommand1 &Lists",
                     "cmdDraftBoard Draft B&oard", "Exit_Button E&xit", "btnPlay Play (off)",
                     "Command3D5 P&ause", "Command3D6 &Reset", "cmdResumeComputer Resume Computer Picks"}));
    EXPECT_TRUE(screen->findChild<QGroupBox*>("Frame3D3")->isVisible());
    EXPECT_TRUE(screen->findChild<QGroupBox*>("Frame3D4")->isVisible());
    EXPECT_NE(screen->findChild<QTableWidget*>("Grid1"), nullptr);
    EXPECT_NE(screen->findChild<QComboBox*>("cboSounds"), nullptr);
    // The calculating label exists but stays hidden while no computer owner is picking.
    auto* calculating = screen->findChild<QWidget*>("lblCalculating");
    ASSERT_NE(calculating, nullptr);
    EXPECT_FALSE(calculating->isVisible());
    EXPECT_TRUE(message(screen.get()).startsWith("Starting Round 1\n"))
        << message(screen.get()).toStdString();

    // Exit goes back to the menu.
    click(screen.get(), DraftModeButton::kExit);
    // Exit hides the screen and calls the back-to-menu callback exactly once.
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(backToMenu, 1);
}

TEST_F(DraftModeTest, ResumedDraftShowsTheSlotDue)
{
    // 13 teams, 16 rounds: slot 106 is round 9's second pick, 105/208 done.
    buildOrder(13, 16);
    // Only [overall pick] in [draft info] moves, so slots 1 to 105 count as done without any picks
    // stored.
    due(106);
    auto screen = open(false);
    EXPECT_EQ(screen->windowTitle(), "Draft Mode (13 Teams - Draft Order: Switchback)");
    // Round 9 is (106 - 1) / 13 + 1, and pick 106 - 104 = 2. Round 9 is odd and runs forward, so
    // Team 2 picks and Team 3 is on deck. 105 of 208 done is 50.48, shown as 50%.
    EXPECT_EQ(fields(screen.get()), "9|16|2|13|106|208|50%|Team 2|90|Team 3");
    // Team 2's next slot is in round 10, which runs backward: 104 + 13 + 12 = 129. Slots 107 to
    // 128, 22 of them, come between.
    EXPECT_TRUE(message(screen.get())
                    .startsWith("After Team 2 picks, there will be 22 more picks before he picks again\n"));

    // The last slot due: nobody on deck.
    due(208);
    // A second screen opens on slot 208; the first one stays open until TearDown.
    auto last = open(false);
    // Round 16 is even and runs backward, so its 13th pick belongs to Team 1. 207 of 208 is 99.5,
    // cut to 99% rather than rounded up.
    EXPECT_EQ(fields(last.get()), "16|16|13|13|208|208|99%|Team 1|90|End of draft");
    EXPECT_TRUE(message(last.get()).contains("This is the last pick for Team 1"));
}

TEST_F(DraftModeTest, PositionCountsAndStatusAreShownForTheTeamOnTheClock)
{
    buildOrder(4, 5);
    // QB allows at most 3 draftees and needs 1 starter; these are the denominators of the Draftees
    // and Starters columns.
    league.maxDraftees["QB"] = DrafteeLimit::parse("3");
    league.minStarters["QB"] = 1;
    // Gives Team 1 the first 2006 quarterback whose last name is not 'Team QB', so both QB counts
    // read 1.
    league.db->exec(
        "update [Player info] set [Fantasy Team Name] = 'Team 1' where rowid = (select min(rowid) "
        "from [Player info] where [Year] = 2006 and [Position] = 'QB' and [Last Name] <> 'Team QB')");
    // The draft is opened as resumed at slot 1, not started new.
    due(1);
    auto screen = open(false);
    auto* grid = screen->findChild<QTableWidget*>("Grid1");
    // Both column headers keep their two leading spaces.
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "  Starters");
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "  Draftees");
    ASSERT_GT(grid->rowCount(), 0);
    // Row 0 is QB: 1 of 1 starters and 1 of 3 draftees.
    EXPECT_EQ(grid->item(0, 0)->text() + " " + grid->item(0, 1)->text() + " " + grid->item(0, 2)->text(),
              "QB 1/1 1/3");
    EXPECT_EQ(grid->item(0, 1)->textAlignment(), int(Qt::AlignCenter));
    // A round begins: a beep.
    EXPECT_EQ(message(screen.get()),
              "Starting Round 1\nAfter Team 1 picks, there will be 6 more picks before "
              "he picks again\nLast three league picks");
    // Opening on the first pick of a round beeps once through the prompter.
    EXPECT_EQ(prompter.beeps(), 1);
}

TEST_F(DraftModeTest, ComputerOwnersPickInTurnWhileTheScreenWaits)
{
    buildOrder(4, 3);
    // Team 2 is a computer owner whose [prompt] flag has its pick shown in a box; Team 3 is a
    // computer owner without that flag.
    league.db->exec(
        "update [fantasy team names] set [computer] = 1, [prompt] = 1 where [Team name] = 'Team 2'");
    league.db->exec("update [fantasy team names] set [computer] = 1 where [Team name] = 'Team 3'");
    auto screen = open(true);
    auto* calculating = screen->findChild<QWidget*>("lblCalculating");
    auto* seconds = screen->findChild<QWidget*>("time_remaining");
    QStringList during;
    // Called for each computer pick. It records whose pick it is and whether, at that moment, the
    // calculating label shows, the screen is enabled and the clock is visible.
    screen->computerOwners().chose = [&](const DraftCursor& cursor, const DraftModel::Evaluation&) {
        during << QString("%1 calculating:%2 enabled:%3 clock:%4")
                      .arg(cursor.teamPicking)
                      .arg(calculating->isVisible())
                      .arg(screen->isEnabled())
                      .arg(seconds->isVisible());
    };
    // Team 1 passes; Team 2 says what it picked, Team 3 picks silently.
    prompter.expectStartingWith("The computer-controlled owner Team 2 picked: ", kAppTitle, Icon::None);
    // The box comes once the pick is stored, with the screen still on its slot.
    QString whileShown;
    // Runs when Team 2's box opens. It records the fields, the team already stored at slot 2, and
    // whether the status already speaks of Team 2.
    prompter.whenShown = [&](const Message&) {
        whileShown = fields(screen.get()) + " " +
                     league.db
                         ->scalar("select [fantasy team] from [draft picks] where [overall pick] = 2 "
                                  "and [player chosen] <> ''")
                         .toString() +
                     " " + QString::number(message(screen.get()).contains("After Team 2 picks"));
    };
    // Passing Team 1 at slot 1 runs both computer picks, Team 2's and then Team 3's, before the
    // click returns.
    click(screen.get(), DraftModeButton::kSkipPick);
    // While the box is up the screen still shows slot 2: 1 of 12 done is 8%, yet Team 2's pick is
    // already stored.
    EXPECT_EQ(whileShown, "1|3|2|4|2|12|8%|Team 2|90|Team 3 Team 2 1");
    EXPECT_EQ(during, QStringList({"Team 2 calculating:1 enabled:0 clock:0",
                                   "Team 3 calculating:1 enabled:0 clock:0"}));
    EXPECT_FALSE(calculating->isVisible());
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_TRUE(seconds->isVisible());
    // After both computer picks the draft is at slot 4, with 3 of 12 done, which is 25%. Round 2
    // runs backward and starts with Team 4, so Team 4 is both picking and on deck.
    EXPECT_EQ(fields(screen.get()), "1|3|4|4|4|12|25%|Team 4|90|Team 4");
    EXPECT_EQ(league.db
                  ->scalar("select count(*) from [draft picks] where [player chosen] <> '' and "
                           "[fantasy team] in ('Team 2', 'Team 3') and [overall pick] in (2, 3)")
                  .toInt(),
              2);
    EXPECT_TRUE(message(screen.get()).contains("Team 4 also has the next pick\n"));
    // The message area tells who picked for themselves.
    const auto chosen = [&](int overall) {
        return league.db
            ->scalar("select [player chosen] from [draft picks] where [overall pick] = ?", {overall})
            .toString();
    };
    const QString second = chosen(2);
    const QString third = chosen(3);
    // Each computer pick adds its own line, in the order the picks were made.
    EXPECT_TRUE(message(screen.get())
                    .startsWith("Team 2 (computer owner) picked " + second +
                                "\nTeam 3 (computer owner) picked " + third + "\n"))
        << message(screen.get()).toStdString();

    // Team 3's pick undone: the owner waits for the commissioner, who lets
    // it pick again.
    auto* resume = screen->findChild<QPushButton*>(DraftModeButton::kResumeComputerPicks);
    // Resume Computer Picks stays hidden while no computer owner is waiting.
    EXPECT_FALSE(resume->isVisible());
    // The question names the slot, its round, its team and the player, and is answered Yes.
    prompter.expectQuestion("Undo Overall Pick #3 (Round 1, Team 3): " + third + "?", "Undo Last Pick",
                            Answer::Yes);
    click(screen.get(), DraftModeButton::kUndoLastPick);
    // Undoing slot 3 makes it due again, and Team 3's computer owner does not pick again by
    // itself.
    EXPECT_EQ(DraftState::read(*league.db), DraftState::due(3));
    EXPECT_TRUE(
        message(screen.get())
            .startsWith("Team 3 (computer owner) waits: press Resume Computer Picks to let it pick.\n"))
        << message(screen.get()).toStdString();
    EXPECT_TRUE(resume->isVisible());
    // Resume lets Team 3 pick once more, so slot 4 becomes due and the button hides again.
    resume->click();
    EXPECT_EQ(DraftState::read(*league.db), DraftState::due(4));
    EXPECT_FALSE(resume->isVisible());
    EXPECT_FALSE(chosen(3).isEmpty());
    EXPECT_TRUE(message(screen.get()).startsWith("Team 3 (computer owner) picked " + chosen(3) + "\n"))
        << message(screen.get()).toStdString();

    // Taken back in another program: what was told is withdrawn and the
    // owner waits again, with no loop running here.
    const test::ChildRun undo = test::runCli(install, {"draft", "Alpha", "undo"});
    ASSERT_EQ(undo.code, 0) << undo.err.toStdString();
    // No click handler is running here. qWaitFor spins the event loop until the screen notices the
    // change in the file, within kShownWithinMs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return resume->isVisible(); }, test::kShownWithinMs));
    EXPECT_EQ(DraftState::read(*league.db), DraftState::due(3));
    EXPECT_TRUE(message(screen.get())
                    .startsWith("Pick 3 was undone by another program.\nTeam 3 (computer owner) waits: "))
        << message(screen.get()).toStdString();
}

TEST_F(DraftModeTest, PickScreenHidesWhileTheComputerPicksAndComesBackWhenLeftOpen)
{
    buildOrder(4, 3);
    // Only Team 2 is computer-controlled, so it picks at slots 2, 7 and 10 of this switchback
    // order.
    league.db->exec("update [fantasy team names] set [computer] = 1 where [Team name] = 'Team 2'");
    auto screen = open(true);
    // With window_check on, a pick screen the user left open comes back after a computer pick, as
    // the expectations below check.
    screen->findChild<QCheckBox*>("window_check")->setChecked(true);
    QStringList seen;
    // A QPointer, because it turns null if the pick screen is destroyed, which the Recommend Pick
    // part checks.
    QPointer<QWidget> pickScreen;
    screen->computerOwners().chose = [&](const DraftCursor&, const DraftModel::Evaluation&) {
        seen << QString("computer picks, %1 shown:%2")
                    .arg(pickScreen->objectName())
                    .arg(pickScreen->isVisible());
    };
    // Queued before the Enter Pick click, so it runs inside the loop of the pick screen that click
    // opens. Command3D1 makes Team 1's pick, which brings on Team 2's computer pick.
    QTimer::singleShot(0, [&] {
        pickScreen = QApplication::activeModalWidget();
        ASSERT_NE(pickScreen, nullptr);
        pickScreen->findChild<QPushButton*>("Command3D1")->click();
        // Still running once the event loop is back.
        QTimer::singleShot(0, [&] {
            ASSERT_FALSE(pickScreen.isNull());
            seen << QString("after, shown:%1 modal:%2 %3")
                        .arg(pickScreen->isVisible())
                        .arg(QApplication::activeModalWidget() == pickScreen)
                        .arg(pickScreen->windowTitle());
            pickScreen->findChild<QPushButton*>("Command3D2")->click();
        });
    });
    click(screen.get(), DraftModeButton::kEnterPick);
    // The pick screen is hidden during Team 2's pick, then shown and modal again for Team 3 at
    // slot 3.
    EXPECT_EQ(seen, QStringList(
                        {"computer picks, Form12 shown:0", "after, shown:1 modal:1 Enter Pick for Team 3"}));
    EXPECT_EQ(screen->session().cursor().overallPick, 3);

    // Recommend Pick for Team 3 at slot 6: hidden while Team 2 picks at 7, then closed.
    seen.clear();
    // session().skip() passes slots 3, 4 and 5 without going through the button.
    for (int i = 0; i < 3; ++i)
        screen->session().skip();
    // Slot 6 is the second pick of the backward round 2, Team 3's, and slot 7 is Team 2's.
    ASSERT_EQ(screen->session().cursor().overallPick, 6);
    QTimer::singleShot(0, [&] {
        pickScreen = QApplication::activeModalWidget();
        ASSERT_NE(pickScreen, nullptr);
        pickScreen->findChild<QPushButton*>("Command3D1")->click();
    });
    click(screen.get(), DraftModeButton::kRecommendPick);
    EXPECT_EQ(seen, QStringList({"computer picks, Form26 shown:0"}));
    // Recommend Pick is not brought back: after the computer pick it has been destroyed.
    EXPECT_TRUE(pickScreen.isNull());
    EXPECT_EQ(screen->session().cursor().overallPick, 8);

    // Players Remaining for Team 1 at slot 9: hidden while Team 2 picks at 10, then back, left open.
    seen.clear();
    // One skip takes the draft from 8 to 9, the first pick of the forward round 3, which is Team
    // 1's; Team 2 picks at 10.
    screen->session().skip();
    QTimer::singleShot(0, [&] {
        pickScreen = QApplication::activeModalWidget();
        ASSERT_NE(pickScreen, nullptr);
        pickScreen->findChild<QPushButton*>("Command3D1")->click();
        QTimer::singleShot(0, [&] {
            seen << QString("after, shown:%1").arg(pickScreen->isVisible());
            pickScreen->findChild<QPushButton*>("Command3D2")->click();
        });
    });
    click(screen.get(), DraftModeButton::kPlayersRemaining);
    EXPECT_EQ(seen, QStringList({"computer picks, Form13 shown:0", "after, shown:1"}));
    EXPECT_EQ(screen->session().cursor().overallPick, 11);
}

TEST_F(DraftModeTest, RecommendPickOpensOnOrviksSelectionsAndRefusesACompleteDraft)
{
    buildOrder(2, 1);
    // The basis starts at 0, so the change checked below comes from opening Recommend Pick.
    ASSERT_EQ(league.recommendationBasis, 0);
    auto screen = open(true);
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget* recommend = QApplication::activeModalWidget();
        ASSERT_NE(recommend, nullptr);
        // Records the screen's name, whether Option3D1 is checked, and the caption of its list.
        shown = recommend->objectName() + " " +
                QString::number(recommend->findChild<QRadioButton*>("Option3D1")->isChecked()) + " " +
                static_cast<RecommendPickScreen*>(recommend)->listCaption();
        // Escape closes Recommend Pick without a pick, so the click below returns.
        QTest::keyClick(recommend, Qt::Key_Escape);
    });
    click(screen.get(), DraftModeButton::kRecommendPick);
    EXPECT_EQ(shown, "Form26 1 Orvik's Top Recommendations");
    // Once Recommend Pick has opened and closed, the league's recommendation basis reads 3.
    EXPECT_EQ(league.recommendationBasis, 3);

    // The draft toolbar of Enter Pick leads there too.
    shown.clear();
    // Presses the Recommended Pick toolbar button of the Enter Pick dialog that the click below
    // opens.
    QTimer::singleShot(0, [] {
        QApplication::activeModalWidget()
            ->findChild<QToolButton*>(DraftToolbarButton::kRecommendedPick)
            ->click();
    });
    // It opens once Enter Pick has gone, however long that takes.
    QTimer lookForIt;
    // Polls every 20 ms. A tick that finds no modal window, or one that is not Form26, does
    // nothing.
    lookForIt.setInterval(20);
    QObject::connect(&lookForIt, &QTimer::timeout, [&] {
        QWidget* recommend = QApplication::activeModalWidget();
        if (!recommend || recommend->objectName() != "Form26")
            return;
        lookForIt.stop();
        shown = recommend->objectName();
        // Leaves Recommend Pick through its Exit button, so the Enter Pick click can return.
        recommend->findChild<QPushButton*>("Exit_Button")->click();
    });
    lookForIt.start();
    click(screen.get(), DraftModeButton::kEnterPick);
    // Waits up to 10 s for Recommend Pick to be found.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 10000));
    lookForIt.stop();
    EXPECT_EQ(shown, "Form26");

    // Set before the skips: with 2 slots, the second skip completes the draft and shows this box.
    prompter.expectStartingWith("Draft Complete\n\n", "Draft", Icon::Information);
    click(screen.get(), DraftModeButton::kSkipPick);
    click(screen.get(), DraftModeButton::kSkipPick);
    // A complete draft offers no pick to recommend.
    EXPECT_FALSE(screen->button(DraftModeButton::kRecommendPick)->isEnabled());
}

TEST_F(DraftModeTest, SkipToTheEndCompletesTheDraft)
{
    buildOrder(2, 2);
    auto screen = open(true);
    click(screen.get(), DraftModeButton::kSkipPick);
    // Slot 2 of 4, with 1 of 4 done, which is 25%. Round 2 runs backward and starts with Team 2,
    // so Team 2 is also on deck.
    EXPECT_EQ(fields(screen.get()), "1|2|2|2|2|4|25%|Team 2|90|Team 2");
    click(screen.get(), DraftModeButton::kSkipPick);
    click(screen.get(), DraftModeButton::kSkipPick);
    EXPECT_EQ(fields(screen.get()), "2|2|2|2|4|4|75%|Team 1|90|End of draft");
    // Every slot was skipped, so all four are listed, each with its round and team.
    prompter.expect({"Draft Complete\n\n4 skipped slots are still empty:\n"
                     "    Overall pick 1 (Round 1, Team 1)\n    Overall pick 2 (Round 1, Team 2)\n"
                     "    Overall pick 3 (Round 2, Team 2)\n    Overall pick 4 (Round 2, Team 1)\n\n"
                     "They can be filled from View/Modify Picks.",
                     "Draft", Icon::Information});
    click(screen.get(), DraftModeButton::kSkipPick);
    // Complete: every field is empty except 100% and a time of 0.
    EXPECT_EQ(fields(screen.get()), "||||||100%||0|");
    EXPECT_EQ(screen->findChild<QTableWidget*>("Grid1")->rowCount(), 0);
    EXPECT_EQ(DraftState::read(*league.db), DraftState::complete());
    // The controls of a running draft go; the story and the boards stay.
    const auto enabled = [](DraftModeScreen* mode) {
        QStringList on;
        for (const QLatin1String name :
             {DraftModeButton::kEnterPick, DraftModeButton::kSkipPick, DraftModeButton::kRecommendPick,
              DraftModeButton::kPause, DraftModeButton::kReset, DraftModeButton::kDraftBoard,
              DraftModeButton::kFantasyRosters})
            if (mode->button(name)->isEnabled())
                on << name;
        return on.join(' ');
    };
    EXPECT_EQ(enabled(screen.get()), "cmdDraftBoard Command3D2");
    // The last three picks are listed newest first: slots 4, 3 and 2 belong to Team 1, Team 2 and
    // Team 2.
    EXPECT_EQ(message(screen.get()), "The draft is complete.\nLast three league picks: Team 1: (skipped); "
                                     "Team 2: (skipped); Team 2: (skipped)\n4 slots were passed by: fill "
                                     "them with View/Modify Picks.");

    // Opened again, the completed draft shows 100% and empty fields.
    auto again = open(false);
    EXPECT_EQ(fields(again.get()), "||||||100%||0|");
    EXPECT_EQ(enabled(again.get()), "cmdDraftBoard Command3D2");
}

// Told in the message area, not in a box that would wait for OK while the
// next team's clock runs.
TEST_F(DraftModeTest, FrozenFirstSlotIsPassedByOnOpening)
{
    buildOrder(3, 2);
    // A [frozen] value of -1 marks slot 1, and putOnSlot puts Back, Rusty on it.
    league.db->exec("update [draft picks] set [frozen] = -1 where [overall pick] = 1");
    test::putOnSlot(*league.db, 1, "Back", "Rusty");
    auto screen = open(true);
    // Slot 1 was passed while opening, so the draft is at slot 2: 1 of 6 is 16.7, cut to 16%.
    EXPECT_EQ(fields(screen.get()), "1|2|2|3|2|6|16%|Team 2|90|Team 3");
    EXPECT_EQ(DraftState::read(*league.db), DraftState::due(2));
    EXPECT_TRUE(message(screen.get()).startsWith("Team 1 loses pick due to frozen player (Back, Rusty)\n\n"))
        << message(screen.get()).toStdString();
    // Told once: the next status is the next slot's alone.
    click(screen.get(), DraftModeButton::kSkipPick);
    // The status after the next move no longer carries the frozen line.
    EXPECT_FALSE(message(screen.get()).contains("loses pick"));
}

TEST_F(DraftModeTest, AuctionHasNoClockNoCountsAndNoSkip)
{
    // These teams get no draft position, unlike those in buildOrder.
    for (int i = 1; i <= 3; ++i)
        league.db->exec("insert into [fantasy team names] ([Team name]) values (?)",
                        {QString("Team %1").arg(i)});
    league.auctionStyle = true;
    // Two rounds of three teams make 6 slots.
    DraftOrder(*league.db).buildAuction(2);
    auto screen = open(true);
    EXPECT_EQ(screen->windowTitle(), "Draft Mode (3 Teams - Draft Order: Auction)");
    // Frame3D3 and Frame3D4, visible in a draft by turn, are hidden in an auction.
    EXPECT_FALSE(screen->findChild<QGroupBox*>("Frame3D3")->isVisible());
    EXPECT_FALSE(screen->findChild<QGroupBox*>("Frame3D4")->isVisible());
    EXPECT_FALSE(screen->button(DraftModeButton::kSkipPick)->isEnabled());
    EXPECT_FALSE(screen->button(DraftModeButton::kRecommendPick)->isEnabled());
    EXPECT_TRUE(screen->button(DraftModeButton::kEnterPick)->isEnabled());
    // No team is on the clock: the team picking and on-deck fields are empty and the time is 0.
    EXPECT_EQ(fields(screen.get()), "1|2|1|3|1|6|0%||0|");
    EXPECT_EQ(message(screen.get()), "Starting Round 1\n");

    // Each pick is bought: the winning bidder picks, the slot is his.
    league.db->exec("update [fantasy team names] set [team_salary] = 100");
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<EnterPickDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Puts Brees, Drew as the player chosen in the roster list.
        dialog->findChild<DraftRosterList*>()->goToPlayer("Brees", "Drew");
        // Queued before Command3D1 is clicked, so it runs in the loop of the bid dialog that click
        // opens. It makes Team 2 the buyer at 37.50 and accepts.
        QTimer::singleShot(0, [] {
            auto* bid = qobject_cast<BidAmountDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(bid, nullptr);
            bid->findChild<QComboBox*>("SSDataCombo1")->setCurrentText("Team 2");
            bid->findChild<QLineEdit*>("Text5")->setText("37.50");
            bid->ok();
        });
        dialog->findChild<QPushButton*>("Command3D1")->click();
        // Rejects Enter Pick only if it is still open after the pick.
        if (dialog->isVisible())
            dialog->reject();
    });
    click(screen.get(), DraftModeButton::kEnterPick);
    // Brees is stored with Team 2, round 1, overall pick 1.
    EXPECT_EQ(pickOf("Brees", "Drew"), "Team 2/1/1");
    EXPECT_EQ(
        league.db->scalar("select [fantasy team] from [draft picks] where [overall pick] = 1").toString(),
        "Team 2");
    // Slot 2 of 6, with 1 of 6 done, which is 16%. The team field shows Team 2, and the time is 0
    // with no one on deck.
    EXPECT_EQ(fields(screen.get()), "1|2|2|3|2|6|16%|Team 2|0|");
    // Team 2 started with 100 of salary: 100 - 37.50 leaves 62.50.
    EXPECT_EQ(message(screen.get()), "Team 2 bought Brees, Drew for $37.50 ($62.50 left)");
}

TEST_F(DraftModeTest, ViewModifyPicksReturnsAndRefreshes)
{
    buildOrder(3, 2);
    // A resumed draft with slot 2 due.
    due(2);
    auto screen = open(false);
    // The order screen opens on the slot due; a slot deleted there shows in the totals.
    whenWindow("draftorder", [this](QWidget* order) {
        EXPECT_TRUE(order->isModal());
        auto* grid = order->findChild<QTableWidget*>("ssdatagrid1");
        // Row 1 counts from zero, so the selected row is slot 2.
        EXPECT_EQ(grid->currentRow(), 1);
        // Deletes slot 6 while the order screen is open; Command3D4 then closes it.
        league.db->exec("delete from [draft picks] where [overall pick] = 6");
        order->findChild<QPushButton*>("Command3D4")->click();
    });
    click(screen.get(), DraftModeButton::kViewModifyPicks);
    settle();
    // Five slots remain, with 1 of 5 done, which is 20%.
    EXPECT_EQ(fields(screen.get()), "1|2|2|3|2|5|20%|Team 2|90|Team 3");
    EXPECT_TRUE(visibleScreens().contains("Form11"));
    EXPECT_FALSE(visibleScreens().contains("draftorder"));

    // A round added to a completed draft: the draft goes on at its first slot.
    prompter.expectStartingWith("Draft Complete\n\n", "Draft", Icon::Information);
    // With slot 6 gone, skipping slots 2, 3, 4 and 5 completes the draft.
    for (int i = 0; i < 4; ++i)
        click(screen.get(), DraftModeButton::kSkipPick);
    whenWindow("draftorder", [](QWidget* order) {
        // Queued before btnSelect is clicked, so it runs in the dialog that click opens. It
        // replaces the text of round_chosen with 1 and confirms.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* box = dialog->findChild<QLineEdit*>("round_chosen");
            box->selectAll();
            QTest::keyClicks(box, "1");
            dialog->findChild<QPushButton*>("Command3D1")->click();
        });
        auto* functions = order->findChild<QComboBox*>("draftfunction");
        functions->setCurrentIndex(functions->findText("Add Round"));
        order->findChild<QPushButton*>("btnSelect")->click();
        order->findChild<QPushButton*>("Command3D4")->click();
    });
    click(screen.get(), DraftModeButton::kViewModifyPicks);
    settle();
    // The added round brings the draft to 8 slots, and it goes on at slot 6, which is round 3,
    // pick 1, for Team 1. 5 of 8 done is 62.5, cut to 62%.
    EXPECT_EQ(fields(screen.get()), "3|3|1|3|6|8|62%|Team 1|90|Team 2");
    EXPECT_EQ(DraftState::read(*league.db), DraftState::due(6));
}

TEST_F(DraftModeTest, ToolbarButtonOfEnterPickIsPressedAfterItCloses)
{
    buildOrder(3, 2);
    auto screen = open(true);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<EnterPickDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The signal Enter Pick sends when a Draft Mode button is chosen from its toolbar.
        emit dialog->draftModeButtonChosen(DraftModeButton::kSkipPick);
        dialog->reject();
    });
    click(screen.get(), DraftModeButton::kEnterPick);
    // Right after the click returns, the skip has not yet run.
    EXPECT_EQ(screen->session().cursor().overallPick, 1); // not while the dialog closes
    // qWait runs events for 20 ms, and the skip that was put off runs during them.
    QTest::qWait(20);
    EXPECT_EQ(screen->session().cursor().overallPick, 2);
}

// What another program commits shows within a second: the screen looks at
// the file's data version while it is open. A pick chosen for a slot that
// program filled before the screen looked again is refused, with its pick.
TEST_F(DraftModeTest, AnotherProgramsPicksShowAndTheSlotItTookIsRefused)
{
    // Four teams and four rounds make 16 slots.
    buildOrder(4, 4); // no roster warnings yet
    auto screen = open(true);
    const auto overallPick = [&screen] { return screen->findChild<QLineEdit*>("overall_pick")->text(); };
    // A child run picks Brees for slot 1, Team 1's.
    const test::ChildRun first = test::runCli(install, {"draft", "Alpha", "pick", "Brees, Drew"});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return overallPick() == "2"; }, test::kShownWithinMs));
    // Slot 2, with 1 of 16 done: 6.25 is shown as 6%.
    EXPECT_EQ(fields(screen.get()), "1|4|2|4|2|16|6%|Team 2|90|Team 3");
    // Team 2's next slot is 7, the third pick of the backward round 2, so four picks come between.
    EXPECT_EQ(message(screen.get()), "Pick 1 was made by another program: Team 1: Brees, Drew\n"
                                     "After Team 2 picks, there will be 4 more picks before he picks again\n"
                                     "Last three league picks: Team 1: Brees, Drew");

    // Enter Pick shows slot 2; the child takes it, and no event runs
    // before Select is pressed for it.
    QStringList seen;
    // Runs inside the loop of the Enter Pick dialog opened by the click below.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<EnterPickDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no Enter Pick screen";
            return;
        }
        seen << dialog->windowTitle();
        // The child fills slot 2 while this handler holds the event loop, so the dialog has not
        // yet seen the change.
        const test::ChildRun other = test::runCli(install, {"draft", "Alpha", "pick", "Manning, Peyton"});
        EXPECT_EQ(other.code, 0) << other.err.toStdString();
        auto* list = dialog->findChild<DraftRosterList*>();
        list->goToPlayer("Tomlinson", "LaDainian");
        // The warning expected when Select is pressed for a slot that is already taken.
        prompter.expect(
            {"Pick 2 was recorded by another program (Manning, Peyton for Team 2) while this screen "
             "was open. The screen now shows pick 3.",
             "Draft Changed", Icon::Warning});
        dialog->findChild<QPushButton*>("Command3D1")->click();
        // The dialog stays open, retitled for Team 3.
        seen << dialog->windowTitle() + (dialog->isVisible() ? " shown" : " gone");
        // The refused player is not stored anywhere: "-/-/-".
        seen << fields(screen.get()) << message(screen.get()) << pickOf("Tomlinson", "LaDainian");
        // Chosen again, he goes to the slot now shown.
        list->goToPlayer("Tomlinson", "LaDainian");
        dialog->findChild<QPushButton*>("Command3D1")->click();
        if (dialog->isVisible()) {
            ADD_FAILURE() << "Enter Pick left open";
            dialog->reject();
        }
    });
    click(screen.get(), DraftModeButton::kEnterPick);
    // At slot 3, 2 of 16 is 12.5, shown as 12%. Team 3 picks again at slot 6, with slots 4 and 5
    // between.
    EXPECT_EQ(seen, QStringList({"Enter Pick for Team 2", "Enter Pick for Team 3 shown",
                                 "1|4|3|4|3|16|12%|Team 3|90|Team 4",
                                 "Pick 1 was made by another program: Team 1: Brees, Drew\n"
                                 "Pick 2 was made by another program: Team 2: Manning, Peyton\n"
                                 "After Team 3 picks, there will be 2 more picks before he picks again\n"
                                 "Last three league picks: Team 2: Manning, Peyton; Team 1: Brees, Drew",
                                 "-/-/-"}));
    EXPECT_EQ(pickOf("Manning", "Peyton"), "Team 2/1/2");
    EXPECT_EQ(pickOf("Tomlinson", "LaDainian"), "Team 3/1/3");
    // Slot 4, with 3 of 16 done: 18.75 is cut to 18%. Round 2 starts with Team 4, so it is also on
    // deck.
    EXPECT_EQ(fields(screen.get()), "1|4|4|4|4|16|18%|Team 4|90|Team 4");
}

// A double click on Skip Pick passes one owner, not two; after a move the
// focus is on Enter Pick, so Space does not pass the next owner too; and a
// click given before the screen showed the last move does nothing.
TEST_F(DraftModeTest, SkipActsOncePerChoice)
{
    buildOrder(4, 4);
    auto screen = open(true);
    QPushButton* skip = screen->button(DraftModeButton::kSkipPick);
    const auto due = [&screen] { return screen->session().cursor().overallPick; };
    // A double click as the window system gives it: a click, then a double-click press and its release.
    QTest::mouseClick(skip, Qt::LeftButton);
    QTest::mouseDClick(skip, Qt::LeftButton);
    QTest::mouseRelease(skip, Qt::LeftButton);
    // Of the three mouse actions, only one slot was passed.
    EXPECT_EQ(due(), 2);
    // A click well after the move was shown counts.
    QTest::mouseClick(skip, Qt::LeftButton, {}, QPoint(5, 5), 1000);
    EXPECT_EQ(due(), 3);
    // After the move the focus is on Enter Pick, so a Space press would not reach Skip Pick.
    EXPECT_EQ(screen->focusWidget(), screen->button(DraftModeButton::kEnterPick));

    const QPointF at(5, 5);
    // Events built by hand so their timestamps can be set.
    QMouseEvent press(QEvent::MouseButtonPress, at, skip->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, skip->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        {});
    // Timestamps of 1 and 2 ms are earlier than those of the QTest events sent above, so they read
    // as given before the last move was shown.
    press.setTimestamp(1);
    release.setTimestamp(2);
    QApplication::sendEvent(skip, &press);
    QApplication::sendEvent(skip, &release);
    // The stale press and release pass no slot.
    EXPECT_EQ(due(), 3);
}

// The Draft Fantasy Teams Menu hands over to Draft Mode, and back.
class DraftMenuHandOverTest : public test::ShellFixture
{
protected:
    void SetUp() override
    {
        openAlpha();
        press("Command3D5"); // the draft menu
    }
    // Two teams in a sequential order, Aces first and Bears second.
    void buildOrder(int rounds)
    {
        for (const char* team : {"Aces", "Bears"})
            league.db->exec("insert into [fantasy team names] ([Team name]) values (?)", {team});
        DraftOrder order(*league.db);
        order.setDraftPosition("Aces", 1);
        order.setDraftPosition("Bears", 2);
        order.build(OrderKind::Sequential, rounds, 90, random);
    }
};

TEST_F(DraftMenuHandOverTest, RefusalsKeepTheMenuAndDraftModeReplacesIt)
{
    // The refusal each draft button gives while the league has no teams.
    const Message noTeams{DraftMenuChecks::kNoTeams, "Error", Icon::Warning};
    struct Case
    {
        const char* button;
        QList<Message> messages;
    };
    // One more round than the minimum draftees summed over all positions.
    const int rounds = league.db->scalar("select sum(min_draftees) from positions").toInt() + 1;
    // For each case, expects its messages, presses its button, and checks that the menu (Form2) is
    // still current.
    const auto run = [this](const QList<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            for (const Message& m : c.messages)
                prompter.expect(m);
            press(c.button);
            EXPECT_EQ(current(), "Form2");
        }
    };
    // With no teams, three of the menu's buttons are each refused with the same message.
    run({{"Command3D6", {noTeams}}, {"Command3D2", {noTeams}}, {"Command3D4", {noTeams}}});
    buildOrder(rounds);
    // Once an order exists but no draft has started, resuming is refused.
    run({{"Command3D4", {{DraftMenuChecks::kNoDraftInProgress, "Error", Icon::Warning}}}});

    // Start: Draft Mode opens on the first slot and the menu goes.
    press("Command3D2");
    ASSERT_EQ(current(), "Form11");
    EXPECT_EQ(visibleScreens(), QStringList{"Form11"});
    QWidget* mode = controller.currentWindow();
    // The seconds shown stay as opened (the real timer would count them).
    mode->findChild<QTimer*>("timer1")->stop();
    EXPECT_EQ(mode->windowTitle(), "Draft Mode (2 Teams - Draft Order: Sequential)");
    // In a sequential order Aces picks first and Bears is on deck; there are 2 * rounds slots in
    // all.
    EXPECT_EQ(fields(mode), QString("1|%1|1|2|1|%2|0%|Aces|90|Bears").arg(rounds).arg(2 * rounds));
    press(DraftModeButton::kSkipPick);
    press(DraftModeButton::kExit);
    // Exit returns to the menu, and Draft Mode is no longer visible.
    ASSERT_EQ(current(), "Form2");
    EXPECT_EQ(visibleScreens(), QStringList{"Form2"});

    // Resume: where the draft was left.
    press("Command3D4");
    ASSERT_EQ(current(), "Form11");
    controller.currentWindow()->findChild<QTimer*>("timer1")->stop();
    // Slot 2, Bears's, with Aces starting the next round. The percent is 1 done out of 2 * rounds,
    // cut by integer division; for example, 10 rounds give 5%.
    EXPECT_EQ(fields(controller.currentWindow()),
              QString("1|%1|2|2|2|%2|%3%|Bears|90|Aces").arg(rounds).arg(2 * rounds).arg(100 / (2 * rounds)));

    // Completed and resumed: Draft Mode alone, on the completed draft.
    prompter.expectStartingWith("Draft Complete\n\n", "Draft", Icon::Information);
    // Skips slots 2 to 2 * rounds; the last skip completes the draft.
    for (int pick = 2; pick <= 2 * rounds; ++pick)
        press(DraftModeButton::kSkipPick);
    press(DraftModeButton::kExit);
    // Resuming a completed draft warns first, then opens Draft Mode on it.
    prompter.expect({"The draft has been completed.", "Warning", Icon::Warning});
    press("Command3D4");
    ASSERT_EQ(current(), "Form11");
    EXPECT_EQ(visibleScreens(), QStringList{"Form11"});
    EXPECT_EQ(fields(controller.currentWindow()), "||||||100%||0|");
}

TEST_F(DraftMenuHandOverTest, MissingTeamEndsTheProgramWithTheLeagueClosed)
{
    buildOrder(league.db->scalar("select sum(min_draftees) from positions").toInt() + 1);
    // Aces stays in the draft order after its team row is deleted.
    league.db->exec("delete from [fantasy team names] where [Team name] = 'Aces'");
    QSignalSpy endedSpy(&controller, &AppController::programEnded);
    prompter.expectInfo(
        "ERROR - The fantasy team 'Aces' is in the draft order but does not exist.  Please add "
        "this team using the Fantasy Team screen, or create a new draft order.");
    // Starting the draft finds the missing team, shows the error, and ends the program.
    press("Command3D2");
    EXPECT_EQ(endedSpy.count(), 1);
    // The program's end also closes the league's database and leaves no screen visible.
    EXPECT_FALSE(league.db->isOpen());
    EXPECT_TRUE(visibleScreens().isEmpty());
}

} // namespace
} // namespace vork
