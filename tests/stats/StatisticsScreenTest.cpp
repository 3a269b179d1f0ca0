/*
 * Tests StatisticsScreen and its dialogs end to end on a freshly opened "Alpha" league with extra
 * players and team defences added. Tests call the screen's public methods and also reach child
 * widgets by object name for typing, clicks and key presses. A ScriptedPrompter receives the
 * screen's messages. Each expect call names the message that must come next and, where given, the
 * answer to return, and beeps are counted. Modal dialogs are handled by a zero-delay QTimer queued
 * before the call that opens them, so the lambda runs inside the dialog's event loop and closes
 * it. Results are checked both in the widgets and in the database through value().
 */
#include "stats/StatisticsScreen.h"

#include "app/Startup.h"
#include "base/League.h"
#include "db/Database.h"
#include "FixturePlayers.h"
#include "ScriptedPrompter.h"
#include "stats/StatDialogs.h"
#include "TempInstall.h"
#include "TypeInto.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace vork {
namespace {

using test::typeInto;

using test::ScriptedPrompter;

// One install and league per test. closed counts calls of the close hook that every screen from
// open() is given.
class StatisticsScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The seeded rows are added beside the league's own players, so searches must be specific
        // enough to hit only them.
        install.openLeague(league, "Alpha");
        // Players and teams of the test's own; the master's stay around them.
        test::addSeasons(*league.db,
                         {
                             {"Zulu", "Al", 2006, "SD", "QB", {{"Passing TDs", 10}, {"Games", 16}}},
                             {"Zulu", "Al", 2004, "SD", "QB", {{"Passing TDs", 5}, {"Games", 12}}},
                             // Two current players a search for "Sm*" finds.
                             {"Smeeb", "Ann", 2006, "SD", "WR"},
                             {"Smeeb", "Bea", 2006, "SD", "WR"},
                             // A quarterback with four seasons, stored newest first, and a namesake.
                             {"Arm", "Al", 2006, "SD", "QB"},
                             {"Arm", "Al", 2005, "SD", "QB"},
                             {"Arm", "Al", 2004, "SD", "QB"},
                             {"Arm", "Al", 2003, "SD", "QB"},
                             {"Arm", "Bo", 2006, "SD", "QB"},
                             // A team's defence in four seasons, and a team listed after it.
                             {"Comets", "Capital", 2006, "SD", "DT"},
                             {"Comets", "Capital", 2005, "SD", "DT"},
                             {"Comets", "Capital", 2004, "SD", "DT"},
                             {"Comets", "Capital", 2003, "SD", "DT"},
                             {"Cyclones", "Coastal", 2006, "SD", "DT"},
                         });
    }
    // Delete-on-close is turned off because the unique_ptr owns the screen. Otherwise exitScreen
    // would free it and the pointer would delete it again. The screen is shown so that visibility
    // and focus checks work.
    std::unique_ptr<StatisticsScreen> open(StatRecords::Kind kind)
    {
        auto screen = std::make_unique<StatisticsScreen>(kind, league, prompter,
                                                         StatisticsScreen::Hooks{[this] { ++closed; }, {}});
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
        return screen;
    }
    // Returns nullptr when no QLineEdit has that object name.
    static QLineEdit* edit(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
    // Last name and year are bound as parameters, so names with quotes work. Only the column name
    // is pasted into the SQL. With no matching row the result is an invalid QVariant.
    QVariant value(const char* column, const char* last, int year)
    {
        return league.db->scalar(
            QStringLiteral("select [%1] from [Player info] where [last name] = ? and [year] = ?")
                .arg(QLatin1String(column)),
            {QString::fromLatin1(last), year});
    }

    test::TempInstall install;
    League league;
    ScriptedPrompter prompter;
    int closed = 0;
};

