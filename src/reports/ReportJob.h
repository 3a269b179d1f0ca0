#pragma once

#include "reports/ReportRequests.h"
#include "reports/ReportRun.h"

#include <QString>

namespace vork {

class Database;

// One report as its dialog asks for it: the request's layout file opened from
// the install folder, its title and named formulas set, its selection formula
// parsed and bound, its sort fields checked; then run into content any
// output can take. Failures are ReportError (code and text for "Report Failed").
class ReportJob
{
public:
    // ReportError 510 when the layout file is not in the install folder.
    ReportJob(const QString& installPath, const ReportRequest& request, Database& db);

    // The layout's table, its columns read from the league.
    ReportContent run();

private:
    ReportRequest m_request;
    ReportLayout m_layout;
    Database& m_db;
};

} // namespace vork
