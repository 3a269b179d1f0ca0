/*
 * Drives the draft room's pick screens (Enter Pick, the earlier-slot and corrected-pick dialogs,
 * the Bid Amount dialog, the roster list and the draft toolbar) through their widgets, against a
 * small league held in a database. The fixture builds the league, opens a DraftSession on slot 1,
 * and hands screens a DraftRoomContext built from it. Tests act by typed keys, clicks or
 * goToPlayer, register each message a screen should raise with the prompter before the action that
 * raises it, and check the outcome in the Player info rows and the session's cursor. Modal windows
 * opened inside a click or event are handled by zero-delay timers that run inside that window's
 * own event loop.
 */
#include "base/League.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draft/BidRules.h"
#include "draft/DraftOrder.h"
#include "draft/DraftSession.h"
#include "DraftFixture.h"
#include "draftprep/BidAmountDialog.h"
#include "draftprep/CorrectPickDialog.h"
#include "draftprep/DraftRosterList.h"
#include "draftprep/EarlierPickDialog.h"
#include "draftroom/DraftModeButtons.h"
#include "draftroom/EnterPickDialog.h"
#include "EmptyLeagueTest.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace vork {
namespace {

// Message, title and icon that the Enter Pick, earlier-pick and corrected-pick tests all expect
// when a player who already belongs to a team is chosen.
const Message kAlreadyPicked{"This player has already been picked", "Error", Icon::Warning};

// Teams A and B, a sequential order of two rounds (A, B, A, B), one
// quarterback at most per team; A already holds Manning, B holds Smith, Alex.
class PickScreensTest : public test::EmptyLeagueTest
{
protected:
    // Order matters here: the session member was built with the league before SetUp ran, so it can
    // only be opened after the database has been moved into league.db and the limits set.
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        test::addTeamsAndOrder(*db, {"A", "B"}, OrderKind::Sequential, 2);
        test::addSeasons(*db, {{"Brees", "Drew", 2005, "SD", "QB"},
                               {"Brees", "Drew", 2006, "NO", "QB"},
                               {"Manning", "Peyton", 2006, "IND", "QB", {{"Fantasy Team Name", "A"}}},
                               {"Smalls", "Bo", 2006, "NYJ", "RB"},
                               {"Smith", "Alex", 2006, "SF", "RB", {{"Fantasy Team Name", "B"}}},
                               {"Smith", "Steve", 2006, "CAR", "WR"},
                               {"Smoot", "Fred", 2006, "WAS", "RB"},
                               {"Vick", "Mike", 2006, "ATL", "QB"},
                               {"Vinatieri", "Adam", 2006, "IND", "K"},
                               {"Walker", "Ed", 2006, "GB", "TE"}});
        league.db = std::move(db);
        // Every position is first made unlimited, and QB is then narrowed. The QB line must come
        // after the loop, or the loop would set it back to unlimited.
        for (const QString& code : positionCodes())
            league.maxDraftees[code] = DrafteeLimit::parse("U");
        // With A already holding Manning, any second quarterback for A raises the "exceeded the
        // maximum number of draftees (1) at QB" question that several tests answer.
        league.maxDraftees["QB"] = DrafteeLimit::parse("1");
        // The draft as it stands at its first slot (a new draft would release A's and B's players).
        database().exec("update [draft info] set [overall pick] = 1");
        ASSERT_EQ(session.open(false), DraftSession::Result::Done);
    }
    Database& database() { return *league.db; }
    // The callbacks read leaveOpen and bump ended each time the screen calls them, so a test can
    // change leaveOpen after a screen is built and still have the screen see it.
    DraftRoomContext room()
    {
        return {league, prompter, session, [this] { return leaveOpen; }, [this] { ++ended; }};
    }
    // Team/round/overall pick of the player's rows.
    QString pickOf(const QString& last)
    {
        // Unlike a plain concat, distinct folds a player's seasons together. Brees has 2005 and
        // 2006 rows, so after a pick of slot 1 by B the result is "B/1/1" only if both rows were
        // written. A free player gives "-/-/-".
        return database()
            .scalar("select group_concat(distinct ifnull([Fantasy Team Name], '-') || '/' || ifnull([round], "
                    "'-') || '/' || ifnull([overall pick], '-')) from [Player info] where [Last Name] = ?",
                    {last})
            .toString();
    }
    // The helpers look up child widgets by type or by the object names the screens give them.
    static DraftRosterList* list(QWidget* screen) { return screen->findChild<DraftRosterList*>(); }
    static QTableView* view(QWidget* screen) { return screen->findChild<QTableView*>("SSDBGrid1"); }
    static QString searchText(QWidget* screen) { return screen->findChild<QLabel*>("searching_for")->text(); }
    static QString currentName(QWidget* screen) { return list(screen)->currentPlayer()->name; }
    static void click(QWidget* screen, const char* name) { screen->findChild<QPushButton*>(name)->click(); }
    static QStringList headings(QWidget* screen)
    {
        QStringList result;
        const QAbstractItemModel* model = view(screen)->model();
        for (int c = 0; c < model->columnCount(); ++c)
            result << model->headerData(c, Qt::Horizontal).toString();
        return result;
    }
    // Drafted players are drawn in gray, so a cell counts as greyed when its ForegroundRole colour
    // equals Qt::gray exactly.
    static bool grey(QWidget* screen, int row, int column)
    {
        const QAbstractItemModel* model = view(screen)->model();
        return model->data(model->index(row, column), Qt::ForegroundRole).value<QColor>() == QColor(Qt::gray);
    }
    // Finds the roster row whose player has this last name and returns the view rectangle of its
    // first column. Mouse events are aimed at its centre; a missing name fails the test and yields
    // an empty rectangle.
    static QRect rowRect(QWidget* screen, const QString& last)
    {
        DraftRosterList* l = list(screen);
        for (int row = 0; row < l->rowCount(); ++row)
            if (l->playerAt(row).lastName == last)
                return view(screen)->visualRect(view(screen)->model()->index(row, 0));
        ADD_FAILURE() << "no row " << last.toStdString();
        return {};
    }

