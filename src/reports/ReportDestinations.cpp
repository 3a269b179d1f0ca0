/*
 * Runs report requests through ReportJob and hands the content to one of four destinations chosen
 * by the league's report output: a preview window, the shared printer, the export dialog or a
 * plain-text HTML file. A ReportError raised while running or delivering is caught, shown through
 * showFailure, and the call returns false. One QPrinter is created on first use and kept in a
 * function-local static, so the setup dialog, printing and previews all share it until stopEngine
 * releases it. Tests can install a function that receives the content and destination in place of
 * real delivery.
 */
#include "reports/ReportDestinations.h"

#include "base/League.h"
#include "base/Prompter.h"
#include "reports/ReportError.h"
#include "reports/ReportExportDialog.h"
#include "reports/ReportJob.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreviewWindow.h"
#include "ui/BusyCursor.h"
#include "ui/StatusWindow.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>

namespace vork::ReportDestinations {

namespace {

// Function-local statics are built on first use, so no other file's static initialisation order
// matters.
Delivery& testDelivery()
{
    static Delivery delivery;
    return delivery;
}

// Owner of the shared printer; empty until printer() first runs, and empty again after stopEngine.
std::unique_ptr<QPrinter>& sharedPrinter()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

constexpr double kMarginMm = 15;

// Without a printer Qt falls back to writing a PDF file; a report must never
// end up in one the user did not ask for.
bool canPrint(const QPrinter& printer)
{
    // A valid printer passes only if it prints natively or already has an output file named.
    if (!printer.isValid())
        return false;
    return printer.outputFormat() == QPrinter::NativeFormat || !printer.outputFileName().isEmpty();
}

// The window gets no parent and is not deleted here; it keeps references to the shared printer and
// the prompter.
bool preview(League& league, Prompter& prompter, const ReportContent& content, bool groupTree)
{
    (void)league;
    auto* window = new ReportPreviewWindow(content, groupTree, printer(), prompter);
    window->showMaximized();
    window->raise();
    window->activateWindow();
    return true;
}

bool print(League& league, Prompter& prompter, const ReportContent& content)
{
    QPrinter& target = printer();
    if (!canPrint(target)) {
        prompter.show({noPrinterMessage(), kAppTitle, Icon::Warning});
        return false;
    }
    // A reportCopies of 0 or less still prints one copy.
    target.setCopyCount(std::max(1, league.reportCopies));
    target.setDocName(content.title);
    BusyCursor busy;
    ReportOutput::paintPages(content, target);
    return true;
}

// Cancel gives false; format and path are read from the dialog after exec returns, while it still
// exists.
bool exportFile(QWidget* parent, League& league, Prompter& prompter, const ReportContent& content)
{
    ReportExportDialog dialog(prompter, league.installPath, content.title, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    BusyCursor busy;
    ReportExportDialog::write(dialog.format(), content, dialog.path());
    return true;
}

bool plainTextHtml(QWidget* parent, League& league, Prompter& prompter, const ReportContent& content)
{
    const auto path = prompter.saveFileName(QStringLiteral("Save Plain-Text HTML As"), league.installPath,
                                            QStringLiteral("All files (*)"), QStringLiteral("html"));
    // An empty result means the save dialog was cancelled, and nothing is written.
    if (!path)
        return false;
    StatusWindow status(parent);
    status.showLinesOnly();
    status.begin(QStringLiteral("Plain-Text HTML"), QStringLiteral("Please Wait..."),
                 QStringLiteral("Creating"));
    // The status window goes whether the page was written or not.
    const auto finish = qScopeGuard([&status] { status.finish(); });
    ReportOutput::writePlainTextHtml(*path, content.title, ReportOutput::toText(content));
    return true;
}

} // namespace

void setDeliveryForTests(Delivery delivery)
{
    testDelivery() = std::move(delivery);
}

// The busy cursor lives inside the try block, so it is already gone when the failure message
// appears.
bool run(QWidget* parent, League& league, Prompter& prompter, const ReportRequest& request)
{
    ReportContent content;
    try {
        BusyCursor busy;
        content = ReportJob(league.installPath, request, league.database()).run();
    } catch (const ReportError& error) {
        showFailure(prompter, error);
        return false;
    }
    // The stored number is cast directly; a value outside 1..4 matches no case in deliver and
    // falls through to the preview.
    const auto destination = ReportDestination(league.reportOutput);
    // An installed test function takes the content in place of every real destination.
    if (testDelivery())
        return testDelivery()(content, destination);
    return deliver(parent, league, prompter, content, destination, request.groupTree);
}

bool deliver(QWidget* parent, League& league, Prompter& prompter, const ReportContent& content,
             ReportDestination destination, bool groupTree)
{
    // A ReportError thrown while delivering is caught here, so run() and direct callers report it
    // the same way.
    try {
        switch (destination) {
        case ReportDestination::Preview:
            return preview(league, prompter, content, groupTree);
        case ReportDestination::Printer:
            return print(league, prompter, content);
        case ReportDestination::ExportFile:
            return exportFile(parent, league, prompter, content);
        case ReportDestination::PlainTextHtml:
            return plainTextHtml(parent, league, prompter, content);
        }
        // A value the menu never sets: the preview, as a new league starts with.
        return preview(league, prompter, content, groupTree);
    } catch (const ReportError& error) {
        showFailure(prompter, error);
        return false;
    }
}

void showFailure(Prompter& prompter, const ReportError& error)
{
    prompter.show({QStringLiteral("Error Code: %1\nError String: %2").arg(error.code()).arg(error.text()),
                   QStringLiteral("Report Failed"), Icon::Warning});
}

// Created on the first call in high resolution with 15 mm margins on every side. Later calls
// return the same object, so settings made in printerSetup carry over to printing and previews.
QPrinter& printer()
{
    auto& shared = sharedPrinter();
    if (!shared) {
        shared = std::make_unique<QPrinter>(QPrinter::HighResolution);
        shared->setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                               QPageLayout::Millimeter);
    }
    return *shared;
}

QString noPrinterMessage()
{
    return QStringLiteral(
        "There is no printer to print the report on.\nChoose one with \"Printer Setup\", or "
        "send the report to the preview window or to a file instead.");
}

void printerSetup(QWidget* parent)
{
    // The system's print dialog, so that a printer can be chosen as well as
    // its paper; it prints nothing itself.
    QPrintDialog dialog(&printer(), parent);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The OK text is changed only when a button box can be found inside the dialog; otherwise the
    // dialog is left as it is.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    dialog.exec();
}

void startEngine()
{
    // The system's default printer, found once.
    printer();
}

// Previews close before the printer is reset, since each preview was given a reference to it.
void stopEngine()
{
    ReportPreviewWindow::closeAll();
    // Let go of the printer while the application (and its print plugin) lives.
    sharedPrinter().reset();
}

} // namespace vork::ReportDestinations
