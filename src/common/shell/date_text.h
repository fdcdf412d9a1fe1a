#pragma once

#include <QString>

#include <cstdint>

namespace zwirnel {

// A point in time, milliseconds since 1970, as the program shows dates: "24.12.2026, 18:30:00".
QString DateText(std::int64_t milliseconds);

}  // namespace zwirnel
