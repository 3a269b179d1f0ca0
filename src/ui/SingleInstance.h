#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace vork {

class Prompter;

// One running copy per user and configuration: a second start asks the first
// to come to the front and ends.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QObject* parent = nullptr);

    static const QString kAlreadyOpen;

    // True when another copy answered (it has been asked to come forward).
    bool anotherIsRunning();
    // When another copy runs: tells the user so (its window may not come to
    // the front where the desktop keeps the focus) and returns true.
    bool handOver(Prompter& prompter);
    // Starts answering later starts.
    void listen();

signals:
    void activationRequested();

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};

} // namespace vork
