/*
 * Turns database driver failures into DbError exceptions that carry one of the program's own error
 * numbers, a readable description and the failing statement. dbErrorFrom reads the driver's native
 * code and keeps its low byte as the engine's primary code. It then maps that code case by case,
 * and anything unmatched becomes 9000 plus the primary code, so callers can still test the number.
 * isDamagedFile groups the numbers that mean the file itself is unusable.
 */
#include "db/DbError.h"

#include <QSqlError>

namespace vork {

// The what() text is the description followed by the number, such as "Disk full (x) (#61)", so a
// handler that only catches std::exception still logs both.
DbError::DbError(int number, const QString& description, const QString& sql)
    : std::runtime_error(QStringLiteral("%1 (#%2)").arg(description, QString::number(number)).toStdString()),
      m_number(number), m_description(description), m_sql(sql)
{}

bool DbError::isDamagedFile() const
{
    // True only for 3049 (damaged) and 3343 (not a database); a locked or missing file does not
    // count.
    return m_number == EngineError::Damaged || m_number == EngineError::UnrecognizedFormat;
}

DbError dbErrorFrom(const QSqlError& error, const QString& sql, ErrorContext context)
{
    // Uses the engine's own message and falls back to the driver's text when the engine gave none.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    bool ok = false;
    const int native = error.nativeErrorCode().toInt(&ok);
    // Extended codes hold the primary code in their low byte: 1032 is 4 * 256 + 8, so it masks to
    // 8. A code that is not a number gives -1, which ends as plain 9000.
    const int primary = ok ? (native & 0xff) : -1;

    // Extended codes that need their own words; the engine's are misleading.
    if (ok && native == 1032) // read-only: the file was moved or replaced
        return DbError(EngineError::ObjectInvalid,
                       QStringLiteral("The database file was replaced by another program (a repair or "
                                      "compact) while it was open, so this change was not saved. Open the "
                                      "league again and repeat the change."),
                       sql);
    // Like 1032 this masks to 8. It is reported as 9008, the number SchemaVersion::upgrade treats
    // as a file that cannot be written now.
    if (ok && native == 776) // read-only: a hot journal cannot be rolled back
        return DbError(EngineError::OtherBase + 8,
                       QStringLiteral("The database holds a change left unfinished by a program that "
                                      "stopped, and it can only be undone by a program allowed to write to "
                                      "the file and its folder (%1)")
                           .arg(text),
                       sql);

    switch (primary) {
    case 5: // busy
    case 6: // locked
        return DbError(EngineError::Locked,
                       QStringLiteral("The database is locked by another user or program (%1)").arg(text),
                       sql);
    case 11: // corrupt
        return DbError(EngineError::Damaged, QStringLiteral("The database file is damaged (%1)").arg(text),
                       sql);
    case 26: // not a database
        return DbError(EngineError::UnrecognizedFormat,
                       QStringLiteral("Unrecognized database format (%1)").arg(text), sql);
    case 14: // cannot open
        return DbError(EngineError::InvalidPath, QStringLiteral("The path is not valid (%1)").arg(text), sql);
    case 13: // disk full
        return DbError(EngineError::DiskFull, QStringLiteral("Disk full (%1)").arg(text), sql);
    case 10: // I/O error
        return DbError(EngineError::DeviceIo, QStringLiteral("Device I/O error (%1)").arg(text), sql);
    // Only uniqueness failures become 3022. Other constraint failures break out and end as 9019
    // unless the text names a missing table.
    case 19: // constraint
        if (text.contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive) ||
            text.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive))
            return DbError(EngineError::DuplicateKey,
                           QStringLiteral("The changes were not made because they would create duplicate "
                                          "values in the index or primary key (%1)")
                               .arg(text),
                           sql);
        break;
    default:
        break;
    }
    // Checked after the switch, so any primary code without its own case can still be reported as
    // a missing table, numbered by where the statement came from.
    if (text.contains(QLatin1String("no such table"), Qt::CaseInsensitive)) {
        const int number = context == ErrorContext::Statement ? EngineError::TableNotFoundInStatement
                                                              : EngineError::TableNotFound;
        return DbError(number, QStringLiteral("The database engine could not find the object (%1)").arg(text),
                       sql);
    }
    // For example, primary code 1 gives 9001, and the engine's text passes through unchanged.
    return DbError(EngineError::OtherBase + (primary < 0 ? 0 : primary), text, sql);
}

} // namespace vork
