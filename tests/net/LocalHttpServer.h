#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace vork::test {

// A small HTTP server on 127.0.0.1 for the update server's files. It answers
// GET from a thread of its own, so that it also serves a child process the
// test waits for without running events.
class LocalHttpServer
{
public:
    LocalHttpServer()
    {
        m_server.moveToThread(&m_thread);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_server, [this] { m_server.listen(QHostAddress::LocalHost); }, Qt::BlockingQueuedConnection);
        m_port = m_server.serverPort();
    }
    ~LocalHttpServer()
    {
        // Ended in its own thread, and handed back, so that nothing of it is
        // torn down from another.
        QThread* home = QThread::currentThread();
        QMetaObject::invokeMethod(
            &m_server,
            [this, home] {
                m_server.close();
                qDeleteAll(m_server.findChildren<QTcpSocket*>());
                m_server.moveToThread(home);
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Serves `body` at `path` (a path not served answers 404).
    void serve(const QString& path, const QByteArray& body, int status = 200)
    {
        QMutexLocker lock(&m_mutex);
        m_files[path] = {status, body};
    }
    // "http://127.0.0.1:PORT", the update server's address.
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    // The paths asked for, in order.
    QStringList requests() const
    {
        QMutexLocker lock(&m_mutex);
        return m_requests;
    }

    // An address where nothing listens: a port that was just free.
    static QString closedPortUrl()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1").arg(port);
    }

private:
    struct File
    {
        int status;
        QByteArray body;
    };

    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        }
    }

    void answer(QTcpSocket* socket)
    {
        QByteArray& request = m_partial[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        m_partial.remove(socket);
        const QString path = words.size() > 1 ? QString::fromLatin1(words.at(1)) : QString();
        File file{404, QByteArray("not here")};
        {
            QMutexLocker lock(&m_mutex);
            m_requests << path;
            if (words.value(0) == "GET" && m_files.contains(path))
                file = m_files.value(path);
        }
        const QByteArray reason = file.status == 200 ? "OK" : file.status == 404 ? "Not Found" : "Error";
        socket->write("HTTP/1.1 " + QByteArray::number(file.status) + ' ' + reason +
                      "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                      QByteArray::number(file.body.size()) + "\r\nConnection: close\r\n\r\n" + file.body);
        socket->disconnectFromHost();
    }

    QThread m_thread;
    QTcpServer m_server;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QHash<QString, File> m_files;
    QStringList m_requests;
    QHash<QTcpSocket*, QByteArray> m_partial;
};

} // namespace vork::test
