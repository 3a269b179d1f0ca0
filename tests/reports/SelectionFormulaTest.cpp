/*
 * Checks that SelectionFormula turns report formulas into a where text and bound values for one
 * table, and that bad formulas throw ReportError with a set code. The fixture fills a small
 * league, and the select and refusal helpers wrap the path parse, then toSql against the table's
 * columns, then a query ordered by a key column. snapshot records the player rows and the table
 * list, so tests that feed quoted or damaged text can show that nothing changed. A seeded
 * generator makes grammar-shaped formulas, damages three in four, and requires each to run as a
 * well-shaped condition or be refused with a formula error code.
 */
#include "reports/SelectionFormula.h"

#include "db/Database.h"
#include "EmptyLeagueTest.h"
#include "FixturePlayers.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <random>

namespace vork {
namespace {

using test::Season;

// Table name passed to toSql and used in the SQL; the formulas write it as "player info", so
// matching a formula's table to this name ignores case.
const QString Players = QStringLiteral("Player info");

// Nine seasons that tell the kit's formulas apart: a drafted and a frozen
// player, the Team QB row, a free agent, the positions the depth chart
// leaves out, last season's row and a name with a quote in it.
class SelectionFormulaTest : public test::EmptyLeagueTest
{
protected:
    // The base fixture must run first, as it provides db; columns is read last, after the rows,
    // and is reused by refusal, the sort-field test and the random test.
    void SetUp() override
    {
        EmptyLeagueTest::SetUp();
        test::addSeasons(
            *db,
            {
                Season{"Brady",
                       "Tom",
                       2025,
                       "NE",
                       "QB",
                       {{"Fantasy Team Name", "Sharks"}, {"sw1", 1}, {"adjusted fantasy points", 20.25}}},
                Season{"Team QB", "Patriots", 2025, "NE", "QB"},
                Season{"Smith",
                       "Ann",
                       2025,
                       "FA",
                       "RB",
                       {{"sw1", 1}, {"sw3", 1}, {"adjusted fantasy points", 10.5}}},
                Season{"Kicker", "Kim", 2025, "SD", "K", {{"sw3", 1}, {"adjusted fantasy points", -3}}},
                Season{"Wall", "Dee", 2025, "SD", "DL"},
                Season{"Turn", "Over", 2025, "SD", "TO"},
                Season{"Old", "Ron", 2024, "SD", "WR", {{"sw1", 1}}},
                Season{"Jones",
                       "Bo",
                       2025,
                       "DAL",
                       "WR",
                       {{"Fantasy Team Name", "Jets"}, {"Frozen", 1}, {"sw3", 1}}},
                Season{"O'Neil", "Pat", 2025, "DAL", "TE"},
            });
        // Sharks is marked as not a computer team and Jets as one, so the formula on the computer
        // column at the end of FormulasSelectTheirRows finds only Jets.
        db->exec(
            "insert into [fantasy team names] ([Team name], [computer]) values ('Sharks', 0), ('Jets', 1)");
        columns = tableColumns(*db, Players);
    }

    // Selects the key column of every row the formula picks and orders by that key, so expected
    // lists are written in sorted order. The table's columns are read afresh because the table may
    // not be Players; the where text goes into the SQL by arg, while literals stay in sql.values
    // as bound parameters.
    QStringList select(const QString& formula, const QString& table = Players,
                       const QString& key = "Last Name")
    {
        const SqlCondition sql = SelectionFormula::parse(formula).toSql(table, tableColumns(*db, table));
        QSqlQuery q = db->query(QStringLiteral("select %1 from %2 where %3 order by %1")
                                    .arg(bracket(key), bracket(table), sql.where),
                                sql.values);
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        return names;
    }

    // Returns the code of the ReportError thrown, or 0 when the formula is accepted, so a test
    // expecting a code fails on 0; every refusal must also carry a non-empty message.
    int refusal(const QString& formula)
    {
        try {
            SelectionFormula::parse(formula).toSql(Players, columns);
        } catch (const ReportError& e) {
            EXPECT_FALSE(e.text().isEmpty()) << formula.toStdString();
            return e.code();
        }
        return 0;
    }

