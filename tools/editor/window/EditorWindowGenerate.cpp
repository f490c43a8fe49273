// SPDX-License-Identifier: GPL-3.0-or-later
// Datei → Level erzeugen …: the generator's level opened as a new, unsaved level.

#include "EditorWindow.h"
#include "LevelGenDialog.h"
#include "MapView.h"

#include <QStatusBar>

namespace virelda::editor {

void EditorWindow::generateLevel()
{
    LevelGenDialog dialog(this);
    connect(&dialog, &LevelGenDialog::folderWritten, this, [this](const QString& first) { showInLevelSet(first); });
    if (dialog.exec() != QDialog::Accepted || !dialog.level() || !m_session.maybeSave())
        return;
    const levelgen::GeneratedLevel& level = *dialog.level();
    const levelgen::GeneratorOptions options = dialog.options();
    // As a level brought back without a file: nothing is saved until the designer saves it.
    m_document.restore(level.bytes, {});
    m_mapArea->fitToLevelWhenShown();
    mapView()->setFocus();
    statusBar()->showMessage(QStringLiteral("Erzeugtes Level (Schwierigkeit %1, %2 × %3, Startwert %4): noch nicht "
                                            "gespeichert.")
                                 .arg(level.difficulty.score, 0, 'f', 1)
                                 .arg(options.width)
                                 .arg(options.height)
                                 .arg(options.seed),
                             10000);
}

} // namespace virelda::editor
