/*
 * Turns a ReportLayout into one SQL query against the layout's table and walks the rows into a
 * ReportContent of header, row and footer lines. buildSql loads the table's column names once and
 * maps each shown or grouped field, named formula and sort to a bracketed expression; it also adds
 * the required, season and caller's conditions. run reads each row by its position in the field
 * list that buildSql filled. Groups lead the ordering, so a group's rows arrive together and run
 * can open and close groups by comparing each row's keys with the previous row's.
 */
#include "reports/ReportRun.h"

#include "base/League.h"
#include "core/Money.h"
#include "db/Database.h"
#include "reports/ReportError.h"

#include <cmath>
#include <QLocale>
#include <QRegularExpression>

namespace vork {

namespace {

// A named @ formula: the table columns it reads, in lower case as m_tableColumns keys them, and a
// builder for its SQL expression.
struct Formula
{
    QString name;
    QStringList columns;
    // The expression from the columns, bracketed as the table spells them.
    QString (*sql)(const QStringList& c);
};

const QList<Formula>& formulas()
{
    static const QList<Formula> all = {
        {QStringLiteral("@totalyards"),
         {QStringLiteral("passing yards"), QStringLiteral("rushing yards"),
          QStringLiteral("receiving yards")},
         [](const QStringList& c) {
             // A missing yardage counts as 0, so a passer with no rushing figure still gets a
             // total.
             return QStringLiteral("(ifnull(%1, 0) + ifnull(%2, 0) + ifnull(%3, 0))").arg(c[0], c[1], c[2]);
         }},
        // No bid, or a bid of nothing, leaves the value empty rather than infinite.
        {QStringLiteral("@fp_per_dollar"),
         {QStringLiteral("fantasy points"), QStringLiteral("bid_amount")},
         [](const QStringList& c) { return QStringLiteral("(1.0 * %1 / nullif(%2, 0))").arg(c[0], c[1]); }},
        {QStringLiteral("@player"),
         {QStringLiteral("last name"), QStringLiteral("first name")},
         [](const QStringList& c) {
             // Gives "Last, First", or just the last name when the first name is empty or null. A
             // null last name becomes an empty string.
             return QStringLiteral(
                        "(ifnull(%1, '') || case when ifnull(%2, '') = '' then '' else ', ' || %2 end)")
                 .arg(c[0], c[1]);
         }},
    };
    return all;
}

// @rank is no column but the row's place in its innermost group, counted as
// the rows come.
bool isRank(const QString& field)
{
    return field.compare(QLatin1String("@rank"), Qt::CaseInsensitive) == 0;
}
// A marker in run's columnField list. It must differ from -1, which marks a column with no field
// in the query.
constexpr int kRankField = -2;

// Replaces each {name} with values[name trimmed and lowercased]; an unknown name becomes empty.
// anyFilled is true when some placeholder got text, or when the text has none. For example, "As of
// {projectionsdate}" with no such value gives "As of " and false.
QString fillIn(const QString& text, const QMap<QString, QString>& values, bool* anyFilled = nullptr)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{([^{}]+)\\}"));
    QString out;
    qsizetype from = 0;
    bool filled = false;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString value = values.value(m.captured(1).trimmed().toLower());
        filled = filled || !value.isEmpty();
        out += text.mid(from, m.capturedStart() - from) + value;
        from = m.capturedEnd();
    }
    out += text.mid(from);
    if (anyFilled)
        *anyFilled = filled || !text.contains(placeholder);
    return out;
}

bool isEmpty(const QVariant& value)
{
    // An empty string counts as empty as well as null, so blank text cells are treated like
    // missing ones in totals and checkboxes.
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

} // namespace

// The number of leading empty cells, e.g. 2 for cells "", "", "12". This is the width a line's
// label can take.
int labelSpan(const ReportLine& line)
{
    int span = 0;
    while (span < line.cells.size() && line.cells[span].isEmpty())
        ++span;
    return span;
}