TEST_F(StatisticsScreenTest, SeasonTabsAndTypedPoints)
{
    auto screen = open(StatRecords::Kind::Players);
    screen->search({"Zulu", "Al", "", "", {}});
    // Zulu has only 2006 and 2004, so tabs 0 and 2 are enabled. Selecting 2004 lands on tab 2 and
    // shows that season's 12 games.
    auto* tabs = screen->findChild<QTabBar*>("SSIndexTab1");
    EXPECT_TRUE(tabs->isTabEnabled(0));
    EXPECT_FALSE(tabs->isTabEnabled(1));
    EXPECT_TRUE(tabs->isTabEnabled(2));
    EXPECT_FALSE(tabs->isTabEnabled(3));
    screen->selectSeason(2004);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(edit(screen.get(), "Games")->text(), "12");

    // Typed fantasy points stay; adjusted points of an earlier season are 0.
    typeInto(screen.get(), "Fantasy_points", "55.5");
    // Typing marks the row as changed, which enables Command3D7, the save button clicked in a
    // later test.
    EXPECT_TRUE(screen->findChild<QPushButton*>("Command3D7")->isEnabled());
    ASSERT_TRUE(screen->save());
    EXPECT_EQ(value("fantasy points", "Zulu", 2004).toDouble(), 55.5);
    EXPECT_EQ(value("adjusted fantasy points", "Zulu", 2004).toDouble(), 0);
    // Computed on save otherwise, with the same formula as the batch update.
    screen->selectSeason(2006);
    // Leaving the points untouched lets save compute them: 20 passing TDs give 80 under the
    // league's scoring.
    typeInto(screen.get(), "Passing_td", "20");
    ASSERT_TRUE(screen->save());
    EXPECT_EQ(value("fantasy points", "Zulu", 2006).toDouble(), 80);
}

TEST_F(StatisticsScreenTest, RefusedSaveWritesNothingAndCloseQuestion)
{
    auto screen = open(StatRecords::Kind::Players);
    screen->search({"Zulu", "Al", "", "", {}});
    // An invalid team code plus a changed field: the refused save must write neither of them.
    screen->findChild<QComboBox*>("nfl_team")->setEditText("XX");
    typeInto(screen.get(), "Passing_td", "30");
    prompter.expect({"Please enter a valid NFL team code", "Error", Icon::Warning});
    EXPECT_FALSE(screen->save());
    EXPECT_EQ(value("Passing TDs", "Zulu", 2006).toInt(), 10);
    EXPECT_EQ(value("NFL Team", "Zulu", 2006).toString(), "SD");

    // The close question defaults to Yes. Cancel keeps the screen open with the edit still in
    // place. No closes it, runs the close hook once, and drops the edit.
    const Message question{"The data for this player has changed.\n\nDo you want to save the changes?",
                           "Player Statistics", Icon::Question, Buttons::YesNoCancel, Answer::Yes};
    prompter.expect(question, Answer::Cancel);
    EXPECT_FALSE(screen->exitScreen());
    EXPECT_EQ(edit(screen.get(), "Passing_td")->text(), "30");
    prompter.expect(question, Answer::No);
    EXPECT_TRUE(screen->exitScreen());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(value("Passing TDs", "Zulu", 2006).toInt(), 10);
}

TEST_F(StatisticsScreenTest, NewCancelDeleteAndFind)
{
    auto screen = open(StatRecords::Kind::Players);
    screen->search({"Zulu", "Al", "", "", {}});

    // "Create New Record" refuses a season the player has.
    CreateRecordDialog ask(league, prompter, "Zulu", "Al");
    ask.choose(true, 2004);
    prompter.expect({"There already is a record for 'Al Zulu' for the year 2004", "Error", Icon::Warning});
    ask.onOk();
    EXPECT_NE(ask.result(), QDialog::Accepted);

    // While a new row is being added, Command3D1 is disabled. cancelNew returns to the shown
    // player and writes nothing.
    screen->startNew(true, 2005);
    EXPECT_TRUE(screen->isAdding());
    EXPECT_FALSE(screen->findChild<QPushButton*>("Command3D1")->isEnabled());
    screen->cancelNew();
    EXPECT_EQ(edit(screen.get(), "Player_last_name")->text(), "Zulu");
    EXPECT_FALSE(value("Year", "Zulu", 2005).isValid());

    // A second start is saved this time. The lower-case team is stored as "SD", and the new 2005
    // season enables tab 1.
    screen->startNew(true, 2005);
    screen->findChild<QComboBox*>("nfl_team")->setEditText("sd");
    screen->findChild<QComboBox*>("SSDataCombo1")->setEditText("QB");
    typeInto(screen.get(), "Passing_td", "7");
    ASSERT_TRUE(screen->save());
    EXPECT_EQ(value("NFL Team", "Zulu", 2005).toString(), "SD");
    EXPECT_TRUE(screen->findChild<QTabBar*>("SSIndexTab1")->isTabEnabled(1));

    // FindNext before any search beeps and stays (a new screen has no criterion).
    auto other = open(StatRecords::Kind::Players);
    const QString shown = edit(other.get(), "Player_last_name")->text();
    other->findNext(true);
    EXPECT_EQ(prompter.beeps(), 1);
    EXPECT_EQ(edit(other.get(), "Player_last_name")->text(), shown);

    // The delete question defaults to No and is answered Yes, which removes every season of the
    // shown player.
    prompter.expect({"Are you sure you want to delete the following player?\n\nAl Zulu", "Delete Player",
                     Icon::Question, Buttons::YesNo, Answer::No},
                    Answer::Yes);
    screen->deleteShown();
    EXPECT_EQ(league.db->scalar("select count(*) from [Player info] where [last name] = 'Zulu'").toInt(), 0);

    // With Zulu gone, the search ends in the "Player not found" warning.
    prompter.expect({"Player not found", "Search", Icon::Warning});
    screen->search({"Zulu", "", "", "", {}});
}

