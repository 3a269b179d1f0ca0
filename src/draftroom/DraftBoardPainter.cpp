#include "draftroom/DraftBoardPainter.h"

#include <algorithm>
#include <cmath>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace vork {

const QString DraftBoardPainter::kTooSmall =
    QStringLiteral("The board needs a larger window to be read: at least %1 x %2.");

namespace {

constexpr double kGap = 2;     // between cards
constexpr double kPadding = 2; // inside a card

QFont pixelFont(int px, bool bold = false)
{
    QFont font;
    font.setPixelSize(std::max(1, px));
    font.setBold(bold);
    return font;
}

QString elided(const QString& text, const QFont& font, double width)
{
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, std::max(0.0, width));
}

QString secondsText(int seconds)
{
    return QStringLiteral("%1 s").arg(seconds);
}

} // namespace

QRectF DraftBoardPainter::Layout::cardRect(int row, int column) const
{
    return QRectF(grid.left() + column * cellWidth + kGap / 2, grid.top() + row * cellHeight + kGap / 2,
                  cellWidth - kGap, cellHeight - kGap);
}

DraftBoardPainter::Layout DraftBoardPainter::layout(const DraftBoardModel& board, QSize size)
{
    Layout l;
    const double width = size.width();
    const double height = size.height();
    const int rows = std::max(1, board.rowCount());
    const int columns = std::max(1, board.columnCount());
    // The band takes a fixed share of the height, the team names what a
    // card row would take (within limits), the cards the rest.
    const double band = std::clamp(height * 0.08, 28.0, 110.0);
    l.band = QRectF(0, 0, width, band);
    l.bandFontPx = int(band * 0.42);
    const double gridTop0 = band + 4;
    const double roughCell = (height - gridTop0) / (rows + 0.8);
    const double header = std::clamp(roughCell * 0.8, 18.0, 44.0);
    l.headerFontPx = int(std::min(header * 0.55, 24.0));
    {
        // Smaller type before an elided name, down to what still reads.
        double widest = 0;
        const QFontMetricsF metrics(pixelFont(l.headerFontPx, true));
        for (const QString& team : board.teams())
            widest = std::max(widest, metrics.horizontalAdvance(team));
        const double room = (width - 60) / columns - 6;
        if (widest > room && widest > 0)
            l.headerFontPx = std::max(kMinNamePx, int(l.headerFontPx * room / widest));
    }
    l.cellHeight = std::floor((height - gridTop0 - header - 2) / rows);
    l.labelWidth = std::clamp(l.cellHeight * 0.9, 22.0, 48.0);
    l.cellWidth = std::floor((width - l.labelWidth - 4) / columns);
    l.teamHeader = QRectF(l.labelWidth, gridTop0, l.cellWidth * columns, header);
    l.grid = QRectF(l.labelWidth, gridTop0 + header, l.cellWidth * columns, l.cellHeight * rows);

    // Two lines on a short card (pick and position over the last name); a
    // third with the first name once the card is tall enough for it.
    const double inner = l.cellHeight - kGap - 2 * kPadding;
    l.firstNameLine = inner >= 52;
    const double nameShare = l.firstNameLine ? 0.36 : 0.5;
    const double detailShare = l.firstNameLine ? 0.22 : 0.34;
    // Seven characters of a last name fit across a card.
    l.nameFontPx = int(std::min({inner * nameShare, (l.cellWidth - kGap - 2 * kPadding) / 4.6, 40.0}));
    l.detailFontPx = int(std::min({inner * detailShare, (l.cellWidth - kGap - 2 * kPadding) / 5.5, 26.0}));

    const int minHeight = int(std::ceil(gridTop0 + 18 + 2 + rows * double(kMinCardHeight)));
    const int minWidth = int(std::ceil(22 + 4 + columns * double(kMinCardWidth)));
    l.needed = QSize(minWidth, minHeight);
    l.tooSmall = l.cellHeight < kMinCardHeight || l.cellWidth < kMinCardWidth || l.nameFontPx < kMinNamePx ||
                 l.detailFontPx < kMinDetailPx;
    return l;
}