QString formatCell(const QVariant& value, ReportFormat format)
{
    // Checked before the empty test, so a missing value still shows as an unticked "[ ]". Any
    // nonzero number ticks the box.
    if (format == ReportFormat::CheckBox)
        return !isEmpty(value) && value.toDouble() != 0 ? QStringLiteral("[X]") : QStringLiteral("[ ]");
    if (isEmpty(value))
        return {};
    // The C locale writes a decimal point whatever the user's locale is.
    const QLocale c = QLocale::c();
    switch (format) {
    case ReportFormat::Text:
        return value.toString();
    case ReportFormat::Whole:
        // Rounds half away from zero, so 2.5 shows as 3.
        return c.toString(qint64(std::llround(value.toDouble())));
    case ReportFormat::OneDecimal:
        return c.toString(value.toDouble(), 'f', 1);
    case ReportFormat::TwoDecimals:
        return c.toString(value.toDouble(), 'f', 2);
    case ReportFormat::Money:
        // The value is taken as dollars, turned into cents, and written by dollarText.
        return dollarText(centsOf(value.toDouble()));
    case ReportFormat::CheckBox:
        break;
    }
    // Reached only for a format value outside the listed cases.
    return value.toString();
}

ReportRun::ReportRun(const ReportLayout& layout, Database& db)
    : m_layout(layout), m_db(db), m_title(layout.title), m_sorts(layout.sorts)
{}

// The given sorts come first. Then each layout sort whose field they do not name (ignoring case)
// follows as a tie-break. For example, layout A, B with a request of b descending gives b
// descending, then A.
void ReportRun::setSort(const QList<ReportSort>& sorts)
{
    m_sorts = sorts;
    for (const ReportSort& own : std::as_const(m_layout.sorts)) {
        const bool named = std::any_of(sorts.begin(), sorts.end(), [&](const ReportSort& sort) {
            return sort.field.compare(own.field, Qt::CaseInsensitive) == 0;
        });
        if (!named)
            m_sorts << own;
    }
}

// Relies on buildSql having filled m_tableColumns, whose keys are lowercased names and whose
// values are the table's own spelling. A missing column or an unknown formula throws UnknownField.
QString ReportRun::expression(const QString& field)
{
    if (field.startsWith(QLatin1Char('@'))) {
        for (const Formula& formula : formulas()) {
            if (formula.name.compare(field, Qt::CaseInsensitive) != 0)
                continue;
            QStringList columns;
            for (const QString& column : formula.columns) {
                if (!m_tableColumns.contains(column))
                    throw ReportError(
                        ReportError::UnknownField,
                        QStringLiteral("The formula %1 needs the column '%2', which [%3] lacks.")
                            .arg(field, column, m_layout.table));
                // Formula columns are looked up by their lowercase literal, which matches the
                // lowercased keys.
                columns << bracket(m_tableColumns.value(column));
            }
            return formula.sql(columns);
        }
        throw ReportError(ReportError::UnknownField, QStringLiteral("Unknown formula %1.").arg(field));
    }
    const auto found = m_tableColumns.constFind(field.toLower());
    if (found == m_tableColumns.constEnd())
        throw ReportError(ReportError::UnknownField,
                          QStringLiteral("[%1] has no column '%2'.").arg(m_layout.table, field));
    return bracket(found.value());
}

