#pragma once
// What every program with the game's windows sets up once, and the last step of the start-up:
// the main window, shown without a level.

#include <memory>

class QApplication;

namespace virelda {

class frmMain;

// German throughout, Qt's own buttons and dialogs included, and the fonts of the design.
// False when Qt's German translations could not be loaded (the game still runs).
bool prepareApplication(QApplication& application);

// Loads the main window (it centres itself), clears every view cell and shows it.
std::unique_ptr<frmMain> openMainWindow();

} // namespace virelda