TEST_F(StatisticsScreenTest, FindDialogBuildsTheCriterion)
{
    FindDialog find(league, prompter, StatRecords::Kind::Players);
    find.findChild<QLineEdit*>("Text1")->setText("Sm*");
    // An invalid team code is refused with a warning. Once the team is cleared, the search goes
    // through and the empty first name becomes "*".
    find.findChild<QComboBox*>("SSDBCombo1")->setEditText("zz");
    prompter.expect({"Please enter a valid NFL team code", "Error", Icon::Warning});
    find.onSearch();
    find.findChild<QComboBox*>("SSDBCombo1")->setEditText("");
    find.onSearch();
    EXPECT_EQ(find.criterion().lastName, "Sm*");
    EXPECT_EQ(find.criterion().firstName, "*");

    auto screen = open(StatRecords::Kind::Players);
    screen->search(find.criterion());
    const QString first = edit(screen.get(), "Player_last_name")->text();
    EXPECT_TRUE(first.startsWith("Sm"));
    // Two Smeeb rows match, so findNext moves without a beep.
    screen->findNext(true);
    EXPECT_TRUE(edit(screen.get(), "Player_last_name")->text().startsWith("Sm"));
    EXPECT_EQ(prompter.beeps(), 0);

    // A team search with no year typed takes the current season, 2006.
    FindDialog teams(league, prompter, StatRecords::Kind::Teams);
    teams.findChild<QLineEdit*>("Text1")->setText("Comets");
    teams.onSearch();
    EXPECT_EQ(teams.criterion().year, 2006);
}

TEST_F(StatisticsScreenTest, ListsPlaceKickingAndTeamDelete)
{
    auto screen = open(StatRecords::Kind::Players);
    screen->search({"Zulu", "Al", "", "", {}});
    // Runs inside the lists dialog's own event loop. It ticks SW6 and confirms with Command3D1 so
    // that openLists returns.
    QTimer::singleShot(0, [] {
        auto* lists = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(lists, nullptr);
        EXPECT_EQ(lists->objectName(), "Switches");
        lists->findChild<QCheckBox*>("SW6")->setChecked(true);
        lists->findChild<QPushButton*>("Command3D1")->click();
    });
    screen->openLists();
    // The switch is written only to the current 2006 row, not to the 2004 one.
    EXPECT_EQ(value("sw6", "Zulu", 2006).toInt(), 1);
    EXPECT_EQ(value("sw6", "Zulu", 2004).toInt(), 0);

    // The four counts add up to 10 field goals, and the third count, 3, is stored as FG40-49.
    screen->placeKicking({1, 2, 3, 4});
    EXPECT_EQ(edit(screen.get(), "Field_goals")->text(), "10");
    ASSERT_TRUE(screen->save());
    EXPECT_EQ(value("FG40-49", "Zulu", 2006).toInt(), 3);

    auto teams = open(StatRecords::Kind::Teams);
    // A new team row starts as DT with 16 games.
    teams->startNew(false, 2006);
    EXPECT_EQ(teams->findChild<QComboBox*>("SSDataCombo1")->currentText(), "DT");
    EXPECT_EQ(edit(teams.get(), "Games")->text(), "16");
    teams->cancelNew();
    teams->search({"Comets", "*", "*", "*", 2005});
    EXPECT_EQ(edit(teams.get(), "type_year")->text(), "2005");
    // For a team the question reads first name, last name, year, under the "Delete Player" title.
    // Only the 2005 season goes, leaving 3 of the 4 Comets rows.
    prompter.expect({"Are you sure you want to delete the following team?\n\nCapital Comets 2005",
                     "Delete Player", Icon::Question, Buttons::YesNo, Answer::No},
                    Answer::Yes);
    teams->deleteShown();
    EXPECT_EQ(league.db->scalar("select count(*) from [Player info] where [last name] = 'Comets'").toInt(),
              3);
}

