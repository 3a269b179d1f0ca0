/*
 * Exercises keepers, meaning players frozen onto a fantasy team before the draft, through Keepers,
 * DraftPicks, DraftOrder and the screens that drive them. A keeper is frozen in one of two ways.
 * Kept without losing a pick, it is stored with round 99 and overall pick 9999. Kept on a slot, it
 * takes that slot's round and pick. The fixture league is built in SetUp and moved into `league`.
 * Queries then read back every season row and the draft slot, to check what each freeze, unfreeze,
 * new draft or new order wrote and what it refused.
 */
#include "draft/Keepers.h"

#include "base/League.h"
#include "ChildCli.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draft/DraftOrder.h"
#include "draft/DraftSession.h"
#include "draft/OutsideChange.h"
#include "DraftFixture.h"
#include "draftprep/DraftOrderScreen.h"
#include "draftprep/DraftRosterList.h"
#include "draftprep/FreezePlayerDialog.h"
#include "draftprep/FreezePlayersScreen.h"
#include "draftprep/FrozenPickDialog.h"
#include "EmptyLeagueTest.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"
#include "TempInstall.h"
#include "WhenDialog.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace vork {
namespace {

// The warning the prompter must receive when a dialog tries to freeze a player who is already on a
// team.
const Message kAlreadyPicked{"This player has already been picked", "Error", Icon::Warning};
// The "(1)" matches the QB limit set in SetUp; the text, including the two carriage returns, must
// match exactly for the scripted prompter.
const QString kTooMany = "You have exceeded the maximum number of draftees (1) at QB\r\rOverride?";

// Teams A and B on a sequential order of two rounds (slots 1-4: A, B, A, B),
// one quarterback at most per team. Manning is A's drafted player; Brees
// has two seasons.
class KeepersTest : public test::EmptyLeagueTest
{
protected:
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        test::addTeamsAndOrder(*db, {"A", "B"}, OrderKind::Sequential, 2);
        test::addSeasons(
            *db, {{"Bears", "Chicago", 2006, "CHI", "DT", {{"passing yards", 50}, {"sort key", 6}}},
                  {"Brees", "Drew", 2005, "SD", "QB"},
                  {"Brees", "Drew", 2006, "NO", "QB", {{"passing yards", 4418}, {"sort key", 1}}},
                  {"Manning", "Peyton", 2006, "IND", "QB", {{"Fantasy Team Name", "A"}, {"round", 1}}},
                  {"Smalls", "Bo", 2006, "NYJ", "RB", {{"sort key", 2}, {"fantasy points", 90}}},
                  {"Smith", "Steve", 2006, "CAR", "WR", {{"sort key", 3}}},
                  {"Smoot", "Fred", 2006, "WAS", "RB", {{"sort key", 2}, {"fantasy points", 120}}},
                  {"Vick", "Mike", 2006, "ATL", "QB"}});
        // From here on the database lives in the league, so helpers reach it through database()
        // and not through db.
        league.db = std::move(db);
        // Every position is unlimited first, then QB is capped at 1; reversing these two steps
        // would leave QB unlimited.
        for (const QString& code : positionCodes())
            league.maxDraftees[code] = DrafteeLimit::parse("U");
        league.maxDraftees["QB"] = DrafteeLimit::parse("1");
    }
    Database& database() { return *league.db; }
    // Searches the current draft list by last name. A missing player records a test failure and
    // returns an empty ListedPlayer, so the calling test goes on.
    ListedPlayer listed(const QString& last)
    {
        for (const ListedPlayer& p : DraftPicks(league).players())
            if (p.lastName == last)
                return p;
        ADD_FAILURE() << "no player " << last.toStdString();
        return {};
    }
    DraftSlot slot(int overall) { return *DraftOrder(database()).slot(overall); }
    // Every season's team/round/overall pick/Frozen/Frozen Round/bid of a player.
    QString rows(const QString& last)
    {
        // Yields one "team/round/overall/Frozen/FrozenRound/bid" group per season, joined by
        // spaces in Year order, with "-" for nulls. For example, Brees gives two groups because he
        // has 2005 and 2006 rows.
        return database()
            .scalar(
                "select group_concat(ifnull([Fantasy Team Name], '-') || '/' || ifnull([round], '-') || '/' "
                "|| ifnull([overall pick], '-') || '/' || [Frozen] || '/' || ifnull([Frozen Round], '-') "
                "|| '/' || ifnull([bid_amount], '-'), ' ') from (select * from [Player info] "
                "where [Last Name] = ? order by [Year])",
                {last})
            .toString();
    }
    QString slotText(int overall)
    {
        const DraftSlot s = slot(overall);
        // Formats a slot as "team|player|position|frozen", so an emptied slot reads "B|||0".
        return QString("%1|%2|%3|%4").arg(s.fantasyTeam, s.playerChosen, s.position).arg(s.frozen);
    }
    // Smalls and Brees kept by A without the loss of a pick, Smith by B on slot 4.
    void freezeBothKinds()
    {
        Keepers keepers(league);
        ASSERT_EQ(keepers.freeze(listed("Smalls"), "A"), "");
        // The lowercase "a" still ends up stored as "A", and the 1250 bid is stored as 12.5, as
        // the expectations below show.
        ASSERT_EQ(keepers.freeze(listed("Brees"), "a", 1250), "");
        ASSERT_EQ(keepers.freezeOnSlot(slot(4), listed("Smith")), "");
    }

