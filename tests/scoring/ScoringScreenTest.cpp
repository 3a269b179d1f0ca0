/*
 * Drives the scoring system screen and the graduated table dialogs through widgets found by object
 * name, with key presses and button clicks. A ScriptedPrompter has each expected message, title,
 * icon, buttons and answer queued before the click that raises it. Each test opens league "Alpha"
 * from a temporary install. open() builds a screen whose close hook counts closes, and stored()
 * reads the [scoring system] table to check what was written. The tests cover key filtering,
 * questions on leaving the screen, writes when switching position, Apply to All Positions,
 * calculator validation and results, grid tab order, and display rounding versus stored precision.
 */
#include "app/Startup.h"
#include "base/League.h"
#include "scoring/GraduatedTable.h"
#include "scoring/GraduatedTableDialog.h"
#include "scoring/ScoringSystemEditor.h"
#include "scoring/ScoringSystemScreen.h"
#include "ScriptedPrompter.h"
#include "TempInstall.h"
#include "ui/NumericEdit.h"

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

using test::ScriptedPrompter;
using test::TempInstall;

// The question asked on leaving the screen with unsaved edits. The expectations pair it with its
// title, icon, Yes/No/Cancel buttons and Yes as the default.
const QString kChanged = "The fantasy scoring system data has changed.\n\nDo you want to save the changes?";