TEST_F(StatisticsScreenTest, YearlyStatsAndAddPlayer)
{
    // Runs inside the Form24 yearly stats dialog: four seasons of Al, oldest first, with 4 + 9
    // columns hidden for a quarterback. Command3D2 closes it.
    QTimer::singleShot(0, [] {
        QWidget* screen = QApplication::activeModalWidget();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->objectName(), "Form24");
        auto* grid = screen->findChild<QTableWidget*>("SSDBGrid1");
        EXPECT_EQ(grid->rowCount(), 4); // one line per season, oldest first
        EXPECT_EQ(grid->item(0, 0)->text(), "2003");
        int hidden = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            hidden += grid->isColumnHidden(c) ? 1 : 0;
        EXPECT_EQ(hidden, 4 + 9); // Receiving and Kicking
        screen->findChild<QPushButton*>("Command3D2")->click();
    });
    showYearlyStats(league, prompter, "Arm", "Al", nullptr);
    // With no rows, showYearlyStats warns and names the player first name first.
    prompter.expect({"There are no yearly stats for No Body", "Yearly Stats", Icon::Warning});
    showYearlyStats(league, prompter, "Body", "No", nullptr);

    AddPlayerDialog add(league, prompter);
    add.findChild<QLineEdit*>("Player_last_name")->setText("O'Brien");
    add.findChild<QLineEdit*>("Player_first_name")->setText("Pat");
    // The dialog refuses a blank team. After team and position are filled, it saves, keeping the
    // apostrophe in the last name as typed.
    prompter.expect({"NFL team can not be blank", "Error", Icon::Warning});
    EXPECT_FALSE(add.save());
    add.findChild<QComboBox*>("nfl_team")->setEditText("NE");
    add.findChild<QComboBox*>("SSDataCombo1")->setEditText("WR");
    EXPECT_TRUE(add.save());
    EXPECT_EQ(add.savedLastName(), "O'Brien");
    EXPECT_EQ(value("Position", "O'Brien", 2006).toString(), "WR");
    EXPECT_EQ(value("sort key", "O'Brien", 2006).toInt(), 3);
}

// Each way of leaving a row writes "Lock Stats" ticked on its own, without a question.
TEST_F(StatisticsScreenTest, LockStatsAloneIsWrittenWhenLeavingTheRow)
{
    // Every case starts from an unlocked row, so a 1 can only come from that case's leave action.
    league.db->exec("update [Player info] set [lock_stats] = 0");
    struct Case
    {
        StatRecords::Kind kind;
        const char* box;
        std::function<void(StatisticsScreen&)> leave;
    };
    const QList<Case> cases{
        {StatRecords::Kind::Players, "Check1", [](StatisticsScreen& s) { s.nextPlayer(true); }},
        {StatRecords::Kind::Players, "Check1", [](StatisticsScreen& s) { s.selectSeason(2004); }},
        {StatRecords::Kind::Players, "Check1", [](StatisticsScreen& s) { s.findNext(true); }},
        {StatRecords::Kind::Players, "Check1", [](StatisticsScreen& s) { EXPECT_TRUE(s.exitScreen()); }},
        {StatRecords::Kind::Teams, "SSCheck1",
         [](StatisticsScreen& s) {
             // Leaves the row through the third push button in the sshdata1 bar.
             s.findChild<QWidget*>("sshdata1")->findChildren<QPushButton*>().at(2)->click();
         }},
        {StatRecords::Kind::Teams, "SSCheck1", [](StatisticsScreen& s) { EXPECT_TRUE(s.exitScreen()); }},
    };
    for (const Case& c : cases) {
        auto screen = open(c.kind);
        const bool players = c.kind == StatRecords::Kind::Players;
        screen->search(players ? StatRecords::Criterion{"Zulu", "Al", "", "", {}}
                               : StatRecords::Criterion{"Comets", "*", "*", "*", 2005});
        // Taken before leaving, because leaving changes the shown row.
        const qint64 row = screen->records().rowid();
        // Ticking the lock alone does not count as an edit, so the save button stays disabled. Yet
        // each way of leaving still writes the lock.
        screen->findChild<QCheckBox*>(c.box)->click();
        EXPECT_FALSE(screen->findChild<QPushButton*>("Command3D7")->isEnabled());
        c.leave(*screen);
        EXPECT_EQ(league.db->scalar("select [lock_stats] from [Player info] where rowid = ?", {row}).toInt(),
                  1)
            << c.box;
        league.db->exec("update [Player info] set [lock_stats] = 0");
    }
}