QColor DraftBoardPainter::positionColour(const QString& code)
{
    // The Okabe–Ito palette: told apart with every common colour blindness.
    const QString c = code.toUpper();
    if (c == QLatin1String("QB"))
        return QColor(0xD5, 0x5E, 0x00); // vermillion
    if (c == QLatin1String("RB"))
        return QColor(0x00, 0x9E, 0x73); // bluish green
    if (c == QLatin1String("WR"))
        return QColor(0x00, 0x72, 0xB2); // blue
    if (c == QLatin1String("TE"))
        return QColor(0xE6, 0x9F, 0x00); // orange
    if (c == QLatin1String("K"))
        return QColor(0xCC, 0x79, 0xA7); // reddish purple
    if (c == QLatin1String("DT") || c == QLatin1String("ST"))
        return QColor(0x56, 0xB4, 0xE9); // sky blue
    if (c == QLatin1String("DL") || c == QLatin1String("LB") || c == QLatin1String("DB"))
        return QColor(0xF0, 0xE4, 0x42); // yellow
    return QColor(0x99, 0x99, 0x99);
}

QColor DraftBoardPainter::textOn(const QColor& background)
{
    // Relative luminance decides between black and white text.
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * channel(background.red()) + 0.7152 * channel(background.green()) +
                             0.0722 * channel(background.blue());
    // Black reads better above the point where both contrasts are equal.
    return luminance > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

QString DraftBoardPainter::lastPickText(const DraftBoardModel& board)
{
    const std::optional<BoardCard>& last = board.lastPick();
    if (!last)
        return QStringLiteral("No picks yet");
    return QStringLiteral("%1  %2: %3  %4 %5")
        .arg(last->pickLabel(), last->team, last->playerName(), last->position, last->nflTeam)
        .trimmed();
}

QString DraftBoardPainter::onClockText(const DraftBoardModel& board, int secondsLeft)
{
    if (board.complete())
        return QStringLiteral("Draft complete");
    const auto at = board.cellOf(board.dueOverall());
    if (board.dueOverall() == 0 || !at)
        return QString();
    const BoardCard* due = board.card(at->first, at->second);
    QString text = QStringLiteral("On the clock: %1").arg(due->team);
    if (secondsLeft >= 0)
        text += QStringLiteral("  ") + secondsText(secondsLeft);
    return text;
}

QStringList DraftBoardPainter::cardLines(const BoardCard& card, const Layout& l, int secondsLeft)
{
    const double inner = l.cellWidth - kGap - 2 * kPadding;
    const QFont detail = pixelFont(l.detailFontPx);
    const QFont detailBold = pixelFont(l.detailFontPx, true);
    const QFont name = pixelFont(l.nameFontPx, true);
    QString corner = card.keeper ? QStringLiteral("Keeper") : card.pickLabel();
    if (card.keeper && card.overallPick > 0)
        corner = card.pickLabel() + QStringLiteral(" K");
    QString right;
    QString main;
    QString sub;
    if (card.hasPlayer()) {
        right = (card.position + QLatin1Char(' ') + card.nflTeam).trimmed();
        main = card.lastName.isEmpty() ? card.firstName : card.lastName;
        sub = card.awayFromColumn ? card.team : card.firstName;
    } else if (card.onClock) {
        right = secondsLeft >= 0 ? secondsText(secondsLeft) : QString();
        main = card.team;
        sub = QStringLiteral("On the clock");
    } else {
        const QString skipped = card.skipped ? QStringLiteral("skipped") : QString();
        main = card.awayFromColumn ? card.team : skipped;
        sub = card.awayFromColumn ? skipped : QString();
    }
    // The corner keeps its text; the position and team share what is left.
    const double cornerWidth = QFontMetricsF(detailBold).horizontalAdvance(corner);
    const double rightWidth = inner - cornerWidth - l.detailFontPx * 0.5;
    return {elided(corner, detailBold, inner), elided(right, detailBold, rightWidth),
            elided(main, name, inner), l.firstNameLine ? elided(sub, detail, inner) : QString()};
}

void DraftBoardPainter::paint(QPainter& p, QSize size, const DraftBoardModel& board, int secondsLeft,
                              const QString& title)
{
    const Layout l = layout(board, size);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRect(QPoint(0, 0), size), QColor(0x1E, 0x1E, 0x1E));

    // The band: the last pick in large type, the team on the clock at the right.
    p.fillRect(l.band, QColor(0x10, 0x10, 0x10));
    const QRectF bandText = l.band.adjusted(12, 0, -12, 0);
    const QString clock = onClockText(board, secondsLeft);
    const QFont clockFont = pixelFont(int(l.bandFontPx * 0.8), true);
    const double clockWidth =
        std::min(QFontMetricsF(clockFont).horizontalAdvance(clock) + 8, bandText.width() * 0.45);
    p.setPen(QColor(0xF0, 0xE4, 0x42));
    p.setFont(clockFont);
    p.drawText(bandText, Qt::AlignRight | Qt::AlignVCenter, elided(clock, clockFont, clockWidth));
    const QFont bandFont = pixelFont(l.bandFontPx, true);
    QString announce = lastPickText(board);
    if (!title.isEmpty() && !board.lastPick())
        announce = title + QStringLiteral(" - ") + announce;
    p.setPen(Qt::white);
    p.setFont(bandFont);
    p.drawText(bandText, Qt::AlignLeft | Qt::AlignVCenter,
               elided(announce, bandFont, bandText.width() - clockWidth - 24));

    if (l.tooSmall || board.columnCount() == 0) {
        const QFont font = pixelFont(16, true);
        p.setFont(font);
        const QRectF rest(0, l.band.bottom(), size.width(), size.height() - l.band.bottom());
        const QString text = board.columnCount() == 0
                                 ? QStringLiteral("The league has no fantasy teams.")
                                 : kTooSmall.arg(l.needed.width()).arg(l.needed.height());
        p.drawText(rest.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, text);
        p.restore();
        return;
    }

    // The teams' names over their columns.
    const QFont headerFont = pixelFont(l.headerFontPx, true);
    p.setFont(headerFont);
    p.setPen(Qt::white);
    for (int column = 0; column < board.columnCount(); ++column) {
        const QRectF r(l.teamHeader.left() + column * l.cellWidth + 2, l.teamHeader.top(), l.cellWidth - 4,
                       l.teamHeader.height());
        p.drawText(r, Qt::AlignCenter, elided(board.teams().at(column), headerFont, r.width()));
    }
    // The rounds down the left.
    const QFont labelFont = pixelFont(std::max(kMinNamePx, int(std::min(l.cellHeight * 0.4, 22.0))), true);
    p.setFont(labelFont);
    p.setPen(QColor(0xC8, 0xC8, 0xC8));
    for (int row = 0; row < board.rowCount(); ++row)
        p.drawText(QRectF(0, l.grid.top() + row * l.cellHeight, l.labelWidth - 4, l.cellHeight),
                   Qt::AlignRight | Qt::AlignVCenter, board.rowLabel(row));

    const QFont detail = pixelFont(l.detailFontPx);
    const QFont detailBold = pixelFont(l.detailFontPx, true);
    const QFont name = pixelFont(l.nameFontPx, true);
    const double detailLine = QFontMetricsF(detailBold).height();
    const double nameLine = QFontMetricsF(name).height();
    for (int row = 0; row < board.rowCount(); ++row) {
        for (int column = 0; column < board.columnCount(); ++column) {
            const BoardCard* card = board.card(row, column);
            const QRectF r = l.cardRect(row, column);
            if (!card) {
                p.fillRect(r, QColor(0x2A, 0x2A, 0x2A));
                continue;
            }
            QColor fill = card->hasPlayer() ? positionColour(card->position) : QColor(0x3A, 0x3A, 0x3A);
            if (card->onClock)
                fill = QColor(0xFF, 0xFF, 0xFF);
            const QColor ink = textOn(fill);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(r, 3, 3);
            if (card->onClock || card->keeper) {
                // The slot due stands out with a thick yellow frame; keepers with a dashed one.
                QPen pen(card->onClock ? QColor(0xF0, 0xE4, 0x42) : ink, card->onClock ? 4 : 2,
                         card->onClock ? Qt::SolidLine : Qt::DashLine);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
            }
            const QStringList lines = cardLines(*card, l, secondsLeft);
            const QRectF in = r.adjusted(kPadding, kPadding, -kPadding, -kPadding);
            p.setPen(card->hasPlayer() || card->onClock ? ink : QColor(0xB0, 0xB0, 0xB0));
            p.setFont(detailBold);
            const QRectF top(in.left(), in.top(), in.width(), detailLine);
            p.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, lines.at(0));
            p.drawText(top, Qt::AlignRight | Qt::AlignVCenter, lines.at(1));
            p.setFont(name);
            p.drawText(QRectF(in.left(), top.bottom(), in.width(), nameLine),
                       Qt::AlignLeft | Qt::AlignVCenter, lines.at(2));
            if (!lines.at(3).isEmpty()) {
                p.setFont(detail);
                p.drawText(QRectF(in.left(), top.bottom() + nameLine, in.width(), detailLine),
                           Qt::AlignLeft | Qt::AlignVCenter, lines.at(3));
            }
        }
    }
    p.restore();
}

QImage DraftBoardPainter::render(const DraftBoardModel& board, QSize size, int secondsLeft,
                                 const QString& title)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    paint(painter, size, board, secondsLeft, title);
    painter.end();
    return image;
}

} // namespace vork