    League league;
    test::ScriptedPrompter prompter;
};

TEST_F(KeepersTest, BothKindsOfFreezeWriteEverySeasonAndTheSlot)
{
    freezeBothKinds();
    // Both Brees seasons are written. The pick-free kind stores round 99, overall 9999 and Frozen
    // Round 0. The slot kind copies round 2 and pick 4 into Frozen Round and the slot row.
    EXPECT_EQ(rows("Brees"), "A/99/9999/1/0/12.5 A/99/9999/1/0/12.5");
    EXPECT_EQ(rows("Smalls"), "A/99/9999/1/0/0.0");
    EXPECT_EQ(rows("Smith"), "B/2/4/1/2/0.0");
    EXPECT_EQ(slotText(4), "B|Smith, Steve|WR|1");

    // Nobody already on a team is frozen again, by either kind.
    Keepers keepers(league);
    EXPECT_EQ(keepers.freeze(listed("Manning"), "B"), DraftSession::kAlreadyPicked);
    EXPECT_EQ(keepers.freezeOnSlot(slot(1), listed("Smalls")), DraftSession::kAlreadyPicked);
    // Slot 4 already holds Smith, so the refusal concerns the slot and not the player.
    EXPECT_EQ(keepers.freezeOnSlot(slot(4), listed("Vick")), DraftPicks::kSlotHasPlayer);
    // Clears the team of slot 3 so that the next freeze meets a slot without an owner.
    database().exec("update [draft picks] set [fantasy team] = null where [overall pick] = 3");
    EXPECT_EQ(keepers.freezeOnSlot(slot(3), listed("Vick")), DraftPicks::kSlotHasNoTeam);
    EXPECT_EQ(rows("Vick"), "-/-/-/0/0/-");
}

TEST_F(KeepersTest, FrozenPlayersShowTheirRoundOrF)
{
    freezeBothKinds();
    ASSERT_EQ(Keepers(league).freeze(listed("Bears"), "B"), "");
    ASSERT_EQ(Keepers(league).freeze(listed("Smoot"), "A"), "");
    const auto shown = [&](const QString& team) {
        QStringList lines;
        for (const FrozenPlayer& p : Keepers(league).frozenPlayers(team))
            lines << QString("%1|%2|%3|%4").arg(p.name, p.position, p.frozenRound).arg(p.stats[0]);
        return lines;
    };
    // Position order, then fantasy points; Manning is on A but not frozen.
    EXPECT_EQ(shown("A"), (QStringList{"Brees, Drew|QB|F|4418", "Smoot, Fred|RB|F|0", "Smalls, Bo|RB|F|0"}));
    // A team defence shows no yards.
    EXPECT_EQ(shown("B"), (QStringList{"Smith, Steve|WR|2|0", "Bears, Chicago|DT|F|0"}));
}

TEST_F(KeepersTest, UnfreezeFreesOnlyKeepersWithoutALostPick)
{
    freezeBothKinds();
    // Each case freezes nothing new. It checks that the static check and the writing call give the
    // same refusal, and then what the rows hold afterwards.
    const struct
    {
        const char* player;
        QString refusal;
        QString after;
    } cases[] = {
        {"Smith", Keepers::kFrozenWithLoss, "B/2/4/1/2/0.0"},
        {"Manning", Keepers::kNotFrozen, "A/1/-/0/0/-"},
        {"Vick", Keepers::kNotFrozen, "-/-/-/0/0/-"},
        {"Smalls", "", "-/-/-/0/0/-"}, // Frozen Round keeps its 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        const ListedPlayer seen = listed(c.player);
        EXPECT_EQ(Keepers::unfreezeRefusal(seen), c.refusal);
        EXPECT_EQ(Keepers(league).unfreeze(seen), c.refusal);
        EXPECT_EQ(rows(c.player), c.after);
    }
    // Freed meanwhile by another writer: said so, nothing written.
    const ListedPlayer brees = listed("Brees");
    Keepers(league).unfreezeAll();
    EXPECT_EQ(Keepers(league).unfreeze(brees), Keepers::kNotFrozen);
}

