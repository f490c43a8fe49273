// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelProofs.h"

#include "BackwardMoves.h"

#include <algorithm>
#include <array>
#include <deque>

namespace virelda::levelcheck {
namespace {

constexpr int kCells = MapSize * MapSize;
constexpr int kWin = kCells; // the node beyond every cell: the level is won
// Keys held (0 to 7) times lasers off (0 to 3).
constexpr int kHoldings = 32;
constexpr Press kMoves[] = {Press::Left, Press::Up, Press::Right, Press::Down, Press::Stay};

Position cellOf(int c)
{
    return {c % MapSize, c / MapSize};
}

// The level as loaded, with some lasers off and the light walls blown or standing. Doors open
// by the keys the walker holds.
struct RelaxedBoard {
    const CompactLevel& level;
    unsigned lasersOff = 3;
    bool lightWallsBlown = true;

    TileCode tile(int x, int y) const
    {
        const TileCode t = level.loadedTile(x, y);
        if (pickUpOn(t) == PickUp::Bomb || (lightWallsBlown && blastClears(t)))
            return ClearedTile;
        return afterSwitches(lasersOff, t, x, y);
    }
    bool warpTarget(int x, int y, int& destX, int& destY) const { return level.warpTarget(x, y, destX, destY); }
};

// A relaxed board read once into a table, for the many presses asked of it.
struct TableBoard {
    const CompactLevel& level;
    std::vector<TileCode> tiles;
    explicit TableBoard(const RelaxedBoard& board)
        : level(board.level)
        , tiles(kCells)
    {
        for (int c = 0; c < kCells; ++c)
            tiles[std::size_t(c)] = board.tile(c % MapSize, c / MapSize);
    }
    // Off the map: darkness, as every board of the step rule reads it.
    TileCode tile(int x, int y) const { return isInMap(y, x) ? tiles[cellIndex(x, y)] : TileCode(Tile::Darkness); }
    bool warpTarget(int x, int y, int& destX, int& destY) const { return level.warpTarget(x, y, destX, destY); }
};

Walker walkerWith(unsigned keys, int c)
{
    Walker w;
    w.x = c % MapSize;
    w.y = c / MapSize;
    for (int k = 0; k < 3; ++k)
        w.hasKey[k] = (keys >> k) & 1u;
    return w;
}

// Where each press leads from each cell: a cell, kWin, or -1 when the figure stays.
struct MoveTable {
    std::vector<std::array<int, 5>> next;
    std::vector<unsigned char> switches; // per cell: the laser colours a press from it switches off
};

// Which cells the table is filled for: only those the figure can get to from a cell, by its
// presses and, with bombs, on light walls a bomb set where it stands blows away; or all.
struct Filled {
    int from = -1; // -1: every cell
    bool bombs = false;
};

MoveTable moveTable(const RelaxedBoard& relaxed, unsigned keys, Filled filled)
{
    const TableBoard board(relaxed);
    MoveTable t;
    t.next.assign(kCells, {-1, -1, -1, -1, -1});
    t.switches.assign(kCells, 0);
    std::vector<char> seen;
    std::vector<int> queue;
    if (filled.from < 0) {
        queue.resize(kCells);
        for (int c = 0; c < kCells; ++c)
            queue[std::size_t(c)] = c;
    } else {
        seen.assign(kCells, 0);
        seen[std::size_t(filled.from)] = 1;
        queue.push_back(filled.from);
    }
    auto reach = [&](int n) {
        if (filled.from >= 0 && n >= 0 && n < kCells && !seen[std::size_t(n)]) {
            seen[std::size_t(n)] = 1;
            queue.push_back(n);
        }
    };
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int c = queue[head];
        const Walker w = walkerWith(keys, c);
        for (int i = 0; i < 5; ++i) {
            const PressOutcome o = decideKeyPress(board, w, keyCode(kMoves[i]));
            if (o.kind == PressKind::Exit)
                t.next[std::size_t(c)][std::size_t(i)] = kWin;
            else if (o.kind == PressKind::Move && isInMap(o.endY, o.endX))
                reach(t.next[std::size_t(c)][std::size_t(i)] = int(cellIndex(o.endX, o.endY)));
            else if (o.kind == PressKind::Switch)
                t.switches[std::size_t(c)] |= (unsigned char)laserBit(o.laser);
        }
        if (filled.bombs)
            for (const Position& b : blastCells(cellOf(c)))
                if (blastClears(relaxed.level.loadedTile(b.x, b.y)))
                    reach(int(cellIndex(b.x, b.y)));
    }
    return t;
}

// Cells the figure can reach from the start; the last entry is the win.
std::vector<char> reachable(const MoveTable& t, int start)
{
    std::vector<char> seen(kCells + 1, 0);
    std::vector<int> queue{start};
    seen[std::size_t(start)] = 1;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (int n : t.next[std::size_t(queue[i])]) {
            if (n >= 0 && !seen[std::size_t(n)]) {
                seen[std::size_t(n)] = 1;
                if (n != kWin)
                    queue.push_back(n);
            }
        }
    }
    return seen;
}

