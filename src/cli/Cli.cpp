/*
 * Runs vork-cli. It reads an optional leading --root DIR, finds the install folder from it or from
 * the stored rootdir setting, and dispatches on the command word to a command function. Each
 * command function gets a Context holding the root and the output and error streams. The command
 * functions check their own options, open league databases themselves and return an exit code.
 * Several of them live in other files and are only dispatched from here. UsageError and DbError
 * thrown anywhere below are caught in runCli and turned into a message. A usage error returns 2
 * and repeats the usage text; a database error returns 1.
 */
#include "cli/Cli.h"

#include "app/InstallFolder.h"
#include "app/LeagueCreator.h"
#include "app/LeagueInfo.h"
#include "app/Masters.h"
#include "app/SampleLeague.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "base/League.h"
#include "base/Progress.h"
#include "base/Prompter.h"
#include "cli/CliSupport.h"
#include "cli/CsvImportCommand.h"
#include "db/Database.h"
#include "db/DatabaseRepair.h"
#include "db/FileOps.h"
#include "db/SchemaVersion.h"
#include "db/SeedLoader.h"
#include "draft/DraftBook.h"
#include "draft/DraftFaults.h"
#include "draft/DraftMenuChecks.h"
#include "draft/DraftState.h"
#include "league/FantasyTeams.h"
#include "league/LeagueSettings.h"
#include "league/PositionLimits.h"
#include "scoring/FantasyPointUpdate.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <unistd.h>

