/*
 * Checks how the player boards filter, sort and draft players: the remaining-players query and its
 * positions in use, the Players Remaining screen, the Draft Lists screen and the "remaining"
 * command-line verb. The fixture builds a two-team league, stores its seasons and opens a draft
 * session at the first slot. Tests either call PlayerBoards directly or drive a screen through its
 * named child widgets. Outcomes are read back from the Player info table with pickOf. Each prompt
 * a click raises is scripted on the ScriptedPrompter before that click.
 */
#include "draftroom/PlayerBoards.h"

#include "base/League.h"
#include "ChildCli.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draft/DraftOrder.h"
#include "draft/DraftSession.h"
#include "DraftFixture.h"
#include "draftprep/BidAmountDialog.h"
#include "draftroom/DraftListsScreen.h"
#include "draftroom/DraftModeButtons.h"
#include "draftroom/PlayerBoardList.h"
#include "draftroom/PlayersRemainingScreen.h"
#include "EmptyLeagueTest.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace vork {
namespace {

using Columns = QMap<QString, QVariant>;

// Builds the column map addSeasons stores for one season, with keys exactly as the table spells
// them. Total yards on the boards add passing, rushing and receiving. For Brees 2006 that is 4400
// + 50 + 0 = 4450, the value checked at 180 and 204.
Columns stats(int passing, int rushing, int receiving, int tds, double points, double adjusted, int bye)
{
    return {{"Passing Yards", passing}, {"rushing yards", rushing}, {"receiving yards", receiving},
            {"rushing TDs", tds},       {"fantasy points", points}, {"adjusted fantasy points", adjusted},
            {"bye week", bye}};
}

// Teams A and B, a sequential order of two rounds. One season of players
// at most positions, a drafted one, a Team QB row, a linebacker of a
// position the league does not draft, and one player's earlier season.
class PlayerBoardsTest : public test::EmptyLeagueTest
{
protected:
    // Seasons are stored through db before it is moved into league. After the move only database()
    // reaches the data.
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        // Two teams, sequential, two rounds give four slots: A1, B2, A3, B4. Test 261 fills
        // exactly these four with pickDue.
        test::addTeamsAndOrder(*db, {"A", "B"}, OrderKind::Sequential, 2);
        test::addSeasons(*db, {{"Brees", "Drew", 2006, "NO", "QB", stats(4400, 50, 0, 27, 310, 90, 6)},
                               {"Brees", "Drew", 2005, "SD", "QB", stats(3500, 40, 0, 24, 250, 70, 9)},
                               {"Team QB", "Colts", 2006, "IND", "QB", stats(4000, 0, 0, 30, 320, 80, 6)},
                               {"Manning",
                                "Peyton",
                                2006,
                                "IND",
                                "QB",
                                {{"Fantasy Team Name", "A"}, {"fantasy points", 330.0}}},
                               {"Smalls", "Bo", 2006, "NYJ", "RB", stats(0, 1200, 300, 11, 200, 100, 10)},
                               {"Smith", "Steve", 2006, "CAR", "WR", stats(0, 20, 1500, 8, 190, 60, 7)},
                               {"Bears", "Chicago", 2006, "CHI", "DT", stats(0, 9000, 0, 40, 150, 40, 7)},
                               {"Vinatieri", "Adam", 2006, "IND", "K", stats(0, 0, 0, 0, 140, 20, 6)},
                               {"Urlacher", "Brian", 2006, "CHI", "LB", stats(0, 0, 0, 0, 400, 200, 7)}});
        db->exec("insert into [NFL team names] ([NFL Team Code], [NFL Team Name]) values ('CHI', 'Chicago'), "
                 "('IND', 'Indianapolis'), ('NO', 'New Orleans')");
        league.db = std::move(db);
        // Every position is first made unlimited, then QB is capped at 1 and LB at 0. That is why
        // LB is missing from kInUse and why A, already holding Manning, is warned about a second
        // QB.
        for (const QString& code : positionCodes())
            league.maxDraftees[code] = DrafteeLimit::parse("U");
        league.maxDraftees["QB"] = DrafteeLimit::parse("1");
        league.maxDraftees["LB"] = DrafteeLimit::parse("0");
        // Opening with false at overall pick 1 continues the draft at its first slot. Manning
        // keeps his "A" team, which the QB warning in test 228 depends on.
        database().exec("update [draft info] set [overall pick] = 1");
        ASSERT_EQ(session.open(false), DraftSession::Result::Done);
    }
    Database& database() { return *league.db; }
    DraftRoomContext room()
    {
        // The leave-open callback reads leaveOpen each time it is called, so changing the flag
        // mid-test, as at 253, affects a screen that is already open.
        return {league, prompter, session, [this] { return leaveOpen; }, [] {}};
    }
    // Joins the distinct "team/pick" strings of every row with that last name, with '-' for a
    // null. Undrafted Brees, with rows for 2005 and 2006, reads "-/-". The "A/1" expected at 241
    // also needs both of his rows to carry the pick.
    QString pickOf(const QString& last)
    {
        return database()
            .scalar("select group_concat(distinct ifnull([Fantasy Team Name], '-') || '/' || ifnull([overall "
                    "pick], '-')) from [Player info] where [Last Name] = ?",
                    {last})
            .toString();
    }
    static QString names(const QList<BoardPlayer>& players)
    {
        QStringList result;
        for (const BoardPlayer& p : players)
            result << p.lastName;
        return result.join(',');
    }
    static QString names(const PlayerBoardList* list)
    {
        QStringList result;
        for (int row = 0; row < list->rowCount(); ++row)
            result << list->playerAt(row).lastName;
        return result.join(',');
    }
    // Finds the column whose header matches caption. If none matches, c ends at columnCount, every
    // index is invalid, and each row yields an empty string.
    static QList<QString> column(const PlayerBoardList* list, const QString& caption)
    {
        const QAbstractItemModel* model = list->model();
        int c = 0;
        while (c < model->columnCount() && model->headerData(c, Qt::Horizontal).toString() != caption)
            ++c;
        QList<QString> values;
        for (int row = 0; row < model->rowCount(); ++row)
            values << model->data(model->index(row, c)).toString();
        return values;
    }
    // Selects the first row with that last name. When there is none, it records a non-fatal
    // failure and leaves the selection as it was.
    static void selectRow(PlayerBoardList* list, const QString& last)
    {
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->playerAt(row).lastName == last) {
                list->selectRow(row);
                return;
            }
        ADD_FAILURE() << "no row " << last.toStdString();
    }
    static void click(QWidget* screen, const QString& name)
    {
        // The named button must exist: findChild returns null otherwise.
        screen->findChild<QAbstractButton*>(name)->click();
    }

    League league;
    test::ScriptedPrompter prompter;
    // Declared before session because members are built in declaration order and session takes
    // people by reference.
    DraftRoomHooks people;
    DraftSession session{league, prompter, people};
    bool leaveOpen = false;
};

