// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoftLocks.h"

#include "PressOutcome.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <utility>

namespace virelda::levelcheck {

const char* softLockKindName(SoftLockKind kind)
{
    switch (kind) {
    case SoftLockKind::Bomb:
        return "bomb";
    case SoftLockKind::OneWay:
        return "one_way";
    case SoftLockKind::Transporter:
        return "transporter";
    case SoftLockKind::Step:
        return "step";
    }
    return "step";
}

namespace {

constexpr Press kPresses[] = {Press::Left, Press::Up, Press::Right, Press::Down, Press::Bomb, Press::Stay};
constexpr int kPressCount = 6;
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// The first word of a state: x and y (7 bits each), keys held (green 1, red 2, violet 4),
// lasers off (red 1, blue 2) and bombs carried. Then one bit per bomb lying in the level
// (taken) and one per light wall (blown away).
constexpr int kXShift = 0, kYShift = 7, kKeyShift = 14, kLaserShift = 17, kCarriedShift = 19;
constexpr std::uint64_t kCoordMask = 0x7F, kKeyMask = 0x7, kLaserMask = 0x3, kCarriedMask = 0xFFFF;

std::size_t cellIndex(int x, int y)
{
    return std::size_t(y) * MapSize + std::size_t(x);
}

bool isOneWay(TileCode t)
{
    return t == Tile::OneWayUp || t == Tile::OneWayDown || t == Tile::OneWayLeft || t == Tile::OneWayRight;
}

std::string at(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

class StateGraph {
public:
    StateGraph(const LevelMap& map, Position start, const SoftLockLimits& limits);
    SoftLockReport run();

private:
    struct Applied {
        PressOutcome outcome;
        bool changed = false;
        std::array<Position, 9> blown{}; // light walls a bomb took
        int blownCount = 0;
    };

    static int getX(const std::uint64_t* s) { return int((s[0] >> kXShift) & kCoordMask); }
    static int getY(const std::uint64_t* s) { return int((s[0] >> kYShift) & kCoordMask); }
    static unsigned field(const std::uint64_t* s, int shift, std::uint64_t mask)
    {
        return unsigned((s[0] >> shift) & mask);
    }
    static void setField(std::uint64_t* s, int shift, std::uint64_t mask, std::uint64_t value)
    {
        s[0] = (s[0] & ~(mask << shift)) | ((value & mask) << shift);
    }
    bool bit(const std::uint64_t* s, int firstWord, int i) const { return (s[firstWord + i / 64] >> (i % 64)) & 1u; }
    static void setBit(std::uint64_t* s, int firstWord, int i)
    {
        s[firstWord + i / 64] |= std::uint64_t(1) << (i % 64);
    }

    const std::uint64_t* state(std::uint32_t index) const { return &m_arena[std::size_t(index) * m_words]; }
    TileCode tileAt(const std::uint64_t* s, int x, int y) const;
    Applied apply(std::uint64_t* s, Press press) const;
    std::uint64_t hash(const std::uint64_t* s) const;
    std::uint32_t insert(const std::uint64_t* s, std::uint32_t parent, Press via);
    void grow();

    // What a press into a trap did, and the cell that names the trap: the transporter or
    // one-way tile it used, or where it led. All bombs are one trap.
    struct Trap {
        SoftLockKind kind{};
        Position cell;
        Applied applied;
    };
    Trap trapOf(std::uint32_t from, Press press) const;

    std::vector<Press> wayTo(std::uint32_t index) const;
    SoftLock describe(std::uint32_t from, Press press) const;
    std::vector<int> signsNear(SoftLockKind kind, int cell) const;
    // The states reached without stepping onto certain signs, each with a shortest such way.
    struct Reach {
        std::vector<std::uint32_t> parent; // kNone where not reached; the start is its own parent
        std::vector<Press> via;
        std::vector<std::uint32_t> depth;
        bool reached(std::uint32_t i) const { return parent[i] != kNone; }
    };
    Reach unwarnedReach(const std::vector<std::uint32_t>& next, std::uint32_t expanded,
                        const std::vector<int>& signs) const;
    void nameLastSign(SoftLock& lock, const std::vector<int>& signs) const;

    std::vector<TileCode> m_tiles;
    std::vector<int> m_item; // per cell: index of its bomb or light wall, -1 for others
    std::vector<Position> m_warp;
    const LevelMap& m_map;
    std::size_t m_words = 1;
    int m_bombWord0 = 1, m_lightWord0 = 1;
    std::size_t m_maxStates = 0;
    double m_maxSeconds = 0;
    Position m_start;

    std::vector<std::uint64_t> m_arena;
    std::vector<std::uint32_t> m_parent;
    std::vector<Press> m_via;
    std::vector<std::uint32_t> m_table;
};

StateGraph::StateGraph(const LevelMap& map, Position start, const SoftLockLimits& limits)
    : m_tiles(MapSize * MapSize)
    , m_item(MapSize * MapSize, -1)
    , m_warp(MapSize * MapSize)
    , m_map(map)
    , m_maxStates(std::min<std::size_t>(limits.maxStates, kNone - 1))
    , m_maxSeconds(limits.maxSeconds)
    , m_start(start)
{
    int bombs = 0, lightWalls = 0;
    for (int y = 0; y < MapSize; ++y) {
        for (int x = 0; x < MapSize; ++x) {
            const std::size_t c = cellIndex(x, y);
            const TileCode t = map.Tiles.ref(y, x);
            m_tiles[c] = t;
            m_warp[c] = {map.WarpTargetX.ref(y, x), map.WarpTargetY.ref(y, x)};
            if (t == Tile::Bomb)
                m_item[c] = bombs++;
            else if (t == Tile::LightWall)
                m_item[c] = lightWalls++;
        }
    }
    const int bombWords = (bombs + 63) / 64;
    const int lightWords = (lightWalls + 63) / 64;
    m_bombWord0 = 1;
    m_lightWord0 = 1 + bombWords;
    m_words = std::size_t(1 + bombWords + lightWords);
}

TileCode StateGraph::tileAt(const std::uint64_t* s, int x, int y) const
{
    if (!isInMap(y, x))
        return Tile::Darkness;
    const std::size_t c = cellIndex(x, y);
    const TileCode t = m_tiles[c];
    // A switch clears only rows and columns 1 to 99.
    const bool switchable = x >= 1 && x <= 99 && y >= 1 && y <= 99;
    const unsigned off = field(s, kLaserShift, kLaserMask);
    switch (t) {
    case Tile::LightWall:
        return bit(s, m_lightWord0, m_item[c]) ? TileCode(Tile::Floor) : t;
    case Tile::Bomb:
        return bit(s, m_bombWord0, m_item[c]) ? TileCode(Tile::Floor) : t;
    case Tile::RedLaserVertical:
    case Tile::RedLaserHorizontal:
        return switchable && (off & 1u) ? TileCode(Tile::Floor) : t;
    case Tile::BlueLaserHorizontal:
    case Tile::BlueLaserVertical:
        return switchable && (off & 2u) ? TileCode(Tile::Floor) : t;
    default:
        return t;
    }
}

// One press on the abstract state. A bomb stands for setting it and waiting until it has
// exploded where the figure stands; unlike the shortest-win search, bombs that blow away
// nothing are set too, since wasting one is exactly what a player may do.
StateGraph::Applied StateGraph::apply(std::uint64_t* s, Press press) const
{
    Applied a;
    const int X = getX(s), Y = getY(s);
    const unsigned keys = field(s, kKeyShift, kKeyMask);
    const unsigned carried = field(s, kCarriedShift, kCarriedMask);
    Holding holding{(keys & 1u) != 0, (keys & 2u) != 0, (keys & 4u) != 0, int(carried)};
    auto tile = [&](int x, int y) { return tileAt(s, x, y); };
    auto warp = [&](int x, int y) { return m_warp[cellIndex(x, y)]; };
    a.outcome = pressOutcome(tile, warp, holding, X, Y, press);
    const PressOutcome& o = a.outcome;

    switch (o.kind) {
    case PressKind::Nothing:
    case PressKind::Win:
        return a;
    case PressKind::Bomb:
        for (int by = Y - 1; by <= Y + 1; ++by)
            for (int bx = X - 1; bx <= X + 1; ++bx)
                if (tileAt(s, bx, by) == Tile::LightWall)
                    a.blown[std::size_t(a.blownCount++)] = {bx, by};
        for (int i = 0; i < a.blownCount; ++i)
            setBit(s, m_lightWord0, m_item[cellIndex(a.blown[std::size_t(i)].x, a.blown[std::size_t(i)].y)]);
        setField(s, kCarriedShift, kCarriedMask, carried - 1);
        a.changed = true;
        return a;
    case PressKind::Switch: {
        const unsigned before = field(s, kLaserShift, kLaserMask);
        const unsigned after = before | (o.laserColour == 1 ? 1u : 2u);
        setField(s, kLaserShift, kLaserMask, after);
        a.changed = after != before;
        return a;
    }
    case PressKind::Move:
        break;
    }
    const std::uint64_t before = s[0];
    if (o.target == Tile::GreenKey)
        setField(s, kKeyShift, kKeyMask, keys | 1u);
    else if (o.target == Tile::RedKey)
        setField(s, kKeyShift, kKeyMask, keys | 2u);
    else if (o.target == Tile::VioletKey)
        setField(s, kKeyShift, kKeyMask, keys | 4u);
    else if (o.target == Tile::Bomb) {
        setBit(s, m_bombWord0, m_item[cellIndex(o.tx, o.ty)]);
        setField(s, kCarriedShift, kCarriedMask, std::min<unsigned>(carried + 1, kCarriedMask));
    }
    setField(s, kXShift, kCoordMask, std::uint64_t(o.x));
    setField(s, kYShift, kCoordMask, std::uint64_t(o.y));
    a.changed = s[0] != before || o.target == Tile::Bomb;
    return a;
}

std::uint64_t StateGraph::hash(const std::uint64_t* s) const
{
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < m_words; ++i) {
        std::uint64_t z = s[i] + h;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        h = z ^ (z >> 31);
    }
    return h;
}

void StateGraph::grow()
{
    std::vector<std::uint32_t> table(m_table.empty() ? 1024 : m_table.size() * 2, kNone);
    const std::size_t mask = table.size() - 1;
    for (std::uint32_t index = 0; index < m_parent.size(); ++index) {
        std::size_t slot = hash(state(index)) & mask;
        while (table[slot] != kNone)
            slot = (slot + 1) & mask;
        table[slot] = index;
    }
    m_table = std::move(table);
}

// The index of the state, inserting it when new; kNone when the bound is reached.
std::uint32_t StateGraph::insert(const std::uint64_t* s, std::uint32_t parent, Press via)
{
    if ((m_parent.size() + 1) * 2 > m_table.size())
        grow();
    const std::size_t mask = m_table.size() - 1;
    std::size_t slot = hash(s) & mask;
    while (m_table[slot] != kNone) {
        const std::uint32_t index = m_table[slot];
        if (std::equal(s, s + m_words, state(index)))
            return index;
        slot = (slot + 1) & mask;
    }
    if (m_parent.size() >= m_maxStates)
        return kNone;
    const auto index = std::uint32_t(m_parent.size());
    m_table[slot] = index;
    m_arena.insert(m_arena.end(), s, s + m_words);
    m_parent.push_back(parent);
    m_via.push_back(via);
    return index;
}

std::vector<Press> StateGraph::wayTo(std::uint32_t index) const
{
    std::vector<Press> way;
    for (std::uint32_t i = index; m_parent[i] != kNone; i = m_parent[i])
        way.push_back(m_via[i]);
    std::reverse(way.begin(), way.end());
    return way;
}

StateGraph::Trap StateGraph::trapOf(std::uint32_t from, Press press) const
{
    Trap trap;
    std::vector<std::uint64_t> s(state(from), state(from) + m_words);
    trap.applied = apply(s.data(), press);
    const PressOutcome& o = trap.applied.outcome;
    const Position here{getX(state(from)), getY(state(from))};
    const TileCode source = m_tiles[cellIndex(here.x, here.y)];
    if (o.kind == PressKind::Bomb) {
        trap.kind = SoftLockKind::Bomb;
        trap.cell = {-1, -1};
    } else if (o.transported) {
        trap.kind = SoftLockKind::Transporter;
        trap.cell = {o.tx, o.ty};
    } else if (source == Tile::Transporter) {
        // Off a transporter the figure stood on: stepping back sends it away again.
        trap.kind = SoftLockKind::Transporter;
        trap.cell = here;
    } else if (isOneWay(o.target)) {
        trap.kind = SoftLockKind::OneWay;
        trap.cell = {o.tx, o.ty};
    } else if (isOneWay(source)) {
        trap.kind = SoftLockKind::OneWay;
        trap.cell = here;
    } else {
        trap.kind = SoftLockKind::Step;
        trap.cell = {o.x, o.y};
    }
    return trap;
}

SoftLock StateGraph::describe(std::uint32_t from, Press press) const
{
    const Trap trap = trapOf(from, press);
    const PressOutcome& o = trap.applied.outcome;
    const int X = getX(state(from)), Y = getY(state(from));
    const std::string lost = ": danach f\xC3\xBChrt kein Weg mehr zum Ausgang";

    SoftLock lock;
    lock.kind = trap.kind;
    lock.from = {X, Y};
    lock.way = wayTo(from);
    lock.way.push_back(press);
    switch (trap.kind) {
    case SoftLockKind::Bomb: {
        const auto blown = trap.applied.blown.begin();
        const int blownCount = trap.applied.blownCount;
        lock.text = "B auf " + at(X, Y) +
                    (blownCount == 0 ? " vor der leichten Wand" : " an der falschen leichten Wand") +
                    (field(state(from), kCarriedShift, kCarriedMask) == 1 ? ": die einzige Bombe ist verloren"
                                                                          : ": danach fehlt eine Bombe");
        lock.cells.push_back({X, Y});
        lock.cells.insert(lock.cells.end(), blown, blown + blownCount);
        break;
    }
    case SoftLockKind::Transporter: {
        const Position to = o.transported ? Position{o.x, o.y} : Position{o.tx, o.ty};
        lock.text = "Transporter auf " + at(trap.cell.x, trap.cell.y) + " nach " + at(to.x, to.y) + lost;
        lock.cells = {trap.cell, to};
        break;
    }
    case SoftLockKind::OneWay:
        if (trap.cell == Position{o.tx, o.ty}) {
            lock.text = "Einbahnstra\xC3\x9F"
                        "e auf " +
                        at(o.tx, o.ty) + ", betreten von " + at(X, Y) + lost;
            lock.cells = {trap.cell, {X, Y}};
        } else {
            lock.text = "Einbahnstra\xC3\x9F"
                        "e auf " +
                        at(X, Y) + ", verlassen nach " + at(o.x, o.y) + lost;
            lock.cells = {trap.cell, {o.x, o.y}};
        }
        break;
    case SoftLockKind::Step:
        lock.text = "Schritt von " + at(X, Y) + " nach " + at(o.x, o.y) + lost;
        lock.cells = {{X, Y}, {o.x, o.y}};
        break;
    }

    return lock;
}

// The signs that can warn of a trap: those within a few steps of it, where the player
// still reads them as being about it. For bombs that is near a bomb or a light wall.
std::vector<int> StateGraph::signsNear(SoftLockKind kind, int cell) const
{
    constexpr int kNear = 5;
    std::vector<int> anchors;
    if (kind == SoftLockKind::Bomb) {
        for (int c = 0; c < MapSize * MapSize; ++c)
            if (m_tiles[std::size_t(c)] == Tile::Bomb || m_tiles[std::size_t(c)] == Tile::LightWall)
                anchors.push_back(c);
    } else {
        anchors.push_back(cell);
    }
    std::vector<int> signs;
    for (int c = 0; c < MapSize * MapSize; ++c) {
        if (m_tiles[std::size_t(c)] != Tile::Sign)
            continue;
        for (int a : anchors)
            if (std::abs(a % MapSize - c % MapSize) <= kNear && std::abs(a / MapSize - c / MapSize) <= kNear) {
                signs.push_back(c);
                break;
            }
    }
    return signs;
}

// Forwards from the start without stepping onto any of `signs`: what a player reaches unwarned.
StateGraph::Reach StateGraph::unwarnedReach(const std::vector<std::uint32_t>& next, std::uint32_t expanded,
                                            const std::vector<int>& signs) const
{
    Reach reach;
    reach.parent.assign(m_parent.size(), kNone);
    reach.via.assign(m_parent.size(), Press::Stay);
    reach.depth.assign(m_parent.size(), 0);
    reach.parent[0] = 0;
    std::deque<std::uint32_t> queue{0};
    while (!queue.empty()) {
        const std::uint32_t i = queue.front();
        queue.pop_front();
        if (i >= expanded)
            continue;
        for (int p = 0; p < kPressCount; ++p) {
            const std::uint32_t t = next[std::size_t(i) * kPressCount + p];
            if (t == kNone || reach.reached(t))
                continue;
            const int c = int(cellIndex(getX(state(t)), getY(state(t))));
            if (std::find(signs.begin(), signs.end(), c) != signs.end())
                continue;
            reach.parent[t] = i;
            reach.via[t] = kPresses[p];
            reach.depth[t] = reach.depth[i] + 1;
            queue.push_back(t);
        }
    }
    return reach;
}

// The last of `signs` that the lock's way steps on before its fatal press.
void StateGraph::nameLastSign(SoftLock& lock, const std::vector<int>& signs) const
{
    std::vector<std::uint64_t> w(state(0), state(0) + m_words);
    for (std::size_t i = 0; i + 1 < lock.way.size(); ++i) {
        apply(w.data(), lock.way[i]);
        const int x = getX(w.data()), y = getY(w.data());
        if (std::find(signs.begin(), signs.end(), int(cellIndex(x, y))) != signs.end()) {
            lock.sign = {x, y};
            lock.signText = m_map.SignTexts.get(y, x);
        }
    }
}

SoftLockReport StateGraph::run()
{
    SoftLockReport report;
    if (!isInMap(m_start.y, m_start.x))
        return report;
    std::vector<std::uint64_t> s(m_words, 0);
    setField(s.data(), kXShift, kCoordMask, std::uint64_t(m_start.x));
    setField(s.data(), kYShift, kCoordMask, std::uint64_t(m_start.y));
    if (insert(s.data(), kNone, Press::Stay) == kNone)
        return report;

    // Every reachable state with its successors, breadth first so that the first way found
    // into a state is a shortest one.
    std::vector<std::uint32_t> next;
    std::vector<bool> wins;
    std::uint32_t expanded = 0;
    bool full = false;
    const auto began = std::chrono::steady_clock::now();
    for (; expanded < m_parent.size() && !full; ++expanded) {
        if (expanded % 4096 == 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() > m_maxSeconds) {
            full = true;
            break;
        }
        bool won = false;
        std::uint32_t succ[kPressCount];
        for (int p = 0; p < kPressCount; ++p) {
            succ[p] = kNone;
            s.assign(state(expanded), state(expanded) + m_words);
            const Applied a = apply(s.data(), kPresses[p]);
            if (a.outcome.kind == PressKind::Win)
                won = true;
            if (!a.changed)
                continue;
            succ[p] = insert(s.data(), expanded, kPresses[p]);
            if (succ[p] == kNone) {
                full = true;
                break;
            }
        }
        if (full)
            break;
        next.insert(next.end(), succ, succ + kPressCount);
        wins.push_back(won);
    }
    const std::size_t n = m_parent.size();
    report.complete = !full;
    report.states = n;

    // Backwards from the wins: the states from which the exit can still be reached. A state
    // the bound left unexpanded may lead anywhere, so it counts as one of them.
    std::vector<std::uint32_t> firstIn(n + 1, 0), into;
    for (std::uint32_t i = 0; i < expanded; ++i)
        for (int p = 0; p < kPressCount; ++p)
            if (const std::uint32_t t = next[std::size_t(i) * kPressCount + p]; t != kNone)
                ++firstIn[t + 1];
    for (std::size_t i = 0; i < n; ++i)
        firstIn[i + 1] += firstIn[i];
    into.resize(firstIn[n]);
    {
        std::vector<std::uint32_t> fill(firstIn.begin(), firstIn.end() - 1);
        for (std::uint32_t i = 0; i < expanded; ++i)
            for (int p = 0; p < kPressCount; ++p)
                if (const std::uint32_t t = next[std::size_t(i) * kPressCount + p]; t != kNone)
                    into[fill[t]++] = i;
    }
    std::vector<bool> alive(n, false);
    std::deque<std::uint32_t> queue;
    for (std::uint32_t i = 0; i < n; ++i)
        if (i >= expanded || wins[i])
            alive[i] = true, queue.push_back(i);
    while (!queue.empty()) {
        const std::uint32_t t = queue.front();
        queue.pop_front();
        for (std::uint32_t k = firstIn[t]; k < firstIn[t + 1]; ++k)
            if (!alive[into[k]])
                alive[into[k]] = true, queue.push_back(into[k]);
    }

    // Each press from a live state into a dead one leads into a trap, named by what the
    // press did (see Trap).
    struct Fatal {
        std::uint32_t from;
        Press press;
    };
    std::map<std::pair<int, int>, std::vector<Fatal>> traps;
    std::vector<std::pair<int, int>> order;
    for (std::uint32_t i = 0; i < expanded; ++i) {
        if (!alive[i])
            continue;
        for (int p = 0; p < kPressCount; ++p) {
            const std::uint32_t t = next[std::size_t(i) * kPressCount + p];
            if (t == kNone || alive[t])
                continue;
            const Trap trap = trapOf(i, kPresses[p]);
            const std::pair<int, int> key{int(trap.kind), trap.cell.y * MapSize + trap.cell.x};
            auto& list = traps[key];
            if (list.empty())
                order.push_back(key);
            list.push_back({i, kPresses[p]});
        }
    }

    // A trap is signed when no way into it avoids the signs that stand near it. One report
    // per trap: the first unwarned press into it when there is one, else the first press.
    std::map<std::vector<int>, Reach> unwarnedBySigns;
    for (const auto& key : order) {
        const std::vector<Fatal>& fatal = traps.at(key);
        const std::vector<int> signs = signsNear(SoftLockKind(key.first), key.second);
        auto found = unwarnedBySigns.find(signs);
        if (found == unwarnedBySigns.end())
            found = unwarnedBySigns.emplace(signs, unwarnedReach(next, expanded, signs)).first;
        const Reach& unwarned = found->second;
        const Fatal* chosen = nullptr;
        for (const Fatal& f : fatal)
            if (unwarned.reached(f.from) && (!chosen || unwarned.depth[f.from] < unwarned.depth[chosen->from]))
                chosen = &f;
        if (chosen) {
            SoftLock lock = describe(chosen->from, chosen->press);
            lock.way.clear();
            for (std::uint32_t i = chosen->from; i != 0; i = unwarned.parent[i])
                lock.way.push_back(unwarned.via[i]);
            std::reverse(lock.way.begin(), lock.way.end());
            lock.way.push_back(chosen->press);
            report.locks.push_back(std::move(lock));
        } else {
            SoftLock lock = describe(fatal.front().from, fatal.front().press);
            lock.signedWay = true;
            nameLastSign(lock, signs);
            report.locks.push_back(std::move(lock));
        }
    }
    std::stable_sort(report.locks.begin(), report.locks.end(),
                     [](const SoftLock& a, const SoftLock& b) { return a.way.size() < b.way.size(); });
    return report;
}

} // namespace

SoftLockReport findSoftLocks(const LevelMap& map, Position start, const SoftLockLimits& limits)
{
    return StateGraph(map, start, limits).run();
}

} // namespace virelda::levelcheck
