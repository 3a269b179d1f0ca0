#pragma once

#include <functional>
#include <QString>

class QPrinter;
class QWidget;

namespace vork {

class Prompter;
class ReportError;
struct League;
struct ReportContent;
struct ReportRequest;

// Where the Reporting Menu sends reports (League::reportOutput).
enum class ReportDestination
{
    Preview = 1,
    Printer = 2,
    ExportFile = 3,
    PlainTextHtml = 4,
};

// The report engine's screens: one report run on the open league and sent
// where the league's report output says, with the hourglass throughout.
namespace ReportDestinations {

// Runs `request` and delivers it: a preview window of its own (no parent,
// the title as caption), the printer with League::reportCopies copies, the
// export dialog, or the "Save Plain-Text HTML As" dialog. A ReportError is
// shown as "Report Failed" and gives false; a cancelled save dialog gives
// false and says nothing.
bool run(QWidget* parent, League& league, Prompter& prompter, const ReportRequest& request);

// Sends content already run to a destination (what run() does once the job ran).
// `groupTree`: the preview window shows the report's groups beside its pages.
bool deliver(QWidget* parent, League& league, Prompter& prompter, const ReportContent& content,
             ReportDestination destination, bool groupTree = false);

// "Report Failed": "Error Code: " and "Error String: ", warning icon.
void showFailure(Prompter& prompter, const ReportError& error);

// The printer setup dialog of "P&rinter Setup"; the printer it sets up is
// the one reports print on.
void printerSetup(QWidget* parent);
// That printer, kept for the whole run: the one chosen last, else the
// system's default, with 15 mm margins.
QPrinter& printer();
// What the printer destination says when there is no printer to print on.
QString noPrinterMessage();

// Tests take what would be delivered instead of the window, printer or
// file; an empty function restores the real destinations.
using Delivery = std::function<bool(const ReportContent&, ReportDestination)>;
void setDeliveryForTests(Delivery delivery);

// Start-up and exit: the engine's open preview windows close with the program.
// A preview window lives on after run() returns and uses `prompter` for
// its failures, so the prompter is the program's own.
void startEngine();
void stopEngine();

} // namespace ReportDestinations
} // namespace vork
