#pragma once

#include <QString>
#include <stdexcept>

class QSqlError;

namespace vork {

// Error numbers that callers test for. They keep the numbering the league
// files have always used so that messages and the error log stay familiar.
namespace EngineError {
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceIo = 57;
inline constexpr int DiskFull = 61;
inline constexpr int BadFileName = 64;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int DiskNotReady = 71;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathNotFound = 76;
inline constexpr int Locked = 3000;
inline constexpr int TableNotFound = 3011;
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int DuplicateKey = 3022;
inline constexpr int CouldNotFindFile = 3024;
inline constexpr int InvalidPath = 3044;
inline constexpr int Damaged = 3049;
inline constexpr int TableNotFoundInStatement = 3078;
inline constexpr int UnrecognizedFormat = 3343;
inline constexpr int ObjectInvalid = 3420; // the database was closed
inline constexpr int NewerVersion = 3600;  // made by a newer program
// Other engine failures: 9000 + the engine's primary result code.
inline constexpr int OtherBase = 9000;
} // namespace EngineError

class DbError : public std::runtime_error
{
public:
    DbError(int number, const QString& description, const QString& sql = {});

    int number() const { return m_number; }
    QString description() const { return m_description; }
    QString sql() const { return m_sql; }
    bool isDamagedFile() const;
    // The database file the error came from, when it came from one.
    QString databasePath() const { return m_databasePath; }
    DbError& inDatabase(const QString& path)
    {
        m_databasePath = path;
        return *this;
    }

private:
    int m_number;
    QString m_description;
    QString m_sql;
    QString m_databasePath;
};

// Where a failing statement came from: opening a table by name reports a
// missing table as 3011, a statement naming it as 3078.
enum class ErrorContext
{
    Statement,
    OpenTable,
    OpenFile
};

DbError dbErrorFrom(const QSqlError& error, const QString& sql, ErrorContext context);

} // namespace vork
