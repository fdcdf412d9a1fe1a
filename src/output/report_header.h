#pragma once

#include <array>
#include <string_view>

namespace zwirnel {

// The document-type lines a report may start with; the options dialog lists them and the
// report writer emits the chosen one.
extern const std::array<std::string_view, 38> kReportHeaderLines;

}  // namespace zwirnel