// The fewest moves to the win backwards along `moves`, as ints: -1 where there is no way.
// The win itself, the last node, is left off.
std::vector<int> movesToWin(const BackwardMoves& moves)
{
    const std::vector<std::uint32_t> found = moves.movesTo({std::uint32_t(moves.nodes() - 1)});
    std::vector<int> distance(found.size() - 1);
    for (std::size_t n = 0; n + 1 < found.size(); ++n)
        distance[n] = found[n] == BackwardMoves::kNoWay ? -1 : int(found[n]);
    return distance;
}

// Per cell, the fewest presses to the win; -1 where there is no way.
std::vector<int> pressesToWin(const MoveTable& t)
{
    return movesToWin(BackwardMoves(kCells + 1, [&t](auto emit) {
        for (int c = 0; c < kCells; ++c)
            for (int n : t.next[std::size_t(c)])
                if (n >= 0)
                    emit(std::size_t(n), std::size_t(c));
    }));
}

// What the player can get at: the keys and switches in reach, each opening what it opens,
// until nothing new comes within reach.
struct InReach {
    unsigned keys = 0, lasersOff = 0;
    std::vector<char> reached; // per cell, and the win last
};

// Per (keys held, lasers off, cell): the fewest presses to the win with every light wall blown,
// taking keys and using switches on the way. Bombs are all the game has beyond this, so no
// state of the game needs fewer.
void pressesToWinHolding(const CompactLevel& level, const std::vector<char>& standable, const InReach& in,
                         LevelProofs& proofs)
{
    const unsigned keyMask = proofs.keyMask, laserMask = proofs.laserMask;
    // Keys without doors and lasers that are not there make no difference, and no state holds a
    // key or has switched off a laser out of reach: one map for each holding left.
    int maps = 0;
    for (int holding = 0; holding < kHoldings; ++holding) {
        const unsigned keys = unsigned(holding) >> 2, off = unsigned(holding) & 3;
        if (!(keys & ~keyMask) && !(off & ~laserMask) && !(keys & ~in.keys) && !(off & ~in.lasersOff))
            proofs.holdingMap[std::size_t(holding)] = maps++;
    }
    // -1 for a holding left out: no state the player can get to takes a key or presses a switch
    // there that is out of reach, so no bound of such a state goes that way.
    auto nodeOf = [&](unsigned keys, unsigned off, int c) {
        const int map = proofs.holdingMap[std::size_t((keys << 2) | off)];
        return map < 0 ? -1 : map * kCells + c;
    };
    const int nodes = maps * kCells, win = nodes;
    // A press leads the same way whatever the figure holds unless it goes against a door or a
    // laser: those cells' presses are asked again for each holding, the others once.
    auto holdingMatters = [&](int c) {
        const Position p = cellOf(c);
        for (const Position q :
             {p, Position{p.x - 1, p.y}, Position{p.x + 1, p.y}, Position{p.x, p.y - 1}, Position{p.x, p.y + 1}}) {
            const TileCode t = level.loadedTile(q.x, q.y);
            if (laserColour(t) != LaserColour::None)
                return true;
            for (const DoorRule& rule : kDoorRules)
                if (t == rule.door)
                    return true;
        }
        return false;
    };
    struct Outcome {
        PressKind kind = PressKind::Refused;
        int to = -1;
        PickUp pickUp = PickUp::None;
        LaserColour laser = LaserColour::None;
    };
    std::vector<std::array<Outcome, 5>> once(kCells);
    std::vector<char> asked(kCells, 0);
    std::vector<std::pair<int, int>> edges; // (to, from)
    for (int holding = 0; holding < kHoldings; ++holding) {
        const unsigned keys = unsigned(holding) >> 2, off = unsigned(holding) & 3;
        if (proofs.holdingMap[std::size_t(holding)] < 0)
            continue;
        const TableBoard board(RelaxedBoard{level, off, true});
        for (int c = 0; c < kCells; ++c) {
            if (!standable[std::size_t(c)])
                continue;
            const Walker w = walkerWith(keys, c);
            const int node = nodeOf(keys, off, c);
            const bool again = holdingMatters(c);
            for (int i = 0; i < 5; ++i) {
                Outcome& known = once[std::size_t(c)][std::size_t(i)];
                Outcome o = known;
                if (again || !asked[std::size_t(c)]) {
                    const PressOutcome press = decideKeyPress(board, w, keyCode(kMoves[i]));
                    o = {press.kind, isInMap(press.endY, press.endX) ? int(cellIndex(press.endX, press.endY)) : -1,
                         press.pickUp, press.laser};
                    known = o;
                }
                if (o.kind == PressKind::Exit) {
                    edges.emplace_back(win, node);
                } else if (o.kind == PressKind::Move && o.to >= 0) {
                    Walker after = w;
                    addPickUp(after, o.pickUp);
                    unsigned held = 0;
                    for (int k = 0; k < 3; ++k)
                        held |= unsigned(after.hasKey[k]) << k;
                    held &= keyMask;
                    if (nodeOf(held, off, o.to) >= 0)
                        edges.emplace_back(nodeOf(held, off, o.to), node);
                } else if (o.kind == PressKind::Switch) {
                    const unsigned more = (off | laserBit(o.laser)) & laserMask;
                    if (more != off && nodeOf(keys, more, c) >= 0)
                        edges.emplace_back(nodeOf(keys, more, c), node);
                }
            }
            asked[std::size_t(c)] = 1;
        }
    }
    proofs.pressesToWin = movesToWin(BackwardMoves(std::size_t(nodes) + 1, [&edges](auto emit) {
        for (const auto& e : edges)
            emit(std::size_t(e.first), std::size_t(e.second));
    }));
}