// The order positionsInUse returns for this league. LB is left out because its limit is 0.
const QStringList kInUse{"QB", "RB", "WR", "TE", "K", "DT", "ST", "TO", "DL", "DB", "HC"};

TEST_F(PlayerBoardsTest, RemainingPlayersFollowTheFilters)
{
    struct Case
    {
        const char* what;
        QStringList positions;
        QString nflTeam;
        int season;
        QString order;
        bool teamQB;
        QString expected;
    };
    // With no order given, rows sort by adjusted points: Smalls 100, Brees 90, Smith 60, Bears 40,
    // Vinatieri 20. Manning is drafted, so he is absent. Team QB (80) appears only under the Team
    // QB rule, and then in place of Brees. By total yards, Bears 9000 leads Brees 4450. By TDs the
    // order is 40, 27, 11, 8, 0. Bye week ties (6 and 7) fall back to names. Season 0 yields the
    // 2006 rows, while 2005 matches only Brees.
    const Case cases[] = {
        {"every box cleared", {}, "", 0, "", false, ""},
        {"adjusted points, no Team QB row", kInUse, "", 0, "", false, "Smalls,Brees,Smith,Bears,Vinatieri"},
        {"Team QB rule: the team's row only", kInUse, "", 0, "", true,
         "Smalls,Team QB,Smith,Bears,Vinatieri"},
        {"stored yards order the DT first", kInUse, "", 0, "Total Yards", false,
         "Bears,Brees,Smith,Smalls,Vinatieri"},
        {"total TDs", kInUse, "", 0, "Total TD's", false, "Bears,Brees,Smalls,Smith,Vinatieri"},
        {"bye week, then names", kInUse, "", 0, "Bye Week", false, "Brees,Vinatieri,Bears,Smith,Smalls"},
        {"player name", kInUse, "", 0, "Player Name", false, "Bears,Brees,Smalls,Smith,Vinatieri"},
        {"two positions", {"RB", "K"}, "", 0, "Fantasy Points", false, "Smalls,Vinatieri"},
        {"an NFL team", kInUse, "IND", 0, "", true, "Team QB,Vinatieri"},
        {"an earlier season", kInUse, "", 2005, "", false, "Brees"},
        {"a position the league does not draft, asked for", {"LB"}, "", 0, "", false, "Urlacher"},
    };
    for (const Case& c : cases) {
        // Set before each PlayerBoards is built, so every case reads its own Team QB rule.
        league.teamQB = c.teamQB;
        const QList<BoardPlayer> rows =
            PlayerBoards(league).remaining({c.season, c.positions, c.nflTeam, c.order});
        EXPECT_EQ(names(rows), c.expected) << c.what;
    }

    // Defenses show no yards or TDs of their own though they sort by what is stored.
    const QList<BoardPlayer> byYards = PlayerBoards(league).remaining({0, kInUse, "", "Total Yards"});
    ASSERT_FALSE(byYards.isEmpty());
    // Bears is stored with 9000 rushing yards and sorts first, but its shown yards and TDs are 0
    // because of its defensive position.
    EXPECT_EQ(byYards.first().totalYards, 9000);
    EXPECT_EQ(byYards.first().shownYards(), 0);
    EXPECT_EQ(byYards.first().shownTds(), 0);
    EXPECT_EQ(byYards.at(1).shownYards(), 4450);
}

