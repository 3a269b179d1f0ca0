#include "stats/StatisticsScreen.h"

#include "app/League.h"
#include "app/Startup.h"
#include "db/Database.h"
#include "ScriptedPrompter.h"
#include "stats/StatDialogs.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace vork {
namespace {

using test::ScriptedPrompter;

class StatisticsScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        install.openLeague(league, "Alpha");
        league.db->exec(
            "insert into [Player info] ([Last Name], [First Name], [Year], [NFL Team], [Position], "
            "[Passing TDs], [Games]) values ('Zulu', 'Al', 2006, 'SD', 'QB', 10, 16), "
            "('Zulu', 'Al', 2004, 'SD', 'QB', 5, 12)");
    }
    std::unique_ptr<StatisticsScreen> open(StatRecords::Kind kind)
    {
        auto screen = std::make_unique<StatisticsScreen>(kind, league, prompter,
                                                         StatisticsScreen::Hooks{[this] { ++closed; }, {}});
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
        return screen;
    }
    static QLineEdit* edit(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
    static void type(QWidget* w, const char* name, const QString& text)
    {
        QLineEdit* e = edit(w, name);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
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
    auto* tabs = screen->findChild<QTabBar*>("SSIndexTab1");
    EXPECT_TRUE(tabs->isTabEnabled(0));
    EXPECT_FALSE(tabs->isTabEnabled(1));
    EXPECT_TRUE(tabs->isTabEnabled(2));
    EXPECT_FALSE(tabs->isTabEnabled(3));
    screen->selectSeason(2004);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(edit(screen.get(), "Games")->text(), "12");

    // Typed fantasy points stay; adjusted points of an earlier season are 0.
    type(screen.get(), "Fantasy_points", "55.5");
    EXPECT_TRUE(screen->findChild<QPushButton*>("Command3D7")->isEnabled());
    ASSERT_TRUE(screen->save());
    EXPECT_EQ(value("fantasy points", "Zulu", 2004).toDouble(), 55.5);
    EXPECT_EQ(value("adjusted fantasy points", "Zulu", 2004).toDouble(), 0);
    // Computed on save otherwise, with the same formula as the batch update.
    screen->selectSeason(2006);
    type(screen.get(), "Passing_td", "20");
    ASSERT_TRUE(screen->save());
    EXPECT_EQ(value("fantasy points", "Zulu", 2006).toDouble(), 80);
}

TEST_F(StatisticsScreenTest, RefusedSaveWritesNothingAndCloseQuestion)
{
    auto screen = open(StatRecords::Kind::Players);
    screen->search({"Zulu", "Al", "", "", {}});
    screen->findChild<QComboBox*>("nfl_team")->setEditText("XX");
    type(screen.get(), "Passing_td", "30");
    prompter.expect({"Please enter a valid NFL team code", "Error", Icon::Warning});
    EXPECT_FALSE(screen->save());
    EXPECT_EQ(value("Passing TDs", "Zulu", 2006).toInt(), 10);
    EXPECT_EQ(value("NFL Team", "Zulu", 2006).toString(), "SD");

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

    screen->startNew(true, 2005);
    EXPECT_TRUE(screen->isAdding());
    EXPECT_FALSE(screen->findChild<QPushButton*>("Command3D1")->isEnabled());
    screen->cancelNew();
    EXPECT_EQ(edit(screen.get(), "Player_last_name")->text(), "Zulu");
    EXPECT_FALSE(value("Year", "Zulu", 2005).isValid());

    screen->startNew(true, 2005);
    screen->findChild<QComboBox*>("nfl_team")->setEditText("sd");
    screen->findChild<QComboBox*>("SSDataCombo1")->setEditText("QB");
    type(screen.get(), "Passing_td", "7");
    ASSERT_TRUE(screen->save());
    EXPECT_EQ(value("NFL Team", "Zulu", 2005).toString(), "SD");
    EXPECT_TRUE(screen->findChild<QTabBar*>("SSIndexTab1")->isTabEnabled(1));

    // FindNext before any search beeps and stays (a new screen has no criterion).
    auto other = open(StatRecords::Kind::Players);
    const QString shown = edit(other.get(), "Player_last_name")->text();
    other->findNext(true);
    EXPECT_EQ(prompter.beeps(), 1);
    EXPECT_EQ(edit(other.get(), "Player_last_name")->text(), shown);

    prompter.expect({"Are you sure you want to delete the following player?\n\nAl Zulu", "Delete Player",
                     Icon::Question, Buttons::YesNo, Answer::No},
                    Answer::Yes);
    screen->deleteShown();
    EXPECT_EQ(league.db->scalar("select count(*) from [Player info] where [last name] = 'Zulu'").toInt(), 0);

    prompter.expect({"Player not found", "Search", Icon::Warning});
    screen->search({"Zulu", "", "", "", {}});
}

TEST_F(StatisticsScreenTest, FindDialogBuildsTheCriterion)
{
    FindDialog find(league, prompter, StatRecords::Kind::Players);
    find.findChild<QLineEdit*>("Text1")->setText("Sm*");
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
    screen->findNext(true);
    EXPECT_TRUE(edit(screen.get(), "Player_last_name")->text().startsWith("Sm"));
    EXPECT_EQ(prompter.beeps(), 0);

    FindDialog teams(league, prompter, StatRecords::Kind::Teams);
    teams.findChild<QLineEdit*>("Text1")->setText("Bears");
    teams.onSearch();
    EXPECT_EQ(teams.criterion().year, 2006);
}

TEST_F(StatisticsScreenTest, ListsPlaceKickingAndTeamDelete)
{
    auto screen = open(StatRecords::Kind::Players);
    screen->search({"Zulu", "Al", "", "", {}});
    QTimer::singleShot(0, [] {
        auto* lists = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(lists, nullptr);
        EXPECT_EQ(lists->objectName(), "Switches");
        lists->findChild<QCheckBox*>("SW6")->setChecked(true);
        lists->findChild<QPushButton*>("Command3D1")->click();
    });
    screen->openLists();
    EXPECT_EQ(value("sw6", "Zulu", 2006).toInt(), 1);
    EXPECT_EQ(value("sw6", "Zulu", 2004).toInt(), 0);

    screen->placeKicking({1, 2, 3, 4});
    EXPECT_EQ(edit(screen.get(), "Field_goals")->text(), "10");
    ASSERT_TRUE(screen->save());
    EXPECT_EQ(value("FG40-49", "Zulu", 2006).toInt(), 3);

    auto teams = open(StatRecords::Kind::Teams);
    teams->startNew(false, 2006);
    EXPECT_EQ(teams->findChild<QComboBox*>("SSDataCombo1")->currentText(), "DT");
    EXPECT_EQ(edit(teams.get(), "Games")->text(), "16");
    teams->cancelNew();
    teams->search({"Bears", "*", "*", "*", 2005});
    EXPECT_EQ(edit(teams.get(), "type_year")->text(), "2005");
    prompter.expect({"Are you sure you want to delete the following team?\n\nChicago Bears 2005",
                     "Delete Player", Icon::Question, Buttons::YesNo, Answer::No},
                    Answer::Yes);
    teams->deleteShown();
    EXPECT_EQ(league.db->scalar("select count(*) from [Player info] where [last name] = 'Bears'").toInt(), 3);
}

TEST_F(StatisticsScreenTest, YearlyStatsAndAddPlayer)
{
    QTimer::singleShot(0, [] {
        QWidget* screen = QApplication::activeModalWidget();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->objectName(), "Form24");
        auto* grid = screen->findChild<QTableWidget*>("SSDBGrid1");
        EXPECT_EQ(grid->rowCount(), 1 + 4);
        int hidden = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            hidden += grid->isColumnHidden(c) ? 1 : 0;
        EXPECT_EQ(hidden, 4 + 9); // Receiving and Kicking
        screen->findChild<QPushButton*>("Command3D2")->click();
    });
    showYearlyStats(league, prompter, "Manning", "Peyton", nullptr);
    prompter.expect({"There are no yearly stats for No Body", "Yearly Stats", Icon::Warning});
    showYearlyStats(league, prompter, "Body", "No", nullptr);

    AddPlayerDialog add(league, prompter);
    add.findChild<QLineEdit*>("Player_last_name")->setText("O'Brien");
    add.findChild<QLineEdit*>("Player_first_name")->setText("Pat");
    prompter.expect({"NFL team can not be blank", "Error", Icon::Warning});
    EXPECT_FALSE(add.save());
    add.findChild<QComboBox*>("nfl_team")->setEditText("NE");
    add.findChild<QComboBox*>("SSDataCombo1")->setEditText("WR");
    EXPECT_TRUE(add.save());
    EXPECT_EQ(add.savedLastName(), "O'Brien");
    EXPECT_EQ(value("Position", "O'Brien", 2006).toString(), "WR");
    EXPECT_EQ(value("sort key", "O'Brien", 2006).toInt(), 3);
}

} // namespace
} // namespace vork
