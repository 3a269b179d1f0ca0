/*
 * Turns a selection formula into a parameterised SQL condition. tokenize() splits the text into
 * braced fields, quoted strings, numbers, words and comparison operators, each tagged with its
 * character position. Parser reads these tokens by recursive descent into a FormulaNode tree,
 * where or binds loosest, then and, then not. Any error throws ReportError with a 1-based
 * character position, and passing the nesting or test limits throws TooComplex. toSql() walks the
 * tree to build a where-clause with one ? per comparison, checking every field against the given
 * table's columns. parseSortField() reuses the tokenizer for a single braced field, and
 * tableColumns() reports a missing table as a ReportError.
 */
#include "reports/SelectionFormula.h"

#include "db/Database.h"
#include "db/DbError.h"

namespace vork {

namespace {

// The engine refuses expressions nested more than 1000 deep and, in older
// builds, statements with more than 999 bound values: a formula stays well
// inside both.
constexpr int MaxNesting = 32;
// Only comparisons and isnull tests count; each comparison binds one value, so the number of bound
// values never exceeds this.
constexpr int MaxTerms = 500;

// position is the index of the token's first character; the End token's position is the text's
// length.
struct Token
{
    enum class Kind
    {
        End,
        Open,
        Close,
        Field,
        Number,
        String,
        Word,
        Operator,
    };
    Kind kind = Kind::End;
    QString text; // the string's value, the field's inside, the word in lower case, the operator
    qsizetype position = 0;
};

// Positions are 0-based internally and reported 1-based, so an error at index 0 reads "character
// 1".
[[noreturn]] void malformed(const QString& what, qsizetype position)
{
    throw ReportError(ReportErrorCode::MalformedFormula,
                      QStringLiteral("%1 at character %2 of the formula").arg(what).arg(position + 1));
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Ends every list with exactly one End token, which the parser stops on.
QList<Token> tokenize(const QString& text)
{
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token token;
        token.position = i;
        if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            token.kind = c == QLatin1Char('(') ? Token::Kind::Open : Token::Kind::Close;
            ++i;
        } else if (c == QLatin1Char('{')) {
            // A field runs to the first '}', so '{a {b}' finds an inner '{' and fails at the outer
            // one, which was never closed.
            const qsizetype end = text.indexOf(QLatin1Char('}'), i + 1);
            if (end < 0)
                malformed(QStringLiteral("A '}' is missing"), i);
            token.kind = Token::Kind::Field;
            token.text = text.mid(i + 1, end - i - 1);
            if (token.text.contains(QLatin1Char('{')))
                malformed(QStringLiteral("A '}' is missing"), i);
            i = end + 1;
        } else if (c == QLatin1Char('\'')) {
            token.kind = Token::Kind::String;
            ++i;
            for (;;) {
                if (i >= n)
                    malformed(QStringLiteral("The string is not closed"), token.position);
                // A doubled quote stands for one literal quote: 'it''s' gives it's.
                if (text.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('\'')) {
                        token.text += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                token.text += text.at(i++);
            }
        } else if (c.isDigit() || c == QLatin1Char('.') ||
                   (c == QLatin1Char('-') && i + 1 < n &&
                    (text.at(i + 1).isDigit() || text.at(i + 1) == QLatin1Char('.')))) {
            // A minus starts a number only directly before a digit or a point, so '-5' is a number
            // while '- 5' fails on the unexpected '-'.
            token.kind = Token::Kind::Number;
            qsizetype j = c == QLatin1Char('-') ? i + 1 : i;
            int digits = 0, points = 0;
            while (j < n && (text.at(j).isDigit() || text.at(j) == QLatin1Char('.'))) {
                // isDigit also accepts non-ASCII digits; those are rejected here, so only 0-9 and
                // one point reach the number conversions.
                if (text.at(j) == QLatin1Char('.'))
                    ++points;
                else if (text.at(j).digitValue() >= 0 && text.at(j).unicode() < 128)
                    ++digits;
                else
                    malformed(QStringLiteral("A number is not valid"), i);
                ++j;
            }
            // '.' alone has no digits, '1.2.3' has two points and '12ab' runs into a word, so all
            // three fail.
            if (digits == 0 || points > 1 || (j < n && isWordChar(text.at(j))))
                malformed(QStringLiteral("A number is not valid"), i);
            token.text = text.mid(i, j - i);
            i = j;
        } else if (isWordChar(c)) {
            token.kind = Token::Kind::Word;
            qsizetype j = i;
            while (j < n && isWordChar(text.at(j)))
                ++j;
            // Words are lower-cased, so AND, And and and match alike, and so do TRUE and true.
            token.text = text.mid(i, j - i).toLower();
            i = j;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            token.kind = Token::Kind::Operator;
            const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
            // The only two-character operators are <>, <= and >=; any other = < > stands alone, so
            // '=>' becomes '=' then '>', and the parser then finds no value.
            if (c == QLatin1Char('<') && (next == QLatin1Char('>') || next == QLatin1Char('=')))
                token.text = text.mid(i, 2);
            else if (c == QLatin1Char('>') && next == QLatin1Char('='))
                token.text = text.mid(i, 2);
            else
                token.text = c;
            i += token.text.size();
        } else {
            // Anything else, such as '!' or a lone '-', stops the formula here.
            malformed(QStringLiteral("'%1' is not expected").arg(c), i);
        }
        tokens << token;
    }
    Token end;
    end.position = n;
    tokens << end;
    return tokens;
}

// '{@name}' is a formula reference; otherwise the text splits at its first dot into table and
// field, each trimmed, so '{ player info . year }' gives table 'player info' and field 'year'.
FieldRef fieldRef(const Token& token)
{
    FieldRef ref;
    ref.position = token.position;
    const QString inside = token.text.trimmed();
    if (inside.startsWith(QLatin1Char('@'))) {
        ref.isFormula = true;
        ref.field = inside.mid(1).trimmed();
    } else {
        const qsizetype dot = inside.indexOf(QLatin1Char('.'));
        if (dot >= 0) {
            ref.table = inside.left(dot).trimmed();
            ref.field = inside.mid(dot + 1).trimmed();
        } else {
            ref.field = inside;
        }
    }
    // '{}', '{@}' and '{t.}' all leave the field empty.
    if (ref.field.isEmpty())
        malformed(QStringLiteral("A field has no name"), token.position);
    return ref;
}

class Parser
{
public:
    // The whole text is tokenized up front, so a bad character fails before any parsing starts.
    explicit Parser(const QString& text) : m_tokens(tokenize(text)) {}