TEST_F(PlayerBoardsTest, PositionsInUse)
{
    // "U" counts in either case, and any positive count allows picks. "0", an empty string and a
    // negative value allow none.
    const std::pair<QString, bool> cases[] = {{"U", true},  {"u", true}, {"3", true},
                                              {"0", false}, {"", false}, {"-1", false}};
    for (const auto& [max, inUse] : cases)
        EXPECT_EQ(DrafteeLimit::parse(max).allowsAny(), inUse) << max.toStdString();
    EXPECT_EQ(PlayerBoards(league).positionsInUse(), kInUse);
}

TEST_F(PlayerBoardsTest, PlayersRemainingBoxesAndTheRememberedOrder)
{
    {
        // The inner scope destroys the screen before 222 checks the order it left in
        // league.remainingListOrder.
        PlayersRemainingScreen screen(room());
        EXPECT_EQ(screen.windowTitle(), "Players Remaining");
        PlayerBoardList* list = screen.list();
        // Opens as "All", sorted by adjusted points; the linebacker's box is off and disabled.
        EXPECT_EQ(screen.findChild<QComboBox*>("SSCombo1")->currentText(), "Adj Fantasy Points");
        // The order combo offers eleven sort choices.
        EXPECT_EQ(screen.findChild<QComboBox*>("SSCombo1")->count(), 11);
        EXPECT_TRUE(screen.findChild<QRadioButton*>("year_2006")->isChecked());
        EXPECT_FALSE(screen.findChild<QCheckBox*>("btnLB")->isEnabled());
        EXPECT_EQ(names(list), "Smalls,Brees,Smith,Bears,Vinatieri");
        // Smalls 1200 + 300 = 1500, Brees 4450, Smith 20 + 1500 = 1520. Bears and Vinatieri show
        // 0.
        EXPECT_EQ(column(list, "Total Yards"), (QList<QString>{"1500", "4450", "1520", "0", "0"}));

        click(&screen, "btnNone");
        EXPECT_EQ(names(list), "");
        // With an empty list the select button is disabled.
        EXPECT_FALSE(screen.findChild<QPushButton*>("Command3D1")->isEnabled());
        click(&screen, "btnK");
        EXPECT_EQ(names(list), "Vinatieri");
        click(&screen, "btnAll");
        EXPECT_EQ(names(list), "Smalls,Brees,Smith,Bears,Vinatieri");

        auto* order = screen.findChild<QComboBox*>("SSCombo1");
        order->setCurrentText("Bye Week");
        // setCurrentText alone does not emit activated, which only a user choice raises, so the
        // test emits it to make the screen re-sort.
        emit order->activated(order->currentIndex());
        EXPECT_EQ(names(list), "Brees,Vinatieri,Bears,Smith,Smalls");
        // Changing the season keeps the Bye Week order. Only Brees has a 2005 row, and it shows
        // his SD team of that year.
        screen.findChild<QRadioButton*>("year_2005")->click();
        EXPECT_EQ(names(list), "Brees");
        EXPECT_EQ(column(list, "NFL Team"), QList<QString>{"SD"});
    }
    EXPECT_EQ(league.remainingListOrder, "Bye Week");
    // A new screen restores the saved order from league, in both the combo and the rows.
    PlayersRemainingScreen again(room());
    EXPECT_EQ(again.findChild<QComboBox*>("SSCombo1")->currentText(), "Bye Week");
    EXPECT_EQ(names(again.list()), "Brees,Vinatieri,Bears,Smith,Smalls");
}