    League league;
    test::ScriptedPrompter prompter;
    DraftRoomHooks people;
    // Built from league before SetUp gives league its database, which is why SetUp opens it rather
    // than the constructor.
    DraftSession session{league, prompter, people};
    bool leaveOpen = true;
    int ended = 0;
};

TEST_F(PickScreensTest, EnterPickListsThePlayersAndFindsThemByTyping)
{
    EnterPickDialog screen(room());
    screen.show();
    QApplication::processEvents();
    EXPECT_EQ(screen.windowTitle(), "Enter Pick for A");
    EXPECT_EQ(headings(&screen).join('|'), "Player Name|Pos|NFL Team|Bye Week|Fantasy Team Name|Last "
                                           "Name|First Name|Round|Overall Pick|Bid");
    // Manning (row 1) is drafted: grey in the first five columns only.
    EXPECT_TRUE(grey(&screen, 1, 0));
    EXPECT_TRUE(grey(&screen, 1, 4));
    EXPECT_FALSE(grey(&screen, 1, 5));
    EXPECT_FALSE(grey(&screen, 0, 0));

    QTableView* grid = view(&screen);
    EXPECT_EQ(currentName(&screen), "Brees, Drew");
    // With no name starting with T, the search settles on the first undrafted name that sorts
    // after "t".
    QTest::keyClick(grid, Qt::Key_T); // no T: the first undrafted name after it
    EXPECT_EQ(currentName(&screen), "Vick, Mike");
    EXPECT_EQ(searchText(&screen), "t");
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(searchText(&screen), "");
    QTest::keyClicks(grid, "smi3"); // Smith, Alex is drafted; the digit is dropped
    EXPECT_EQ(currentName(&screen), "Smith, Steve");
    EXPECT_EQ(searchText(&screen), "smi");
    QTest::keyClick(grid, Qt::Key_Backspace);
    // Going back to "sm" picks the first undrafted match in list order, so Smalls, Bo comes before
    // Smith, Steve.
    EXPECT_EQ(currentName(&screen), "Smalls, Bo");
    EXPECT_EQ(searchText(&screen), "sm");

    // A right click opens the yearly stats of the player under the mouse; the search stays.
    QString shown;
    // A zero-delay timer fires once the stats window's modal loop is running inside sendEvent. It
    // records the window's object name and closes it, so sendEvent can return.
    QTimer::singleShot(0, [&shown] {
        if (QWidget* stats = QApplication::activeModalWidget()) {
            shown = stats->objectName();
            stats->close();
        }
    });
    const QPoint brees = rowRect(&screen, "Brees").center();
    // The event carries the position in viewport coordinates and the matching global position, as
    // a real right click would.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, brees, grid->viewport()->mapToGlobal(brees));
    QApplication::sendEvent(grid->viewport(), &rightClick);
    EXPECT_EQ(shown, "Form24");
    EXPECT_EQ(currentName(&screen), "Brees, Drew");
    EXPECT_EQ(searchText(&screen), "sm");

    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(PickScreensTest, TypingFindsNobodyWhenNoAvailableNameFitsAndStartsAfreshAfterEachMessage)
{
    test::addSeasons(database(), {{"Gostkowski", "Stephen", 2006, "NE", "K", {{"Fantasy Team Name", "B"}}},
                                  {"Graham", "Shayne", 2006, "NYG", "K"},
                                  {"Jones", "Julius", 2006, "DAL", "RB"},
                                  {"Jones-Drew", "Maurice", 2006, "JAC", "RB"}});
    EnterPickDialog screen(room());
    screen.show();
    QApplication::processEvents();
    QTableView* grid = view(&screen);
    DraftRosterList* roster = list(&screen);
    auto* noMatch = screen.findChild<QLabel*>("no_match");

    // A question closing empties what was typed (A holds a quarterback already).
    QTest::keyClicks(grid, "vick");
    // Both tries here end with the answer No, so nothing is recorded and slot 1 stays due for A.
    prompter.expect({"You have exceeded the maximum number of draftees (1) at QB\r\rOverride?", "Warning",
                     Icon::Warning, Buttons::YesNo, Answer::No},
                    Answer::No);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(searchText(&screen), "");

    // Gostkowski is drafted: nobody is chosen, the box says so, and Enter refuses.
    QTest::keyClicks(grid, "gostkowski");
    // Nothing is current while the typed text fits no undrafted name, even though a drafted name
    // fits it exactly.
    EXPECT_EQ(roster->currentRow(), -1);
    EXPECT_TRUE(noMatch->isVisible());
    roster->reload(); // as after another program's commit: still nobody
    EXPECT_EQ(roster->currentRow(), -1);
    // Enter with typed text but no match names the text in the message, and then the typed text
    // and the label are both cleared.
    prompter.expect({DraftRosterList::kNoneMatches.arg("gostkowski"), kAppTitle, Icon::Information});
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(searchText(&screen), "");
    EXPECT_FALSE(noMatch->isVisible());
    // With nothing typed and nothing chosen, the pick button raises kNoneSelected instead.
    prompter.expect({DraftRosterList::kNoneSelected, kAppTitle, Icon::Information});
    click(&screen, "Command3D1");

    // The next name is typed afresh, not onto the refused one.
    QTest::keyClicks(grid, "graham, s");
    EXPECT_EQ(currentName(&screen), "Graham, Shayne");
    QTest::keyClick(grid, Qt::Key_Return);
    // A/1/1 because the refused attempts above recorded nothing, so A still holds slot 1.
    EXPECT_EQ(pickOf("Graham"), "A/1/1");

    // A hyphen is part of the name.
    QTest::keyClicks(grid, "jones-drew");
    EXPECT_EQ(currentName(&screen), "Jones-Drew, Maurice");
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(pickOf("Jones-Drew"), "B/1/2");
    // Jones stays free: the whole "jones-drew" text was matched, not just its "jones" start.
    EXPECT_EQ(pickOf("Jones"), "-/-/-");
}

TEST_F(PickScreensTest, EveryColumnOfTheDraftRosterShowsItsLongestText)
{
    // The long team name makes the Fantasy Team Name column's text wider than its heading.
    test::addSeasons(
        database(),
        {{"Houshmandzadeh", "T.J.", 2006, "CIN", "WR", {{"Fantasy Team Name", "Walla Walla Warriors"}}}});
    for (const DraftRosterList::Kind kind :
         {DraftRosterList::Kind::EnterPick, DraftRosterList::Kind::EarlierPick,
          DraftRosterList::Kind::Correction, DraftRosterList::Kind::Freeze}) {
        DraftRosterList roster(league, prompter, kind);
        roster.reload();
        const QTableView* grid = roster.view();
        const QAbstractItemModel* model = grid->model();
        // For every kind of roster, each column must fit its heading and every cell text plus 8
        // pixels.
        for (int c = 0; c < model->columnCount(); ++c) {
            QStringList texts{model->headerData(c, Qt::Horizontal).toString()};
            for (int r = 0; r < model->rowCount(); ++r)
                texts << model->data(model->index(r, c)).toString();
            for (const QString& text : texts)
                EXPECT_GE(grid->columnWidth(c), grid->fontMetrics().horizontalAdvance(text) + 8)
                    << text.toStdString();
        }
    }
}

TEST_F(PickScreensTest, EnterPickRecordsPicksUntilTheDraftIsComplete)
{
    EnterPickDialog screen(room());
    screen.show();
    QApplication::processEvents();
    DraftRosterList* roster = list(&screen);

    // goToPlayer selects without typing, so the search text stays empty.
    roster->goToPlayer("Manning", "Peyton");
    prompter.expect(kAlreadyPicked);
    click(&screen, "Command3D1");

    // A's second quarterback: No keeps the list, Yes records him.
    const QString tooMany = "You have exceeded the maximum number of draftees (1) at QB\r\rOverride?";
    roster->goToPlayer("Brees", "Drew");
    prompter.expect({tooMany, "Warning", Icon::Warning, Buttons::YesNo, Answer::No}, Answer::No);
    click(&screen, "Command3D1");
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(pickOf("Brees"), "-/-/-");
    prompter.expect({tooMany, "Warning", Icon::Warning, Buttons::YesNo, Answer::No}, Answer::Yes);
    click(&screen, "Command3D1");
    EXPECT_EQ(pickOf("Brees"), "A/1/1");
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.windowTitle(), "Enter Pick for B");
    // Row 0 is Brees, now drafted and therefore grey.
    EXPECT_TRUE(grey(&screen, 0, 0));

    // Typed and taken with Enter, then with a double click.
    QTest::keyClicks(view(&screen), "smo");
    QTest::keyClick(view(&screen), Qt::Key_Return);
    EXPECT_EQ(pickOf("Smoot"), "B/1/2");
    EXPECT_EQ(searchText(&screen), "");
    EXPECT_EQ(screen.windowTitle(), "Enter Pick for A");
    // As the window system sends it: a click, then the double click.
    const QPoint walker = rowRect(&screen, "Walker").center();
    QTest::mouseClick(view(&screen)->viewport(), Qt::LeftButton, {}, walker);
    QTest::mouseDClick(view(&screen)->viewport(), Qt::LeftButton, {}, walker);
    // The sequential order runs A, B, A, B, so overall pick 3 is A's pick in round 2.
    EXPECT_EQ(pickOf("Walker"), "A/2/3");
    EXPECT_EQ(screen.windowTitle(), "Enter Pick for B");

    // The last pick completes the draft; without "leave open" the screen closes.
    leaveOpen = false;
    roster->goToPlayer("Vinatieri", "Adam");
    // Pick 4 is the last slot, so recording it completes the draft.
    prompter.expect({"Draft Complete", "Draft", Icon::Information});
    click(&screen, "Command3D1");
    EXPECT_EQ(pickOf("Vinatieri"), "B/2/4");
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), QDialog::Accepted);

    // A screen opened on a completed draft has no team in its title and refuses any pick.
    EnterPickDialog after(room());
    after.show();
    QApplication::processEvents();
    EXPECT_EQ(after.windowTitle(), "Enter Pick");
    prompter.expect({"Cannot select a player, draft is complete", "Error", Icon::Warning});
    click(&after, "Command3D1");
    // Completing the draft does not call the end callback; only the missing-team case does.
    EXPECT_EQ(ended, 0);
}

