// SPDX-License-Identifier: GPL-3.0-or-later
#include "Solver.h"

#include "StateStore.h"

#include "BombBound.h"
#include "LevelProofs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>

namespace virelda::levelcheck {

namespace {

constexpr std::uint32_t kNone = StateStore::kNone;
// Per position, how many of the latest states a new one is compared with for dominance.
constexpr std::size_t kDominanceWindow = 24;
constexpr std::uint16_t kNoCell = 0xFFFF;

// What a press costs the search: one unit a press by presses; by time, tenths of a press at
// the pace, and the waits of a bomb and a transporter trip in the same tenths, rounded down
// so that a time proven too long is too long.
struct Costs {
    std::uint32_t press = 1, bomb = 0, transport = 0;
};

Costs costsFor(const SolveLimits& limits)
{
    if (!limits.byTime || limits.pace <= 0)
        return {};
    return {10, std::uint32_t(std::floor(Timing::BombWait * limits.pace * 10 + 1e-9)),
            std::uint32_t(std::floor(Timing::TransporterTrip * limits.pace * 10 + 1e-9))};
}

std::uint32_t costOf(const Solution& s, const Costs& costs)
{
    return std::uint32_t(s.presses.size()) * costs.press + std::uint32_t(s.bombs) * costs.bomb +
           std::uint32_t(s.transports) * costs.transport;
}

// The walks of one step: every cell the figure reaches from where it stands with presses that
// move it and change nothing else, each by the fewest presses, on the map of one state.
class Walks {
public:
    Walks()
        : m_stamp(std::size_t(MapSize) * MapSize, 0)
        , m_dist(std::size_t(MapSize) * MapSize, 0)
        , m_from(std::size_t(MapSize) * MapSize, kNoCell)
        , m_via(std::size_t(MapSize) * MapSize, Press::Stay)
    { }

    // Calls event(cell, distance, press) for each cell reached, nearest first, and each press
    // there that does more than move the figure: take something, travel, switch, win, and
    // (when `blasts` says so for the cell) set a bomb.
    template <class Blasts, class Event>
    void run(const CompactLevel& level, const Word* s, Blasts&& blasts, Event&& event)
    {
        if (++m_round == 0) {
            std::fill(m_stamp.begin(), m_stamp.end(), 0);
            m_round = 1;
        }
        const Position start = CompactLevel::position(s);
        const CompactLevel::Board board = level.board(s);
        Walker walker = CompactLevel::walker(s);
        const unsigned keys = CompactLevel::keys(s);
        m_queue.clear();
        const auto first = std::uint16_t(cellIndex(start.x, start.y));
        m_queue.push_back(first);
        m_stamp[first] = m_round, m_dist[first] = 0, m_from[first] = kNoCell;
        for (std::size_t head = 0; head < m_queue.size(); ++head) {
            const std::uint16_t c = m_queue[head];
            const std::uint32_t d = m_dist[c];
            walker.x = c % MapSize, walker.y = c / MapSize;
            if (walker.bombs > 0 && blasts(c))
                event(c, d, Press::Bomb);
            // Pressing a key that is no move on plain ground does nothing.
            const TileCode here = level.tileAt(s, walker.x, walker.y);
            const bool plain = isPlainGround(here);
            for (Press press : {Press::Left, Press::Up, Press::Right, Press::Down, Press::Stay}) {
                if (press == Press::Stay && plain)
                    continue;
                const PressOutcome o = decideKeyPress(board, walker, keyCode(press));
                if (o.kind == PressKind::Switch || o.kind == PressKind::Exit ||
                    (o.kind == PressKind::Move && (o.transported || !alreadyHeld(o.pickUp, keys)))) {
                    event(c, d, press);
                    continue;
                }
                if (o.kind != PressKind::Move)
                    continue;
                const auto to = std::uint16_t(cellIndex(o.endX, o.endY));
                if (m_stamp[to] == m_round)
                    continue;
                m_stamp[to] = m_round, m_dist[to] = d + 1, m_from[to] = c, m_via[to] = press;
                m_queue.push_back(to);
            }
        }
    }

    bool reached(std::uint16_t cell) const { return m_stamp[cell] == m_round; }

    // The presses of the walk to a cell the last run reached.
    void pathTo(std::uint16_t cell, std::vector<Press>& presses) const
    {
        const std::size_t from = presses.size();
        for (std::uint16_t c = cell; m_from[c] != kNoCell; c = m_from[c])
            presses.push_back(m_via[c]);
        std::reverse(presses.begin() + std::ptrdiff_t(from), presses.end());
    }

    std::size_t bytesHeld() const
    {
        return m_stamp.capacity() * 4 + m_dist.capacity() * 4 + m_from.capacity() * 2 + m_via.capacity() +
               m_queue.capacity() * 2;
    }

private:
    // A step that takes nothing new only moves the figure.
    static bool alreadyHeld(PickUp pickUp, unsigned keys)
    {
        if (pickUp == PickUp::None)
            return true;
        for (int c = 0; c < 3; ++c)
            if (pickUp == kDoorRules[c].pickUp)
                return (keys >> c) & 1u;
        return false;
    }