TEST_F(KeepersTest, UnfreezeAllLeavesPlayersFrozenOnASlot)
{
    freezeBothKinds();
    // A slot keeper whose pick was corrected carries Frozen Round 0.
    DraftPicks(league).correctPick(slot(4), listed("Vick").picked());
    ASSERT_EQ(rows("Vick"), "B/2/4/-1/0/0.0");
    // The count of 3 is Brees's two season rows plus Smalls's one. Vick stays frozen although his
    // Frozen Round is 0.
    EXPECT_EQ(Keepers(league).unfreezeAll(), 3);
    EXPECT_EQ(rows("Brees"), "-/-/-/0/0/- -/-/-/0/0/-");
    EXPECT_EQ(rows("Smalls"), "-/-/-/0/0/-");
    EXPECT_EQ(rows("Vick"), "B/2/4/-1/0/0.0");
    EXPECT_EQ(slotText(4), "B|Vick, Mike|QB|1");
    // The frozen round shown for Vick is 2, the slot's round, not his stored Frozen Round of 0.
    EXPECT_EQ(Keepers(league).frozenPlayers("B").constFirst().frozenRound, "2");
}

TEST_F(KeepersTest, NewOrderKeepsRoundNinetyNineAndNewDraftKeepsEveryKeeper)
{
    freezeBothKinds();
    {
        // The release runs inside a transaction that is committed before the rows are read.
        Transaction transaction(database());
        DraftBook(database()).releaseForNewDraft(false);
        transaction.commit();
    }
    EXPECT_EQ(rows("Smalls"), "A/99/9999/1/0/0.0");
    EXPECT_EQ(rows("Smith"), "B/2/4/1/2/0.0");
    EXPECT_EQ(slotText(4), "B|Smith, Steve|WR|1");
    // Manning was drafted but never frozen, so he alone is released; every keeper keeps its rows
    // and slot.
    EXPECT_EQ(rows("Manning"), "-/-/-/0/0/-");

    SystemRandomSource random(1);
    // Rebuilding the order keeps the round-99 keepers. The slot keeper Smith loses team, round,
    // pick and Frozen Round, and slot 4 is emptied.
    DraftOrder(database()).build(OrderKind::Sequential, 2, 60, random);
    EXPECT_EQ(rows("Smalls"), "A/99/9999/1/0/0.0");
    EXPECT_EQ(rows("Brees"), "A/99/9999/1/0/12.5 A/99/9999/1/0/12.5");
    EXPECT_EQ(rows("Smith"), "-/-/-/0/-/-");
    EXPECT_EQ(slotText(4), "B|||0");
}

