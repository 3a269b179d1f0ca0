#include "ui/ManagedWindow.h"

#include "base/WorkInProgress.h"
#include "ui/WindowRoutines.h"

#include <QCloseEvent>

namespace vork {

ManagedWindow::ManagedWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void ManagedWindow::closeByProgram()
{
    m_closingByProgram = true;
    close();
}

void ManagedWindow::disableCloseCommand()
{
    m_closeDisabled = true;
    // Only a title and the minimise button: no close box, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
}

void ManagedWindow::closeEvent(QCloseEvent* event)
{
    if (!m_closingByProgram) {
        // A close box must not pull a screen from under long work either.
        if (m_closeDisabled || WorkInProgress::active()) {
            event->ignore();
            return;
        }
        userClosed();
    }
    event->accept();
}

void ManagedWindow::setVisible(bool visible)
{
    // Qt fits a window to its contents when shown only if nobody sized it;
    // the first showEvent would fit it regardless.
    if (visible && !m_centred)
        m_sizedBeforeShown = testAttribute(Qt::WA_Resized);
    QWidget::setVisible(visible);
}

void ManagedWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        centreOnScreen(this, m_sizedBeforeShown ? WindowSize::Keep : WindowSize::FitContents);
    }
}

} // namespace vork