    std::uint32_t m_round = 0;
    std::vector<std::uint32_t> m_stamp, m_dist;
    std::vector<std::uint16_t> m_from;
    std::vector<Press> m_via;
    std::vector<std::uint16_t> m_queue;
};

// What both searches of a level read: the level, the proofs on relaxed maps and the bomb
// bound, whose counts per set of blown light walls the second search finds made.
struct Ground {
    Ground(const LevelMap& map, Position start, bool hasStart, const Costs& costs)
        : level(map)
        , proofs(proveLevel(level, start, hasStart))
    {
        if (proofs.proof.kind == ReasonKind::None)
            bombs = std::make_unique<BombBound>(level, proofs.keysInReach, proofs.lasersOffInReach, costs.press,
                                                costs.bomb);
    }
    // The bounds kept take a quarter of the searches' memory at most, up to 64 MB.
    void fitBoundsInto(std::size_t maxBytes)
    {
        if (bombs)
            bombs->setRoom(std::min(std::size_t(64) << 20, maxBytes / 4));
    }
    CompactLevel level;
    LevelProofs proofs;
    std::unique_ptr<BombBound> bombs;
};

// How strongly a search is guided by what is still needed: num / den times its bound. One is
// the search for the shortest, which proves what it finds.
struct Weight {
    std::uint32_t num = 1, den = 1;
    std::uint32_t fetch = 30; // presses a bomb still missing weighs: it goes for them first
    bool goOn = false;        // after a win, on for a cheaper one until a budget runs out
    bool weighted() const { return num > den; }
};

class Search {
public:
    // A weighted search is a quick search for any win, guided more strongly by the bound, that
    // stops at the first win it finds (its route then counts as not the shortest), or with
    // goOn, searches on for cheaper ones until it has tried everything or a budget runs out.
    // `known`: the cost of a win found before; only a cheaper one is searched for, and when
    // there is none the outcome is Solved with no presses of its own.
    Search(Ground& ground, Position start, const SolveLimits& limits, Weight weight = {},
           std::uint32_t known = StateStore::kNone, std::uint32_t knownPresses = StateStore::kNone);
    SolveOutcome run();
    bool pruned() const { return m_pruned; }
    // Once, when a win is known and the search has run `atSeconds`: `better(cost, presses,
    // proven, held)` may look for a cheaper win elsewhere, with the best win's cost and presses,
    // the least cost proven so far and the bytes the search holds; it returns the best win's
    // cost and presses then. A cheaper one found so is the win to beat from then on, and the search
    // ends Solved with no presses of its own unless it finds a cheaper one still.
    using Better = std::function<std::pair<std::uint32_t, std::uint32_t>(std::uint32_t, std::uint32_t, std::uint32_t,
                                                                         std::size_t)>;
    void lookElsewhereAt(double atSeconds, Better better)
    {
        m_elsewhereAt = atSeconds;
        m_elsewhere = std::move(better);
    }
    // Searches from this state instead of the figure at the start with nothing changed.
    void startFrom(const Word* s) { m_from.assign(s, s + m_words); }

private:
    const Word* state(std::uint32_t index) const { return m_states.state(index); }
    // What the search still has to spend at least, in its costs: the moves on the relaxed map
    // and the bombs to set, each with its wait. `bombs` < 0: count them; otherwise a lower
    // bound on them that the caller knows.
    std::int64_t costToWin(const Word* s, int bombs = -1)
    {
        const Position p = CompactLevel::position(s);
        if (!isInMap(p.y, p.x))
            return -1;
        const int moves = m_proofs.toWin(p, CompactLevel::keys(s), CompactLevel::lasersOff(s));
        if (moves < 0)
            return -1;
        // The way through the light walls, each paid for, when the state's own walls are counted.
        std::int64_t through = 0;
        if (bombs < 0) {
            bombs = m_bombs->bombsToWin(s);
            through = m_bombs->costToWin(s);
        }
        if (bombs < 0 || through < 0)
            return -1;
        // A figure short of bombs goes by way of one it has not taken yet.
        const int fetching = m_bombs->movesByWayOfABomb(s, bombs);
        if (fetching < 0)
            return -1;
        m_short = std::uint8_t(std::clamp(bombs - int(CompactLevel::carried(s)), 0, 255));
        m_pressesLeft = std::uint32_t(std::max(moves, fetching) + bombs);
        return std::max(through, std::int64_t(std::max(moves, fetching) + bombs) * m_costs.press +
                                     std::int64_t(bombs) * m_costs.bomb);
    }
    // Where the search goes next: by the cost so far and what is still needed, the quick search
    // by the latter many times over, and it goes for the bombs still missing first.
    std::uint32_t order(std::uint32_t g, std::uint32_t index) const
    {
        const std::uint32_t fetch = m_weight.weighted() ? m_weight.fetch * m_costs.press * m_missing[index] : 0;
        return g * m_weight.den + (m_h[index] + fetch) * m_weight.num;
    }
    bool anyLightWallAround(const Word* s, std::uint16_t cell) const;
    bool opensNewGround(const Word* s, std::uint16_t cell) const;
    bool uselessBlast(const Word* s, std::uint16_t cell) const;
    bool dominates(const Word* a, const Word* b) const;
    // Cost first; by time, among ways of equal cost the one of fewer presses.
    bool before(std::uint32_t g, std::uint32_t presses, std::uint32_t g2, std::uint32_t presses2) const
    {
        return g < g2 || (g == g2 && m_costs.press > 1 && presses < presses2);
    }
    bool dominated(const Word* s, std::uint32_t g, std::uint32_t presses) const;
    std::uint32_t add(const Word* s, std::size_t slot, std::uint32_t parent, std::uint16_t cell, Press via,
                      std::uint32_t g, std::uint32_t presses);
    void push(std::uint32_t index, std::uint32_t f);
    Solution route(std::uint32_t last, std::uint16_t cell, Press winning);
    double elapsed() const;
    std::size_t bytesHeld() const;
    // What it holds and what the bounds kept may still take.
    std::size_t bytesAtMost() const
    {
        return bytesHeld() + (m_bombs ? m_bombs->bytesAtMost() - m_bombs->bytesHeld() : 0);
    }
    bool roomForNextAdd() const;
    // What a cost means in presses and in seconds at the pace.
    int presses(std::uint32_t cost) const { return int((cost + m_costs.press - 1) / m_costs.press); }
    SolveOutcome finish(SolveOutcome outcome, std::uint32_t bound) const;

    const CompactLevel& m_level;
    SolveLimits m_limits;
    Costs m_costs;
    Weight m_weight;
    bool m_anytime = false; // weighted, and it goes on after a win for a cheaper one
    std::uint32_t m_known = StateStore::kNone;
    std::uint32_t m_knownPresses = StateStore::kNone;
    const LevelProofs& m_proofs;
    BombBound* m_bombs;
    Walks m_walks;
    int m_words = 1;
    std::size_t m_maxStates = 0;
    Position m_start;
    std::chrono::steady_clock::time_point m_began = std::chrono::steady_clock::now();

