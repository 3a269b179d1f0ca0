/*
 * Parses a layout's text line by line into a ReportLayout, throwing ReportError on the first bad
 * line with the origin name and line number. Reader tracks the current section. A [column] or
 * [group] header appends a fresh entry, and the key lines after it fill the last one, while
 * [report] and [page header] keys go straight onto the layout. Once every line is read,
 * whole-layout checks run with the line counter at zero: a table, at least one column, a field on
 * each non-check-box column and each group, and a column for every total. load() reads and decodes
 * a file before handing its text to parse().
 */
#include "reports/ReportLayout.h"

#include "reports/ReportError.h"

#include <cmath>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace vork {

// Points convert at 6 per character and the result rounds to nearest, never below 1: "60pt" gives
// 10, "8" gives 8, "0.4" gives max(1, 0) = 1.
int ReportColumn::widthChars() const
{
    return std::max(1, int(std::lround(widthInPoints ? width / 6.0 : width)));
}

namespace {

// The only names a layout's table or alias may give, compared after lowering the value's case.
const QStringList kTables = {QStringLiteral("player info"), QStringLiteral("temp players"),
                             QStringLiteral("draft picks"), QStringLiteral("fantasy team names")};

class Reader
{
public:
    explicit Reader(const QString& origin) : m_origin(origin) {}

    // Every parse error goes through here as BadLayoutLine, in the form "origin, line N: what".
    // m_line is the 1-based number of the line being read, or 0 for the checks after the last
    // line.
    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(ReportError::BadLayoutLine,
                          QStringLiteral("%1, line %2: %3").arg(m_origin).arg(m_line).arg(what));
    }

    void read(const QString& text, ReportLayout& layout)
    {
        // Splitting on '\n' leaves the '\r' of a CRLF file at each line's end; trimmed() below
        // removes it.
        const QStringList lines = text.split(QLatin1Char('\n'));
        QString section;
        bool seenReport = false;
        bool seenHeader = false;
        for (const QString& raw : lines) {
            // Counted before blank and comment lines are skipped, so error numbers match the
            // file's own lines.
            ++m_line;
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            // The name inside the brackets is trimmed and lowered, so "[ Page Header ]" matches.
            // [report] and [page header] may appear once each; every [column] or [group] header
            // opens a new entry that later keys fill.
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                section = line.mid(1, line.size() - 2).trimmed().toLower();
                if (section == QLatin1String("report")) {
                    if (seenReport)
                        fail(QStringLiteral("a second [report] section"));
                    seenReport = true;
                } else if (section == QLatin1String("page header")) {
                    if (seenHeader)
                        fail(QStringLiteral("a second [page header] section"));
                    seenHeader = true;
                } else if (section == QLatin1String("column")) {
                    layout.columns.append(ReportColumn{});
                } else if (section == QLatin1String("group")) {
                    // kMaxGroups is 2, so a third [group] header fails before anything is
                    // appended.
                    if (layout.groups.size() == ReportLayout::kMaxGroups)
                        fail(QStringLiteral("more than %1 groups").arg(ReportLayout::kMaxGroups));
                    layout.groups.append(ReportGroup{});
                } else {
                    fail(QStringLiteral("unknown section '%1'").arg(line));
                }
                continue;
            }
            // Only the first '=' splits, so a value such as a header line may hold further '='
            // signs.
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0)
                fail(QStringLiteral("unknown directive '%1'").arg(line));
            const QString key = line.left(eq).trimmed().toLower();
            const QString value = line.mid(eq + 1).trimmed();
            // A key line before any section header fails.
            if (section.isEmpty())
                fail(QStringLiteral("'%1' outside a section").arg(key));
            // Any other section name has already failed, so the last branch handles [group]. A
            // [column] or [group] header always appended its entry first, so last() has one to
            // fill.
            if (section == QLatin1String("report"))
                reportKey(layout, key, value);
            else if (section == QLatin1String("page header"))
                headerKey(layout, key, value);
            else if (section == QLatin1String("column"))
                columnKey(layout.columns.last(), key, value);
            else
                groupKey(layout.groups.last(), key, value);
        }
        m_line = 0;
        if (layout.table.isEmpty())
            fail(QStringLiteral("the layout names no table"));
        if (layout.columns.isEmpty())
            fail(QStringLiteral("the layout has no column"));
        for (const ReportColumn& column : layout.columns) {
            // Only a check-box column may leave its field empty, to be ticked by hand.
            if (column.field.isEmpty() && column.format != ReportFormat::CheckBox)
                fail(QStringLiteral("the column '%1' has no field").arg(column.caption));
        }
        // Grand totals and every group's totals are checked together against the columns.
        QList<ReportTotal> all = layout.totals;
        for (const ReportGroup& group : layout.groups) {
            if (group.field.isEmpty())
                fail(QStringLiteral("a group has no 'by' field"));
            all += group.totals;
        }
        // A total shows under its column, so it needs one.
        for (const ReportTotal& total : all) {
            const bool shown =
                std::any_of(layout.columns.begin(), layout.columns.end(), [&](const ReportColumn& c) {
                    // Matching ignores case, so a total of "Bid_Amount" is shown under a column of
                    // "bid_amount".
                    return c.field.compare(total.field, Qt::CaseInsensitive) == 0;
                });
            if (!shown)
                fail(QStringLiteral("the total of '%1' has no column").arg(total.field));
        }
    }

