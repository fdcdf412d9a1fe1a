#pragma once

#include <utility>

namespace zwirnel {

// Puts another object in place of the system service that the shell helpers reach through
// `Service`, until the replacement is destroyed: tests put recorders there, so that nothing is
// started on the desktop. Replacements nest.
template <class Service>
class ScopedReplacement {
public:
    explicit ScopedReplacement(Service& replacement) : previous_(std::exchange(Slot(), &replacement)) {}
    ~ScopedReplacement() { Slot() = previous_; }
    ScopedReplacement(const ScopedReplacement&) = delete;
    ScopedReplacement& operator=(const ScopedReplacement&) = delete;

    // The replacement in force, or `system` where there is none.
    static Service& InForce(Service& system) { return Slot() != nullptr ? *Slot() : system; }

private:
    static Service*& Slot()
    {
        static Service* current = nullptr;
        return current;
    }

    Service* previous_;
};

}  // namespace zwirnel
