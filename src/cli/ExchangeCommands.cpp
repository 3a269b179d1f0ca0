// vork-cli import-league and new-season: data from another league file.
#include "base/League.h"
#include "cli/CliSupport.h"
#include "exchange/LeagueImport.h"
#include "exchange/NewSeason.h"

#include <QFileInfo>

namespace vork::cli {

namespace {

// Turns the comma-separated --groups value into import groups, keeping the order in which they are
// first named and dropping repeats, so "teams,league,teams" gives teams then league. Empty pieces
// are skipped, so a value of only commas reaches the empty check below and is refused.
QList<LeagueImport::Group> groupsOf(const QString& list)
{
    QList<LeagueImport::Group> groups;
    for (const QString& word : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto group = LeagueImport::groupOfWord(word);
        // groupOfWord gives no value for a word that names no group; the message quotes the word
        // trimmed.
        if (!group)
            throw UsageError(
                QStringLiteral("--groups: unknown group '%1' (league, teams, positions, scoring, order, "
                               "rosters)")
                    .arg(word.trimmed())
                    .toStdString());
        if (!groups.contains(*group))
            groups << *group;
    }
    if (groups.isEmpty())
        throw UsageError("--groups needs at least one of league, teams, positions, scoring, order, rosters");
    return groups;
}

} // namespace

int cmdImportLeague(const Context& ctx, QStringList args)
{
    checkOptions(QStringLiteral("import-league"), args, {}, {{QStringLiteral("--groups"), 1}}, 2);
    // --groups is the one option checkOptions is given, and it is optional there, so its presence
    // is demanded here.
    if (!args.contains(QStringLiteral("--groups")))
        throw UsageError("import-league needs --groups");
    const QList<LeagueImport::Group> groups = groupsOf(optionValue(args, QStringLiteral("--groups")));
    // Takes out the option and its value so that only the two positional paths remain; "a.vrk
    // --groups teams b.vrk" leaves "a.vrk b.vrk", the league at 0 and the source at 1.
    args.remove(args.indexOf(QStringLiteral("--groups")), 2);
    if (args.size() != 2)
        throw UsageError("import-league needs a league and the league file to import from");

    League league;
    // openLeague writes its own failure to ctx.err, so the command only returns 1.
    if (!openLeague(leaguePath(ctx, args.at(0)), league, ctx.err))
        return 1;
    const QFileInfo source(leaguePath(ctx, args.at(1)));
    // The checks of the screen; the command line is the user's yes.
    CliPrompter prompter(ctx.err, true);
    // checkChoice yields the file to import from, or nothing when one of the checks fails.
    const std::optional<QString> checked =
        LeagueImport::checkChoice(prompter, league, source.absolutePath(), source.fileName());
    if (!checked)
        return 1;
    QList<LeagueImport::Group> imported;
    // A table-not-found error means the chosen file lacks a table a league file has, so it is
    // reported as not a valid league; any other database error goes on to the caller.
    try {
        imported = LeagueImport::run(league, *checked, groups);
    } catch (const DbError& error) {
        if (error.number() != EngineError::TableNotFoundInStatement)
            throw;
        return refuse(ctx, LeagueImport::notValidMessage(*checked));
    }
    // The captions come from the groups run reports as imported, not from the groups asked for.
    QStringList captions;
    for (const LeagueImport::Group group : imported)
        captions << LeagueImport::caption(group);
    ctx.out << "Imported from " << *checked << ": " << captions.join(QStringLiteral(", ")) << '\n'
            << "League database successfully imported\n";
    return 0;
}

int cmdNewSeason(const Context& ctx, QStringList args)
{
    checkOptions(QStringLiteral("new-season"), args, {QStringLiteral("--keepers")},
                 {{QStringLiteral("--season"), 1},
                  {QStringLiteral("--projections"), 1},
                  {QStringLiteral("--statistics"), 1}},
                 1);
    // The league path must be the first argument, before any option.
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--")))
        throw UsageError("new-season needs a league");
    if (!args.contains(QStringLiteral("--season")))
        throw UsageError("new-season needs --season YEAR");
    NewSeason::Request request;
    request.oldLeague = leaguePath(ctx, args.first());
    // The season must be a number from 1 to 9999.
    request.season =
        numberOf(optionValue(args, QStringLiteral("--season")), QStringLiteral("--season"), 1, 9999);
    request.keepers = args.contains(QStringLiteral("--keepers"));
    request.projections = optionValue(args, QStringLiteral("--projections"));
    request.statistics = optionValue(args, QStringLiteral("--statistics"));
    request.installPath = ctx.root;
    // A missing old league is raised as a CouldNotFindFile database error, not as a usage error.
    if (!QFileInfo(request.oldLeague).isFile())
        throw DbError(EngineError::CouldNotFindFile,
                      QStringLiteral("Could not find file '%1'").arg(request.oldLeague));
    const QFileInfo old(request.oldLeague);
    // The new file goes beside the old one, named by defaultName from the old base name and the
    // two seasons. For --season 2025 that is 2024 and 2025, plus ".vrk".
    request.newLeague = old.absolutePath() + QLatin1Char('/') +
                        NewSeason::defaultName(old.completeBaseName(), request.season - 1, request.season) +
                        QStringLiteral(".vrk");

    CliPrompter prompter(ctx.err);
    QuietProgress progress;
    const NewSeason maker(NewSeason::tableFiles(ctx.root, prompter, progress, true),
                          NewSeason::tableFiles(ctx.root, prompter, progress, false));
    // The request's own problems are reported before the target file is looked at.
    if (const QString problem = maker.problem(request); !problem.isEmpty())
        return refuse(ctx, problem);
    // An existing file at the new path is never replaced.
    if (QFileInfo::exists(request.newLeague))
        return refuse(ctx, QStringLiteral("%1 already exists; it is not replaced").arg(request.newLeague));
    const NewSeason::Result result = maker.create(request, prompter, progress);
    // When made is false, the command exits as refused and no success line is printed.
    if (!result.made)
        return refuse(ctx, QStringLiteral("The fantasy points were not computed; no league file was made"));
    for (const QString& warning : result.warnings)
        ctx.err << "warning: " << warning << '\n';
    ctx.out << "Created " << request.newLeague << " for the " << request.season
            << " season: " << result.players << " players"
            << (request.keepers ? ", last season's rosters kept" : "") << '\n';
    return 0;
}

} // namespace vork::cli
