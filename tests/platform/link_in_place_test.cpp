// The one order in which every system replaces a copy by a link: which step runs after which,
// and what a failing step or a "no" leaves to the undoing.
#include "platform/link_in_place.h"
#include "support/step_log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace zwirnel::platform {
namespace {

// Sets just the two fields that tell files apart in these tests: equal pairs are one file, and
// different devices rule out a link.
FileIdentity Identity(std::uint64_t device, std::uint64_t inode)
{
    FileIdentity identity;
    identity.device = device;
    identity.inode = inode;
    return identity;
}

// Steps that write down what they were asked, each answering as its case says.
class ScriptedSteps final : public LinkSteps, public test::StepLog {
public:
    // The defaults describe a run in which every step succeeds. A case overrides at most one of
    // them, so its outcome has a single cause.
    bool recorded = true;
    bool sameOwner = true;
    ChangeOutcome made = ChangeOutcome::Done;
    ChangeOutcome swapped = ChangeOutcome::Done;
    bool swappedAsWanted = true;
    bool finished = true;

    // This check and the next leave no trace in the log. An empty log therefore means that no step
    // that touches the files was reached, not that nothing was asked.
    bool BothRecorded() override { return recorded; }
    bool SameOwnerAndRights() override { return sameOwner; }
    ChangeOutcome MakeLink() override { return Logged("link", made); }
    ChangeResult SwapIn() override { return Logged("swap", swapped); }
    bool Swapped() override { return Logged("check", swappedAsWanted); }
    bool Finish() override { return Logged("finish", finished); }
    // Hands back the outcome it was given, so the test sees which reason LinkInPlace passed to the
    // undoing.
    ChangeResult Undo(ChangeOutcome outcome) override { return Logged("undo", outcome); }
    std::optional<FileIdentity> Linked() override { return Identity(1, 7); }
};

TEST(LinkInPlaceTest, EveryStepFollowsTheOneBeforeAndWhatFailsIsUndone)
{
    // The log lists the steps in order, each followed by a space. Undoing starts with a completed
    // swap: a failed link or swap ends the run without it, while a wrong file found by the check,
    // a "no" or a failed finish each lead to "undo".
    struct Case {
        const char* what;
        void (*script)(ScriptedSteps&);
        bool answer;
        ChangeOutcome outcome;
        const char* log;
    };
    const Case cases[] = {
        {"all goes well", [](ScriptedSteps&) {}, true, ChangeOutcome::Done, "link swap check ask finish "},
        {"changed since the walk", [](ScriptedSteps& steps) { steps.recorded = false; }, true,
         ChangeOutcome::NotRecorded, ""},
        {"another owner", [](ScriptedSteps& steps) { steps.sameOwner = false; }, true,
         ChangeOutcome::OwnerDiffers, ""},
        {"the link leads elsewhere", [](ScriptedSteps& steps) { steps.made = ChangeOutcome::NotRecorded; },
         true, ChangeOutcome::NotRecorded, "link "},
        {"the swap refused", [](ScriptedSteps& steps) { steps.swapped = ChangeOutcome::Failed; }, true,
         ChangeOutcome::Failed, "link swap "},
        {"another file after the swap", [](ScriptedSteps& steps) { steps.swappedAsWanted = false; }, true,
         ChangeOutcome::NotRecorded, "link swap check undo "},
        {"a no", [](ScriptedSteps&) {}, false, ChangeOutcome::Refused, "link swap check ask undo "},
        {"the copy stays", [](ScriptedSteps& steps) { steps.finished = false; }, true, ChangeOutcome::Failed,
         "link swap check ask finish undo "},
    };
    // Device 1 for both and inodes 5 and 7: two files that could be linked, so the run gets past
    // the tests for one file and for two devices.
    const RecordedFile copy{.path = "copy", .identity = Identity(1, 5), .size = 3};
    const RecordedFile kept{.path = "kept", .identity = Identity(1, 7), .size = 3};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ScriptedSteps steps;
        test.script(steps);
        // Writes to the same log as the steps, which shows that the question comes after the check
        // and before the finish.
        const ChangeResult result = LinkInPlace(copy, kept, steps, [&] {
            steps.log += "ask ";
            return test.answer;
        });
        EXPECT_EQ(result.outcome, test.outcome);
        EXPECT_EQ(steps.log, test.log);
        // An identity is reported just for Done; the scripted undoing builds its result from an
        // outcome alone.
        EXPECT_EQ(result.now.has_value(), test.outcome == ChangeOutcome::Done);
    }
}

TEST(LinkInPlaceTest, OneFileOrTwoDevicesChangeNothing)
{
    const RecordedFile kept{.path = "kept", .identity = Identity(1, 7), .size = 3};
    // The pair (1, 7) is the kept file itself, and (2, 5) lies on another device. Both are settled
    // from the records, before a link is tried.
    for (const auto& [copy, outcome] :
         {std::pair{RecordedFile{.path = "copy", .identity = Identity(1, 7), .size = 3},
                    ChangeOutcome::AlreadyLinked},
          std::pair{RecordedFile{.path = "copy", .identity = Identity(2, 5), .size = 3},
                    ChangeOutcome::OtherDevice}}) {
        ScriptedSteps steps;
        EXPECT_EQ(LinkInPlace(copy, kept, steps, {}).outcome, outcome);
        EXPECT_EQ(steps.log, "");
    }
}

}  // namespace
}  // namespace zwirnel::platform
