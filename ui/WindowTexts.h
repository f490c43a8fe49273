// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text the windows show, in one place and as the player reads it: German, written as
// plain UTF-8, their spelling mistakes and the "´" included. The rules' own messages live
// with the rules (game/Game.h).

#include <QString>

namespace virelda::WindowText {

// Main window.
inline constexpr char MainCaption[] = "Virelda";
inline constexpr char StatusAtStart[] = "Statustext";
inline constexpr char BombsAtStart[] = "1x";
inline constexpr char ClockAtStart[] = "0:00";
inline constexpr char NewGame[] = "Neues Spiel";
inline constexpr char Help[] = "Hilfe!";
inline constexpr char Quit[] = "Spiel beenden";
inline constexpr char SignatureA[] = "Ein";
inline constexpr char SignatureMaker[] = "Osmara";
inline constexpr char SignatureGame[] = "Spiel";
inline constexpr char GameOver[] = "Game Over!";

// The file dialog of New game.
inline constexpr char LoadLevel[] = "Level laden";
inline constexpr char LevelFilter[] = "Levels (*.lev)";
inline constexpr char LevelFilePattern[] = "*.lev";
inline constexpr char GameLevels[] = "Levels des Spiels";
inline constexpr char OwnLevels[] = "Eigene Levels";
inline constexpr char SecondLevels[] = "Weitere Levels des Spiels";
// The player's records beside each level: won (a tick) and the best time left at a win.
inline constexpr char WonColumn[] = "Geschafft";
inline constexpr char WonTick[] = "\u2713";
inline constexpr char BestTimeColumn[] = "Bestzeit";
// When the records file gives trouble: the status line, then the line on standard error
// around the file's path.
inline constexpr char RecordsNotSaved[] = "Rekord nicht gespeichert!";
inline constexpr char RecordsDamaged[] = "Rekorde beschädigt, neu begonnen!";
inline constexpr char RecordsNotSavedTo[] = "Die Rekorde konnten nicht gespeichert werden in ";
inline constexpr char RecordsSetAsideBefore[] = " war beschädigt und liegt jetzt als ";
inline constexpr char RecordsSetAsideAfter[] = " daneben; die Rekorde beginnen neu.";
inline constexpr char RecordsNotSetAside[] = " ist beschädigt und konnte nicht beiseitegelegt werden: ";

// Help window.
inline constexpr char HelpCaption[] = "Virelda Hilfe";
inline constexpr char HelpHeading[] = "Hilfe zu Virelda";
inline constexpr char HelpWall[] = "Wand: Kann nicht zerstört werden.";
inline constexpr char HelpLightWall[] = "Leichte Wand: Kann mit einer Bombe gesprengt werden.";
inline constexpr char HelpSwitch[] = "Schalter: Schaltet die Laser-Schranken an oder aus.";
inline constexpr char HelpLaser[] = "Laser-Schranken: Muß zuerst ausgeschaltet werden, bevor man durchgehen kann.";
inline constexpr char HelpDoors[] = "Türen: Der jeweilige Farbschlüssel wird zum Öffnen benötigt.";
inline constexpr char HelpFigure[] = "Die Spielfigur: Kann sich nach oben, unten, links und rechts bewegen.";
inline constexpr char HelpKeys[] = "Schlüssel: Werden zum Öffnen der Türen benötigt.";
inline constexpr char HelpTransporter[] = "Transporter: Warpt die Spielfigur an einen andere Stelle im Level";
inline constexpr char HelpSign[] = "Schild: Gibt Hinweise und erteilt nützliche Tips.";
inline constexpr char HelpBomb[] = "Bombe: Aufnehmen und später mit 'B' werfen.";
inline constexpr char HelpExit[] = "Ausgang: Beendet das Level.";
inline constexpr char HelpGoal[] = "Ziel des Spieles ist es. in einer bestimmten Zeit den Ausgang zu finden. "
                                   "Es wird mit den Pfeiltasten gesteuert.";
inline constexpr char Ok[] = "Ok";

// Level-time window.
inline constexpr char LevelTimeCaption[] = "Info";
inline constexpr char LevelTimeLabel[] = "Zeit für dieses Level:";

// Victory window.
inline constexpr char VictoryCaption[] = "Sieg!";
inline constexpr char VictoryHeading[] = "Geschafft!";
inline constexpr char VictoryText[] = "Sie haben es rechtzeitig geschafft, aus dem Level zu entkommen. Versuchen Sie "
                                      "gleich das nächste, oder machen Sie sich mit dem Leveleditor selber eins!";

// Start-up: the title, the colour question and the progress window.
inline constexpr char Title[] = "Virelda";
inline constexpr char Maker[] = "Osmara Software";
inline constexpr char Revision[] = "Revision: ";
inline constexpr char ColourQuestionTitle[] = "ACHTUNG!";
inline constexpr char ColourQuestionBefore[] = "Sie haben nur ";
inline constexpr char ColourQuestionAfter[] = " Farben installiert, Virelda benötigt jedoch mind. 32000. Das Spiel "
                                              "wird sehr langsam oder auch überhaupt nicht laufen.";
inline constexpr char ColourQuestionAsk[] = "Möchten Sie Osmara Virelda trotzdem ausführen?";
inline constexpr char ProgressCaption[] = "Spiel starten...";
inline constexpr char ProgressText[] = "Bitte gedulden Sie sich einen Moment...";

inline QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace virelda::WindowText