TEST_F(PlayerBoardsTest, SelectPicksForTheTeamOnTheClock)
{
    // Keeps the screen open after each pick, so several picks can be made in one window.
    leaveOpen = true;
    PlayersRemainingScreen screen(room());
    screen.show();
    // A holds Manning already: a second quarterback is asked about; No records nothing.
    const QString tooMany = "You have exceeded the maximum number of draftees (1) at QB\r\rOverride?";
    selectRow(screen.list(), "Brees");
    // A is on the clock at pick 1 and already holds Manning, at the QB limit of 1. Answering No
    // leaves Brees undrafted. Answering Yes at 239 drafts him at A/1.
    prompter.expect({tooMany, "Warning", Icon::Warning, Buttons::YesNo, Answer::No}, Answer::No);
    click(&screen, "Command3D1");
    EXPECT_EQ(pickOf("Brees"), "-/-");
    prompter.expect({tooMany, "Warning", Icon::Warning, Buttons::YesNo, Answer::No}, Answer::Yes);
    click(&screen, "Command3D1");
    EXPECT_EQ(pickOf("Brees"), "A/1");
    // Left open: the list is read again without him, and the next pick is B's.
    EXPECT_TRUE(screen.isVisible());
    // The list is reread without Brees, and slot 2 belongs to B, so the double-click that follows
    // gives Smith B/2.
    EXPECT_EQ(names(screen.list()), "Smalls,Smith,Bears,Vinatieri");
    selectRow(screen.list(), "Smith");
    // As the window system sends it: a click, then the double click.
    const QPoint smith = screen.list()->visualRect(screen.list()->currentIndex()).center();
    QTest::mouseClick(screen.list()->viewport(), Qt::LeftButton, {}, smith);
    QTest::mouseDClick(screen.list()->viewport(), Qt::LeftButton, {}, smith);
    EXPECT_EQ(pickOf("Smith"), "B/2");

    // Not left open: the screen closes after the pick.
    leaveOpen = false;
    // With leaveOpen false, A's pick at slot 3 accepts the dialog and hides it.
    selectRow(screen.list(), "Smalls");
    click(&screen, "Command3D1");
    EXPECT_EQ(pickOf("Smalls"), "A/3");
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), QDialog::Accepted);
}

