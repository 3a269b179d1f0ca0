/*
 * Renders a ReportContent as a QTextDocument table, as painted pages on any paged device, or as
 * fixed-width text, CSV or HTML, and writes each of these to a file. Painting goes through
 * PageGeometry. Its constructor measures the fonts, lays the columns out across the printable
 * width and measures each line's height. paginate() then gives each line a page, and paintPages()
 * draws each page's header followed by its lines in order. File writes go through writeFile, which
 * turns a DbError into ReportError UnwritableDestination. A totals line puts its label over the
 * first labelSpan columns, or on a row of its own when that count is 0.
 */
#include "reports/ReportOutput.h"

#include "db/Csv.h"
#include "db/DbError.h"
#include "db/FileOps.h"
#include "reports/ReportError.h"

#include <numeric>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace vork::ReportOutput {

namespace {

// Type people read on paper without glasses, and the title above it.
constexpr double kBodyPt = 9;
constexpr double kTitlePt = 13;
// Column captions a step smaller, so that more of them fit whole.
constexpr double kCaptionPt = 8;
// The same margin on all four sides of a PDF page.
constexpr double kMarginMm = 15;
// The PDF's device pixels per inch; PageGeometry turns points into pixels with it, so 2 points of
// padding become about 8.3 pixels.
constexpr int kPdfDpi = 300;
// Shades that survive a black-and-white printer.
constexpr QColor kCaptionShade(0xd8, 0xd8, 0xd8);
constexpr QColor kGroupShade(0xea, 0xee, 0xf3);
constexpr QColor kTotalShade(0xf2, 0xf2, 0xf2);
// A line the preview's search found.
constexpr QColor kHighlight(0xff, 0xe8, 0x6e);

QFont bodyFont(double pt = kBodyPt, bool bold = false)
{
    // The SansSerif style hint lets the font system pick a sans face when no family of this name
    // is installed.
    QFont font(QStringLiteral("Sans Serif"));
    // No ligatures: a name like "Mayfield" stays six letters to anyone who
    // searches or copies the PDF's text.
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    font.setPointSizeF(pt);
    font.setBold(bold);
    return font;
}

// Any DbError from the whole-file write becomes a ReportError that gives the path and the error's
// description.
void writeFile(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    try {
        FileOps::writeWhole(path, write);
    } catch (const DbError& e) {
        throw ReportError(
            ReportError::UnwritableDestination,
            QStringLiteral("The report cannot be written to '%1': %2").arg(path, e.description()));
    }
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    // The write counts as failed unless every byte went out.
    writeFile(path, [&](QIODevice& out) { return out.write(bytes) == bytes.size(); });
}

Qt::Alignment alignmentOf(ReportAlign align)
{
    switch (align) {
    case ReportAlign::Right:
        return Qt::AlignRight;
    case ReportAlign::Center:
        return Qt::AlignHCenter;
    case ReportAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

// Cuts longer text to the width and pads shorter text to exactly the width. "Bo" in 5 characters
// is "   Bo" when right-aligned; centered, the gap of 3 splits into 1 space before and 2 after,
// giving " Bo  ".
QString fit(const QString& text, int width, ReportAlign align)
{
    if (text.size() >= width)
        return text.left(width);
    const qsizetype gap = width - text.size();
    switch (align) {
    case ReportAlign::Right:
        return QString(gap, QLatin1Char(' ')) + text;
    case ReportAlign::Center:
        return QString(gap / 2, QLatin1Char(' ')) + text + QString(gap - gap / 2, QLatin1Char(' '));
    case ReportAlign::Left:
        break;
    }
    return text + QString(gap, QLatin1Char(' '));
}

// The classes match the .r and .c rules of toHtml's stylesheet; left needs none, since th and td
// already default to left.
QString cssAlign(ReportAlign align)
{
    switch (align) {
    case ReportAlign::Right:
        return QStringLiteral(" class=\"r\"");
    case ReportAlign::Center:
        return QStringLiteral(" class=\"c\"");
    case ReportAlign::Left:
        break;
    }
    return {};
}

// The document's table, its columns as wide as the layout asks.
std::unique_ptr<QTextDocument> buildDocument(const ReportContent& content, bool heading)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
    const QFont font = bodyFont();
    doc->setDefaultFont(font);
    // A name too long for its column wraps rather than being cut off.
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);

    const QFontMetricsF metrics(font);
    const double dpi = metrics.fontDpi();
    // Cell padding of 2 points in the font's pixels: at 96 dpi, 96 * 2 / 72 ≈ 2.67.
    const double padding = dpi * 2 / 72;
    const QFontMetricsF boldMetrics(bodyFont(kBodyPt, true));
    const int n = int(content.columns.size());
    QList<QTextLength> constraints;
    for (const ReportColumn& column : content.columns) {
        // Point widths scale by dpi/72 and character widths by the average character width. The
        // fixed constraint is never less than the bold caption's width, so "width = 3" under the
        // caption "Overall Pick" grows to fit the caption.
        const double w =
            (column.widthInPoints ? column.width * dpi / 72 : column.width * metrics.averageCharWidth()) +
            2 * padding;
        // A caption is never broken inside a word.
        const double caption = boldMetrics.horizontalAdvance(column.caption) + 2 * padding + 1;
        constraints << QTextLength(QTextLength::FixedLength, std::max(w, caption));
    }
    QTextTableFormat tableFormat;
    tableFormat.setCellPadding(padding);

    QTextCursor cursor(doc.get());
    // One layout when the table is whole rather than one per cell.
    cursor.beginEditBlock();
    QTextCharFormat plain;
    plain.setFont(font);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    if (heading) {
        QTextCharFormat title = bold;
        title.setFontPointSize(kTitlePt);
        cursor.insertText(content.title, title);
        for (const QString& line : content.headerLines) {
            cursor.insertBlock();
            cursor.insertText(line, plain);
        }
        cursor.insertBlock();
    }

    tableFormat.setBorder(0);
    tableFormat.setCellSpacing(0);
    tableFormat.setHeaderRowCount(1);
    tableFormat.setColumnWidthConstraints(constraints);
    // One row for the captions and one per line. A line that is not a group heading, whose
    // labelSpan is 0 and whose text is not empty, takes one more row, since its totals label then
    // sits on a row of its own. The loop below advances `row` the same way.
    int rows = 1;
    for (const ReportLine& line : content.lines)
        rows += line.kind != ReportLine::GroupHeader && labelSpan(line) == 0 && !line.text.isEmpty() ? 2 : 1;
    // At least one column, so an empty column list still yields a valid table.
    QTextTable* table = cursor.insertTable(rows, std::max(n, 1), tableFormat);

    const auto put = [&](int row, int col, const QString& text, const QTextCharFormat& format,
                         Qt::Alignment align, const QColor& background) {
        QTextTableCell cell = table->cellAt(row, col);
        // An invalid QColor() leaves the cell unshaded.
        if (background.isValid()) {
            QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            cellFormat.setBackground(background);
            cell.setFormat(cellFormat);
        }
        QTextCursor at = cell.firstCursorPosition();
        QTextBlockFormat block;
        block.setAlignment(align);
        at.setBlockFormat(block);
        at.insertText(text, format);
    };
    for (int c = 0; c < n; ++c)
        put(0, c, content.columns[c].caption, bold, alignmentOf(content.columns[c].align), kCaptionShade);
    int row = 0;
    for (const ReportLine& line : content.lines) {
        ++row;
        if (line.kind == ReportLine::GroupHeader) {
            // A group heading spans every column, is indented four spaces per level and is shaded
            // only at level 0.
            table->mergeCells(row, 0, 1, n);
            put(row, 0, QString(line.level * 4, QLatin1Char(' ')) + line.text, bold, Qt::AlignLeft,
                line.level == 0 ? kGroupShade : QColor());
            continue;
        }
        if (line.kind == ReportLine::Row) {
            for (int c = 0; c < n; ++c)
                put(row, c, line.cells.value(c), plain, alignmentOf(content.columns[c].align), QColor());
            continue;
        }
        int span = labelSpan(line);
        if (span == 0 && !line.text.isEmpty()) {
            table->mergeCells(row, 0, 1, n);
            put(row, 0, line.text, bold, Qt::AlignLeft, kTotalShade);
            // The label took this row, so the totals cells go on the next one, which the row count
            // above reserved.
            ++row;
        } else if (span > 0) {
            // Clamped so a span reported past the last column still merges within the table.
            span = std::min(span, n);
            table->mergeCells(row, 0, 1, span);
            put(row, 0, line.text, bold, Qt::AlignLeft, kTotalShade);
        }
        // With span 0 the cells start at column 0; otherwise they start after the label's merged
        // cells.
        for (int c = span; c < n; ++c)
            put(row, c, line.cells.value(c), bold, alignmentOf(content.columns[c].align), kTotalShade);
    }
    cursor.endEditBlock();
    return doc;
}

// Lays out the pages of a report on one device: the page header (title,
// "Page N of M", header lines, a rule), the column captions, then the lines,
// none of them split across a page. The columns share the printable width.
class PageGeometry
{
public:
    // Metrics are built on the device, so every measurement is in its pixels. Members are
    // initialized in declaration order, which puts each font before the metrics made from it.
    // m_rule is half a point at the device's vertical dpi.
    PageGeometry(const ReportContent& content, QPagedPaintDevice& device)
        : m_content(content), m_width(device.width()), m_height(device.height()),
          m_titleFont(bodyFont(kTitlePt, true)), m_font(bodyFont()), m_boldFont(bodyFont(kBodyPt, true)),
          m_titleMetrics(m_titleFont, &device), m_metrics(m_font, &device),
          m_boldMetrics(m_boldFont, &device), m_captionFont(bodyFont(kCaptionPt, true)),
          m_captionMetrics(m_captionFont, &device), m_rule(device.logicalDpiY() / 144.0)
    {
        const double dpi = device.logicalDpiX();
        m_padX = dpi * 2 / 72;
        // Horizontal padding of 2 points and vertical padding of 1.2 points, in device pixels.
        m_padY = dpi * 1.2 / 72;
        m_indent = m_metrics.averageCharWidth() * 2;
        // The header holds the title line, one line per header line and two gaps of 0.6 line;
        // paintHeader's rule sits inside these gaps.
        const double gap = m_metrics.lineSpacing() * 0.6;
        m_headerHeight = m_titleMetrics.lineSpacing() +
                         double(content.headerLines.size()) * m_metrics.lineSpacing() + 2 * gap;
        // Must run before any height is measured: wrapping, and so the caption and line heights,
        // depend on the widths in m_w.
        layOutColumns(dpi);
        QStringList captions;
        for (const ReportColumn& column : content.columns)
            captions << column.caption;
        m_captionHeight = cellsHeight(captions, 0, m_captionMetrics);
        for (const ReportLine& line : content.lines)
            m_lineHeights << measure(line);
    }