TEST_F(StatisticsScreenTest, TeamDeleteWithoutFurtherMatchGoesToTheLastMatch)
{
    auto teams = open(StatRecords::Kind::Teams);
    // The four Comets seasons are matched so that the fourth, reached by three findNext calls, is
    // 2006. Deleting it leaves no later match, so the screen goes back to the last remaining
    // match, 2005.
    teams->search({"Comets", "*", "*", "*", {}});
    for (int i = 0; i < 3; ++i)
        teams->findNext(true);
    ASSERT_EQ(edit(teams.get(), "type_year")->text(), "2006");
    prompter.expect({"Are you sure you want to delete the following team?\n\nCapital Comets 2006",
                     "Delete Player", Icon::Question, Buttons::YesNo, Answer::No},
                    Answer::Yes);
    teams->deleteShown();
    EXPECT_EQ(edit(teams.get(), "Player_last_name")->text(), "Comets");
    EXPECT_EQ(edit(teams.get(), "type_year")->text(), "2005");
}

// Points show two decimals; what is stored changes only by a typed value.
TEST_F(StatisticsScreenTest, PointsShownRoundedKeepTheStoredValue)
{
    // A linebacker: no scoring row, so the save leaves his points alone.
    league.db->exec("insert into [Player info] ([Last Name], [First Name], [Year], [NFL Team], [Position], "
                    "[fantasy points], [adjusted fantasy points], [bid_amount]) values "
                    "('Yank', 'Bo', 2006, 'SD', 'LB', 7.33905071521456, -1.23456789, 12.345)");
    // The shown values are rounded to two decimals: 7.339... becomes 7.34, -1.2345... becomes
    // -1.23, and 12.345 becomes 12.35. The save after an unrelated edit must still store the full
    // stored values.
    auto screen = open(StatRecords::Kind::Players);
    screen->search({"Yank", "Bo", "", "", {}});
    EXPECT_EQ(edit(screen.get(), "Fantasy_points")->text(), "7.34");
    EXPECT_EQ(edit(screen.get(), "adjusted")->text(), "-1.23");
    EXPECT_EQ(edit(screen.get(), "Dollar_Value")->text(), "12.35");
    typeInto(screen.get(), "Games", "15");
    ASSERT_TRUE(screen->save());
    EXPECT_EQ(value("fantasy points", "Yank", 2006).toDouble(), 7.33905071521456);
    EXPECT_EQ(value("adjusted fantasy points", "Yank", 2006).toDouble(), -1.23456789);
    EXPECT_EQ(value("bid_amount", "Yank", 2006).toDouble(), 12.345);
    // A typed value replaces the stored points exactly.
    typeInto(screen.get(), "Fantasy_points", "9.5");
    ASSERT_TRUE(screen->save());
    EXPECT_EQ(value("fantasy points", "Yank", 2006).toDouble(), 9.5);
}