namespace vork {

using namespace cli;

namespace {

// The help text. It goes to standard output for help or --help, and to standard error after a
// missing or unknown command or a usage error. Every command it lists has a branch in runCli.
const char* const kUsage = R"(usage: vork-cli [--root DIR] COMMAND ...

Commands:
  leagues                       list the league databases of the install folder, each
                                with its season
  create NAME [--overwrite] [--sample] [--season YEAR]
                                create a new league database NAME.vrk (--sample: the
                                sample league, with teams, draft order and points)
                                from the master of YEAR (default: the newest season)
  info LEAGUE                   show a league's settings, players, teams and draft
  team list LEAGUE              list the fantasy teams
  team add LEAGUE NAME [--owner O] [--limit CODE=N]...
                                add a fantasy team; CODE=N: the players it will draft at
                                QB, RB, WR, TE, K or DT (DT counts for ST too)
  team limits LEAGUE NAME [CODE=N ...]  show or change a team's counts per position
  team rename LEAGUE OLD NEW    rename a team everywhere its name is stored
  team delete LEAGUE NAME [--force]     delete a team (--force during a draft)
  positions LEAGUE              show the position limits and options
  settings LEAGUE [--auto-pick on|off]
                                show or change auto-pick when time runs out (never in an auction)
  order LEAGUE --kind switchback|sequential|random|manual --rounds R [--time S]
        [--first "TEAM,TEAM,..."] [--seed N] [--yes]
                                build a new draft order (--yes replaces an existing order or draft)
  order LEAGUE --show           list the slots: overall|round|round pick|fantasy team|player chosen|frozen
  order LEAGUE --add-slot O | --delete-slot O | --add-round S | --delete-rounds K
        | --copy-round S --to T | --time R S | --set-team O TEAM
                                change the draft order
  draft LEAGUE start [--rounds R] [--yes]       start a new draft (--rounds: an auction's rounds)
  draft LEAGUE status|resume|skip               the draft as it stands; skip the slot due
  draft LEAGUE pick "Last, First" [--team TEAM] [--bid AMOUNT] [--override]
                                the pick of the team on the clock (--team/--bid: the buyer in an auction)
  draft LEAGUE enter|correct OVERALL "Last, First" [--bid AMOUNT] [--override] | remove OVERALL
                                fill an earlier slot, replace or remove the player of a slot
                                (--bid: the price in an auction)
  draft LEAGUE auto [--all]     let the computer owners due pick (--all: every team, to the end)
                                one line a pick: overall|round|team|Last, First|position|rank
  draft LEAGUE undo             undo the last pick (or skip): the slot is due again
  freeze LEAGUE TEAM "Last, First" [--bid AMOUNT] [--override]
                                keep a player for a team without the loss of a pick (--bid: his
                                price in an auction; --override: past the bid and roster limits)
  freeze LEAGUE --slot OVERALL "Last, First"   keep a player on a slot of the draft order, for
                                the slot's team, at the cost of that pick
  unfreeze LEAGUE "Last, First" | --all        free a keeper (or all) kept without the loss of a pick
  frozen LEAGUE [TEAM]          list the keepers: team|Last, First|position|NFL team|round (F: no pick)
  board LEAGUE --png FILE [--size WxH]
                                draw the draft board into a PNG image (default 1920x1080)
  trade LEAGUE TEAM1 TEAM2 [--give "Last, First"]... [--give-pick OVERALL]...
        [--get "Last, First"]... [--get-pick OVERALL]...
                                swap drafted players and unused picks between two teams during a draft
  team-summary LEAGUE NFLTEAM   an NFL team's projections and its passing, receiving and rushing sums
  depth-chart LEAGUE NFLTEAM    an NFL team's QB, RB, WR, TE, K: position|name|situation|points|fantasy team
  rosters LEAGUE [--team T] [--sort position|round]
                                each team's roster (or T's) with its counts per position
  standings LEAGUE              work out, store and list the projected standings
  counts LEAGUE                 per team: drafted-starters needed-draftees allowed, per position
  byes LEAGUE --team T          T's players per position and bye week (*: starters needed)
  recommend LEAGUE [--basis fp|afp|look-ahead]  the recommendations for the team on the clock
  remaining LEAGUE [--sort ORDER] [--positions QB,RB] [--team NFL] [--season Y] [--top N]
                                the players still free, best first (ORDER as in Players Remaining:
                                "Adj Fantasy Points", "Bye Week", ...); one line a player: name|pos|
                                situation|NFL team|bye|age|experience|yards|TDs|points|adj points|status
  report LEAGUE NAME [OPTION]... [--selection FORMULA] [--format pdf|html|txt|csv] --out FILE
                                a report of the Reporting Menu (html: plain-text HTML); NAME and
                                the options of its dialog:
                                  projected [--by all|position|team] [--sort fp|afp|name] [--top N]
                                            [--no-frozen] [--no-drafted] [--no-zero]
                                  quickref | summary | depth | standings
                                  previous [--year YEAR|all] [--sort fp|name|position]
                                           [--include-projected] [--no-frozen]
                                  rosters [--sort position|round] [--page-break] [--condensed]
                                  worksheet [--by league|team]
                                  dollar [--order position|overall|per-dollar|position-per-dollar|
                                          team-per-dollar]
                                  lists [--list "Sleeper"] [--include-drafted]
                                --selection replaces the selection formula the dialog builds
  update-points LEAGUE          compute fantasy points, baselines and adjusted points
  update-projections LEAGUE FILE [--season YEAR] [--map MAPFILE] [--dry-run]
                                merge a projection update file (.vkx: players, comments and the
                                projections date) or another league database (.vrk: players only)
                                into the league, then update the fantasy points; rows whose
                                lock_stats is set keep their statistics (--dry-run: count only).
                                A .csv or .tsv file goes through the import studio: projections
                                (the league's season) or statistics (an earlier --season); prints
                                the columns' targets, the counts and the rows not matched
                                (--dry-run: every row, nothing written); MAPFILE: CAPTION=TARGET
  repair LEAGUE                 repair a damaged league (keeping every readable row) and compact it;
                                then report the draft's faults, and set a stray slot due to the
                                slot after the last pick
  compact LEAGUE                compact a league database
  backup LEAGUE DIR [--yes]     copy the league database to DIR under its own name (not into
                                the install folder); --yes answers the questions (replace a copy)
  restore LEAGUE DIR [--yes]    copy the league's file in DIR back over the league, once it is
                                found to be a sound league database; --yes answers the question
  import-league LEAGUE SOURCE.vrk --groups league,teams,positions,scoring,order,rosters
                                copy the chosen groups of another league file into LEAGUE,
                                replacing what it holds (rosters: as keepers, round 99; order:
                                emptied of players)
  new-season LEAGUE --season YEAR [--projections FILE] [--statistics FILE] [--keepers]
                                make "NAME YEAR.vrk" for the season after LEAGUE's: its settings,
                                teams, positions and scoring, the order emptied, last season's
                                rosters as keepers with --keepers; without projections the new
                                season starts from last season's statistics
  install DIR [--data SRC]      prepare an install folder from the program's data (default:
                                the installed share/vork) and remember it; a new folder
                                also gets the sample league Sample.vrk
  build-master SEEDDIR OUT      build a master database from seed files
  check-version [--server URL]  ask the update server (default: the setting updateServer)
                                whether a newer program is published; exit 1 when the
                                check fails

--root defaults to the install folder in the configuration (rootdir).
LEAGUE is a league file name in the install folder or a path.
)";

int cmdLeagues(const Context& ctx, const QStringList& args)
{
    checkOptions(QStringLiteral("leagues"), args, {}, {}, 0);
    QDir folder(ctx.root);
    // QDir name filters match regardless of case unless CaseSensitive is set, so files ending in
    // .vrk are listed too.
    folder.setNameFilters({QStringLiteral("*.VRK")});
    folder.setFilter(QDir::Files);
    // Sorting ignores case, so the order does not depend on how the files are capitalized.
    folder.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QString& name : folder.entryList()) {
        QString season;
        // A file that cannot be opened read-only is shown as unreadable instead of ending the
        // listing. Only DbError is caught here.
        try {
            const auto db = Database::open(folder.filePath(name), OpenMode::ReadOnly);
            // storedSeason gives 0 when the file has no league info row, so such a league is
            // listed as season 0.
            season = QStringLiteral("season %1").arg(storedSeason(*db));
        } catch (const DbError&) {
            season = QStringLiteral("unreadable");
        }
        // One line per file, for example "Home.VRK (season 10)".
        ctx.out << name << " (" << season << ")\n";
    }
    return 0;
}