    // On every page the lines start below the header and the caption band.
    double bodyTop() const { return m_headerHeight + m_captionHeight; }
    double lineHeight(int line) const { return m_lineHeights[line]; }

    // The page of each line. A heading moves on with the line after it, and
    // with the page break option each outer group starts a page.
    QList<int> paginate() const
    {
        QList<int> pages;
        int page = 0;
        double y = bodyTop();
        const QList<ReportLine>& lines = m_content.lines;
        for (int i = 0; i < lines.size(); ++i) {
            const bool heading = lines[i].kind == ReportLine::GroupHeader;
            // A group heading needs room for itself and the line after it, so a heading is never
            // left alone at a page's foot.
            const double keep =
                m_lineHeights[i] + (heading && i + 1 < lines.size() ? m_lineHeights[i + 1] : 0);
            // A break happens only on a page that already has lines. A line taller than the page
            // therefore stays on a page of its own instead of pushing onto empty pages without
            // end, and a level-0 heading at the top of a page forces no break.
            const bool pageHasLines = y > bodyTop();
            const bool groupBreak = m_content.pageBreakAfterGroup && heading && lines[i].level == 0;
            // With the page 1000 high, y at 980 and a 30-high line, 980 + 30 > 1000, so the line
            // starts the next page at bodyTop().
            if (pageHasLines && (groupBreak || y + keep > m_height)) {
                ++page;
                y = bodyTop();
            }
            pages << page;
            y += m_lineHeights[i];
        }
        return pages;
    }

