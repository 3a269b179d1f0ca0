#include "draftroom/DraftBoardPainter.h"

#include <algorithm>
#include <cmath>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace vork {

const QString DraftBoardPainter::kTooSmall =
    QStringLiteral("The board needs a larger window to be read: at least %1 x %2.");
const QString DraftBoardPainter::kFullScreenHint = QStringLiteral("Press F11 for full screen.");
const QString DraftBoardPainter::kPaused = QStringLiteral("Paused");
const QString DraftBoardPainter::kOnTheClock = QStringLiteral("On the clock");

namespace {

constexpr double kGap = 2;     // between cards
constexpr double kPadding = 2; // inside a card
constexpr int kLargestHeaderPx = 28;
constexpr double kWidestLabel = 48; // the rounds' column

QFont pixelFont(int px, bool bold = false)
{
    QFont font;
    font.setPixelSize(std::max(1, px));
    font.setBold(bold);
    return font;
}

// A line of type takes this many times its pixel size.
double lineFactor()
{
    constexpr int kProbe = 100;
    return QFontMetricsF(pixelFont(kProbe, true)).height() / kProbe;
}

QString elided(const QString& text, const QFont& font, double width)
{
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, std::max(0.0, width));
}

QString secondsText(int seconds)
{
    return QStringLiteral("%1 s").arg(seconds);
}

// What the clock says on the band and on the card due.
QString clockText(const BoardClock& clock)
{
    if (clock.paused)
        return DraftBoardPainter::kPaused;
    return clock.secondsLeft >= 0 ? secondsText(clock.secondsLeft) : QString();
}

// "Iron Range Miners" -> "IRM"; numbers stay whole: "Team 12" -> "T12".
QString initials(const QString& name)
{
    QString out;
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool number = true;
        for (const QChar c : word)
            number = number && c.isDigit();
        out += number ? word : word.left(1).toUpper();
    }
    return out;
}

QStaticText staticText(const QString& text, const QFont& font)
{
    QStaticText out(text);
    out.setTextFormat(Qt::PlainText);
    out.setPerformanceHint(QStaticText::AggressiveCaching);
    out.prepare(QTransform(), font);
    return out;
}

} // namespace

QRectF DraftBoardPainter::Layout::cardRect(int row, int column) const
{
    return QRectF(grid.left() + column * cellWidth + kGap / 2, grid.top() + row * cellHeight + kGap / 2,
                  cellWidth - kGap, cellHeight - kGap);
}

double DraftBoardPainter::Layout::cardTextWidth() const
{
    return cellWidth - kGap - 2 * kPadding;
}

QStringList DraftBoardPainter::teamNameLines(const QString& team, int fontPx, double width)
{
    const QFontMetricsF metrics(pixelFont(fontPx, true));
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; };
    if (fits(team))
        return {team};
    // Two lines, broken between words, the first as full as it can be.
    const QStringList words = team.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype first = words.size() - 1; first >= 1; --first) {
        const QString top = words.mid(0, first).join(QLatin1Char(' '));
        const QString bottom = words.mid(first).join(QLatin1Char(' '));
        if (fits(top) && fits(bottom))
            return {top, bottom};
    }
    // A word too long for the column: the initials, cut only if even they are too long.
    return {metrics.elidedText(initials(team), Qt::ElideRight, std::max(0.0, width))};
}

