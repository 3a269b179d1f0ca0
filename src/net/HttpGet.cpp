/*
 * Fetches one file with QNetworkAccessManager and turns the reply into a Result: a NetCode, an
 * error number, a text and the body. start() checks the address, sends the GET and ties the
 * reply's events to handlers; fetch() wraps start() in a local event loop that quits on finished.
 * Each reply event is emitted inside tell(). A reply end that arrives while a signal is still
 * being emitted only sets m_endWaiting, and the outermost tell() runs onFinished afterwards.
 * finish() stores the result, clears m_running and emits failed before finished.
 */
#include "net/HttpGet.h"

#include "base/WorkInProgress.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace vork {

namespace {
// A server that says nothing for this long is given up (the download's
// time-out of old).
constexpr int kTimeoutMs = 30'000;

bool isThisMachine(const QString& host)
{
    return host == u"127.0.0.1" || host.compare(u"localhost", Qt::CaseInsensitive) == 0 || host == u"::1";
}
} // namespace

QUrl updateFileUrl(const QString& server, const QString& path)
{
    QString base = server.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.isEmpty())
        return {};
    QUrl url(base, QUrl::StrictMode);
    // A bare server is required: a host, with no query or fragment for the path to land behind.
    if (!url.isValid() || url.host().isEmpty() || url.hasQuery() || url.hasFragment())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != u"https" && !(scheme == u"http" && isThisMachine(url.host())))
        return {};
    url.setPath(url.path() + path);
    return url;
}

HttpGet::HttpGet(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {}

HttpGet::~HttpGet()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void HttpGet::start(const QUrl& url)
{
    // A second start while one runs is dropped; the running fetch keeps its result.
    if (m_running)
        return;
    m_running = true;
    m_connected = false;
    m_endWaiting = false;
    m_result = {};
    if (url.isEmpty() || !url.isValid()) {
        Result refused;
        refused.code = NetCode::CannotConnect;
        refused.error = NetCode::CannotConnect;
        refused.text = QStringLiteral("No update server is set, or it is not an https:// address");
        emit debugText(refused.text);
        // The refusal finishes on the next turn of the event loop. m_running therefore stays true
        // after start() returns, so fetch() enters its loop and callers that connect after start()
        // still get finished.
        QTimer::singleShot(0, this, [this, refused] { finish(refused); });
        return;
    }
    QNetworkRequest request(url);
    // Thirty seconds without data aborts the transfer as a cancelled operation, which onFinished
    // reports as the server not answering in time.
    request.setTransferTimeout(kTimeoutMs);
    // AlwaysNetwork makes every fetch go to the server, never to a cached copy.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    emit debugText(QStringLiteral("GET ") + url.toDisplayString());
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpGet::onMetaData);
    connect(m_reply, &QNetworkReply::downloadProgress, this,
            [this](qint64 received, qint64) { tell([&] { emit bytesReceived(received); }); });
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl& to) {
        tell([&] { emit debugText(QStringLiteral("Redirected to ") + to.toDisplayString()); });
    });
    connect(m_reply, &QNetworkReply::finished, this, &HttpGet::onFinished);
}

HttpGet::Result HttpGet::fetch(const QUrl& url)
{
    QEventLoop loop;
    connect(this, &HttpGet::finished, &loop, &QEventLoop::quit);
    start(url);
    if (m_running) {
        WorkInProgress::Scope work;
        WorkInProgress::EventsOnTop onTop;
        loop.exec();
    }
    return m_result;
}

void HttpGet::onMetaData()
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Metadata that carries no HTTP status yet is skipped.
    if (!status.isValid())
        return;
    const QString line = QStringLiteral("HTTP %1 %2")
                             .arg(status.toInt())
                             .arg(m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    tell([&] {
        emit debugText(line);
        // connected is emitted once per start, at the first status line.
        if (!m_connected) {
            m_connected = true;
            emit connected();
        }
    });
}

void HttpGet::tell(const std::function<void()>& emitting)
{
    // Nested calls only run their emitting; the outermost one clears the flag and runs a reply end
    // that was held meanwhile.
    const bool outermost = !m_telling;
    m_telling = true;
    emitting();
    if (!outermost)
        return;
    m_telling = false;
    if (m_endWaiting) {
        m_endWaiting = false;
        onFinished();
    }
}

void HttpGet::onFinished()
{
    if (m_telling) {
        m_endWaiting = true;
        return;
    }
    QNetworkReply* reply = m_reply;
    // m_reply is cleared before anything else, so the destructor never aborts a reply that has
    // ended. deleteLater is used because this runs inside the reply's own signal.
    m_reply = nullptr;
    reply->deleteLater();
    Result result;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError) {
        result.code = NetCode::Ok;
        result.body = reply->readAll();
    } else if (status >= 400) {
        // A 404 becomes NotFound, while any other status of 400 or more, such as 500, is itself
        // the code.
        result.code = status == 404 ? NetCode::NotFound : status;
        result.error = status;
        result.text = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    } else {
        // Errors below 200 are the connection's and the proxy's.
        result.code = error < QNetworkReply::ContentAccessDenied ? NetCode::CannotConnect : NetCode::BadReply;
        result.error = static_cast<int>(error);
        // A cancelled operation is what the transfer time-out produces, so it gets its own text.
        result.text = error == QNetworkReply::OperationCanceledError
                          ? QStringLiteral("The server did not answer in time")
                          : reply->errorString();
    }
    finish(result);
}

void HttpGet::finish(Result result)
{
    m_result = std::move(result);
    m_running = false;
    if (!m_result.ok())
        emit failed(m_result.error, m_result.text);
    emit finished();
}

} // namespace vork
