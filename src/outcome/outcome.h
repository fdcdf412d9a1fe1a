#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace zwirnel {

// Why something foreseeable did not happen, as the text the user is shown (UTF-8).
struct Problem {
    std::string why;
};

// How a foreseeable failure travels: the value, or the problem that kept it from being
// made. Outcome<> carries only the problem, when there is one. A failure without a text
// is a status enum or an empty std::optional instead; exceptions are for the unforeseen.
template <class T = void>
class [[nodiscard]] Outcome {
public:
    Outcome(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Outcome(Problem problem) : state_(std::in_place_index<1>, std::move(problem)) {}

    explicit operator bool() const { return state_.index() == 0; }
    // The value; asking a failed outcome for it throws std::bad_variant_access.
    T& operator*() { return std::get<0>(state_); }
    const T& operator*() const { return std::get<0>(state_); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }
    // The problem; asking a sound outcome for it throws std::bad_variant_access.
    const std::string& Why() const { return std::get<1>(state_).why; }

private:
    std::variant<T, Problem> state_;
};

template <>
class [[nodiscard]] Outcome<void> {
public:
    Outcome() = default;
    Outcome(Problem problem) : problem_(std::move(problem.why)) {}

    explicit operator bool() const { return !problem_; }
    const std::string& Why() const { return problem_.value(); }

private:
    std::optional<std::string> problem_;
};

}  // namespace zwirnel
