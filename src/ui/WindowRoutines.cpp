/*
 * Holds helpers that screens apply to their own windows. Some place a window on its screen. Others
 * change how keys and focus behave, through event filters and shortcuts owned by the window.
 * Others show hints in a status line or a floating tip, or pump events briefly during long loops.
 * Hints are stored as a dynamic property on a control and read back whenever focus moves.
 */
#include "ui/WindowRoutines.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

namespace vork {

namespace {
// The dynamic property under which setStatusHint stores a hint and showStatusHints reads it.
const char* const kStatusHint = "statusHint";

class SelectAllFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // Queued: the click that gave the focus would otherwise place the cursor.
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, edit, &QLineEdit::selectAll);
            else if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched))
                QTimer::singleShot(0, spin, &QAbstractSpinBox::selectAll);
        }
        // The event is never consumed, so the field still takes its focus normally.
        return false;
    }
};

class EnterAsTabFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // The isWidgetType check makes the static_cast below valid.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched->isWidgetType()) {
                // As Tab does: past labels, hidden and disabled widgets to the next that takes focus.
                auto* from = static_cast<QWidget*>(watched);
                QWidget* next = from->nextInFocusChain();
                // Also skips widgets of other windows and widgets that pass their focus to a
                // proxy. The walk stops on coming back round to the start widget, so with no other
                // field the focus stays put.
                while (next != from &&
                       (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled() ||
                        next->focusProxy() || next->window() != from->window()))
                    next = next->nextInFocusChain();
                next->setFocus(Qt::TabFocusReason);
                // Returning true eats the key, so Enter reaches neither the field nor a default
                // button.
                return true;
            }
        }
        return false;
    }
};

class TipWindow : public QWidget
{
public:
    // A parentless tooltip window shown without activation, so the window the user is typing in
    // keeps the focus.
    TipWindow() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        setObjectName(QStringLiteral("TipWindow"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(255, 255, 225));
        colours.setColor(QPalette::WindowText, Qt::black);
        setPalette(colours);
        m_label = new QLabel(this);
        m_label->setObjectName(QStringLiteral("TipLabel"));
        m_label->move(3, 2);
    }
    void showText(const QString& text)
    {
        // Hidden first so that a tip already showing moves to the new size and position.
        hide();
        m_label->setText(text);
        m_label->adjustSize();
        resize(m_label->width() + 6, m_label->height() + 4);
        const QPoint at = QCursor::pos();
        // The tip's left edge is at the pointer's x, 25 pixels above the pointer.
        move(at.x(), at.y() - 25);
        raise();
        show();
    }

private:
    QLabel* m_label;
};
} // namespace

void centreOnScreen(QWidget* window, WindowSize size)
{
    // Minimised and maximised windows are left where they are.
    if (window->isMinimized() || window->isMaximized())
        return;
    // With FitContents, the window is sized to its contents before being centred.
    if (size == WindowSize::FitContents)
        window->adjustSize();
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // With Keep, a window larger than the available area is shrunk to fit it.
    if (size == WindowSize::Keep)
        window->resize(window->size().boundedTo(screen->availableSize()));
    QRect frame = window->frameGeometry();
    // The whole frame, title bar included, is centred in the available area, which leaves out task
    // bars.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void placeAcrossTop(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    frame.moveTop(area.top());
    window->move(frame.topLeft());
    // On its first showing the window manager has not framed it yet: its
    // title bar would land above the screen. Once framed, it goes down
    // by what the frame added on top.
    if (window->frameGeometry().top() == window->geometry().top()) {
        // The frame is measured again after 200 ms. For example, an area top of 0 and a frame top
        // of -30 move the window down 30.
        QTimer::singleShot(200, window, [window, top = area.top()] {
            const int above = top - window->frameGeometry().top();
            if (above > 0)
                window->move(window->pos() + QPoint(0, above));
        });
    }
}

void showTip(const QString& text)
{
    // A single tip window serves the whole program and is made on first use; the QPointer becomes
    // null if it is destroyed.
    static QPointer<QWidget> tip;
    // Empty text hides the tip rather than showing an empty box.
    if (text.isEmpty()) {
        if (tip)
            tip->hide();
        return;
    }
    if (!tip)
        tip = new TipWindow;
    static_cast<TipWindow*>(tip.data())->showText(text);
}

