#pragma once

#include <functional>

namespace zwirnel {

// Runs `deliver` (the delivery of one event); an exception escaping it is shown in an error
// box captioned with the application title, and the program goes on. Returns what `deliver`
// returned, or false when it threw.
bool DeliverShowingErrors(const std::function<bool()>& deliver);

}  // namespace zwirnel