DraftBoardPainter::Layout DraftBoardPainter::layout(const DraftBoardModel& board, QSize size)
{
    Layout l;
    const double width = size.width();
    const double height = size.height();
    const int rows = std::max(1, board.rowCount());
    const int columns = std::max(1, board.columnCount());
    const double factor = lineFactor();
    // The band takes a fixed share of the height, the team names the lines
    // they need, the cards the rest.
    const double band = std::clamp(height * 0.07, 28.0, 100.0);
    l.band = QRectF(0, 0, width, band);
    l.bandFontPx = int(band * 0.46);
    const double gridTop0 = band + 4;

    // The header's type follows the columns' width, not their height: a team
    // name that does not fit is put on two lines or abbreviated, never shrunk.
    // The widest row labels leave the narrowest columns.
    const double roughColumn = std::floor((width - kWidestLabel - 4) / columns);
    l.headerFontPx = std::clamp(int(roughColumn / 6.5), kMinNamePx, kLargestHeaderPx);
    for (int column = 0; column < board.columnCount(); ++column) {
        QStringList lines = teamNameLines(board.teams().at(column), l.headerFontPx, roughColumn - 4);
        if (const std::optional<Cents> left = board.remaining(column))
            lines << dollarText(*left);
        l.headerLineCount = std::max(l.headerLineCount, int(lines.size()));
        l.headers << lines;
    }
    const double header = std::max(1, l.headerLineCount) * std::ceil(l.headerFontPx * factor) + 6;

    l.cellHeight = std::floor((height - gridTop0 - header - 2) / rows);
    l.labelFontPx = std::clamp(int(l.cellHeight * 0.4), kMinNamePx, 22);
    {
        double widest = 0;
        const QFontMetricsF metrics(pixelFont(l.labelFontPx, true));
        for (int row = 0; row < board.rowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(board.rowLabel(row)));
        l.labelWidth = std::clamp(std::ceil(widest) + 8, 22.0, kWidestLabel);
    }
    l.cellWidth = std::floor((width - l.labelWidth - 4) / columns);
    l.teamHeader = QRectF(l.labelWidth, gridTop0, l.cellWidth * columns, header);
    l.grid = QRectF(l.labelWidth, gridTop0 + header, l.cellWidth * columns, l.cellHeight * rows);

    // Two lines on a card (pick and position over the last name); a third
    // with the first name once the card is tall enough for all three to
    // read across the room.
    const double inner = l.cellHeight - kGap - 2 * kPadding;
    const double across = l.cardTextWidth();
    const int budget = int(std::floor(inner / factor)); // pixel sizes of the lines together
    l.firstNameLine = int(budget * 0.3) >= kRoomPx;
    if (l.firstNameLine) {
        l.detailFontPx = int(budget * 0.3);
        l.nameFontPx = budget - 2 * l.detailFontPx;
    } else {
        // The position reads at room size as soon as both lines can.
        l.detailFontPx = std::max(int(budget * 0.45), std::min(kRoomPx, budget / 2));
        l.nameFontPx = budget - l.detailFontPx;
    }
    // Seven characters of a last name fit across a card.
    l.nameFontPx = int(std::min({double(l.nameFontPx), across / 4.6, 40.0}));
    l.detailFontPx = int(std::min({double(l.detailFontPx), across / 5.5, 26.0}));

    const int minHeight = int(std::ceil(gridTop0 + 18 + 2 + rows * double(kMinCardHeight)));
    const int minWidth = int(std::ceil(22 + 4 + columns * double(kMinCardWidth)));
    l.needed = QSize(minWidth, minHeight);
    l.tooSmall = l.cellHeight < kMinCardHeight || l.cellWidth < kMinCardWidth || l.nameFontPx < kMinNamePx ||
                 l.detailFontPx < kMinDetailPx;
    return l;
}

