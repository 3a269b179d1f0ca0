#pragma once

#include "reports/ReportError.h"

#include <memory>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>
#include <vector>

namespace vork {

class Database;

// What a report shows as "Error Code:" when it cannot run.
namespace ReportErrorCode {
// The text does not follow the formula's grammar: empty, unbalanced
// parentheses or braces, a missing operand or operator, an unterminated
// string, an unknown word or character, or text after the end.
inline constexpr int MalformedFormula = 501;
// A field that is not a column of its table, a reference without a table
// ({last name}), or a formula ({@name}) where only a column can stand.
inline constexpr int UnknownField = 502;
// A field of a table other than the report's own.
inline constexpr int OtherTable = 503;
// The report's table is not in the league.
inline constexpr int UnknownTable = 504;
// More nesting or more terms than the engine's statement can hold.
inline constexpr int TooComplex = 505;
} // namespace ReportErrorCode

// A field as the formula names it, {table.field}: both parts trimmed, their
// case kept. A formula reference {@name} has an empty table and isFormula.
struct FieldRef
{
    QString table;
    QString field;
    bool isFormula = false;
    qsizetype position = 0; // of the '{', for messages
};

// One node of a parsed selection formula. And and Or hold all the operands
// of a chain (a and b and c), so that a long formula stays a shallow tree.
struct FormulaNode
{
    enum class Kind
    {
        Compare, // field op value
        IsNull,  // isnull(field)
        Not,     // not operands[0]
        And,
        Or,
    };
    enum class Op
    {
        Equal,
        NotEqual,
        Less,
        Greater,
        LessEqual,
        GreaterEqual,
    };

    Kind kind = Kind::Compare;
    Op op = Op::Equal;
    FieldRef field;
    // A number (qlonglong or double), a string, or a bool for True/False.
    QVariant value;
    std::vector<std::unique_ptr<FormulaNode>> operands;
};

// A where-clause and the values bound to its '?' in order. The text holds
// only checked column names in brackets, operators, parentheses and '?'.
struct SqlCondition
{
    QString where;
    QVariantList values;
};

// A report's selection formula, e.g.
//   {player info.year} = 2025 and isnull({player info.fantasy team name})
// Comparisons (= <> < > <= >=) between a field and a literal (a number,
// 'text' with '' for a quote, True or False), isnull({field}), not, and,
// or (and binds tighter) and parentheses; keywords and field names are
// case-insensitive. As in the engine, a comparison with an empty (null)
// field is not true, and neither is its negation.
class SelectionFormula
{
public:
    // Throws ReportError: MalformedFormula, or TooComplex.
    static SelectionFormula parse(const QString& text);

    const FormulaNode& root() const { return *m_root; }

    // The where-clause selecting the rows of table, whose columns are given
    // (tableColumns()). Every field must be one of them: UnknownField or
    // OtherTable otherwise. True and False bind as 1 and 0.
    SqlCondition toSql(const QString& table, const QStringList& columns) const;

private:
    explicit SelectionFormula(std::unique_ptr<FormulaNode> root) : m_root(std::move(root)) {}
    std::shared_ptr<const FormulaNode> m_root;
};

// A report's sort field: a column of the report's table, or a formula by
// name (without its '@').
struct SortField
{
    enum class Kind
    {
        Column,
        Formula,
    };
    Kind kind = Kind::Column;
    QString name; // the column as the table spells it, or the formula's name
};

// Parses "{player info.sort key}" or "{@fp_per_dollar}". Throws ReportError:
// MalformedFormula, UnknownField or OtherTable.
SortField parseSortField(const QString& text, const QString& table, const QStringList& columns);

// The columns of a league table as the database has them; UnknownTable
// when there is no such table.
QStringList tableColumns(Database& db, const QString& table);

} // namespace vork
