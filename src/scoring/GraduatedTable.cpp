/*
 * Handles the stepped scoring tables of one position and scoring code: the known codes, the
 * reduction of a table to its single constant R, the rows Auto-Populate generates, and reads and
 * writes of the Scoring System Detail table through Database. A yardage table reduces to the mean
 * of its shown start and end averages, and a touchdown table to a weighted expected score.
 * perActionConstant then turns R into a per-action value. The dialogs call load, save and remove
 * row by row, and replace for a whole regenerated table.
 */
#include "scoring/GraduatedTable.h"

#include "db/Database.h"

#include <QLocale>

namespace vork::GraduatedTable {

namespace {
// Rounds as the screens show a number with the given decimals.
double shown(double value, int decimals)
{
    // QString::number always writes '.', so parsing with the C locale gives back exactly the value
    // shown; for example, 0.336 with 2 decimals becomes 0.34.
    return QLocale::c().toDouble(QString::number(value, 'f', decimals));
}
} // namespace

const QList<Code>& codes()
{
    static const QList<Code> all{
        {QStringLiteral("PY"), QStringLiteral("Passing Yardage"), Kind::Yardage, 500},
        {QStringLiteral("SY"), QStringLiteral("Rushing Yardage"), Kind::Yardage, 500},
        {QStringLiteral("RY"), QStringLiteral("Receiving Yardage"), Kind::Yardage, 500},
        {QStringLiteral("C1"), QStringLiteral("Pass + Rush + Rec Yardage"), Kind::Yardage, 500},
        {QStringLiteral("C2"), QStringLiteral("Rush + Rec Yardage"), Kind::Yardage, 500},
        {QStringLiteral("C3"), QStringLiteral("Pass + Rush Yardage"), Kind::Yardage, 500},
        {QStringLiteral("PA"), QStringLiteral("Passing Attempt"), Kind::Yardage, 50},
        {QStringLiteral("PC"), QStringLiteral("Passing Completion"), Kind::Yardage, 50},
        {QStringLiteral("SA"), QStringLiteral("Rushing Attempt"), Kind::Yardage, 50},
        {QStringLiteral("RC"), QStringLiteral("Receiving Reception"), Kind::Yardage, 50},
        {QStringLiteral("PT"), QStringLiteral("Passing TD"), Kind::Touchdown, 100},
        {QStringLiteral("ST"), QStringLiteral("Rushing TD"), Kind::Touchdown, 100},
        {QStringLiteral("RT"), QStringLiteral("Receiving TD"), Kind::Touchdown, 100},
    };
    return all;
}

std::optional<Code> byCaption(const QString& caption)
{
    // The comparison is exact and case-sensitive, and the first match wins. An unknown caption or
    // code gives nullopt.
    for (const Code& c : codes()) {
        if (c.caption == caption)
            return c;
    }
    return std::nullopt;
}

std::optional<Code> byCode(const QString& code)
{
    for (const Code& c : codes()) {
        if (c.code == code)
            return c;
    }
    return std::nullopt;
}

QString unitLabel(const QString& caption)
{
    static const QList<std::pair<QString, QString>> yardage{
        {QStringLiteral("Passing Yardage"), QStringLiteral("Passing yards")},
        {QStringLiteral("Rushing Yardage"), QStringLiteral("Rushing yards")},
        {QStringLiteral("Receiving Yardage"), QStringLiteral("Receiving yards")},
        {QStringLiteral("Pass + Rush + Rec Yardage"), QStringLiteral("Pass+Rush+Rec yards")},
        {QStringLiteral("Rush + Rec Yardage"), QStringLiteral("Rush+Rec yards")},
        {QStringLiteral("Pass + Rush Yardage"), QStringLiteral("Pass+Rush yards")},
    };
    for (const auto& [from, to] : yardage) {
        if (caption == from)
            return to;
    }
    const auto code = byCaption(caption);
    // Touchdown codes get " yards" because their tables are read by touchdown length in
    // touchdownResult. Any other caption not in the list, such as the attempt and completion
    // codes, gets "(s)".
    if (code && code->kind == Kind::Touchdown)
        return caption + QStringLiteral(" yards");
    return caption + QStringLiteral("(s)");
}

QString average(const QVariant& value, const QVariant& points)
{
    // Null, empty text or zero points all give an empty cell, which avoids dividing by zero.
    // Example: start 30 and points 2 give "15.0".
    if (points.isNull() || points.toString().isEmpty() || points.toDouble() == 0)
        return {};
    return QString::number(value.toDouble() / points.toDouble(), 'f', 1);
}

QString validate(const QList<Row>& rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Example: rows 0–9 and 10–19 pass, but 0–9 followed by 9–19 is refused because 9 is not
        // above 9. Only the first problem found is returned.
        if (rows.at(i).endValue() < rows.at(i).startValue())
            return QStringLiteral("Starting value cannot be more than ending value");
        if (i > 0 && rows.at(i).startValue() <= rows.at(i - 1).endValue())
            return QStringLiteral("The starting value must be more than the previous rows ending value");
    }
    return {};
}

