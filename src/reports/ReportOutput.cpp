#include "reports/ReportOutput.h"

#include "db/Csv.h"
#include "db/DbError.h"
#include "db/FileOps.h"
#include "reports/ReportError.h"

#include <QAbstractTextDocumentLayout>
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
constexpr double kMarginMm = 15;
constexpr int kPdfDpi = 300;

QFont bodyFont(double pt = kBodyPt, bool bold = false)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pt);
    font.setBold(bold);
    return font;
}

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

// The document's table; widths from the layout, shrunk to fit `pageWidth`
// when one is given and they would not.
std::unique_ptr<QTextDocument> buildDocument(const ReportContent& content, bool heading, QPaintDevice* device,
                                             double pageWidth)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
    const QFont font = bodyFont();
    doc->setDefaultFont(font);
    // A name too long for its column wraps rather than being cut off.
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);

    const double dpi = device ? device->logicalDpiX() : QFontMetricsF(font).fontDpi();
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    // Two points of padding each side. The layout scales its lengths from a
    // screen of 96 dpi to the device it paints on, so those are given in
    // screen pixels; the columns go as shares of the page instead.
    const double padding = dpi * 2 / 72;
    const QFont boldFont = bodyFont(kBodyPt, true);
    const QFontMetricsF boldMetrics = device ? QFontMetricsF(boldFont, device) : QFontMetricsF(boldFont);
    const int n = int(content.columns.size());
    QList<double> widths;
    double total = 0;
    for (const ReportColumn& column : content.columns) {
        const double w =
            (column.widthInPoints ? column.width * dpi / 72 : column.width * metrics.averageCharWidth()) +
            2 * padding;
        // A caption is never broken inside a word.
        const double caption = boldMetrics.horizontalAdvance(column.caption) + 2 * padding + 1;
        widths << std::max(w, caption);
        total += widths.last();
    }
    QList<QTextLength> constraints;
    for (double w : widths) {
        constraints << (pageWidth > 0 ? QTextLength(QTextLength::PercentageLength, 100 * w / total)
                                      : QTextLength(QTextLength::FixedLength, w));
    }
    QTextTableFormat tableFormat;
    if (pageWidth > 0)
        tableFormat.setWidth(
            QTextLength(QTextLength::PercentageLength, std::min(100.0, 100 * total / pageWidth)));
    tableFormat.setCellPadding(pageWidth > 0 ? 2.0 * 96 / 72 : padding);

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
    int rows = 1;
    for (const ReportLine& line : content.lines)
        rows += line.kind != ReportLine::GroupHeader && labelSpan(line) == 0 && !line.text.isEmpty() ? 2 : 1;
    QTextTable* table = cursor.insertTable(rows, std::max(n, 1), tableFormat);

    const auto put = [&](int row, int col, const QString& text, const QTextCharFormat& format,
                         Qt::Alignment align, const QColor& background) {
        QTextTableCell cell = table->cellAt(row, col);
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
    const QColor captionShade(0xd8, 0xd8, 0xd8);
    const QColor groupShade(0xea, 0xee, 0xf3);
    const QColor totalShade(0xf2, 0xf2, 0xf2);
    for (int c = 0; c < n; ++c)
        put(0, c, content.columns[c].caption, bold, alignmentOf(content.columns[c].align), captionShade);
    int row = 0;
    for (const ReportLine& line : content.lines) {
        ++row;
        if (line.kind == ReportLine::GroupHeader) {
            table->mergeCells(row, 0, 1, n);
            put(row, 0, QString(line.level * 4, QLatin1Char(' ')) + line.text, bold, Qt::AlignLeft,
                line.level == 0 ? groupShade : QColor());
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
            put(row, 0, line.text, bold, Qt::AlignLeft, totalShade);
            ++row;
        } else if (span > 0) {
            span = std::min(span, n);
            table->mergeCells(row, 0, 1, span);
            put(row, 0, line.text, bold, Qt::AlignLeft, totalShade);
        }
        for (int c = span; c < n; ++c)
            put(row, c, line.cells.value(c), bold, alignmentOf(content.columns[c].align), totalShade);
    }
    cursor.endEditBlock();
    if (device)
        doc->documentLayout()->setPaintDevice(device);
    return doc;
}

} // namespace

