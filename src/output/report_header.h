#pragma once

#include <array>
#include <string_view>

namespace zwirnel {

// The fixed head of every report, from the document type to "<body>". The options dialog
// keeps them and the report writer emits all of them, in order.
extern const std::array<std::string_view, 38> kReportHeaderLines;

}  // namespace zwirnel
