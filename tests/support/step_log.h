#pragma once

#include <string>

namespace zwirnel::test {

// What scripted steps were asked, in order, each name followed by a blank.
struct StepLog {
    std::string log;

    template <typename Answer>
    Answer Logged(const char* step, Answer answer)
    {
        log += step;
        log += ' ';
        return answer;
    }
};

}  // namespace zwirnel::test