std::unique_ptr<QTextDocument> toDocument(const ReportContent& content, bool heading)
{
    return buildDocument(content, heading, nullptr, 0);
}

int paintPages(const ReportContent& content, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(ReportError::UnwritableDestination,
                          QStringLiteral("The report cannot be printed."));
    const double width = device.width();
    const double height = device.height();
    const QFont titleFont = bodyFont(kTitlePt, true);
    const QFont lineFont = bodyFont();
    const QFontMetricsF titleMetrics(titleFont, &device);
    const QFontMetricsF lineMetrics(lineFont, &device);
    const double gap = lineMetrics.lineSpacing() * 0.6;
    const double headerHeight =
        titleMetrics.lineSpacing() + double(content.headerLines.size()) * lineMetrics.lineSpacing() + 2 * gap;
    const double bodyHeight = height - headerHeight;

    auto doc = buildDocument(content, false, &device, width);
    doc->setPageSize(QSizeF(width, bodyHeight));
    const int pages = std::max(1, doc->pageCount());
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device.newPage();
        const QString number =
            content.pageNumbers ? QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages) : QString();
        painter.setFont(lineFont);
        painter.setPen(Qt::black);
        const double numberWidth = lineMetrics.horizontalAdvance(number);
        painter.drawText(QRectF(width - numberWidth, 0, numberWidth, titleMetrics.lineSpacing()),
                         Qt::AlignRight | Qt::AlignBottom, number);
        painter.setFont(titleFont);
        const double titleRoom =
            width - numberWidth - (number.isEmpty() ? 0 : lineMetrics.averageCharWidth() * 2);
        painter.drawText(QRectF(0, 0, titleRoom, titleMetrics.lineSpacing()), Qt::AlignLeft | Qt::AlignBottom,
                         titleMetrics.elidedText(content.title, Qt::ElideRight, titleRoom));
        painter.setFont(lineFont);
        double y = titleMetrics.lineSpacing();
        for (const QString& line : content.headerLines) {
            painter.drawText(QRectF(0, y, width, lineMetrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                             lineMetrics.elidedText(line, Qt::ElideRight, width));
            y += lineMetrics.lineSpacing();
        }
        y += gap * 0.5;
        painter.setPen(QPen(Qt::black, device.logicalDpiY() / 144.0));
        painter.drawLine(QPointF(0, y), QPointF(width, y));

        painter.save();
        painter.translate(0, headerHeight - page * bodyHeight);
        doc->drawContents(&painter, QRectF(0, page * bodyHeight, width, bodyHeight));
        painter.restore();
    }
    painter.end();
    return pages;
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
            parts << fit(cells.value(c), column.widthChars(), captions ? ReportAlign::Left : column.align);
        }
        QString text = parts.join(QLatin1Char(' '));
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
            int width = span - 1;
            for (int c = 0; c < span; ++c)
                width += content.columns[c].widthChars();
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
            if (from == 0 && !line.text.isEmpty())
                out += QStringLiteral("<tr class=\"total\"><td colspan=\"%1\">%2</td></tr>\n")
                           .arg(n)
                           .arg(line.text.toHtmlEscaped());
            out += QStringLiteral("<tr class=\"total\">");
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
    writePdf(content, path, content.paper);
}

void writePdf(const ReportContent& content, const QString& path, QPageSize::PageSizeId paper)
{
    writeFile(path, [&](QIODevice& out) {
        QPdfWriter writer(&out);
        writer.setResolution(kPdfDpi);
        writer.setPageLayout(QPageLayout(QPageSize(paper), QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        writer.setTitle(content.title);
        writer.setCreator(QStringLiteral("VORK"));
        paintPages(content, writer);
        return true;
    });
}

void writeText(const ReportContent& content, const QString& path)
{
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
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        out += QLatin1Char('\n');
    out += QStringLiteral("</PRE></BODY></HTML>\n");
    writeBytes(path, out.toUtf8());
}

} // namespace vork::ReportOutput
