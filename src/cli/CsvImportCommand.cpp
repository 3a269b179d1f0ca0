// vork-cli's import of a CSV or TSV file of projections or statistics.
#include "cli/CsvImportCommand.h"

#include "base/League.h"
#include "cli/CliSupport.h"
#include "exchange/ColumnMapping.h"
#include "exchange/ProjectionImport.h"
#include "exchange/TableFile.h"

namespace vork {

int runCsvImport(const QString& leaguePath, const QString& file, std::optional<int> season,
                 const QString& mapFile, bool dryRun, QTextStream& out, QTextStream& err)
{
    League league;
    if (!cli::openLeague(leaguePath, league, err))
        return 1;
    // A target equal to the league's season imports projections; an earlier one imports statistics
    // for that season.
    const int target = season.value_or(league.season());
    // A later season is refused before any file is read.
    if (target > league.season()) {
        err << "error: season " << target << " is after the league's season " << league.season()
            << ": projections go to " << league.season() << ", statistics to an earlier season\n";
        return 1;
    }
    cli::CliPrompter prompter(err);
    cli::QuietProgress progress;
    try {
        ImportOptions options;
        options.mapFile = mapFile;
        options.dryRun = dryRun;
        options.installPath = league.installPath;
        // The import writes into the league's database; the summary reports whether anything was
        // written, the row count, the preview text and the points update.
        const ImportSummary summary = importTableFile(*league.db, file, target, options, progress, prompter);
        // The preview is printed in every mode, including a dry run.
        out << summary.preview;
        if (dryRun) {
            out << "Dry run: nothing was written.\n";
        } else if (summary.written) {
            out << "Imported " << summary.rowsWritten << " rows into season " << target
                << (target == league.season() ? " (projections)" : " (statistics)");
            if (!summary.notRemembered.isEmpty())
                err << "warning: the column mapping was not remembered: " << summary.notRemembered << '\n';
            // The rows are already written at this point, so exit code 1 here means only the
            // fantasy points are stale, and the message gives the command that recomputes them.
            if (!summary.pointsUpdated) {
                out << ".\n";
                err << "error: the fantasy point update did not complete; run 'vork-cli update-points "
                    << leaguePath << "'\n";
                return 1;
            }
            out << "; fantasy points updated.\n";
        } else {
            err << "error: the import was cancelled; nothing was written\n";
            return 1;
        }
        return 0;
    } catch (const NotATable& error) {
        err << "error: " << error.message() << '\n';
    } catch (const MapFileError& error) {
        err << "error: " << error.message() << '\n';
    } catch (const DbError& error) {
        err << "error: " << error.description() << " (#" << error.number() << ")\n";
    }
    return 1;
}

namespace cli {

int cmdImportTable(const Context& ctx, QStringList args)
{
    // The league word and the file word make at most two words. Each of --season and --map takes
    // one value.
    checkOptions(QStringLiteral("update-projections"), args, {QStringLiteral("--dry-run")},
                 {{QStringLiteral("--season"), 1}, {QStringLiteral("--map"), 1}}, 2);
    QStringList words;
    // The values of --season and --map are skipped so they are not taken as LEAGUE or FILE.
    // checkOptions has already made sure each option has its value.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"--season" || args.at(i) == u"--map")
            ++i;
        else if (!args.at(i).startsWith(QLatin1String("--")))
            words << args.at(i);
    }
    if (words.size() < 2)
        throw UsageError("update-projections needs LEAGUE and FILE");
    std::optional<int> season;
    // A given season must be four digits from 1900 to 2999. Without --season, runCsvImport uses
    // the league's season.
    if (args.contains(QStringLiteral("--season")))
        season =
            numberOf(optionValue(args, QStringLiteral("--season")), QStringLiteral("--season"), 1900, 2999);
    return runCsvImport(leaguePath(ctx, words.at(0)), words.at(1), season,
                        optionValue(args, QStringLiteral("--map")),
                        args.contains(QStringLiteral("--dry-run")), ctx.out, ctx.err);
}

} // namespace cli
} // namespace vork
