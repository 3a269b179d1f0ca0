// vork-cli update-projections: a projection update file or another league's
// player rows merged into a league, as the Local method of the screens does.
#include "base/League.h"
#include "cli/CliSupport.h"
#include "cli/CsvImportCommand.h"
#include "exchange/ProjectionMerge.h"

#include <QFileInfo>

namespace vork::cli {

// Arguments are scanned for a table file before any option check, so a .csv or .tsv anywhere sends
// the whole list, unchanged, to cmdImportTable.
int cmdUpdateProjections(const Context& ctx, QStringList args)
{
    // Tables go through the import studio, with its own options.
    for (qsizetype i = 0; i < args.size(); ++i) {
        // The value after --season or --map is skipped, so that a value ending in .csv is not
        // taken for the table file.
        if (args.at(i) == u"--season" || args.at(i) == u"--map") {
            ++i;
            continue;
        }
        const QString suffix = QFileInfo(args.at(i)).suffix().toLower();
        if (suffix == u"csv" || suffix == u"tsv")
            return cmdImportTable(ctx, args);
    }
    checkOptions(QStringLiteral("update-projections"), args, {QStringLiteral("--dry-run")}, {}, 2);
    // Every copy of the flag is removed, leaving only the league and the file as positional
    // arguments.
    const bool dryRun = args.removeAll(QStringLiteral("--dry-run")) > 0;
    if (args.size() != 2)
        throw UsageError("update-projections needs LEAGUE and FILE");
    const QString file = QFileInfo(args.at(1)).absoluteFilePath();
    const QString suffix = QFileInfo(file).suffix().toLower();
    // The suffix test is case-insensitive: "DATA.VKX" passes.
    if (suffix != QLatin1String("vkx") && suffix != QLatin1String("vrk"))
        return refuse(ctx, QStringLiteral("%1 is neither a projection update file (.vkx) nor a league "
                                          "database (.vrk)")
                               .arg(file));
    // A missing file is refused before the league is opened.
    if (!QFileInfo(file).isFile())
        return refuse(ctx, QStringLiteral("The file %1 does not exist").arg(file));

    League league;
    if (!openLeague(leaguePath(ctx, args.at(0)), league, ctx.err))
        return 1;
    // Merging a league into itself is refused.
    if (ProjectionMerge::isOpenLeague(league, file))
        return refuse(
            ctx, QStringLiteral("You have chosen the current database -- Please choose another database"));

    CliPrompter prompter(ctx.err);
    QuietProgress progress;
    ProjectionMerge merge(league, prompter, progress);
    const ProjectionMerge::Source source = ProjectionMerge::sourceOf(file);
    merge.merge(file, source, dryRun);
    const ProjectionMerge::Counts& counts = merge.counts();
    ctx.out << "Rows updated: " << counts.updated << '\n'
            << "Rows added: " << counts.added << '\n'
            << "Rows that kept their statistics (lock_stats): " << counts.statsKept << '\n';
    // A dry run still prints the counts, but it shows no as-of date and does not recompute fantasy
    // points.
    if (dryRun) {
        ctx.out << "Dry run: nothing was written\n";
        return 0;
    }
    // Only an update file carries a projection date, and it is read from the league after the
    // merge.
    if (source == ProjectionMerge::Source::UpdateFile)
        ctx.out << "Projections as of: " << league.projectionsAsOf.toString(QStringLiteral("M/d/yyyy"))
                << '\n';
    // If recomputing fails, the exit code is 1 even though the counts have already been printed.
    if (!merge.updateFantasyPoints())
        return 1;
    ctx.out << "Fantasy points updated\n";
    return 0;
}

} // namespace vork::cli
