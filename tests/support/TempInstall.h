#pragma once

#include <QString>
#include <QTemporaryDir>

namespace vork {
struct League;
}

namespace vork::test {

// A fresh install folder holding a copy of the built master database, with
// the configuration store pointed at a folder of its own.
class TempInstall
{
public:
    TempInstall();

    QString path() const; // with trailing separator
    QString file(const QString& name) const { return path() + name; }
    QString masterPath() const { return file(QStringLiteral("draft.mdb")); }
    // Creates NAME.vrk the way the "Enter League Name" dialog does.
    QString createLeague(const QString& name) const;
    // Creates NAME.vrk and opens it as OpenLeague does, into `league`.
    void openLeague(League& league, const QString& name) const;
    // Points rootdir at this folder (or removes the value when empty).
    void setRootDir(const QString& value) const;

    static QString builtMasterPath();

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_config;
};

} // namespace vork::test