TEST_F(PlayerBoardsTest, SelectRefusesOnceTheDraftIsComplete)
{
    // The screen is opened before the slots fill. The list at 270 then shows it refreshing as the
    // session records picks.
    PlayersRemainingScreen screen(room());
    // The last slots are filled while the screen is open.
    prompter.expect({"Draft Complete", "Draft", Icon::Information});
    for (const PickedPlayer& player :
         {PickedPlayer{"Smalls", "Bo", "RB", "NYJ"}, PickedPlayer{"Smith", "Steve", "WR", "CAR"},
          PickedPlayer{"Bears", "Chicago", "DT", "CHI"}, PickedPlayer{"Vinatieri", "Adam", "K", "IND"}})
        ASSERT_EQ(session.pickDue(player), DraftSession::Result::Done);
    EXPECT_EQ(names(screen.list()), "Brees");
    ASSERT_TRUE(session.cursor().complete);
    // Selecting after completion warns and records nothing.
    prompter.expect({"Cannot select a player, draft is complete", "Error", Icon::Warning});
    click(&screen, "Command3D1");
    EXPECT_EQ(pickOf("Brees"), "-/-");
}

TEST_F(PlayerBoardsTest, AnAuctionSelectIsBoughtByTheWinningBidder)
{
    league.auctionStyle = true;
    league.minimumBid = 100; // $1.00
    // Sets team_salary for every team before the screen reads them.
    database().exec("update [fantasy team names] set [team_salary] = 100");
    PlayersRemainingScreen screen(room());
    QSignalSpy chosen(&screen, &PlayersRemainingScreen::draftModeButtonChosen);
    screen.show();
    // No recommendations in an auction.
    EXPECT_FALSE(screen.findChild<QToolButton*>(DraftToolbarButton::kRecommendedPick)->isEnabled());
    selectRow(screen.list(), "Smalls");
    // Clicking select opens the bid dialog modally and blocks. This zero-delay timer runs inside
    // that dialog's event loop and fills in a bid of 25 for B before confirming.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<BidAmountDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* box = dialog->findChild<QLineEdit*>("Text5");
        box->clear();
        QTest::keyClicks(box, "25");
        dialog->findChild<QComboBox*>("SSDataCombo1")->setCurrentText("B");
        dialog->ok();
    });
    click(&screen, "Command3D1");
    // The winning bidder takes the player, so Smalls goes to B at pick 1 even though slot 1 is
    // A's. The bid is stored as 25.0.
    EXPECT_EQ(pickOf("Smalls"), "B/1");
    EXPECT_EQ(
        database().scalar("select [bid_amount] from [Player info] where [Last Name] = 'Smalls'").toDouble(),
        25.0);

    // The toolbar closes the screen and names the Draft Mode button to press.
    screen.show();
    // The Enter Pick toolbar button hides the screen and emits draftModeButtonChosen once, naming
    // the matching Draft Mode button.
    screen.findChild<QToolButton*>(DraftToolbarButton::kEnterPick)->click();
    EXPECT_FALSE(screen.isVisible());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), DraftModeButton::kEnterPick);
}

