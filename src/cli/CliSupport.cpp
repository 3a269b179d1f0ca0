/*
 * Helpers shared by the vork-cli commands: turning a league argument into a file path, opening a
 * league through the same opener the screens use, checking a command line before any work, and
 * reading bounded whole numbers. A malformed command line throws UsageError. A refusal prints an
 * "error: " line and gives exit code 1. openLeague depends on CliPrompter recording each Yes/No
 * question it answered No, so those questions can be reported after the opener has returned.
 */
#include "cli/CliSupport.h"

#include "app/Settings.h"
#include "app/Startup.h"
#include "base/League.h"
#include "draft/DraftPicks.h"

#include <algorithm>
#include <QFileInfo>
#include <QRegularExpression>

namespace vork::cli {

// An argument with a '/' is used as it stands; otherwise it is taken relative to ctx.root.
// Example: with root "/leagues/", "mine" becomes "/leagues/mine.vrk" when no file "/leagues/mine"
// exists, while "mine.VRK" is kept unchanged even if missing.
QString leaguePath(const Context& ctx, const QString& league)
{
    if (league.contains(QLatin1Char('/')))
        return league;
    const QString direct = ctx.root + league;
    if (!QFileInfo(direct).isFile() && !league.endsWith(QLatin1String(".vrk"), Qt::CaseInsensitive))
        return direct + QStringLiteral(".vrk");
    return direct;
}

QString repairAdvice(const QString& path)
{
    return QStringLiteral("%1 is a damaged database. Run 'vork-cli repair %1' to repair it, then try again.")
        .arg(path);
}

bool openLeague(const QString& path, League& league, QTextStream& err)
{
    const QFileInfo file(path);
    // The league's install folder is set from the file's absolute folder before opening, and the
    // opener is given only the bare file name.
    league.installPath = Settings::withTrailingSeparator(file.absolutePath());
    CliPrompter prompter(err);
    if (LeagueOpener::open(league, file.fileName(), prompter) == LeagueOpener::Outcome::Opened)
        return true;
    // Reached only when the opener did not report Opened. Each declined question becomes one error
    // line, but a corruption question is replaced by advice naming the league's leaguePath.
    for (const QString& question : prompter.declined()) {
        if (question.contains(QLatin1String(" is a corrupted database.")))
            err << "error: " << repairAdvice(league.leaguePath) << '\n';
        else
            err << "error: " << oneLine(question) << " (answered No)\n";
    }
    return false;
}

QString optionValue(const QStringList& args, const QString& name)
{
    // Only the first occurrence of `name` counts. An option standing last, such as args {"--map"},
    // gives an empty string.
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
}

// One pass over args: words that do not start with "--" count against maxWords, and a negative
// maxWords allows any number. Example: valued {"--season",1} with "a b --season 2024" counts two
// words, and i jumps over "2024", so a value that itself starts with "--" is not taken for an
// option.
void checkOptions(const QString& command, const QStringList& args, const QStringList& flags,
                  const ValuedOptions& valued, qsizetype maxWords, const QStringList& repeatable)
{
    QStringList seen;
    qsizetype words = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (!arg.startsWith(QLatin1String("--"))) {
            if (maxWords >= 0 && ++words > maxWords)
                throw UsageError(
                    QStringLiteral("%1: unexpected argument '%2'").arg(command, arg).toStdString());
            continue;
        }
        const auto option = std::find_if(valued.begin(), valued.end(),
                                         [&arg](const auto& known) { return known.first == arg; });
        if (option == valued.end() && !flags.contains(arg))
            throw UsageError(QStringLiteral("%1: unknown option %2").arg(command, arg).toStdString());
        if (seen.contains(arg) && !repeatable.contains(arg))
            throw UsageError(QStringLiteral("%1: %2 is given twice").arg(command, arg).toStdString());
        seen << arg;
        if (option != valued.end()) {
            // With the option at i and n values, the last value sits at i + n, which must still be
            // inside args.
            if (i + option->second >= args.size())
                throw UsageError(QStringLiteral("%1: %2 needs a value").arg(command, arg).toStdString());
            i += option->second;
        }
    }
}

QString seasonList(const QList<int>& seasons)
{
    QStringList texts;
    for (int season : seasons)
        texts << QString::number(season);
    return texts.join(QStringLiteral(", "));
}

std::optional<int> wholeNumber(const QString& text, int low, int high)
{
    // Allowing at most nine digits keeps toInt below the int maximum, so no overflow is possible.
    // Signs, blanks, points and ten-digit strings fail the match before conversion.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

int numberOf(const QString& text, const QString& what, int low, int high)
{
    const std::optional<int> value = wholeNumber(text, low, high);
    if (!value)
        throw UsageError(QStringLiteral("%1 is a whole number from %2 to %3, not '%4'")
                             .arg(what, QString::number(low), QString::number(high), text)
                             .toStdString());
    return *value;
}

QString oneLine(const QString& text)
{
    // Line breaks and runs of whitespace collapse into single spaces, and the ends are trimmed, so
    // a multi-line question fits one error line.
    return QString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified();
}

int refuse(const Context& ctx, const QString& message)
{
    ctx.err << "error: " << message << '\n';
    return 1;
}

std::optional<ListedPlayer> playerNamed(const Context& ctx, League& league, const QString& name)
{
    std::optional<ListedPlayer> player = DraftPicks(league).findByName(name);
    // The refusal is printed here, but the empty optional is still returned; the caller only
    // returns 1.
    if (!player)
        refuse(ctx, QStringLiteral("There is no player named '%1' (give \"Last, First\")").arg(name));
    return player;
}

} // namespace vork::cli