// The slot is read again under the write lock: a freeze on a slot another
// program filled meanwhile is refused and writes nothing.
TEST(KeepersOtherWriters, SlotFilledByAnotherProgramIsNotOverwritten)
{
    test::TempInstall install;
    League league;
    install.openLeague(league, "Alpha");
    // Two teams are added, and every slot is then given to Jets so that slot 3 has an owner for
    // both writers.
    for (const QString team : {"Sharks", "Jets"})
        league.db->exec("insert into [fantasy team names] ([Team name]) values (?)", {team});
    SystemRandomSource random(1);
    DraftOrder(*league.db).build(OrderKind::Manual, 2, 60, random);
    league.db->exec("update [draft picks] set [fantasy team] = 'Jets'");
    // A snapshot of slot 3 taken before the other program writes to it.
    const DraftSlot seen = *DraftOrder(*league.db).slot(3);
    const ListedPlayer brees = *DraftPicks(league).findByName("Brees, Drew");

    // A separate CLI process freezes Brady on slot 3, which fills the slot behind this process's
    // back.
    const test::ChildRun run = test::runCli(install, {"freeze", "Alpha", "--slot", "3", "Brady, Tom"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const DraftSlot now = *DraftOrder(*league.db).slot(3);
    // Freezing with the stale snapshot returns the slotFilled message built from the current slot,
    // and Brees stays undrafted.
    EXPECT_EQ(Keepers(league).freezeOnSlot(seen, brees), OutsideChange::slotFilled(now));
    EXPECT_EQ(now.playerChosen, "Brady, Tom");
    EXPECT_FALSE(DraftPicks(league).findByName("Brees, Drew")->drafted());
}

// --- Screens ---

using test::whenDialog;
// Finds the button by object name and clicks it.
void click(QWidget* w, const char* name)
{
    w->findChild<QPushButton*>(name)->click();
}
QTableView* rosterView(QWidget* w)
{
    return w->findChild<QTableView*>("SSDBGrid1");
}
// Returns the name of the player selected in the widget's DraftRosterList, or an empty string when
// nothing is selected.
QString current(QWidget* w)
{
    const std::optional<ListedPlayer> p = w->findChild<DraftRosterList*>()->currentPlayer();
    return p ? p->name : QString();
}
// Collects the text of column c from every row of the grid.
QStringList column(QTableWidget* grid, int c)
{
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        cells << grid->item(r, c)->text();
    return cells;
}

TEST_F(KeepersTest, FreezePlayersScreenFreezesThroughItsDialog)
{
    // `left` counts calls of the screen's close callback. `price` is what the bid callback
    // returns: empty means the price was cancelled.
    int left = 0;
    std::optional<WinningBid> price;
    FreezePlayersScreen screen(
        league, prompter, [&] { ++left; },
        [&](League&, Prompter&, const QString&, const QString&, QWidget*) { return price; });
    // Keeps the screen alive after Escape closes it, so isVisible and the counter can still be
    // checked.
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.show();
    auto* frozen = screen.findChild<QTableWidget*>("SSDataGrid1");
    EXPECT_EQ(screen.findChild<QLabel*>("roster_caption")->text(), "Frozen Players on the roster of A");
    EXPECT_EQ(frozen->rowCount(), 0);

    // The handler drives the freeze dialog that the click at the end of this block opens.
    whenDialog([&](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), "form30");
        QTableView* view = rosterView(dialog);
        // Manning (A's) first: refused. Then typed: Smi finds Smith, a backspace looks again from the top.
        dialog->findChild<DraftRosterList*>()->goToPlayer("Manning", "Peyton");
        prompter.expect(kAlreadyPicked);
        click(dialog, "Command3D1");
        // Typing searches the list: "smi" lands on Smith. After the backspace, "sm" is searched
        // from the top again and lands on Smalls first.
        QTest::keyClicks(view, "smi");
        EXPECT_EQ(current(dialog), "Smith, Steve");
        QTest::keyClick(view, Qt::Key_Backspace);
        EXPECT_EQ(current(dialog), "Smalls, Bo");
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_EQ(rows("Smalls"), "A/99/9999/1/0/0.0");
        EXPECT_EQ(dialog->findChild<QLabel*>("searching_for")->text(), "");
        EXPECT_TRUE(dialog->isVisible()); // open for the next player

        // A second quarterback for A: No keeps him free, Yes freezes him anyway.
        QTest::keyClicks(view, "vick");
        // A already has Manning at QB, so Vick would exceed the limit of 1; answering No leaves
        // him unfrozen.
        prompter.expect({kTooMany, "Warning", Icon::Warning, Buttons::YesNo, Answer::No}, Answer::No);
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_EQ(rows("Vick"), "-/-/-/0/0/-");
        QTest::keyClicks(view, "vick");
        prompter.expect({kTooMany, "Warning", Icon::Warning, Buttons::YesNo, Answer::No}, Answer::Yes);
        click(dialog, "Command3D1");
        EXPECT_EQ(rows("Vick"), "A/99/9999/1/0/0.0");
        const QAbstractItemModel* model = view->model();
        const int row = view->currentIndex().row();
        // Columns 4, 7, 8 and 9 of the roster view are team, Round, overall pick and Frozen.
        EXPECT_EQ(model->data(model->index(row, 4)).toString(), "A");
        // Kept without the loss of a pick: "F", and no overall pick.
        EXPECT_EQ(model->headerData(7, Qt::Horizontal).toString(), "Round");
        EXPECT_EQ(model->data(model->index(row, 7)).toString(), "F");
        EXPECT_EQ(model->data(model->index(row, 8)).toString(), "");
        EXPECT_EQ(model->data(model->index(row, 9)).toString(), "Yes");

        // Un-Freeze: Manning was never frozen; Vick goes back.
        dialog->findChild<DraftRosterList*>()->goToPlayer("Manning", "Peyton");
        prompter.expect({Keepers::kNotFrozen, "Error", Icon::Warning});
        click(dialog, "Command3D3");
        dialog->findChild<DraftRosterList*>()->goToPlayer("Vick", "Mike");
        click(dialog, "Command3D3");
        EXPECT_EQ(rows("Vick"), "-/-/-/0/0/-");
        QTest::keyClick(view, Qt::Key_Escape);
    });
    // Only Smalls remains frozen for A once the dialog closes, because Vick was unfrozen inside
    // it.
    click(&screen, "Command3D1");
    EXPECT_EQ(column(frozen, FreezePlayersScreen::NameColumn), QStringList{"Smalls, Bo"});
    EXPECT_EQ(column(frozen, FreezePlayersScreen::FrozenRoundColumn), QStringList{"F"});

    // In an auction the price comes first; a cancelled price freezes nobody.
    league.auctionStyle = true;
    // Selects the second team before opening the dialog; the winning bid then names B, at 1999,
    // stored as 19.99.
    screen.findChild<QTableWidget*>("SSDataGrid2")->setCurrentCell(1, 0);
    whenDialog([&](QDialog* dialog) {
        // The first attempt gets no price back from the callback and freezes nobody.
        QTest::keyClicks(rosterView(dialog), "smo");
        QTest::keyClick(rosterView(dialog), Qt::Key_Return);
        EXPECT_EQ(rows("Smoot"), "-/-/-/0/0/-");
        price = WinningBid{"B", 1999};
        QTest::keyClicks(rosterView(dialog), "smo");
        QTest::keyClick(rosterView(dialog), Qt::Key_Return);
        click(dialog, "Command3D2");
    });
    click(&screen, "Command3D1");
    EXPECT_EQ(rows("Smoot"), "B/99/9999/1/0/19.99");
    EXPECT_EQ(column(frozen, FreezePlayersScreen::NameColumn), QStringList{"Smoot, Fred"});

    // Un-Freeze All asks first; No keeps everyone.
    const QString question =
        "This option will Un-Freeze all the players who where frozen without the loss of a "
        "draft pick.  Are you sure you want to Un-Freeze these players?";
    // The two chained answers cover the two clicks below: No keeps Smoot listed, Yes empties the
    // grid.
    prompter.expectQuestion(question, "Un-Freeze All", Answer::No)
        .expectQuestion(question, "Un-Freeze All", Answer::Yes);
    click(&screen, "Command3D3");
    EXPECT_EQ(frozen->rowCount(), 1);
    click(&screen, "Command3D3");
    EXPECT_EQ(frozen->rowCount(), 0);
    EXPECT_EQ(rows("Smalls"), "-/-/-/0/0/-");

    // The screen must be the active window for the Escape key to reach it; closing runs the
    // callback once.
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(left, 1);
}