// A name as it can be shown on one line: control characters escaped.
QString printable(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        // Tab and newline get their escape letters, and any other control character becomes \x
        // plus two hex digits. A name holding character 7 therefore prints as \x07. Every control
        // character is at most 0x9F, so two digits always suffice.
        if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c.category() == QChar::Other_Control)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

int cmdCreate(const Context& ctx, const QStringList& args)
{
    QString name;
    bool named = false;
    bool overwrite = false;
    bool sample = false;
    int season = 0;
    // The arguments may come in any order: one bare name plus flags. --season consumes the next
    // argument, which must be a whole number above zero, so a missing year or --season 0 is a
    // usage error. A second bare name is also a usage error.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == u"--overwrite")
            overwrite = true;
        else if (arg == u"--season") {
            const auto year = i + 1 < args.size() ? wholeNumber(args.at(i + 1)) : std::nullopt;
            if (!year || *year <= 0)
                throw UsageError("--season needs a year");
            season = *year;
            ++i;
        } else if (arg == u"--sample")
            sample = true;
        else if (arg.startsWith(QLatin1String("--")))
            throw UsageError("create: unknown option " + arg.toStdString());
        else if (named)
            throw UsageError("create takes one league name");
        else {
            name = arg;
            named = true;
        }
    }
    if (!named)
        throw UsageError("create needs a league name");
    // season stays 0 when --season is absent, which the usage text describes as the newest season.
    LeagueCreator creator(ctx.root, season);
    // An unacceptable name is refused before any master or target is looked at.
    if (const QString problem = creator.nameProblem(name); !problem.isEmpty()) {
        ctx.err << "error: " << problem << '\n';
        return 1;
    }
    // Only an explicit season is checked against the installed masters. When no master is
    // installed at all, the check is skipped and the file test below reports it.
    if (season != 0) {
        QList<int> seasons;
        for (const Masters::Master& master : Masters::installed(ctx.root))
            seasons << master.season;
        if (!seasons.isEmpty() && !seasons.contains(season)) {
            ctx.err << "error: no master database of the season " << season
                    << " is installed (seasons: " << seasonList(seasons) << ")\n";
            return 1;
        }
    }
    // Checked before the target, so a missing master is reported even when the league name already
    // exists.
    if (!QFileInfo(creator.masterPath()).isFile()) {
        ctx.err << "error: " << creator.missingMasterMessage() << '\n';
        return 1;
    }
    const QString target = creator.targetPath(name);
    // An existing league file is replaced only with --overwrite.
    if (QFileInfo::exists(target) && !overwrite) {
        ctx.err << "error: There already is a league database with the name '" << name
                << "'. Use --overwrite to replace it.\n";
        return 1;
    }
    // --sample builds the sample league under the given name and season; otherwise LeagueCreator
    // makes the file from the master.
    try {
        if (sample)
            SampleLeague::create(ctx.root, name, season);
        else
            creator.createFile(name);
    } catch (const DbError& error) {
        // Only a bad file name or path becomes the invalid-name message, with the name's control
        // characters escaped so it fits on one line. Any other DbError is rethrown to runCli.
        if (error.number() == EngineError::BadFileName || error.number() == EngineError::InvalidPath) {
            ctx.err << "error: " << LeagueCreator::invalidNameMessage(printable(name)) << '\n';
            return 1;
        }
        throw;
    }
    ctx.out << "Created " << target << '\n';
    return 0;
}