    StateStore m_states;
    std::vector<std::uint32_t> m_parent;
    std::vector<std::uint16_t> m_cell; // where the press into the state was made
    std::vector<Press> m_via;          // that press
    std::vector<std::uint32_t> m_g;    // cost from the start
    std::vector<std::uint32_t> m_np;   // presses from the start
    std::vector<std::uint32_t> m_h;    // cost still needed, as the state was last queued
    // The state was queued with a bound on its bombs taken from the state before the blast
    // that made it: the exact count waits until it is taken from the queue.
    std::vector<char> m_lazy;
    std::vector<std::uint8_t> m_missing; // bombs it still has to set and does not carry
    std::vector<std::uint32_t> m_left;   // presses it still needs at least
    std::uint8_t m_short = 0;            // the same, for the state costToWin looked at last
    std::uint32_t m_pressesLeft = 0;     // the presses it still needs at least, the same
    std::vector<char> m_expanded;
    std::vector<std::vector<std::uint32_t>> m_open; // by f = g + cost still needed, latest last
    std::uint32_t m_lowest = kNone;                 // the lowest f pushed since it was last read
    // Per cell, the latest state standing there, and per state the one there before it.
    std::vector<std::uint32_t> m_latestAt, m_before;
    // Per cell, the light walls a bomb set there blasts: m_near[m_nearFirst[c] .. m_nearFirst[c + 1]).
    std::vector<std::uint32_t> m_nearFirst;
    std::vector<int> m_near;
    std::vector<char> m_landing;                                   // per cell: a transporter ends its trip there
    std::vector<std::pair<std::uint16_t, std::uint32_t>> m_blasts; // the quick search's, until the walk is done
    double m_elsewhereAt = 0;
    Better m_elsewhere;
    bool m_pruned = false;    // the quick search left out a blast: running out of states proves nothing
    std::vector<Word> m_from; // the state the search starts from, when not the level as loaded
};

Search::Search(Ground& ground, Position start, const SolveLimits& limits, Weight weight, std::uint32_t known,
               std::uint32_t knownPresses)
    : m_level(ground.level)
    , m_limits(limits)
    , m_costs(costsFor(limits))
    , m_weight(weight)
    , m_anytime(weight.weighted() && weight.goOn)
    , m_known(known)
    , m_knownPresses(knownPresses)
    , m_proofs(ground.proofs)
    , m_bombs(ground.bombs.get())
    , m_words(m_level.words())
    , m_start(start)
    , m_states(std::size_t(m_words))
{
    // Words of the state, parent, cell, press, costs, flags, about two slots of the index, an
    // entry in the open list and the state before it on its cell.
    const std::size_t perState = std::size_t(m_words) * 8 + 4 + 2 + 1 + 4 + 4 + 4 + 4 + 1 + 1 + 8 + 4 + 4;
    m_maxStates = std::min({limits.maxStates, limits.maxBytes / perState, std::size_t(kNone - 1)});

    std::vector<int> lightWallAt(std::size_t(MapSize) * MapSize, -1);
    for (int i = 0; i < m_level.lightWallCount(); ++i)
        lightWallAt[cellIndex(m_level.lightWallCells()[std::size_t(i)].x, m_level.lightWallCells()[std::size_t(i)].y)] =
            i;
    m_nearFirst.reserve(std::size_t(MapSize) * MapSize + 1);
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x) {
            m_nearFirst.push_back(std::uint32_t(m_near.size()));
            for (const Position& c : blastCells({x, y}))
                if (lightWallAt[cellIndex(c.x, c.y)] >= 0)
                    m_near.push_back(lightWallAt[cellIndex(c.x, c.y)]);
        }
    m_nearFirst.push_back(std::uint32_t(m_near.size()));
    m_landing.assign(std::size_t(MapSize) * MapSize, 0);
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x) {
            int toX = 0, toY = 0;
            if (isTransporter(m_level.loadedTile(x, y)) && m_level.warpTarget(x, y, toX, toY))
                m_landing[cellIndex(toX, toY)] = 1;
        }
}

bool Search::anyLightWallAround(const Word* s, std::uint16_t cell) const
{
    for (std::uint32_t i = m_nearFirst[cell]; i < m_nearFirst[cell + 1u]; ++i)
        if (!m_level.lightWallBlown(s, m_near[i]))
            return true;
    return false;
}

// A light wall the bomb blasts borders on a cell the last walk did not reach, outside the
// blast and not a wall for good: ground, or the next light wall or laser on the way in.
bool Search::opensNewGround(const Word* s, std::uint16_t cell) const
{
    const Position at{cell % MapSize, cell / MapSize};
    for (std::uint32_t i = m_nearFirst[cell]; i < m_nearFirst[cell + 1u]; ++i) {
        if (m_level.lightWallBlown(s, m_near[i]))
            continue;
        const Position w = m_level.lightWallCells()[std::size_t(m_near[i])];
        for (const Position d : {Position{-1, 0}, Position{1, 0}, Position{0, -1}, Position{0, 1}}) {
            const int x = w.x + d.x, y = w.y + d.y;
            if (!isInMap(y, x) || (std::abs(x - at.x) <= 1 && std::abs(y - at.y) <= 1) ||
                m_walks.reached(std::uint16_t(cellIndex(x, y))))
                continue;
            if (!isPermanentWall(m_level.tileAt(s, x, y)))
                return true;
        }
    }
    return false;
}