QColor DraftBoardPainter::positionColour(const QString& code)
{
    // The Okabe–Ito palette, placed so that the four positions drafted most
    // stay apart with red-green colour blindness too: QB and TE differ in
    // lightness as well as hue.
    const QString c = code.toUpper();
    if (c == QLatin1String("QB"))
        return QColor(0xD5, 0x5E, 0x00); // vermillion
    if (c == QLatin1String("RB"))
        return QColor(0x00, 0x9E, 0x73); // bluish green
    if (c == QLatin1String("WR"))
        return QColor(0x00, 0x72, 0xB2); // blue
    if (c == QLatin1String("TE"))
        return QColor(0xF0, 0xE4, 0x42); // yellow
    if (c == QLatin1String("K"))
        return QColor(0xCC, 0x79, 0xA7); // reddish purple
    if (c == QLatin1String("DT") || c == QLatin1String("ST"))
        return QColor(0x56, 0xB4, 0xE9); // sky blue
    if (c == QLatin1String("DL") || c == QLatin1String("LB") || c == QLatin1String("DB"))
        return QColor(0xE6, 0x9F, 0x00); // orange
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
    if (board.auction())
        return QStringLiteral("%1: %2  %3 %4  %5")
            .arg(last->team, last->playerName(), last->position, last->nflTeam,
                 last->price ? dollarText(*last->price) : QString())
            .trimmed();
    return QStringLiteral("%1  %2: %3  %4 %5")
        .arg(last->pickLabel(), last->team, last->playerName(), last->position, last->nflTeam)
        .trimmed();
}

QString DraftBoardPainter::onClockText(const DraftBoardModel& board, const BoardClock& clock)
{
    if (board.complete())
        return QStringLiteral("Draft complete");
    // An auction has no team on the clock: whoever bids highest buys.
    if (board.auction())
        return QString();
    const auto at = board.cellOf(board.dueOverall());
    if (board.dueOverall() == 0 || !at)
        return QString();
    const BoardCard* due = board.card(at->first, at->second);
    QString text = kOnTheClock + QStringLiteral(": ") + due->team;
    if (const QString time = clockText(clock); !time.isEmpty())
        text += QStringLiteral("  ") + time;
    return text;
}

QString DraftBoardPainter::tooSmallText(const Layout& layout)
{
    return kTooSmall.arg(layout.needed.width()).arg(layout.needed.height()) + QLatin1Char(' ') +
           kFullScreenHint;
}

QFont DraftBoardPainter::nameFont(const QString& text, const Layout& l)
{
    QFont font = pixelFont(l.nameFontPx, true);
    const double room = l.cardTextWidth();
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    if (natural <= room || natural <= 0)
        return font;
    // Narrower type keeps a long name whole and as tall as the others. The
    // narrow face the system picks may not scale exactly: measure again.
    int stretch = std::max(kNarrowestStretch, int(100 * room / natural));
    font.setStretch(stretch);
    while (stretch > kNarrowestStretch && QFontMetricsF(font).horizontalAdvance(text) > room)
        font.setStretch(--stretch);
    // Still too wide: smaller, but not below what the room reads.
    const int smallest = std::max(kMinNamePx, std::min(l.nameFontPx, kRoomPx));
    for (int px = l.nameFontPx - 1; px >= smallest && QFontMetricsF(font).horizontalAdvance(text) > room;
         --px)
        font.setPixelSize(px);
    return font;
}