TEST_F(PlayerBoardsTest, ListsShowFlaggedPlayersDraftedOnesInGrey)
{
    // Sets flag sw7 on Manning, Smalls and Urlacher and flag sw1 on Brees. The combo's entries
    // select among these flags.
    database().exec(
        "update [Player info] set [sw7] = 1 where [Last Name] in ('Manning', 'Smalls', 'Urlacher')");
    database().exec("update [Player info] set [sw1] = 1 where [Last Name] = 'Brees'");
    DraftListsScreen screen(league, prompter);
    auto* choice = screen.findChild<QComboBox*>("SSDBCombo1");
    QStringList offered;
    for (int i = 0; i < choice->count(); ++i)
        offered << choice->itemText(i);
    // The eight list names are offered in this order. The first one is selected on opening, and it
    // shows only the sw1-flagged Brees.
    EXPECT_EQ(offered.join('|'), "Age is a concern|Injury risk|Playing for a new team|Returning from injury|"
                                 "Sleeper|Stock down|Stock up|70% of carries");
    EXPECT_EQ(names(screen.list()), "Brees");
    choice->setCurrentText("Injury risk");
    // Urlacher appears though the league drafts no LB, so these lists do not filter by positions
    // in use. Manning, already drafted, is hidden.
    EXPECT_EQ(names(screen.list()), "Urlacher,Smalls");
    screen.findChild<QCheckBox*>("SSCheck1")->click();
    // The check adds drafted players. Manning appears, greyed out, with his team "A" in the last
    // column. Undrafted rows carry no foreground colour.
    EXPECT_EQ(names(screen.list()), "Urlacher,Smalls,Manning");
    const QAbstractItemModel* model = screen.list()->model();
    EXPECT_EQ(model->headerData(model->columnCount() - 1, Qt::Horizontal).toString(), "Fantasy Team");
    EXPECT_EQ(model->data(model->index(2, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    EXPECT_FALSE(model->data(model->index(1, 0), Qt::ForegroundRole).isValid());
    EXPECT_EQ(model->data(model->index(2, model->columnCount() - 1)).toString(), "A");
}

TEST(PlayerBoardsCli, RemainingPrintsTheBoardsRows)
{
    test::TempInstall install;
    const QString path = install.createLeague("Board");
    {
        // The shared handle is scoped so it closes before the child processes open the league.
        auto db = Database::open(path, OpenMode::Shared);
        db->exec("delete from [Player info]");
        db->exec("update [positions] set [max_draftees] = 'U'");
        db->exec("update [positions] set [max_draftees] = '0' where [code] = 'LB'");
        // Taken is drafted and Urlacher is an LB at limit 0, so the plain run lists neither.
        test::addSeasons(*db, {{"O'Neal", "Deltha", 2006, "CIN", "DB", stats(0, 0, 0, 0, 90, 30, 4)},
                               {"Smalls", "Bo", 2006, "NYJ", "RB", stats(0, 1200, 300, 11, 200, 100, 10)},
                               {"Bears", "Chicago", 2006, "CHI", "DT", stats(0, 9000, 0, 40, 150, 40, 7)},
                               {"Urlacher", "Brian", 2006, "CHI", "LB", stats(0, 0, 0, 0, 400, 200, 7)},
                               {"Taken", "Al", 2006, "CHI", "RB", {{"Fantasy Team Name", "Somebody"}}}});
    }
    struct Case
    {
        QStringList options;
        QString out;
    };
    // Fields are pipe-separated. With no options the rows follow adjusted points: 100, 40, 30.
    // Smalls shows 1500 yards and 11 TDs, while the DT row shows 0 for both. The sort name and
    // positions match regardless of case. Asking for "db,lb" with team "cin" keeps only O'Neal,
    // because Urlacher is CHI. A season with no rows prints nothing and still exits with 0.
    const Case cases[] = {
        {{},
         "Smalls, Bo|RB||NYJ|10|||1500|11|200.0|100.0|\nBears, Chicago|DT||CHI|7|||0|0|150.0|40.0|\n"
         "O'Neal, Deltha|DB||CIN|4|||0|0|90.0|30.0|\n"},
        {{"--sort", "total yards", "--top", "1"}, "Bears, Chicago|DT||CHI|7|||0|0|150.0|40.0|\n"},
        {{"--positions", "db,lb", "--team", "cin"}, "O'Neal, Deltha|DB||CIN|4|||0|0|90.0|30.0|\n"},
        {{"--season", "2005"}, ""},
    };
    for (const Case& c : cases) {
        const test::ChildRun run = test::runCli(install, QStringList{"remaining", "Board"} + c.options);
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.options.join(' ').toStdString();
    }
    // An unknown sort name exits with code 2 and lists the valid choices on stderr.
    const test::ChildRun bad = test::runCli(install, {"remaining", "Board", "--sort", "Height"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains("--sort is one of: Adj Fantasy Points")) << bad.err.toStdString();
}

} // namespace
} // namespace vork
