// The Reporting Menu and its dialogs: what each button sends to the report
// engine, and the option rules of the dialogs.
#include "base/League.h"
#include "db/Database.h"
#include "reports/PreviousSeasonsDialog.h"
#include "reports/ProjectedPointsDialog.h"
#include "reports/ReportDestinations.h"
#include "reports/ReportDialogs.h"
#include "reports/ReportRun.h"
#include "ShellFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace vork {
namespace {

using test::settle;

// The layouts of the reports, as small as the engine takes. Each names its
// own file in its page header, so that a test sees which one ran.
void writeLayout(const QString& folder, const QString& name, const QString& table)
{
    // The folder is joined to the name with no separator added, so it must already end with one.
    QFile file(folder + name + ".rpt");
    // ASSERT_TRUE here leaves only writeLayout, not the calling test, which then goes on without
    // this layout.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QString text = "[report]\ntable = " + table + "\n";
    // The ranking reports' formulas name the table the scratch one copies.
    if (table == "temp players")
        text += "alias = player info\n";
    // CapturedReports takes the first header line as Sent::layout, so this line is how a test
    // learns which .rpt ran.
    text += "[page header]\nline = " + name + "\n";
    // The field name also serves as the caption, so each column section costs one call.
    const auto column = [&text](const char* field, const char* format) {
        text += QStringLiteral("[column]\nfield = %1\ncaption = %1\nformat = %2\n").arg(field, format);
    };
    // The standings layout reads the team table. Player layouts put @player at cell 0, position at
    // 1, year at 2 and fantasy team name at 3, the indices that column() and teamQuarterbacks()
    // rely on.
    if (table == "fantasy team names") {
        column("Team name", "text");
        column("Predicted FP", "1dec");
        column("ranking", "text");
    } else {
        column("@player", "text");
        column("position", "text");
        column("year", "text");
        column("fantasy team name", "text");
        column("fantasy points", "1dec");
    }
    file.write(text.toUtf8());
}

// Writes 13 layouts on player info, 4 on temp players and projstd on the team names table,
// covering every layout these tests expect a button or option to choose.
void writeLayouts(const QString& folder)
{
    for (const char* name : {"depth", "dollar", "dollarpos", "draftsum", "draftwor", "draftwo2", "fantrost",
                             "fantrostcd", "lists", "prev", "prevpos", "prevall", "prevallp"})
        writeLayout(folder, name, "player info");
    for (const char* name : {"fp", "fppos", "fpteam", "fpposcd"})
        writeLayout(folder, name, "temp players");
    writeLayout(folder, "projstd", "fantasy team names");
}

// A report that reached its destination.
struct Sent
{
    // Filled from headerLines[0] of the delivered content.
    QString layout; // the file it ran, from its page header
    QString title;
    QList<QStringList> rows;
    // Lets a test see which output the menu's option sent the report to.
    ReportDestination destination;
};

// Takes what the report engine would deliver, for the lifetime of the object.
class CapturedReports
{
public:
    // Both fixtures hold one of these as a member, so the hook is in place for the whole test body
    // and is removed when the fixture is destroyed.
    CapturedReports()
    {
        ReportDestinations::setDeliveryForTests([this](const ReportContent& content, ReportDestination to) {
            // Only Row lines are kept, so rows.size() counts data rows and leaves out other kinds
            // of line.
            Sent sent{content.headerLines.value(0), content.title, {}, to};
            for (const ReportLine& line : content.lines) {
                if (line.kind == ReportLine::Row)
                    sent.rows << line.cells;
            }
            reports << sent;
            // whenSent runs inside delivery, while the report is still in progress, which lets
            // tests inject clicks or Execute calls mid-run.
            if (whenSent)
                whenSent();
            return true;
        });
    }
    // Setting an empty function removes the hook.
    ~CapturedReports() { ReportDestinations::setDeliveryForTests({}); }