QStringList DraftBoardPainter::cardLines(const BoardCard& card, const Layout& l, const BoardClock& clock)
{
    const double inner = l.cardTextWidth();
    const QFont detail = pixelFont(l.detailFontPx);
    const QFont detailBold = pixelFont(l.detailFontPx, true);
    const QFontMetricsF top(detailBold);
    // An auction's card shows what the buyer paid where a draft's shows the pick.
    QString corner = card.price ? dollarText(*card.price) : card.pickLabel();
    if (card.keeper && card.overallPick > 0)
        corner = BoardCard::kKeeperMark + corner;
    else if (card.keeper && card.price)
        corner = BoardCard::kKeeperMark + QLatin1Char(' ') + corner;
    QString right;
    QString main;
    QString sub;
    if (card.hasPlayer()) {
        // The position always; the NFL team where the line has room for it.
        right = (card.position + QLatin1Char(' ') + card.nflTeam).trimmed();
        const auto fits = [&](const QString& text) {
            return top.horizontalAdvance(corner + text) + l.detailFontPx * 0.5 <= inner;
        };
        // Traded since the pick: where he is now, by the team's initials
        // where the line has no room for more.
        if (!card.tradedTo.isEmpty()) {
            const QString to = QChar(0x2192) + initials(card.tradedTo); // "→PT"
            const QString position = card.position.trimmed();
            for (const QString& text : {right + QLatin1Char(' ') + to, position + QLatin1Char(' ') + to, to})
                if (fits(text) || text == to) {
                    right = text;
                    break;
                }
        } else if (!fits(right)) {
            right = card.position.trimmed();
        }
        main = card.lastName.isEmpty() ? card.firstName : card.lastName;
        sub = !card.tradedTo.isEmpty() ? QStringLiteral("now ") + card.tradedTo
              : card.awayFromColumn    ? card.team
                                       : card.firstName;
    } else if (card.onClock) {
        // The column's header names the team; a slot away from it names its team.
        right = clockText(clock);
        main = card.awayFromColumn ? card.team : kOnTheClock;
        sub = card.awayFromColumn ? kOnTheClock : QString();
    } else {
        const QString skipped = card.skipped ? QStringLiteral("skipped") : QString();
        main = card.awayFromColumn ? card.team : skipped;
        sub = card.awayFromColumn ? skipped : QString();
    }
    // The tag on the right keeps its text; the pick or price (in lighter
    // type, to stand apart from it) gets what is left.
    const double rightWidth = std::min(top.horizontalAdvance(right), inner);
    const double cornerWidth = right.isEmpty() ? inner : inner - rightWidth - l.detailFontPx * 0.5;
    return {elided(corner, detail, cornerWidth), elided(right, detailBold, inner),
            elided(main, nameFont(main, l), inner), l.firstNameLine ? elided(sub, detail, inner) : QString()};
}

DraftBoardPainter::DraftBoardPainter() = default;
DraftBoardPainter::~DraftBoardPainter() = default;

namespace {

bool sameCard(const BoardCard& a, const BoardCard& b)
{
    return a.overallPick == b.overallPick && a.round == b.round && a.roundPick == b.roundPick &&
           a.keeper == b.keeper && a.onClock == b.onClock && a.skipped == b.skipped &&
           a.awayFromColumn == b.awayFromColumn && a.price == b.price && a.lastName == b.lastName &&
           a.firstName == b.firstName && a.position == b.position && a.nflTeam == b.nflTeam &&
           a.team == b.team && a.tradedTo == b.tradedTo;
}

} // namespace

const DraftBoardPainter::CachedCard& DraftBoardPainter::cachedCard(int cell, const BoardCard& card,
                                                                   const Layout& l, const BoardClock& clock)
{
    const QString time = card.onClock ? clockText(clock) : QString();
    std::optional<CachedCard>& cached = m_cards[cell];
    if (cached && cached->clock == time && sameCard(cached->card, card))
        return *cached;

    const QStringList lines = cardLines(card, l, clock);
    CachedCard c;
    c.card = card;
    c.clock = time;
    c.nameFont = nameFont(lines.at(2), l);
    c.corner = staticText(lines.at(0), pixelFont(l.detailFontPx));
    c.tag = staticText(lines.at(1), pixelFont(l.detailFontPx, true));
    c.name = staticText(lines.at(2), c.nameFont);
    c.sub = staticText(lines.at(3), pixelFont(l.detailFontPx));
    c.fill = card.hasPlayer() ? positionColour(card.position) : QColor(0x3A, 0x3A, 0x3A);
    if (card.onClock)
        c.fill = QColor(0xFF, 0xFF, 0xFF);
    c.ink = card.hasPlayer() || card.onClock ? textOn(c.fill) : QColor(0xB0, 0xB0, 0xB0);
    cached = std::move(c);
    return *cached;
}