    void paintHeader(QPainter& painter, int page, int pageCount) const
    {
        // Without page numbers `number` is empty, so it takes no width and the title gets the
        // whole line.
        const QString number =
            m_content.pageNumbers ? QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount) : QString();
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        const double numberWidth = m_metrics.horizontalAdvance(number);
        painter.drawText(QRectF(m_width - numberWidth, 0, numberWidth, m_titleMetrics.lineSpacing()),
                         Qt::AlignRight | Qt::AlignBottom, number);
        painter.setFont(m_titleFont);
        // Two average characters separate the title from the page number; a title too long for the
        // rest is elided at its right.
        const double titleRoom =
            m_width - numberWidth - (number.isEmpty() ? 0 : m_metrics.averageCharWidth() * 2);
        painter.drawText(QRectF(0, 0, titleRoom, m_titleMetrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignBottom,
                         m_titleMetrics.elidedText(m_content.title, Qt::ElideRight, titleRoom));
        painter.setFont(m_font);
        double y = m_titleMetrics.lineSpacing();
        for (const QString& line : m_content.headerLines) {
            painter.drawText(QRectF(0, y, m_width, m_metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                             m_metrics.elidedText(line, Qt::ElideRight, m_width));
            y += m_metrics.lineSpacing();
        }
        // The rule sits a third of a line below the last header line, inside the gap
        // m_headerHeight allows.
        y += m_metrics.lineSpacing() * 0.3;
        painter.setPen(QPen(Qt::black, m_rule));
        painter.drawLine(QPointF(0, y), QPointF(m_width, y));

        // The captions, on every page.
        const double top = m_headerHeight;
        // The band covers the columns' summed width, not the whole page when the columns fall
        // short of it.
        painter.fillRect(QRectF(0, top, m_tableWidth, m_captionHeight), kCaptionShade);
        painter.setPen(Qt::black);
        painter.setFont(m_captionFont);
        for (int c = 0; c < m_content.columns.size(); ++c) {
            const ReportColumn& column = m_content.columns[c];
            drawCell(painter, m_captionMetrics, QRectF(m_x[c], top, m_w[c], m_captionHeight), column.caption,
                     alignmentOf(column.align));
        }
    }

    void paintLine(QPainter& painter, int index, double y, bool highlight) const
    {
        const ReportLine& line = m_content.lines[index];
        const double height = m_lineHeights[index];
        const QRectF whole(0, y, m_tableWidth, height);
        painter.setPen(Qt::black);
        if (line.kind == ReportLine::GroupHeader) {
            if (line.level == 0)
                painter.fillRect(whole, kGroupShade);
            fillHighlight(painter, whole, highlight);
            painter.setFont(m_boldFont);
            // Each level indents by two average characters.
            const double indent = line.level * m_indent;
            drawCell(painter, m_boldMetrics, whole.adjusted(indent, 0, 0, 0), line.text, Qt::AlignLeft);
            return;
        }
        const int n = int(m_content.columns.size());
        if (line.kind == ReportLine::Row) {
            fillHighlight(painter, whole, highlight);
            painter.setFont(m_font);
            for (int c = 0; c < n; ++c)
                drawCell(painter, m_metrics, QRectF(m_x[c], y, m_w[c], height), line.cells.value(c),
                         alignmentOf(m_content.columns[c].align));
            return;
        }
        // Totals: the label over the columns before the first total, or on a
        // line of its own when the first column has one.
        painter.fillRect(whole, kTotalShade);
        fillHighlight(painter, whole, highlight);
        painter.setPen(QPen(Qt::gray, m_rule));
        painter.drawLine(whole.topLeft(), whole.topRight());
        painter.setPen(Qt::black);
        painter.setFont(m_boldFont);
        // Clamped as in measure(), so the label's width and the line's height agree.
        const int span = std::min(labelSpan(line), n);
        double top = y;
        if (span == 0 && !line.text.isEmpty()) {
            // A label on its own is measured across the whole table and drawn first; the totals
            // cells go below it, matching the heights that measure() adds together.
            const double labelHeight = textHeight(m_boldMetrics, line.text, m_tableWidth);
            drawCell(painter, m_boldMetrics, QRectF(0, top, m_tableWidth, labelHeight), line.text,
                     Qt::AlignLeft);
            top += labelHeight;
        } else if (span > 0) {
            // The label spans from the left edge to the right end of column span - 1.
            drawCell(painter, m_boldMetrics,
                     QRectF(0, top, m_x[span - 1] + m_w[span - 1], height - (top - y)), line.text,
                     Qt::AlignLeft);
        }
        for (int c = span; c < n; ++c)
            drawCell(painter, m_boldMetrics, QRectF(m_x[c], top, m_w[c], y + height - top),
                     line.cells.value(c), alignmentOf(m_content.columns[c].align));
    }

private:
    // The layout's widths (characters or points), never narrower than a
    // caption, spread out to the printable width when narrower. When wider,
    // room goes in this order: what the layout gives beyond the longest
    // cell, then text cells wrap between words, then captions, then number
    // cells; past that every column shrinks alike.
    void layOutColumns(double dpi)
    {
        // Two paddings plus one pixel of slack per cell.
        const double pad = 2 * m_padX + 1;
        const int n = int(m_content.columns.size());
        QList<double> caption;
        QList<double> captionWord;
        QList<double> cell(n, 0.0);
        QList<double> cellWord(n, 0.0);
        // The widest space-separated word: the narrowest width at which text can wrap without
        // breaking inside a word.
        const auto widestWord = [](const QFontMetricsF& metrics, const QString& text) {
            double widest = 0;
            for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widest = std::max(widest, metrics.horizontalAdvance(word));
            return widest;
        };
        for (const ReportColumn& column : m_content.columns) {
            const double text =
                column.widthInPoints ? column.width * dpi / 72 : column.width * m_metrics.averageCharWidth();
            caption << m_captionMetrics.horizontalAdvance(column.caption) + pad;
            captionWord << widestWord(m_captionMetrics, column.caption) + pad;
            // Starts at the layout's width, never narrower than the whole caption.
            m_w << std::max(text + pad, caption.last());
        }
        for (const ReportLine& line : m_content.lines) {
            if (line.kind == ReportLine::GroupHeader)
                continue;
            const QFontMetricsF& metrics = line.kind == ReportLine::Row ? m_metrics : m_boldMetrics;
            // Totals cells start after the label's columns and are measured in bold, as they are
            // drawn.
            for (int c = labelSpan(line); c < std::min(n, int(line.cells.size())); ++c) {
                cell[c] = std::max(cell[c], metrics.horizontalAdvance(line.cells[c]) + pad);
                cellWord[c] = std::max(cellWord[c], widestWord(metrics, line.cells[c]) + pad);
            }
        }
        // A cell longer than the layout's width widens its column while there is room.
        for (int c = 0; c < n; ++c)
            m_w[c] = std::max(m_w[c], cell[c]);
        const auto sum = [](const QList<double>& list) {
            return std::accumulate(list.begin(), list.end(), 0.0);
        };
        const auto larger = [](const QList<double>& a, const QList<double>& b) {
            QList<double> out;
            for (int c = 0; c < a.size(); ++c)
                out << std::max(a[c], b[c]);
            return out;
        };
        // Keeps every column at least at `floor` and shares what is left of
        // the width in proportion to the room each had above it; false when
        // the floors alone are too wide.
        const auto squeeze = [&](const QList<double>& floor) {
            const double least = sum(floor);
            if (least > m_width)
                return false;
            double room = 0;
            for (int c = 0; c < n; ++c)
                room += std::max(0.0, m_w[c] - floor[c]);
            // Floors of 100 and 100 under widths of 200 and 150 on a 300-wide page give least =
            // 200, room = 150 and share ≈ 0.667, so the widths become 166.7 and 133.3, which sum
            // to 300.
            const double share = room > 0 ? (m_width - least) / room : 0;
            for (int c = 0; c < n; ++c)
                m_w[c] = floor[c] + std::max(0.0, m_w[c] - floor[c]) * std::min(1.0, share);
            return true;
        };
        const double total = sum(m_w);
        // Columns that fit are stretched in proportion to fill the page: widths of 100 and 200 on
        // a 600-wide page become 200 and 400.
        if (total <= m_width) {
            if (total > 0) {
                for (double& w : m_w)
                    w *= m_width / total;
            }
        } else {
            // Names and other text may wrap between words before a caption
            // breaks; numbers stay on one line longest.
            QList<double> textWraps;
            QList<double> whole;
            for (int c = 0; c < n; ++c) {
                // Only left-aligned columns count as text that wraps at word boundaries; right or
                // centered columns keep their whole widest cell.
                const bool text = m_content.columns[c].align == ReportAlign::Left;
                whole << (text ? cellWord[c] : cell[c]);
                textWraps << std::max(whole.last(), caption[c]);
            }
            // Then captions break one at a time, the one that gives most
            // first (of equals, the rightmost), only as many as the page needs.
            QList<double> someBroken = textWraps;
            while (sum(someBroken) > m_width) {
                int best = -1;
                double gain = 0;
                for (int c = 0; c < n; ++c) {
                    const double broken = std::max(whole[c], captionWord[c]);
                    // Needs a strictly positive gain, and `>=` lets a later column win a tie, so
                    // of equal gains the rightmost caption breaks.
                    if (someBroken[c] - broken > 0 && someBroken[c] - broken >= gain) {
                        gain = someBroken[c] - broken;
                        best = c;
                    }
                }
                if (best < 0)
                    break;
                someBroken[best] = std::max(whole[best], captionWord[best]);
            }
            // The floors are tried from widest to narrowest: whole cells and captions; then text
            // wrapped; then some captions broken; then every cell and caption at its widest word.
            // The first that fits wins. If none fits, every column scales by the page width over
            // the unsqueezed total.
            if (!squeeze(larger(cell, caption)) && !squeeze(textWraps) && !squeeze(someBroken) &&
                !squeeze(larger(cellWord, captionWord))) {
                for (double& w : m_w)
                    w *= m_width / total;
            }
        }
        double x = 0;
        for (double w : m_w) {
            // m_x holds each column's left edge as the running sum of the widths before it.
            m_x << x;
            x += w;
        }
        // With no columns the table takes the whole width, so shaded bands still span the page.
        m_tableWidth = m_content.columns.isEmpty() ? m_width : x;
    }

    static int wrapFlags(const QFontMetricsF& metrics, const QString& text, double width)
    {
        // Text measured to fit stays on one line: the painter may lay it out
        // a hair wider than the metrics say, and the padding takes that.
        if (metrics.horizontalAdvance(text) <= width + 0.5)
            return Qt::TextSingleLine;
        // Words wrap; a word wider than its column breaks anywhere rather than
        // running into the next.
        const QRectF words = metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text);
        // Word wrapping that still leaves a word wider than the column switches to breaking
        // anywhere.
        return words.width() > width + 0.5 ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
    }

