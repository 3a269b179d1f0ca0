#pragma once

#include "net/HttpGet.h"

#include <optional>
#include <QObject>
#include <QString>

namespace vork {

// The version text the update server publishes: its first line is the
// version; the lines after it, when there, the download address and two
// more texts for the user.
struct PublishedVersion
{
    QString version;
    QString downloadAddress;
    QString text1;
    QString text2;
};

// Nothing when the file holds no version (empty first line).
std::optional<PublishedVersion> parsePublishedVersion(const QByteArray& file);

// Orders two version texts: part by part between the dots, numerically where
// both parts are numbers, else as text without regard to case; a missing part
// counts as 0. Negative when `a` is older, 0 when equal, positive when newer.
int compareVersions(const QString& a, const QString& b);

struct VersionCheckResult
{
    enum class Outcome
    {
        Newer,
        Same, // also when the server's version is older than ours
        Failed
    };
    Outcome outcome = Outcome::Failed;
    int code = NetCode::CannotConnect; // Failed: NetCode or the HTTP status
    PublishedVersion remote;
};

// Asks the update server for a version text and compares it with ours
// (WebVrChk1). Set the address and the local version, then start; `done`
// follows once.
class VersionCheck : public QObject
{
    Q_OBJECT

public:
    explicit VersionCheck(QObject* parent = nullptr);

    void setAddress(const QString& server, const QString& path) { m_url = updateFileUrl(server, path); }
    void setLocalVersion(const QString& version) { m_localVersion = version; }
    QString localVersion() const { return m_localVersion; }

    // Ignored while a check runs.
    void start();
    bool running() const { return m_get->running(); }

    // Starts the check and returns its result once it has ended (window
    // events run meanwhile).
    VersionCheckResult checkNow();

    VersionCheckResult resultOf(const HttpGet::Result& fetched) const;

signals:
    void done(const vork::VersionCheckResult& result);

private:
    HttpGet* m_get;
    QUrl m_url;
    QString m_localVersion;
};

} // namespace vork