void DraftBoardPainter::paint(QPainter& p, QSize size, const DraftBoardModel& board, const BoardClock& clock,
                              const QString& title)
{
    const Layout l = layout(board, size);
    // Text laid out for another size, type or board shape is of no use.
    const QString layoutKey = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                                  .arg(l.cellWidth)
                                  .arg(l.cellHeight)
                                  .arg(l.nameFontPx)
                                  .arg(l.detailFontPx)
                                  .arg(l.headerFontPx)
                                  .arg(l.labelFontPx)
                                  .arg(l.firstNameLine)
                                  .arg(board.rowCount())
                                  .arg(board.columnCount());
    if (layoutKey != m_layoutKey) {
        m_layoutKey = layoutKey;
        m_cards = QList<std::optional<CachedCard>>(qsizetype(board.rowCount()) * board.columnCount());
        m_headerTexts.clear();
        m_rowLabelTexts.clear();
    }

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRect(QPoint(0, 0), size), QColor(0x1E, 0x1E, 0x1E));

    // The band: the last pick in large type, the team on the clock at the right.
    p.fillRect(l.band, QColor(0x10, 0x10, 0x10));
    const QRectF bandText = l.band.adjusted(12, 0, -12, 0);
    const QString clockLine = onClockText(board, clock);
    const QFont clockFont = pixelFont(int(l.bandFontPx * 0.8), true);
    const double clockWidth =
        clockLine.isEmpty()
            ? 0
            : std::min(QFontMetricsF(clockFont).horizontalAdvance(clockLine) + 8, bandText.width() * 0.45);
    // A paused clock stands out from a running one.
    p.setPen(clock.paused ? QColor(0xFF, 0x8C, 0x69) : QColor(0xF0, 0xE4, 0x42));
    p.setFont(clockFont);
    p.drawText(bandText, Qt::AlignRight | Qt::AlignVCenter, elided(clockLine, clockFont, clockWidth));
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
        const QString text =
            board.columnCount() == 0 ? QStringLiteral("The league has no fantasy teams.") : tooSmallText(l);
        p.drawText(rest.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, text);
        p.restore();
        return;
    }

    paintHeaders(p, board, l);
    paintCards(p, board, l, clock);
    p.restore();
}

void DraftBoardPainter::paintHeaders(QPainter& p, const DraftBoardModel& board, const Layout& l)
{
    const QFont headerFont = pixelFont(l.headerFontPx, true);
    const QFont labelFont = pixelFont(l.labelFontPx, true);
    if (m_headerTexts != l.headers) {
        m_headerTexts = l.headers;
        m_headers.clear();
        for (const QStringList& lines : l.headers) {
            QList<QStaticText> texts;
            for (const QString& line : lines)
                texts << staticText(line, headerFont);
            m_headers << texts;
        }
    }
    QStringList rowLabels;
    for (int row = 0; row < board.rowCount(); ++row)
        rowLabels << board.rowLabel(row);
    if (m_rowLabelTexts != rowLabels) {
        m_rowLabelTexts = rowLabels;
        m_rowLabels.clear();
        for (const QString& label : std::as_const(rowLabels))
            m_rowLabels << staticText(label, labelFont);
    }

    // The teams' names over their columns, at the foot of the header so that
    // one-line names sit on the cards; in an auction the money left below.
    const double line = std::ceil(l.headerFontPx * lineFactor());
    p.setFont(headerFont);
    for (int column = 0; column < m_headers.size(); ++column) {
        const QList<QStaticText>& lines = m_headers.at(column);
        const bool money = board.remaining(column).has_value();
        const double centre = l.teamHeader.left() + (column + 0.5) * l.cellWidth;
        double y = l.teamHeader.bottom() - 3 - double(lines.size()) * line;
        for (qsizetype i = 0; i < lines.size(); ++i, y += line) {
            const bool moneyLine = money && i == lines.size() - 1;
            p.setPen(moneyLine ? QColor(0x8F, 0xE3, 0x8F) : QColor(Qt::white));
            p.drawStaticText(QPointF(centre - lines.at(i).size().width() / 2, y), lines.at(i));
        }
    }
    // The rounds down the left.
    p.setFont(labelFont);
    p.setPen(QColor(0xC8, 0xC8, 0xC8));
    const double labelLine = QFontMetricsF(labelFont).height();
    for (int row = 0; row < m_rowLabels.size(); ++row) {
        const QStaticText& label = m_rowLabels.at(row);
        p.drawStaticText(QPointF(l.labelWidth - 4 - label.size().width(),
                                 l.grid.top() + row * l.cellHeight + (l.cellHeight - labelLine) / 2),
                         label);
    }
}

