#pragma once

#include <initializer_list>
#include <QString>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace vork {

// Places a window that is neither minimised nor maximised in the middle of
// its screen, first fitting it to its contents or keeping its size (as far
// as the screen holds it).
enum class WindowSize
{
    FitContents,
    Keep,
};
void centreOnScreen(QWidget* window, WindowSize size = WindowSize::FitContents);
// Centred across the screen at its top: the draft room's screens, with room below.
void placeAcrossTop(QWidget* window);

// Shows a text in the small tip window at the mouse pointer, without taking
// the focus; an empty text hides it.
void showTip(const QString& text);

// Lets window events run until the clock has moved on.
void pauseBriefly();

// Moves every complete line (ended by CR LF) of `text` into the list as a new,
// selected line; what follows the last line break stays in `text`.
void appendTrace(QListWidget* list, QString& text);

// The screen conventions, installed once per screen:
// - an edit box's whole text is selected when it is entered;
// - the status line shows the "statusHint" property of the focused control;
// - Enter presses the OK button and Escape the closing button (either may be null).
void selectAllOnEntry(QWidget* window);
void showStatusHints(QWidget* window, QLabel* statusLine);
void mapEnterEscape(QWidget* window, QAbstractButton* okButton, QAbstractButton* closeButton);
void setStatusHint(QWidget* control, const QString& hint);
// The sunken status line at the bottom of a screen.
QLabel* makeStatusLine(QWidget* parent);
// A button that is not pressed by Enter (screens map Enter themselves).
QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent,
                        const QString& statusHint = {});

// A row of buttons kept to the right edge of a dialog.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons);

// Enter in an edit box, combo box or check box moves to the next field, as Tab does.
void enterMovesToNextField(QWidget* window);

} // namespace vork