// A blast the search for the shortest route can leave out, because a route that sets it is
// never shorter than one that does not: the light walls it blows (W) border only on each
// other, on walls and on plain ground the figure already reaches, so nothing new comes within reach;
// a bomb set on one of them would blow nothing more, no transporter lands on one, and any two
// floor cells next to them are neighbours or share a floor cell as neighbour. A later way
// through W from one of those cells to another then takes at least as many presses as the
// way round it on floor, which stays floor, and a way in and out again is a loop; so the
// route without the blast takes the same steps, with a bomb more, its press and its wait
// less. (The map only ever opens, so what holds now holds later.)
bool Search::uselessBlast(const Word* s, std::uint16_t cell) const
{
    std::array<Position, BlastBlockSize> blown{};
    std::size_t count = 0;
    for (std::uint32_t i = m_nearFirst[cell]; i < m_nearFirst[cell + 1u]; ++i)
        if (!m_level.lightWallBlown(s, m_near[i]))
            blown[count++] = m_level.lightWallCells()[std::size_t(m_near[i])];
    auto isBlown = [&](Position p) {
        return std::find(blown.begin(), blown.begin() + count, p) != blown.begin() + count;
    };
    // Stepped on and off without a word, whatever happens elsewhere.
    auto floor = [&](Position p) {
        return p.x >= 1 && p.x <= 99 && p.y >= 1 && p.y <= 99 && isPlainGround(m_level.tileAt(s, p.x, p.y));
    };
    std::array<Position, BlastBlockSize * 4> beside{};
    std::size_t besides = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const Position w = blown[k];
        if (m_landing[cellIndex(w.x, w.y)])
            return false;
        for (const Position d : {Position{-1, 0}, Position{1, 0}, Position{0, -1}, Position{0, 1}}) {
            const Position n{w.x + d.x, w.y + d.y};
            if (isBlown(n))
                continue;
            if (isPermanentWall(m_level.tileAt(s, n.x, n.y)))
                continue;
            if (!floor(n) || !m_walks.reached(std::uint16_t(cellIndex(n.x, n.y))))
                return false;
            if (std::find(beside.begin(), beside.begin() + besides, n) == beside.begin() + besides)
                beside[besides++] = n;
        }
        for (const Position& q : blastCells(w))
            if (blastClears(m_level.tileAt(s, q.x, q.y)) && !isBlown(q))
                return false;
    }
    for (std::size_t i = 0; i < besides; ++i)
        for (std::size_t j = i + 1; j < besides; ++j) {
            const Position a = beside[i], b = beside[j];
            const int dx = b.x - a.x, dy = b.y - a.y;
            if (std::abs(dx) + std::abs(dy) == 1)
                continue;
            // Two apart: the cell between them, or one of the two corners.
            const bool between = (std::abs(dx) == 2 && dy == 0) || (dx == 0 && std::abs(dy) == 2);
            const bool corner = std::abs(dx) == 1 && std::abs(dy) == 1;
            if (between && floor({a.x + dx / 2, a.y + dy / 2}))
                continue;
            if (corner && (floor({a.x + dx, a.y}) || floor({a.x, a.y + dy})))
                continue;
            return false;
        }
    return true;
}

// Whatever b can still do, a can do with the same presses: it stands on the same cell, holds
// every key and has switched off every laser b has, has blown every light wall b has blown,
// and carries enough bombs to make up for the bombs b can still take and a cannot.
bool Search::dominates(const Word* a, const Word* b) const
{
    if (CompactLevel::position(a) != CompactLevel::position(b))
        return false;
    const unsigned keysA = CompactLevel::keys(a), keysB = CompactLevel::keys(b);
    const unsigned offA = CompactLevel::lasersOff(a), offB = CompactLevel::lasersOff(b);
    if ((keysB & ~keysA) || (offB & ~offA))
        return false;
    for (int i = 0; i < m_level.lightWords(); ++i) {
        const Word blownA = a[m_level.lightWord0() + i], blownB = b[m_level.lightWord0() + i];
        if (blownB & ~blownA)
            return false;
    }
    unsigned onlyA = 0;
    for (int i = 0; i < m_level.bombWords(); ++i)
        onlyA += unsigned(std::popcount(a[m_level.bombWord0() + i] & ~b[m_level.bombWord0() + i]));
    return CompactLevel::carried(a) >= CompactLevel::carried(b) + onlyA;
}

bool Search::dominated(const Word* s, std::uint32_t g, std::uint32_t presses) const
{
    const Position p = CompactLevel::position(s);
    std::size_t seen = 0;
    for (std::uint32_t i = m_latestAt[cellIndex(p.x, p.y)]; i != kNone && seen < kDominanceWindow;
         i = m_before[i], ++seen)
        if (!before(g, presses, m_g[i], m_np[i]) && dominates(state(i), s))
            return true;
    return false;
}

std::uint32_t Search::add(const Word* s, std::size_t slot, std::uint32_t parent, std::uint16_t cell, Press via,
                          std::uint32_t g, std::uint32_t presses)
{
    const std::uint32_t index = m_states.add(s, slot);
    m_parent.push_back(parent);
    m_cell.push_back(cell);
    m_via.push_back(via);
    m_g.push_back(g);
    m_np.push_back(presses);
    m_h.push_back(0);
    m_missing.push_back(0);
    m_left.push_back(0);
    m_lazy.push_back(0);
    m_expanded.push_back(0);
    const Position p = CompactLevel::position(s);
    std::uint32_t& latest = m_latestAt[cellIndex(p.x, p.y)];
    m_before.push_back(latest);
    latest = index;
    return index;
}

void Search::push(std::uint32_t index, std::uint32_t f)
{
    if (m_open.size() <= f)
        m_open.resize(std::size_t(f) + 1);
    m_open[f].push_back(index);
    m_lowest = std::min(m_lowest, f);
}

// The presses from the start: for each step, the walk to its cell on the map of the state
// before it, and the press there.
Solution Search::route(std::uint32_t last, std::uint16_t cell, Press winning)
{
    std::vector<std::uint32_t> chain;
    for (std::uint32_t i = last; i != kNone; i = m_parent[i])
        chain.push_back(i);
    std::reverse(chain.begin(), chain.end());
    std::vector<Press> presses;
    for (std::size_t k = 0; k < chain.size(); ++k) {
        const bool final = k + 1 == chain.size();
        const std::uint16_t to = final ? cell : m_cell[chain[k + 1]];
        m_walks.run(
            m_level, state(chain[k]), [](std::uint16_t) { return false; }, [](std::uint16_t, std::uint32_t, Press) {});
        m_walks.pathTo(to, presses);
        presses.push_back(final ? winning : m_via[chain[k + 1]]);
    }

    Solution solution;
    solution.presses = presses;
    std::vector<Word> s = m_from.empty() ? m_level.initialState(m_start) : m_from;
    for (Press p : presses) {
        const CompactLevel::Step step = m_level.apply(s.data(), p);
        solution.transports += step.transported;
        solution.bombs += step.bombSet;
        solution.positions.push_back(CompactLevel::position(s.data()));
    }
    return solution;
}

double Search::elapsed() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_began).count();
}

// What the search holds, as allocated: vectors grow by doubling, so sizes alone undercount.
std::size_t Search::bytesHeld() const
{
    std::size_t bytes = m_states.bytesHeld() + m_parent.capacity() * 4 + m_cell.capacity() * 2 + m_via.capacity() +
                        m_g.capacity() * 4 + m_np.capacity() * 4 + m_left.capacity() * 4 + m_h.capacity() * 4 +
                        m_missing.capacity() + m_lazy.capacity() + m_expanded.capacity() + m_walks.bytesHeld() +
                        (m_bombs ? m_bombs->bytesHeld() : 0);
    for (const auto& list : m_open)
        bytes += list.capacity() * 4 + sizeof list;
    bytes += (m_latestAt.capacity() + m_before.capacity()) * 4;
    return bytes;
}