class ScoringScreenTest : public ::testing::Test
{
protected:
    // Every test starts from a freshly created league, so stored defaults such as QB Passing TD =
    // 4 hold at the start.
    void SetUp() override { install.openLeague(league, "Alpha"); }
    std::unique_ptr<ScoringSystemScreen> open(const ScoringScreenLayout& layout)
    {
        // The first hook bumps closed each time the screen closes, so the exit tests can tell
        // whether exitScreen really closed it. The second hook is left empty.
        auto screen = std::make_unique<ScoringSystemScreen>(
            layout, league, prompter, ScoringSystemScreen::Hooks{[this] { ++closed; }, {}});
        // With delete-on-close off, closing only hides the widget, and the returned unique_ptr
        // stays its sole owner.
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        // Shown so that focus and key events reach the line edits.
        screen->show();
        return screen;
    }
    QLineEdit* field(QWidget* screen, const char* name) { return screen->findChild<QLineEdit*>(name); }
    QPushButton* button(QWidget* screen, const char* name) { return screen->findChild<QPushButton*>(name); }
    // Replaces the text the way a user would: select all, Backspace, then type each character, so
    // the field's key filter sees every key, which setText would bypass. An empty text leaves the
    // field cleared.
    void type(QWidget* screen, const char* name, const QString& text)
    {
        QLineEdit* edit = field(screen, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    double stored(const char* position, const char* column)
    {
        return league.db
            ->scalar(QStringLiteral("select [%1] from [scoring system] where position = ?")
                         .arg(QLatin1String(column)),
                     {QString::fromLatin1(position)})
            .toDouble();
    }

    TempInstall install;
    League league;
    ScriptedPrompter prompter;
    int closed = 0;
};

TEST_F(ScoringScreenTest, KeyFiltersOfBothScreens)
{
    auto players = open(ScoringScreenLayout::playerScreen());
    // Each case gives the field, the keys typed and the text expected once the filter has acted.
    const QList<std::tuple<const char*, QString, QString>> cases{
        {"Text1", "1.5.2", "1.52"},    // one decimal point
        {"Text1", "-4", "4"},          // no minus in an ordinary field
        {"Text13", "-0.05", "-0.05"},  // per-action fields take a leading minus
        {"Text2", "1234567", "123456"} // six characters at most
    };
    for (const auto& [name, typed, shown] : cases) {
        type(players.get(), name, typed);
        EXPECT_EQ(field(players.get(), name)->text(), shown) << name;
    }
    auto teams = open(ScoringScreenLayout::teamScreen());
    type(teams.get(), "Text9", "5");
    QTest::keyClicks(field(teams.get(), "Text9"), "-3"); // "-" starts the value afresh
    EXPECT_EQ(field(teams.get(), "Text9")->text(), "-3");
    // On the team screen Text9 takes a minus, but Text1 drops it, so "-6" shows as "6".
    type(teams.get(), "Text1", "-6");
    EXPECT_EQ(field(teams.get(), "Text1")->text(), "6");
    EXPECT_EQ(teams->findChild<QLabel*>("pos")->text(), "Defensive Team");
    // No question is queued with the prompter, so the Defensive Team values must be written
    // silently before the label moves on.
    button(teams.get(), "btnSt")->click(); // moving writes without a question
    EXPECT_EQ(stored("DT", "Passing TD"), 6);
    EXPECT_EQ(stored("DT", "Rushing points"), -3);
    EXPECT_EQ(teams->findChild<QLabel*>("pos")->text(), "Special Team");
}

TEST_F(ScoringScreenTest, SaveQuestionsAndEmptyFields)
{
    auto screen = open(ScoringScreenLayout::playerScreen());
    // Save starts disabled and is enabled only by a change.
    EXPECT_FALSE(button(screen.get(), "Command3D1")->isEnabled());
    // Cleared fields are stored as 0; a lone "." is refused.
    type(screen.get(), "Text1", ".");
    prompter.expect({"'.' is not a number.  Please correct it before saving.", "Error", Icon::Warning});
    // The refused save leaves QB Passing TD at its default of 4.
    button(screen.get(), "Command3D1")->click();
    EXPECT_EQ(stored("QB", "Passing TD"), 4);
    type(screen.get(), "Text1", "");
    type(screen.get(), "Text3", "");
    button(screen.get(), "Command3D1")->click();
    EXPECT_EQ(stored("QB", "Passing TD"), 0);
    EXPECT_EQ(stored("QB", "Passing per yard"), 0);
    // After saving, each cleared field shows the 0 that was written.
    EXPECT_EQ(field(screen.get(), "Text1")->text(), "0");

    // Cancel keeps the screen and its changes; No discards; Yes writes.
    type(screen.get(), "Text5", "7");
    // Cancel makes exitScreen return false, keeping the screen open, the typed 7 and the close
    // count at 0.
    prompter.expect({kChanged, "Fantasy Scoring System", Icon::Question, Buttons::YesNoCancel, Answer::Yes},
                    Answer::Cancel);
    EXPECT_FALSE(screen->exitScreen());
    EXPECT_EQ(field(screen.get(), "Text5")->text(), "7");
    EXPECT_EQ(closed, 0);
    prompter.expect({kChanged, "Fantasy Scoring System", Icon::Question, Buttons::YesNoCancel, Answer::Yes},
                    Answer::No);
    // No closes the screen without writing, so Rushing TD keeps its stored 6.
    EXPECT_TRUE(screen->exitScreen());
    EXPECT_EQ(stored("QB", "Rushing TD"), 6);
    EXPECT_EQ(closed, 1);

    auto again = open(ScoringScreenLayout::playerScreen());
    type(again.get(), "Text5", "8");
    prompter.expect({kChanged, "Fantasy Scoring System", Icon::Question, Buttons::YesNoCancel, Answer::Yes},
                    Answer::Yes);
    // Yes on a fresh screen writes the typed 8 before closing.
    EXPECT_TRUE(again->exitScreen());
    EXPECT_EQ(stored("QB", "Rushing TD"), 8);
}

TEST_F(ScoringScreenTest, SwitchingPositionWritesWithoutAsking)
{
    // With dontUseTE set, the Tight End position button is disabled.
    league.dontUseTE = true;
    auto screen = open(ScoringScreenLayout::playerScreen());
    EXPECT_FALSE(button(screen.get(), "btnTE")->isEnabled());
    type(screen.get(), "Text21", "-0.5");
    // Switching to RB writes QB's -0.5 without any queued question.
    button(screen.get(), "btnRB")->click();
    EXPECT_EQ(stored("QB", "Rushing Attempts"), -0.5);
    EXPECT_EQ(screen->findChild<QLabel*>("pos")->text(), "Running Back");
    // A per-action calculator result of 25 gives 0.04; 0 gives 0.
    screen->applyCalculatorResult("PA", 25);
    EXPECT_EQ(field(screen.get(), "Text13")->text(), "0.04");
    screen->applyCalculatorResult("SA", 0);
    EXPECT_EQ(field(screen.get(), "Text21")->text(), "0.00");
    screen->applyCalculatorResult("PY", 76.9);
    EXPECT_EQ(field(screen.get(), "Text2")->text(), "1");
    EXPECT_EQ(field(screen.get(), "Text3")->text(), "76.9");
    EXPECT_TRUE(button(screen.get(), "Command3D1")->isEnabled());
}

TEST_F(ScoringScreenTest, ApplyToAllPositionsFromRB)
{
    // Gives each position its own fp_adjustment (11 × rowid), so the checks below show that Apply
    // to All leaves it per position: QB 11, K 55.
    league.db->exec("update [scoring system] set fp_adjustment = 11 * rowid");
    // RB gets an SY table starting at 0, 10, 20 and 30, which is 4 rows. QB gets a PY table that
    // RB lacks.
    GraduatedTable::replace(*league.db, "RB", "SY", GraduatedTable::autoPopulate(0, 0, 1, 10, 30));
    GraduatedTable::replace(*league.db, "QB", "PY", GraduatedTable::autoPopulate(0, 0, 1, 25, 100));
    const double dtBefore = stored("DT", "Passing TD");
    auto screen = open(ScoringScreenLayout::playerScreen());
    button(screen.get(), "btnRB")->click();
    type(screen.get(), "Text5", "9");
    prompter.expect({"All Positions Updated", "Apply to All Positions", Icon::Information});
    // RB's fields and graduated tables are copied to the five player positions, so QB's PY table
    // disappears. The DT row is left as it was, and its Rushing TD stays at 6 instead of taking
    // the 9.
    button(screen.get(), "Command3D3")->click();
    for (const char* code : {"QB", "RB", "WR", "TE", "K"}) {
        EXPECT_EQ(stored(code, "Rushing TD"), 9) << code;
        EXPECT_EQ(GraduatedTable::load(*league.db, code, "SY").size(), 4) << code;
        EXPECT_TRUE(GraduatedTable::load(*league.db, code, "PY").isEmpty()) << code;
    }
    EXPECT_EQ(stored("QB", "fp_adjustment"), 11);
    EXPECT_EQ(stored("K", "fp_adjustment"), 55);
    EXPECT_EQ(stored("DT", "Passing TD"), dtBefore);
    EXPECT_EQ(stored("DT", "Rushing TD"), 6);
}

TEST_F(ScoringScreenTest, CalculatorChecksItsRowsAndReturnsR)
{
    // Rows are given directly as {id, start, end, points}.
    GraduatedTable::replace(*league.db, "QB", "PT", {{0, 0, 9, 6}, {0, 10, 39, 7}, {0, 40, 99, 8}});
    GraduatedTableDialog touchdowns(league, prompter, "QB", *GraduatedTable::byCode("PT"), "Passing");
    // Valid rows are accepted, and the result equals touchdownResult for the same table, 6.78.
    touchdowns.onOk();
    EXPECT_FALSE(touchdowns.cancelled());
    EXPECT_DOUBLE_EQ(touchdowns.result(), 6.78);

    GraduatedTable::replace(*league.db, "QB", "PY", {{0, 100, 150, 1}, {0, 150, 199, 2}});
    GraduatedTableDialog yards(league, prompter, "QB", *GraduatedTable::byCode("PY"), "Passing");
    auto* grid = yards.findChild<QTableWidget*>("SSDBGrid1");
    ASSERT_EQ(grid->rowCount(), 3); // two rows and the empty one for new entries
    EXPECT_EQ(grid->item(0, 5)->text(), "100.0");
    prompter.expect(
        {"The starting value must be more than the previous rows ending value", "Error", Icon::Warning});
    // Overlapping rows show the validation warning and leave the dialog marked cancelled.
    yards.onOk();
    EXPECT_TRUE(yards.cancelled());

    // Auto-Populate refuses a step of 0, then fills the table.
    AutoEnterDialog fill(league, prompter, "QB", *GraduatedTable::byCode("PY"));
    const auto set = [&fill](const char* name, const char* value) {
        fill.findChild<QLineEdit*>(name)->setText(value);
    };
    // With every field still empty, the first warning comes before any zero check.
    prompter.expect({"All the fields must contain a value", "Auto-Populate Grid", Icon::Warning});
    fill.onOk();
    set("first_start", "100");
    set("first_increment", "1");
    set("second_start", "1");
    set("second_increment", "0");
    prompter.expect({"This value cannot be zero", "Auto-Populate", Icon::Warning});
    fill.onOk();
    set("second_increment", "25");
    fill.onOk();
    EXPECT_EQ(fill.result(), QDialog::Accepted);
    // The 17 generated rows replace the two rows that were stored before.
    EXPECT_EQ(GraduatedTable::load(*league.db, "QB", "PY").size(), 17);
}

TEST_F(ScoringScreenTest, CalculatorResultIsTheStoredTables)
{
    // 100-149: 2 and 150-198: 3 both count towards R; the first is then emptied.
    GraduatedTable::replace(*league.db, "QB", "PY", {{0, 100, 149, 2}, {0, 150, 198, 3}});
    GraduatedTableDialog yards(league, prompter, "QB", *GraduatedTable::byCode("PY"), "Passing");
    auto* grid = yards.findChild<QTableWidget*>("SSDBGrid1");
    // The current cell is put on the row being emptied before its start, end and points cells
    // (columns 2-4) are cleared.
    grid->setCurrentCell(0, 2);
    for (int c = 2; c <= 4; ++c)
        grid->item(0, c)->setText("");
    yards.onOk();
    ASSERT_FALSE(yards.cancelled());
    const QList<GraduatedTable::Row> stored = GraduatedTable::load(*league.db, "QB", "PY");
    // The emptied row is written with zeros rather than deleted, so two rows come back.
    ASSERT_EQ(stored.size(), 2);
    EXPECT_DOUBLE_EQ(yards.result(), GraduatedTable::yardageResult(stored));
    EXPECT_DOUBLE_EQ(yards.result(), 58.0);   // (50.0 + 66.0) / 2, from 150-198 alone
    EXPECT_EQ(grid->item(0, 2)->text(), "0"); // the emptied row is shown as written
}

TEST_F(ScoringScreenTest, CalculatorTabSkipsReadOnlyColumns)
{
    GraduatedTable::replace(*league.db, "QB", "PY", {{0, 100, 149, 2}});
    GraduatedTableDialog yards(league, prompter, "QB", *GraduatedTable::byCode("PY"), "Passing");
    yards.show();
    auto* grid = yards.findChild<QTableWidget*>("SSDBGrid1");
    grid->setFocus();
    grid->setCurrentCell(0, 2);
    // Tab visits only the editable columns 2-4, moving from column 4 of row 0 to column 2 of the
    // empty entry row 1.
    const QList<std::pair<int, int>> stops{{0, 3}, {0, 4}, {1, 2}, {1, 3}};
    for (const auto& [row, column] : stops) {
        QTest::keyClick(grid, Qt::Key_Tab);
        EXPECT_EQ(grid->currentRow(), row);
        EXPECT_EQ(grid->currentColumn(), column);
    }
    // Two Backtabs go back from row 1, column 3 past column 2 to row 0, column 4.
    QTest::keyClick(grid, Qt::Key_Backtab);
    QTest::keyClick(grid, Qt::Key_Backtab);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 4);
    // Every heading fits its column.
    for (int c = 0; c < grid->columnCount(); ++c)
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << c;
}

TEST_F(ScoringScreenTest, StoredValuesAreShownWholeAndKeptUnlessTyped)
{
    // These values have more digits than the six characters the fields let a user type.
    league.db->exec("update [scoring system] set [Passing per yard] = 1561.0844, [Passing TD] = "
                    "7.33905071521456, [Rushing per yard] = 12.5 where position = 'QB'");
    auto screen = open(ScoringScreenLayout::playerScreen());
    // A value with at most four decimals is shown whole, while 7.339050... is rounded to four
    // decimals for display.
    EXPECT_EQ(field(screen.get(), "Text3")->text(), "1561.0844");
    EXPECT_EQ(field(screen.get(), "Text1")->text(), "7.3391"); // rounded for showing only
    EXPECT_EQ(field(screen.get(), "Text8")->text(), "12.5");
    type(screen.get(), "Text5", "7");
    // Saving after changing only Text5 writes back the full stored values of the untouched fields,
    // not their rounded text.
    button(screen.get(), "Command3D1")->click();
    EXPECT_EQ(stored("QB", "Passing per yard"), 1561.0844);
    EXPECT_EQ(stored("QB", "Passing TD"), 7.33905071521456);
    EXPECT_EQ(stored("QB", "Rushing TD"), 7);
    EXPECT_EQ(field(screen.get(), "Text3")->text(), "1561.0844");

    // Typing is still held to six characters, also in a box showing more.
    QLineEdit* perYard = field(screen.get(), "Text3");
    perYard->setFocus();
    // The cursor is moved to the end without selecting, so the "9" would be appended. It is
    // refused because the text already passes six characters.
    perYard->end(false);
    QTest::keyClicks(perYard, "9");
    EXPECT_EQ(perYard->text(), "1561.0844");
    type(screen.get(), "Text3", "12345678");
    EXPECT_EQ(perYard->text(), "123456");

    // Apply to All Positions carries the stored value, not the one shown.
    type(screen.get(), "Text3", "");
    // The row is written with 0 and then reset directly in the database. Switching to RB and back
    // reloads it, so the screen holds the stored value again.
    button(screen.get(), "btnQB")->click(); // writes 0 for the emptied field
    league.db->exec("update [scoring system] set [Passing per yard] = 1561.0844 where position = 'QB'");
    button(screen.get(), "btnRB")->click();
    button(screen.get(), "btnQB")->click();
    prompter.expect({"All Positions Updated", "Apply to All Positions", Icon::Information});
    button(screen.get(), "Command3D3")->click();
    // WR receives the full-precision values, including the Passing TD that QB only showed rounded.
    EXPECT_EQ(stored("WR", "Passing per yard"), 1561.0844);
    EXPECT_EQ(stored("WR", "Passing TD"), 7.33905071521456);
}

} // namespace
} // namespace vork