// Row 1 of a sequential order is overall pick #2, which belongs to team B. The first "No" must
// open no dialog.
TEST_F(KeepersTest, EnterFrozenPickFreezesOnTheSlotAndReturnsToIt)
{
    DraftOrderScreen screen(league, prompter, DraftOrderScreen::Opener::Menu, [] {});
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.show();
    auto* grid = screen.findChild<QTableWidget*>("ssdatagrid1");
    auto* functions = screen.findChild<QComboBox*>("draftfunction");
    functions->setCurrentIndex(functions->findText("Enter Frozen Pick"));
    grid->setCurrentCell(1, 0);
    const QString question = "Are you sure you want to enter a frozen pick for Overall Pick #2?";
    prompter.expectQuestion(question, "Enter Frozen Pick", Answer::No);
    click(&screen, "btnSelect");

    prompter.expectQuestion(question, "Enter Frozen Pick", Answer::Yes);
    whenDialog([&](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), "frzpick2");
        EXPECT_NE(qobject_cast<FrozenPickDialog*>(dialog), nullptr);
        // The frozen-pick dialog's roster has 9 columns, one fewer than the freeze dialog, which
        // also shows Frozen.
        EXPECT_EQ(dialog->findChild<QTableView*>("SSDBGrid1")->model()->columnCount(), 9); // no "Frozen"
        dialog->findChild<DraftRosterList*>()->goToPlayer("Manning", "Peyton");
        prompter.expect(kAlreadyPicked);
        // Manning is refused and the dialog stays open; a valid player closes it.
        QTest::keyClick(rosterView(dialog), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClicks(rosterView(dialog), "smo");
        QTest::keyClick(rosterView(dialog), Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
    });
    click(&screen, "btnSelect");
    // Smoot takes the slot's team B, round 1 and pick 2, with Frozen Round 1, and the grid stays
    // on row 1.
    EXPECT_EQ(rows("Smoot"), "B/1/2/1/1/0.0");
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->item(1, DraftOrderScreen::PlayerChosenColumn)->text(), "Smoot, Fred");
    EXPECT_EQ(grid->item(1, DraftOrderScreen::FrozenColumn)->text(), "Yes");
}

} // namespace
} // namespace vork