// The lists of the states grow together, each to twice its size, and while one is copied the
// old one is held as well: when the next state makes them grow, all of that has to fit.
bool Search::roomForNextAdd() const
{
    std::size_t growing = m_states.bytesToAddNext();
    if (m_parent.size() == m_parent.capacity()) {
        // Per state: parent, cell, press, costs, bounds, flags and the state before it on its cell.
        constexpr std::size_t kPerState = 4 + 2 + 1 + 4 + 4 + 4 + 1 + 4 + 1 + 1 + 4;
        growing += std::max<std::size_t>(m_parent.size(), 1) * 2 * kPerState;
    }
    return growing == 0 || bytesAtMost() + growing <= m_limits.maxBytes;
}

// `bound`: the least cost proven for any win, 0 when the proofs alone decided.
SolveOutcome Search::finish(SolveOutcome outcome, std::uint32_t bound) const
{
    // By time the bound is seconds; the presses proven are then the proofs' alone.
    if (bound > 0 && m_costs.press > 1)
        outcome.leastSeconds = double(bound) / (m_costs.press * m_limits.pace);
    else if (bound > 0)
        outcome.pressesAtLeast = std::max(outcome.pressesAtLeast, presses(bound));
    if (outcome.reason.kind == ReasonKind::TooLittleTime && outcome.reason.needed == 0)
        outcome.reason.needed = presses(bound); // by time: presses at the pace, the waits counted in
    if (outcome.result == SolveResult::Solved && outcome.shortest && !m_limits.byTime)
        outcome.pressesAtLeast = int(outcome.solution.presses.size());
    outcome.statesExplored = m_parent.size();
    outcome.seconds = elapsed();
    outcome.bytesHeld = bytesHeld();
    outcome.reason.states = outcome.statesExplored;
    outcome.reason.seconds = outcome.seconds;
    outcome.reason.bytes = outcome.bytesHeld;
    if (outcome.reason.kind == ReasonKind::StateBudget)
        outcome.reason.limit = double(m_limits.maxStates);
    else if (outcome.reason.kind == ReasonKind::TimeBudget)
        outcome.reason.limit = m_limits.maxSeconds;
    else if (outcome.reason.kind == ReasonKind::MemoryBudget)
        outcome.reason.limit = double(m_limits.maxBytes >> 20);
    if (outcome.reason.kind == ReasonKind::TooLittleTime) {
        outcome.reason.pace = m_limits.pace;
        outcome.reason.levelSeconds = m_limits.levelSeconds;
        outcome.reason.seconds = outcome.leastSeconds;
    }
    if (outcome.reason.kind != ReasonKind::None && outcome.reason.needed == 0)
        outcome.reason.needed = outcome.pressesAtLeast;
    return outcome;
}

