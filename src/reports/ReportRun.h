#pragma once

#include "reports/ReportLayout.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vork {

class Database;

// One line of a report as every output shows it: cells already formatted.
struct ReportLine
{
    enum Kind
    {
        GroupHeader, // `text` is the heading, `level` 0 the outer group
        Row,
        GroupFooter,  // totals of the group at `level` in their columns, `text` their label
        ReportFooter, // the report's totals

    };
    Kind kind = Row;
    int level = 0;
    QString text;
    QStringList cells;
};

// What a run produced, ready for any output.
struct ReportContent
{
    QString title;
    QStringList headerLines; // resolved: formulas filled in, empty lines left out
    bool pageNumbers = true;
    bool pageBreakAfterGroup = false; // each outer group's footer ends its page
    QPageSize::PageSizeId paper = QPageSize::Letter;
    QList<ReportColumn> columns;
    QList<ReportLine> lines;
    int rowCount = 0;
};

// Runs a layout's query on a league and groups its rows. The caller may set
// a title, named formulas for the page header (ProjectionsDate, ListHeading),
// a selection (a where-clause of checked, bracketed column names with its
// values bound) and sort fields replacing the layout's.
class ReportRun
{
public:
    ReportRun(const ReportLayout& layout, Database& db);

    void setTitle(const QString& title) { m_title = title; }
    void setFormula(const QString& name, const QString& value) { m_formulas.insert(name.toLower(), value); }
    void setSelection(const QString& where, const QVariantList& values)
    {
        m_where = where;
        m_values = values;
    }
    // The caller's sort fields lead; the layout's own follow as tie-breakers.
    void setSort(const QList<ReportSort>& sorts);

    // ReportError 513 for a field the table lacks, 514 when the query fails.
    ReportContent run();
    // The statement run() runs, for tests and the error log.
    QString sql();

private:
    QString expression(const QString& field);
    QString buildSql(QStringList& fields);

    ReportLayout m_layout;
    Database& m_db;
    QString m_title;
    QMap<QString, QString> m_formulas;
    QString m_where;
    QVariantList m_values;
    QList<ReportSort> m_sorts;
    QMap<QString, QString> m_tableColumns; // lower-case name -> name as the table spells it
};

// The columns a totals line's label spans: those before its first total.
// 0 when the first column has a total, and the label needs a line of its own.
int labelSpan(const ReportLine& line);

// Formats a value as a column shows it; an empty value is an empty cell
// (a check box is "[ ]").
QString formatCell(const QVariant& value, ReportFormat format);

} // namespace vork
