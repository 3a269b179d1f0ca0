/*
 * Checks the GraduatedTable helpers: the calculator results worked out from rows of start, end and
 * points, the row validation messages, building rows automatically, caption-to-unit labels, and
 * rows kept in a league database per position and code. The first two tests work on in-memory rows
 * built by table(). The third opens a temporary league and passes rows through replace, save, load
 * and remove.
 */
#include "scoring/GraduatedTable.h"

#include "db/Database.h"
#include "TempInstall.h"

#include <gtest/gtest.h>

namespace vork {
namespace {

using GraduatedTable::Row;

// Turns {start, end, points} triples into rows, giving every row id 0.
QList<Row> table(std::initializer_list<std::array<double, 3>> rows)
{
    QList<Row> out;
    for (const auto& r : rows)
        out << Row{0, r[0], r[1], r[2]};
    return out;
}

TEST(GraduatedTable, Results)
{
    // Only 150-199, 200-249 and 250-299 qualify: (75.0 + 99.5 + 66.7 + 83.0 + 62.5 + 74.8) / 6.
    const auto yards =
        table({{0, 99, 0}, {100, 149, 1}, {150, 199, 2}, {200, 249, 3}, {250, 299, 4}, {300, 999, 6}});
    EXPECT_DOUBLE_EQ(GraduatedTable::yardageResult(yards), 76.9);
    // An empty table gives 0 rather than an average over no rows.
    EXPECT_EQ(GraduatedTable::yardageResult({}), 0);

    const auto touchdowns = table({{0, 9, 6}, {10, 39, 7}, {40, 99, 8}});
    // Passing and Receiving give the same result from one table, Rushing a lower one, and an
    // unrecognised empty name gives 0.
    EXPECT_DOUBLE_EQ(GraduatedTable::touchdownResult(touchdowns, "Passing"), 6.78);
    EXPECT_DOUBLE_EQ(GraduatedTable::touchdownResult(touchdowns, "Receiving"), 6.78);
    EXPECT_DOUBLE_EQ(GraduatedTable::touchdownResult(touchdowns, "Rushing"), 6.27);
    EXPECT_EQ(GraduatedTable::touchdownResult(touchdowns, ""), 0);
    // A length outside every row counts 0 points: only the 5-yard weight is left.
    EXPECT_DOUBLE_EQ(GraduatedTable::touchdownResult(table({{0, 9, 6}}), "Passing"), 38 * 6 / 100.0);

    // 25 gives 1/25 = 0.04. An input of 0 is expected to give 0 instead of a division.
    EXPECT_DOUBLE_EQ(GraduatedTable::perActionConstant(25), 0.04);
    EXPECT_EQ(GraduatedTable::perActionConstant(0), 0);
    // The average is formatted with one decimal, 150 / 2 = "75.0". A count of 0 gives an empty
    // string.
    EXPECT_EQ(GraduatedTable::average(150, 2), "75.0");
    EXPECT_EQ(GraduatedTable::average(150, 0), "");
}

TEST(GraduatedTable, ValidationAndAutoPopulate)
{
    // A start equal to the previous row's end (150) counts as overlap. A start above its own end
    // fails the second check. Contiguous rows give an empty message.
    EXPECT_EQ(GraduatedTable::validate(table({{100, 150, 1}, {150, 199, 2}})),
              "The starting value must be more than the previous rows ending value");
    EXPECT_EQ(GraduatedTable::validate(table({{100, 99, 1}})),
              "Starting value cannot be more than ending value");
    EXPECT_EQ(GraduatedTable::validate(table({{0, 99, 0}, {100, 199, 1}})), "");

    // Rows are 25 wide from 100 up to the one starting at 500, so (500 - 100) / 25 + 1 = 17 rows,
    // and the points climb by 1 up to 17.
    const auto passing = GraduatedTable::autoPopulate(100, 1, 1, 25, 500);
    ASSERT_EQ(passing.size(), 17);
    EXPECT_EQ(passing.first().endValue(), 124);
    EXPECT_EQ(passing.last().startValue(), 500);
    EXPECT_EQ(passing.last().endValue(), 524);
    EXPECT_EQ(passing.last().pointsValue(), 17);
    // From 0 in steps of 50 up to a last start of 50 gives 0-49 and 50-99.
    const auto attempts = GraduatedTable::autoPopulate(0, 1, 1, 50, 50);
    ASSERT_EQ(attempts.size(), 2);
    EXPECT_EQ(attempts.last().startValue(), 50);
    EXPECT_EQ(attempts.last().endValue(), 99);

    // As these cases show, "Yardage" becomes "yards", a "TD" caption gains " yards", and "Attempt"
    // gains "(s)".
    const QList<std::pair<QString, QString>> labels{{"Passing Yardage", "Passing yards"},
                                                    {"Pass + Rush + Rec Yardage", "Pass+Rush+Rec yards"},
                                                    {"Rushing TD", "Rushing TD yards"},
                                                    {"Passing Attempt", "Passing Attempt(s)"}};
    for (const auto& [caption, label] : labels)
        EXPECT_EQ(GraduatedTable::unitLabel(caption), label);
}

TEST(GraduatedTable, StoredPerPositionAndCode)
{
    test::TempInstall install;
    auto db = Database::open(install.createLeague("Alpha"), OpenMode::Shared);
    // The QB table gets the rows 100-199, 200-299 and 300-399. The RB row is saved on its own with
    // null points, and each load sees only its own position and code.
    GraduatedTable::replace(*db, "QB", "PY", GraduatedTable::autoPopulate(100, 1, 1, 100, 300));
    GraduatedTable::save(*db, "RB", "PY", Row{0, 5, 6, QVariant()});
    const auto rows = GraduatedTable::load(*db, "QB", "PY");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(2).startValue(), 300);
    const auto rb = GraduatedTable::load(*db, "RB", "PY");
    ASSERT_EQ(rb.size(), 1);
    EXPECT_EQ(rb.first().points.toDouble(), 0); // empty stored as 0
    // Removal goes by the id that load returned.
    GraduatedTable::remove(*db, rb.first().id);
    EXPECT_TRUE(GraduatedTable::load(*db, "RB", "PY").isEmpty());
}

} // namespace
} // namespace vork