SolveOutcome Search::run()
{
    SolveOutcome outcome;
    if (m_proofs.proof.kind != ReasonKind::None) {
        outcome.result = SolveResult::Unwinnable;
        outcome.reason = m_proofs.proof;
        return finish(outcome, 0);
    }
    outcome.pressesAtLeast = m_proofs.pressesAtLeast;
    // The most a win may cost: the presses or the tenths of presses the level time allows.
    const bool timed = m_limits.byTime ? m_limits.pace > 0 && m_limits.cutAtLevelTime : m_limits.maxPresses >= 0;
    const std::int64_t maxCost =
        !timed            ? -1
        : m_limits.byTime ? std::int64_t(std::floor(m_limits.levelSeconds * m_limits.pace * m_costs.press + 1e-9))
                          : m_limits.maxPresses;

    m_latestAt.assign(std::size_t(MapSize) * MapSize, kNone);
    const std::vector<Word> start = m_from.empty() ? m_level.initialState(m_start) : m_from;
    const std::uint32_t first = add(start.data(), m_states.slotOf(start.data()), kNone, kNoCell, Press::Stay, 0, 0);
    const std::int64_t startToWin = costToWin(start.data());
    if (startToWin < 0) {
        // The proofs count every bomb of the level; the bound only those the figure can
        // still fetch on its way, and with them no number of presses reaches the exit.
        outcome.result = SolveResult::Unwinnable;
        outcome.reason.kind = ReasonKind::NoRoute;
        return finish(outcome, 0);
    }
    if (timed && startToWin > maxCost) {
        outcome.result = SolveResult::Unwinnable;
        outcome.reason.kind = ReasonKind::TooLittleTime;
        return finish(outcome, std::uint32_t(startToWin));
    }
    m_h[first] = std::uint32_t(startToWin);
    m_missing[first] = m_short;
    m_left[first] = m_pressesLeft;
    push(first, order(0, first));

    std::vector<Word> next(static_cast<std::size_t>(m_words)), here;
    // The fewest presses of a win that the time limit cut off, 0 when none was.
    std::uint32_t cutByTime = 0;
    // The best win found so far: its cost, the state before its last step, and that step.
    std::uint32_t bestCost = m_known, bestPresses = m_knownPresses, bestFrom = kNone;
    // By time, wins of the same cost as the best one still count when they take fewer presses.
    const bool ties = m_costs.press > 1;
    std::uint16_t bestCell = kNoCell;
    Press bestPress = Press::Stay;
    std::size_t expansions = 0;
    double nextProgress = 0;
    // The win found, or with no win of its own, the one known before.
    auto won = [&](bool shortest, std::uint32_t bound) {
        outcome.result = SolveResult::Solved;
        outcome.shortest = shortest;
        if (bestFrom != kNone)
            outcome.solution = route(bestFrom, bestCell, bestPress);
        return finish(outcome, bound);
    };
    // Stops the search on a budget: with the best win found as a route that may not be the
    // shortest, or as "unknown".
    auto stopOn = [&](ReasonKind stop, std::uint32_t f) {
        // A quick search proves nothing by its order.
        const std::uint32_t bound = !m_weight.weighted() ? f : std::uint32_t(startToWin);
        outcome.reason.kind = stop;
        if (bestCost != kNone && stop != ReasonKind::Cancelled)
            return won(false, bound);
        return finish(outcome, bound);
    };
    for (std::uint32_t f = order(0, first); f < m_open.size();) {
        if (m_lowest < f)
            f = m_lowest; // the bound fell by more than a step cost: back to the lowest list
        m_lowest = kNone;
        if (m_open[f].empty()) {
            std::vector<std::uint32_t>().swap(m_open[f]);
            ++f;
            continue;
        }
        // The latest state first: among equal bounds the search goes deep, towards the exit.
        {
            if (bestFrom != kNone && m_weight.weighted() && !m_anytime)
                return won(false, std::uint32_t(startToWin));
            if ((bestCost < f || (bestCost == f && !ties)) && !m_weight.weighted())
                return won(true, bestCost); // every win still open costs at least f
            const std::uint32_t index = m_open[f].back();
            m_open[f].pop_back();
            const std::uint32_t g = m_g[index];
            const std::uint32_t np = m_np[index];
            if (m_expanded[index] || order(g, index) != f)
                continue; // reached again on a shorter way meanwhile
            // No cheaper than the best win (queued before it was found, when weighted): only
            // worth going on with for a win of as much cost and fewer presses.
            const std::uint32_t least = g + m_h[index];
            if (least > bestCost || (least == bestCost && (!ties || np + m_left[index] >= bestPresses)))
                continue;
            if (m_lazy[index]) {
                m_lazy[index] = 0;
                const std::int64_t h = costToWin(state(index));
                if (h < 0) {
                    m_expanded[index] = 1;
                    continue;
                }
                if (std::uint32_t(h) > m_h[index] || m_short != m_missing[index]) {
                    m_h[index] = std::max(m_h[index], std::uint32_t(h));
                    m_missing[index] = m_short;
                    m_left[index] = m_pressesLeft;
                    const std::uint32_t f2 = g + m_h[index];
                    if (timed && f2 > maxCost)
                        cutByTime = cutByTime == 0 ? f2 : std::min(cutByTime, f2);
                    else if (f2 < bestCost || (ties && f2 == bestCost && np + m_left[index] < bestPresses))
                        push(index, order(g, index));
                    continue;
                }
            }
            m_expanded[index] = 1;

            // The first expansion too, so that a check cancelled before it began stops at once.
            // By the clock, since one expansion of a large level can take long.
            {
                ++expansions;
                const double seconds = elapsed();
                if (m_limits.progress && (expansions == 1 || seconds >= nextProgress)) {
                    nextProgress = seconds + 0.1;
                    m_limits.progress({m_parent.size(), presses(!m_weight.weighted() ? f : std::uint32_t(startToWin)),
                                       seconds, bestCost != kNone});
                }
                ReasonKind stop = ReasonKind::None;
                if (m_limits.cancel && m_limits.cancel->load())
                    stop = ReasonKind::Cancelled;
                else if ((m_limits.maxSeconds > 0 && seconds > m_limits.maxSeconds) ||
                         (m_limits.maxSecondsOnceWon > 0 && bestCost != kNone && seconds > m_limits.maxSecondsOnceWon))
                    stop = ReasonKind::TimeBudget;
                // Two thirds, so that the next doubling of the largest list still fits.
                else if ((expansions & 0x3FF) == 1 && bytesAtMost() > m_limits.maxBytes / 3 * 2)
                    stop = ReasonKind::MemoryBudget;
                if (stop != ReasonKind::None)
                    return stopOn(stop, f);
                if (m_elsewhere && bestCost != kNone && seconds >= m_elsewhereAt) {
                    const auto [cost, count] = m_elsewhere(bestCost, bestPresses, f, bytesHeld());
                    m_elsewhere = nullptr;
                    if (before(cost, count, bestCost, bestPresses))
                        bestCost = cost, bestPresses = count, bestFrom = kNone;
                }
            }

            bool full = false, fullOfStates = false;
            // A copy: adding states moves the store's arena.
            here.assign(state(index), state(index) + m_words);
            const Word* s = here.data();
            // A bomb that blows away no light wall only costs a bomb; the search never sets one.
            auto blasts = [&](std::uint16_t cell) { return anyLightWallAround(s, cell); };
            auto step = [&](std::uint16_t cell, std::uint32_t walked, Press press) {
                if (full)
                    return;
                const Position at{cell % MapSize, cell / MapSize};
                {
                    std::copy(s, s + m_words, next.begin());
                    CompactLevel::setPosition(next.data(), at);
                    // A blast saves at most one bomb of those still needed from where it is set; the
                    // exact bounds of the state it makes wait until it is taken from the queue.
                    const int bombsBefore = press == Press::Bomb ? m_bombs->bombsToWin(next.data()) : -1;
                    const int bombsBound = bombsBefore >= 0 ? std::max(bombsBefore - 1, 0) : -1;
                    const CompactLevel::Step step = m_level.apply(next.data(), press);
                    if (!step.changed && !step.won)
                        return;
                    const std::uint32_t np2 = np + walked + 1;
                    const std::uint32_t g2 = g + (walked + 1) * m_costs.press + (step.bombSet ? m_costs.bomb : 0) +
                                             (step.transported ? m_costs.transport : 0);
                    if (step.won) {
                        if (timed && g2 > maxCost)
                            cutByTime = cutByTime == 0 ? g2 : std::min(cutByTime, g2);
                        else if (before(g2, np2, bestCost, bestPresses))
                            bestCost = g2, bestPresses = np2, bestFrom = index, bestCell = cell, bestPress = press;
                        return;
                    }
                    const std::int64_t h = costToWin(next.data(), bombsBound);
                    const std::uint8_t missing = m_short;
                    const std::uint32_t left = m_pressesLeft;
                    if (h < 0)
                        return; // no way to the exit from there, whatever is opened
                    const std::uint32_t f2 = g2 + std::uint32_t(h);
                    if (timed && f2 > maxCost) {
                        cutByTime = cutByTime == 0 ? f2 : std::min(cutByTime, f2);
                        return;
                    }
                    if (f2 > bestCost || (f2 == bestCost && (!ties || np2 + left >= bestPresses)))
                        return;
                    const std::size_t slot = m_states.slotOf(next.data());
                    if (m_states.at(slot) != kNone) {
                        const std::uint32_t known = m_states.at(slot);
                        if (!before(g2, np2, m_g[known], m_np[known]))
                            return;
                        m_g[known] = g2, m_np[known] = np2, m_parent[known] = index, m_cell[known] = cell,
                        m_via[known] = press, m_expanded[known] = 0;
                        if (m_lazy[known] && bombsBound < 0)
                            m_h[known] = std::uint32_t(h), m_lazy[known] = 0, m_missing[known] = missing,
                            m_left[known] = left;
                        else if (m_lazy[known])
                            m_h[known] = std::max(m_h[known], std::uint32_t(h)),
                            m_left[known] = std::max(m_left[known], left);
                        push(known, order(g2, known));
                        return;
                    }
                    if (dominated(next.data(), g2, np2))
                        return;
                    if (m_parent.size() >= m_maxStates || !roomForNextAdd()) {
                        full = true;
                        fullOfStates = m_parent.size() >= m_limits.maxStates;
                        return;
                    }
                    const std::uint32_t added = add(next.data(), slot, index, cell, press, g2, np2);
                    m_h[added] = std::uint32_t(h);
                    m_missing[added] = missing;
                    m_left[added] = left;
                    m_lazy[added] = bombsBound >= 0;
                    push(added, order(g2, added));
                }
            };
            m_blasts.clear();
            // Blasts wait until the walk is done, so that it tells which cells the figure reaches.
            m_walks.run(m_level, s, blasts, [&](std::uint16_t cell, std::uint32_t walked, Press press) {
                if (press == Press::Bomb)
                    m_blasts.push_back({cell, walked});
                else
                    step(cell, walked, press);
            });
            for (const auto& [cell, walked] : m_blasts) {
                // The quick search sets a bomb only where it opens ground the walk does not reach;
                // the search for the shortest leaves out only what it never needs.
                if (m_weight.weighted() ? opensNewGround(s, cell) : !uselessBlast(s, cell))
                    step(cell, walked, Press::Bomb);
                else
                    m_pruned = m_pruned || m_weight.weighted();
            }
            if (full)
                return stopOn(fullOfStates ? ReasonKind::StateBudget : ReasonKind::MemoryBudget, f);
        }
    }
    // Every state that could still win within the clock has been tried.
    if (bestCost != kNone)
        return won(!m_weight.weighted(), !m_weight.weighted() ? bestCost : std::uint32_t(startToWin));
    outcome.result = SolveResult::Unwinnable;
    if (cutByTime > 0) {
        outcome.reason.kind = ReasonKind::TooLittleTime;
        return finish(outcome, cutByTime);
    }
    outcome.reason.kind = ReasonKind::NoRoute;
    return finish(outcome, 0);
}

} // namespace