void DraftBoardPainter::paintCards(QPainter& p, const DraftBoardModel& board, const Layout& l,
                                   const BoardClock& clock)
{
    // Plain rectangles and the text in runs of one type: a large board
    // repaints within a frame.
    p.setRenderHint(QPainter::Antialiasing, false);
    struct Shown
    {
        QPointF at; // where the text starts
        const CachedCard* card;
    };
    QList<Shown> shown;
    shown.reserve(qsizetype(board.rowCount()) * board.columnCount());
    for (int row = 0; row < board.rowCount(); ++row) {
        for (int column = 0; column < board.columnCount(); ++column) {
            const BoardCard* card = board.card(row, column);
            const QRectF r = l.cardRect(row, column);
            if (!card) {
                p.fillRect(r, QColor(0x2A, 0x2A, 0x2A));
                continue;
            }
            const CachedCard& c = cachedCard(row * board.columnCount() + column, *card, l, clock);
            p.fillRect(r, c.fill);
            if (card->onClock || card->keeper) {
                // The slot due stands out with a thick yellow frame; keepers with a dashed one.
                const double width = card->onClock ? 4 : 2;
                QPen pen(card->onClock ? QColor(0xF0, 0xE4, 0x42) : c.ink, width,
                         card->onClock ? Qt::SolidLine : Qt::DashLine);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(width / 2, width / 2, -width / 2, -width / 2));
            }
            shown.append({r.topLeft() + QPointF(kPadding, kPadding), &c});
        }
    }

    const QFont detail = pixelFont(l.detailFontPx);
    const QFont detailBold = pixelFont(l.detailFontPx, true);
    const double detailLine = QFontMetricsF(detailBold).height();
    const double nameLine = QFontMetricsF(pixelFont(l.nameFontPx, true)).height();
    const double inner = l.cardTextWidth();
    QColor ink;
    const auto pen = [&](const QColor& colour) {
        if (colour != ink)
            p.setPen(ink = colour);
    };
    p.setFont(detail);
    for (const Shown& s : std::as_const(shown)) {
        pen(s.card->ink);
        p.drawStaticText(s.at, s.card->corner);
        if (l.firstNameLine)
            p.drawStaticText(s.at + QPointF(0, detailLine + nameLine), s.card->sub);
    }
    p.setFont(detailBold);
    for (const Shown& s : std::as_const(shown)) {
        pen(s.card->ink);
        p.drawStaticText(s.at + QPointF(inner - s.card->tag.size().width(), 0), s.card->tag);
    }
    // Names in the same type follow one another; a narrowed one changes it.
    QFont nameType = pixelFont(l.nameFontPx, true);
    p.setFont(nameType);
    for (const Shown& s : std::as_const(shown)) {
        if (s.card->nameFont != nameType)
            p.setFont(nameType = s.card->nameFont);
        pen(s.card->ink);
        p.drawStaticText(s.at + QPointF(0, detailLine), s.card->name);
    }
}

QImage DraftBoardPainter::render(const DraftBoardModel& board, QSize size, int secondsLeft,
                                 const QString& title)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    DraftBoardPainter boardPainter;
    boardPainter.paint(painter, size, board, BoardClock{secondsLeft, false}, title);
    painter.end();
    return image;
}

} // namespace vork