// The cells just outside a region that stop the figure: its walls.
std::vector<Position> wallsAround(const CompactLevel& level, const std::vector<char>& region)
{
    std::vector<Position> walls;
    std::vector<char> named(kCells, 0);
    for (int c = 0; c < kCells; ++c) {
        if (!region[std::size_t(c)])
            continue;
        const Position p = cellOf(c);
        const Position around[] = {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
        for (const Position& q : around) {
            if (!isInMap(q.y, q.x))
                continue;
            const int n = int(cellIndex(q.x, q.y));
            const TileCode t = level.loadedTile(q.x, q.y);
            if (!region[std::size_t(n)] && !named[std::size_t(n)] && stopsTheFigure(t)) {
                named[std::size_t(n)] = 1;
                walls.push_back(q);
            }
        }
    }
    return walls;
}

// The fewest bombs that open a way to the win, counted on a map where a bomb set on a cell
// the figure can stand on lets it stand on any cell of the block round it. Every bomb of a
// real win does at most that, so no win sets fewer. Returns -1 when there is no way at all;
// `blown` gets the light walls of one such way.
int fewestBombs(const CompactLevel& level, const RelaxedBoard& standing, unsigned keys, int start,
                std::vector<Position>& blown)
{
    const MoveTable t = moveTable(standing, keys, {start, true});
    std::vector<int> bombs(kCells + 1, -1), parent(kCells + 1, -1);
    std::vector<char> done(kCells + 1, 0);
    std::deque<int> queue{start};
    bombs[std::size_t(start)] = 0;
    while (!queue.empty()) {
        const int c = queue.front();
        queue.pop_front();
        if (done[std::size_t(c)])
            continue;
        done[std::size_t(c)] = 1;
        if (c == kWin)
            break;
        const int d = bombs[std::size_t(c)];
        for (int n : t.next[std::size_t(c)]) {
            if (n >= 0 && (bombs[std::size_t(n)] < 0 || bombs[std::size_t(n)] > d)) {
                bombs[std::size_t(n)] = d;
                parent[std::size_t(n)] = c;
                queue.push_front(n);
            }
        }
        for (const Position& b : blastCells(cellOf(c))) {
            if (!blastClears(level.loadedTile(b.x, b.y)))
                continue;
            const int n = int(cellIndex(b.x, b.y));
            if (bombs[std::size_t(n)] < 0 || bombs[std::size_t(n)] > d + 1) {
                bombs[std::size_t(n)] = d + 1;
                parent[std::size_t(n)] = c;
                queue.push_back(n);
            }
        }
    }
    if (bombs[kWin] < 0)
        return -1;
    for (int c = parent[kWin]; c >= 0 && c != start; c = parent[std::size_t(c)]) {
        const Position p = cellOf(c);
        if (blastClears(level.loadedTile(p.x, p.y)))
            blown.push_back(p);
    }
    return bombs[kWin];
}

std::vector<Position> cellsWhere(const CompactLevel& level, auto&& wanted)
{
    std::vector<Position> cells;
    for (int c = 0; c < kCells; ++c) {
        const Position p = cellOf(c);
        if (wanted(level.loadedTile(p.x, p.y)))
            cells.push_back(p);
    }
    return cells;
}

// The exit cannot be reached even with every door open, every laser off and every light wall
// blown: the walls round the smaller side, the exit's or the start's.
Reason shutIn(const CompactLevel& level, const std::vector<char>& forward, const std::vector<Position>& exits)
{
    Reason proof;
    const std::vector<int> toWin = pressesToWin(moveTable(RelaxedBoard{level}, 7, {}));
    std::vector<char> exitSide(kCells, 0);
    std::size_t exitSideSize = 0, startSideSize = 0;
    const RelaxedBoard board{level};
    for (int c = 0; c < kCells; ++c) {
        // Walls beside the exit lead to it too, for a figure a transporter put there.
        const TileCode t = board.tile(c % MapSize, c / MapSize);
        const bool standable = !tileInfo(t).refusesSilently && switchColour(t) == LaserColour::None;
        exitSide[std::size_t(c)] = toWin[std::size_t(c)] >= 0 && standable;
        exitSideSize += exitSide[std::size_t(c)];
        startSideSize += forward[std::size_t(c)];
    }
    for (const Position& e : exits)
        exitSide[cellIndex(e.x, e.y)] = 1;
    std::vector<char> startSide(forward.begin(), forward.end() - 1);
    const bool exitSmaller = exitSideSize <= startSideSize;
    proof.kind = exitSmaller ? ReasonKind::ExitShutIn : ReasonKind::StartShutIn;
    proof.cells = wallsAround(level, exitSmaller ? exitSide : startSide);
    return proof;
}

InReach inReach(const CompactLevel& level, int from)
{
    InReach in;
    for (;;) {
        const MoveTable table = moveTable(RelaxedBoard{level, in.lasersOff, true}, in.keys, {from});
        in.reached = reachable(table, from);
        unsigned moreKeys = in.keys, moreOff = in.lasersOff;
        for (int c = 0; c < kCells; ++c) {
            if (!in.reached[std::size_t(c)])
                continue;
            moreOff |= table.switches[std::size_t(c)];
            const Position p = cellOf(c);
            for (int k = 0; k < 3; ++k)
                if (level.loadedTile(p.x, p.y) == kDoorRules[k].key)
                    moreKeys |= 1u << k;
        }
        if (moreKeys == in.keys && moreOff == in.lasersOff)
            return in;
        in.keys = moreKeys;
        in.lasersOff = moreOff;
    }
}

// The way to the exit needs a key or a switch the player can never get at: which one, and
// the doors and lasers that stop the player.
Reason missingKeyOrSwitch(const CompactLevel& level, int from, const InReach& in, unsigned keyMask, unsigned laserMask)
{
    Reason proof;
    const unsigned keys = in.keys, lasersOff = in.lasersOff;
    const std::vector<char>& reached = in.reached;
    // What is missing. A root is a key or switch the player cannot get at even when
    // given every other one that is missing: the start of the chain. Best is a root that
    // would open the way on its own, then the roots, then everything missing.
    const unsigned allKeys = keyMask & ~keys, allOff = laserMask & ~lasersOff;
    auto gets = [&](unsigned givenKeys, unsigned givenOff, bool key, int colour) {
        const MoveTable t = moveTable(RelaxedBoard{level, lasersOff | givenOff, true}, keys | givenKeys, {from});
        const std::vector<char> r = reachable(t, from);
        for (int c = 0; c < kCells; ++c) {
            if (!r[std::size_t(c)])
                continue;
            if (key ? level.loadedTile(c % MapSize, c / MapSize) == kDoorRules[colour].key
                    : (t.switches[std::size_t(c)] & (1u << colour)) != 0)
                return true;
        }
        return false;
    };
    unsigned rootKeys = 0, rootOff = 0, aloneKeys = 0, aloneOff = 0;
    for (int k = 0; k < 3; ++k) {
        const unsigned bit = 1u << k;
        if (!(allKeys & bit))
            continue;
        if (!gets(allKeys & ~bit, allOff, true, k))
            rootKeys |= bit;
        if (reachable(moveTable(RelaxedBoard{level, lasersOff, true}, keys | bit, {from}), from)[kWin])
            aloneKeys |= bit;
    }
    for (int l = 0; l < 2; ++l) {
        const unsigned bit = 1u << l;
        if (!(allOff & bit))
            continue;
        if (!gets(allKeys, allOff & ~bit, false, l))
            rootOff |= bit;
        if (reachable(moveTable(RelaxedBoard{level, lasersOff | bit, true}, keys, {from}), from)[kWin])
            aloneOff |= bit;
    }
    unsigned missingKeys = allKeys, missingOff = allOff;
    if ((rootKeys & aloneKeys) || (rootOff & aloneOff)) {
        missingKeys = rootKeys & aloneKeys;
        missingOff = missingKeys ? 0 : rootOff & aloneOff;
    } else if (rootKeys || rootOff) {
        missingKeys = rootKeys;
        missingOff = rootKeys ? 0 : rootOff;
    }
    auto keyColour = [&](TileCode t, bool key) {
        for (int k = 0; k < 3; ++k)
            if ((missingKeys >> k) & 1u && t == (key ? kDoorRules[k].key : kDoorRules[k].door))
                return true;
        return false;
    };
    auto laserMissing = [&](TileCode t, bool isSwitch) {
        return (missingOff & laserBit(isSwitch ? switchColour(t) : laserColour(t))) != 0;
    };
    const std::vector<Position> keyCells = cellsWhere(level, [&](TileCode t) { return keyColour(t, true); });
    const std::vector<Position> switchCells = cellsWhere(level, [&](TileCode t) { return laserMissing(t, true); });
    if (missingKeys) {
        proof.kind = keyCells.empty() ? ReasonKind::NoKey : ReasonKind::KeyOutOfReach;
        proof.colours = missingKeys;
        proof.cells = keyCells;
    } else {
        proof.kind = switchCells.empty() ? ReasonKind::NoSwitch : ReasonKind::SwitchOutOfReach;
        proof.colours = missingOff;
        proof.cells = switchCells;
    }
    // The doors and lasers that stop the player, at the edge of where it can go.
    std::vector<char> region(reached.begin(), reached.end() - 1);
    for (const Position& p : wallsAround(level, region)) {
        const TileCode t = level.loadedTile(p.x, p.y);
        if (keyColour(t, false) || laserMissing(t, false))
            proof.cells.push_back(p);
    }
    return proof;
}

// Bombs: the light walls stand until a bomb blows them. Too few bombs in reach for the light
// walls on every way.
Reason tooFewBombs(const CompactLevel& level, int from, const InReach& in, LevelProofs& proofs)
{
    Reason proof;
    std::vector<Position> blown;
    proofs.bombsNeeded = fewestBombs(level, RelaxedBoard{level, in.lasersOff, false}, in.keys, from, blown);
    int bombsInReach = 0;
    for (const Position& b : level.bombCells())
        bombsInReach += in.reached[cellIndex(b.x, b.y)];
    if (proofs.bombsNeeded > bombsInReach) {
        proof.kind = ReasonKind::TooFewBombs;
        proof.needed = proofs.bombsNeeded;
        proof.available = bombsInReach;
        proof.cells = blown;
    }
    return proof;
}

} // namespace