    std::unique_ptr<FormulaNode> formula()
    {
        if (peek().kind == Token::Kind::End)
            malformed(QStringLiteral("The formula is empty"), 0);
        auto root = disjunction();
        // After the outer disjunction only End may remain: an unmatched ')' gets its own message,
        // and anything else, such as a second test with no and/or, is reported as a missing end.
        if (peek().kind == Token::Kind::Close)
            malformed(QStringLiteral("A ')' has no '('"), peek().position);
        if (peek().kind != Token::Kind::End)
            malformed(QStringLiteral("The formula should end"), peek().position);
        return root;
    }

private:
    // The parser never takes the End token, since every path that meets it throws first, so m_next
    // stays inside the list.
    const Token& peek() const { return m_tokens.at(m_next); }
    const Token& take() { return m_tokens.at(m_next++); }
    bool atWord(const char* word) const
    {
        return peek().kind == Token::Kind::Word && peek().text == QLatin1String(word);
    }

    // Counts each '(' and each not, so 33 nested parentheses throw; the matching decrement follows
    // the inner parse, and a throw ends the whole parse anyway.
    void enter()
    {
        if (++m_depth > MaxNesting)
            throw ReportError(
                ReportErrorCode::TooComplex,
                QStringLiteral("The formula is nested too deeply at character %1").arg(peek().position + 1));
    }

