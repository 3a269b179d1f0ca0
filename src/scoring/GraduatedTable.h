#pragma once

#include <optional>
#include <QList>
#include <QString>
#include <QVariant>

namespace vork {

class Database;

// Stepped scoring tables (scoring system detail) and the single constant each
// one stands for.
namespace GraduatedTable {

enum class Kind
{
    Yardage,
    Touchdown
};

struct Code
{
    QString code;    // "PY" ...
    QString caption; // "Passing Yardage" ...
    Kind kind;
    int upperLimit; // where Auto-Populate stops
};

struct Row
{
    qint64 id = 0; // rowid in scoring system detail; 0 until written
    QVariant start, end, points;

    double startValue() const { return start.toDouble(); }
    double endValue() const { return end.toDouble(); }
    double pointsValue() const { return points.toDouble(); }
};

const QList<Code>& codes();
std::optional<Code> byCaption(const QString& caption);
std::optional<Code> byCode(const QString& code);
// Unit label of Auto-Populate: "Passing yards", "Passing TD yards", "Passing Attempt(s)".
QString unitLabel(const QString& caption);

// start ÷ points as the grid shows it ("0.0"), or empty when points are 0 or empty.
QString average(const QVariant& value, const QVariant& points);
// Refusal for the rows in order, or empty when they may be used. Empty cells
// are read as 0.
QString validate(const QList<Row>& rows);
// R of the yardage calculator: yards (or actions) that earn one point.
double yardageResult(const QList<Row>& rows);
// R of the touchdown calculator: the expected points of one touchdown.
double touchdownResult(const QList<Row>& rows, const QString& category);
// What a per-action field gets from R: 1 ÷ R to two decimals, 0 when R ≤ 0.
double perActionConstant(double result);
// The rows Auto-Populate writes.
QList<Row> autoPopulate(int firstStart, double firstPoints, double nextPoints, int step, int upperLimit);

// The table of one position and code in the league database.
QList<Row> load(Database& db, const QString& position, const QString& code);
// R of the table of one position and code as stored.
double storedResult(Database& db, const QString& position, const Code& code, const QString& category);
// Writes a row (insert when new); empty cells are stored as 0. Returns its id.
qint64 save(Database& db, const QString& position, const QString& code, const Row& row);
void remove(Database& db, qint64 id);
// Replaces the whole table (Auto-Populate).
void replace(Database& db, const QString& position, const QString& code, const QList<Row>& rows);

} // namespace GraduatedTable
} // namespace vork
