// vork-cli report: any report of the Reporting Menu, with its dialog's
// options, written to a file.
#include "base/League.h"
#include "base/Progress.h"
#include "cli/CliSupport.h"
#include "reports/ReportError.h"
#include "reports/ReportJob.h"
#include "reports/ReportOutput.h"
#include "reports/ReportRequests.h"
#include "reports/StandingsReport.h"
#include "reports/TempPlayers.h"

namespace vork::cli {

namespace {

using namespace ReportRequests;

// The value of `option` as one of the choices in `allowed` ("a|b|c", case
// ignored), `fallback` when the option is not given; a usage error otherwise.
QString choice(const QStringList& args, const QString& option, const char* allowed, const QString& fallback)
{
    // Values are trimmed and lower-cased before comparing, so the allowed choices must be written
    // in lower case to ever match.
    const QStringList choices = QString::fromLatin1(allowed).split(u'|');
    if (!args.contains(option))
        return fallback;
    const QString value = optionValue(args, option).trimmed().toLower();
    if (!choices.contains(value))
        throw UsageError(QStringLiteral("%1 is one of %2").arg(option, choices.join(u'|')).toStdString());
    return value;
}

// Each report's own options, as flags and valued options of checkOptions.
struct ReportOptions
{
    // Options that take no value.
    QStringList flags;
    // Options that take one value each; cmdReport appends each with a count of 1.
    QStringList valued;
};

const QMap<QString, ReportOptions>& reportOptions()
{
    // The keys are the report names cmdReport accepts. Because QMap keeps its keys sorted, the
    // usage messages list the reports alphabetically. An empty entry means the report takes only
    // the common options.
    static const QMap<QString, ReportOptions> all{
        {QStringLiteral("projected"),
         {{QStringLiteral("--no-frozen"), QStringLiteral("--no-drafted"), QStringLiteral("--no-zero")},
          {QStringLiteral("--by"), QStringLiteral("--sort"), QStringLiteral("--top")}}},
        {QStringLiteral("quickref"), {}},
        {QStringLiteral("previous"),
         {{QStringLiteral("--include-projected"), QStringLiteral("--no-frozen")},
          {QStringLiteral("--year"), QStringLiteral("--sort")}}},
        {QStringLiteral("rosters"),
         {{QStringLiteral("--page-break"), QStringLiteral("--condensed")}, {QStringLiteral("--sort")}}},
        {QStringLiteral("worksheet"), {{}, {QStringLiteral("--by")}}},
        {QStringLiteral("dollar"), {{}, {QStringLiteral("--order")}}},
        {QStringLiteral("lists"), {{QStringLiteral("--include-drafted")}, {QStringLiteral("--list")}}},
        {QStringLiteral("summary"), {}},
        {QStringLiteral("depth"), {}},
        {QStringLiteral("standings"), {}},
    };
    return all;
}

TempPlayers::Projected projectedOptions(const QStringList& args)
{
    using P = TempPlayers::Projected;
    P options;
    const QString by = choice(args, QStringLiteral("--by"), "all|position|team", QStringLiteral("all"));
    // Anything other than position or team maps to All, which is also the default.
    options.by = by == u"position" ? P::By::Position : by == u"team" ? P::By::Team : P::By::All;
    const QString sort = choice(args, QStringLiteral("--sort"), "fp|afp|name", QStringLiteral("fp"));
    options.sort = sort == u"afp"    ? P::Sort::AdjustedPoints
                   : sort == u"name" ? P::Sort::Name
                                     : P::Sort::FantasyPoints;
    // As the dialog: the count is typed up to 999; by team or by name there is no cut.
    if (args.contains(QStringLiteral("--top")))
        options.top = numberOf(optionValue(args, QStringLiteral("--top")), QStringLiteral("--top"), 1, 999);
    // Grouping by team or sorting by name overrides any --top given, setting it to 999.
    if (options.by == P::By::Team || options.sort == P::Sort::Name)
        options.top = 999;
    // Each of these is on unless its --no- flag is given.
    options.frozen = !args.contains(QStringLiteral("--no-frozen"));
    options.drafted = !args.contains(QStringLiteral("--no-drafted"));
    options.zeroPoints = !args.contains(QStringLiteral("--no-zero"));
    return options;
}

ReportRequest previousRequest(const League& league, const QStringList& args)
{
    QList<int> years;
    // The three seasons before the league's, newest first: season N gives N-1, N-2 and N-3.
    for (int year = league.season() - 1; year >= league.season() - 3; --year)
        years << year;
    int year = years.first();
    if (args.contains(QStringLiteral("--year"))) {
        const QString value = optionValue(args, QStringLiteral("--year")).trimmed().toLower();
        // "all" becomes 0. Text that does not parse becomes -1, which the contains test then
        // refuses.
        year = value == u"all" ? 0 : wholeNumber(value).value_or(-1);
        if (year != 0 && !years.contains(year))
            throw UsageError(
                QStringLiteral("--year is one of %1 or all").arg(seasonList(years)).toStdString());
    }
    // The default sort depends on the year: name for all seasons, fantasy points for a single one.
    const QString sort = choice(args, QStringLiteral("--sort"), "fp|name|position",
                                year == 0 ? QStringLiteral("name") : QStringLiteral("fp"));
    // "All" has no order by points.
    if (year == 0 && sort == u"fp")
        throw UsageError("--sort fp is for one season; all seasons sort by name or position");
    // Anything other than name or position maps to FantasyPoints.
    const PreviousOrder order = sort == u"name"       ? PreviousOrder::PlayerName
                                : sort == u"position" ? PreviousOrder::Position
                                                      : PreviousOrder::FantasyPoints;
    // Projections count among all seasons only.
    return previousSeasons(league, year, year == 0 && args.contains(QStringLiteral("--include-projected")),
                           !args.contains(QStringLiteral("--no-frozen")), order);
}

DollarOrder dollarOrder(const QStringList& args)
{
    // Each accepted spelling maps to one DollarOrder below, and position is the default.
    const QString order =
        choice(args, QStringLiteral("--order"),
               "position|overall|per-dollar|position-per-dollar|team-per-dollar", QStringLiteral("position"));
    if (order == u"overall")
        return DollarOrder::Overall;
    if (order == u"per-dollar")
        return DollarOrder::PointsPerDollar;
    if (order == u"position-per-dollar")
        return DollarOrder::PositionPerDollar;
    if (order == u"team-per-dollar")
        return DollarOrder::NflTeamPerDollar;
    return DollarOrder::ByPosition;
}

// The request of report `name`, with the scratch table or the standings it
// prints from made first; nothing when a refusal was said.
std::optional<ReportRequest> requestFor(const Context& ctx, League& league, const QString& name,
                                        const QStringList& args)
{
    if (name == u"projected") {
        const TempPlayers::Projected options = projectedOptions(args);
        // The scratch table is filled before the request is built, because the report prints from
        // it.
        TempPlayers(league).fillProjected(options);
        return projectedPoints(league, options);
    }
    if (name == u"quickref") {
        TempPlayers(league).fillQuickReference();
        return quickReference(league);
    }
    if (name == u"previous")
        return previousRequest(league, args);
    if (name == u"rosters") {
        // --condensed wins, and --sort and --page-break are then ignored.
        if (args.contains(QStringLiteral("--condensed")))
            return condensedRosters();
        const QString sort =
            choice(args, QStringLiteral("--sort"), "position|round", QStringLiteral("position"));
        return fantasyRosters(sort == u"round", args.contains(QStringLiteral("--page-break")));
    }
    if (name == u"worksheet")
        return draftWorksheet(
            league, choice(args, QStringLiteral("--by"), "league|team", QStringLiteral("league")) == u"team");
    if (name == u"dollar")
        return dollarValue(league, dollarOrder(args));
    if (name == u"lists") {
        // Without --list, the first list name is used; the name given is matched trimmed and
        // case-insensitively.
        const QString wanted = args.contains(QStringLiteral("--list"))
                                   ? optionValue(args, QStringLiteral("--list"))
                                   : listNames().first();
        for (const QString& list : listNames()) {
            if (list.compare(wanted.trimmed(), Qt::CaseInsensitive) == 0)
                return lists(league, list, args.contains(QStringLiteral("--include-drafted")));
        }
        // Reached only when no list name matched.
        throw UsageError(
            QStringLiteral("--list is one of: %1").arg(listNames().join(QStringLiteral(", "))).toStdString());
    }
    if (name == u"summary")
        return draftSummary();
    if (name == u"depth")
        return depthChart(league);
    // standings
    CliPrompter prompter(ctx.err);
    QuietProgress quiet;
    // When preparing the standings fails, nothing is returned and cmdReport exits with 1.
    if (!StandingsReport::prepare(league, prompter, quiet))
        return std::nullopt;
    return projectedStandings();
}

void write(const ReportContent& content, const QString& format, const QString& path)
{
    if (format == u"pdf")
        ReportOutput::writePdf(content, path);
    else if (format == u"csv")
        ReportOutput::writeCsv(content, path);
    else if (format == u"txt")
        ReportOutput::writeText(content, path);
    else
        ReportOutput::writePlainTextHtml(path, content.title, ReportOutput::toText(content));
}

} // namespace

int cmdReport(const Context& ctx, QStringList args)
{
    // The league and the report name must be the first two arguments, and neither may begin with
    // "--".
    if (args.size() < 2 || args.at(0).startsWith(QLatin1String("--")) ||
        args.at(1).startsWith(QLatin1String("--")))
        throw UsageError("report needs a league and a report: " +
                         reportOptions().keys().join(QStringLiteral(", ")).toStdString());
    // Report names are matched in lower case.
    const QString name = args.at(1).toLower();
    if (!reportOptions().contains(name))
        throw UsageError("the reports are " +
                         reportOptions().keys().join(QStringLiteral(", ")).toStdString());
    // Options every report takes; the report's own valued options are appended below.
    ValuedOptions valued{
        {QStringLiteral("--format"), 1}, {QStringLiteral("--out"), 1}, {QStringLiteral("--selection"), 1}};
    for (const QString& option : reportOptions().value(name).valued)
        valued.append({option, 1});
    checkOptions(QStringLiteral("report"), args, reportOptions().value(name).flags, valued, 2);
    const QString format =
        choice(args, QStringLiteral("--format"), "pdf|html|txt|csv", QStringLiteral("pdf"));
    const QString out = optionValue(args, QStringLiteral("--out"));
    // --out is required and is checked before the league is opened.
    if (out.isEmpty())
        throw UsageError("report needs --out FILE");

    League league;
    if (!openLeague(leaguePath(ctx, args.at(0)), league, ctx.err))
        return 1;
    // Building the request may fill scratch tables or compute standings before any output is made.
    std::optional<ReportRequest> request = requestFor(ctx, league, name, args);
    if (!request)
        return 1;
    if (args.contains(QStringLiteral("--selection")))
        request->selection = optionValue(args, QStringLiteral("--selection"));
    // A ReportError from the run or from writing is reported with its code and text, and gives
    // exit code 1.
    try {
        const ReportContent content = ReportJob(ctx.root, *request, league.database()).run();
        write(content, format, out);
        ctx.out << content.rowCount << " rows written to " << out << '\n';
    } catch (const ReportError& error) {
        ctx.err << "Report Failed\nError Code: " << error.code() << "\nError String: " << error.text()
                << '\n';
        return 1;
    }
    return 0;
}

} // namespace vork::cli
