#include "base/League.h"
#include "ChildCli.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "draft/DraftOrder.h"
#include "draft/DraftPicks.h"
#include "draft/DraftSession.h"
#include "DraftFixture.h"
#include "draftroom/DraftBoardModel.h"
#include "draftroom/DraftBoardPainter.h"
#include "draftroom/DraftBoardWindow.h"
#include "draftroom/DraftModeButtons.h"
#include "draftroom/DraftModeScreen.h"
#include "EmptyLeagueTest.h"
#include "FakeClock.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"
#include "ScriptedRandom.h"
#include "TempInstall.h"
#include "ui/ScaledFonts.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vork {
namespace {

// Every cell of the board: "row,column last/team[ flags]", "-" for no player.
QStringList cells(const DraftBoardModel& board)
{
    QStringList out;
    for (int row = 0; row < board.rowCount(); ++row)
        for (int column = 0; column < board.columnCount(); ++column) {
            const BoardCard* c = board.card(row, column);
            if (!c)
                continue;
            QString text =
                QString("%1,%2 %3/%4").arg(row).arg(column).arg(c->hasPlayer() ? c->lastName : "-", c->team);
            if (c->onClock)
                text += " clock";
            if (c->skipped)
                text += " skipped";
            if (c->awayFromColumn)
                text += " away";
            if (c->keeper)
                text += " keeper";
            out << text;
        }
    return out;
}

// The cells that differ between two readings.
QStringList changed(const QStringList& before, const QStringList& after)
{
    QStringList out;
    for (const QString& cell : after)
        if (!before.contains(cell))
            out << cell;
    return out;
}

class DraftBoardTest : public test::EmptyLeagueTest
{
protected:
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        test::addTeamsAndOrder(*db, {"A", "B", "C"}, OrderKind::Switchback, 3);
        QList<test::Season> seasons;
        for (const char* last : {"Alpha", "Bravo", "Charlie", "Delta", "Echo"})
            seasons << test::Season{last, "Al", 2006, "SD", "RB"};
        test::addSeasons(*db, seasons);
        league.db = std::move(db);
    }
    DraftBoardModel board() { return DraftBoardModel::read(*league.db, league.season()); }
    static PickedPlayer player(const QString& last) { return {last, "Al", "RB", "SD"}; }

    League league;
    test::ScriptedPrompter prompter;
    DraftRoomHooks people;
};

// A pick, a correction, a slot given to another team and a skip each change
// their own card (and the slot on the clock) and nothing else.
TEST_F(DraftBoardTest, EachChangeOfTheDraftChangesItsOwnCard)
{
    DraftSession session(league, prompter, people);
    ASSERT_EQ(session.open(true), DraftSession::Result::Done);
    const struct
    {
        const char* what;
        std::function<void()> change;
        QStringList cards;
    } steps[] = {
        {"pick", [&] { session.pickDue(player("Alpha")); }, {"0,0 Alpha/A", "0,1 -/B clock"}},
        {"correction",
         [&] {
             EXPECT_EQ(DraftPicks(league).correctPick(*DraftOrder(*league.db).slot(1), player("Bravo")), "");
         },
         {"0,0 Bravo/A"}},
        // Round 2 runs C, B, A: B's pick goes to A and stays in B's column.
        {"trade", [&] { EXPECT_EQ(DraftOrder(*league.db).setTeam(5, "A"), ""); }, {"1,1 -/A away"}},
        {"skip", [&] { session.skip(); }, {"0,1 -/B skipped", "0,2 -/C clock"}},
    };
    for (const auto& step : steps) {
        const QStringList before = cells(board());
        step.change();
        EXPECT_EQ(changed(before, cells(board())), step.cards) << step.what;
    }
    const DraftBoardModel now = board();
    EXPECT_EQ(DraftBoardPainter::lastPickText(now), "1.01  A: Al Bravo  RB SD");
    EXPECT_EQ(DraftBoardPainter::onClockText(now, 42), "On the clock: C  42 s");
}

TEST_F(DraftBoardTest, KeepersHaveTheirOwnRowAndFrozenSlotsAreMarked)
{
    league.db->exec(
        "update [Player info] set [Fantasy Team Name] = 'B', [round] = 99, [overall pick] = 9999, "
        "[Frozen] = 1 where [Last Name] = ?",
        {"Echo"});
    league.db->exec("update [draft picks] set [player chosen] = 'Delta, Al', [last name] = 'Delta', "
                    "[first name] = 'Al', [position] = 'RB', [nfl team] = 'SD', [frozen] = 1 "
                    "where [overall pick] = 4");
    const DraftBoardModel b = board();
    EXPECT_EQ(b.keeperRows(), 1);
    EXPECT_EQ(b.rowLabel(0), "K");
    EXPECT_EQ(b.rowLabel(1), "1");
    const QStringList all = cells(b);
    EXPECT_TRUE(all.contains("0,1 Echo/B keeper")) << all.join(" | ").toStdString();
    // Slot 4 opens round 2, C's pick.
    EXPECT_TRUE(all.contains("2,2 Delta/C keeper")) << all.join(" | ").toStdString();
    EXPECT_EQ(b.card(0, 0), nullptr);
    // A frozen slot is no pick of the draft to announce.
    EXPECT_FALSE(b.lastPick());
}