    // Parses operand (word operand)*; a single operand comes back unwrapped, and 'a or b or c'
    // gives one flat node with three operands rather than nested pairs.
    std::unique_ptr<FormulaNode> chain(FormulaNode::Kind kind, const char* word,
                                       std::unique_ptr<FormulaNode> (Parser::*operand)())
    {
        auto first = (this->*operand)();
        if (!atWord(word))
            return first;
        auto node = std::make_unique<FormulaNode>();
        node->kind = kind;
        node->operands.push_back(std::move(first));
        while (atWord(word)) {
            take();
            node->operands.push_back((this->*operand)());
        }
        return node;
    }

    std::unique_ptr<FormulaNode> disjunction()
    {
        return chain(FormulaNode::Kind::Or, "or", &Parser::conjunction);
    }
    std::unique_ptr<FormulaNode> conjunction()
    {
        return chain(FormulaNode::Kind::And, "and", &Parser::unary);
    }

    std::unique_ptr<FormulaNode> unary()
    {
        // The recursion lets 'not not x' nest, with each not counting one level.
        if (atWord("not")) {
            take();
            enter();
            auto node = std::make_unique<FormulaNode>();
            node->kind = FormulaNode::Kind::Not;
            node->operands.push_back(unary());
            --m_depth;
            return node;
        }
        return primary();
    }

    std::unique_ptr<FormulaNode> primary()
    {
        // token refers into m_tokens, which never changes after construction, so it stays valid
        // after take() and its position marks the '(' for expectClose.
        const Token& token = peek();
        if (token.kind == Token::Kind::Open) {
            take();
            enter();
            auto inner = disjunction();
            expectClose(token.position);
            --m_depth;
            return inner;
        }
        // isnull takes exactly one braced field between parentheses, as in isnull({t.x}).
        if (atWord("isnull")) {
            take();
            if (peek().kind != Token::Kind::Open)
                malformed(QStringLiteral("A '(' is missing after isnull"), peek().position);
            const qsizetype open = take().position;
            if (peek().kind != Token::Kind::Field)
                malformed(QStringLiteral("A field is missing"), peek().position);
            auto node = std::make_unique<FormulaNode>();
            node->kind = FormulaNode::Kind::IsNull;
            node->field = fieldRef(take());
            expectClose(open);
            countTerm();
            return node;
        }
        if (token.kind == Token::Kind::Field) {
            auto node = std::make_unique<FormulaNode>();
            node->field = fieldRef(take());
            // Field first: the form is field, comparison, value, as in {t.year} >= 2000.
            node->op = comparison();
            node->value = literal();
            countTerm();
            return node;
        }
        if (isLiteral(token)) {
            // 2025 = {player info.year}: the same test with the sides swapped.
            auto node = std::make_unique<FormulaNode>();
            node->value = literal();
            // mirrored turns '5 < {t.x}' into {t.x} > 5; = and <> need no change.
            node->op = mirrored(comparison());
            if (peek().kind != Token::Kind::Field)
                malformed(QStringLiteral("A field is missing"), peek().position);
            node->field = fieldRef(take());
            countTerm();
            return node;
        }
        if (token.kind == Token::Kind::End)
            malformed(QStringLiteral("The formula ends too soon"), token.position);
        // Any other token, such as an operator or a stray ')', cannot start a test.
        malformed(QStringLiteral("A field, isnull, not or '(' is missing"), token.position);
    }

    void expectClose(qsizetype open)
    {
        if (peek().kind == Token::Kind::Close) {
            take();
            return;
        }
        // At End the error points back at the unclosed '('; otherwise it points at the token
        // standing where ')' should be.
        if (peek().kind == Token::Kind::End)
            malformed(QStringLiteral("The '(' has no ')'"), open);
        malformed(QStringLiteral("A ')' is missing"), peek().position);
    }