    double textHeight(const QFontMetricsF& metrics, const QString& text, double cellWidth) const
    {
        // The width inside the padding is at least one pixel, so a column narrower than its
        // padding still measures.
        const double width = std::max(1.0, cellWidth - 2 * m_padX);
        // An empty cell still counts one line, so a blank row keeps a line's height.
        if (text.isEmpty())
            return metrics.lineSpacing() + 2 * m_padY;
        return metrics.boundingRect(QRectF(0, 0, width, 1e9), wrapFlags(metrics, text, width), text)
                   .height() +
               2 * m_padY;
    }

    double cellsHeight(const QStringList& cells, int from, const QFontMetricsF& metrics) const
    {
        // The height is never less than one padded line, even with every cell empty or no columns
        // at all.
        double height = metrics.lineSpacing() + 2 * m_padY;
        for (int c = from; c < m_content.columns.size(); ++c)
            height = std::max(height, textHeight(metrics, cells.value(c), m_w[c]));
        return height;
    }

    double measure(const ReportLine& line) const
    {
        // Measured across the table less the indent, as paintLine draws it.
        if (line.kind == ReportLine::GroupHeader)
            return textHeight(m_boldMetrics, line.text, m_tableWidth - line.level * m_indent);
        if (line.kind == ReportLine::Row)
            return cellsHeight(line.cells, 0, m_metrics);
        const int n = int(m_content.columns.size());
        const int span = std::min(labelSpan(line), n);
        if (span == 0) {
            // A label on its own line sits above the cells, so the two heights add.
            const double label = line.text.isEmpty() ? 0 : textHeight(m_boldMetrics, line.text, m_tableWidth);
            return label + cellsHeight(line.cells, 0, m_boldMetrics);
        }
        const double labelWidth = m_x[span - 1] + m_w[span - 1];
        // A label beside the cells shares the line, so the taller of the two sets the height.
        return std::max(textHeight(m_boldMetrics, line.text, labelWidth),
                        cellsHeight(line.cells, span, m_boldMetrics));
    }

