/*
 * Checks the Recommend Pick screen. It covers what the screen lists under each recommendation
 * basis, how selecting drafts for the team on the clock and lets the computer owners follow, the
 * messages shown when nothing can be recommended, and how a player added through Enter Pick
 * becomes a recommendation. The fixture inserts the teams and builds the pick order itself, sets
 * position limits and starters, and keeps the data in league. Each test opens the session itself,
 * with true for a new draft or false to continue at the stored pick. TearDown requires every
 * scripted prompt to have been shown.
 */
#include "draftroom/RecommendPickScreen.h"

#include "base/League.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "db/Positions.h"
#include "draft/ComputerOwners.h"
#include "draft/DraftOrder.h"
#include "draft/DraftSession.h"
#include "draftroom/EnterPickDialog.h"
#include "EmptyLeagueTest.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace vork {
namespace {

// Teams A (human), B (computer, says what it picked) and C (computer) in a
// sequential order of two rounds. A quarterback, a running back and a
// receiver start; at most 1 QB, 2 RB, 2 WR and 1 K. Forty running backs, so
// that a list by points has more than it shows; the kicker scores most.
class RecommendPickTest : public test::EmptyLeagueTest
{
protected:
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        db->exec("insert into [draft info] ([draft order], [overall pick]) values ('Sequential', 0)");
        // name[0] - 'A' + 1 gives A, B, C draft positions 1, 2, 3. B and C are computer owners,
        // and only B is prompted about its picks.
        for (const char* name : {"A", "B", "C"})
            db->exec("insert into [fantasy team names] ([Team name], [draft position], [computer], [prompt]) "
                     "values (?, ?, ?, ?)",
                     {name, name[0] - 'A' + 1, name[0] != 'A', name[0] == 'B'});
        // Seeded with 1, so any random step in building the order repeats from run to run.
        SystemRandomSource random(1);
        DraftOrder(*db).build(OrderKind::Sequential, 2, 60, random);
        QList<test::Season> players{{"Brees",
                                     "Drew",
                                     2006,
                                     "NO",
                                     "QB",
                                     {{"fantasy points", 300.0}, {"adjusted fantasy points", 90.0}}},
                                    {"Vick",
                                     "Mike",
                                     2006,
                                     "ATL",
                                     "QB",
                                     {{"fantasy points", 250.0}, {"adjusted fantasy points", 40.0}}},
                                    {"Vinatieri",
                                     "Adam",
                                     2006,
                                     "IND",
                                     "K",
                                     {{"fantasy points", 400.0}, {"adjusted fantasy points", 5.0}}},
                                    {"Catcher",
                                     "Wes",
                                     2006,
                                     "SD",
                                     "WR",
                                     {{"fantasy points", 180.0}, {"adjusted fantasy points", 95.0}}},
                                    {"Catcher",
                                     "Tim",
                                     2006,
                                     "SD",
                                     "WR",
                                     {{"fantasy points", 100.0}, {"adjusted fantasy points", 10.0}}}};
        // Runner No00 to No39 score 240 down to 45 points in steps of 5, and adjusted points are
        // 150 lower (No03: 225 and 75). Zero-padded names keep them in numeric order.
        for (int i = 0; i < 40; ++i) {
            const double points = 240.0 - 5 * i;
            players << test::Season{
                "Runner", QString("No%1").arg(i, 2, 10, QChar('0')),
                2006,     "SD",
                "RB",     {{"fantasy points", points}, {"adjusted fantasy points", points - 150.0}}};
        }
        test::addSeasons(*db, players);
        league.db = std::move(db);
        // Only QB, RB, WR and K may be drafted. K has no starter minimum, so it never counts as a
        // need.
        for (const QString& code : positionCodes())
            league.maxDraftees[code] = DrafteeLimit::parse("0");
        league.maxDraftees["QB"] = DrafteeLimit::parse("1");
        league.maxDraftees["RB"] = DrafteeLimit::parse("2");
        league.maxDraftees["WR"] = DrafteeLimit::parse("2");
        league.maxDraftees["K"] = DrafteeLimit::parse("1");
        league.minStarters["QB"] = 1;
        league.minStarters["RB"] = 1;
        league.minStarters["WR"] = 1;
    }
    void TearDown() override { EXPECT_TRUE(prompter.done()); }
    DraftRoomContext room()
    {
        return {league, prompter, session, [] { return false; }, [] {}};
    }
    static QTableWidget* grid(QWidget* screen) { return screen->findChild<QTableWidget*>("SSDataGrid1"); }
    // One column of the list, top to bottom.
    static QStringList column(QWidget* screen, int c)
    {
        QStringList values;
        for (int row = 0; row < grid(screen)->rowCount(); ++row)
            values << grid(screen)->item(row, c)->text();
        return values;
    }
    // Matches on first and last name too, because Runner and Catcher are shared last names.
    QString teamOf(const QString& last, const QString& first)
    {
        return league.db
            ->scalar("select ifnull([Fantasy Team Name], '-') || '/' || ifnull([overall pick], '-') from "
                     "[Player info] where [Last Name] = ? and [First Name] = ?",
                     {last, first})
            .toString();
    }