int cmdInfo(const Context& ctx, const QStringList& args)
{
    if (args.isEmpty())
        throw UsageError("info needs a league");
    checkOptions(QStringLiteral("info"), args);
    const QString path = leaguePath(ctx, args.first());
    // Opened read-only, since info only reads.
    auto db = Database::open(path, OpenMode::ReadOnly);
    // A league written by a newer schema is refused before describeLeague reads it.
    if (SchemaVersion::isTooNew(*db)) {
        ctx.err << "error: " << SchemaVersion::tooNewMessage(QFileInfo(path).fileName()) << '\n';
        return 1;
    }
    ctx.out << "League file:        " << path << '\n';
    for (const QString& line : describeLeague(*db))
        ctx.out << line << '\n';
    return 0;
}

// One progress line on standard error, rewritten as the percent moves on a
// terminal; one line per pass otherwise.
class CliProgress : public Progress
{
public:
    // Whether standard error is a terminal is decided once, at construction. A terminal gets one
    // line rewritten with carriage returns. A pipe or file gets one label line per pass and no
    // percents.
    explicit CliProgress(QTextStream& err) : m_err(err), m_terminal(isatty(STDERR_FILENO) != 0) {}
    void begin(const QString&, const QString& line1, const QString& line2) override
    {
        // A second begin first ends the previous pass's line on a terminal, so the new label
        // starts on a fresh line.
        if (!m_label.isEmpty())
            m_err << (m_terminal ? "\n" : "");
        m_label = line1 + QStringLiteral(" (") + line2 + QStringLiteral(")");
        // Off a terminal the label is written once here, because setPercent writes nothing there.
        if (!m_terminal)
            m_err << m_label << "\n";
        setPercent(0);
    }
    void setPercent(int percent) override
    {
        if (!m_terminal)
            return;
        // \r returns to the start of the line, so a pass shows, for example, "Label (detail): 42%"
        // in place. The flush makes each percent appear at once.
        m_err << '\r' << m_label << ": " << percent << '%';
        m_err.flush();
    }
    void finish() override
    {
        // Ends the rewritten line; off a terminal every line has already ended.
        if (m_terminal)
            m_err << '\n';
        m_err.flush();
    }

private:
    QTextStream& m_err;
    bool m_terminal;
    QString m_label;
};

// Opens a league file as the screens do and runs the fantasy point update.
int updatePoints(const QString& path, QTextStream& out, QTextStream& err)
{
    // Opened through openLeague, which fills the League values that optionsOf reads below.
    League league;
    if (!openLeague(path, league, err))
        return 1;
    CliPrompter prompter(err);
    CliProgress progress(err);
    QElapsedTimer clock;
    clock.start();
    // The update works on the database the League owns, so league must outlive it, which it does
    // within this function.
    FantasyPointUpdate update(*league.db, FantasyPointUpdate::optionsOf(league), prompter, progress);
    // Any outcome other than Completed exits with 1 and prints no summary line.
    if (update.run() != FantasyPointUpdate::Outcome::Completed)
        return 1;
    // elapsed is in milliseconds, so 2345 prints as "2.345 s".
    out << "Scored " << update.rowsProcessed() << " rows in "
        << QString::number(static_cast<double>(clock.elapsed()) / 1000.0, 'f', 3) << " s\n";
    return 0;
}

// "CODE=N" onto the team's count of that position.
void setCount(FantasyTeams::Team& team, const QString& pair)
{
    // The code is trimmed and upper-cased, so " qb=2" maps to limit_QB. The number is not trimmed,
    // so "QB= 2" is refused.
    const QString code = pair.section(QLatin1Char('='), 0, 0).trimmed();
    const QString number = pair.section(QLatin1Char('='), 1);
    const qsizetype index = FantasyTeams::countColumns().indexOf(QStringLiteral("limit_") + code.toUpper());
    // One to three digits, so QB=1000 and QB=-1 are both refused.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    // A pair without '=', an unknown code and a bad count all get the same usage message.
    if (!pair.contains(QLatin1Char('=')) || index < 0 || !digits.match(number).hasMatch())
        throw UsageError(
            "a count is CODE=N: one of QB, RB, WR, TE, K, DT and a whole number up to 999, not " +
            pair.toStdString());
    // Stored as an int in the team's column for that code, replacing any earlier value.
    team[FantasyTeams::countColumns().at(index)] = number.toInt();
}

