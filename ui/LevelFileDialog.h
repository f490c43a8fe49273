// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Level laden", the file dialog of New game: Qt's own dialog, in German whatever the
// machine's locale, wide enough for every column, with the game's levels and the player's
// own in its side bar.

#include "Records.h"

#include <QFileDialog>
#include <QString>

namespace virelda {

// What New game asks the file dialog.
struct LevelFileRequest {
    QString title;
    QString filter;
    QString defaultSuffix;
    QString folder;
    QString fileName;
    RecordBook records; // the player's records, for the columns Geschafft and Bestzeit
};

class LevelFileDialog : public QFileDialog {
    Q_OBJECT
public:
    LevelFileDialog(QWidget* parent, const LevelFileRequest& request);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitSidebar();
    void fitColumns();
};

} // namespace virelda
