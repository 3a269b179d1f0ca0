#include "reports/ReportDestinations.h"

#include "base/League.h"
#include "base/Prompter.h"
#include "reports/ReportError.h"
#include "reports/ReportJob.h"
#include "ui/BusyCursor.h"

namespace vork::ReportDestinations {

namespace {
Delivery& testDelivery()
{
    static Delivery delivery;
    return delivery;
}
} // namespace

void setDeliveryForTests(Delivery delivery)
{
    testDelivery() = std::move(delivery);
}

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
    const auto destination = ReportDestination(league.reportOutput);
    if (testDelivery())
        return testDelivery()(content, destination);
    return deliver(parent, league, prompter, content, destination);
}

bool deliver(QWidget*, League&, Prompter&, const ReportContent&, ReportDestination)
{
    return true;
}

void showFailure(Prompter& prompter, const ReportError& error)
{
    prompter.show({QStringLiteral("Error Code: %1\nError String: %2").arg(error.code()).arg(error.text()),
                   QStringLiteral("Report Failed"), Icon::Warning});
}

void printerSetup(QWidget*) {}
void startEngine() {}
void stopEngine() {}

} // namespace vork::ReportDestinations
