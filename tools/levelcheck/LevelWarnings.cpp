// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelWarnings.h"

#include "Effects.h"
#include "LevelText.h"

#include <map>
#include <utility>

namespace virelda::levelcheck {

std::vector<LevelWarning> levelWarnings(const LevelFileContents& contents, const LevelMap& loaded)
{
    std::vector<LevelWarning> warnings;
    auto warn = [&](int line, WarningKind kind, std::string text) {
        warnings.push_back({line, kind, std::move(text)});
    };

    if (!contents.minutes)
        warn(0, WarningKind::NoLevelTime, "the file ends before its level time (SEC and MIN records)");

    std::map<std::pair<int, int>, int> firstLine;
    bool start = false;
    bool exit = false;
    for (const LevelRecord& r : contents.objects) {
        if (!r.tokenKnown)
            warn(r.line, WarningKind::UnknownToken,
                 "unknown token \"" + toUtf8(r.token) + "\": the cell gets the tile of the record before it");
        // isInMap takes row, then column. A record outside the map counts for neither start, exit
        // nor duplicates; an unknown token on it was already reported.
        if (!isInMap(r.y, r.x)) {
            warn(r.line, WarningKind::OutsideMap, "record at " + coordinates(r.x, r.y) + " lies outside the map");
            continue;
        }
        // try_emplace keeps the first line, so a third record on the cell also names that first
        // line.
        const auto [it, isFirst] = firstLine.try_emplace({r.x, r.y}, r.line);
        if (!isFirst)
            warn(r.line, WarningKind::SameCell,
                 "second record on " + coordinates(r.x, r.y) + ", overwrites line " + std::to_string(it->second));
        start = start || r.isStart;
        exit = exit || isExit(r.tile);
        // The destination is checked in the loaded map, so the tile the game ended with counts,
        // and light walls a blast clears count as walls.
        if (isTransporter(r.tile)) {
            if (!isInMap(r.warpY, r.warpX))
                warn(r.line, WarningKind::TransporterOutsideMap,
                     "transporter at " + coordinates(r.x, r.y) + " leads outside the map to " +
                         coordinates(r.warpX, r.warpY));
            else if (const TileCode t = loaded.Tiles.get(r.warpY, r.warpX); isPermanentWall(t) || blastClears(t))
                warn(r.line, WarningKind::TransporterOntoWall,
                     "transporter at " + coordinates(r.x, r.y) + " leads onto a wall at " +
                         coordinates(r.warpX, r.warpY));
        }
        if (isSign(r.tile) && r.signTextCut)
            warn(r.line, WarningKind::SignCut, "sign text cut at 100 characters");
        if (isSign(r.tile) && r.endedAtComma)
            warn(r.line, WarningKind::SignEndsAtComma,
                 "sign text ends at a comma; the rest of the line is read as the next record");
    }
    if (!start)
        warn(0, WarningKind::NoStart, "no start (S) in the map");
    if (!exit)
        warn(0, WarningKind::NoExit, "no exit (EX) in the map");
    return warnings;
}

} // namespace virelda::levelcheck