QString ReportRun::buildSql(QStringList& fields)
{
    // The column map is loaded only on the first call and reused by later sql() or run() calls.
    if (m_tableColumns.isEmpty()) {
        try {
            for (const QString& name : m_db.columns(m_layout.table))
                m_tableColumns.insert(name.toLower(), name);
        } catch (const DbError& e) {
            // A missing table becomes UnknownField with its own message; every other database
            // error becomes QueryFailed.
            if (e.number() == EngineError::TableNotFound)
                throw ReportError(ReportError::UnknownField,
                                  QStringLiteral("The league has no table [%1].").arg(m_layout.table));
            throw ReportError(ReportError::QueryFailed, e.description());
        }
    }
    // Every field the report shows, groups or totals, once each.
    fields.clear();
    // Fields are lowercased and kept once each, in first-seen order. run reads query.value(i) by
    // this same position, so the order must match between the select list and fields. @rank and
    // empty fields are left out because they are not columns.
    const auto need = [&](const QString& field) {
        if (!field.isEmpty() && !isRank(field) && !fields.contains(field.toLower()))
            fields << field.toLower();
    };
    for (const ReportColumn& column : m_layout.columns)
        need(column.field);
    for (const ReportGroup& group : m_layout.groups)
        need(group.field);

    QStringList select;
    for (const QString& field : fields)
        select << expression(field);
    // Keeps the statement valid when a layout shows no table field, for example one made of @rank
    // alone.
    if (select.isEmpty())
        select << QStringLiteral("null");
    QStringList where;
    // A required field must be neither null nor an empty string.
    for (const QString& column : m_layout.required) {
        const QString e = expression(column);
        where << QStringLiteral("%1 is not null and %1 <> ''").arg(e);
    }
    if (m_layout.leagueSeasonOnly)
        where << QStringLiteral("%1 = %2").arg(expression(QStringLiteral("year"))).arg(storedSeason(m_db));
    // Parenthesised so that an "or" inside the caller's condition cannot bind across the other "
    // and " conditions.
    if (!m_where.trimmed().isEmpty())
        where << QStringLiteral("(%1)").arg(m_where);
    // Groups lead the order so that each group's rows come together.
    QStringList order;
    for (const ReportGroup& group : m_layout.groups) {
        const QString direction = group.orderDescending ? QStringLiteral(" desc") : QString();
        // A group's order expression comes before its field, and both take the group's direction.
        if (!group.order.isEmpty())
            order << expression(group.order) + direction;
        order << expression(group.field) + direction;
    }
    for (const ReportSort& sort : m_sorts)
        order << expression(sort.field) + (sort.descending ? QStringLiteral(" desc") : QString());

    QString sql =
        QStringLiteral("select %1 from %2").arg(select.join(QStringLiteral(", ")), bracket(m_layout.table));
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
    return sql;
}

// Builds the same statement as run() without executing it.
QString ReportRun::sql()
{
    QStringList fields;
    return buildSql(fields);
}