    void drawCell(QPainter& painter, const QFontMetricsF& metrics, const QRectF& cell, const QString& text,
                  Qt::Alignment align) const
    {
        if (text.isEmpty())
            return;
        const QRectF inner = cell.adjusted(m_padX, m_padY, -m_padX, -m_padY);
        // AlignTop makes cells of different heights on one line all start at its top.
        painter.drawText(inner, int(align | Qt::AlignTop) | wrapFlags(metrics, text, inner.width()), text);
    }

    static void fillHighlight(QPainter& painter, const QRectF& rect, bool on)
    {
        if (on)
            painter.fillRect(rect, kHighlight);
    }

    const ReportContent& m_content;
    double m_width;
    double m_height;
    QFont m_titleFont;
    QFont m_font;
    QFont m_boldFont;
    QFontMetricsF m_titleMetrics;
    QFontMetricsF m_metrics;
    QFontMetricsF m_boldMetrics;
    QFont m_captionFont;
    QFontMetricsF m_captionMetrics;
    double m_rule;
    double m_padX = 0;
    double m_padY = 0;
    double m_indent = 0;
    double m_headerHeight = 0;
    double m_captionHeight = 0;
    double m_tableWidth = 0;
    QList<double> m_x;
    QList<double> m_w;
    QList<double> m_lineHeights;
};

} // namespace

