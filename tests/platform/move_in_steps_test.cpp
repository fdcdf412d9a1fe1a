// The one order in which every system moves a file: a rename where the target lies on the
// file's volume, else a copy that must match before the file goes; what fails is undone.
#include "platform/move_in_steps.h"
#include "support/step_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace zwirnel::platform {
namespace {

// Steps over a file in memory that write down what they were asked, each answering as its
// case says.
class ScriptedSteps final : public MoveSteps, public test::StepLog {
public:
    explicit ScriptedSteps(std::string content) : file(std::move(content)) {}

    std::string file;
    std::string copy;
    // By default the rename cannot reach the target, which sends a case down the copying path.
    // Cases about renaming set Done or TargetTaken instead.
    ChangeOutcome renamed = ChangeOutcome::OtherDevice;
    bool arrived = true;
    ChangeOutcome created = ChangeOutcome::Done;
    bool writes = true;
    bool copyReadsWrong = false;
    ChangeOutcome removed = ChangeOutcome::Done;

    bool Recorded() override { return Logged("check", true); }
    bool OpenTarget() override { return true; }
    ChangeOutcome Rename() override { return Logged("rename", renamed); }
    bool Arrived() override { return arrived; }
    bool RenameBack() override { return Logged("back", true); }
    std::optional<FileIdentity> PutBack() override { return FileIdentity{}; }
    ChangeOutcome CreateCopy() override { return Logged("create", created); }
    std::int64_t ReadFile(std::int64_t offset, std::span<std::byte> buffer) override
    {
        return Read(file, offset, buffer);
    }
    std::int64_t ReadCopy(std::int64_t offset, std::span<std::byte> buffer) override
    {
        const std::int64_t count = Read(copy, offset, buffer);
        // Spoils the first byte of each read that returns data but leaves the count right, so
        // nothing short of comparing the bytes can notice. The files here hold no question mark,
        // so the byte does differ.
        if (copyReadsWrong && count > 0)
            buffer[0] = std::byte{'?'};
        return count;
    }
    bool WriteCopy(std::span<const std::byte> bytes) override
    {
        // The bytes are kept even when the answer is false, so a failed write shows in the
        // returned value alone and not in a shorter copy.
        copy.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return writes;
    }
    bool MakeCopyDurable() override { return Logged("durable", true); }
    ChangeResult RemoveFile(const ConfirmChange& confirm) override
    {
        // On the copying path the question is asked inside this step, so a "no" still logs
        // "remove" and is then followed by "drop". An empty callback counts as consent, and then
        // the scripted outcome is returned.
        log += "remove ";
        return confirm && !confirm() ? ChangeOutcome::Refused : removed;
    }
    void RemoveCopy() override { log += "drop "; }

private:
    static std::int64_t Read(const std::string& from, std::int64_t offset, std::span<std::byte> buffer)
    {
        // An offset at or past the end is cut back to the size, which makes the count 0 and so
        // signals the end of the file. Near the end the count is what remains, not the length of
        // the buffer.
        const auto start = std::min(static_cast<std::size_t>(offset), from.size());
        const std::size_t count = std::min(buffer.size(), from.size() - start);
        std::copy_n(reinterpret_cast<const std::byte*>(from.data()) + start, count, buffer.begin());
        return static_cast<std::int64_t>(count);
    }
};

TEST(MoveInStepsTest, EveryStepFollowsTheOneBeforeAndWhatFailsIsUndone)
{
    // A rename is undone by "back" and a copy by "drop". Neither appears when the name was taken,
    // because then nothing was put there and the entry belongs to someone else. The copy is made
    // durable before it is read back, and the file is removed only after both.
    struct Case {
        const char* what;
        void (*script)(ScriptedSteps&);
        bool answer;
        ChangeOutcome outcome;
        const char* log;
    };
    const Case cases[] = {
        {"renamed", [](ScriptedSteps& s) { s.renamed = ChangeOutcome::Done; }, true, ChangeOutcome::Done,
         "check rename "},
        {"renamed, then no", [](ScriptedSteps& s) { s.renamed = ChangeOutcome::Done; }, false,
         ChangeOutcome::Refused, "check rename back "},
        {"renamed, another file arrived",
         [](ScriptedSteps& s) {
             // The rename itself succeeds, but what arrived is not the recorded file, so it has to
             // go back under its old name.
             s.renamed = ChangeOutcome::Done;
             s.arrived = false;
         },
         true, ChangeOutcome::NotRecorded, "check rename back "},
        {"the name taken", [](ScriptedSteps& s) { s.renamed = ChangeOutcome::TargetTaken; }, true,
         ChangeOutcome::TargetTaken, "check rename "},
        {"copied", [](ScriptedSteps&) {}, true, ChangeOutcome::Copied, "check rename create durable remove "},
        {"copied, then no", [](ScriptedSteps&) {}, false, ChangeOutcome::Refused,
         "check rename create durable remove drop "},
        {"the copy's name taken", [](ScriptedSteps& s) { s.created = ChangeOutcome::TargetTaken; }, true,
         ChangeOutcome::TargetTaken, "check rename create "},
        {"a write fails (a full volume)", [](ScriptedSteps& s) { s.writes = false; }, true,
         ChangeOutcome::Failed, "check rename create drop "},
        {"the copy reads back otherwise", [](ScriptedSteps& s) { s.copyReadsWrong = true; }, true,
         ChangeOutcome::Failed, "check rename create durable drop "},
        {"the file grew meanwhile", [](ScriptedSteps& s) { s.file += "more"; }, true, ChangeOutcome::Failed,
         "check rename create drop "},
        {"the deletion refused", [](ScriptedSteps& s) { s.removed = ChangeOutcome::NotRecorded; }, true,
         ChangeOutcome::NotRecorded, "check rename create durable remove drop "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The content is 3,000,003 bytes long, so a copy through any smaller buffer takes several
        // reads at growing offsets.
        ScriptedSteps steps(std::string(3'000'000, 'x') + "end");
        // Taken before the script runs, as a recorded size would be. In the case where the file
        // grows it stays 3,000,003 while the file reaches 3,000,007, and this mismatch must fail
        // the move before "durable".
        const auto size = static_cast<std::int64_t>(steps.file.size());
        c.script(steps);
        // After a rename MoveInSteps asks this question itself, and after a copy it reaches
        // RemoveFile. One answer per case thus serves both paths.
        EXPECT_EQ(MoveInSteps(size, steps, [&] { return c.answer; }).outcome, c.outcome);
        EXPECT_EQ(steps.log, c.log);
    }
}

}  // namespace
}  // namespace zwirnel::platform