    void countTerm()
    {
        if (++m_terms > MaxTerms)
            throw ReportError(ReportErrorCode::TooComplex,
                              QStringLiteral("The formula has more than %1 tests").arg(MaxTerms));
    }

    FormulaNode::Op comparison()
    {
        if (peek().kind != Token::Kind::Operator)
            malformed(QStringLiteral("A comparison (= <> < > <= >=) is missing"), peek().position);
        const QString op = take().text;
        using Op = FormulaNode::Op;
        if (op == QLatin1String("="))
            return Op::Equal;
        if (op == QLatin1String("<>"))
            return Op::NotEqual;
        if (op == QLatin1String("<"))
            return Op::Less;
        if (op == QLatin1String(">"))
            return Op::Greater;
        if (op == QLatin1String("<="))
            return Op::LessEqual;
        // The tokenizer makes only the six operators, so an operator that is none of the first
        // five is >=.
        return Op::GreaterEqual;
    }

    static FormulaNode::Op mirrored(FormulaNode::Op op)
    {
        using Op = FormulaNode::Op;
        switch (op) {
        case Op::Less:
            return Op::Greater;
        case Op::Greater:
            return Op::Less;
        case Op::LessEqual:
            return Op::GreaterEqual;
        case Op::GreaterEqual:
            return Op::LessEqual;
        default:
            return op;
        }
    }

    static bool isLiteral(const Token& token)
    {
        return token.kind == Token::Kind::Number || token.kind == Token::Kind::String ||
               (token.kind == Token::Kind::Word &&
                (token.text == QLatin1String("true") || token.text == QLatin1String("false")));
    }

    QVariant literal()
    {
        const Token& token = peek();
        if (!isLiteral(token))
            malformed(QStringLiteral("A value is missing"), token.position);
        take();
        switch (token.kind) {
        case Token::Kind::String:
            return token.text;
        case Token::Kind::Word:
            // true and false arrive as lower-case words, so TRUE also gives a bool.
            return token.text == QLatin1String("true");
        default:
            break;
        }
        bool ok = false;
        if (!token.text.contains(QLatin1Char('.'))) {
            const qlonglong whole = token.text.toLongLong(&ok);
            if (ok)
                return whole;
        }
        const double number = token.text.toDouble(&ok);
        if (!ok)
            malformed(QStringLiteral("A number is not valid"), token.position);
        return number;
    }