int cmdTeam(const Context& ctx, QStringList args)
{
    // Both the subcommand and the league must be present before anything else is checked.
    if (args.size() < 2)
        throw UsageError("team needs a command and a league");
    const QString command = args.takeFirst();
    const QString what = QStringLiteral("team ") + command;
    // Each subcommand's options are checked before the league is opened, so a bad option never
    // opens the file. --limit may be given more than once for add.
    if (command == u"list")
        checkOptions(what, args);
    else if (command == u"add")
        checkOptions(what, args, {}, {{QStringLiteral("--owner"), 1}, {QStringLiteral("--limit"), 1}}, 2,
                     {QStringLiteral("--limit")});
    else if (command == u"limits")
        checkOptions(what, args, {}, {}, -1);
    else if (command == u"rename")
        checkOptions(what, args, {}, {}, 3);
    else if (command == u"delete")
        checkOptions(what, args, {QStringLiteral("--force")}, {}, 2);
    else
        throw UsageError("team commands: list, add, limits, rename, delete");
    League league;
    if (!openLeague(leaguePath(ctx, args.takeFirst()), league, ctx.err))
        return 1;
    FantasyTeams teams(*league.db);
    // This lambda hides the shared refuse helper inside cmdTeam. It prints the message with an
    // error prefix and yields exit code 1.
    const auto refuse = [&ctx](const QString& message) {
        ctx.err << "error: " << message << '\n';
        return 1;
    };
    if (command == u"list") {
        for (const QString& name : teams.names()) {
            const FantasyTeams::Team t = teams.team(name);
            // One tab-separated line per team: name, owner, computer or human, and the salary with
            // two decimals.
            ctx.out << name << "\towner: " << t.value(QStringLiteral("owner")).toString()
                    << (t.value(QStringLiteral("computer")).toBool() ? "\tcomputer" : "\thuman")
                    << "\tsalary: "
                    << QString::number(t.value(QStringLiteral("team_salary")).toDouble(), 'f', 2) << '\n';
        }
        return 0;
    }
    // Every refusal, and every command that would change nothing, ends
    // with a message and a non-zero exit.
    if (command == u"add") {
        if (args.isEmpty())
            throw UsageError("team add needs a name");
        // The new row comes from newTeam with the league's TE setting. The name, the owner and
        // each --limit pair are then written over it.
        FantasyTeams::Team t = teams.newTeam(league.dontUseTE);
        t[QStringLiteral("Team name")] = args.first();
        // optionValue gives an empty owner when --owner is absent.
        t[QStringLiteral("owner")] = optionValue(args, QStringLiteral("--owner"));
        // Scans every argument after the name. Each --limit consumes the next argument, and
        // repeated pairs for one code apply in order, so the last one wins.
        for (qsizetype i = 1; i < args.size(); ++i) {
            if (args.at(i) == u"--limit") {
                if (i + 1 >= args.size())
                    throw UsageError("--limit needs CODE=N");
                setCount(t, args.at(++i));
            }
        }
        QString refusal;
        // Any result other than Saved exits 1 with the reason that save wrote into refusal.
        if (teams.save(t, true, {}, &refusal) != FantasyTeams::SaveResult::Saved)
            return refuse(refusal);
        ctx.out << "Added " << t.value(QStringLiteral("Team name")).toString() << '\n';
        return 0;
    }
    if (command == u"limits") {
        if (args.isEmpty())
            throw UsageError("team limits needs a name");
        const QString name = args.takeFirst();
        // From here on the name as stored is used for loading, saving and output, not the typed
        // one.
        const std::optional<QString> stored = teams.find(name);
        if (!stored)
            return refuse(FantasyTeams::missingMessage(name));
        FantasyTeams::Team t = teams.team(*stored);
        // With no pairs the counts are only shown. With pairs they are saved first, and the counts
        // shown are the ones just saved.
        if (!args.isEmpty()) {
            for (const QString& pair : args)
                setCount(t, pair);
            QString refusal;
            if (teams.save(t, false, *stored, &refusal) != FantasyTeams::SaveResult::Saved)
                return refuse(refusal);
        }
        QStringList counts;
        // countColumns and countLabels are read in step, index for index, giving "label value"
        // fields joined by tabs.
        for (int i = 0; i < FantasyTeams::countColumns().size(); ++i)
            counts << FantasyTeams::countLabels().at(i) + QLatin1Char(' ') +
                          t.value(FantasyTeams::countColumns().at(i)).toString();
        ctx.out << *stored << '\t' << counts.join(QLatin1Char('\t')) << '\n';
        return 0;
    }
    if (command == u"rename") {
        if (args.size() < 2)
            throw UsageError("team rename needs OLD and NEW");
        // Looked up before the rename, because afterwards the old name no longer finds the team.
        // When it is not found, the typed name is echoed instead.
        const std::optional<QString> stored = teams.find(args.at(0));
        // renameTeam returns an empty string on success; any text it returns is the refusal.
        if (const QString problem = DraftBook::renameTeam(*league.db, args.at(0), args.at(1));
            !problem.isEmpty())
            return refuse(problem);
        // The new name is printed trimmed.
        ctx.out << "Renamed " << stored.value_or(args.at(0)) << " to " << args.at(1).trimmed() << '\n';
        return 0;
    }
    if (command == u"delete") {
        if (args.isEmpty())
            throw UsageError("team delete needs a name");
        const std::optional<QString> stored = teams.find(args.first());
        if (!stored)
            return refuse(FantasyTeams::missingMessage(args.first()));
        // When teamDeleteWarning returns text and --force is absent, only its first line is
        // printed and nothing is deleted.
        if (const QString warning = DraftMenuChecks::teamDeleteWarning(*league.db);
            !warning.isEmpty() && !args.contains(QStringLiteral("--force")))
            return refuse(warning.section(QLatin1Char('\n'), 0, 0) +
                          QStringLiteral("  Use --force to delete it anyway."));
        // remove can still fail after the lookup, and that failure is reported as a missing team.
        if (!teams.remove(*stored))
            return refuse(FantasyTeams::missingMessage(args.first()));
        ctx.out << "Deleted " << *stored << '\n';
        return 0;
    }
    throw UsageError("team commands: list, add, limits, rename, delete");
}