std::unique_ptr<QTextDocument> toDocument(const ReportContent& content, bool heading)
{
    return buildDocument(content, heading);
}

int paintPages(const ReportContent& content, QPagedPaintDevice& device, QList<int>* linePages,
               int highlightLine)
{
    QPainter painter;
    // A device the painter cannot begin on is reported as UnwritableDestination.
    if (!painter.begin(&device))
        throw ReportError(ReportError::UnwritableDestination,
                          QStringLiteral("The report cannot be printed."));
    const PageGeometry geometry(content, device);
    const QList<int> pages = geometry.paginate();
    if (linePages)
        *linePages = pages;
    // With no lines, one page is still painted with its header and captions.
    const int pageCount = pages.isEmpty() ? 1 : pages.last() + 1;
    int line = 0;
    for (int page = 0; page < pageCount; ++page) {
        // The device starts on its first page, so newPage() runs only between pages.
        if (page > 0)
            device.newPage();
        geometry.paintHeader(painter, page, pageCount);
        double y = geometry.bodyTop();
        // paginate() gives page numbers that never decrease, so `line` carries on from where the
        // last page stopped.
        for (; line < pages.size() && pages[line] == page; ++line) {
            // A highlightLine that matches no line index highlights nothing.
            geometry.paintLine(painter, line, y, line == highlightLine);
            y += geometry.lineHeight(line);
        }
    }
    painter.end();
    return pageCount;
}