LevelProofs proveLevel(const CompactLevel& level, Position start, bool hasStart)
{
    LevelProofs proofs;
    Reason& proof = proofs.proof;
    if (!hasStart || !isInMap(start.y, start.x)) {
        proof.kind = ReasonKind::NoStart;
        return proofs;
    }
    const std::vector<Position> exits = cellsWhere(level, [](TileCode t) { return isExit(t); });
    if (exits.empty()) {
        proof.kind = ReasonKind::NoExit;
        return proofs;
    }
    const int from = int(cellIndex(start.x, start.y));

    // Every door open, every laser off, every light wall blown.
    const MoveTable open = moveTable(RelaxedBoard{level}, 7, {from});
    const std::vector<char> forward = reachable(open, from);
    if (!forward[kWin]) {
        proof = shutIn(level, forward, exits);
        return proofs;
    }

    // Keys matter only where doors of their colour stand, switches only where their lasers do.
    for (int k = 0; k < 3; ++k)
        if (!cellsWhere(level, [&](TileCode t) { return t == kDoorRules[k].door; }).empty())
            proofs.keyMask |= 1u << k;
    for (LaserColour colour : {LaserColour::Red, LaserColour::Blue})
        if (!cellsWhere(level, [&](TileCode t) { return laserColour(t) == colour; }).empty())
            proofs.laserMask |= laserBit(colour);
    const InReach in = inReach(level, from);
    if (!in.reached[kWin]) {
        proof = missingKeyOrSwitch(level, from, in, proofs.keyMask, proofs.laserMask);
        return proofs;
    }

    std::vector<char> standable(forward.begin(), forward.end() - 1);
    pressesToWinHolding(level, standable, in, proofs);
    proofs.keysInReach = in.keys;
    proofs.lasersOffInReach = in.lasersOff;
    proof = tooFewBombs(level, from, in, proofs);
    if (proof.kind == ReasonKind::None)
        proofs.pressesAtLeast = std::max(0, proofs.toWin(start, 0, 0)) + proofs.bombsNeeded;
    return proofs;
}

} // namespace virelda::levelcheck
