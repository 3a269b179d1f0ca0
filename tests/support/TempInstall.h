#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace vork {
struct League;
}

namespace vork::test {

// A fresh install folder holding a copy of the built master database (2006),
// and of the masters of `moreSeasons` when asked, with the configuration
// store pointed at a folder of its own for its lifetime.
class TempInstall
{
public:
    explicit TempInstall(const QList<int>& moreSeasons = {});
    ~TempInstall();
    TempInstall(const TempInstall&) = delete;
    TempInstall& operator=(const TempInstall&) = delete;

    QString path() const; // with trailing separator
    QString file(const QString& name) const { return path() + name; }
    QString masterPath() const { return file(QStringLiteral("draft.mdb")); }
    // Creates NAME.vrk the way the "Enter League Name" dialog does, from the
    // master of `season` (0: the newest here).
    QString createLeague(const QString& name, int season = 0) const;
    // Creates NAME.vrk and opens it as OpenLeague does, into `league`.
    void openLeague(League& league, const QString& name) const;
    // Points rootdir at this folder (or removes the value when empty).
    void setRootDir(const QString& value) const;

    // The folder of the configuration store ($XDG_CONFIG_HOME while it lives).
    QString configPath() const { return m_config.path(); }

    // The master the build made for a season: 2006 (draft.mdb) or 2025.
    static QString builtMasterPath(int season = 2006);
    // Points the configuration store and $XDG_CONFIG_HOME at a folder.
    // QSettings reads $XDG_CONFIG_HOME only once per process, so the path is
    // set explicitly too.
    static void useConfigFolder(const QString& folder);

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_config;
    QString m_previousConfig;
};

} // namespace vork::test