QString toText(const ReportContent& content)
{
    QString out = content.title + QLatin1Char('\n');
    for (const QString& line : content.headerLines)
        out += line + QLatin1Char('\n');
    out += QLatin1Char('\n');
    const auto row = [&](const QStringList& cells, bool captions, int from = 0) {
        QStringList parts;
        for (int c = from; c < content.columns.size(); ++c) {
            const ReportColumn& column = content.columns[c];
            // Captions and rules stay left-aligned whatever the column's alignment; each cell is
            // fitted to widthChars() and cells join with single spaces.
            parts << fit(cells.value(c), column.widthChars(), captions ? ReportAlign::Left : column.align);
        }
        QString text = parts.join(QLatin1Char(' '));
        // Trailing spaces from padding the last columns are dropped.
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text + QLatin1Char('\n');
    };
    QStringList captions;
    QStringList rules;
    for (const ReportColumn& column : content.columns) {
        captions << column.caption;
        rules << QString(column.widthChars(), QLatin1Char('-'));
    }
    out += row(captions, true) + row(rules, true);
    for (const ReportLine& line : content.lines) {
        if (line.kind == ReportLine::GroupHeader) {
            // A blank line comes before each outermost group heading; headings indent two spaces
            // per level.
            if (line.level == 0)
                out += QLatin1Char('\n');
            out += QString(line.level * 2, QLatin1Char(' ')) + line.text + QLatin1Char('\n');
        } else if (line.kind == ReportLine::Row) {
            out += row(line.cells, false);
        } else {
            // The label fills the columns before the first total.
            const int span = labelSpan(line);
            if (span == 0) {
                if (!line.text.isEmpty())
                    out += line.text + QLatin1Char('\n');
                out += row(line.cells, false);
                continue;
            }
            // The label's width is the spanned columns' widths plus the spaces between them, so
            // spanning columns of 10 and 8 gives 19.
            int width = span - 1;
            for (int c = 0; c < span; ++c)
                width += content.columns[c].widthChars();
            // When the label spans every column there are no cells left; the label is only cut to
            // the width.
            if (span == content.columns.size())
                out += line.text.left(width) + QLatin1Char('\n');
            else
                out += fit(line.text, width, ReportAlign::Left) + QLatin1Char(' ') +
                       row(line.cells, false, span);
        }
    }
    return out;
}

QString toCsv(const ReportContent& content)
{
    const auto row = [](const QStringList& cells) { return Csv::formatRow(cells) + QLatin1String("\r\n"); };
    QStringList captions;
    for (const ReportColumn& column : content.columns)
        captions << column.caption;
    QString out = row(captions);
    for (const ReportLine& line : content.lines) {
        // Only data rows are written, so the file holds the captions and the data with no headings
        // or totals. Rows end in CRLF.
        if (line.kind == ReportLine::Row)
            out += row(line.cells);
    }
    return out;
}

