// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text the rules show the player, as UTF-8.

namespace virelda {

namespace Text {
inline constexpr const char* ProgramTitle = "Osmara Virelda";
inline constexpr const char* Loading = "Lade Level...";
inline constexpr const char* LetsGo = "Los geht´s!";
inline constexpr const char* LoadFailed = "Level konnte nicht geladen werden:";
inline constexpr const char* OneWay = "Einbahnstraße!";
inline constexpr const char* GreenKeyNeeded = "Grüner Schlüssel benötigt!";
inline constexpr const char* RedKeyNeeded = "Roter Schlüssel benötigt!";
inline constexpr const char* VioletKeyNeeded = "Violetter Schlüssel benötigt!";
inline constexpr const char* BombSet = "Bombe gelegt...";
inline constexpr const char* NoBomb = "Noch keine Bombe gefunden!";
inline constexpr const char* GreenKeyFound = "Grüner Schlüssel gefunden!";
inline constexpr const char* RedKeyFound = "Roter Schlüssel gefunden!";
inline constexpr const char* VioletKeyFound = "Violetter Schlüssel gefunden!";
inline constexpr const char* RedLasersOff = "Rote Laser deaktiviert!";
inline constexpr const char* BlueLasersOff = "Blaue Laser deaktiviert!";
inline constexpr const char* SignTitle = "Hinweis";
inline constexpr const char* GameOverTitle = "Game Over";
inline constexpr const char* GameOverText = "Die Zeit ist leider abgelaufen, bevor Sie das Level beenden konnten! "
                                            "Klicken Sie auf Neues Spiel, um eine neue Runde zu beginnen.";
} // namespace Text

} // namespace virelda
