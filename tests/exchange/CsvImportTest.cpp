// The import of projections and statistics from CSV and TSV files: reading,
// column mapping, the matching cascade, the preview and the write.
#include "base/League.h"
#include "base/Progress.h"
#include "ChildCli.h"
#include "db/Database.h"
#include "exchange/ColumnMapping.h"
#include "exchange/ImportMemory.h"
#include "exchange/PlayerMatcher.h"
#include "exchange/ProjectionImport.h"
#include "exchange/TableFile.h"
#include "FixturePlayers.h"
#include "SilentPrompter.h"
#include "TempInstall.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace vork {
namespace {

// A Progress that shows nothing and only counts calls to step(), so a test can cancel an import
// after a chosen number of rows.
class NoProgress : public Progress
{
public:
    void begin(const QString&, const QString&, const QString&) override {}
    void setPercent(int) override {}
    void step() override { ++steps; }
    // Cancellation is off while cancelAt is zero. With cancelAt = 3, the first two steps report
    // not cancelled and the third step turns it on.
    bool cancelled() const override { return cancelAt > 0 && steps >= cancelAt; }
    int steps = 0;
    int cancelAt = 0;
};

// A league of the 2006 master whose players are a handful of our own: two
// of one name told apart by a team tag, names with suffixes and initials,
// a player seen only in the season before, one whose stats are locked.
class CsvImportTest : public ::testing::Test
{
public:
    // Each test gets a fresh install with a league named "Csv". The database pointer and season
    // are kept for the helpers, and the fixture players are written before the test body runs.
    void SetUp() override
    {
        install.openLeague(league, "Csv");
        db = league.db.get();
        season = league.season();
        resetPlayers();
    }

    // Empties [Player info] and writes the fixture rows again, so each test or loop case starts
    // from the same players. Jefferson's row carries lock_stats = 1 with 1000 receiving yards and
    // age 24. Adams has a row only for the season before. The two Mike Williams rows differ in
    // first name and team, SD and TB.
    void resetPlayers()
    {
        db->exec("delete from [Player info]");
        using test::Season;
        test::addSeasons(*db, {
                                  Season{"Jefferson",
                                         "Justin",
                                         season,
                                         "MIN",
                                         "WR",
                                         {{"lock_stats", 1}, {"receiving yards", 1000}, {"Player Age", 24}}},
                                  Season{"Metcalf", "DK", season, "SEA", "WR"},
                                  Season{"Walker III", "Kenneth", season, "SEA", "RB"},
                                  Season{"Harrison", "Marvin", season, "IND", "WR"},
                                  Season{"Adams", "Davante", season - 1, "OAK", "WR"},
                                  Season{"Williams", "Mike", season, "SD", "WR"},
                                  Season{"Williams", "Mike (TB)", season, "TB", "WR"},
                                  Season{"Allen", "Josh", season, "BUF", "QB"},
                                  Season{"Brooks", "Chris", season, "GB", "RB"},
                              });
    }

    // Writes the bytes into the temporary directory and returns the path. Calls without a name all
    // use "file.csv". A failed open is only a non-fatal expectation, so the path is still
    // returned.
    QString write(const QByteArray& bytes, const QString& name = "file.csv")
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Reads one column of a player's row for a year, with 0 meaning the league's season. The
    // column name is spliced into the SQL through bracket(), while names and year are bound
    // parameters. When no row exists the result is an invalid QVariant, which the tests use to
    // prove a row was never added.
    QVariant value(const QString& last, const QString& first, const QString& column, int year = 0)
    {
        return db->scalar(
            QStringLiteral("select %1 from [Player info] where [Last Name] = ? and [First Name] = ? "
                           "and [Year] = ?")
                .arg(bracket(column)),
            {last, first, year ? year : season});
    }

    // Writes through ProjectionImport::apply with a prompter that asks nothing and the league's
    // fantasy-point options, so points are recomputed as in a real import.
    ProjectionImport::Outcome apply(ProjectionImport& import, NoProgress& progress)
    {
        test::SilentPrompter prompter;
        return import.apply(progress, prompter, FantasyPointUpdate::optionsOf(league));
    }

