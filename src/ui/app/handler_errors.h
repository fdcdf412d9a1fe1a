#pragma once

#include <functional>

namespace zwirnel {

// Runs `deliver` (the delivery of one event); an exception escaping it is shown in an error
// box captioned with the application title, and the program goes on. Returns what `deliver`
// returned, or false when it threw.
bool DeliverShowingErrors(const std::function<bool()>& deliver);

// Runs the program's `run` (setting up the windows and the event loop) and returns its exit
// code; an exception escaping it outside any event is shown the same way, and the program
// then ends with EXIT_FAILURE.
int RunShowingErrors(const std::function<int()>& run);

}  // namespace zwirnel
