#pragma once

#include <QString>

namespace vork {

// The startup choice kept in the master database's defaultdb table. Each use
// opens draft.mdb exclusively and closes it again.
class MasterDb
{
public:
    struct StartupChoice
    {
        bool automatic = false; // "Automatically choose league database on startup"
        QString fileName;       // empty when none was chosen
    };

    explicit MasterDb(QString masterPath) : m_path(std::move(masterPath)) {}

    // Creates defaultdb when missing and gives it its one row.
    void ensureDefaultRow();
    StartupChoice read();
    void setAutomatic(bool automatic);
    void setStartup(bool automatic, const QString& fileName);

private:
    QString m_path;
};

} // namespace vork
