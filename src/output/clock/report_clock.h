#pragma once

#include "output/html_report.h"

namespace zwirnel {

// The report's clock: the current local date and time in the user's regional settings.
ReportClock LocalReportClock();

}  // namespace zwirnel