// A board of the given size, every slot filled with a long name.
DraftBoardModel fullBoard(const QString& path, int teams, int rounds)
{
    auto db = Database::create(path);
    createLeagueSchema(*db);
    QStringList names;
    for (int i = 1; i <= teams; ++i)
        names << QString("The Fighting Armadillos of County %1").arg(i);
    test::addTeamsAndOrder(*db, names, OrderKind::Sequential, rounds);
    db->exec("update [draft picks] set [player chosen] = 'x', [last name] = ?, [first name] = ?, "
             "[position] = 'WR', [nfl team] = 'JAX'",
             {"Wolfeschlegelsteinhausen", "Maximilian"});
    db->exec("update [draft info] set [overall pick] = 999");
    return DraftBoardModel::read(*db, 2006);
}

// Cards keep a readable size; where they cannot, the board says it is too
// small. Every line of a card fits inside it.
TEST_F(DraftBoardTest, BoardsFitOrSayTheyAreTooSmall)
{
    const struct
    {
        int teams, rounds;
        QSize size;
        bool fits;
    } cases[] = {{32, 30, {1920, 1080}, true},
                 {12, 16, {1920, 1080}, true},
                 {12, 16, {1024, 640}, true},
                 {32, 30, {1280, 720}, false},
                 {12, 16, {400, 300}, false}};
    int n = 0;
    for (const auto& c : cases) {
        const DraftBoardModel b = fullBoard(dir.filePath(QString("full%1.vrk").arg(++n)), c.teams, c.rounds);
        ASSERT_EQ(b.columnCount(), c.teams);
        ASSERT_EQ(b.rounds(), c.rounds);
        const DraftBoardPainter::Layout l = DraftBoardPainter::layout(b, c.size);
        const QString label =
            QString("%1x%2 at %3x%4").arg(c.teams).arg(c.rounds).arg(c.size.width()).arg(c.size.height());
        EXPECT_EQ(!l.tooSmall, c.fits) << label.toStdString();
        if (!c.fits) {
            EXPECT_GT(l.needed.width() * l.needed.height(), 0);
            EXPECT_TRUE(l.needed.width() > c.size.width() || l.needed.height() > c.size.height())
                << label.toStdString();
            continue;
        }
        EXPECT_GE(l.nameFontPx, DraftBoardPainter::kMinNamePx) << label.toStdString();
        EXPECT_GE(l.detailFontPx, DraftBoardPainter::kMinDetailPx) << label.toStdString();
        const QRectF last = l.cardRect(b.rowCount() - 1, b.columnCount() - 1);
        EXPECT_LE(last.right(), c.size.width()) << label.toStdString();
        EXPECT_LE(last.bottom(), c.size.height()) << label.toStdString();
        const QStringList lines = DraftBoardPainter::cardLines(*b.card(0, 0), l, -1);
        QFont name;
        name.setPixelSize(l.nameFontPx);
        name.setBold(true);
        EXPECT_TRUE(lines.at(2).endsWith(QChar(0x2026))) << lines.at(2).toStdString();
        EXPECT_LE(QFontMetricsF(name).horizontalAdvance(lines.at(2)), last.width() - 4)
            << label.toStdString();
        QFont detail;
        detail.setPixelSize(l.detailFontPx);
        detail.setBold(true);
        // The pick and the position share the top line without overlapping.
        const QFontMetricsF top(detail);
        EXPECT_LE(top.horizontalAdvance(lines.at(0)) + top.horizontalAdvance(lines.at(1)), last.width() - 4)
            << label.toStdString();
        // Text lines stacked within the card's height.
        EXPECT_LE(top.height() + QFontMetricsF(name).height(), last.height() - 4) << label.toStdString();
    }
}