TEST_F(StatisticsScreenTest, HighlightedTabIsTheShownSeason)
{
    // The first rows of the list: a player without a 2006 row, and one with a season that has no tab.
    league.db->exec("insert into [Player info] ([Last Name], [First Name], [Year], [NFL Team], [Position]) "
                    "values ('Aaaa', 'Bo', 2004, 'SD', 'QB'), ('Aaab', 'Cy', 2001, 'SD', 'QB')");
    // Aaaa and Aaab sort first, so the screen opens on Aaaa. His only season, 2004, highlights tab
    // 2. Clicking tab 0, which has no row, beeps and changes nothing.
    auto screen = open(StatRecords::Kind::Players);
    auto* tabs = screen->findChild<QTabBar*>("SSIndexTab1");
    auto* season = screen->findChild<QLabel*>("lblSeason");
    const auto click = [&](int tab) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    };
    ASSERT_EQ(edit(screen.get(), "Player_last_name")->text(), "Aaaa");
    EXPECT_EQ(tabs->currentIndex(), 2);
    click(0);
    EXPECT_EQ(prompter.beeps(), 1);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(edit(screen.get(), "type_year")->text(), "2004");
    ASSERT_NE(season, nullptr);
    EXPECT_EQ(season->text(), "Season 2004");

    prompter.expect({"Are you sure you want to delete the following player?\n\nBo Aaaa", "Delete Player",
                     Icon::Question, Buttons::YesNo, Answer::No},
                    Answer::Yes);
    // After the delete the screen shows Aaab. His 2001 season has no fixed tab, yet the current
    // tab reads 2001 and the label follows it.
    screen->deleteShown();
    ASSERT_EQ(edit(screen.get(), "Player_last_name")->text(), "Aaab");
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "2001");
    EXPECT_EQ(season->text(), "Season 2001");

    // Zulu again has four tabs, and clicking tab 2 shows his 2004 season with 12 games.
    screen->search({"Zulu", "Al", "", "", {}});
    EXPECT_EQ(tabs->count(), 4);
    click(2);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(edit(screen.get(), "Games")->text(), "12");
    EXPECT_EQ(season->text(), "Season 2004");
}

TEST_F(StatisticsScreenTest, EnterMovesToTheNextFieldThatTakesFocus)
{
    auto screen = open(StatRecords::Kind::Players);
    // Focus moves only inside an active window, so the test waits for activation first.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    // Every field that can take tab focus is checked, except buttons, the tab bar and widgets that
    // hand their focus to a proxy. Return must move focus to another visible, enabled field that
    // takes tab focus.
    for (QWidget* field : screen->findChildren<QWidget*>()) {
        if (!field->isVisible() || !field->isEnabled() || !(field->focusPolicy() & Qt::TabFocus) ||
            field->focusProxy() || qobject_cast<QPushButton*>(field) || qobject_cast<QTabBar*>(field))
            continue;
        field->setFocus();
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Return);
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr) << field->objectName().toStdString();
        EXPECT_NE(now, before) << field->objectName().toStdString();
        EXPECT_TRUE(now->isVisible() && now->isEnabled() && (now->focusPolicy() & Qt::TabFocus))
            << field->objectName().toStdString() << " -> " << now->objectName().toStdString();
    }
}

// A database error in a handler shows the common message and leaves the screen as it was.
TEST_F(StatisticsScreenTest, NavigationRunsUnderTheErrorTrap)
{
    struct Case
    {
        StatRecords::Kind kind;
        const char* name;
        std::function<void(StatisticsScreen&)> act;
    };
    const QList<Case> cases{
        {StatRecords::Kind::Players, "next", [](StatisticsScreen& s) { s.nextPlayer(true); }},
        {StatRecords::Kind::Players, "prev", [](StatisticsScreen& s) { s.nextPlayer(false); }},
        {StatRecords::Kind::Players, "tab",
         [](StatisticsScreen& s) {
             auto* tabs = s.findChild<QTabBar*>("SSIndexTab1");
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
         }},
        {StatRecords::Kind::Players, "find next", [](StatisticsScreen& s) { s.findNext(true); }},
        {StatRecords::Kind::Players, "yearly stats",
         [](StatisticsScreen& s) {
             s.selectSeason(2004);
             s.findChild<QPushButton*>("Command3D9")->click();
         }},
        {StatRecords::Kind::Teams, "bar",
         [](StatisticsScreen& s) {
             s.findChild<QWidget*>("sshdata1")->findChildren<QPushButton*>().at(2)->click();
         }},
    };
    for (const Case& c : cases) {
        auto screen = open(c.kind);
        const bool players = c.kind == StatRecords::Kind::Players;
        screen->search(players ? StatRecords::Criterion{"Zulu", "Al", "", "", {}}
                               : StatRecords::Criterion{"Comets", "*", "*", "*", 2005});
        const QString shown = edit(screen.get(), "Player_last_name")->text();
        // Renaming the table makes every query fail. The action must show the common run-time
        // error and leave the shown row. After the rename back, the screen can still save that
        // row.
        league.db->exec("alter table [Player info] rename to [Player info gone]");
        prompter.expectStartingWith("Description:  ", kRunTimeErrorTitle, Icon::Warning);
        c.act(*screen);
        EXPECT_TRUE(prompter.done()) << c.name;
        league.db->exec("alter table [Player info gone] rename to [Player info]");
        EXPECT_EQ(edit(screen.get(), "Player_last_name")->text(), shown) << c.name;
        // The screen still works on the row it shows.
        typeInto(screen.get(), players ? "Passing_td" : "Passing_attempts", "3");
        EXPECT_TRUE(screen->save()) << c.name;
        EXPECT_EQ(screen->records().current().value("Last Name").toString(), shown) << c.name;
    }
}

