/*
 * Base of the report option dialogs. A subclass builds its option widgets, passes their layout to
 * setOptions and implements runReport, which calls send to run a request and deliver it. execute
 * uses m_running to refuse re-entry, disables both buttons while the report runs, and restores
 * them and the focus afterwards. exitDialog does nothing while a report runs; otherwise it closes
 * the window and then calls the leave callback. The free helpers build radio frames and check
 * boxes for subclasses.
 */
#include "reports/ReportDialog.h"

#include "base/CommonErrorHandler.h"
#include "draft/BusyGuard.h"
#include "reports/ReportDestinations.h"
#include "reports/ReportRequests.h"
#include "ui/WindowRoutines.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace vork {

// The buttons are created here, before any option widget exists, which is why setOptions rebuilds
// the tab order afterwards.
ReportDialog::ReportDialog(League& league, Prompter& prompter, std::function<void()> leave,
                           const QString& formName, const QString& caption)
    : m_league(league), m_prompter(prompter), m_leave(std::move(leave))
{
    setObjectName(formName);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    disableCloseCommand();
    m_execute = makeButton(QStringLiteral("Command3D1"), QStringLiteral("&Execute"), this);
    m_exit = makeButton(QStringLiteral("Command3D2"), QStringLiteral("E&xit"), this);
    for (QPushButton* button : {m_execute, m_exit})
        button->setMinimumWidth(100);
    connect(m_execute, &QPushButton::clicked, this, &ReportDialog::execute);
    connect(m_exit, &QPushButton::clicked, this, &ReportDialog::exitDialog);
}

// Must be called after every option widget exists: it sets the dialog's top-level layout, and the
// tab chain covers only the children present at that moment.
void ReportDialog::setOptions(QLayout* options)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addSpacing(6);
    layout->addLayout(buttonRow({m_execute, m_exit}));
    // Wide enough for the caption beside the title bar's buttons.
    QFont titleFont = font();
    titleFont.setBold(true);
    // Example: a bold title 200 pixels wide sets a minimum width of 360 pixels.
    layout->addStrut(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 160);
    // The dialog takes its layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The buttons were made first: the focus starts on the options, and Tab
    // reaches the buttons after them.
    QWidget* first = nullptr;
    QWidget* previous = nullptr;
    // Every descendant that takes Tab focus, other than the two buttons, is chained to the next in
    // the order findChildren returns them.
    for (QWidget* field : findChildren<QWidget*>()) {
        if (field == m_execute || field == m_exit || !(field->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            setTabOrder(previous, field);
        else
            first = field;
        previous = field;
    }
    if (previous)
        setTabOrder(previous, m_execute);
    setTabOrder(m_execute, m_exit);
    if (first)
        first->setFocus();
    selectAllOnEntry(this);
    mapEnterEscape(this, m_execute, m_exit);
}

// When the guard is not entered, a report is already running and this click is dropped.
void ReportDialog::execute()
{
    BusyGuard guard(m_running);
    if (!guard.entered())
        return;
    // Neither button takes a click until the report has gone out; the
    // focus comes back to where it was.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    m_execute->setEnabled(false);
    m_exit->setEnabled(false);
    // The scope guard re-enables both buttons however runCommand returns, and gives focus back
    // only if this dialog is still the active window.
    const auto enabled = qScopeGuard([this, focus] {
        m_execute->setEnabled(true);
        m_exit->setEnabled(true);
        if (focus && isActiveWindow())
            focus->setFocus();
    });
    runCommand(m_prompter, m_league, [this] { runReport(); });
}

void ReportDialog::exitDialog()
{
    if (m_running)
        return;
    // The callback is copied to a local first, so it is called from the copy rather than from a
    // member of the closed window.
    const std::function<void()> leave = m_leave;
    closeByProgram();
    if (leave)
        leave();
}

void ReportDialog::send(const ReportRequest& request)
{
    ReportDestinations::run(this, m_league, m_prompter, request);
}

// Appends to buttons, so callers pass an empty list for the indexes to match the option order. The
// first button in the list is checked, and the trailing stretch keeps the buttons at the top when
// frames side by side differ in height.
QGroupBox* optionFrame(const QString& caption,
                       std::initializer_list<std::pair<const char*, const char*>> options,
                       QList<QRadioButton*>& buttons, QWidget* parent)
{
    auto* frame = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(frame);
    for (const auto& [name, text] : options) {
        auto* option = new QRadioButton(QString::fromLatin1(text), frame);
        option->setObjectName(QString::fromLatin1(name));
        layout->addWidget(option);
        buttons << option;
    }
    layout->addStretch();
    if (!buttons.isEmpty())
        buttons.first()->setChecked(true);
    return frame;
}

QCheckBox* makeCheckBox(const char* name, const QString& caption, bool ticked, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(ticked);
    return box;
}

} // namespace vork