TEST_F(PickScreensTest, EnterPickClosesWhenAPickIsMadeUnlessLeftOpen)
{
    leaveOpen = false;
    EnterPickDialog screen(room());
    screen.show();
    list(&screen)->goToPlayer("Smalls", "Bo");
    click(&screen, "Command3D1");
    EXPECT_EQ(pickOf("Smalls"), "A/1/1");
    EXPECT_FALSE(screen.isVisible());
    // The pick moved the session's cursor to slot 2 even though the screen closed.
    EXPECT_EQ(session.cursor().overallPick, 2);
}

TEST_F(PickScreensTest, DraftToolbarLeadsBackToDraftMode)
{
    // An auction league, which is why Recommended Pick ends up disabled below.
    league.auctionStyle = true;
    EnterPickDialog screen(room());
    QSignalSpy chosen(&screen, &EnterPickDialog::draftModeButtonChosen);
    screen.show();
    QStringList tips;
    QStringList enabled;
    using namespace DraftToolbarButton;
    for (const QString name :
         {kEnterPick, kPlayersRemaining, kFantasyRosters, kPositionCounts, kByeWeek, kRecommendedPick}) {
        auto* button = screen.findChild<QToolButton*>(name);
        tips << button->toolTip();
        // Its own icon is drawn (the resource and the SVG engine are there).
        EXPECT_FALSE(button->icon().pixmap(24, 24).isNull()) << name.toStdString();
        if (button->isEnabled())
            enabled << name;
    }
    EXPECT_EQ(tips.join('|'), "Enter Pick|Players Remaining|Fantasy Rosters|Position Counts|Bye Week|"
                              "Recommended Pick");
    // The boards open from it; Recommended Pick is not for auctions.
    EXPECT_EQ(enabled,
              QStringList({kEnterPick, kPlayersRemaining, kFantasyRosters, kPositionCounts, kByeWeek}));

    // The Enter Pick button hides the screen and reports the choice through the DraftModeButton
    // constant, which differs from the toolbar's own name.
    screen.findChild<QToolButton*>(DraftToolbarButton::kEnterPick)->click();
    EXPECT_FALSE(screen.isVisible());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), DraftModeButton::kEnterPick);
}

