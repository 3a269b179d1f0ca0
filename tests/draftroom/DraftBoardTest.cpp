#include "app/SampleLeague.h"
#include "base/League.h"
#include "ChildCli.h"
#include "core/RandomSource.h"
#include "db/Database.h"
#include "draft/DraftBook.h"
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

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTest>
#include <tuple>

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
            if (!c->tradedTo.isEmpty())
                text += " now " + c->tradedTo;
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
        // A player traded: his slot keeps A, his card says where he is now.
        {"player traded",
         [&] { DraftBook(league).giveRosterPlayer(player("Bravo"), "B"); },
         {"0,0 Bravo/A now B"}},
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
    EXPECT_EQ(DraftBoardPainter::onClockText(now, BoardClock{42}), "On the clock: C  42 s");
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
    EXPECT_EQ(b.rowLabel(0), BoardCard::kKeeperMark);
    EXPECT_EQ(b.rowLabel(1), "1");
    const QStringList all = cells(b);
    EXPECT_TRUE(all.contains("0,1 Echo/B keeper")) << all.join(" | ").toStdString();
    // Slot 4 opens round 2, C's pick.
    EXPECT_TRUE(all.contains("2,2 Delta/C keeper")) << all.join(" | ").toStdString();
    // A keeper's mark is no position's code: "K" would read as a kicker.
    const DraftBoardPainter::Layout l = DraftBoardPainter::layout(b, {1920, 1080});
    for (const auto& [row, column, corner] : {std::tuple(0, 1, QString(BoardCard::kKeeperMark)),
                                              std::tuple(2, 2, QString(BoardCard::kKeeperMark + "2.01"))}) {
        const QStringList lines = DraftBoardPainter::cardLines(*b.card(row, column), l, {});
        EXPECT_EQ(lines.at(0), corner) << row;
        EXPECT_EQ(lines.at(1), "RB SD") << row;
    }
    for (const char* code : {"QB", "RB", "WR", "TE", "K", "DT", "ST", "DL", "LB", "DB"})
        EXPECT_FALSE(BoardCard::kKeeperMark.contains(code, Qt::CaseInsensitive)) << code;
    EXPECT_EQ(b.card(0, 0), nullptr);
    // A frozen slot is no pick of the draft to announce.
    EXPECT_FALSE(b.lastPick());
}