TEST_F(StatisticsScreenTest, ShortcutsAreUniqueAndSaveKeepsTheFocusInTheRecord)
{
    auto screen = open(StatRecords::Kind::Players);
    QSet<QChar> letters;
    // Mnemonic letters are compared in lower case, so "&N" and "&n" count as the same shortcut.
    for (QPushButton* button : screen->findChildren<QPushButton*>()) {
        const qsizetype at = button->text().indexOf(u'&');
        if (at < 0)
            continue;
        const QChar letter = button->text().at(at + 1).toLower();
        EXPECT_FALSE(letters.contains(letter)) << button->text().toStdString();
        letters.insert(letter);
    }
    EXPECT_EQ(screen->findChild<QPushButton*>("Command3D11")->text().remove(u'&'), "Next");
    EXPECT_EQ(screen->findChild<QPushButton*>("Command3D12")->text().remove(u'&'), "Prev");

    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    screen->search({"Zulu", "Al", "", "", {}});
    typeInto(screen.get(), "Passing_td", "12");
    // Saving with a mouse click writes the value and puts focus back into the field that was being
    // edited.
    QTest::mouseClick(screen->findChild<QPushButton*>("Command3D7"), Qt::LeftButton);
    EXPECT_EQ(value("Passing TDs", "Zulu", 2006).toInt(), 12);
    EXPECT_EQ(QApplication::focusWidget(), edit(screen.get(), "Passing_td"));
}

TEST_F(StatisticsScreenTest, YearlyStatsGroupBandRankAndSize)
{
    // Runs inside the yearly stats dialog. The header must be taller than two text lines so the
    // group band fits above the headings. Each visible column must be at least as wide as its
    // heading's size hint.
    QTimer::singleShot(0, [] {
        auto* screen = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(screen, nullptr);
        auto* grid = screen->findChild<QTableWidget*>("SSDBGrid1");
        auto* header = grid->horizontalHeader();
        // The groups sit in a band above the headings.
        EXPECT_EQ(header->objectName(), "GroupedHeader");
        EXPECT_GT(header->height(), 2 * header->fontMetrics().height());
        QStringList groups;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QString group = grid->horizontalHeaderItem(c)->data(Qt::UserRole).toString();
            if (!grid->isColumnHidden(c) && !groups.contains(group))
                groups << group;
            // No heading is cut.
            if (!grid->isColumnHidden(c)) {
                EXPECT_GE(grid->columnWidth(c), header->sectionSizeHint(c))
                    << grid->horizontalHeaderItem(c)->text().toStdString();
            }
        }
        // For a quarterback the visible groups, in order, are General, Passing, Rushing and
        // Totals.
        EXPECT_EQ(groups, (QStringList{"General", "Passing", "Rushing", "Totals"}));
        EXPECT_EQ(screen->findChild<QLabel*>("lblRankCaption")->text(), "Depth Chart Rank:");
        // The window is as wide as its grid (within the screen): no empty space beside it.
        int columns = 2 * grid->frameWidth();
        for (int c = 0; c < grid->columnCount(); ++c)
            columns += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
        const int room = screen->screen()->availableGeometry().width() - 40;
        EXPECT_EQ(grid->width(), std::min(columns, room));
        EXPECT_LE(screen->width(), grid->width() + 40);
        screen->findChild<QPushButton*>("Command3D2")->click();
    });
    showYearlyStats(league, prompter, "Arm", "Al", nullptr);
}

} // namespace
} // namespace vork
