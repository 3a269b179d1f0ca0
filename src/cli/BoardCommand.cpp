/*
 * Draws a league's draft board into a PNG file for vork-cli, and tells the caller which commands
 * need a graphical application. The board command checks its arguments, opens the league, reads
 * the board for the season in play, renders it at the chosen size and writes the image whole. A
 * size too small for the board still writes an image, with a warning on standard error.
 */
#include "base/League.h"
#include "cli/CliSupport.h"
#include "db/FileOps.h"
#include "draftroom/DraftBoardModel.h"
#include "draftroom/DraftBoardPainter.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>

namespace vork::cli {

namespace {
constexpr int kLargestSide = 8192;
} // namespace

// Skips a leading --root DIR pair to reach the command word. Only board and report return true, so
// only they get a graphical application.
bool needsGui(const QStringList& args)
{
    QStringList rest = args;
    if (rest.size() >= 2 && rest.first() == QLatin1String("--root"))
        rest.remove(0, 2);
    return !rest.isEmpty() &&
           (rest.first() == QLatin1String("board") || rest.first() == QLatin1String("report"));
}

int cmdBoard(const Context& ctx, QStringList args)
{
    // The league must come first, before any option.
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--")))
        throw UsageError("board needs a league");
    checkOptions(QStringLiteral("board"), args, {},
                 {{QStringLiteral("--png"), 1}, {QStringLiteral("--size"), 1}});
    const QString path = leaguePath(ctx, args.takeFirst());
    const QString png = optionValue(args, QStringLiteral("--png"));
    if (png.isEmpty())
        throw UsageError("board needs --png FILE");
    // The --size value must have two to five digits on each side and fall within 320x200 to
    // 8192x8192. For example, 300x200 matches the pattern but fails the width floor.
    QSize size(1920, 1080);
    if (const QString given = optionValue(args, QStringLiteral("--size")); !given.isEmpty()) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$")).match(given);
        if (!m.hasMatch())
            throw UsageError("--size is WIDTHxHEIGHT, for example 1920x1080");
        size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        if (size.width() < 320 || size.height() < 200 || size.width() > kLargestSide ||
            size.height() > kLargestSide)
            throw UsageError("--size runs from 320x200 to 8192x8192");
    }
    // Checked after the arguments, so a bad option is still reported as a usage error when there
    // is no graphical application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        ctx.err << "error: the board is drawn by a graphical application\n";
        return 1;
    }
    League league;
    if (!openLeague(path, league, ctx.err))
        return 1;
    const DraftBoardModel board = DraftBoardModel::read(league.database(), league.season());
    const QImage image =
        DraftBoardPainter::render(board, size, -1, QFileInfo(league.leagueFileName).completeBaseName());
    // An old image is replaced only by a whole new one: a full disk leaves it as it was.
    FileOps::writeWhole(png, [&image](QIODevice& file) { return QImageWriter(&file, "PNG").write(image); });
    // The layout is worked out again only to learn whether the size was too small and which size
    // the board needed.
    const DraftBoardPainter::Layout layout = DraftBoardPainter::layout(board, size);
    ctx.out << "Board of " << board.columnCount() << " teams and " << board.rounds() << " rounds written to "
            << png << '\n';
    if (layout.tooSmall)
        ctx.err << DraftBoardPainter::kTooSmall.arg(layout.needed.width()).arg(layout.needed.height())
                << '\n';
    return 0;
}

} // namespace vork::cli