TEST(DraftBoardColours, TextReadsOnEveryPositionColour)
{
    for (const char* code : {"QB", "RB", "WR", "TE", "K", "DT", "ST", "LB", "HC"}) {
        const QColor fill = DraftBoardPainter::positionColour(code);
        const QColor ink = DraftBoardPainter::textOn(fill);
        // WCAG contrast of at least 4.5 for the card's text.
        const auto luminance = [](const QColor& c) {
            const auto ch = [](double v) {
                v /= 255.0;
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * ch(c.red()) + 0.7152 * ch(c.green()) + 0.0722 * ch(c.blue());
        };
        const double a = luminance(fill) + 0.05;
        const double b = luminance(ink) + 0.05;
        EXPECT_GE(std::max(a, b) / std::min(a, b), 4.5) << code;
    }
    EXPECT_NE(DraftBoardPainter::positionColour("QB"), DraftBoardPainter::positionColour("RB"));
}

// The window follows what another program commits, with no touch.
TEST(DraftBoardWindowTest, AnotherProgramsPickShowsAndKeysWork)
{
    test::TempInstall install;
    League league;
    install.openLeague(league, "Alpha");
    for (int i = 1; i <= 4; ++i)
        league.db->exec("insert into [fantasy team names] ([Team name], [draft position]) values (?, ?)",
                        {QString("Team %1").arg(i), i});
    test::ScriptedRandom draws;
    DraftOrder(*league.db).build(OrderKind::Switchback, 4, 90, draws);
    ASSERT_EQ(test::runCli(install, {"draft", "Alpha", "start", "--yes"}).code, 0);

    int left = 0;
    auto* window = new DraftBoardWindow(league, nullptr, nullptr, [&left] { ++left; });
    window->show();
    const auto firstCard = [window] {
        const BoardCard* c = window->view()->board().card(0, 0);
        return c ? c->lastName + (c->onClock ? " clock" : "") : QString("none");
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstCard() == " clock"; }, test::kShownWithinMs))
        << firstCard().toStdString();
    const test::ChildRun child = test::runCli(install, {"draft", "Alpha", "pick", "Brees, Drew"});
    ASSERT_EQ(child.code, 0) << child.err.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstCard() == "Brees"; }, test::kShownWithinMs))
        << firstCard().toStdString();
    // This program's own change from another screen, which the file's data
    // version does not show: slot 3 given to Team 1.
    ASSERT_EQ(DraftOrder(*league.db).setTeam(3, "Team 1"), "");
    const auto thirdTeam = [window] {
        const auto at = window->view()->board().cellOf(3);
        const BoardCard* c = at ? window->view()->board().card(at->first, at->second) : nullptr;
        return c ? c->team : QString("none");
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return thirdTeam() == "Team 1"; }, test::kShownWithinMs))
        << thirdTeam().toStdString();

    // F11 and Escape: full screen and back, then the window goes.
    QPointer<DraftBoardWindow> alive(window);
    QTest::keyClick(window, Qt::Key_F11);
    EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(left, 0);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 1000));
}

TEST(ScaledFontsTest, FontsGrowWithTheWindowWithinLimits)
{
    const struct
    {
        QSize now;
        double factor;
    } cases[] = {{{800, 600}, 1.0},
                 {{400, 300}, 1.0},
                 {{1600, 1200}, 2.0},
                 {{1600, 700}, 1.1667},
                 {{8000, 6000}, 2.5}};
    for (const auto& c : cases)
        EXPECT_NEAR(ScaledFonts::factorFor(c.now, {800, 600}), c.factor, 0.001) << c.now.width();
}

// Maximised on a large screen, Draft Mode's team on the clock reads in large type.
TEST(DraftModeGrowsTest, KeyFieldsGrowWhenTheWindowDoes)
{
    test::TempInstall install;
    League league;
    install.openLeague(league, "Alpha");
    test::ScriptedPrompter prompter;
    test::FakeClock clock;
    test::ScriptedRandom random;
    DraftModeScreen screen(league, prompter, clock, random, nullptr, nullptr);
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.show();
    auto* team = screen.findChild<QLineEdit*>("team_picking");
    auto* round = screen.findChild<QLineEdit*>("round");
    const double teamSize = team->font().pointSizeF();
    const int roundWidth = round->minimumWidth();
    screen.resize(screen.size() * 2);
    QApplication::processEvents();
    EXPECT_GE(team->font().pointSizeF(), teamSize * 1.5);
    EXPECT_GT(round->minimumWidth(), roundWidth);
    // The team's name still fits its box.
    EXPECT_GE(team->width(), team->fontMetrics().horizontalAdvance("The Fighting Armadillos"));

    // "Draft B&oard" opens the board once, and again raises the same one.
    screen.findChild<QPushButton*>(DraftModeButton::kDraftBoard)->click();
    DraftBoardWindow* board = screen.draftBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isVisible());
    screen.findChild<QPushButton*>(DraftModeButton::kDraftBoard)->click();
    EXPECT_EQ(screen.draftBoard(), board);
}

} // namespace
} // namespace vork