    QList<Sent> reports;
    // Empty by default. Tests assign it to act during a run and clear it before a later run that
    // should not re-enter.
    std::function<void()> whenSent;
};

// Uses EXPECT rather than ASSERT, so a missing widget records a failure and returns nullptr;
// callers that go on to use the widget must check it, as click() does.
template <typename T> T* child(QWidget* parent, const char* name)
{
    auto* widget = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Shortcuts (Enter, Escape) reach the active window only.
void activate(QWidget* window)
{
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

void click(QWidget* parent, const char* name)
{
    auto* button = child<QAbstractButton>(parent, name);
    ASSERT_NE(button, nullptr);
    button->click();
}

// Counts rows whose cell at index equals value. row.value() returns an empty string for a short
// row, so a missing cell counts as a mismatch instead of crashing.
int column(const Sent& sent, int index, const QString& value)
{
    int count = 0;
    for (const QStringList& row : sent.rows)
        count += row.value(index) == value;
    return count;
}

// Cell 0 is the @player column, so rows whose player text starts with "Team QB" are counted.
int teamQuarterbacks(const Sent& sent)
{
    int count = 0;
    for (const QStringList& row : sent.rows)
        count += row.value(0).startsWith("Team QB");
    return count;
}

// ---- The menu, through the shell --------------------------------------------

class ReportingMenuTest : public test::ShellFixture
{
protected:
    // prepare edits the database through its own shared connection inside openAlpha's callback,
    // after the layouts are written, so the league shown reads the changed data. On the main menu
    // Command3D4 leads to Form5, the Reporting Menu.
    void openMenu(const std::function<void(Database&)>& prepare = {})
    {
        openAlpha([this, prepare] {
            writeLayouts(install.path());
            if (prepare) {
                auto db = Database::open(install.file("Alpha.vrk"), OpenMode::Shared);
                prepare(*db);
            }
        });
        press("Command3D4");
        ASSERT_EQ(current(), "Form5");
    }
    QWidget* menu() const { return controller.currentWindow(); }

    // Built with the fixture, so every report a test triggers is caught and none reaches a real
    // destination.
    CapturedReports captured;
};

TEST_F(ReportingMenuTest, OpensFromTheMainMenuWithEveryButtonAndEscapeGoesBack)
{
    openMenu();
    EXPECT_EQ(menu()->windowTitle(), "Reporting Menu");
    // The reporting menu and its dialogs disable the window's close command, so leaving takes
    // Escape or a button.
    EXPECT_TRUE(static_cast<ManagedWindow*>(menu())->closeCommandDisabled());
    // Object name and caption pairs; "&" marks the mnemonic letter.
    const std::pair<const char*, const char*> buttons[] = {{"Command3D1", "&Projected Fantasy Points"},
                                                           {"Command3D3", "Previous &Seasons"},
                                                           {"Command3D4", "&Fantasy Rosters"},
                                                           {"Command3D8", "Draft &Worksheet"},
                                                           {"Command3D10", "Player Dollar &Value"},
                                                           {"SSCommand1", "&Lists"},
                                                           {"Command3D6", "&Draft Summary"},
                                                           {"Command3D9", "Depth &Chart"},
                                                           {"Command3D7", "Pro&jected Standings"},
                                                           {"Command3D5", "P&rinter Setup"},
                                                           {"Command3D2", "&Main Menu"}};
    for (const auto& [name, caption] : buttons) {
        auto* button = child<QPushButton>(menu(), name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), caption);
        EXPECT_TRUE(button->isEnabled()) << name;
    }
    // Escape only reaches the active window, so the menu is activated first; it returns to Form1.
    activate(menu());
    QTest::keyClick(menu(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(current(), "Form1");
}

TEST_F(ReportingMenuTest, DestinationAndCopiesSetTheLeagueValuesAndComeBack)
{
    openMenu();
    // A reportOutput of N corresponds to the radio button Option3D<N>.
    const QString shown = QStringLiteral("Option3D%1").arg(league.reportOutput);
    EXPECT_TRUE(child<QRadioButton>(menu(), qPrintable(shown))->isChecked());
    // The order 2, 3, 4, 1, 4 checks each value plus a change back. It ends on 4, which the later
    // return through a dialog and the destination check depend on.
    const std::pair<const char*, int> options[] = {
        {"Option3D2", 2}, {"Option3D3", 3}, {"Option3D4", 4}, {"Option3D1", 1}, {"Option3D4", 4}};
    for (const auto& [name, value] : options) {
        click(menu(), name);
        EXPECT_EQ(league.reportOutput, value) << name;
    }

    auto* copies = child<QLineEdit>(menu(), "copies");
    ASSERT_NE(copies, nullptr);
    EXPECT_EQ(copies->text(), QString::number(league.reportCopies));
    activate(menu());
    copies->setFocus();
    QCoreApplication::processEvents();
    // Because the old text is selected, typing replaces it instead of appending to it.
    EXPECT_EQ(copies->selectedText(), copies->text()); // whole text selected on entry
    QTest::keyClicks(copies, "3x75");
    EXPECT_EQ(copies->text(), "37"); // digits only, two at most
    // The league value follows each keystroke, not only on leaving the field.
    EXPECT_EQ(league.reportCopies, 37);
    QTest::keyClick(copies, Qt::Key_Backspace);
    // Backspace leaves "3", and the league follows at once.
    EXPECT_EQ(league.reportCopies, 3);

    // Back through a dialog: the menu shows the values it set.
    press("Command3D8");
    // Going out to a dialog and back rebuilds the menu, so the checks below show it reading the
    // league values again.
    ASSERT_EQ(current(), "DraftWorksheet");
    press("Command3D2");
    ASSERT_EQ(current(), "Form5");
    EXPECT_TRUE(child<QRadioButton>(menu(), "Option3D4")->isChecked());
    EXPECT_EQ(child<QLineEdit>(menu(), "copies")->text(), "3");

    // The report goes where the option says.
    press("Command3D6");
    // Draft Summary runs straight from the menu with no dialog. Output option 4, set above,
    // delivers as PlainTextHtml.
    ASSERT_EQ(captured.reports.size(), 1);
    EXPECT_EQ(captured.reports.at(0).destination, ReportDestination::PlainTextHtml);
}

// Each dialog opens in place of the menu, Enter executes it (the dialog
// stays) and Escape goes back to the menu.
TEST_F(ReportingMenuTest, EachDialogExecutesOnEnterAndLeavesOnEscape)
{
    openMenu();
    // Per menu button: the dialog form it opens, that form's caption, and the layout and title its
    // default options run.
    const struct
    {
        const char* button;
        const char* form;
        const char* caption;
        const char* layout;
        const char* title;
    } dialogs[] = {
        {"Command3D1", "form9", "Projected Fantasy Points", "fp", "Predicted Fantasy Points - All"},
        {"Command3D3", "Form16", "Previous Seasons", "prev", "Previous Seasons"},
        {"Command3D4", "RosterQual", "Fantasy Rosters", "fantrost", "Fantasy Rosters"},
        {"Command3D8", "DraftWorksheet", "Draft Worksheet", "draftwor", "Draft Worksheet"},
        {"Command3D10", "DollarValueRpt", "Player Dollar Value", "dollar", "Player Dollar Value"},
        {"SSCommand1", "ListsRpt", "Lists", "lists", "Lists"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.form);
        // Cleared each round, so the count checked below belongs to this dialog alone.
        captured.reports.clear();
        press(d.button);
        ASSERT_EQ(current(), d.form);
        // A dialog replaces the menu instead of opening over it.
        EXPECT_EQ(test::visibleScreens(), QStringList{d.form}); // the menu has gone
        QWidget* dialog = controller.currentWindow();
        EXPECT_EQ(dialog->windowTitle(), d.caption);
        EXPECT_TRUE(static_cast<ManagedWindow*>(dialog)->closeCommandDisabled());
        // The focus starts on the options; Tab then reaches "&Execute" and "E&xit".
        activate(dialog);
        // Focus starts on an option, not on a push button.
        EXPECT_FALSE(qobject_cast<QPushButton*>(QApplication::focusWidget()));
        // In each dialog Command3D1 is Execute and Command3D2 is Exit, in that tab order.
        EXPECT_EQ(child<QPushButton>(dialog, "Command3D1")->nextInFocusChain()->objectName(), "Command3D2");
        QTest::keyClick(dialog, Qt::Key_Return);
        settle();
        ASSERT_EQ(captured.reports.size(), 1);
        EXPECT_EQ(captured.reports.at(0).layout, d.layout);
        EXPECT_EQ(captured.reports.at(0).title, d.title);
        // Execute keeps the dialog open, so one dialog can run several reports.
        EXPECT_EQ(current(), d.form);
        QTest::keyClick(dialog, Qt::Key_Escape);
        settle();
        EXPECT_EQ(current(), "Form5");
    }
}

// A league that leaves out tight ends and drafts any number of quarterbacks.
TEST_F(ReportingMenuTest, DepthChartLeavesOutThePositionsTheLeagueDoesNotUse)
{
    // Sets TE to 0 and QB to "U" before the league is opened, so the depth chart drops TE but
    // keeps QB.
    openMenu([](Database& db) {
        db.exec("update [positions] set [max_draftees] = '0' where [code] = 'TE'");
        db.exec("update [positions] set [max_draftees] = 'U' where [code] = 'QB'");
    });
    press("Command3D9");
    ASSERT_EQ(captured.reports.size(), 1);
    const Sent& sent = captured.reports.at(0);
    EXPECT_EQ(sent.layout, "depth");
    EXPECT_EQ(sent.title, "Depth Chart");
    EXPECT_EQ(column(sent, 1, "TE"), 0);
    EXPECT_GT(column(sent, 1, "QB"), 0);
    // The depth chart leaves out Team QB rows, and every row belongs to the league's season.
    EXPECT_EQ(teamQuarterbacks(sent), 0);
    EXPECT_EQ(column(sent, 2, QString::number(league.season())), sent.rows.size());
}

// A click that long work lets through, or the second of a double click,
// does not start the report again while it runs.
TEST_F(ReportingMenuTest, AClickWhileAReportRunsIsDropped)
{
    openMenu();
    // Clicks Draft Summary again while the first run is still delivering; that second click must
    // be dropped.
    captured.whenSent = [this] { child<QPushButton>(menu(), "Command3D6")->click(); };
    press("Command3D6");
    EXPECT_EQ(captured.reports.size(), 1);
    // Cleared so the next press is not re-entered, showing that the button works once the run has
    // ended.
    captured.whenSent = {};
    press("Command3D6"); // and the button works again afterwards
    EXPECT_EQ(captured.reports.size(), 2);
}

TEST_F(ReportingMenuTest, ProjectedStandingsRefusesWithoutADraftOrTeams)
{
    const struct
    {
        const char* setup;
        const char* refusal;
    } cases[] = {
        {"update [draft info] set [overall pick] = 0", "There is no draft in progress."},
        {"update [draft info] set [overall pick] = 5",
         "You must enter Fantasy Team Names in League Maintenance first"},
    };
    // With no teams, the overall pick alone decides which refusal appears.
    openMenu([](Database& db) { db.exec("delete from [fantasy team names]"); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        // Runs through the already open league's connection after the menu is shown. An overall
        // pick of 0 means no draft in progress; a nonzero pick gets past that check and hits the
        // missing teams.
        league.database().exec(c.setup);
        // The prompter is told which warning to expect before the press that raises it.
        prompter.expect({c.refusal, "Error", Icon::Warning});
        press("Command3D7");
        EXPECT_TRUE(captured.reports.isEmpty());
        EXPECT_EQ(current(), "Form5");
    }
}

// Each team's best starters count, as many as the positions table asks for
// now (changed after the league was opened); ties rank in file order.
TEST_F(ReportingMenuTest, ProjectedStandingsComputesThenReports)
{
    // Three teams, an overall pick of 999 so a draft counts as in progress, and all ownership
    // cleared, so only the four QBs inserted below count.
    openMenu([](Database& db) {
        db.exec("delete from [fantasy team names]");
        for (const char* team : {"Aces", "Bears", "Colts"})
            db.exec("insert into [fantasy team names] ([Team name]) values (?)", {QString::fromLatin1(team)});
        db.exec("update [draft info] set [overall pick] = 999");
        db.exec("update [player info] set [fantasy team name] = null");
        const auto give = [&db](const char* last, const char* team, double points) {
            db.exec("insert into [player info] ([last name], [first name], [year], [position], "
                    "[fantasy team name], [fantasy points]) values (?, 'Test', "
                    "(select [current year] from [league info]), 'QB', ?, ?)",
                    {QString::fromLatin1(last), QString::fromLatin1(team), points});
        };
        give("One", "Aces", 300);
        give("Two", "Aces", 200);
        give("Three", "Bears", 250);
        give("Four", "Colts", 250);
    });
    // Changed after the league was opened, with zero starters everywhere but QB. Each team's best
    // two QBs then count: Aces 300+200=500, Bears 250, Colts 250.
    league.database().exec("update [positions] set [min_starters] = 0");
    league.database().exec("update [positions] set [min_starters] = 2 where [code] = 'QB'");
    press("Command3D7");
    ASSERT_EQ(captured.reports.size(), 1);
    const Sent& sent = captured.reports.at(0);
    EXPECT_EQ(sent.layout, "projstd");
    EXPECT_EQ(sent.title, "Projected Standings");
    // The league's cached starters follow the changed table, which shows that the computation
    // re-reads it.
    EXPECT_EQ(league.minStarters.value("QB"), 2);
    // The standings are read back from the team table the computation writes, not from the
    // delivered rows.
    QSqlQuery q = league.database().query(
        "select [Team name], [Predicted FP], [ranking] from [fantasy team names] order by [ranking]");
    QStringList standings;
    while (q.next())
        standings << QStringLiteral("%1 %2 %3")
                         .arg(q.value(0).toString())
                         .arg(q.value(1).toDouble())
                         .arg(q.value(2).toInt());
    // Bears and Colts tie on 250 and are ranked 2 and 3 in insertion order.
    EXPECT_EQ(standings, QStringList({"Aces 500 1", "Bears 250 2", "Colts 250 3"}));
}

TEST_F(ReportingMenuTest, AMissingLayoutFailsWithItsCodeAndTheDialogStays)
{
    openMenu();
    // Option3D2 in the Draft Worksheet selects draftwo2, the file removed here.
    QFile::remove(install.file("draftwo2.rpt"));
    press("Command3D8");
    click(controller.currentWindow(), "Option3D2");
    prompter.expectStartingWith("Error Code: 510", "Report Failed", Icon::Warning);
    // Command3D1 is the dialog's Execute; the run fails with error 510, nothing is delivered, and
    // the dialog stays current.
    press("Command3D1");
    EXPECT_TRUE(captured.reports.isEmpty());
    EXPECT_EQ(current(), "DraftWorksheet");
}

// ---- The dialogs, on a league of their own ----------------------------------

class ReportDialogTest : public ::testing::Test
{
public:
    // Opens Alpha directly into the fixture's League without the shell, then writes the layouts
    // beside it.
    void SetUp() override
    {
        install.openLeague(league, "Alpha");
        writeLayouts(install.path());
    }
    // The third argument is the dialog's leave callback. It only counts calls in left, so tests
    // can check that Exit was not acted on during a run.
    template <typename Dialog> std::unique_ptr<Dialog> open()
    {
        return std::make_unique<Dialog>(league, prompter, [this] { ++left; });
    }

    test::TempInstall install{{2025}};
    League league;
    test::ScriptedPrompter prompter;
    CapturedReports captured;
    int left = 0;
};

TEST_F(ReportDialogTest, ListsLeaveOutDraftedPlayersUnlessAsked)
{
    Database& db = league.database();
    // Clears every sw1 mark and all ownership. The first six current-season rows are then marked,
    // and the first two of those are given to Aces.
    db.exec("update [player info] set [sw1] = 0, [fantasy team name] = null");
    db.exec("update [player info] set [sw1] = 1 where rowid in (select rowid from [player info] "
            "where [year] = ? order by rowid limit 6)",
            {league.season()});
    db.exec("update [player info] set [fantasy team name] = 'Aces' where rowid in (select rowid from "
            "[player info] where [sw1] = 1 order by rowid limit 2)");
    auto dialog = open<ListsReportDialog>();
    auto* lists = child<QComboBox>(dialog.get(), "SSDBCombo1");
    // Eight lists are offered, and the default one is the list fed by the sw1 marks, as the row
    // counts below show.
    ASSERT_EQ(lists->count(), 8);
    EXPECT_EQ(lists->currentText(), "Age is a concern");
    // Undrafted only gives 6-2=4 rows; including drafted gives all 6, two of them with Aces in
    // cell 3.
    const std::pair<bool, int> cases[] = {{false, 4}, {true, 6}};
    for (const auto& [drafted, rows] : cases) {
        child<QCheckBox>(dialog.get(), "SSCheck1")->setChecked(drafted);
        dialog->execute();
        const Sent& sent = captured.reports.last();
        EXPECT_EQ(sent.rows.size(), rows) << drafted;
        EXPECT_EQ(column(sent, 3, "Aces"), drafted ? 2 : 0);
    }
}

TEST_F(ReportDialogTest, DialogOptionsChooseTheirReport)
{
    const struct
    {
        // A generic lambda receives the fixture, so calling its member template needs the template
        // keyword.
        std::function<std::unique_ptr<ReportDialog>(ReportDialogTest&)> open;
        QList<const char*> clicks;
        const char* layout;
        const char* title;
    } cases[] = {
        {[](auto& t) { return t.template open<DollarValueDialog>(); },
         {"dollar_position"},
         "dollarpos",
         "Player Dollar Value"},
        {[](auto& t) { return t.template open<DollarValueDialog>(); },
         {"nfl_team"},
         "dollar",
         "Player Dollar Value"},
        {[](auto& t) { return t.template open<FantasyRostersDialog>(); },
         {"sort_round", "Check3D1"},
         "fantrost",
         "Fantasy Rosters"},
        {[](auto& t) { return t.template open<FantasyRostersDialog>(); },
         {"SSCheck2"},
         "fantrostcd",
         "Fantasy Rosters"},
        {[](auto& t) { return t.template open<DraftWorksheetDialog>(); },
         {"Option3D2"},
         "draftwo2",
         "Draft Worksheet"},
        {[](auto& t) { return t.template open<ProjectedPointsDialog>(); },
         {"by_team"},
         "fpteam",
         "Predicted Fantasy Points - By Team"},
        {[](auto& t) { return t.template open<ProjectedPointsDialog>(); },
         {"SSCheck2"},
         "fpposcd",
         "Quick Reference Ranking"},
        {[](auto& t) { return t.template open<PreviousSeasonsDialog>(); },
         {"year_all", "position"},
         "prevallp",
         "Previous Seasons"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        // Each case gets a new dialog with default options, so earlier clicks do not carry over.
        auto dialog = c.open(*this);
        for (const char* name : c.clicks)
            click(dialog.get(), name);
        dialog->execute();
        ASSERT_FALSE(captured.reports.isEmpty());
        EXPECT_EQ(captured.reports.last().layout, c.layout);
        EXPECT_EQ(captured.reports.last().title, c.title);
        // A non-empty result shows the chosen layout also selected real rows.
        EXPECT_FALSE(captured.reports.last().rows.isEmpty());
    }
}

// "Position" keeps the best N at each position; the condensed version ignores the rest.
TEST_F(ReportDialogTest, ProjectedPointsPrintsTheTopAtEachPosition)
{
    // By position with a count of 3: each of the five positions checked yields exactly three rows.
    auto dialog = open<ProjectedPointsDialog>();
    click(dialog.get(), "by_position");
    auto* count = child<QLineEdit>(dialog.get(), "print_top");
    count->setText("3");
    dialog->execute();
    ASSERT_EQ(captured.reports.size(), 1);
    const Sent& sent = captured.reports.at(0);
    EXPECT_EQ(sent.layout, "fppos");
    EXPECT_EQ(sent.title, "Predicted Fantasy Points - By Position");
    for (const char* position : {"QB", "RB", "WR", "TE", "K"})
        EXPECT_EQ(column(sent, 1, position), 3) << position;
}

TEST_F(ReportDialogTest, ProjectedPointsCountFollowsTheChoices)
{
    const struct
    {
        QList<const char*> clicks; // after typing 12 into the count
        bool shown;
        const char* count;
        const char* label;
    } cases[] = {
        {{}, true, "12", "players"},
        {{"by_position"}, true, "12", "players at each position"},
        {{"by_team"}, false, "999", "players"},
        {{"by_team", "Fantasy_points"}, false, "999", "players"},
        {{"by_team", "all"}, true, "999", "players"},
        {{"Player_name"}, false, "999", "players"},
        // Player Name keeps the count at 999 when All or Position is chosen again.
        {{"Player_name", "all"}, false, "999", "players"},
        {{"Player_name", "by_position"}, false, "999", "players at each position"},
        {{"Player_name", "by_position", "adjusted"}, true, "999", "players at each position"},
    };
    for (const auto& c : cases) {
        auto dialog = open<ProjectedPointsDialog>();
        // Shown so isVisible reflects the dialog's own hiding of the count, since widgets of an
        // unshown window always report false.
        dialog->show();
        auto* count = child<QLineEdit>(dialog.get(), "print_top");
        // The count starts at 999 in a new dialog.
        EXPECT_EQ(count->text(), "999");
        count->setText("12");
        QString trace = "12";
        for (const char* name : c.clicks) {
            click(dialog.get(), name);
            trace += QStringLiteral(", ") + name;
        }
        SCOPED_TRACE(trace.toStdString());
        EXPECT_EQ(count->isVisible(), c.shown);
        EXPECT_EQ(child<QLabel>(dialog.get(), "players_label")->isVisible(), c.shown);
        // Choices that hide the count also reset it to 999, and it stays there when the count is
        // shown again.
        EXPECT_EQ(count->text(), c.count);
        EXPECT_EQ(child<QLabel>(dialog.get(), "players_label")->text(), c.label);
    }
}

// Each case sets the text directly and then clicks one arrow. The arrows stay within 1 to 100: 999
// is left unchanged by Up, and empty text becomes 1.
TEST_F(ReportDialogTest, ProjectedPointsSpinnerStopsAtOneAndAHundred)
{
    auto dialog = open<ProjectedPointsDialog>();
    auto* count = child<QLineEdit>(dialog.get(), "print_top");
    const struct
    {
        const char* from;
        const char* arrow;
        const char* to;
    } cases[] = {{"5", "UpDown1Up", "6"},     {"99", "UpDown1Up", "100"}, {"100", "UpDown1Up", "100"},
                 {"999", "UpDown1Up", "999"}, {"2", "UpDown1Down", "1"},  {"1", "UpDown1Down", "1"},
                 {"", "UpDown1Up", "1"}};
    for (const auto& c : cases) {
        count->setText(c.from);
        click(dialog.get(), c.arrow);
        EXPECT_EQ(count->text(), c.to) << c.from << " " << c.arrow;
    }
    count->setText("50");
    // The Up and Down keys in the field step the count like the arrows.
    QTest::keyClick(count, Qt::Key_Up);
    EXPECT_EQ(count->text(), "51");
    QTest::keyClick(count, Qt::Key_Down);
    QTest::keyClick(count, Qt::Key_Down);
    EXPECT_EQ(count->text(), "49");
}

// A league of 2025 offers the three seasons before it; a season prints only its own rows.
TEST_F(ReportDialogTest, PreviousSeasonsOffersTheSeasonsBeforeTheLeagues)
{
    League recent;
    // A separate league with season 2025, so the years offered follow from that season alone.
    install.createLeague("Recent", 2025);
    install.openLeague(recent, "Recent");
    ASSERT_EQ(recent.season(), 2025);
    PreviousSeasonsDialog dialog(recent, prompter, [] {});
    QStringList offered;
    // Only radio buttons named year_ are collected, in findChildren order, which the expected list
    // relies on.
    for (QRadioButton* option : dialog.findChildren<QRadioButton*>()) {
        if (option->objectName().startsWith("year_"))
            offered << option->text();
    }
    EXPECT_EQ(offered, QStringList({"2024", "2023", "2022", "All"}));
    EXPECT_TRUE(child<QRadioButton>(&dialog, "year_2024")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(&dialog, "Fantasy_points")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&dialog, "Include_frozen")->isChecked());
    auto* projected = child<QCheckBox>(&dialog, "include_predicted");
    // The projection can only be added when all seasons are chosen.
    EXPECT_FALSE(projected->isEnabled());

    // "All": by name, no ranking by points, the projection may come along.
    click(&dialog, "year_all");
    EXPECT_TRUE(child<QRadioButton>(&dialog, "Player_name")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(&dialog, "Fantasy_points")->isEnabled());
    EXPECT_TRUE(projected->isEnabled());
    projected->setChecked(true);
    dialog.execute();
    ASSERT_EQ(captured.reports.size(), 1);
    EXPECT_EQ(captured.reports.at(0).layout, "prevall");
    // With All and the projection checked, the league's own 2025 rows appear in cell 2.
    EXPECT_GT(column(captured.reports.at(0), 2, "2025"), 0);

    // Picking a single season unchecks and disables the projection again and re-enables ranking by
    // points.
    click(&dialog, "year_2023");
    EXPECT_TRUE(child<QRadioButton>(&dialog, "Fantasy_points")->isEnabled());
    EXPECT_FALSE(projected->isChecked());
    EXPECT_FALSE(projected->isEnabled());
    dialog.execute();
    ASSERT_EQ(captured.reports.size(), 2);
    const Sent& sent = captured.reports.at(1);
    EXPECT_EQ(sent.layout, "prev");
    EXPECT_FALSE(sent.rows.isEmpty());
    // A single season prints only its own year: every row carries 2023.
    EXPECT_EQ(column(sent, 2, "2023"), sent.rows.size());
}

// Execute that arrives again while the report runs is dropped; Exit waits too.
TEST_F(ReportDialogTest, ExecuteDoesNotRunTwiceAtOnce)
{
    auto dialog = open<DraftWorksheetDialog>();
    // During the run this tries three ways to re-enter: a direct execute(), the Return key and the
    // Exit button.
    captured.whenSent = [&dialog] {
        dialog->execute();
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        child<QPushButton>(dialog.get(), "Command3D2")->click();
    };
    dialog->execute();
    // Only one report ran, the leave callback never fired, and Execute is enabled again once the
    // run ends.
    EXPECT_EQ(captured.reports.size(), 1);
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(child<QPushButton>(dialog.get(), "Command3D1")->isEnabled());
}

} // namespace
} // namespace vork