    // Everything in the league's player rows, to see that nothing changed.
    QString snapshot()
    {
        // Joins the row count, each row's last name, year, fantasy team name, sw1 and Frozen, then
        // the names of all tables; a deleted or rewritten row or a dropped table alters the
        // string.
        return db->scalar("select count(*) || group_concat([Last Name] || [Year] || ifnull([Fantasy Team "
                          "Name], '')"
                          " || [sw1] || [Frozen], '|') from [Player info]")
                   .toString() +
               db->tables().join(QLatin1Char(','));
    }

    // Column names of Player info as the database spells them; toSql and parseSortField check
    // field names against this list.
    QStringList columns;
};

TEST_F(SelectionFormulaTest, FormulasSelectTheirRows)
{
    // Expected names are in Last Name order, as select returns them. In the first kit formula
    // Brady has a team name, Old is a 2024 row and only Smith has sw1 set with no team, hence
    // {"Smith"}; in the "and before or" case Kicker is a 2025 row, so only the Team QB branch
    // matches.
    const struct
    {
        const char* formula;
        QStringList rows;
    } cases[] = {
        // The kit's own formulas.
        {"{player info.year} = 2025 and {player info.last name} <> 'Team QB' and "
         "isnull({player info.fantasy team name}) and {player info.sw1} = True",
         {"Smith"}},
        {"{player info.frozen} = False and {player info.year} = 2025 and ({player info.last name} = 'Team "
         "QB' or "
         "{player info.position} <> 'QB') and {player info.position} <> 'K'",
         {"O'Neil", "Smith", "Team QB", "Turn", "Wall"}},
        {"{player info.year} <> 2025", {"Old"}},
        {"{player info.year} > 0",
         {"Brady", "Jones", "Kicker", "O'Neil", "Old", "Smith", "Team QB", "Turn", "Wall"}},
        {"{player info.sw3} = True  and {player info.year} = 2025  and isnull({player info.fantasy team "
         "name})  ",
         {"Kicker", "Smith"}},
        {"{player info.year} = 2025 and {player info.nfl team} <> 'FA' and {player info.last name} <> 'Team "
         "QB' and "
         "{player info.position} <> 'TO' and {player info.position} <> 'DL'",
         {"Brady", "Jones", "Kicker", "O'Neil"}},
        // And binds tighter than or.
        {"{player info.last name} = 'Team QB' or {player info.position} = 'K' and {player info.year} = 2024",
         {"Team QB"}},
        {"({player info.last name} = 'Team QB' or {player info.position} = 'K') and {player info.year} = "
         "2024",
         {}},
        // Case, spacing and not.
        {"{Player Info.Fantasy Team Name} = 'sharks' OR {PLAYER INFO.NFL team}='DAL'AND NOT {player "
         "info.frozen}=true",
         {"Brady", "O'Neil"}},
        {"\n\t{ player info . Position }\t=\t'k'\n", {"Kicker"}},
        {"not isnull({player info.fantasy team name})", {"Brady", "Jones"}},
        {"not not {player info.position} = 'TO'", {"Turn"}},
        {"{player info.year} <= 2024 or ((({player info.position} = 'K')))", {"Kicker", "Old"}},
        // Literals: a doubled quote, a value on the left, decimals and signs.
        {"{player info.last name} = 'O''Neil'", {"O'Neil"}},
        {"2025 > {player info.year}", {"Old"}},
        {"{player info.adjusted fantasy points} >= 10.5", {"Brady", "Smith"}},
        {"{player info.adjusted fantasy points} < -1", {"Kicker"}},
    };
    // Sharks matching 'sharks' and Kicker matching 'k' show that text comparisons here ignore
    // letter case; O'Neil, with no Frozen value given, passes "not frozen = true" just as it
    // passes "frozen = False" in the second kit formula.
    for (const auto& c : cases)
        EXPECT_EQ(select(QString::fromUtf8(c.formula)), c.rows) << c.formula;

    // A formula over another table works when that table is both the target and the table in the
    // braces; Team name is the key here.
    EXPECT_EQ(select("{fantasy team names.computer} = True", "fantasy team names", "Team name"),
              QStringList{"Jets"});
}

// Each comparison and each not is wrapped in its own parentheses, so the SQL keeps the parsed
// grouping; field names come out in the database's spelling ("YEAR" becomes [Year]) and True is
// bound as 1.
TEST_F(SelectionFormulaTest, WhereTextHoldsColumnsAndMarksOnly)
{
    const SqlCondition sql =
        SelectionFormula::parse("{player info.YEAR} = 2025 and ({player info.last name} <> 'Team QB' or "
                                "not isnull({player info.fantasy team name})) and {player info.sw1} = True")
            .toSql(Players, columns);
    EXPECT_EQ(sql.where, "([Year] = ?) and (([Last Name] <> ?) or (not ([Fantasy Team Name] is null))) and "
                         "([sw1] = ?)");
    EXPECT_EQ(sql.values, (QVariantList{2025, "Team QB", 1}));
}

TEST_F(SelectionFormulaTest, RefusedFormulasCarryTheirCode)
{
    // Malformed covers syntax: empty text, unbalanced parentheses or braces, a missing operand,
    // extra tokens, an open string, text after a semicolon, a field on the right and a bare word.
    // UnknownField covers names not in the column list, names without a table and @ names;
    // OtherTable covers fields of any other table, even inside isnull.
    const struct
    {
        const char* formula;
        int code;
    } cases[] = {
        {"", ReportErrorCode::MalformedFormula},
        {"   \n", ReportErrorCode::MalformedFormula},
        {"({player info.year} = 2025", ReportErrorCode::MalformedFormula},
        {"{player info.year} = 2025)", ReportErrorCode::MalformedFormula},
        {"(({player info.year} = 2025) or ({player info.year} = 2024)", ReportErrorCode::MalformedFormula},
        {"{player info.year} =", ReportErrorCode::MalformedFormula},
        {"{player info.year} = 2025 and", ReportErrorCode::MalformedFormula},
        {"and {player info.year} = 2025", ReportErrorCode::MalformedFormula},
        {"{player info.year} 2025", ReportErrorCode::MalformedFormula},
        {"{player info.last name} = 'Smith", ReportErrorCode::MalformedFormula},
        {"{player info.last name} = 'O''", ReportErrorCode::MalformedFormula},
        {"{player info.year} = 2025 2026", ReportErrorCode::MalformedFormula},
        {"{player info.year} = 2025; delete from [Player info]", ReportErrorCode::MalformedFormula},
        {"{player info.year = 2025", ReportErrorCode::MalformedFormula},
        {"{player info.} = 2025", ReportErrorCode::MalformedFormula},
        {"isnull {player info.year}", ReportErrorCode::MalformedFormula},
        {"isnull({player info.year}", ReportErrorCode::MalformedFormula},
        {"{player info.year} == 2025", ReportErrorCode::MalformedFormula},
        {"{player info.year} = 20x5", ReportErrorCode::MalformedFormula},
        {"{player info.year} = 1.2.3", ReportErrorCode::MalformedFormula},
        {"{player info.year} = -", ReportErrorCode::MalformedFormula},
        {"{player info.year} = {player info.sort key}", ReportErrorCode::MalformedFormula},
        {"{player info.year} = yes", ReportErrorCode::MalformedFormula},
        {"{player info.age} > 30", ReportErrorCode::UnknownField},
        {"{last name} = 'Smith'", ReportErrorCode::UnknownField},
        {"{@totalyards} > 100", ReportErrorCode::UnknownField},
        {"{player info.last name] or 1=1 --} = 'x'", ReportErrorCode::UnknownField},
        {"{draft picks.position} = 'QB'", ReportErrorCode::OtherTable},
        {"{player info.year} > 0 or isnull({temp players.year})", ReportErrorCode::OtherTable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(QString::fromUtf8(c.formula)), c.code) << c.formula;
}

// Sixteen nested levels run and return the same rows as the bare test; seventeen are refused. 5000
// open parentheses are refused as TooComplex, not Malformed, so the depth limit is met before the
// missing closing ones. 500 comparisons joined by or run and match no row, as no year lies in
// 0..499; 501 are refused.
TEST_F(SelectionFormulaTest, LimitsStayWithinWhatTheEngineRuns)
{
    // Builds the nesting from the inside out: for two levels, i = 0 gives "(not F)" and i = 1
    // gives "not ((not F))".
    const auto nested = [](int levels) {
        QString formula = "{player info.year} > 0";
        for (int i = 0; i < levels; ++i)
            formula = (i % 2 ? "not (" : "(not ") + formula + ")";
        return formula;
    };
    // Joins count equality tests on years 0, 1, 2 and so on with or.
    const auto terms = [](int count) {
        QStringList tests;
        for (int i = 0; i < count; ++i)
            tests << QStringLiteral("{player info.year} = %1").arg(i);
        return tests.join(" or ");
    };
    // Each level is a parenthesis and a not.
    EXPECT_EQ(select(nested(16)), select("{player info.year} > 0"));
    EXPECT_EQ(refusal(nested(17)), ReportErrorCode::TooComplex);
    EXPECT_EQ(refusal(QString(5000, '(')), ReportErrorCode::TooComplex);
    EXPECT_EQ(select(terms(500)), QStringList{});
    EXPECT_EQ(refusal(terms(501)), ReportErrorCode::TooComplex);
}

TEST_F(SelectionFormulaTest, InjectedTextSelectsNothingAndChangesNothing)
{
    // A doubled quote keeps the rest of the text inside one string literal, which becomes a single
    // bound value and never appears in the where text.
    const QString before = snapshot();
    EXPECT_EQ(select("{player info.last name} = 'x'' or 1=1 --'"), QStringList{});
    EXPECT_EQ(select("{player info.last name} = 'x''); delete from [Player info]; --'"), QStringList{});
    // The long string differs from every last name, so the <> test holds for all rows and the year
    // test leaves only Old.
    EXPECT_EQ(select("{player info.last name} <> 'x'' or 1=1 --' and {player info.year} = 2024"),
              QStringList{"Old"});
    const SqlCondition sql =
        SelectionFormula::parse("{player info.last name} = 'x'' or 1=1 --'").toSql(Players, columns);
    EXPECT_EQ(sql.values, QVariantList{"x' or 1=1 --"});
    // Without the doubled quote the string ends early and the trailing "or 1=1 --" is refused as
    // malformed rather than run.
    EXPECT_EQ(refusal("{player info.last name} = 'x' or 1=1 --"), ReportErrorCode::MalformedFormula);
    EXPECT_EQ(refusal("{player info.year} = 2025 or 1=1"), ReportErrorCode::MalformedFormula);
    // The whole text between the braces is taken as one field name, which is not a column.
    EXPECT_EQ(refusal("{player info.Last Name]; drop table [Player info]; --} = 'x'"),
              ReportErrorCode::UnknownField);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(SelectionFormulaTest, SortFieldsAreColumnsOrFormulas)
{
    const struct
    {
        const char* text;
        SortField::Kind kind;
        const char* name;
    } found[] = {
        {"{player info.sort key}", SortField::Kind::Column, "sort key"},
        {" {Player Info.NFL TEAM} ", SortField::Kind::Column, "NFL Team"},
        {"{@fp_per_dollar}", SortField::Kind::Formula, "fp_per_dollar"},
        {"{@totalyards}", SortField::Kind::Formula, "totalyards"},
    };
    // parseSortField accepts one braced item only: a column of the given table, returned in the
    // database's spelling, or an @ name, returned without the @ as a formula.
    for (const auto& c : found) {
        const SortField field = parseSortField(QString::fromUtf8(c.text), Players, columns);
        EXPECT_EQ(field.kind, c.kind) << c.text;
        EXPECT_EQ(field.name, c.name) << c.text;
    }
    // Trailing words such as desc, missing braces, an empty @ name, an unknown column and another
    // table's field are each refused with the code listed.
    const struct
    {
        const char* text;
        int code;
    } refused[] = {
        {"", ReportErrorCode::MalformedFormula},
        {"player info.year", ReportErrorCode::MalformedFormula},
        {"{player info.year} desc", ReportErrorCode::MalformedFormula},
        {"{player info.year", ReportErrorCode::MalformedFormula},
        {"{@}", ReportErrorCode::MalformedFormula},
        {"{player info.nope}", ReportErrorCode::UnknownField},
        {"{draft picks.round}", ReportErrorCode::OtherTable},
    };
    for (const auto& c : refused) {
        try {
            parseSortField(QString::fromUtf8(c.text), Players, columns);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ReportError& e) {
            EXPECT_EQ(e.code(), c.code) << c.text;
        }
    }
}

TEST_F(SelectionFormulaTest, ColumnsComeFromTheDatabase)
{
    EXPECT_TRUE(columns.contains("Fantasy Team Name"));
    // The count comes from the league schema the base fixture creates.
    EXPECT_EQ(tableColumns(*db, "draft picks").size(), 10);
    // A table that does not exist is refused with UnknownTable rather than giving an empty list.
    try {
        tableColumns(*db, "no such table");
        ADD_FAILURE() << "a missing table has columns";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.code(), ReportErrorCode::UnknownTable);
    }
}

// ---- formulas made at random from the grammar, then damaged ------------------

class FormulaMaker
{
public:
    // A fixed seed makes every run produce the same formulas and the same damage.
    explicit FormulaMaker(unsigned seed) : m_rng(seed) {}

    // Uniform integer in 0..n-1; n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    template <typename T> T pick(std::initializer_list<T> items)
    {
        // Indexes the list through its begin pointer with a uniform index.
        return items.begin()[below(int(items.size()))];
    }

    QString formula(int depth = 0)
    {
        // Past depth 3 only the two leaf forms can be chosen, so recursion ends; otherwise choices
        // 4 and 5 both fall to the default, so joining two sub-formulas with and or or is twice as
        // likely as each other form.
        const int choice = below(depth > 3 ? 2 : 6);
        switch (choice) {
        case 0:
            return field() + space() + pick({"=", "<>", "<", ">", "<=", ">="}) + space() + literal();
        case 1:
            return "isnull(" + space() + field() + space() + ")";
        case 2: {
            const bool parenthesised = below(2) == 0;
            // Either "Not(" with a closing parenthesis, or a bare not or NOT, before the
            // sub-formula.
            return (parenthesised ? QString("Not(") : QString(pick({"not ", "NOT "}))) + formula(depth + 1) +
                   (parenthesised ? ")" : "");
        }
        case 3:
            return "(" + space() + formula(depth + 1) + space() + ")";
        default:
            return formula(depth + 1) + " " + pick({"and", "or", "AND", "Or"}) + " " + formula(depth + 1);
        }
    }

    // Applies one to three random edits: delete, insert a character, swap neighbours, cut the tail
    // or copy a piece of the text elsewhere; edits stop early once the text is empty.
    QString mutate(QString text)
    {
        // The characters include brackets, quotes, a semicolon, a non-ASCII letter, a line
        // separator and a NUL, so the parser sees input outside its grammar.
        static const QString alphabet = QStringLiteral("(){}'[].=<>-;,\"@ \n\t09aZ_\u00e9\u2028") + QChar(0);
        const int edits = 1 + below(3);
        for (int i = 0; i < edits && !text.isEmpty(); ++i) {
            const int at = below(int(text.size()));
            switch (below(5)) {
            case 0:
                text.remove(at, 1);
                break;
            case 1:
                text.insert(at, alphabet.at(below(int(alphabet.size()))));
                break;
            case 2:
                // At the last character there is no neighbour, so nothing is swapped.
                if (at + 1 < text.size())
                    std::swap(text[at], text[at + 1]);
                break;
            case 3:
                text.truncate(at);
                break;
            default:
                // Copies up to seven characters from a random start; mid stops at the end of the
                // text.
                text.insert(at, text.mid(below(int(text.size())), below(8)));
                break;
            }
        }
        return text;
    }

private:
    QString space() { return pick({"", " ", "  ", "\t"}); }

    // Mixes real columns with an unknown column, another table, an @ name and a name without a
    // table, so refusals with each field code come up.
    QString field()
    {
        return QString("{") +
               pick({"player info.year", "Player Info.Last Name", "player info.NFL TEAM",
                     "player info.fantasy team name", "player info.sw1",
                     "player info.adjusted fantasy points", "player info.age", "draft picks.round",
                     "@totalyards", "last name"}) +
               "}";
    }

    QString literal()
    {
        // Integers from -1000 to 2999, decimals from -100 to 399.875 with three places, the two
        // truth words, or a quoted string with its quotes doubled, including the empty string and
        // the injected texts of the earlier test.
        switch (below(4)) {
        case 0:
            return QString::number(below(4000) - 1000);
        case 1:
            return QString::number(below(4000) / 8.0 - 100, 'f', 3);
        case 2:
            return pick({"True", "false"});
        default: {
            QString value =
                pick({"Smith", "O'Neil", "x' or 1=1 --", "]; drop table [Player info]; --", "", "FA"});
            return "'" + value.replace("'", "''") + "'";
        }
        }
    }

    std::mt19937 m_rng;
};

TEST_F(SelectionFormulaTest, RandomAndDamagedFormulasRunOrAreRefused)
{
    // Every accepted formula must give a where text made only of spaces, parentheses, ? marks,
    // comparison operators, and, or, not, is null and bracketed names, with one ? per bound value,
    // bracketed names that are all known columns, and a query the engine runs without DbError.
    static const QRegularExpression sqlShape(QStringLiteral(
        R"(^(?:\s+|\(|\)|\?|<>|<=|>=|=|<|>|\band\b|\bor\b|\bnot\b|\bis null\b|\[[^\[\]]+\])*$)"));
    static const QRegularExpression bracketed(QStringLiteral(R"(\[([^\[\]]+)\])"));
    const QString before = snapshot();
    FormulaMaker maker(20251214);
    int ran = 0, refused = 0;
    for (int i = 0; i < 4000; ++i) {
        QString formula = maker.formula();
        // Formulas 0, 4, 8 and so on are kept as made; the other three in each four are damaged.
        if (i % 4)
            formula = maker.mutate(formula);
        try {
            const SqlCondition sql = SelectionFormula::parse(formula).toSql(Players, columns);
            // ASSERT stops the test at the first bad where text, which is printed.
            ASSERT_TRUE(sqlShape.match(sql.where).hasMatch()) << sql.where.toStdString();
            ASSERT_EQ(sql.where.count(QLatin1Char('?')), sql.values.size()) << sql.where.toStdString();
            for (auto it = bracketed.globalMatch(sql.where); it.hasNext();)
                ASSERT_TRUE(columns.contains(it.next().captured(1))) << sql.where.toStdString();
            db->query("select count(*) from [Player info] where " + sql.where, sql.values);
            ++ran;
        } catch (const ReportError& e) {
            // The two bounds accept any code from MalformedFormula to TooComplex, so they rely on
            // the formula codes being numbered in one run.
            ASSERT_GE(e.code(), ReportErrorCode::MalformedFormula) << formula.toStdString();
            ASSERT_LE(e.code(), ReportErrorCode::TooComplex) << formula.toStdString();
            ++refused;
        } catch (const DbError& e) {
            FAIL() << formula.toStdString() << ": " << e.description().toStdString();
        }
    }
    // Both ways are well walked.
    EXPECT_GT(ran, 400);
    EXPECT_GT(refused, 400);
    // The 4000 queries must leave the rows and tables as they were.
    EXPECT_EQ(snapshot(), before);
}

} // namespace
} // namespace vork
