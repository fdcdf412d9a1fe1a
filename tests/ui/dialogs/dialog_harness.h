#pragma once

#include "scan/result_tree.h"
#include "scan/scan_harness.h"
#include "scan/scan_object.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace zwirnel::test {

// A scan object over the fake clock, with a host that shows nothing, for the windows that
// drive one.
struct DialogScan {
    explicit DialogScan(WalkCapacity walkCapacity = {}) : scan(platform, host, walkCapacity) { scan.SetTree(&tree); }

    FakePlatform platform;
    ScriptedHost host;
    ResultTree tree;
    TScanObject scan;
};

// Answers the next modal dialog, as a person would, once it is up.
template <class Dialog>
void AnswerModal(std::function<void(Dialog*)> answer)
{
    QTimer::singleShot(0, [answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()))
            answer(dialog);
        else
            AnswerModal(answer);
    });
}

}  // namespace zwirnel::test