struct WinFinder::Ground : virelda::levelcheck::Ground {
    using virelda::levelcheck::Ground::Ground;
};

WinFinder::WinFinder(const LevelMap& map, Position start)
    : m_ground(std::make_unique<Ground>(map, start, true, Costs{}))
    , m_start(start)
{ }

WinFinder::~WinFinder() = default;

bool WinFinder::winsFrom(const Word* state, const SolveLimits& limits)
{
    constexpr std::uint32_t kQuickWeight = 16;
    m_ground->fitBoundsInto(limits.maxBytes);
    Search search(*m_ground, m_start, limits, {kQuickWeight, 1});
    search.startFrom(state);
    return search.run().result == SolveResult::Solved;
}

// First a quick search for any win (within the clock), on a quarter of the budgets; then the
// search for the shortest on what is left, which only has to beat the win found, and when it
// cannot finish, searches for a quicker route. A level is so decided before its shortest win
// is proven.
SolveOutcome solve(const LevelMap& map, Position start, const SolveLimits& limits, bool hasStart)
{
    constexpr std::uint32_t kQuickWeight = 16;
    SolveLimits quick = limits;
    quick.maxStates = std::max<std::size_t>(1, limits.maxStates / 4);
    quick.maxSeconds = limits.maxSeconds / 4;
    const auto began = std::chrono::steady_clock::now();
    auto since = [&began] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
    Ground ground(map, start, hasStart, costsFor(limits));
    ground.fitBoundsInto(limits.maxBytes);
    SolveOutcome first;
    bool pruned = false;
    {
        Search search(ground, start, quick, {kQuickWeight, 1});
        first = search.run();
        pruned = search.pruned();
    }
    const bool outOfBudget = first.reason.kind == ReasonKind::StateBudget ||
                             first.reason.kind == ReasonKind::TimeBudget ||
                             first.reason.kind == ReasonKind::MemoryBudget;
    // Decided (the quick search tried every blast it left out elsewhere), or cancelled.
    const double quickSeconds = since();
    if (first.result != SolveResult::Solved && !outOfBudget &&
        (!pruned || first.reason.kind == ReasonKind::Cancelled)) {
        first.decidedSeconds = quickSeconds;
        return first;
    }

    // The level is decided: tell the caller before the search for the shortest begins.
    if (first.result == SolveResult::Solved && limits.progress)
        limits.progress({first.statesExplored, first.pressesAtLeast, quickSeconds, true});

    const Costs costs = costsFor(limits);
    auto absorb = [](SolveOutcome& into, const SolveOutcome& next) {
        into.statesExplored += next.statesExplored;
        into.seconds += next.seconds;
        into.bytesHeld = std::max(into.bytesHeld, next.bytesHeld);
    };
    // Every search after the quick one only looks for a win cheaper than the best known.
    auto searchBetter = [&](Weight weight, const SolveLimits& better, const Solution& best) {
        return Search(ground, start, better, weight, costOf(best, costs), std::uint32_t(best.presses.size())).run();
    };
    // The time for a quicker route, once a win is known.
    const double routeSeconds = limits.maxSecondsOnceWon > 0 && limits.maxSeconds > 0
                                    ? std::min(limits.maxSecondsOnceWon, limits.maxSeconds)
                                    : std::max(limits.maxSecondsOnceWon, limits.maxSeconds);

    // Then searches weighted less, each on a 32nd of the budgets (and a 20th of the time for a
    // quicker route) and stopping at its first win better than the one known: the win to beat
    // gets cheaper, which prunes the search for the shortest.
    if (first.result == SolveResult::Solved) {
        for (const std::uint32_t weight : {4u, 2u}) {
            SolveLimits better = limits;
            better.maxStates = std::max<std::size_t>(1, limits.maxStates / 32);
            better.maxSeconds = limits.maxSeconds / 32;
            if (limits.maxSecondsOnceWon > 0)
                better.maxSeconds = std::max(std::min({better.maxSeconds > 0 ? better.maxSeconds : routeSeconds,
                                                       routeSeconds / 20, limits.maxSecondsOnceWon - since()}),
                                             1e-3);
            const SolveOutcome next = searchBetter({weight, 1}, better, first.solution);
            absorb(first, next);
            if (next.result == SolveResult::Solved && !next.solution.presses.empty())
                first.solution = next.solution;
            if (next.reason.kind == ReasonKind::Cancelled)
                break;
        }
    }

    // The search for the shortest gets the time for a quicker route (all the time when only
    // maxSeconds limits it). When it has not finished by two fifths of it, it pauses, and
    // searches weighted a quarter and an eighth that go on after a win for a cheaper one get
    // up to another two fifths, then the search for the shortest goes on with the cheapest win
    // found as the one to beat. The route given is the best any of them found, the bound what
    // the search for the shortest proved. The weighted searches weigh the bombs still missing
    // differently: not at all, where the bombs on the way do; lightly, where the order in
    // which the bombs are fetched matters (an onion's rings); heavily, where every bomb has to
    // be fetched first. Found by trying on designers' levels (columns and rooms of light
    // walls, onions, labyrinths).
    struct Stage {
        Weight weight;
        double until; // the share of the time for a quicker route
    };
    constexpr Stage kStages[] = {
        {{5, 4, 0, true}, 0.55}, {{5, 4, 10, true}, 0.65}, {{9, 8, 10, true}, 0.75}, {{5, 4, 30, true}, 0.85}};
    constexpr double kPauseAt = 0.4;
    Solution best = first.solution;
    SolveOutcome elsewhere; // what the weighted searches explored, took and held
    bool cancelled = false, lookedElsewhere = false;
    auto lookElsewhere = [&](std::uint32_t bound, std::size_t held) {
        lookedElsewhere = true;
        const int proven = int((bound + costs.press - 1) / costs.press);
        for (const Stage& stage : kStages) {
            const double until = stage.until * routeSeconds;
            // Within a fiftieth of what is proven, the search for the shortest gets the time back.
            if (since() >= until || cancelled || std::uint64_t(costOf(best, costs)) * 50 <= std::uint64_t(bound) * 51)
                continue;
            SolveLimits better = limits;
            better.maxStates =
                limits.maxStates - std::min(limits.maxStates - 1, first.statesExplored + elsewhere.statesExplored);
            better.maxBytes = limits.maxBytes - std::min(limits.maxBytes, held);
            better.maxSeconds = until - since();
            better.maxSecondsOnceWon = 0;
            // What is proven does not change meanwhile.
            if (limits.progress)
                better.progress = [&limits, &first, &elsewhere, proven](const SolveProgress& p) {
                    limits.progress(
                        {first.statesExplored + elsewhere.statesExplored + p.states, proven, p.seconds, true});
                };
            const SolveOutcome next = searchBetter(stage.weight, better, best);
            // Beside what the paused search holds, and in its time.
            elsewhere.statesExplored += next.statesExplored;
            elsewhere.bytesHeld = std::max(elsewhere.bytesHeld, held + next.bytesHeld);
            if (next.result == SolveResult::Solved && !next.solution.presses.empty())
                best = next.solution;
            cancelled = next.reason.kind == ReasonKind::Cancelled;
        }
        return std::pair{costOf(best, costs), std::uint32_t(best.presses.size())};
    };

    SolveLimits rest = limits;
    rest.maxStates = limits.maxStates - std::min(limits.maxStates - 1, first.statesExplored);
    if (limits.maxSeconds > 0)
        rest.maxSeconds = std::max(limits.maxSeconds - since(), 1e-3);
    if (limits.maxSecondsOnceWon > 0)
        rest.maxSecondsOnceWon = std::max(routeSeconds - since(), 1e-3);
    const std::uint32_t known = first.result == SolveResult::Solved ? costOf(first.solution, costs) : StateStore::kNone;
    const std::uint32_t knownPresses =
        first.result == SolveResult::Solved ? std::uint32_t(first.solution.presses.size()) : StateStore::kNone;
    SolveOutcome second;
    {
        Search exact(ground, start, rest, {}, known, knownPresses);
        if (limits.maxSecondsOnceWon > 0)
            exact.lookElsewhereAt(kPauseAt * routeSeconds - since(),
                                  [&](std::uint32_t, std::uint32_t, std::uint32_t bound, std::size_t held) {
                                      return lookElsewhere(bound, held);
                                  });
        second = exact.run();
    }
    second.decidedSeconds = first.result == SolveResult::Solved ? quickSeconds : since();
    absorb(second, first);
    if (second.result != SolveResult::Solved && first.result == SolveResult::Solved &&
        second.reason.kind != ReasonKind::Cancelled) {
        // The budget ran out before the shortest was proven: the best win found stands.
        second.result = SolveResult::Solved;
        second.shortest = false;
    }
    // Stopped by its memory before it paused: the weighted searches get what is left of the time.
    if (second.result == SolveResult::Solved && !second.shortest && routeSeconds > 0 && !lookedElsewhere &&
        second.reason.kind != ReasonKind::Cancelled) {
        const double before = since();
        lookElsewhere(0, 0);
        second.seconds += since() - before;
    }
    if (second.result == SolveResult::Solved && second.solution.presses.empty() &&
        first.result == SolveResult::Solved) {
        // No cheaper win of its own than the best found elsewhere: that one is the shortest when
        // the search went through.
        second.solution = best;
        if (second.shortest && !limits.byTime)
            second.pressesAtLeast = int(second.solution.presses.size());
    }
    second.statesExplored += elsewhere.statesExplored;
    second.bytesHeld = std::max(second.bytesHeld, elsewhere.bytesHeld);
    second.reason.states = second.statesExplored;
    second.reason.seconds = second.seconds;
    // The budgets as the caller gave them, not what was left of them.
    if (second.reason.kind == ReasonKind::StateBudget)
        second.reason.limit = double(limits.maxStates);
    else if (second.reason.kind == ReasonKind::TimeBudget)
        second.reason.limit = limits.maxSecondsOnceWon > 0 && second.result == SolveResult::Solved &&
                                      (limits.maxSeconds <= 0 || limits.maxSecondsOnceWon < limits.maxSeconds)
                                  ? limits.maxSecondsOnceWon
                                  : limits.maxSeconds;
    return second;
}

} // namespace virelda::levelcheck
