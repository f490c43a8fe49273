// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A headless host on which something can happen while the rules wait serving events, the
// way a click on New game reaches the main window while an explosion waits.

#include "HeadlessHost.h"

#include <functional>
#include <utility>

namespace virelda {

class NestingHost : public HeadlessHost {
public:
    // Runs once, at the start of the next wait that serves events, then is forgotten.
    std::function<void()> duringNextWait;
    int waits = 0;

    void waitProcessingEvents(double seconds) override
    {
        ++waits;
        if (duringNextWait) {
            auto action = std::exchange(duringNextWait, nullptr);
            action();
        }
        HeadlessHost::waitProcessingEvents(seconds);
    }
};

} // namespace virelda