QString toHtml(const ReportContent& content)
{
    const int n = int(content.columns.size());
    QString out =
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                       "<style>\n"
                       "body { font-family: sans-serif; font-size: 10pt; }\n"
                       "table { border-collapse: collapse; }\n"
                       "th, td { padding: 1px 6px; text-align: left; }\n"
                       "thead th { background: #d8d8d8; }\n"
                       ".r { text-align: right; } .c { text-align: center; }\n"
                       "tr.group0 th { background: #eaeef3; }\n"
                       "tr.total td { font-weight: bold; background: #f2f2f2; }\n"
                       "</style>\n</head>\n<body>\n<h1>%1</h1>\n")
            .arg(content.title.toHtmlEscaped());
    for (const QString& line : content.headerLines)
        out += QStringLiteral("<p>%1</p>\n").arg(line.toHtmlEscaped());
    out += QStringLiteral("<table>\n<thead><tr>");
    for (const ReportColumn& column : content.columns)
        out += QStringLiteral("<th%1>%2</th>").arg(cssAlign(column.align), column.caption.toHtmlEscaped());
    out += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (const ReportLine& line : content.lines) {
        if (line.kind == ReportLine::GroupHeader) {
            // Each heading's row carries a class with its level, and the stylesheet shades only
            // group0.
            out += QStringLiteral("<tr class=\"group%1\"><th colspan=\"%2\">%3</th></tr>\n")
                       .arg(line.level)
                       .arg(n)
                       .arg(line.text.toHtmlEscaped());
            continue;
        }
        int from = 0;
        if (line.kind == ReportLine::Row) {
            out += QStringLiteral("<tr>");
        } else {
            from = labelSpan(line);
            // A label with no span gets its own full-width row before the totals cells.
            if (from == 0 && !line.text.isEmpty())
                out += QStringLiteral("<tr class=\"total\"><td colspan=\"%1\">%2</td></tr>\n")
                           .arg(n)
                           .arg(line.text.toHtmlEscaped());
            out += QStringLiteral("<tr class=\"total\">");
            // Otherwise the label fills the first `from` cells of the totals row.
            if (from > 0)
                out += QStringLiteral("<td colspan=\"%1\">%2</td>").arg(from).arg(line.text.toHtmlEscaped());
        }
        for (int c = from; c < n; ++c)
            out += QStringLiteral("<td%1>%2</td>")
                       .arg(cssAlign(content.columns[c].align), line.cells.value(c).toHtmlEscaped());
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</tbody>\n</table>\n</body>\n</html>\n");
    return out;
}

void writePdf(const ReportContent& content, const QString& path)
{
    // Uses the paper the content carries; the overload below lets a caller pick another.
    writePdf(content, path, content.paper);
}

void writePdf(const ReportContent& content, const QString& path, QPageSize::PageSizeId paper)
{
    writeFile(path, [&](QIODevice& out) {
        QPdfWriter writer(&out);
        writer.setResolution(kPdfDpi);
        // Portrait pages with the fixed margins; PageGeometry then lays out within the device's
        // width and height.
        writer.setPageLayout(QPageLayout(QPageSize(paper), QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        writer.setTitle(content.title);
        writer.setCreator(QStringLiteral("VORK"));
        paintPages(content, writer);
        // Errors in painting surface as ReportError thrown from paintPages.
        return true;
    });
}

void writeText(const ReportContent& content, const QString& path)
{
    // The text, CSV and HTML files are written as UTF-8.
    writeBytes(path, toText(content).toUtf8());
}

void writeCsv(const ReportContent& content, const QString& path)
{
    writeBytes(path, toCsv(content).toUtf8());
}

void writeHtml(const ReportContent& content, const QString& path)
{
    writeBytes(path, toHtml(content).toUtf8());
}

void writePlainTextHtml(const QString& path, const QString& title, const QString& text)
{
    QString out =
        QStringLiteral("<HTML><HEAD><TITLE>%1</TITLE></HEAD><BODY><PRE>\n").arg(title.toHtmlEscaped());
    out += text;
    // A newline is added when the text lacks one, so the closing tag starts its own line; empty
    // text gets none.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        out += QLatin1Char('\n');
    out += QStringLiteral("</PRE></BODY></HTML>\n");
    writeBytes(path, out.toUtf8());
}

} // namespace vork::ReportOutput