// A paused clock says so on the band and on the card due; a running one
// shows its seconds, and a board given no clock shows none.
TEST_F(DraftBoardTest, APausedClockSaysSo)
{
    DraftSession session(league, prompter, people);
    ASSERT_EQ(session.open(true), DraftSession::Result::Done);
    const DraftBoardModel b = board();
    const auto at = b.cellOf(b.dueOverall());
    ASSERT_TRUE(at);
    const BoardCard& due = *b.card(at->first, at->second);
    const DraftBoardPainter::Layout l = DraftBoardPainter::layout(b, {1920, 1080});
    const struct
    {
        BoardClock clock;
        QString band;
        QString tag;
    } cases[] = {{{42, false}, "On the clock: A  42 s", "42 s"},
                 {{42, true}, "On the clock: A  Paused", "Paused"},
                 {{-1, false}, "On the clock: A", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(DraftBoardPainter::onClockText(b, c.clock), c.band);
        EXPECT_EQ(DraftBoardPainter::cardLines(due, l, c.clock).at(1), c.tag) << c.band.toStdString();
    }
}

// A painter that painted the board before a change paints what a new one
// does: no card keeps text of what it showed before.
TEST_F(DraftBoardTest, ARepaintAfterAChangeMatchesAFreshPaint)
{
    DraftSession session(league, prompter, people);
    ASSERT_EQ(session.open(true), DraftSession::Result::Done);
    const QSize size(1280, 720);
    QImage kept(size, QImage::Format_RGB32);
    DraftBoardPainter painter;
    const auto paintKept = [&](const BoardClock& clock) {
        QPainter p(&kept);
        painter.paint(p, size, board(), clock, "Board");
    };
    paintKept({30, false});
    const struct
    {
        const char* what;
        std::function<void()> change;
        BoardClock clock;
    } steps[] = {
        {"pick", [&] { session.pickDue(player("Alpha")); }, {30, false}},
        {"paused", [] {}, {30, true}},
        {"second", [] {}, {29, false}},
        {"correction",
         [&] {
             EXPECT_EQ(DraftPicks(league).correctPick(*DraftOrder(*league.db).slot(1), player("Bravo")), "");
         },
         {29, false}},
    };
    for (const auto& step : steps) {
        step.change();
        paintKept(step.clock);
        QImage fresh(size, QImage::Format_RGB32);
        QPainter p(&fresh);
        DraftBoardPainter().paint(p, size, board(), step.clock, "Board");
        p.end();
        EXPECT_TRUE(kept == fresh) << step.what;
    }
}

// In an auction each player bought stands in his buyer's column, in the
// order bought, with his price; every column is headed by the money its
// team has left, and no team is on the clock.
TEST_F(DraftBoardTest, AnAuctionBoardShowsBuyersPricesAndMoneyLeft)
{
    league.auctionStyle = true;
    league.db->exec("update [fantasy team names] set [team_salary] = 200");
    DraftSession session(league, prompter, people);
    ASSERT_EQ(session.open(true, NewDraft{2}), DraftSession::Result::Done);
    const struct
    {
        const char* last;
        Cents bid;
        const char* buyer;
    } buys[] = {{"Alpha", 2550, "B"}, {"Bravo", 1000, "B"}, {"Charlie", 500, "A"}};
    for (const auto& buy : buys)
        ASSERT_EQ(session.pickDue(player(buy.last), buy.bid, buy.buyer), DraftSession::Result::Done)
            << buy.last;

    const DraftBoardModel b = board();
    ASSERT_TRUE(b.auction());
    EXPECT_EQ(cells(b), QStringList({"0,0 Charlie/A", "0,1 Alpha/B", "1,1 Bravo/B"}));
    const DraftBoardPainter::Layout l = DraftBoardPainter::layout(b, {1920, 1080});
    const struct
    {
        int row, column;
        QString price;
    } priced[] = {{0, 0, "$5.00"}, {0, 1, "$25.50"}, {1, 1, "$10.00"}};
    for (const auto& card : priced)
        EXPECT_EQ(DraftBoardPainter::cardLines(*b.card(card.row, card.column), l, {45, false}).at(0),
                  card.price)
            << card.row << "," << card.column;
    const QStringList left = {"$195.00", "$164.50", "$200.00"};
    ASSERT_EQ(l.headers.size(), 3);
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(b.remaining(column), parseBid(left.at(column))) << column;
        EXPECT_EQ(l.headers.at(column).last(), left.at(column)) << column;
    }
    EXPECT_EQ(DraftBoardPainter::onClockText(b, {45, false}), "");
    EXPECT_EQ(DraftBoardPainter::lastPickText(b), "A: Al Charlie  RB SD  $5.00");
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
        const QStringList lines = DraftBoardPainter::cardLines(*b.card(0, 0), l, {});
        // The type the name is drawn in: narrowed before it is cut.
        const QFont name = DraftBoardPainter::nameFont(lines.at(2), l);
        EXPECT_GE(name.pixelSize(), std::min(l.nameFontPx, DraftBoardPainter::kRoomPx));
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

// Colours as seen with normal vision and, simulated (Machado, Oliveira and
// Fernandes 2009, full severity), with the three kinds of colour blindness:
// the CIELAB distance between two colours of the board.
double seenDistance(const QColor& a, const QColor& b, int vision)
{
    using Matrix = std::array<std::array<double, 3>, 3>;
    static const Matrix kVision[] = {
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
        {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
        {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
    };
    const auto lab = [&](const QColor& c) {
        const auto linear = [](int v) {
            const double x = v / 255.0;
            return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        const std::array<double, 3> in = {linear(c.red()), linear(c.green()), linear(c.blue())};
        std::array<double, 3> rgb{};
        for (size_t i = 0; i < 3; ++i)
            rgb[i] = std::clamp(kVision[vision][i][0] * in[0] + kVision[vision][i][1] * in[1] +
                                    kVision[vision][i][2] * in[2],
                                0.0, 1.0);
        const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
        const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
        const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
        const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    const auto p = lab(a);
    const auto q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// The positions drafted most, QB and TE above all, stay clearly apart for
// every reader: a distance of 30 is a difference seen across a room.
TEST(DraftBoardColours, PositionsStayApartForColourBlindReaders)
{
    const char* const visions[] = {"normal", "protanopia", "deuteranopia", "tritanopia"};
    const struct
    {
        const char* a;
        const char* b;
        int visions; // normal vision and the first visions-1 kinds of colour blindness
    } pairs[] = {{"QB", "TE", 4}, {"QB", "RB", 3}, {"QB", "WR", 3},
                 {"RB", "WR", 3}, {"RB", "TE", 3}, {"WR", "TE", 3}};
    for (const auto& pair : pairs)
        for (int vision = 0; vision < pair.visions; ++vision)
            EXPECT_GE(seenDistance(DraftBoardPainter::positionColour(pair.a),
                                   DraftBoardPainter::positionColour(pair.b), vision),
                      30.0)
                << pair.a << " and " << pair.b << " with " << visions[vision];
}

// The twelve teams of the sample league on a full-HD screen, as the room
// sees it: team names, last names and positions at room size, in a draft
// and in an auction, each with a row of keepers. No last name of the
// master's players is cut, and a team name is wrapped or abbreviated to fit
// its column, never cut.
TEST(DraftBoardRoomTest, TwelveTeamsReadAcrossTheRoomAtFullHd)
{
    test::TempInstall install;
    League league;
    install.openLeague(league, "Alpha");
    Database& db = *league.db;
    int position = 0;
    for (const SampleLeague::Team& team : SampleLeague::kTeams)
        db.exec("insert into [fantasy team names] ([Team name], [draft position], [team_salary]) "
                "values (?, ?, 1000)",
                {QString::fromUtf8(team.name), ++position});
    db.exec(
        "update [Player info] set [Fantasy Team Name] = ?, [round] = 99, [Frozen] = 1, [bid_amount] = 999 "
        "where rowid = (select min(rowid) from [Player info] where [Year] = ?)",
        {QString::fromUtf8(SampleLeague::kTeams[0].name), league.season()});
    QStringList lastNames;
    for (QSqlQuery q = db.query("select distinct [Last Name] from [Player info]"); q.next();)
        lastNames << q.value(0).toString();
    ASSERT_GT(lastNames.size(), 500);

    for (const bool auction : {false, true}) {
        const char* what = auction ? "auction" : "draft";
        test::ScriptedRandom unused;
        if (auction)
            DraftOrder(db).buildAuction(SampleLeague::kRounds);
        else
            DraftOrder(db).build(OrderKind::Switchback, SampleLeague::kRounds, 90, unused);
        const DraftBoardModel board = DraftBoardModel::read(db, league.season());
        ASSERT_EQ(board.auction(), auction);
        ASSERT_EQ(board.columnCount(), 12);
        ASSERT_EQ(board.keeperRows(), 1);
        const DraftBoardPainter::Layout l = DraftBoardPainter::layout(board, {1920, 1080});
        ASSERT_FALSE(l.tooSmall) << what;
        EXPECT_GE(l.headerFontPx, DraftBoardPainter::kRoomPx) << what;
        EXPECT_GE(l.nameFontPx, DraftBoardPainter::kRoomPx) << what;
        EXPECT_GE(l.detailFontPx, DraftBoardPainter::kRoomPx) << what;

        QFont header;
        header.setPixelSize(l.headerFontPx);
        header.setBold(true);
        ASSERT_EQ(l.headers.size(), 12);
        for (int column = 0; column < 12; ++column) {
            const QStringList& lines = l.headers.at(column);
            EXPECT_LE(lines.size(), auction ? 3 : 2) << what << " " << column;
            for (const QString& line : lines) {
                EXPECT_FALSE(line.endsWith(QChar(0x2026))) << line.toStdString();
                EXPECT_LE(QFontMetricsF(header).horizontalAdvance(line), l.cellWidth - 4)
                    << line.toStdString();
            }
        }

        // Every player's last name on a card, against the card's own width.
        const QRectF rect = l.cardRect(1, 0);
        BoardCard card;
        card.overallPick = 1;
        card.round = 1;
        card.roundPick = 1;
        card.position = "WR";
        card.nflTeam = "JAX";
        if (auction)
            card.price = kMaxBid;
        QStringList cut;
        for (const QString& last : std::as_const(lastNames)) {
            card.lastName = last;
            const QStringList lines = DraftBoardPainter::cardLines(card, l, {});
            const QFont font = DraftBoardPainter::nameFont(lines.at(2), l);
            if (lines.at(2) != last || font.pixelSize() < DraftBoardPainter::kRoomPx ||
                QFontMetricsF(font).horizontalAdvance(last) > rect.width() - 4)
                cut << last;
            // The position tag always, beside the pick or the price.
            if (lines.at(1).left(2) != "WR")
                cut << last + " (position " + lines.at(1) + ")";
        }
        EXPECT_TRUE(cut.isEmpty()) << what << ": " << cut.join(", ").toStdString();
    }
}

// The board opens at the size it asks for, not fitted to its contents; a
// window too small to read says how to fill the screen. It shows the clock
// it is given, paused or not.
TEST(DraftBoardWindowTest, OpensAtItsOwnSizeAndShowsTheClockItIsGiven)
{
    test::TempInstall install;
    League league;
    install.openLeague(league, "Alpha");
    QStringList teams;
    for (const SampleLeague::Team& team : SampleLeague::kTeams)
        teams << QString::fromUtf8(team.name);
    int position = 0;
    for (const QString& team : teams)
        league.db->exec("insert into [fantasy team names] ([Team name], [draft position]) values (?, ?)",
                        {team, ++position});
    test::ScriptedRandom draws;
    DraftOrder(*league.db).build(OrderKind::Switchback, SampleLeague::kRounds, 90, draws);

    BoardClock clock{30, false};
    auto* window = new DraftBoardWindow(
        league, nullptr, [&clock] { return clock; }, nullptr);
    QPointer<DraftBoardWindow> alive(window);
    window->show();
    // Maximised, and not shrunk to its contents.
    EXPECT_TRUE(window->isMaximized());
    const QSize asked = QGuiApplication::primaryScreen()->availableSize() * 0.85;
    EXPECT_GE(window->width(), asked.width());
    EXPECT_GE(window->height(), asked.height());

    clock.paused = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->view()->clock().paused; }, test::kShownWithinMs));
    EXPECT_EQ(window->view()->clock().secondsLeft, 30);

    window->resize(640, 400);
    QApplication::processEvents();
    const DraftBoardPainter::Layout l =
        DraftBoardPainter::layout(window->view()->board(), window->view()->size());
    EXPECT_TRUE(l.tooSmall);
    EXPECT_TRUE(DraftBoardPainter::tooSmallText(l).contains("F11"))
        << DraftBoardPainter::tooSmallText(l).toStdString();
    window->closeByProgram();
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 1000));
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
