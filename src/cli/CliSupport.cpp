#include "cli/CliSupport.h"

#include "app/Settings.h"
#include "app/Startup.h"
#include "base/League.h"
#include "draft/DraftPicks.h"

#include <QFileInfo>

namespace vork::cli {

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
    league.installPath = Settings::withTrailingSeparator(file.absolutePath());
    CliPrompter prompter(err);
    if (LeagueOpener::open(league, file.fileName(), prompter) == LeagueOpener::Outcome::Opened)
        return true;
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
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
}

QString oneLine(const QString& text)
{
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
    if (!player)
        refuse(ctx, QStringLiteral("There is no player named '%1' (give \"Last, First\")").arg(name));
    return player;
}

} // namespace vork::cli