void pauseBriefly()
{
    QElapsedTimer clock;
    clock.start();
    do {
        // Processes events in slices of at most 5 ms until at least 1 ms has passed, so events
        // always get at least one pass.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (clock.elapsed() < 1);
}

// text is consumed. Each complete line becomes a list row, and the newest row is selected so it
// scrolls into view.
void appendTrace(QListWidget* list, QString& text)
{
    const QLatin1String lineEnd("\r\n");
    // For example, "a\r\nb" adds "a" and leaves "b" in text for the next call, while "ab" becomes
    // "ab\r\n", is added, and leaves text empty.
    if (!text.contains(lineEnd))
        text += lineEnd;
    qsizetype at;
    while ((at = text.indexOf(lineEnd)) >= 0) {
        list->addItem(text.left(at));
        list->setCurrentRow(list->count() - 1);
        text = text.mid(at + 2);
    }
    // Lets the list repaint while a long loop is running.
    QCoreApplication::processEvents();
}

void selectAllOnEntry(QWidget* window)
{
    // One filter, owned by the window, serves every field. Fields created after this call are not
    // covered.
    auto* filter = new SelectAllFilter(window);
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        edit->installEventFilter(filter);
    for (QAbstractSpinBox* spin : window->findChildren<QAbstractSpinBox*>())
        spin->installEventFilter(filter);
}

QLabel* makeStatusLine(QWidget* parent)
{
    auto* status = new QLabel(parent);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setFrameShape(QFrame::Panel);
    status->setFrameShadow(QFrame::Sunken);
    // The height is one line of text plus room for the sunken frame.
    status->setMinimumHeight(status->fontMetrics().height() + 6);
    return status;
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent,
                        const QString& statusHint)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Not auto-default, so in a dialog a focused button does not become the default button for
    // Enter.
    button->setAutoDefault(false);
    if (!statusHint.isEmpty())
        setStatusHint(button, statusHint);
    return button;
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right end of the row.
    row->addStretch();
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

void enterMovesToNextField(QWidget* window)
{
    auto* filter = new EnterAsTabFilter(window);
    for (QWidget* field : window->findChildren<QWidget*>()) {
        // Buttons and lists are not covered and keep their own Enter. In a plain text edit, Enter
        // moves on instead of starting a new line.
        if (qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field) ||
            qobject_cast<QCheckBox*>(field) || qobject_cast<QPlainTextEdit*>(field))
            field->installEventFilter(filter);
    }
}

void setStatusHint(QWidget* control, const QString& hint)
{
    control->setProperty(kStatusHint, hint);
}

void showStatusHints(QWidget* window, QLabel* statusLine)
{
    // The status line is the connection's context, so the connection ends when the status line is
    // destroyed.
    QObject::connect(qApp, &QApplication::focusChanged, statusLine,
                     [window, statusLine](QWidget*, QWidget* now) {
                         // When focus moves into another window, the status line is left as it is.
                         if (!now || now->window() != window)
                             return;
                         // Climbs from the focused widget up to the window, so a hint on a
                         // container covers its children. The nearest hint wins, and with no hint
                         // the line is cleared.
                         for (QWidget* w = now; w && w != window; w = w->parentWidget()) {
                             const QVariant hint = w->property(kStatusHint);
                             if (hint.isValid()) {
                                 statusLine->setText(hint.toString());
                                 return;
                             }
                         }
                         statusLine->clear();
                     });
}

void mapEnterEscape(QWidget* window, QAbstractButton* okButton, QAbstractButton* closeButton)
{
    if (okButton) {
        for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
            // Both Return and the keypad Enter get a shortcut in the window's context. A disabled
            // or hidden button is not clicked.
            auto* shortcut = new QShortcut(QKeySequence(key), window);
            QObject::connect(shortcut, &QShortcut::activated, okButton, [okButton] {
                if (okButton->isEnabled() && okButton->isVisible())
                    okButton->click();
            });
        }
    }
    if (closeButton) {
        // Escape clicks closeButton under the same enabled and visible checks.
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        QObject::connect(shortcut, &QShortcut::activated, closeButton, [closeButton] {
            if (closeButton->isEnabled() && closeButton->isVisible())
                closeButton->click();
        });
    }
}

} // namespace vork