// Runs `fill` on the Bid Amount dialog once it is up.
void whenBidAsked(std::function<void(BidAmountDialog&)> fill)
{
    // Zero-delay timer runs once the Bid Amount dialog's modal loop is running inside the click.
    // fill is captured by value because the lambda outlives this call.
    QTimer::singleShot(0, [fill] {
        auto* dialog = qobject_cast<BidAmountDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        fill(*dialog);
    });
}

void typeBid(BidAmountDialog& dialog, const QString& text)
{
    // Clearing first makes each typed bid replace the previous text rather than add to it.
    auto* box = dialog.findChild<QLineEdit*>("Text5");
    box->clear();
    QTest::keyClicks(box, text);
}

QString remainingShown(BidAmountDialog& dialog)
{
    return dialog.findChild<QLabel*>("remaining_salary")->text();
}

// The winning bidder buys the player: he becomes the team picking and the
// slot's team; Cancel records nothing. A bid equal to what the bidder has
// left passes, a cent more asks.
TEST_F(PickScreensTest, AnAuctionPickIsPricedAndBoughtByTheWinningBidder)
{
    league.auctionStyle = true;
    league.minimumBid = 100; // $1.00
    // B's remaining salary is 100 less Smith, Alex's 40, which is 60. So 60.01 is above what B has
    // left, and 60 equals it.
    database().exec("update [fantasy team names] set [team_salary] = 100");
    database().exec("update [Player info] set [bid_amount] = 40 where [Last Name] = 'Smith' and "
                    "[First Name] = 'Alex'");
    EnterPickDialog screen(room());
    screen.show();
    list(&screen)->goToPlayer("Brees", "Drew");

    // No bidder is chosen yet, so nothing remaining is shown. Command3D2 cancels, and nothing is
    // recorded.
    whenBidAsked([](BidAmountDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLabel*>("bid_player")->text(), "Brees, Drew");
        EXPECT_EQ(remainingShown(dialog), "");
        dialog.findChild<QPushButton*>("Command3D2")->click();
    });
    click(&screen, "Command3D1");
    EXPECT_EQ(pickOf("Brees"), "-/-/-");

    // The messages come in the order the lambda below meets them: OK with no bidder chosen; 60.01
    // for B, above 60 (answered No); and 0.99, below the 1.00 minimum (answered No). The final 60
    // passes without a question.
    prompter.expect({BidRules::kNoBidder, "Error", Icon::Warning})
        .expect({BidRules::kAboveRemaining, "Warning", Icon::Warning, Buttons::YesNo, Answer::No}, Answer::No)
        .expect({BidRules::kBelowMinimum, "Warning", Icon::Warning, Buttons::YesNo, Answer::No}, Answer::No);
    whenBidAsked([](BidAmountDialog& dialog) {
        typeBid(dialog, "60.01");
        dialog.ok();
        auto* bidders = dialog.findChild<QComboBox*>("SSDataCombo1");
        bidders->setCurrentText("B");
        EXPECT_EQ(remainingShown(dialog), "$60.00");
        dialog.ok();
        typeBid(dialog, "0.99");
        dialog.ok();
        typeBid(dialog, "60");
        dialog.ok();
    });
    click(&screen, "Command3D1");
    // Slot 1 was A's, but the winning bidder B takes both the player and the slot.
    EXPECT_EQ(pickOf("Brees"), "B/1/1");
    EXPECT_EQ(
        database().scalar("select [fantasy team] from [draft picks] where [overall pick] = 1").toString(),
        "B");
    EXPECT_EQ(database()
                  .scalar("select [bid_amount] from [Player info] where [Last Name] = 'Brees' and "
                          "[Year] = 2006")
                  .toDouble(),
              60.0);
    // 100 less Smith's 40 and Brees's 60 leaves B with nothing.
    EXPECT_EQ(BidRules::remainingSalary(database(), "B", 2006), 0);
}