    QList<Token> m_tokens;
    qsizetype m_next = 0;
    int m_depth = 0;
    int m_terms = 0;
};

// The column as the table spells it, checked against the table's columns.
QString column(const FieldRef& ref, const QString& table, const QStringList& columns)
{
    // written rebuilds the reference for error messages: a formula as {@name}, a field as
    // {table.field}.
    const QString written = QLatin1Char('{') +
                            (ref.isFormula ? QStringLiteral("@") : ref.table + QLatin1Char('.')) + ref.field +
                            QLatin1Char('}');
    // Only real columns can be compared, so formula references and fields without a table fail
    // here instead of reaching SQL.
    if (ref.isFormula)
        throw ReportError(ReportErrorCode::UnknownField,
                          QStringLiteral("%1 is a formula, not a field").arg(written));
    if (ref.table.isEmpty())
        throw ReportError(ReportErrorCode::UnknownField,
                          QStringLiteral("%1 names no table: write {%2.%3}").arg(written, table, ref.field));
    if (ref.table.compare(table, Qt::CaseInsensitive) != 0)
        throw ReportError(ReportErrorCode::OtherTable,
                          QStringLiteral("%1 is not a field of %2").arg(written, table));
    // The match ignores case but returns the table's own spelling, so {player info.YEAR} against a
    // column Year gives Year.
    for (const QString& name : columns)
        if (name.compare(ref.field, Qt::CaseInsensitive) == 0)
            return name;
    throw ReportError(ReportErrorCode::UnknownField, QStringLiteral("%1 is not a known field").arg(written));
}

QString opText(FormulaNode::Op op)
{
    using Op = FormulaNode::Op;
    switch (op) {
    case Op::Equal:
        return QStringLiteral("=");
    case Op::NotEqual:
        return QStringLiteral("<>");
    case Op::Less:
        return QStringLiteral("<");
    case Op::Greater:
        return QStringLiteral(">");
    case Op::LessEqual:
        return QStringLiteral("<=");
    case Op::GreaterEqual:
        return QStringLiteral(">=");
    }
    return {};
}

// Visits operands depth first and left to right, so values are appended in the same order as their
// ? placeholders appear in where.
void writeSql(const FormulaNode& node, const QString& table, const QStringList& columns, SqlCondition& out)
{
    using Kind = FormulaNode::Kind;
    switch (node.kind) {
    // Only the column name, checked against columns, goes into the text; the value is always bound
    // rather than spliced in.
    case Kind::Compare:
        out.where += bracket(column(node.field, table, columns)) + QLatin1Char(' ') + opText(node.op) +
                     QStringLiteral(" ?");
        // The engine stores yes/no as 0/1.
        out.values << (node.value.typeId() == QMetaType::Bool ? QVariant(node.value.toBool() ? 1 : 0)
                                                              : node.value);
        return;
    case Kind::IsNull:
        out.where += bracket(column(node.field, table, columns)) + QStringLiteral(" is null");
        return;
    case Kind::Not:
        out.where += QStringLiteral("not (");
        writeSql(*node.operands.front(), table, columns, out);
        out.where += QLatin1Char(')');
        return;
    case Kind::And:
    // Every operand is parenthesised whatever its kind: {t.a} = 1 and not {t.b} > 2 gives (A = ?)
    // and (not (B > ?)) with values 1 and 2, where A and B are the bracketed columns.
    case Kind::Or: {
        const QString joint = node.kind == Kind::And ? QStringLiteral(" and ") : QStringLiteral(" or ");
        bool first = true;
        for (const auto& operand : node.operands) {
            if (!first)
                out.where += joint;
            first = false;
            out.where += QLatin1Char('(');
            writeSql(*operand, table, columns, out);
            out.where += QLatin1Char(')');
        }
        return;
    }
    }
}

} // namespace

SelectionFormula SelectionFormula::parse(const QString& text)
{
    // The tree is never empty: formula() returns a node or throws, and toSql relies on this when
    // it dereferences m_root.
    return SelectionFormula(Parser(text).formula());
}

SqlCondition SelectionFormula::toSql(const QString& table, const QStringList& columns) const
{
    // Each call builds a fresh condition, so one parsed formula can be written more than once.
    SqlCondition out;
    writeSql(*m_root, table, columns, out);
    return out;
}

SortField parseSortField(const QString& text, const QString& table, const QStringList& columns)
{
    const QList<Token> tokens = tokenize(text);
    // A lone field tokenizes as the field plus End, hence exactly two tokens; if extra tokens
    // follow the field, the error points at the first extra one, otherwise at the start.
    if (tokens.size() != 2 || tokens.front().kind != Token::Kind::Field)
        malformed(QStringLiteral("A sort field is one field in braces"),
                  tokens.size() > 1 && tokens.front().kind == Token::Kind::Field ? tokens.at(1).position : 0);
    const FieldRef ref = fieldRef(tokens.front());
    // Formula sort fields are returned by name without any check; only column fields are checked
    // against the table.
    if (ref.isFormula)
        return {SortField::Kind::Formula, ref.field};
    return {SortField::Kind::Column, column(ref, table, columns)};
}

QStringList tableColumns(Database& db, const QString& table)
{
    try {
        return db.columns(table);
    } catch (const DbError& e) {
        // Only the engine's table-not-found error is translated; any other DbError propagates
        // unchanged.
        if (e.number() != EngineError::TableNotFound)
            throw;
        throw ReportError(ReportErrorCode::UnknownTable, QStringLiteral("There is no table %1").arg(table));
    }
}

} // namespace vork
