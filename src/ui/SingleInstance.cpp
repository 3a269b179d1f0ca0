/*
 * Finds an earlier running copy through a named local socket. The name comes from a hash of the
 * user's configuration folder. A second start connects and writes a request, and the first copy,
 * once listen has run, answers each connection by emitting activationRequested.
 */
#include "ui/SingleInstance.h"

#include "base/Prompter.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace vork {

SingleInstance::SingleInstance(QObject* parent) : QObject(parent)
{
    // Hashing keeps the name short and free of path characters; different configuration folders
    // give different names.
    const QByteArray where = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toUtf8();
    m_name = QStringLiteral("vork-") +
             QString::fromLatin1(QCryptographicHash::hash(where, QCryptographicHash::Sha1).toHex().left(16));
}

const QString SingleInstance::kAlreadyOpen =
    QStringLiteral("VORK is already open. Its window has been asked to come to the front.");

bool SingleInstance::handOver(Prompter& prompter)
{
    if (!anotherIsRunning())
        return false;
    prompter.inform(kAlreadyOpen);
    return true;
}

bool SingleInstance::anotherIsRunning()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    // No server answering within half a second counts as no other copy, and handOver then returns
    // false.
    if (!socket.waitForConnected(500))
        return false;
    // The listener never reads this text; any connection raises activationRequested.
    socket.write("activate\n");
    socket.waitForBytesWritten(500);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A failed listen is retried once after the stale socket is removed. A second failure leaves
    // the server not listening, with nothing reported.
    if (!m_server->listen(m_name)) {
        // A socket left by a copy that crashed.
        QLocalServer::removeServer(m_name);
        m_server->listen(m_name);
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            // Each accepted socket deletes itself once the other copy disconnects.
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            emit activationRequested();
        }
    });
}

} // namespace vork
