// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every program with the game's windows sets up once, and the last step of the start-up:
// the main window, shown without a level.

#include <functional>
#include <memory>

class QApplication;

namespace virelda {

class frmMain;

// German throughout, Qt's own buttons and dialogs included, and the fonts of the design.
// False when Qt's German translations could not be loaded (the game still runs).
bool prepareApplication(QApplication& application);

// Loads the main window (it centres itself), clears every view cell and shows it. The
// progress window, if there is one, hears of the loading at 70 and 90 per cent.
std::unique_ptr<frmMain> openMainWindow(const std::function<void(int percent)>& progress = {});

} // namespace virelda
