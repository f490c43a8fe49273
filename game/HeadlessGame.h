// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game played without windows: the rules on a headless host whose timers run the clock
// tick and the explosion, as the main window's timers do.

#include "Game.h"
#include "HeadlessHost.h"

namespace virelda {

template <class Host = HeadlessHost> class HeadlessGame {
public:
    Host host;
    Game game{host};

    HeadlessGame()
    {
        host.onLevelClock = [this] { game.ClockTick(); };
        host.onBombTimer = [this] { game.Explode(); };
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // One key press, then the events that are due by now.
    void press(int keyCode)
    {
        game.KeyDown(keyCode);
        host.serveEvents(0.0);
    }

    void run(double seconds) { host.serveEvents(seconds); }
};

} // namespace virelda
