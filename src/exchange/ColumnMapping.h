#pragma once

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace vork {

class TableFile;

// What a column of a table file holds: a column of [Player info] by its
// name, or one of the texts that identify the row's player or season.
namespace ImportTarget {
inline const QString Ignore;                            // the column is not read
inline const QString Player = QStringLiteral("Player"); // the full name
inline const QString FirstName = QStringLiteral("First Name");
inline const QString LastName = QStringLiteral("Last Name");
inline const QString Identity = QStringLiteral("Player ID"); // an identity the league may share
inline const QString Season = QStringLiteral("Season");      // rows of other seasons are left out
inline const QString Team = QStringLiteral("NFL Team");
inline const QString Position = QStringLiteral("Position");

// Every target a column can be given, in the order the choices are listed.
const QStringList& all();
// The target named so (any case), or nothing.
std::optional<QString> named(const QString& name);
// Targets that identify the row and are not written as they stand.
bool identifies(const QString& target);
// Whole numbers of [Player info].
bool isNumber(const QString& target);
// Kept on a row whose lock_stats is set: the statistics and the status.
bool isLockedStatistic(const QString& target);
// Several columns of one such target add up (field goals 0-19 and 20-29).
bool adds(const QString& target);
} // namespace ImportTarget

// A map file that cannot be used; the message names the line.
class MapFileError : public std::runtime_error
{
public:
    explicit MapFileError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The target of each column of a table file.
class ColumnMapping
{
public:
    ColumnMapping() = default;
    explicit ColumnMapping(QStringList targets) : m_targets(std::move(targets)) {}

    // Targets found from the captions (and the group above a repeated
    // caption) through the common spellings of projection files; each target
    // goes to one column only, the best spelling's, except those that add.
    static ColumnMapping guess(const TableFile& table);
    // A caption's target by the table of spellings alone.
    static QString targetOfCaption(const QString& caption, const QString& group = {});

    qsizetype size() const { return m_targets.size(); }
    QString target(qsizetype column) const { return m_targets.value(column); }
    void setTarget(qsizetype column, const QString& target);
    const QStringList& targets() const { return m_targets; }
    QList<qsizetype> columnsOf(const QString& target) const;
    bool has(const QString& target) const { return !columnsOf(target).isEmpty(); }
    // Why no player can be read with this mapping, or empty when one can.
    QString missing() const;

    // Lines "caption=target" ("Passing/YDS=Passing Yards" for a caption under
    // a group, "#3=ignore" for the third column; '#' at a line's start is a
    // comment otherwise) change the columns they name.
    void applyMapFile(const QString& path, const TableFile& table);

    bool operator==(const ColumnMapping&) const = default;

private:
    QStringList m_targets;
};

} // namespace vork
