#pragma once

#include "ui/ManagedWindow.h"

#include <functional>
#include <initializer_list>
#include <QList>
#include <utility>

class QCheckBox;
class QGroupBox;
class QLayout;
class QPushButton;
class QRadioButton;

namespace vork {

class Prompter;
struct League;
struct ReportRequest;

// What the Reporting Menu's dialogs share: their options above "&Execute",
// which runs the report and leaves the dialog up, and "E&xit", which goes
// back to the menu. Enter presses "&Execute" and Escape "E&xit".
class ReportDialog : public ManagedWindow
{
    Q_OBJECT

public:
    // Runs the report of the options chosen; a click that arrives while one
    // runs is dropped.
    void execute();
    void exitDialog();

protected:
    ReportDialog(League& league, Prompter& prompter, std::function<void()> leave, const QString& formName,
                 const QString& caption);

    // Lays out the options above the buttons and installs the screen conventions.
    void setOptions(QLayout* options);
    // Runs the report, under the error trap.
    virtual void runReport() = 0;
    // Runs a request and sends it where the Reporting Menu says.
    void send(const ReportRequest& request);

    League& m_league;
    Prompter& m_prompter;

private:
    std::function<void()> m_leave;
    QPushButton* m_execute;
    QPushButton* m_exit;
    bool m_running = false;
};

// A frame of options (control name, caption), the first one chosen.
QGroupBox* optionFrame(const QString& caption,
                       std::initializer_list<std::pair<const char*, const char*>> options,
                       QList<QRadioButton*>& buttons, QWidget* parent);

// A check box, ticked or not.
QCheckBox* makeCheckBox(const char* name, const QString& caption, bool ticked, QWidget* parent);

} // namespace vork
