/*
 * Builds the fixed-size, application-modal download window: a bold message, a byte counter and a
 * hidden trace list. Closing and Escape are both refused, so only the code that showed the window
 * can hide it. watch() links one HttpGet's signals to trace lines and the counter. trace() adds
 * each line to m_pending, which appendTrace receives.
 */
#include "net/InternetWindow.h"

#include "net/HttpGet.h"
#include "ui/WindowRoutines.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace vork {

InternetWindow::InternetWindow(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmInternet"));
    setWindowTitle(QStringLiteral("Internet"));
    setWindowModality(Qt::ApplicationModal);

    auto* message = new QLabel(QStringLiteral("Downloading player database ... Please Wait"), this);
    message->setObjectName(QStringLiteral("Label1"));
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    auto* progress = new QLabel(QStringLiteral("Progress:"), this);
    progress->setObjectName(QStringLiteral("Label6"));
    m_bytes = new QLabel(QStringLiteral("0 Bytes"), this);
    m_bytes->setObjectName(QStringLiteral("Label7"));
    // The counter is wide enough for a nine-digit count, so the fixed-size window does not grow as
    // digits arrive.
    m_bytes->setMinimumWidth(m_bytes->fontMetrics().horizontalAdvance(QStringLiteral("000,000,000 Bytes")));
    m_trace = new QListWidget(this);
    m_trace->setObjectName(QStringLiteral("listTrace"));
    m_trace->hide();

    auto* counter = new QGridLayout;
    counter->addWidget(progress, 0, 0);
    counter->addWidget(m_bytes, 0, 1);
    counter->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(message);
    layout->addLayout(counter);
    layout->addWidget(m_trace);
    // SetFixedSize keeps the window at its layout's size hint, and the hidden trace takes no room.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void InternetWindow::trace(const QString& line)
{
    m_pending += line;
    appendTrace(m_trace, m_pending);
}

void InternetWindow::watch(HttpGet& get)
{
    connect(&get, &HttpGet::connected, this, [this] { trace(QStringLiteral("Connected!")); });
    connect(&get, &HttpGet::failed, this, [this](int error, const QString& text) {
        trace(QStringLiteral("Async Error (%1) %2").arg(error).arg(text));
    });
    connect(&get, &HttpGet::debugText, this,
            [this](const QString& text) { trace(QStringLiteral("Debug: ") + text); });
    connect(&get, &HttpGet::bytesReceived, this, &InternetWindow::showBytes);
    // The lambda reads get, which is also the sender, so the connection ends when get is destroyed
    // and it never reads a dead object.
    connect(&get, &HttpGet::finished, this, [this, &get] {
        if (get.result().ok())
            trace(QStringLiteral("File received successfully!"));
    });
}

void InternetWindow::showBytes(qint64 bytes)
{
    // The count is plain, with no separators: 12345 shows as "12345 Bytes".
    m_bytes->setText(QString::number(bytes) + QStringLiteral(" Bytes"));
}

void InternetWindow::closeEvent(QCloseEvent* event)
{
    // No close box: the download ends it.
    event->ignore();
}

void InternetWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring comes after the base show, once the window has its size.
    centreOnScreen(this);
}

void InternetWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape would reject the dialog under the download.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vork
