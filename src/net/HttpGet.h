#pragma once

#include <functional>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace vork {

// What a fetch from the update server ended with, as the version checks
// and the downloads report it.
namespace NetCode {
inline constexpr int Ok = 0;
inline constexpr int CannotConnect = -1; // no server set, refused, unreachable, timed out
inline constexpr int NotFound = -2;      // the server has no such file (404)
inline constexpr int BadReply = -3;      // an answer that is not the file asked for
// Any other refusal of the server is its HTTP status (500, 403...).
} // namespace NetCode

// The address of a file on the update server. The server must be reached over
// HTTPS; plain HTTP is accepted only for this machine (a test's own server).
// An empty URL when the server is not set or not allowed.
QUrl updateFileUrl(const QString& server, const QString& path);

// One GET of a small file into memory, with the events the download window
// shows. Each start ends with `finished`, also when the address is refused
// (then after the caller has had the chance to connect).
class HttpGet : public QObject
{
    Q_OBJECT

public:
    struct Result
    {
        int code = NetCode::CannotConnect; // NetCode, or the HTTP status
        int error = 0;                     // what the trace shows: the HTTP status or the network error
        QString text;                      // the reason, for the user
        QByteArray body;

        bool ok() const { return code == NetCode::Ok; }
    };

    explicit HttpGet(QObject* parent = nullptr);
    ~HttpGet() override;

    // Starts fetching `url` (made by updateFileUrl). Ignored while a fetch runs.
    void start(const QUrl& url);
    bool running() const { return m_running; }
    const Result& result() const { return m_result; }

    // Starts fetching `url` and returns when it has ended. Window events run
    // meanwhile, marked as running on top of long work, so that no command
    // starts under the fetch.
    Result fetch(const QUrl& url);

signals:
    void connected();
    void bytesReceived(qint64 bytes);
    void debugText(const QString& text);
    // A failure, with the number and text the trace shows.
    void failed(int error, const QString& text);
    void finished();

private:
    void onMetaData();
    void onFinished();
    // Emits the signals of one of the reply's events. A trace line lets
    // window events run, so the reply's end can arrive inside it: the end is
    // held until the event before it has been told.
    void tell(const std::function<void()>& emitting);
    void finish(Result result);

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    Result m_result;
    bool m_running = false;
    bool m_connected = false;
    bool m_telling = false;
    bool m_endWaiting = false;
};

} // namespace vork