    // Members are destroyed in reverse order of declaration, so the league and the temporary files
    // go before the install they live in.
    test::TempInstall install;
    League league;
    Database* db = nullptr;
    int season = 0;
    QTemporaryDir files;
};

// Initials with or without dots or spaces, case, the suffixes Jr, II and III, apostrophes,
// hyphens, accents and a parenthesised team tag must all normalise to one key. Jr and II even
// compare equal to each other.
TEST(PlayerNamesTest, SpellingsOfOneNameCompareEqual)
{
    const QList<std::pair<const char*, const char*>> same = {
        {"D.K. Metcalf", "DK Metcalf"},
        {"D K Metcalf", "dk metcalf"},
        {"Kenneth Walker III", "Kenneth Walker"},
        {"Marvin Harrison Jr.", "Marvin Harrison"},
        {"Odell Beckham Jr", "odell beckham"},
        {"Amon-Ra St. Brown", "AmonRa St Brown"},
        {"Ja'Marr Chase", "JaMarr Chase"},
        {"José Martínez", "Jose Martinez"},
        {"Josh (JAX) Allen", "Josh Allen"},
        {"A.J. Brown", "AJ Brown"},
        {"Michael Pittman Jr", "Michael Pittman II"},
    };
    for (const auto& [a, b] : same)
        EXPECT_EQ(PlayerNames::normalise(a), PlayerNames::normalise(b)) << a << " / " << b;
    // Dropping punctuation must not merge different initials: "DJ" and "D" stay apart.
    EXPECT_NE(PlayerNames::normalise("DJ Moore"), PlayerNames::normalise("D Moore"));
    EXPECT_NE(PlayerNames::normalise("Mike Williams"), PlayerNames::normalise("Mike Evans"));
}

// The team check is handed to parseCell as a callback, so only codes the TeamCodes list accepts
// are split off a name cell. The team is returned as written in the cell: "LA" stays "LA" and is
// not resolved.
TEST(PlayerNamesTest, NameCellsWithExtraText)
{
    const TeamCodes teams(QStringList{"MIN", "SEA", "NE", "LAR"});
    const auto isTeam = [&teams](const QString& code) { return teams.isCode(code); };
    struct Case
    {
        const char* cell;
        const char* first;
        const char* last;
        const char* team;
        const char* position;
    };
    // "Last, First" is swapped into first and last name with no team or position. A suffix such as
    // III stays in the last name, and a cell with only a name leaves team and position empty.
    const Case cases[] = {
        {"Justin Jefferson MIN WR", "Justin", "Jefferson", "MIN", "WR"},
        {"Justin Jefferson (MIN - WR)", "Justin", "Jefferson", "MIN", "WR"},
        {"Jefferson, Justin", "Justin", "Jefferson", "", ""},
        {"Kenneth Walker III SEA RB", "Kenneth", "Walker III", "SEA", "RB"},
        {"Amon-Ra St. Brown", "Amon-Ra", "St. Brown", "", ""},
        {"Cooper Kupp LA WR", "Cooper", "Kupp", "LA", "WR"},
        {"Stefon Diggs", "Stefon", "Diggs", "", ""},
    };
    for (const Case& c : cases) {
        const PlayerNames::ParsedName parsed = PlayerNames::parseCell(c.cell, isTeam);
        EXPECT_EQ(parsed.firstName, c.first) << c.cell;
        EXPECT_EQ(parsed.lastName, c.last) << c.cell;
        EXPECT_EQ(parsed.team, c.team) << c.cell;
        EXPECT_EQ(parsed.position, c.position) << c.cell;
    }
}

// resolve gives the code this league's list uses, so one alias can land on different codes. "LA"
// becomes LAR in the recent list and STL in the old one, and lower-case "lv" becomes LV or OAK.
TEST(TeamCodesTest, AliasesResolveToTheLeaguesCode)
{
    const TeamCodes recent(
        QStringList{"JAX", "LAR", "LV", "LAC", "WAS", "ARI", "GB", "KC", "NE", "NO", "SF", "TB"});
    const TeamCodes old(
        QStringList{"JAC", "STL", "OAK", "SD", "WAS", "ARI", "GB", "KC", "NE", "NO", "SF", "TB"});
    const QList<std::tuple<const char*, const char*, const char*>> cases = {
        {"JAC", "JAX", "JAC"}, {"LA", "LAR", "STL"},  {"OAK", "LV", "OAK"}, {"SD", "LAC", "SD"},
        {"WSH", "WAS", "WAS"}, {"ARZ", "ARI", "ARI"}, {"GNB", "GB", "GB"},  {"KAN", "KC", "KC"},
        {"NWE", "NE", "NE"},   {"NOR", "NO", "NO"},   {"SFO", "SF", "SF"},  {"TAM", "TB", "TB"},
        {"lv", "LV", "OAK"},
    };
    for (const auto& [given, inRecent, inOld] : cases) {
        EXPECT_EQ(recent.resolve(given).value_or("?"), inRecent) << given;
        EXPECT_EQ(old.resolve(given).value_or("?"), inOld) << given;
    }
    // Free agents and two-team rows resolve to an empty code, a known code for no team. An unknown
    // code gives no value at all.
    EXPECT_EQ(recent.resolve("FA"), QString());
    EXPECT_EQ(recent.resolve("2TM"), QString());
    EXPECT_FALSE(recent.resolve("XYZ").has_value());
    // resolveAll splits on '|' and fails as a whole when any one code is unknown.
    EXPECT_EQ(recent.resolveAll("LV|NE").value_or(QStringList{"?"}), (QStringList{"LV", "NE"}));
    EXPECT_FALSE(recent.resolveAll("LV|XYZ").has_value());
}

TEST(TableFileTest, ReadsQuotedFieldsSeparatorsAndHeaders)
{
    // Quoted separators, doubled quotes and a line break inside a field; the
    // line numbers are the file's, blank lines and a repeated header skipped.
    const TableFile table = TableFile::parse("Player,Team,Note\r\n"
                                             "\"Jefferson, Justin\",MIN,\"says \"\"hi\"\"\"\r\n"
                                             "\r\n"
                                             "Player,Team,Note\r\n"
                                             "DK Metcalf,SEA,\"two\nlines\"\r\n"
                                             "Josh Allen,BUF,\r\n",
                                             "t.csv");
    EXPECT_EQ(table.separator(), QLatin1Char(','));
    EXPECT_EQ(table.captions(), (QStringList{"Player", "Team", "Note"}));
    ASSERT_EQ(table.rows().size(), 3);
    EXPECT_EQ(table.rows().at(0).cells, (QStringList{"Jefferson, Justin", "MIN", "says \"hi\""}));
    EXPECT_EQ(table.rows().at(0).line, 2);
    EXPECT_EQ(table.rows().at(1).cells.at(2), "two\nlines");
    EXPECT_EQ(table.rows().at(1).line, 5);
    EXPECT_EQ(table.rows().at(2).line, 7);
    EXPECT_EQ(table.repeatedHeaders(), 1);

    // The comma inside "1,234" must not outvote the tabs when the separator is chosen.
    const TableFile tabs = TableFile::parse("\xEF\xBB\xBFName\tPos\tYds\nA B\tQB\t1,234\n", "t.tsv");
    EXPECT_EQ(tabs.separator(), QLatin1Char('\t'));
    EXPECT_EQ(tabs.captions().first(), "Name"); // no byte-order mark left on the first caption

    // "Unicode text" as spreadsheets save it: UTF-16 with its mark, tabs.
    const QString unicode = "Name\tPos\nJos\u00e9 D\u00edaz\tWR\n";
    // The UTF-16 mark followed by the string's code units, two bytes each, with no conversion.
    QByteArray utf16("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char*>(unicode.utf16()), unicode.size() * 2);
    const TableFile wide = TableFile::parse(utf16, "u.txt");
    EXPECT_EQ(wide.captions(), (QStringList{"Name", "Pos"}));
    // The literal is split so that the hex escape ends before "az"; otherwise the 'a' would be
    // read as part of the escape.
    EXPECT_EQ(wide.rows().first().cells.first(), QString::fromUtf8("Jos\xC3\xA9 D\xC3\xAD"
                                                                   "az"));

    // The first line holds group names over the caption line that follows. A group carries over
    // the empty cells after it: "Passing,," covers columns 1 and 2. Where the caption line is
    // empty, as in column 0, the upper cell "Player" becomes the caption and its group is empty.
    const TableFile grouped =
        TableFile::parse("Player,Passing,,Rushing,\n,YDS,TD,YDS,TD\nJosh Allen,4000,30,500,8\n", "g.csv");
    EXPECT_TRUE(grouped.hasGroupRow());
    EXPECT_EQ(grouped.captions(), (QStringList{"Player", "YDS", "TD", "YDS", "TD"}));
    EXPECT_EQ(grouped.groups(), (QStringList{"", "Passing", "Passing", "Rushing", "Rushing"}));
}

TEST(TableFileTest, WhatIsNoTableGetsAPlainMessage)
{
    // The binary sample passes its length, 12, because it holds NUL bytes that would end a plain C
    // string early.
    const QList<std::pair<QByteArray, const char*>> cases = {
        {QByteArray("PK\x03\x04\x00\x00binary", 12), "holds binary data"},
        {"Players\nJustin Jefferson\nDK Metcalf\n", "no commas, semicolons or tabs"},
        {"1,2,3\n4,5,6\n", "has no header line"},
        {"", "is empty"},
        {"Player,Team\n", "no rows of players"},
    };
    // Each input must throw NotATable, and the message must name both the file and the reason. A
    // parse that returns normally is recorded as a failure and the loop goes on.
    for (const auto& [bytes, expected] : cases) {
        try {
            TableFile::parse(bytes, "x.csv");
            ADD_FAILURE() << "read as a table: " << expected;
        } catch (const NotATable& error) {
            EXPECT_TRUE(error.message().contains(expected)) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains("x.csv"));
        }
    }
}

TEST(ColumnMappingTest, CommonSpellingsAndGroups)
{
    // Targets are the database's own column names, spelled as they stand. A bare "YDS" maps to
    // nothing because only a group says whose yards they are. "fantasy_points" is also left
    // unmapped.
    const QList<std::tuple<const char*, const char*, const char*>> cases = {
        {"player", "", "Player"},
        {"Full_Name", "", "Player"},
        {"tm", "", "NFL Team"},
        {"POS", "", "Position"},
        {"pass_yds", "", "Passing Yards"},
        {"Passing Yards", "", "Passing Yards"},
        {"py", "", "Passing Yards"},
        {"pass_int", "", "Interceptions"},
        {"rec", "", "receiving completions"},
        {"rec_tds", "", "receiving TDs"},
        {"two_pts", "", "rushing two-point conversions"},
        {"fg_made", "", "fields goals"},
        {"FGA", "", "field goal attempts"},
        {"17-29", "", "FG17-29"},
        {"fg_0019", "", "FG17-29"},
        {"50+", "", "FG50-99"},
        {"fg_made_50p", "", "FG50-99"},
        {"xpm", "", "extra points"},
        {"bye", "", "bye week"},
        {"G", "", "Games"},
        {"YDS", "Passing", "Passing Yards"},
        {"YDS", "Rushing", "rushing yards"},
        {"ATT", "Rushing", "rushing attempts"},
        {"TDS", "Receiving", "receiving TDs"},
        {"YDS", "", ""},
        {"fantasy_points", "", ""},
    };
    for (const auto& [caption, group, target] : cases)
        EXPECT_EQ(ColumnMapping::targetOfCaption(caption, group), target) << caption << " under " << group;
}

TEST(ColumnMappingTest, RealFilesHeadersMapToOneColumnEach)
{
    // The offense file names a player twice (abbreviated and full) and games twice.
    const TableFile offense = TableFile::parse(
        "season,player_id,player_name,pfr_player,pfr_pos,pfr_age,teams,pfr_team,games_with_stats,pfr_g,"
        "completions,attempts,passing_yards\n"
        "2025,00-1,S.Barkley,Saquon Barkley,RB,28.0,PHI,PHI,16,16.0,0,0,0\n",
        "o.csv");
    // guess gives each target to at most one column. The full name pfr_player takes Player, while
    // the abbreviated player_name is left empty. teams takes NFL Team and pfr_team does not, and
    // pfr_g takes Games while games_with_stats stays empty.
    const ColumnMapping mapping = ColumnMapping::guess(offense);
    EXPECT_EQ(mapping.targets(),
              (QStringList{"Season", "Player ID", "", "Player", "Position", "Player Age", "NFL Team", "", "",
                           "Games", "Passing Completions", "Passing Attempts", "Passing Yards"}));
    // Field goals of 0-19 and 20-29 yards add up into one column.
    const TableFile kicks = TableFile::parse("name,fg_0019,fg_2029,fg_3039\nA B,1,2,3\n", "k.csv");
    // FG17-29 is a target fed by several columns: fg_0019 at index 1 and fg_2029 at index 2.
    // fg_3039 at index 3 is not among them.
    EXPECT_EQ(ColumnMapping::guess(kicks).columnsOf("FG17-29"), (QList<qsizetype>{1, 2}));
}

TEST_F(CsvImportTest, FixtureFilesThroughTheCascade)
{
    // The counts braces follow ImportCounts' member order. The loop compares matched, added,
    // ambiguous, unmatched and bad, and the sixth value is not checked.
    struct Case
    {
        const char* what;
        QByteArray bytes;
        ImportCounts counts;
        std::function<void(CsvImportTest&, const ProjectionImport&)> check;
    };
    // The cases run in order against freshly reset players. Each check reads the database after a
    // successful apply.
    const QList<Case> cases = {
        {"group headings over repeated captions",
         "Player,Team,Pos,Passing,,,Rushing,,\n,,,ATT,YDS,TDS,ATT,YDS,TDS\nJosh "
         "Allen,BUF,QB,500,4000,30,90,510,8\n",
         {1, 0, 0, 0, 0, 0},
         [](CsvImportTest& t, const ProjectionImport&) {
             EXPECT_EQ(t.value("Allen", "Josh", "Passing Yards").toInt(), 4000);
             EXPECT_EQ(t.value("Allen", "Josh", "rushing yards").toInt(), 510);
             EXPECT_EQ(t.value("Allen", "Josh", "rushing attempts").toInt(), 90);
         }},
        {"byte-order mark, semicolons, decimal commas and initials",
         "\xEF\xBB\xBFName;Tm;Pos;Rec;Rec_Yds\nD.K. Metcalf;SEA;WR;80,5;1100\n",
         {1, 0, 0, 0, 0, 0},
         [](CsvImportTest& t, const ProjectionImport&) {
             // With semicolons as separator the comma is a decimal mark, and the 80.5 catches are
             // stored rounded as 81. "D.K." finds the row spelled "DK".
             EXPECT_EQ(t.value("Metcalf", "DK", "receiving completions").toInt(), 81);
             EXPECT_EQ(t.value("Metcalf", "DK", "receiving yards").toInt(), 1100);
         }},
        {"suffixes dropped either side",
         "player,team,pos,rush_yds\nKenneth Walker,SEA,RB,1000\nMarvin Harrison Jr.,IND,WR,5\n",
         {2, 0, 0, 0, 0, 0},
         [](CsvImportTest& t, const ProjectionImport&) {
             // A suffix only in the database (Walker III) or only in the file (Harrison Jr.) still
             // matches. rush_yds goes to rushing yards whatever the position.
             EXPECT_EQ(t.value("Walker III", "Kenneth", "rushing yards").toInt(), 1000);
             EXPECT_EQ(t.value("Harrison", "Marvin", "rushing yards").toInt(), 5);
         }},
        {"name cells with extra text, lock_stats kept",
         "player,age,rec_yds\nJustin Jefferson MIN WR,26,1500\n",
         {1, 0, 0, 0, 0, 0},
         [](CsvImportTest& t, const ProjectionImport&) {
             // Jefferson's locked row keeps its 1000 receiving yards against the file's 1500, but
             // his age is still updated from 24 to 26.
             EXPECT_EQ(t.value("Jefferson", "Justin", "receiving yards").toInt(), 1000);
             EXPECT_EQ(t.value("Jefferson", "Justin", "Player Age").toInt(), 26);
         }},
        {"a player who changed teams gets a row of the season",
         "player,team,pos,rec_yds\nDavante Adams,NYJ,WR,900\n",
         {1, 0, 0, 0, 0, 0},
         [](CsvImportTest& t, const ProjectionImport&) {
             // Adams has only a row for the season before. The import counts him as matched and
             // writes a new row for this season with the file's team, leaving the old row's OAK
             // untouched.
             EXPECT_EQ(t.value("Adams", "Davante", "NFL Team").toString(), "NYJ");
             EXPECT_EQ(t.value("Adams", "Davante", "receiving yards").toInt(), 900);
             EXPECT_EQ(t.value("Adams", "Davante", "NFL Team", t.season - 1).toString(), "OAK");
         }},
        {"two players of one name",
         "player,team,pos,rec_yds\nMike Williams,NYJ,WR,700\nMike Williams,TB,WR,800\n",
         {1, 0, 1, 0, 0, 0},
         [](CsvImportTest& t, const ProjectionImport& import) {
             // The TB row matches the "Mike (TB)" player. The NYJ row fits neither team, so it is
             // ambiguous with both as candidates and writes nothing, which leaves the SD row at 0.
             EXPECT_EQ(t.value("Williams", "Mike (TB)", "receiving yards").toInt(), 800);
             EXPECT_EQ(t.value("Williams", "Mike", "receiving yards").toInt(), 0);
             EXPECT_EQ(import.rows().first().candidates.size(), 2);
         }},
        {"a similar name is offered, never taken nor added",
         "player,team,pos,rush_yds\nChristopher Brooks,GB,RB,400\n",
         {0, 0, 1, 0, 0, 0},
         [](CsvImportTest& t, const ProjectionImport& import) {
             // The fixture's "Chris" is only a candidate. The row keeps the file's name, nothing
             // is written to Chris, and no Christopher row is created.
             EXPECT_EQ(import.rows().first().candidates.first().key, (PlayerKey{"Brooks", "Chris"}));
             EXPECT_EQ(import.rows().first().player, (PlayerKey{"Brooks", "Christopher"}));
             EXPECT_EQ(t.value("Brooks", "Chris", "rushing yards").toInt(), 0);
             EXPECT_FALSE(t.value("Brooks", "Christopher", "Year").isValid());
         }},
        {"a rookie is added, a name without a position is not",
         "player,team,pos,pass_yds\nCaleb Williams,CHI,QB,3500\nNobody Known,CHI,,10\n"
         "CALEB WILLIAMS,CHI,QB,3500\n",
         {0, 2, 0, 1, 0, 0},
         [](CsvImportTest& t, const ProjectionImport& import) {
             EXPECT_EQ(t.value("Williams", "Caleb", "Position").toString(), "QB");
             EXPECT_EQ(t.value("Williams", "Caleb", "NFL Team").toString(), "CHI");
             EXPECT_EQ(t.value("Williams", "Caleb", "Passing Yards").toInt(), 3500);
             EXPECT_GT(t.value("Williams", "Caleb", "fantasy points").toDouble(), 0.0);
             EXPECT_FALSE(t.value("Known", "Nobody", "Year").isValid());
             EXPECT_EQ(import.rows().at(1).line, 3);
         }},
        {"bad numbers and team codes are listed and skipped",
         "player,team,pos,pass_yds\nJosh Allen,BUF,QB,12x\nDK Metcalf,XYZ,WR,0\nKenneth Walker,SEA,RB,3\n",
         {1, 0, 0, 0, 2, 0},
         [](CsvImportTest& t, const ProjectionImport& import) {
             // The note quotes the cell and the caption as written in the file. Each bad row is
             // skipped as a whole, so Allen's passing yards stay unset and read as 0.
             EXPECT_EQ(import.rows().at(0).line, 2);
             EXPECT_EQ(import.rows().at(0).note, "'12x' in column pass_yds is not a number");
             EXPECT_EQ(import.rows().at(1).note, "'XYZ' is no NFL team");
             EXPECT_EQ(t.value("Allen", "Josh", "Passing Yards").toInt(), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset the rows written by the previous case would change the matches of the
        // next.
        resetPlayers(); // each file against the same players
        ProjectionImport import(*db, install.path(), season);
        import.load(write(c.bytes));
        // An empty missing() means every column the import needs was found by guessing. Otherwise
        // the case stops here.
        ASSERT_EQ(import.mapping().missing(), "");
        import.buildPreview();
        const ImportCounts counts = import.counts();
        EXPECT_EQ(counts.matched, c.counts.matched);
        EXPECT_EQ(counts.added, c.counts.added);
        EXPECT_EQ(counts.ambiguous, c.counts.ambiguous);
        EXPECT_EQ(counts.unmatched, c.counts.unmatched);
        EXPECT_EQ(counts.bad, c.counts.bad);
        NoProgress progress;
        ASSERT_EQ(apply(import, progress), ProjectionImport::Outcome::Written);
        EXPECT_TRUE(import.pointsUpdated());
        c.check(*this, import);
    }
}

TEST_F(CsvImportTest, BlankLinesEveryTwentyFiveRowsKeepTheLineNumbers)
{
    // No "Rookie… Runner" exists, so all 100 rows are added. Every 25th row is followed by a blank
    // line, which makes four blank lines in all.
    QByteArray bytes = "player,team,pos,rush_yds\n";
    for (int i = 1; i <= 100; ++i) {
        bytes += QStringLiteral("Rookie%1 Runner,SEA,RB,%1\n").arg(i).toUtf8();
        if (i % 25 == 0)
            bytes += "\n";
    }
    bytes += "Late Bad,SEA,RB,lots\n";
    ProjectionImport import(*db, install.path(), season);
    import.load(write(bytes));
    import.buildPreview();
    EXPECT_EQ(import.counts().added, 100);
    EXPECT_EQ(import.rows().last().kind, ImportRowKind::Bad);
    EXPECT_EQ(import.rows().last().line, 1 + 100 + 4 + 1);
}

TEST_F(CsvImportTest, NothingIsWrittenBeforeApplyOrWhenCancelled)
{
    // A text snapshot of every row's last name, year and passing yards. It is compared after the
    // cancelled run to show that nothing, added rows included, was kept.
    const QString before =
        db->scalar("select group_concat([Last Name] || [Year] || ifnull([Passing Yards], ''), ',') from "
                   "[Player info]")
            .toString();
    ProjectionImport import(*db, install.path(), season);
    import.load(write("player,team,pos,pass_yds\nJosh Allen,BUF,QB,4000\nCaleb Williams,CHI,QB,3500\n"
                      "Davante Adams,NYJ,WR,0\n"));
    import.buildPreview();
    NoProgress progress;
    progress.cancelAt = 3; // after two rows were written
    EXPECT_EQ(apply(import, progress), ProjectionImport::Outcome::Cancelled);
    // A depth of 0 means the import closed its transaction on cancel rather than leaving it open.
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_EQ(
        db->scalar("select group_concat([Last Name] || [Year] || ifnull([Passing Yards], ''), ',') from "
                   "[Player info]")
            .toString(),
        before);
}

TEST_F(CsvImportTest, AnEarlierSeasonTakesStatisticsAndASeasonColumnPicksItsRows)
{
    // The import targets the season before, so statistics go to the older rows.
    ProjectionImport import(*db, install.path(), season - 1);
    import.load(write(QStringLiteral("season,player,team,pos,rec_yds\n%1,Davante Adams,OAK,WR,1300\n"
                                     "%2,Davante Adams,NYJ,WR,1\n")
                          .arg(season - 1)
                          .arg(season)
                          .toUtf8()));
    import.buildPreview();
    // Only the row whose season column equals the import's season is matched. The other is counted
    // under otherSeasons and not written, so no row for the current season appears.
    EXPECT_EQ(import.counts().matched, 1);
    EXPECT_EQ(import.counts().otherSeasons, 1);
    NoProgress progress;
    ASSERT_EQ(apply(import, progress), ProjectionImport::Outcome::Written);
    EXPECT_EQ(value("Adams", "Davante", "receiving yards", season - 1).toInt(), 1300);
    EXPECT_FALSE(value("Adams", "Davante", "Year").isValid());
}

TEST_F(CsvImportTest, MappingAndLinksAreRememberedForTheNextFile)
{
    // Only "Who" has no known spelling here, and "Role" is set by hand as well. NYJ fits neither
    // Mike Williams, so the row needs a choice.
    const QByteArray bytes = "Who,Club,Role,Catches\nMike Williams,NYJ,WR,70\n";
    {
        ProjectionImport import(*db, install.path(), season);
        import.load(write(bytes));
        EXPECT_FALSE(import.mappingRemembered());
        EXPECT_FALSE(import.mapping().has(ImportTarget::Player)); // "Who" is no spelling of ours
        import.mapping().setTarget(0, ImportTarget::Player);
        import.mapping().setTarget(2, ImportTarget::Position);
        import.buildPreview();
        ASSERT_EQ(import.rows().first().kind, ImportRowKind::Ambiguous);
        import.choose(0, PlayerKey{"Williams", "Mike (TB)"});
        NoProgress progress;
        ASSERT_EQ(apply(import, progress), ProjectionImport::Outcome::Written);
        import.remember();
    }
    EXPECT_EQ(value("Williams", "Mike (TB)", "receiving completions").toInt(), 70);
    // The first import is destroyed at the end of its block before this one is built. A file with
    // the same header gets the stored mapping, and the stored link matches the row without a
    // prompt.
    ProjectionImport next(*db, install.path(), season);
    next.load(write(bytes, "next.csv"));
    EXPECT_TRUE(next.mappingRemembered());
    EXPECT_EQ(next.mapping().target(0), ImportTarget::Player);
    next.buildPreview();
    EXPECT_EQ(next.rows().first().kind, ImportRowKind::Matched);
    EXPECT_EQ(next.rows().first().player, (PlayerKey{"Williams", "Mike (TB)"}));
    EXPECT_EQ(next.rows().first().note, "by link");
}

TEST_F(CsvImportTest, MapFileLines)
{
    // The file's second line holds the captions under the groups. "Passing" covers YDS and TD, and
    // Comment is a fourth column.
    const QString file = write("Who,Passing,,\n,YDS,TD,Comment\nJosh Allen,4100,31,x\n");
    // A map line names a caption, or group/caption, on the left of '=' and a target on the right,
    // with spaces allowed around it. Lines starting with '#' are shown alongside.
    const QString map = write("# names\nWho=player\nPassing/TD = Passing TDs\n#4=ignore\n", "map.txt");
    ImportOptions options;
    options.mapFile = map;
    options.installPath = install.path();
    test::SilentPrompter prompter;
    NoProgress progress;
    const ImportSummary summary = importTableFile(*db, file, season, options, progress, prompter);
    EXPECT_TRUE(summary.written);
    // The passing yards come from guessing YDS under its group, while the TD column depends on the
    // map line.
    EXPECT_EQ(value("Allen", "Josh", "Passing Yards").toInt(), 4100);
    EXPECT_EQ(value("Allen", "Josh", "Passing TDs").toInt(), 31);

    // A target name that does not exist makes the whole import throw MapFileError.
    const QString badMap = write("Who=shoe size\n", "bad.txt");
    options.mapFile = badMap;
    EXPECT_THROW(importTableFile(*db, file, season, options, progress, prompter), MapFileError);
}

// The real files of recent seasons against the league made from them: the
// names, teams and positions as public sources spell them.
TEST(CsvImportRealDataTest, RecentSeasonFilesMatchTheMastersPlayers)
{
    test::TempInstall install({2025});
    League league;
    install.openLeague(league, "Recent");
    ASSERT_EQ(league.season(), 2025);
    const QList<std::pair<const char*, const char*>> files = {
        {"offense_season_2022_2025.csv", "('QB','RB','WR','TE')"}, {"kicker_season_2022_2025.csv", "('K')"}};
    for (const auto& [name, positions] : files) {
        SCOPED_TRACE(name);
        // The files lie outside the install. When one is missing, GTEST_SKIP ends the whole test,
        // so later files in the list are not tried either.
        const QString path = QStringLiteral(VORK_SHARED_DATA "/nfl-recent/") + name;
        if (!QFile::exists(path))
            GTEST_SKIP() << "no " << path.toStdString();
        // The files hold several seasons, so importing into 2024 must leave some rows under
        // otherSeasons and none bad.
        ProjectionImport import(*league.db, install.path(), 2024);
        import.load(path);
        ASSERT_EQ(import.mapping().missing(), "");
        import.buildPreview();
        const ImportCounts c = import.counts();
        EXPECT_GT(c.otherSeasons, 0);
        EXPECT_EQ(c.bad, 0) << import.previewText(false).toStdString();
        // Nearly every 2024 row the master holds is found again.
        const int held =
            league.db
                ->scalar(QStringLiteral("select count(*) from [Player info] where [Year] = 2024 and "
                                        "[Last Name] <> 'Team QB' and [Position] in %1")
                             .arg(QLatin1String(positions)))
                .toInt();
        // Integer arithmetic: with 500 held rows at least 500 * 97 / 100 = 485 must match. On
        // failure the preview is printed to show which rows were missed.
        EXPECT_GE(c.matched, held * 97 / 100) << import.previewText(false).toStdString();
    }
}

TEST_F(CsvImportTest, CliDryRunWritesNothingAndTheRunWrites)
{
    const QString file = write("player,team,pos,pass_yds\nJosh Allen,BUF,QB,4321\nMike Williams,NYJ,WR,1\n");
    db->exec("select 1");
    // The league is closed so the child process opens the file alone, and its bytes are read as
    // they are before the dry run.
    league.closeLeague();
    const QString path = install.file("Csv.vrk");
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    // A dry run prints the counts and one line per row, including the candidates of an ambiguous
    // row. The file's bytes must not change.
    const test::ChildRun dry = test::runCli(install, {"update-projections", "Csv", file, "--dry-run"});
    EXPECT_EQ(dry.code, 0) << dry.err.toStdString();
    EXPECT_TRUE(dry.out.contains("Matched: 1  New: 0  Ambiguous: 1  Unmatched: 0  Bad rows: 0"))
        << dry.out.toStdString();
    EXPECT_TRUE(dry.out.contains("|ambiguous|Mike Williams|WR|NYJ|Williams, Mike (WR SD) or "))
        << dry.out.toStdString();
    EXPECT_TRUE(dry.out.contains("|matched|Josh Allen|QB|BUF|Allen, Josh|")) << dry.out.toStdString();
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);

    // Without --dry-run only the matched Allen row is written. The ambiguous Mike Williams row is
    // left out, hence 1 row imported.
    const test::ChildRun run = test::runCli(install, {"update-projections", "Csv", file});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("Imported 1 rows into season")) << run.out.toStdString();
    const auto reopened = Database::open(path, OpenMode::ReadOnly);
    EXPECT_EQ(reopened
                  ->scalar("select [Passing Yards] from [Player info] where [Last Name] = 'Allen' and "
                           "[Year] = ?",
                           {season})
                  .toInt(),
              4321);

    // A season after the league's and a file without a name column or without a table all exit
    // with 1. An unknown option exits with 2.
    const test::ChildRun later =
        test::runCli(install, {"update-projections", "Csv", file, "--season", "2999"});
    EXPECT_EQ(later.code, 1);
    EXPECT_TRUE(later.err.contains("is after the league's season")) << later.err.toStdString();
    const test::ChildRun unknown = test::runCli(install, {"update-projections", "Csv", file, "--bogus"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_TRUE(unknown.err.contains("update-projections: unknown option --bogus"))
        << unknown.err.toStdString();
    const test::ChildRun noNames =
        test::runCli(install, {"update-projections", "Csv", write("Who,Yds\nA B,3\n", "n.csv")});
    EXPECT_EQ(noNames.code, 1);
    EXPECT_TRUE(noNames.err.contains("No column holds the players' names")) << noNames.err.toStdString();
    const test::ChildRun notTable =
        test::runCli(install, {"update-projections", "Csv", write("just words\n", "w.csv")});
    EXPECT_EQ(notTable.code, 1);
    EXPECT_TRUE(notTable.err.contains("is not a table of players")) << notTable.err.toStdString();
}

} // namespace
} // namespace vork
