// SPDX-License-Identifier: GPL-3.0-or-later
// The editor window's part in the level's file: the dialogs behind the file session's
// questions, what the window shows when a level was opened, saved or restored, and the bar
// that stays while recovery copies cannot be written.
#include "EditorWindow.h"

#include "LevelFileDialog.h"
#include "LevelSetPanel.h"
#include "LevelsFolder.h"
#include "MapView.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

namespace virelda::editor {
namespace {

// The game's own file dialog: German dates and sizes whatever the machine's locale, every
// column whole, and the game's levels and the player's own told apart in its side bar.
QString runFileDialog(QWidget* parent, const QString& title, bool forSaving, const QString& start)
{
    // The filter lists level files first and every file second.
    LevelFileDialog dialog(parent, {title,
                                    QStringLiteral("Level (*.lev);;Alle Dateien (*)"),
                                    QStringLiteral("lev"),
                                    levelsFolder(),
                                    QString(),
                                    {}});
    // Saving accepts a name that does not exist yet, while opening only takes an existing file.
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A folder is opened as it is; for any other path the dialog opens in the folder that holds
    // it, so a suggested file name that does not exist yet still lands in the right folder.
    dialog.setDirectory(QFileInfo(start).isDir() ? start : QFileInfo(start).absolutePath());
    // When opening, only a path that is an existing file is preselected; when saving, the
    // suggested name is filled in even if no such file exists, ready to confirm or edit.
    if (QFileInfo(start).isFile() || forSaving)
        dialog.selectFile(start);
    // Cancelling, or accepting with nothing selected, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Both file modes let only one file be chosen, so the first selected file is the answer.
    return dialog.selectedFiles().constFirst();
}

} // namespace

// Gives the file session this window's dialogs for each question it asks, and connects the
// session's signals to what the window shows after a message, a save, an open or a restore.
void EditorWindow::buildKeeping()
{
    LevelFileSession& session = m_session;
    // When opening while the current level has no file, the dialog starts in the folder the
    // level-folder panel shows; in every other case it starts at the session's suggested path for
    // opening or saving.
    session.chooseFile = [this](const QString& title, bool forSaving) {
        // Öffnen starts in the folder the level-folder panel shows when no level has a file.
        const QString start = !forSaving && m_document.path().isEmpty() ? m_levelSet->levels().folder()
                                                                        : m_session.suggestedPath(forSaving);
        return runFileDialog(this, title, forSaving, start);
    };
    // Save is the default button, so Return saves; anything but Save or Discard, including Escape
    // or closing the box, falls through to Cancel.
    session.askSaveChanges = [this](const QString& name) {
        const auto answer = QMessageBox::question(
            this, programName(),
            QStringLiteral("Das Level \u201E%1\u201C wurde geändert.\nMöchten Sie die Änderungen speichern?").arg(name),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        if (answer == QMessageBox::Save)
            return LevelFileSession::SaveAnswer::Save;
        return answer == QMessageBox::Discard ? LevelFileSession::SaveAnswer::Discard
                                              : LevelFileSession::SaveAnswer::Cancel;
    };
    // A file that does not look like a level gets a warning that goes ahead only on Open; every
    // other doubt is a Yes/No question. Both default to the refusing button, so Return never goes
    // ahead.
    session.confirm = [this](LevelFileSession::Doubt doubt, const QString& text) {
        if (doubt == LevelFileSession::Doubt::NotALevel)
            return QMessageBox::warning(this, programName(), text, QMessageBox::Open | QMessageBox::Cancel,
                                        QMessageBox::Cancel) == QMessageBox::Open;
        return QMessageBox::question(this, programName(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
               QMessageBox::Yes;
    };
    session.warn = [this](const QString& text) { QMessageBox::warning(this, programName(), text); };
    // Returns true only when the button for saving under the player's own levels was clicked;
    // Abbrechen, Escape or closing the box give false.
    session.askOwnLevelsInstead = [this](const QString& fileName) {
        QMessageBox box(QMessageBox::Warning, programName(),
                        QStringLiteral("\u201E%1\u201C gehört zu den Levels des Spiels; die werden nicht "
                                       "überschrieben.")
                            .arg(fileName),
                        QMessageBox::NoButton, this);
        box.setInformativeText(QStringLiteral("Speichern Sie Ihre Fassung unter \u201EEigene Levels\u201C; dort "
                                              "findet das Spiel sie auch."));
        QPushButton* own = box.addButton(QStringLiteral("Unter Eigene Levels speichern …"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        box.setDefaultButton(own);
        box.exec();
        return box.clickedButton() == own;
    };
    // The explanation differs with unsaved changes, because only then do they have something to
    // lose. Any click other than Neu laden or Überschreiben, and Escape, comes back as Cancel.
    session.askOutsideChange = [this](const QString& fileName, bool unsavedChanges) {
        QMessageBox box(QMessageBox::Warning, programName(),
                        QStringLiteral("\u201E%1\u201C wurde von einem anderen Programm geändert.").arg(fileName),
                        QMessageBox::NoButton, this);
        box.setInformativeText(unsavedChanges
                                   ? QStringLiteral("Neu laden zeigt die Datei, wie sie jetzt ist (Rückgängig holt "
                                                    "Ihre Änderungen zurück); Überschreiben ersetzt die Änderungen "
                                                    "des anderen Programms durch Ihr Level; Abbrechen lässt beides, "
                                                    "wie es ist.")
                                   : QStringLiteral("Neu laden zeigt die Datei, wie sie jetzt ist; "
                                                    "Überschreiben speichert Ihr Level darüber."));
        QPushButton* reload = box.addButton(QStringLiteral("Neu laden"), QMessageBox::AcceptRole);
        QPushButton* overwrite = box.addButton(QStringLiteral("Überschreiben"), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        // Return and Escape change nothing: either file is one deliberate click away.
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == reload)
            return LevelFileSession::OutsideAnswer::Reload;
        return box.clickedButton() == overwrite ? LevelFileSession::OutsideAnswer::Overwrite
                                                : LevelFileSession::OutsideAnswer::Cancel;
    };
    // The time of the copy is written with German day and month order whatever the machine's
    // locale. A copy with no level path is named as a new level and shows no path below the
    // question.
    session.askRecovery = [this](const RecoveryCopy& copy) {
        QMessageBox box(
            QMessageBox::Question, QStringLiteral("Wiederherstellung"),
            QStringLiteral("Vom %1 gibt es ungespeicherte Änderungen an \u201E%2\u201C, die der Editor "
                           "nicht mehr speichern konnte.")
                .arg(QLocale(QLocale::German).toString(copy.written, QStringLiteral("dd.MM.yyyy, HH:mm:ss")),
                     copy.levelPath.isEmpty() ? QStringLiteral("Neues Level") : QFileInfo(copy.levelPath).fileName()),
            QMessageBox::NoButton, this);
        box.setInformativeText(copy.levelPath.isEmpty() ? QString() : QDir::toNativeSeparators(copy.levelPath));
        QPushButton* restore = box.addButton(QStringLiteral("Wiederherstellen"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Verwerfen"), QMessageBox::DestructiveRole);
        box.setDefaultButton(restore);
        box.exec();
        // Only Wiederherstellen gives true; Verwerfen or closing the box give false.
        return box.clickedButton() == restore;
    };

    connect(&session, &LevelFileSession::message, this,
            [this](const QString& text, int milliseconds) { statusBar()->showMessage(text, milliseconds); });
    // Before the session writes the level, each time spin box takes the text still being typed as
    // its value, so a time not yet confirmed with Return or a change of focus is not lost.
    connect(&session, &LevelFileSession::aboutToSave, this, [this] {
        // A time still being typed counts as shown.
        m_minutes->interpretText();
        m_seconds->interpretText();
    });
    connect(&session, &LevelFileSession::opened, this, &EditorWindow::showOpened);
    // After a save, the level-folder panel is pointed at the saved file.
    connect(&session, &LevelFileSession::saved, this, &EditorWindow::showInLevelSet);
    // The restored path is empty for a level that had no file, and may name a file that is gone.
    // In either case the level-folder panel is left as it is, while the fit and the focus still
    // happen.
    connect(&session, &LevelFileSession::restored, this, [this](const QString& path) {
        m_mapArea->fitToLevelWhenShown();
        if (!path.isEmpty() && QFileInfo::exists(path))
            showInLevelSet(path);
        mapView()->setFocus();
    });
}

// Runs for every level the session has opened, after it is in the document.
void EditorWindow::showOpened(const QString& path)
{
    // The whole level, as Strg+0 shows it.
    m_mapArea->fitToLevelWhenShown();
    // Points the level-folder panel at the opened file.
    showInLevelSet(path);
    // The keys belong to the map again, not to the button or list that opened the level.
    mapView()->setFocus();
}

} // namespace virelda::editor
