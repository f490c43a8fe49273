// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text the rules show the player, as UTF-8.

namespace virelda {

namespace Text {
inline constexpr const char* ProgramTitle = "Osmara Virelda";
inline constexpr const char* Loading = "Lade Level...";
// Letters beyond ASCII are written as UTF-8 byte escapes, so each text comes out as UTF-8 whatever
// encoding the source file is read in.
inline constexpr const char* LetsGo = "Los geht\xC2\xB4s!";
inline constexpr const char* LoadFailed = "Level konnte nicht geladen werden:";
// The literal is split because a hex escape takes every hex digit that follows it, and "e" is a
// hex digit. Joining the two parts would make the compiler read one longer escape in place of the
// intended byte and the letter e.
inline constexpr const char* OneWay = "Einbahnstra\xC3\x9F"
                                      "e!";
inline constexpr const char* GreenKeyNeeded = "Gr\xC3\xBCner Schl\xC3\xBCssel ben\xC3\xB6tigt!";
inline constexpr const char* RedKeyNeeded = "Roter Schl\xC3\xBCssel ben\xC3\xB6tigt!";
inline constexpr const char* VioletKeyNeeded = "Violetter Schl\xC3\xBCssel ben\xC3\xB6tigt!";
inline constexpr const char* BombSet = "Bombe gelegt...";
inline constexpr const char* NoBomb = "Noch keine Bombe gefunden!";
inline constexpr const char* GreenKeyFound = "Gr\xC3\xBCner Schl\xC3\xBCssel gefunden!";
inline constexpr const char* RedKeyFound = "Roter Schl\xC3\xBCssel gefunden!";
inline constexpr const char* VioletKeyFound = "Violetter Schl\xC3\xBCssel gefunden!";
inline constexpr const char* RedLasersOff = "Rote Laser deaktiviert!";
inline constexpr const char* BlueLasersOff = "Blaue Laser deaktiviert!";
inline constexpr const char* SignTitle = "Hinweis";
inline constexpr const char* GameOverTitle = "Game Over";
// The two adjacent literals join into one string at compile time, so the text stays a single
// message despite spanning two source lines.
inline constexpr const char* GameOverText = "Die Zeit ist leider abgelaufen, bevor Sie das Level beenden konnten! "
                                            "Klicken Sie auf Neues Spiel, um eine neue Runde zu beginnen.";
} // namespace Text

} // namespace virelda
