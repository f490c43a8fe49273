// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirstSigns.h"

#include "Effects.h"
#include "HeadlessGame.h"

#include <array>
#include <deque>
#include <memory>
#include <optional>

namespace virelda::levelcheck {

namespace {

// A kind of object a newcomer has to be told about, by the tile table's groups.
struct ObjectKind {
    // The kind's label, used in the messages that kindsMetBeforeTheirSign reports.
    const char* name;
    bool (*holds)(TileCode tile);
    std::vector<std::string> words; // a sign whose text holds one of them explains the kind (lower case)
};

// Built once on first call; the order of this list is the order in which unfair kinds are
// reported.
const std::vector<ObjectKind>& objectKinds()
{
    static const std::vector<ObjectKind> kinds = {
        {"Türen und Schlüssel",
         [](TileCode t) { return tileInfo(t).look == Look::DoorPlate || tileInfo(t).look == Look::Key; },
         {"tür", "schlüssel"}},
        {"Bomben und leichte Wände",
         [](TileCode t) { return pickUpOn(t) == PickUp::Bomb || blastClears(t); },
         {"bombe"}},
        {"Laser und Schalter",
         [](TileCode t) { return laserColour(t) != LaserColour::None || switchColour(t) != LaserColour::None; },
         {"laser", "schalter"}},
        {"Einbahnstraßen", [](TileCode t) { return isOneWay(t); }, {"einbahn"}},
        {"Transporter", [](TileCode t) { return isTransporter(t); }, {"transporter"}},
    };
    return kinds;
}

bool isOf(const ObjectKind& kind, TileCode tile)
{
    return kind.holds(tile);
}

// Only the bytes 'A' to 'Z' change, so the multi-byte letters of a UTF-8 umlaut stay as written: a
// sign reading "TÜR" becomes "tÜr" and does not hold "tür".
std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// A substring test, so longer words count too: "Bomben" or "Bombenwand" both hold "bombe", and
// "Schlüsselloch" holds "schlüssel".
bool explains(const ObjectKind& kind, const std::string& signText)
{
    const std::string text = lowerAscii(signText);
    for (const std::string& word : kind.words)
        if (text.find(word) != std::string::npos)
            return true;
    return false;
}

struct Cell {
    int x = 0;
    int y = 0;
};

// The first object of the kind the generous search reaches from the start without stepping
// on a cell of `avoid`; nothing when every object of the kind lies beyond those cells.
std::optional<Cell> firstReached(const LevelMap& map, Cell start, const ObjectKind& kind, const Grid<bool>& avoid)
{
    Grid<bool> seen;
    std::deque<Cell> queue{start};
    seen.set(start.y, start.x, true);
    constexpr std::array<Cell, 4> Steps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    while (!queue.empty()) {
        const Cell at = queue.front();
        queue.pop_front();
        std::vector<Cell> next;
        for (const Cell& step : Steps)
            next.push_back({at.x + step.x, at.y + step.y});
        // A transporter adds its target as a fifth neighbour, so the search follows every trip as
        // well as the four steps.
        if (isTransporter(map.Tiles.get(at.y, at.x)))
            next.push_back({map.WarpTargetX.get(at.y, at.x), map.WarpTargetY.get(at.y, at.x)});
        for (const Cell& cell : next) {
            // Sign cells of the kind are taken out of the map here, which is how a way through a
            // sign is cut.
            if (!isInMap(cell.y, cell.x) || seen.get(cell.y, cell.x) || avoid.get(cell.y, cell.x))
                continue;
            const TileCode tile = map.Tiles.get(cell.y, cell.x);
            // The kind is tested before the wall test, so an object is found as soon as a cell
            // beside the search holds it, even a tile the figure could not enter.
            if (isOf(kind, tile))
                return cell;
            // Only permanent walls stop the search; doors, lasers, light walls and one-way tiles
            // are all passed, which makes the search generous.
            if (isPermanentWall(tile))
                continue;
            seen.set(cell.y, cell.x, true);
            queue.push_back(cell);
        }
    }
    return std::nullopt;
}

} // namespace

// Every kind scans the whole map for its objects and explaining signs before any search runs, and
// the search runs only for kinds that are present and have a sign.
std::vector<SignlessKind> kindsMetBeforeTheirSign(const LevelMap& map, int startX, int startY)
{
    std::vector<SignlessKind> unfair;
    for (const ObjectKind& kind : objectKinds()) {
        bool present = false;
        bool hasSign = false;
        Grid<bool> signs;
        for (int y = 0; y <= MapLast; ++y) {
            for (int x = 0; x <= MapLast; ++x) {
                const TileCode tile = map.Tiles.get(y, x);
                present = present || isOf(kind, tile);
                if (isSign(tile) && explains(kind, map.SignTexts.get(y, x))) {
                    signs.set(y, x, true);
                    hasSign = true;
                }
            }
        }
        if (!present)
            continue;
        // A kind with objects but no sign at all is reported without a search.
        if (!hasSign) {
            unfair.push_back({kind.name, std::string("Kein Schild erklärt ") + kind.name});
            continue;
        }
        // A reached object means some way from the start to it misses every sign of its kind.
        if (const std::optional<Cell> met = firstReached(map, {startX, startY}, kind, signs))
            unfair.push_back({kind.name, std::string(kind.name) + ": " + coordinates(met->x, met->y) +
                                             " ist ohne ein Schild dazu erreichbar"});
    }
    return unfair;
}

std::vector<SignlessKind> kindsMetBeforeTheirSign(std::string_view levelBytes)
{
    // Loading through the game gives the start cell the player really begins on.
    auto loaded = std::make_unique<HeadlessGame<>>();
    loaded->game.LoadLevelData(levelBytes);
    const GameState& state = loaded->game.state();
    return kindsMetBeforeTheirSign(loaded->game.map(), state.PlayerX, state.PlayerY);
}

} // namespace virelda::levelcheck
