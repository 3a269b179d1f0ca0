/*
 * Builds the status dialog once and reuses it across runs. begin shows it and takes a
 * work-in-progress scope, step lets events through so a Cancel click is seen, and finish hides it
 * and drops the scope. Cancel only sets a flag that the running work polls through cancelled.
 */
#include "ui/StatusWindow.h"

#include "ui/WindowRoutines.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vork {

StatusWindow::StatusWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("UFPStatus"));
    setWindowModality(Qt::ApplicationModal);
    m_line1 = new QLabel(this);
    m_line1->setObjectName(QStringLiteral("Label1"));
    m_line2 = new QLabel(this);
    m_line2->setObjectName(QStringLiteral("Label2"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setRange(0, 100);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Command1"));
    // The click only sets the flag; the work itself must check cancelled and stop.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_line1);
    layout->addWidget(m_line2);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignCenter);
    setMinimumWidth(320);
}

void StatusWindow::begin(const QString& caption, const QString& line1, const QString& line2)
{
    setWindowTitle(caption);
    m_line1->setText(line1);
    m_line2->setText(line2);
    m_bar->setValue(0);
    // A begin while the window is already shown only relabels it and resets the bar. The cancel
    // flag and the scope are kept, so several phases can run under one window.
    if (!isVisible()) {
        m_cancelled = false;
        if (!m_work)
            m_work.emplace();
        show();
        centreOnScreen(this);
    }
    // Painted at once and events let through, because the caller keeps working without returning
    // to the event loop.
    repaint();
    WorkInProgress::letEventsRun();
}

void StatusWindow::setPercent(int percent)
{
    m_bar->setValue(percent);
}

void StatusWindow::step()
{
    WorkInProgress::letEventsRun();
}

void StatusWindow::finish()
{
    hide();
    // Dropping the scope ends the work-in-progress mark, so the screens beneath accept commands
    // again.
    m_work.reset();
}

void StatusWindow::showLinesOnly()
{
    // begin never shows these again, so they stay hidden for later runs on this window.
    m_bar->hide();
    m_cancel->hide();
}

void StatusWindow::closeEvent(QCloseEvent* event)
{
    // No close box: the run ends it.
    event->ignore();
}

} // namespace vork