double yardageResult(const QList<Row>& rows)
{
    double sum = 0;
    int count = 0;
    for (const Row& row : rows) {
        const double start = row.startValue();
        // Rows that start at 0 or 1, end at 999 or are worth exactly 1 point are left out of the
        // mean. For a single counted row 10–30 worth 2 points, the averages are 5.0 and 15.0, so R
        // is 10.0.
        if (start == 0 || start == 1 || row.endValue() == 999 || row.pointsValue() == 1)
            continue;
        // The averages as the grid shows them, an empty cell counting 0.
        sum += QLocale::c().toDouble(average(row.start, row.points));
        sum += QLocale::c().toDouble(average(row.end, row.points));
        count += 2;
    }
    // A table that is empty, or whose rows are all skipped, gives 0 instead of dividing by zero.
    return count == 0 ? 0 : shown(sum / count, 1);
}

double touchdownResult(const QList<Row>& rows, const QString& category)
{
    // Each weight list sums to 100, so total / 100 is a weighted mean of the points the table
    // gives at lengths 5, 15, …, 95. Passing and Receiving share one list, and any other category
    // gives 0.
    static const int passing[] = {38, 24, 12, 10, 8, 3, 2, 2, 1, 0};
    static const int rushing[] = {79, 8, 4, 3, 2, 1, 1, 1, 1, 0};
    const int* weights = nullptr;
    if (category == u"Passing" || category == u"Receiving")
        weights = passing;
    else if (category == u"Rushing")
        weights = rushing;
    else
        return 0;
    double total = 0;
    for (int i = 0; i < 10; ++i) {
        const double length = 5 + 10 * i;
        double points = 0;
        for (const Row& row : rows) {
            // The first row whose range holds the length wins, so overlapping rows are settled by
            // load order. A length that no row covers scores 0.
            if (row.startValue() <= length && length <= row.endValue()) {
                points = row.pointsValue();
                break;
            }
        }
        total += weights[i] * points;
    }
    return total / 100;
}

double perActionConstant(double result)
{
    // Example: an R of 10 gives 0.1 and an R of 3 gives 0.33. An R of zero or below gives 0
    // instead of dividing.
    return result > 0 ? shown(1 / result, 2) : 0;
}

QList<Row> autoPopulate(int firstStart, double firstPoints, double nextPoints, int step, int upperLimit)
{
    QList<Row> rows;
    if (step == 0)
        return rows;
    int start = firstStart;
    // Example: firstStart 1, firstPoints 1, nextPoints 1, step 10 and upperLimit 50 give 1–10 for
    // 1 point, 11–20 for 2, and so on up to 41–50 for 5. The loop stops once an end reaches the
    // limit, so the last row may pass it.
    int end = start + step - 1;
    double points = firstPoints;
    rows << Row{0, start, end, points};
    // A negative step would never reach the limit; it stops after one row.
    while (step > 0 && end < upperLimit) {
        start = end + 1;
        end = start + step - 1;
        points += nextPoints;
        rows << Row{0, start, end, points};
    }
    return rows;
}

QList<Row> load(Database& db, const QString& position, const QString& code)
{
    QList<Row> rows;
    // Ordering by start and then rowid gives ties a fixed order, which touchdownResult's
    // first-match rule depends on.
    QSqlQuery q =
        db.query(QStringLiteral("select rowid, [Starting Value], [ending value], [points] "
                                "from [Scoring System Detail] where [position] = ? and [scoring code] = ? "
                                "order by [Starting Value], rowid"),
                 {position, code});
    while (q.next())
        rows << Row{q.value(0).toLongLong(), q.value(1), q.value(2), q.value(3)};
    return rows;
}

double storedResult(Database& db, const QString& position, const Code& code, const QString& category)
{
    const QList<Row> rows = load(db, position, code.code);
    return code.kind == Kind::Yardage ? yardageResult(rows) : touchdownResult(rows, category);
}

qint64 save(Database& db, const QString& position, const QString& code, const Row& row)
{
    const QVariantList values{position, code, row.startValue(), row.endValue(), row.pointsValue()};
    // A nonzero id updates that row in place, rewriting its position and code too. A zero id
    // inserts a row and returns the new rowid, which the caller keeps so that the next save of the
    // row updates it.
    if (row.id != 0) {
        db.exec(QStringLiteral("update [Scoring System Detail] set [position] = ?, [scoring code] = ?, "
                               "[Starting Value] = ?, [ending value] = ?, [points] = ? where rowid = ?"),
                values + QVariantList{row.id});
        return row.id;
    }
    db.exec(
        QStringLiteral("insert into [Scoring System Detail] ([position], [scoring code], [Starting Value], "
                       "[ending value], [points]) values (?, ?, ?, ?, ?)"),
        values);
    return db.scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
}

void remove(Database& db, qint64 id)
{
    db.exec(QStringLiteral("delete from [Scoring System Detail] where rowid = ?"), {id});
}

void replace(Database& db, const QString& position, const QString& code, const QList<Row>& rows)
{
    // The delete and every insert run inside one transaction, and commit is reached only after the
    // last row is saved. Each row is saved with id 0 so that it is inserted anew, whatever id it
    // carried.
    Transaction transaction(db);
    db.exec(QStringLiteral("delete from [Scoring System Detail] where [scoring code] = ? and position = ?"),
            {code, position});
    for (const Row& row : rows)
        save(db, position, code, Row{0, row.start, row.end, row.points});
    transaction.commit();
}

} // namespace vork::GraduatedTable