int cmdPositions(const Context& ctx, const QStringList& args)
{
    if (args.isEmpty())
        throw UsageError("positions needs a league");
    checkOptions(QStringLiteral("positions"), args);
    League league;
    if (!openLeague(leaguePath(ctx, args.first()), league, ctx.err))
        return 1;
    // Padded one by one: a description of the league's own may hold "%1".
    const auto row = [&ctx](const QString& description, const QString& code, const QStringList& numbers) {
        // Description is padded to 20 and code to 5, and each number is right-aligned in 9.
        // leftJustified does not cut longer text, so a long description shifts that row's columns.
        QString line = description.leftJustified(20) + QLatin1Char(' ') + code.leftJustified(5);
        for (const QString& number : numbers)
            line += QLatin1Char(' ') + number.rightJustified(9);
        ctx.out << line << '\n';
    };
    row(QStringLiteral("Description"), QStringLiteral("Code"),
        {QStringLiteral("MinDraft"), QStringLiteral("MaxDraft"), QStringLiteral("MinStart"),
         QStringLiteral("MaxStart")});
    for (const PositionLimits::Row& r : PositionLimits(*league.db).rows(false))
        row(r.description, r.code, {r.minDraftees, r.maxDraftees, r.minStarters, r.maxStarters});
    // Both options come from the values openLeague loaded.
    ctx.out << "TE is equivalent to a WR: " << (league.dontUseTE ? "yes" : "no") << '\n'
            << "Use Team QB: " << (league.teamQB ? "yes" : "no") << '\n';
    return 0;
}

int cmdSettings(const Context& ctx, const QStringList& args)
{
    if (args.isEmpty())
        throw UsageError("settings needs a league");
    // --auto-pick takes one value; without it, the command only shows the setting.
    checkOptions(QStringLiteral("settings"), args, {}, {{QStringLiteral("--auto-pick"), 1}});
    const QString value = optionValue(args, QStringLiteral("--auto-pick"));
    // Tested against the raw arguments, so a value that is given but wrong, such as "yes", is a
    // usage error before the league is opened.
    if (args.contains(QStringLiteral("--auto-pick")) && value != u"on" && value != u"off")
        throw UsageError("--auto-pick is on or off");
    League league;
    if (!openLeague(leaguePath(ctx, args.first()), league, ctx.err))
        return 1;
    if (!value.isEmpty()) {
        // Turning auto-pick on is refused in an auction league; turning it off is not checked.
        if (value == u"on" && league.auctionStyle) {
            ctx.err << "error: Auto-pick is not used in an auction draft.\n";
            return 1;
        }
        LeagueSettings(league.database()).setAutoPick(value == u"on");
        // Reloaded so that the line below shows the value now stored, not the one typed.
        loadProgramValues(league.database(), league);
    }
    // An auction league reports auto-pick as not used, whatever flag is stored.
    ctx.out << "Auto-pick when time runs out: "
            << (league.auctionStyle ? "not used in an auction"
                : league.autoPick   ? "on"
                                    : "off")
            << '\n';
    return 0;
}

