/*
 * Puts the Prompter's messages and questions on screen as modal Qt dialogs. For the dialog's
 * lifetime, each call lifts any override cursors and holds a WorkInProgress::EventsOnTop. It then
 * turns the dialog's outcome into the Prompter's own answer, or nullopt where the user backed out.
 * Dialogs are parented to the active window, which may be none.
 */
#include "ui/WidgetPrompter.h"

#include "base/WorkInProgress.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QList>
#include <QMessageBox>
#include <QPushButton>

namespace vork {

namespace {
// Lifts every override cursor for the lifetime of a box and puts them back.
class NormalPointer
{
public:
    NormalPointer()
    {
        // Override cursors form a stack. Each one is popped and saved at the front, so the list
        // ends up holding them bottom first.
        while (QGuiApplication::overrideCursor()) {
            m_saved.prepend(*QGuiApplication::overrideCursor());
            QGuiApplication::restoreOverrideCursor();
        }
    }
    ~NormalPointer()
    {
        // Pushing them back in that order leaves the cursor that was on top on top again.
        for (const QCursor& cursor : m_saved)
            QGuiApplication::setOverrideCursor(cursor);
    }
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

private:
    QList<QCursor> m_saved;
};

// Icon::None, and any value not listed, gives a box with no icon.
QMessageBox::Icon toIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

Answer WidgetPrompter::show(const Message& message)
{
    NormalPointer pointer;
    WorkInProgress::EventsOnTop onTop;
    // Messages break lines with carriage returns; show them as line breaks.
    QString text = message.text;
    // "\r\n" is replaced first so it becomes one line break, not two. For example, "a\r\nb\rc"
    // becomes "a\nb\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(toIcon(message.icon), message.title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    struct Choice
    {
        Answer answer;
        QMessageBox::StandardButton button;
    };
    // Each list pairs a Prompter answer with a standard button, so the button clicked maps back to
    // an answer through the same list.
    QList<Choice> choices;
    switch (message.buttons) {
    case Buttons::Ok:
        choices = {{Answer::Ok, QMessageBox::Ok}};
        break;
    case Buttons::OkCancel:
        choices = {{Answer::Ok, QMessageBox::Ok}, {Answer::Cancel, QMessageBox::Cancel}};
        break;
    case Buttons::YesNo:
        choices = {{Answer::Yes, QMessageBox::Yes}, {Answer::No, QMessageBox::No}};
        break;
    case Buttons::YesNoCancel:
        choices = {{Answer::Yes, QMessageBox::Yes},
                   {Answer::No, QMessageBox::No},
                   {Answer::Cancel, QMessageBox::Cancel}};
        break;
    case Buttons::RetryCancel:
        choices = {{Answer::Retry, QMessageBox::Retry}, {Answer::Cancel, QMessageBox::Cancel}};
        break;
    }
    for (const Choice& choice : choices) {
        box.addButton(choice.button);
        // A defaultAnswer that is not among the buttons leaves the box with no explicit default.
        if (choice.answer == message.defaultAnswer)
            box.setDefaultButton(choice.button);
    }
    // For a box built from standard buttons, exec returns the code of the standard button clicked.
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Choice& choice : choices) {
        if (choice.button == clicked)
            return choice.answer;
    }
    // Escape or the close box: the safe answer.
    return message.buttons == Buttons::YesNo ? Answer::No
           : message.buttons == Buttons::Ok  ? Answer::Ok
                                             : Answer::Cancel;
}

std::optional<QString> WidgetPrompter::input(const QString& prompt, const QString& title,
                                             const QString& defaultText)
{
    NormalPointer pointer;
    WorkInProgress::EventsOnTop onTop;
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal,
                                               defaultText, &ok);
    // Cancel gives nullopt. OK with an empty field gives an empty string, which the caller can
    // tell apart from nullopt.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> WidgetPrompter::openFileName(const QString& title, const QString& folder,
                                                    const QString& filter)
{
    NormalPointer pointer;
    WorkInProgress::EventsOnTop onTop;
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
    // The dialog returns an empty path when it is cancelled.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> WidgetPrompter::saveFileName(const QString& title, const QString& folder,
                                                    const QString& filter, const QString& defaultSuffix)
{
    NormalPointer pointer;
    WorkInProgress::EventsOnTop onTop;
    // QFileDialog asks before replacing a file and offers no read-only box.
    QFileDialog dialog(QApplication::activeWindow(), title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The suffix is added to a typed name that has none.
    dialog.setDefaultSuffix(defaultSuffix);
    // An accepted dialog with nothing selected also gives no answer; only the first selected file
    // is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void WidgetPrompter::beep()
{
    QApplication::beep();
}

} // namespace vork
