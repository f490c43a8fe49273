// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start of the program: the title window with the colour check, 2.7 s later the help
// window, then the progress window while the main window is built, and the main window
// without a level.

#include "GameHost.h"

#include <QString>

#include <functional>
#include <memory>

namespace virelda {

class frmIntro;
class frmMain;
class frmWait;

struct StartupHooks {
    // Bits per pixel of the display; the screen's depth unless a test says otherwise.
    std::function<int()> displayDepth;
    // Asks the colour question; a real message box unless a test answers.
    std::function<MessageResult(const QString& text, const QString& title)> ask;
    std::function<void()> beep;
    // Told each step as it happens: "intro", "help", "wait", "main", "done".
    std::function<void(const QString& step)> onStep;
};

class Startup {
public:
    explicit Startup(StartupHooks hooks = {});
    ~Startup();

    // Loads the title window. False when the player does not want to play on too few colours:
    // then no window has opened and the program ends.
    bool begin();

    frmIntro* intro() const { return m_intro.get(); }
    frmWait* wait() const { return m_wait.get(); }
    frmMain* mainWindow() const { return m_main.get(); }

private:
    void titleTimerFired();
    void step(const QString& name);

    StartupHooks m_hooks;
    std::unique_ptr<frmIntro> m_intro;
    std::unique_ptr<frmWait> m_wait;
    std::unique_ptr<frmMain> m_main;
};

} // namespace virelda
