// SPDX-License-Identifier: GPL-3.0-or-later
// The editor window's part in never losing a level: the recovery copy while the level has
// unsaved changes, the copies left behind by an editor that ended without saving, and the
// open file changed or removed by another program.
#include "EditorWindow.h"

#include "LevelSetPanel.h"
#include "MapView.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace virelda::editor {

void EditorWindow::buildKeeping()
{
    askOutsideChange = [this](const QString& fileName, bool unsavedChanges) {
        QMessageBox box(QMessageBox::Warning, programName(),
                        QStringLiteral("\u201E%1\u201C wurde von einem anderen Programm geändert.").arg(fileName),
                        QMessageBox::NoButton, this);
        box.setInformativeText(unsavedChanges ? QStringLiteral("Neu laden verwirft Ihre ungespeicherten Änderungen; "
                                                               "Überschreiben ersetzt die Änderungen des anderen "
                                                               "Programms durch Ihr Level.")
                                              : QStringLiteral("Neu laden zeigt die Datei, wie sie jetzt ist; "
                                                               "Überschreiben speichert Ihr Level darüber."));
        QPushButton* reload = box.addButton(QStringLiteral("Neu laden"), QMessageBox::AcceptRole);
        QPushButton* overwrite = box.addButton(QStringLiteral("Überschreiben"), QMessageBox::DestructiveRole);
        box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        box.exec();
        if (box.clickedButton() == reload)
            return OutsideAnswer::Reload;
        return box.clickedButton() == overwrite ? OutsideAnswer::Overwrite : OutsideAnswer::Cancel;
    };
    askRecovery = [this](const RecoveryCopy& copy) {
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
        return box.clickedButton() == restore;
    };
    m_recoveryTimer = new QTimer(this);
    m_recoveryTimer->setSingleShot(true);
    m_recoveryTimer->setInterval(RecoveryDelayMs);
    connect(m_recoveryTimer, &QTimer::timeout, this, &EditorWindow::writeRecoveryCopy);
    connect(&m_fileWatch, &OpenFileWatch::changedOutside, this, &EditorWindow::fileChangedOutside);
}

void EditorWindow::fileChangedOutside(bool gone)
{
    if (m_askingOutside)
        return;
    const QString name = levelName();
    if (gone) {
        // The level is all there is now: closing must ask to save it.
        m_document.undoStack()->resetClean();
        statusBar()->showMessage(QStringLiteral("%1 ist nicht mehr auf dem Datenträger; Speichern legt die Datei "
                                                "neu an.")
                                     .arg(name),
                                 15000);
        return;
    }
    if (!m_document.isModified()) {
        if (reloadFromDisk())
            statusBar()->showMessage(
                QStringLiteral("%1 wurde von einem anderen Programm geändert und neu geladen.").arg(name), 15000);
        return;
    }
    if (takeOutsideChange(true) && m_document.isModified())
        saveTo(m_document.path());
}

// Asks what to do with a file another program changed. True: the editor's level is to be
// written over it; a reload or Abbrechen give false.
bool EditorWindow::takeOutsideChange(bool unsavedChanges)
{
    m_askingOutside = true;
    const OutsideAnswer answer = askOutsideChange(levelName(), unsavedChanges);
    m_askingOutside = false;
    switch (answer) {
    case OutsideAnswer::Reload:
        reloadFromDisk();
        return false;
    case OutsideAnswer::Overwrite:
        m_fileWatch.follow(m_document.path()); // the other program's version is seen and set aside
        return true;
    case OutsideAnswer::Cancel:
        break;
    }
    return false;
}

bool EditorWindow::reloadFromDisk()
{
    const QString path = m_document.path();
    QString error;
    if (!m_document.open(path, error)) {
        statusBar()->showMessage(
            QStringLiteral("%1 lässt sich nicht neu laden: %2").arg(QFileInfo(path).fileName(), error), 15000);
        return false;
    }
    return true;
}

void EditorWindow::setRecoveryDelay(int milliseconds)
{
    m_recoveryTimer->setInterval(milliseconds);
}

// Every change, undo and redo included: the copy follows at most the delay after the first
// change not yet in it, and goes once the level is as saved.
void EditorWindow::levelChanged()
{
    if (!m_document.isModified()) {
        m_recoveryTimer->stop();
        m_recovery.remove();
    } else if (!m_recoveryTimer->isActive()) {
        m_recoveryTimer->start();
    }
}

void EditorWindow::writeRecoveryCopy()
{
    m_recoveryTimer->stop();
    if (!m_document.isModified()) {
        m_recovery.remove();
        return;
    }
    QString error;
    if (!m_recovery.write(m_document.levelBytes(), m_document.path(), error))
        statusBar()->showMessage(
            QStringLiteral("Die Wiederherstellungskopie konnte nicht geschrieben werden: %1").arg(error), 15000);
}

bool EditorWindow::offerRecovery(const QString& levelPath, bool onlyThatFile)
{
    bool restored = false;
    for (const RecoveryCopy& copy : m_recovery.leftBehind(levelPath, onlyThatFile)) {
        if (restored || !askRecovery(copy)) {
            if (!restored)
                m_recovery.discard(copy);
            continue;
        }
        m_document.restore(copy.bytes, copy.levelPath);
        // This editor's own copy first, then the old one goes: a crash in between loses nothing.
        writeRecoveryCopy();
        m_recovery.discard(copy);
        if (!copy.levelPath.isEmpty() && QFileInfo::exists(copy.levelPath))
            showInLevelSet(copy.levelPath);
        statusBar()->showMessage(QStringLiteral("%1 wiederhergestellt; noch nicht gespeichert.").arg(levelName()),
                                 15000);
        mapView()->setFocus();
        restored = true;
    }
    m_recovery.releaseClaims();
    return restored;
}

} // namespace virelda::editor