TEST_F(PickScreensTest, EnterPickForATeamThatNoLongerExistsEndsTheProgram)
{
    // Team A owns slot 1, so the screen opened for the due pick names a team that no longer
    // exists.
    database().exec("delete from [fantasy team names] where [Team name] = 'A'");
    EnterPickDialog screen(room());
    prompter.expect({DraftSession::missingTeamMessage("A"), "Error", Icon::Warning});
    screen.show();
    QApplication::processEvents();
    // Showing the screen raises the message, calls the end callback once and closes the screen.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(PickScreensTest, EarlierSlotIsFilledWithoutMovingTheDraft)
{
    // The skip leaves slot 1 empty behind the due pick, which is now 2.
    session.skip();
    // The dialog is given the slot as read now, so it writes against what it showed.
    EarlierPickDialog screen(league, prompter, *DraftOrder(database()).slot(1));
    QSignalSpy picked(&screen, &EarlierPickDialog::picked);
    screen.show();
    EXPECT_EQ(screen.windowTitle(), "Enter Pick for A in round 1 - overall pick 1");
    // This screen has no bid column.
    EXPECT_FALSE(headings(&screen).contains("bid_amount"));

    list(&screen)->goToPlayer("Smith", "Alex");
    prompter.expect(kAlreadyPicked);
    click(&screen, "Command3D1");
    list(&screen)->goToPlayer("Smalls", "Bo");
    click(&screen, "Command3D1");
    EXPECT_EQ(pickOf("Smalls"), "A/1/1");
    EXPECT_EQ(DraftOrder(database()).slot(1)->playerChosen, "Smalls, Bo");
    EXPECT_EQ(picked.count(), 1);
    EXPECT_FALSE(screen.isVisible());
    // Filling an earlier slot leaves the due pick at 2.
    EXPECT_EQ(session.cursor().overallPick, 2);
}

TEST_F(PickScreensTest, CorrectedPickReplacesThePlayerOfTheSlot)
{
    // Records Brees for A at slot 1 and moves the cursor to 2.
    session.pickDue({"Brees", "Drew", "QB", "NO"});
    CorrectPickDialog screen(league, prompter, *DraftOrder(database()).slot(1));
    screen.show();
    EXPECT_EQ(screen.windowTitle(), "Enter Corrected Pick");
    EXPECT_EQ(screen.findChild<QLabel*>("status")->text(), "Will remove Drew Brees from the roster of A");
    EXPECT_EQ(screen.findChild<QLabel*>("status2")->text(),
              "Enter the correct pick for A in round 1 - overall pick 1");
    EXPECT_EQ(headings(&screen).join('|'), "Player Name|Pos|NFL Team|Fantasy Team Name|Last Name|First Name");
    // The gray colouring covers columns 0 to 3 here, ending at Fantasy Team Name.
    EXPECT_TRUE(grey(&screen, 0, 3));
    EXPECT_FALSE(grey(&screen, 0, 4));

    list(&screen)->goToPlayer("Manning", "Peyton");
    prompter.expect(kAlreadyPicked);
    click(&screen, "Command3D1");
    // A holds a quarterback already: a correction asks no maximum question.
    list(&screen)->goToPlayer("Vick", "Mike");
    click(&screen, "Command3D1");
    EXPECT_EQ(pickOf("Vick"), "A/1/1");
    // Brees's rows are released when Vick replaces him.
    EXPECT_EQ(pickOf("Brees"), "-/-/-");
    EXPECT_EQ(DraftOrder(database()).slot(1)->playerChosen, "Vick, Mike");
    EXPECT_FALSE(screen.isVisible());
    // A correction does not move the draft's place.
    EXPECT_EQ(session.cursor().overallPick, 2);
}

} // namespace
} // namespace vork