ReportContent ReportRun::run()
{
    QStringList fields;
    const QString sql = buildSql(fields);

    ReportContent content;
    content.title = m_title;
    content.pageNumbers = m_layout.pageNumbers;
    content.paper = m_layout.paper;
    content.columns = m_layout.columns;
    // The caller's named values plus the title are all available to header placeholders.
    QMap<QString, QString> named = m_formulas;
    named.insert(QStringLiteral("title"), m_title);
    for (const QString& line : m_layout.headerLines) {
        bool filled = false;
        const QString text = fillIn(line, named, &filled);
        // A header line is kept only if some placeholder was filled or it has none, so a line made
        // only of empty values is dropped.
        if (filled)
            content.headerLines << text;
    }

    const int nColumns = int(m_layout.columns.size());
    QList<int> columnField;
    for (const ReportColumn& column : m_layout.columns)
        columnField << (isRank(column.field) ? kRankField : int(fields.indexOf(column.field.toLower())));
    // The first column showing the field, ignoring case, or -1 when no column does.
    const auto columnOf = [&](const QString& field) {
        for (int i = 0; i < nColumns; ++i) {
            if (m_layout.columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };

    // Totals of one level: per total, the sum or the count so far.
    struct Running
    {
        QList<ReportTotal> totals;
        QList<double> values;
        // Sets every total back to 0, one value per ReportTotal.
        void reset() { values = QList<double>(totals.size(), 0.0); }
        void add(const QVariantList& row, const QStringList& fields)
        {
            for (int i = 0; i < totals.size(); ++i) {
                const QVariant v = row.value(int(fields.indexOf(totals[i].field.toLower())));
                // A Count adds 1 for each non-empty value; a sum skips empty values and adds the
                // rest as numbers.
                if (totals[i].kind == ReportTotal::Count)
                    values[i] += isEmpty(v) ? 0 : 1;
                else if (!isEmpty(v))
                    values[i] += v.toDouble();
            }
        }
    };
    const int nGroups = int(m_layout.groups.size());
    // One Running per group level, plus the last entry at index nGroups for the report's grand
    // totals.
    QList<Running> running(nGroups + 1);
    for (int g = 0; g < nGroups; ++g)
        running[g].totals = m_layout.groups[g].totals;
    running[nGroups].totals = m_layout.totals;
    for (Running& r : running)
        r.reset();

    QMap<QString, QString> groupValues;
    const auto footer = [&](ReportLine::Kind kind, int level, const QString& label) {
        const Running& r = running[level];
        // Starts with nColumns empty cells and puts each total in the column showing its field.
        // Counts, and totals under text or checkbox columns, are written as whole numbers.
        ReportLine line{kind, level, label, QStringList(nColumns)};
        for (int i = 0; i < r.totals.size(); ++i) {
            const int column = columnOf(r.totals[i].field);
            const ReportFormat format = m_layout.columns[column].format;
            const bool whole = r.totals[i].kind == ReportTotal::Count || format == ReportFormat::Text ||
                               format == ReportFormat::CheckBox;
            line.cells[column] = formatCell(r.values[i], whole ? ReportFormat::Whole : format);
        }
        content.lines << line;
    };
    const auto closeGroup = [&](int level) {
        const ReportGroup& group = m_layout.groups[level];
        if (!group.totals.isEmpty() || !group.footer.isEmpty()) {
            // Deeper group headers have overwritten "value", so it is set back to this level's key
            // before the footer text is filled in.
            groupValues.insert(QStringLiteral("value"), groupValues.value(QString::number(level)));
            footer(ReportLine::GroupFooter, level, fillIn(group.footer, groupValues));
        }
        // Reset even when no footer is written, so the next group at this level starts from zero.
        running[level].reset();
    };

    QSqlQuery query;
    try {
        query = m_db.query(sql, m_values);
    } catch (const DbError& e) {
        throw ReportError(ReportError::QueryFailed, e.description());
    }
    QStringList current; // the group values of the rows so far
    bool first = true;
    int rank = 0;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < fields.size(); ++i)
            row << query.value(i);
        QStringList keys;
        for (int g = 0; g < nGroups; ++g) {
            const QString field = m_layout.groups[g].field;
            const int column = columnOf(field);
            const QVariant v = row.value(int(fields.indexOf(field.toLower())));
            // Keys are formatted like their column, so two rows count as the same group exactly
            // when they would show the same text.
            keys << formatCell(v, column >= 0 ? m_layout.columns[column].format : ReportFormat::Text);
        }
        // changed is the first level whose key differs from the previous row's. For example, with
        // groups position, team and rows QB/DAL then QB/NYG, changed is 1. The team group is
        // closed and NYG gets a header, while QB stays open.
        int changed = 0;
        if (!first) {
            while (changed < nGroups && keys[changed].compare(current[changed], Qt::CaseInsensitive) == 0)
                ++changed;
            // Groups close innermost first, so each footer comes before the footers of the groups
            // around it.
            for (int g = nGroups - 1; g >= changed; --g)
                closeGroup(g);
        }
        for (int g = changed; g < nGroups; ++g) {
            groupValues.insert(QString::number(g), keys[g]);
            groupValues.insert(QStringLiteral("value"), keys[g]);
            content.lines.append(
                {ReportLine::GroupHeader, g, fillIn(m_layout.groups[g].header, groupValues), {}});
        }
        // Rank restarts at 1 whenever the innermost group changes. With no groups, changed can
        // never be below nGroups, so rank runs across the whole report.
        rank = first || changed < nGroups ? 1 : rank + 1;
        current = keys;
        first = false;

        ReportLine line{ReportLine::Row, nGroups, {}, {}};
        for (int i = 0; i < nColumns; ++i) {
            const QVariant value = columnField[i] == kRankField ? QVariant(rank)
                                   : columnField[i] >= 0        ? row[columnField[i]]
                                                                : QVariant();
            line.cells << formatCell(value, m_layout.columns[i].format);
        }
        content.lines << line;
        ++content.rowCount;
        // Each row is added to every level, from the innermost group to the grand totals.
        for (Running& r : running)
            r.add(row, fields);
    }
    // Without rows no group was opened, so no group footer is written.
    if (!first) {
        for (int g = nGroups - 1; g >= 0; --g)
            closeGroup(g);
    }
    // The report footer is written even when no row came. Its totals are then 0, shown as "0"
    // rather than left empty.
    if (!m_layout.totals.isEmpty())
        footer(ReportLine::ReportFooter, nGroups, m_layout.totalsLabel);
    return content;
}

} // namespace vork
