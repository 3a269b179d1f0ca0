#pragma once

#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>

namespace vork {

// A report's layout, read from a NAME.rpt file of the install folder.
//
// The file is UTF-8 text of sections and `key = value` lines. Blank lines and
// lines starting with `#` are ignored; keys and section names ignore case.
//
//   [report]              once
//     title = Draft Summary          the default title
//     table = player info            player info | temp players | draft picks | fantasy team names
//     alias = player info            the name formulas give the table (a scratch
//                                    copy read as the table it copies)
//     require = overall pick         only rows where this column is not empty (repeatable)
//     sort = round, overall pick desc  default sort fields (column or @formula, asc|desc)
//     paper = letter                 letter | a4
//     totals = count(@player), sum(bid_amount)   grand totals at the end
//     season = league                league: only the rows of the league's season
//     totals label = Total
//   [page header]         once; the title and "Page N of M" always head a page
//     line = Projections as of {ProjectionsDate}   a line under the title (repeatable);
//                                    {title} and named formulas set by the caller;
//                                    a line whose formulas are all empty is left out
//     page numbers = yes             yes | no
//   [column]              one per column, left to right
//     field = bid_amount             a column of the table or a @formula; may be left
//                                    out for a check box to tick by hand
//     caption = Bid
//     width = 8                      characters, or points as `60pt`
//     align = right                  left | right | center
//     format = money                 text | whole | 1dec | 2dec | money | check
//   [group]               at most two, outermost first
//     by = round                     a column or @formula
//     order = sort key               what the groups follow (default: by), `desc`
//                                    for the last first
//     header = Round {value}
//     footer = Round {value} total   the label of the totals line
//     totals = count(@player), sum(bid_amount)   of the report's columns
//
// Formulas the engine computes, null-safe: @totalyards (passing + rushing +
// receiving yards), @fp_per_dollar (fantasy points / bid amount, empty
// without a bid), @player ("Last, First").
//
// A missing file is ReportError 510, an unreadable one 511, an unknown
// section, key or value 512. Columns are checked against the table when
// the report runs.

enum class ReportAlign
{
    Left,
    Right,
    Center,
};

enum class ReportFormat
{
    Text,
    Whole,
    OneDecimal,
    TwoDecimals,
    Money,    // $1,234.50
    CheckBox, // [X] when set, [ ] otherwise
};

struct ReportColumn
{
    QString field; // a column name or "@formula"; empty for a blank check box
    QString caption;
    double width = 10; // in characters, or in points when widthInPoints
    bool widthInPoints = false;
    ReportAlign align = ReportAlign::Left;
    ReportFormat format = ReportFormat::Text;

    // The width in characters for plain text (a character counted as 6 points).
    int widthChars() const;
};

struct ReportTotal
{
    enum Kind
    {
        Sum,
        Count,
    };
    Kind kind = Sum;
    QString field;
};

struct ReportGroup
{
    QString field;
    QString order; // what orders the groups when not `field`
    bool orderDescending = false;
    QString header = QStringLiteral("{value}");
    QString footer; // the totals line's label
    QList<ReportTotal> totals;
};

struct ReportSort
{
    QString field; // a column name or "@formula"
    bool descending = false;
};

struct ReportLayout
{
    // Reads a layout file (ReportError 510, 511, 512).
    static ReportLayout load(const QString& path);
    // Reads a layout's text; `origin` names it in errors.
    static ReportLayout parse(const QString& text, const QString& origin);

    QString title;
    QString table;
    QString alias; // the table's name in formulas and sort fields, when not `table`
    QStringList required;
    // Rows of other seasons repeat a drafted player's team and pick, so a
    // report of the draft keeps to the league's own season.
    bool leagueSeasonOnly = false;
    QList<ReportSort> sorts;
    QPageSize::PageSizeId paper = QPageSize::Letter;
    QStringList headerLines;
    bool pageNumbers = true;
    QList<ReportColumn> columns;
    QList<ReportGroup> groups;
    QList<ReportTotal> totals;
    QString totalsLabel = QStringLiteral("Total");

    static constexpr int kMaxGroups = 2;
};

} // namespace vork