    League league;
    test::ScriptedPrompter prompter;
    // owners is built before session, which takes it as its hooks.
    ComputerOwners owners{league};
    DraftSession session{league, prompter, owners};
};

TEST_F(RecommendPickTest, BasesListThePlayersAtTheWantedPositions)
{
    ASSERT_EQ(session.open(true), DraftSession::Result::Done);
    league.recommendationBasis = 3;
    RecommendPickScreen screen(room(), owners);
    screen.show();
    EXPECT_EQ(screen.objectName(), "Form26");
    EXPECT_EQ(screen.windowTitle(), "Recommend Pick");
    // Basis 3 checks Option3D1 and uses the one-per-need list.
    EXPECT_TRUE(screen.findChild<QRadioButton*>("Option3D1")->isChecked());
    EXPECT_EQ(screen.listCaption(), "Orvik's Top Recommendations");
    QStringList headings;
    for (int c = 0; c < grid(&screen)->columnCount(); ++c)
        headings << grid(&screen)->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headings.join('|'),
              "rank|Player Name|Pos|NFL Team|Bye Week|Player Last Name|Player First Name|Player Status");
    // One player per position A needs, ranked 1, 2, 3; the kicker is not needed.
    EXPECT_EQ(column(&screen, 0), QStringList({"1", "2", "3"}));
    QStringList positions = column(&screen, 2);
    positions.sort();
    EXPECT_EQ(positions, QStringList({"QB", "RB", "WR"}));

    // By fantasy points: the 30 best at those positions, best first.
    screen.findChild<QRadioButton*>("based_on_fp")->click();
    EXPECT_EQ(league.recommendationBasis, 1);
    EXPECT_EQ(screen.listCaption(), "Top 30 Recommendations");
    ASSERT_EQ(grid(&screen)->rowCount(), 30);
    EXPECT_EQ(column(&screen, 1).mid(0, 4),
              QStringList({"Brees, Drew", "Vick, Mike", "Runner, No00", "Runner, No01"}));
    EXPECT_FALSE(column(&screen, 2).contains("K"));
    EXPECT_EQ(grid(&screen)->item(29, 0)->text(), "30");

    // By adjusted points the receiver leads.
    screen.findChild<QRadioButton*>("based_on_afp")->click();
    EXPECT_EQ(league.recommendationBasis, 2);
    // By adjusted points Wes Catcher's 95 tops Brees's and No00's 90.
    EXPECT_EQ(column(&screen, 1).first(), "Catcher, Wes");
    EXPECT_EQ(grid(&screen)->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(RecommendPickTest, SelectDraftsTheHighlightedPlayerAndTheComputerOwnersFollow)
{
    ASSERT_EQ(session.open(true), DraftSession::Result::Done);
    league.recommendationBasis = 1;
    RecommendPickScreen screen(room(), owners);
    screen.show();
    // Row 1 under basis 1 is Vick.
    grid(&screen)->selectRow(1);
    // B says what it picked, C picks silently; then A is due again.
    prompter.expectStartingWith("The computer-controlled owner B picked: ", kAppTitle, Icon::None);
    // As the window system sends it: a click, then the double click.
    const QPoint vick = grid(&screen)->visualRect(grid(&screen)->model()->index(1, 1)).center();
    QTest::mouseClick(grid(&screen)->viewport(), Qt::LeftButton, {}, vick);
    QTest::mouseDClick(grid(&screen)->viewport(), Qt::LeftButton, {}, vick);
    EXPECT_EQ(teamOf("Vick", "Mike"), "A/1");
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_FALSE(screen.isVisible());
    // A takes slot 1, then computer owners B and C take 2 and 3, so A is due again at 4.
    EXPECT_EQ(session.cursor().overallPick, 4);
    EXPECT_EQ(session.cursor().teamPicking, "A");
    EXPECT_EQ(league.db->scalar("select count(*) from [Player info] where [Fantasy Team Name] in ('B', 'C')")
                  .toInt(),
              2);
    // The basis stays for the next opening.
    RecommendPickScreen again(room(), owners);
    // The basis chosen earlier, 1, is kept in league, and Vick, now drafted, is no longer listed.
    EXPECT_TRUE(again.findChild<QRadioButton*>("based_on_fp")->isChecked());
    EXPECT_FALSE(column(&again, 1).contains("Vick, Mike"));

    // After the last slot: no pick can be selected.
    league.db->exec("update [fantasy team names] set [computer] = 0");
    prompter.expectStartingWith("Draft Complete\n\n", "Draft", Icon::Information);
    while (!session.cursor().complete)
        session.skip();
    prompter.expect({"Cannot select a player, draft is complete", "Error", Icon::Warning});
    again.findChild<QPushButton*>("Command3D1")->click();
}

TEST_F(RecommendPickTest, FullRosterOrNoPlayerLeftIsSaid)
{
    struct Case
    {
        const char* name;
        QStringList taken; // last names A already holds
        QString message;
    };
    const Case cases[] = {
        {"every room used", {"Brees", "Runner", "Catcher", "Vinatieri"}, Recommendations::kRosterFull},
        // Only a quarterback is needed, and B holds both.
        {"no quarterback left", {}, Recommendations::kNoPlayersLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no drafted players before assigning its own.
        league.db->exec("update [Player info] set [Fantasy Team Name] = null");
        for (const QString& last : c.taken)
            league.db->exec("update [Player info] set [Fantasy Team Name] = 'A' where [Last Name] = ?",
                            {last});
        if (c.taken.isEmpty()) {
            league.db->exec("update [Player info] set [Fantasy Team Name] = 'A' where [Last Name] in "
                            "('Runner', 'Catcher')");
            league.db->exec("update [Player info] set [Fantasy Team Name] = 'B' where [Position] = 'QB'");
        }
        // The draft as it stands at its first slot (a new draft would release A's players).
        league.db->exec("update [draft info] set [overall pick] = 1");
        ASSERT_EQ(session.open(false), DraftSession::Result::Done);
        league.recommendationBasis = 1;
        // Scripted before construction, since the screen reports the message as it opens, with an
        // empty list.
        prompter.expect({c.message, "Recommended Pick", Icon::None});
        RecommendPickScreen screen(room(), owners);
        EXPECT_EQ(grid(&screen)->rowCount(), 0);
    }
}

TEST_F(RecommendPickTest, PlayerAddedWhileEnteringAPickIsRecommended)
{
    // A has its starters and room only for a kicker; B holds the only one.
    league.db->exec("update [Player info] set [Fantasy Team Name] = 'A' where [Last Name] = 'Brees' or "
                    "[First Name] in ('No00', 'No01') or [Last Name] = 'Catcher'");
    league.db->exec("update [Player info] set [Fantasy Team Name] = 'B' where [Last Name] = 'Vinatieri'");
    // What the Add Player screen checks a new player against.
    league.db->exec("insert into [NFL team names] ([NFL Team Code], [bye week]) values ('NE', 6)");
    league.db->exec("insert into [positions] ([code], [min_draftees], [max_draftees]) values ('K', 1, '1')");
    league.db->exec("update [draft info] set [overall pick] = 1");
    ASSERT_EQ(session.open(false), DraftSession::Result::Done);
    league.recommendationBasis = 1;
    prompter.expect({Recommendations::kNoPlayersLeft, "Recommended Pick", Icon::None});
    {
        // Scoped so the empty-list message is shown and the screen closed before the dialog runs.
        RecommendPickScreen before(room(), owners);
    }

    EnterPickDialog enter(room());
    // addPlayer opens a modal Add Player screen, and this timer fills it in from inside that
    // dialog's loop. If saving leaves it visible, the test records a failure and rejects it so the
    // run does not hang.
    QTimer::singleShot(0, [] {
        QWidget* add = QApplication::activeModalWidget();
        ASSERT_NE(add, nullptr);
        add->findChild<QLineEdit*>("Player_last_name")->setText("Kicker");
        add->findChild<QLineEdit*>("Player_first_name")->setText("New");
        add->findChild<QComboBox*>("nfl_team")->setEditText("NE");
        add->findChild<QComboBox*>("SSDataCombo1")->setEditText("K");
        add->findChild<QPushButton*>("Command3D1")->click();
        if (add->isVisible()) {
            ADD_FAILURE() << "the player was not saved";
            static_cast<QDialog*>(add)->done(QDialog::Rejected);
        }
    });
    enter.addPlayer();
    RecommendPickScreen screen(room(), owners);
    // The newly added kicker is the only recommendation.
    EXPECT_EQ(column(&screen, 1), QStringList{"Kicker, New"});
}

} // namespace
} // namespace vork
