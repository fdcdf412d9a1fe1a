/*
 * Holds the program's title as one constant to share.
 */
#pragma once

namespace zwirnel {

inline constexpr const char* kApplicationTitle = "Zwirnel";

}  // namespace zwirnel