int cmdUpdatePoints(const Context& ctx, const QStringList& args)
{
    if (args.isEmpty())
        throw UsageError("update-points needs a league");
    checkOptions(QStringLiteral("update-points"), args);
    // The same routine scores a freshly built master in build-master.
    return updatePoints(leaguePath(ctx, args.first()), ctx.out, ctx.err);
}

// A repair mends the file, then of the draft in it only what has one sound
// answer; the rest of what the draft screens would refuse is named.
void reportDraftFaults(const QString& path, QTextStream& out)
{
    // Held until done, so the faults cannot change between reading and mending.
    auto db = Database::open(path, OpenMode::Exclusive);
    // Each report line goes to standard output. The exclusive open is released when db leaves
    // scope at the end of the function.
    for (const QString& line : mendDraft(*db).reportLines())
        out << line << '\n';
}

int cmdRepairOrCompact(const Context& ctx, const QString& command, const QStringList& args)
{
    if (args.isEmpty())
        throw UsageError("repair and compact need a league");
    checkOptions(command, args);
    // LEAGUE may be a file name in the install folder or a path.
    const QString path = leaguePath(ctx, args.first());
    // A missing file is raised as a DbError, so runCli prints it with its number like any other
    // database error.
    if (!QFileInfo(path).isFile())
        throw DbError(EngineError::CouldNotFindFile, QStringLiteral("Could not find file '%1'").arg(path));
    // The size is taken before the work so the summary can show both, for example "1048576 ->
    // 524288 bytes".
    const qint64 before = QFileInfo(path).size();
    if (command == QLatin1String("compact")) {
        DatabaseRepair::compact(path);
    } else {
        const DatabaseRepair::Result result = DatabaseRepair::repairAndCompact(path);
        // A damaged file reports the rows recovered and names each table from which no row could
        // be read.
        if (result.damaged) {
            ctx.out << "Damage found; " << result.rowsCopied << " rows recovered\n";
            for (const QString& table : result.lostTables)
                ctx.out << "No rows of table '" << table << "' could be read\n";
        } else {
            ctx.out << "No damage found\n";
        }
    }
    ctx.out << "Compacted " << path << ": " << before << " -> " << QFileInfo(path).size() << " bytes\n";
    // The draft is checked only after a repair, on the file just repaired and compacted.
    if (command == QLatin1String("repair"))
        reportDraftFaults(path, ctx.out);
    return 0;
}

int cmdInstall(const Context& ctx, const QStringList& args)
{
    // The folder must come first, before any option, and --data must be followed by a value.
    const qsizetype dataAt = args.indexOf(QStringLiteral("--data"));
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--")) ||
        (dataAt >= 0 && dataAt + 1 >= args.size()))
        throw UsageError("install needs DIR (and --data SRC when the program is not installed)");
    checkOptions(QStringLiteral("install"), args, {}, {{QStringLiteral("--data"), 1}});
    // Without --data, the data folder is looked for beside the program; an empty result means none
    // was found.
    const QString data = dataAt >= 0
                             ? args.at(dataAt + 1)
                             : InstallFolder::dataFolderBeside(QCoreApplication::applicationDirPath());
    if (data.isEmpty()) {
        ctx.err << "error: no data folder beside this program; give --data SRC\n";
        return 1;
    }
    const InstallFolder::Result result = InstallFolder::prepare(args.first(), data);
    // The sample league is named only when prepare reports that it created the folder.
    ctx.out << "Install folder " << result.folder << " ready (" << result.filesCopied << " files copied"
            << (result.created ? QStringLiteral(", sample league ") + SampleLeague::fileName() : QString())
            << ")\n";
    return 0;
}

int cmdBuildMaster(const Context& ctx, const QStringList& args)
{
    if (args.size() < 2)
        throw UsageError("build-master needs SEEDDIR and OUT");
    checkOptions(QStringLiteral("build-master"), args, {}, {}, 2);
    // The master is built first and then scored through the same update as update-points. If
    // scoring fails, the command exits 1 without printing the Built line.
    SeedLoader::buildMaster(args.at(0), args.at(1));
    // The master ships scored under its default scoring system.
    if (updatePoints(args.at(1), ctx.out, ctx.err) != 0)
        return 1;
    ctx.out << "Built " << args.at(1) << '\n';
    return 0;
}

} // namespace

