/*
 * Turns one ReportRequest into ReportContent. The constructor loads the layout file named by the
 * request from the install folder. run() then sets up a ReportRun with the title, the named
 * formulas without their quotes, the parsed selection and the sort fields, and runs it. Selection
 * and sort fields are read against the table's own column list.
 */
#include "reports/ReportJob.h"

#include "reports/SelectionFormula.h"

#include <QDir>

namespace vork {

namespace {

// A named formula's text as the dialogs give it: in double quotes.
QString unquoted(const QString& text)
{
    // Only text of at least two characters that both starts and ends with a double quote loses
    // them; a lone `"` or unquoted text passes through as is.
    return text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))
               ? text.mid(1, text.size() - 2)
               : text;
}

} // namespace

ReportJob::ReportJob(const QString& installPath, const ReportRequest& request, Database& db)
    : m_request(request), m_layout(ReportLayout::load(QDir(installPath).filePath(request.file))), m_db(db)
{}

ReportContent ReportJob::run()
{
    ReportRun run(m_layout, m_db);
    run.setTitle(m_request.title);
    for (const auto& [name, text] : m_request.formulas)
        run.setFormula(name, unquoted(text));
    const QStringList columns = tableColumns(m_db, m_layout.table);
    // Selection and sort fields name the table by the layout's alias when it sets one, otherwise
    // by its table.
    const QString formulaTable = m_layout.alias.isEmpty() ? m_layout.table : m_layout.alias;
    // A selection of only whitespace adds no condition.
    if (!m_request.selection.trimmed().isEmpty()) {
        const SqlCondition condition =
            SelectionFormula::parse(m_request.selection).toSql(formulaTable, columns);
        run.setSelection(condition.where, condition.values);
    }
    if (!m_request.sorts.isEmpty()) {
        QList<ReportSort> sorts;
        for (const RequestedSort& requested : std::as_const(m_request.sorts)) {
            const SortField field = parseSortField(requested.field, formulaTable, columns);
            // A sort field parsed as a formula goes on with '@' before its name; a column keeps
            // its bare name.
            sorts << ReportSort{field.kind == SortField::Kind::Formula ? QLatin1Char('@') + field.name
                                                                       : field.name,
                                requested.descending};
        }
        run.setSort(sorts);
    }
    ReportContent content = run.run();
    content.pageBreakAfterGroup = m_request.pageBreakAfterGroup;
    return content;
}

} // namespace vork
