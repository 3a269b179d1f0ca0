#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;

namespace vork {

class HttpGet;

// The small window shown while a file comes from the update server
// (frmInternet): what is being done and the bytes received so far, with a
// hidden trace of the transfer's events. It holds the rest of the program
// still until it is closed, and has no close box: the download closes it.
class InternetWindow : public QDialog
{
    Q_OBJECT

public:
    explicit InternetWindow(QWidget* parent = nullptr);

    // Adds a line to the trace.
    void trace(const QString& line);
    // Shows the events of a fetch: connected, received, failures, debug
    // texts and the byte counter.
    void watch(HttpGet& get);
    void showBytes(qint64 bytes);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_bytes;
    QListWidget* m_trace;
    QString m_pending; // what the trace has not taken yet
};

} // namespace vork