int runCli(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    QString root;
    // --root is recognised only as the very first argument; anywhere else it reaches the command
    // as an ordinary argument.
    if (args.size() >= 2 && args.first() == QLatin1String("--root")) {
        root = args.at(1);
        args.remove(0, 2);
    }
    // With no command, the usage goes to standard error and the code is 2. Asking for help prints
    // it on standard output with 0.
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("help")) {
        (args.isEmpty() ? err : out) << kUsage;
        return args.isEmpty() ? 2 : 0;
    }
    const QString command = args.takeFirst();
    // Only install, build-master and check-version run without an install folder, so only they
    // skip the setting lookup.
    const bool needsRoot = command != QLatin1String("install") && command != QLatin1String("build-master") &&
                           command != QLatin1String("check-version");
    if (root.isEmpty() && needsRoot) {
        // Read only when --root was not given. kNotFound marks an absent setting and ends the run
        // before any command runs.
        root = Settings::readValue(Settings::kSection, Settings::kRootDir);
        if (root == Settings::kNotFound) {
            err << "error: no install folder: give --root DIR or run 'vork-cli install DIR'\n";
            return 1;
        }
    }
    // A non-empty root is given a trailing separator so commands can append file names. When no
    // root was given to a root-free command, it stays empty.
    const Context ctx{root.isEmpty() ? QString() : Settings::withTrailingSeparator(root), out, err};
    // Dispatch is by command word. Where several words share one function, that function receives
    // the word to tell them apart.
    try {
        if (command == QLatin1String("leagues"))
            return cmdLeagues(ctx, args);
        if (command == QLatin1String("create"))
            return cmdCreate(ctx, args);
        if (command == QLatin1String("info"))
            return cmdInfo(ctx, args);
        if (command == QLatin1String("team"))
            return cmdTeam(ctx, args);
        if (command == QLatin1String("order"))
            return cmdOrder(ctx, args);
        if (command == QLatin1String("draft"))
            return cmdDraft(ctx, args);
        if (command == QLatin1String("recommend"))
            return cmdRecommend(ctx, args);
        if (command == QLatin1String("remaining"))
            return cmdRemaining(ctx, args);
        if (command == QLatin1String("report"))
            return cmdReport(ctx, args);
        if (command == QLatin1String("freeze") || command == QLatin1String("unfreeze") ||
            command == QLatin1String("frozen"))
            return cmdFreeze(ctx, command, args);
        if (command == QLatin1String("board"))
            return cmdBoard(ctx, args);
        if (command == QLatin1String("trade") || command == QLatin1String("team-summary") ||
            command == QLatin1String("depth-chart"))
            return cmdTrade(ctx, command, args);
        if (command == QLatin1String("rosters") || command == QLatin1String("standings") ||
            command == QLatin1String("counts") || command == QLatin1String("byes"))
            return cmdTeamBoards(ctx, command, args);
        if (command == QLatin1String("positions"))
            return cmdPositions(ctx, args);
        if (command == QLatin1String("settings"))
            return cmdSettings(ctx, args);
        if (command == QLatin1String("update-points"))
            return cmdUpdatePoints(ctx, args);
        if (command == QLatin1String("update-projections"))
            return cmdUpdateProjections(ctx, args);
        if (command == QLatin1String("repair") || command == QLatin1String("compact"))
            return cmdRepairOrCompact(ctx, command, args);
        if (command == QLatin1String("backup") || command == QLatin1String("restore"))
            return cmdBackupRestore(ctx, command, args);
        if (command == QLatin1String("import-league"))
            return cmdImportLeague(ctx, args);
        if (command == QLatin1String("new-season"))
            return cmdNewSeason(ctx, args);
        if (command == QLatin1String("install"))
            return cmdInstall(ctx, args);
        if (command == QLatin1String("build-master"))
            return cmdBuildMaster(ctx, args);
        if (command == QLatin1String("check-version"))
            return cmdCheckVersion(ctx, args);
        // An unknown word is treated like a usage error: message, usage text and code 2.
        err << "error: unknown command '" << command << "'\n" << kUsage;
        return 2;
    } catch (const UsageError& error) {
        // A usage error thrown at any depth gets the usage text appended.
        err << "error: " << error.what() << "\n" << kUsage;
        return 2;
    } catch (const DbError& error) {
        // The engine's description is printed with its error number after "#".
        err << "error: " << error.description() << " (#" << error.number() << ")\n";
        // Only the repair command mends a damaged file; say so everywhere else.
        if (error.isDamagedFile() && command != QLatin1String("repair"))
            err << repairAdvice(error.databasePath().isEmpty() ? QStringLiteral("LEAGUE")
                                                               : error.databasePath())
                << '\n';
        return 1;
    }
}

} // namespace vork
