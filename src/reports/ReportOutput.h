#pragma once

#include "reports/ReportRun.h"

#include <memory>
#include <QList>
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;
class QTextDocument;

namespace vork {

// A report's content to the engine's destinations. Every file is written
// whole or not at all (a scratch file beside it replaces it once complete);
// a destination that cannot be written is ReportError 520, and whatever
// file had the name stays as it was.
namespace ReportOutput {

// The body as a document: one table, its caption row repeated on each page,
// bold group headings and totals. With `heading`, the title and header lines
// come first (for a preview; pages get them from paintPages instead).
std::unique_ptr<QTextDocument> toDocument(const ReportContent& content, bool heading = false);
// Paints every page on a printer or PDF writer already set up: the title,
// header lines and "Page N of M" at the top of each page, the column
// captions, then the lines, each whole on one page; with
// ReportContent::pageBreakAfterGroup each outer group starts a page. The
// columns share the printable width. `linePages`, when given, receives the
// page (from 0) of each of content.lines; `highlightLine` is painted marked.
// Returns the number of pages.
int paintPages(const ReportContent& content, QPagedPaintDevice& device, QList<int>* linePages = nullptr,
               int highlightLine = -1);

// Fixed-width columns padded to their widths, group headings, the page
// header once.
QString toText(const ReportContent& content);
// The rows under a header row of captions, quoted as RFC 4180 wants.
QString toCsv(const ReportContent& content);
QString toHtml(const ReportContent& content);

// Letter or A4 (the layout's paper when none is named), 15 mm margins.
void writePdf(const ReportContent& content, const QString& path);
void writePdf(const ReportContent& content, const QString& path, QPageSize::PageSizeId paper);
void writeText(const ReportContent& content, const QString& path);
void writeCsv(const ReportContent& content, const QString& path);
void writeHtml(const ReportContent& content, const QString& path);

// A plain-text export wrapped for a browser: the first line
// <HTML><HEAD><TITLE>title</TITLE></HEAD><BODY><PRE>, the text unchanged,
// then the line </PRE></BODY></HTML>.
void writePlainTextHtml(const QString& path, const QString& title, const QString& text);

} // namespace ReportOutput
} // namespace vork