private:
    void reportKey(ReportLayout& layout, const QString& key, const QString& value)
    {
        if (key == QLatin1String("title")) {
            layout.title = value;
        } else if (key == QLatin1String("table")) {
            // Both table and alias are stored lowered, so later comparisons with kTables' spelling
            // hold.
            if (!kTables.contains(value.toLower()))
                fail(QStringLiteral("unknown table '%1'").arg(value));
            layout.table = value.toLower();
        } else if (key == QLatin1String("alias")) {
            if (!kTables.contains(value.toLower()))
                fail(QStringLiteral("unknown table '%1'").arg(value));
            layout.alias = value.toLower();
        } else if (key == QLatin1String("require")) {
            // Repeatable: each `require` line adds one more field.
            layout.required << field(value);
        } else if (key == QLatin1String("season")) {
            // "all" sets nothing, so it leaves the flag as any earlier `season` line set it; any
            // other value fails.
            if (value.compare(QLatin1String("league"), Qt::CaseInsensitive) == 0)
                layout.leagueSeasonOnly = true;
            else if (value.compare(QLatin1String("all"), Qt::CaseInsensitive) != 0)
                fail(QStringLiteral("unknown season '%1'").arg(value));
        } else if (key == QLatin1String("sort")) {
            // A later `sort` line replaces an earlier one rather than adding to it; `totals` below
            // works the same way.
            layout.sorts = sorts(value);
        } else if (key == QLatin1String("paper")) {
            if (value.compare(QLatin1String("letter"), Qt::CaseInsensitive) == 0)
                layout.paper = QPageSize::Letter;
            else if (value.compare(QLatin1String("a4"), Qt::CaseInsensitive) == 0)
                layout.paper = QPageSize::A4;
            else
                fail(QStringLiteral("unknown paper '%1'").arg(value));
        } else if (key == QLatin1String("totals")) {
            layout.totals = totals(value);
        } else if (key == QLatin1String("totals label")) {
            layout.totalsLabel = value;
        } else {
            fail(QStringLiteral("unknown directive '%1' in [report]").arg(key));
        }
    }

    void headerKey(ReportLayout& layout, const QString& key, const QString& value)
    {
        // Header lines are kept raw, with their {placeholders} for the caller to fill; each `line`
        // key adds one.
        if (key == QLatin1String("line"))
            layout.headerLines << value;
        else if (key == QLatin1String("page numbers"))
            layout.pageNumbers = yesNo(value);
        else
            fail(QStringLiteral("unknown directive '%1' in [page header]").arg(key));
    }

    void columnKey(ReportColumn& column, const QString& key, const QString& value)
    {
        if (key == QLatin1String("field")) {
            column.field = field(value);
        } else if (key == QLatin1String("caption")) {
            column.caption = value;
        } else if (key == QLatin1String("width")) {
            // Accepts digits with an optional decimal part and an optional "pt" in any case: "8"
            // is 8 characters and "60 pt" or "60PT" is 60 points, while "-3", ".5" and "8px" fail.
            // Values of 0 or above 1000 fail as well.
            static const QRegularExpression re(QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*(pt)?$"),
                                               QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = re.match(value);
            if (!m.hasMatch() || m.captured(1).toDouble() <= 0 || m.captured(1).toDouble() > 1000)
                fail(QStringLiteral("bad width '%1'").arg(value));
            column.width = m.captured(1).toDouble();
            // The second capture group is non-empty only when "pt" was written.
            column.widthInPoints = !m.captured(2).isEmpty();
        } else if (key == QLatin1String("align")) {
            const QString v = value.toLower();
            if (v == QLatin1String("left"))
                column.align = ReportAlign::Left;
            else if (v == QLatin1String("right"))
                column.align = ReportAlign::Right;
            else if (v == QLatin1String("center"))
                column.align = ReportAlign::Center;
            else
                fail(QStringLiteral("unknown alignment '%1'").arg(value));
        } else if (key == QLatin1String("format")) {
            // Names match in any case; the first match sets the format and returns.
            static const QList<std::pair<QString, ReportFormat>> formats = {
                {QStringLiteral("text"), ReportFormat::Text},
                {QStringLiteral("whole"), ReportFormat::Whole},
                {QStringLiteral("1dec"), ReportFormat::OneDecimal},
                {QStringLiteral("2dec"), ReportFormat::TwoDecimals},
                {QStringLiteral("money"), ReportFormat::Money},
                {QStringLiteral("check"), ReportFormat::CheckBox}};
            for (const auto& [name, format] : formats) {
                if (value.compare(name, Qt::CaseInsensitive) == 0) {
                    column.format = format;
                    return;
                }
            }
            // Reached only when no format name matched the value.
            fail(QStringLiteral("unknown format '%1'").arg(value));
        } else {
            fail(QStringLiteral("unknown directive '%1' in [column]").arg(key));
        }
    }

    void groupKey(ReportGroup& group, const QString& key, const QString& value)
    {
        if (key == QLatin1String("by"))
            group.field = field(value);
        else if (key == QLatin1String("order")) {
            // Only the first sort field of the value counts. When it names the group's own `by`
            // field, `order` stays as it was and only the direction is taken, so `order = round
            // desc` under `by = round` just reverses the groups. The comparison uses the `by` read
            // so far, so it holds only when `by` comes first.
            const ReportSort order = sorts(value).value(0);
            if (order.field.compare(group.field, Qt::CaseInsensitive) != 0)
                group.order = order.field;
            group.orderDescending = order.descending;
        } else if (key == QLatin1String("header"))
            group.header = value;
        else if (key == QLatin1String("footer"))
            group.footer = value;
        else if (key == QLatin1String("totals"))
            group.totals = totals(value);
        else
            fail(QStringLiteral("unknown directive '%1' in [group]").arg(key));
    }

    // A field name: table columns are checked when the report runs; brackets
    // and quotes never reach the query.
    QString field(const QString& value) const
    {
        // Empty names fail, as do names holding brackets, double quotes or commas; commas also
        // separate the lists of sort fields and totals.
        if (value.isEmpty() || value.contains(QLatin1Char('[')) || value.contains(QLatin1Char(']')) ||
            value.contains(QLatin1Char('"')) || value.contains(QLatin1Char(',')))
            fail(QStringLiteral("bad field name '%1'").arg(value));
        return value;
    }

    QList<ReportSort> sorts(const QString& value) const
    {
        QList<ReportSort> out;
        // "round, overall pick desc" yields round ascending and "overall pick" descending. The
        // suffix needs a space before it, so a field named just "desc" stays a field name.
        for (const QString& part : value.split(QLatin1Char(','))) {
            QString name = part.trimmed();
            ReportSort sort;
            if (name.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive)) {
                sort.descending = true;
                // Drops " desc" (5 characters); any extra spaces left before it are trimmed next.
                name.chop(5);
            } else if (name.endsWith(QLatin1String(" asc"), Qt::CaseInsensitive)) {
                name.chop(4);
            }
            sort.field = field(name.trimmed());
            out << sort;
        }
        return out;
    }

    QList<ReportTotal> totals(const QString& value) const
    {
        // Each part must be sum(...) or count(...) in any case, with no nested parentheses.
        // "count(@player)" gives a Count of "@player", and its field then passes the same checks
        // as any field name.
        static const QRegularExpression re(QStringLiteral("^(sum|count)\\s*\\(([^()]+)\\)$"),
                                           QRegularExpression::CaseInsensitiveOption);
        QList<ReportTotal> out;
        for (const QString& part : value.split(QLatin1Char(','))) {
            const QRegularExpressionMatch m = re.match(part.trimmed());
            if (!m.hasMatch())
                fail(QStringLiteral("bad total '%1'").arg(part.trimmed()));
            out.append(
                {m.captured(1).toLower() == QLatin1String("sum") ? ReportTotal::Sum : ReportTotal::Count,
                 field(m.captured(2).trimmed())});
        }
        return out;
    }

    bool yesNo(const QString& value) const
    {
        if (value.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            return true;
        if (value.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
            return false;
        // fail() is [[noreturn]], so no value is returned after it.
        fail(QStringLiteral("'%1' is not yes or no").arg(value));
    }

    QString m_origin;
    int m_line = 0;
};

} // namespace

ReportLayout ReportLayout::parse(const QString& text, const QString& origin)
{
    ReportLayout layout;
    // Each parse uses a fresh Reader, so the line count starts at zero.
    Reader(origin).read(text, layout);
    return layout;
}

ReportLayout ReportLayout::load(const QString& path)
{
    const QFileInfo info(path);
    // A missing path is MissingLayout; a folder, or a file that cannot be opened, is
    // UnreadableLayout.
    if (!info.exists())
        throw ReportError(ReportError::MissingLayout,
                          QStringLiteral("The report layout '%1' is missing.").arg(path));
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw ReportError(ReportError::UnreadableLayout,
                          QStringLiteral("The report layout '%1' cannot be read.").arg(path));
    const QByteArray bytes = file.readAll();
    // The decoder records any bytes that are not valid UTF-8, so a file in another encoding is
    // refused below rather than read with replacement characters.
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(bytes);
    if (file.error() != QFileDevice::NoError || decode.hasError())
        throw ReportError(ReportError::UnreadableLayout,
                          QStringLiteral("The report layout '%1' cannot be read.").arg(path));
    // Errors name the layout by its file name alone, not its full path.
    return parse(text, info.fileName());
}

} // namespace vork
