// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoftLocks.h"

#include "StateStore.h"

#include "BackwardMoves.h"
#include "BombBound.h"
#include "LevelProofs.h"

#include "CompactLevel.h"
#include "Effects.h"
#include "KeyPress.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <type_traits>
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

constexpr int kPressCount = 6;
// What the phases after the search take for each state found, at most: the moves taken
// backwards (an index and up to six moves), two breadth-first searches along them and
// their answers.
constexpr std::size_t kLaterBytes = 4 + kPressCount * 4 + 2 * 4 + 2;
// And about how long they take for each state on this kind of machine: the search leaves
// them that much of its seconds once a win is known (before that there is nothing they
// could prove).
constexpr double kLaterSeconds = 250e-9;
constexpr std::uint32_t kNone = StateStore::kNone;

// Where the figure stands in a state, kept apart from the rest of it: what it holds and
// what has changed on the map, its configuration. Walking changes only the cell, so the
// states of one configuration differ by their cells alone, and the configurations are what
// the search counts against its bound: the places where something happened, as the
// solver sees them. Each (configuration, cell) pair the figure reaches is a node, numbered
// in the order found.
class NodeIndex {
public:
    static constexpr std::uint32_t kMaxConfigs = (1u << 21) - 1;

    NodeIndex()
        : m_table(1024, kEmpty)
    { }

    // The node of the pair, or kNone when it is not there yet.
    std::uint32_t find(std::uint32_t config, Position at) const
    {
        const std::uint32_t block = blockOf(config, at);
        return block == kNone ? kNone : m_nodes[std::size_t(block) * kBlockCells + inBlock(at)];
    }
    // Adds a pair that find() did not know.
    void add(std::uint32_t config, Position at, std::uint32_t node)
    {
        std::uint32_t block = blockOf(config, at);
        if (block == kNone) {
            if ((m_blocks + 1) * 2 > m_table.size())
                grow();
            block = std::uint32_t(m_blocks++);
            place(m_table, (keyOf(config, at) << 32) | block);
            m_nodes.resize(m_nodes.size() + kBlockCells, kNone);
        }
        m_nodes[std::size_t(block) * kBlockCells + inBlock(at)] = node;
    }
    std::size_t bytesHeld() const { return m_table.capacity() * sizeof(Word) + m_nodes.capacity() * 4; }

private:
    // The nodes of one configuration on a square of 4 × 4 cells lie side by side, so that the
    // neighbours a step looks up are mostly in the same cache line.
    static constexpr int kSide = 4, kBlockCells = kSide * kSide, kBlocksAcross = (MapSize + kSide - 1) / kSide;
    static constexpr Word kEmpty = ~Word(0);
    static_assert(kBlocksAcross * kBlocksAcross <= 1024);

    static Word keyOf(std::uint32_t config, Position at)
    {
        return (Word(config) << 10) | Word((at.y / kSide) * kBlocksAcross + at.x / kSide);
    }
    static int inBlock(Position at) { return (at.y % kSide) * kSide + at.x % kSide; }
    static std::uint64_t hash(Word key) { return mixBits(key + 0x9E3779B97F4A7C15ull); }
    std::uint32_t blockOf(std::uint32_t config, Position at) const
    {
        const Word key = keyOf(config, at);
        // A step mostly looks up the squares it looked up a moment ago.
        Recent& recent = m_recent[key % kRecent];
        if (recent.key == key)
            return recent.block;
        const std::size_t mask = m_table.size() - 1;
        for (std::size_t slot = hash(key) & mask;; slot = (slot + 1) & mask) {
            const Word entry = m_table[slot];
            if (entry == kEmpty)
                return kNone;
            if (entry >> 32 == key) {
                recent = {key, std::uint32_t(entry)};
                return recent.block;
            }
        }
    }
    static void place(std::vector<Word>& table, Word entry)
    {
        const std::size_t mask = table.size() - 1;
        std::size_t slot = hash(entry >> 32) & mask;
        while (table[slot] != kEmpty)
            slot = (slot + 1) & mask;
        table[slot] = entry;
    }
    void grow()
    {
        std::vector<Word> table(m_table.size() * 2, kEmpty);
        for (const Word entry : m_table)
            if (entry != kEmpty)
                place(table, entry);
        m_table = std::move(table);
    }

    static constexpr int kRecent = 8;
    struct Recent {
        Word key = kEmpty;
        std::uint32_t block = 0;
    };
    mutable Recent m_recent[kRecent];
    std::vector<Word> m_table;          // per block found: its configuration and square, and its place in m_nodes
    std::vector<std::uint32_t> m_nodes; // kBlockCells per block, kNone for a cell not reached
    std::size_t m_blocks = 0;
};

class StateGraph {
public:
    StateGraph(const LevelMap& map, Position start, const SoftLockLimits& limits);
    SoftLockReport run();

private:
    // The whole state of a node: its configuration with the figure on its cell.
    std::vector<Word> state(std::uint32_t node) const;
    Position cellOf(std::uint32_t node) const { return {int(m_cell[node] % MapSize), int(m_cell[node] / MapSize)}; }
    // The index of a configuration (a state with the position cleared), inserting it when
    // new; kNone when the bound on configurations is reached.
    std::uint32_t configOf(const Word* config);
    // The node of the pair, inserting it when new; kNone when the memory bound is reached.
    std::uint32_t insert(std::uint32_t config, Position at, std::uint32_t parent, Press via);
    std::size_t bytesHeld() const;
    // Whether the figure can no longer win from the node, by counting: the light walls it
    // still has to blow need more bombs than it holds and can still take.
    bool tooFewBombs(const Word* config, Position at);

    // What a press into a trap did, and the cell that names the trap: the transporter or
    // one-way tile it used, or where it led. All bombs are one trap.
    struct Trap {
        SoftLockKind kind{};
        Position cell;
        PressOutcome outcome;
        std::vector<Position> blown; // the light walls a bomb took
    };
    Trap trapOf(std::uint32_t from, Press press) const;
    // What names a trap among the others: its kind and its cell.
    static std::pair<int, int> keyOf(const Trap& trap) { return {int(trap.kind), trap.cell.y * MapSize + trap.cell.x}; }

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

    // The phases of run(): every reachable state with its successors; the states from which
    // the exit can still be reached; the presses from those into the others, by trap; one
    // report per trap.
    struct Explored {
        std::vector<std::uint32_t> next; // kPressCount successors per expanded state, kNone for none
        std::vector<bool> wins;          // per expanded state: a press from it wins
        std::uint32_t expanded = 0;
        std::size_t winning = 0; // expanded states a press from which wins
        bool full = false;       // a bound cut the search short
        ReasonKind stop = ReasonKind::None;
        double early = 0; // stopped after so many seconds, before its time bound: see exploreWith
    };
    Explored explore();
    template <std::size_t N> Explored exploreWith(); // N words a state, or 0 for m_words
    // Per state: the exit is still in reach, proven (`alive`); and whether it may be, when a
    // bound cut the search short and the state leads to one not looked at (`hopeful`).
    struct Liveness {
        std::vector<bool> alive;
        std::vector<bool> hopeful;
    };
    // `alsoAlive`: states proven alive otherwise, by a quick search from them to a win.
    Liveness liveStates(const Explored& graph, const std::vector<std::uint32_t>& alsoAlive = {}) const;
    std::vector<std::uint32_t> aliveBySearch(const Explored& graph, const Liveness& live);
    struct Fatal {
        std::uint32_t from;
        Press press;
    };
    struct Traps {
        std::map<std::pair<int, int>, std::vector<Fatal>> presses; // by kind and cell
        std::vector<std::pair<int, int>> order;                    // as first found
    };
    Traps trapsOf(const Explored& graph, const Liveness& live) const;
    std::vector<SoftLock> reportTraps(const Explored& graph, const Traps& traps) const;

    CompactLevel m_level;
    const LevelMap& m_map;
    // The bombs a state still has to set, when the level can be won at all from the start.
    std::unique_ptr<BombBound> m_bombs;
    std::unique_ptr<WinFinder> m_finder; // made when first needed
    std::chrono::steady_clock::time_point m_began = std::chrono::steady_clock::now();
    std::vector<Word> m_scratch;
    std::uint32_t m_pressesAtLeast = 0; // no win from the start takes fewer presses
    std::size_t m_words = 1;
    std::size_t m_maxStates = 0;
    std::size_t m_maxBytes = 0;
    double m_maxSeconds = 0;
    const std::atomic<bool>* m_cancel = nullptr;
    Position m_start;

    StateStore m_configs;
    NodeIndex m_index;
    std::vector<std::uint32_t> m_config; // per node
    std::vector<std::uint16_t> m_cell;   // per node: y * MapSize + x
    std::vector<std::uint32_t> m_parent; // per node: the node it was first reached from
    std::vector<Press> m_via;            // and the press
    std::vector<bool> m_lost;            // per node: proven lost by counting its bombs, never expanded
};

StateGraph::StateGraph(const LevelMap& map, Position start, const SoftLockLimits& limits)
    : m_level(map)
    , m_map(map)
    , m_words(std::size_t(m_level.words()))
    , m_maxStates(std::min<std::size_t>(limits.maxStates, NodeIndex::kMaxConfigs))
    , m_maxBytes(limits.maxBytes)
    , m_maxSeconds(limits.maxSeconds)
    , m_cancel(limits.cancel)
    , m_start(start)
    , m_configs(m_words)
{
    if (isInMap(start.y, start.x)) {
        const LevelProofs proofs = proveLevel(m_level, start, true);
        m_pressesAtLeast = std::uint32_t(std::max(proofs.pressesAtLeast, 0));
        if (proofs.proof.kind == ReasonKind::None && m_level.lightWallCount() > 0)
            m_bombs = std::make_unique<BombBound>(m_level, proofs.keysInReach, proofs.lasersOffInReach);
    }
}

bool StateGraph::tooFewBombs(const Word* config, Position at)
{
    if (!m_bombs)
        return false;
    m_scratch.assign(config, config + m_words);
    CompactLevel::setPosition(m_scratch.data(), at);
    // Enough bombs for the map as loaded are enough for this one, and the walks to the bombs
    // lacking only grow with the bombs lacking: then the map of its own blown walls is not
    // needed.
    const int most = m_bombs->bombsToWinAsLoaded(at);
    if (most >= 0 && m_bombs->movesByWayOfABomb(m_scratch.data(), most) >= 0)
        return false;
    const int bombs = m_bombs->bombsToWin(m_scratch.data());
    return bombs < 0 || m_bombs->movesByWayOfABomb(m_scratch.data(), bombs) < 0;
}

std::vector<Word> StateGraph::state(std::uint32_t node) const
{
    const Word* config = m_configs.state(m_config[node]);
    std::vector<Word> s(config, config + m_words);
    CompactLevel::setPosition(s.data(), cellOf(node));
    return s;
}

std::uint32_t StateGraph::configOf(const Word* config)
{
    const std::size_t slot = m_configs.slotOf(config);
    if (m_configs.at(slot) != kNone)
        return m_configs.at(slot);
    if (m_configs.size() >= m_maxStates)
        return kNone;
    return m_configs.add(config, slot);
}

std::uint32_t StateGraph::insert(std::uint32_t config, Position at, std::uint32_t parent, Press via)
{
    const auto cell = std::uint32_t(cellIndex(at.x, at.y));
    if (const std::uint32_t known = m_index.find(config, at); known != kNone)
        return known;
    if (m_parent.size() >= kNone - 1)
        return kNone;
    const auto node = std::uint32_t(m_parent.size());
    m_index.add(config, at, node);
    m_config.push_back(config);
    m_cell.push_back(std::uint16_t(cell));
    m_parent.push_back(parent);
    m_via.push_back(via);
    m_lost.push_back(false);
    return node;
}

// Everything the search keeps, as allocated; the successor lists are the explorer's.
std::size_t StateGraph::bytesHeld() const
{
    return m_configs.bytesHeld() + m_index.bytesHeld() + m_config.capacity() * 4 + m_cell.capacity() * 2 +
           m_parent.capacity() * 4 + m_via.capacity() + m_lost.capacity() / 8 + (m_bombs ? m_bombs->bytesHeld() : 0);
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
    const std::vector<Word> whole = state(from);
    const Word* s = whole.data();
    const Position here = cellOf(from);
    const PressOutcome& o = trap.outcome = decideKeyPress(m_level.board(s), CompactLevel::walker(s), keyCode(press));
    const TileCode source = m_level.loadedTile(here.x, here.y);
    const TileCode target = m_level.loadedTile(o.tx, o.ty);
    if (o.kind == PressKind::BombCommand) {
        trap.kind = SoftLockKind::Bomb;
        trap.cell = {-1, -1};
        for (const Position& c : blastCells(here))
            if (blastClears(m_level.tileAt(s, c.x, c.y)))
                trap.blown.push_back(c);
    } else if (o.transported) {
        trap.kind = SoftLockKind::Transporter;
        trap.cell = {o.tx, o.ty};
    } else if (isTransporter(source)) {
        // Off a transporter the figure stood on: stepping back sends it away again.
        trap.kind = SoftLockKind::Transporter;
        trap.cell = here;
    } else if (isOneWay(target)) {
        trap.kind = SoftLockKind::OneWay;
        trap.cell = {o.tx, o.ty};
    } else if (isOneWay(source)) {
        trap.kind = SoftLockKind::OneWay;
        trap.cell = here;
    } else {
        trap.kind = SoftLockKind::Step;
        trap.cell = {o.endX, o.endY};
    }
    return trap;
}

SoftLock StateGraph::describe(std::uint32_t from, Press press) const
{
    const Trap trap = trapOf(from, press);
    const PressOutcome& o = trap.outcome;
    const int X = cellOf(from).x, Y = cellOf(from).y;
    const std::string lost = ": danach f\xC3\xBChrt kein Weg mehr zum Ausgang";

    SoftLock lock;
    lock.kind = trap.kind;
    lock.from = {X, Y};
    lock.way = wayTo(from);
    lock.way.push_back(press);
    switch (trap.kind) {
    case SoftLockKind::Bomb: {
        lock.text = "B auf " + coordinates(X, Y) +
                    (trap.blown.empty() ? " vor der leichten Wand" : " an der falschen leichten Wand") +
                    (CompactLevel::carried(m_configs.state(m_config[from])) == 1 ? ": die einzige Bombe ist verloren"
                                                                                 : ": danach fehlt eine Bombe");
        lock.cells.push_back({X, Y});
        lock.cells.insert(lock.cells.end(), trap.blown.begin(), trap.blown.end());
        break;
    }
    case SoftLockKind::Transporter: {
        const Position to = o.transported ? Position{o.endX, o.endY} : Position{o.tx, o.ty};
        lock.text =
            "Transporter auf " + coordinates(trap.cell.x, trap.cell.y) + " nach " + coordinates(to.x, to.y) + lost;
        lock.cells = {trap.cell, to};
        break;
    }
    case SoftLockKind::OneWay:
        if (trap.cell == Position{o.tx, o.ty}) {
            lock.text = "Einbahnstra\xC3\x9F"
                        "e auf " +
                        coordinates(o.tx, o.ty) + ", betreten von " + coordinates(X, Y) + lost;
            lock.cells = {trap.cell, {X, Y}};
        } else {
            lock.text = "Einbahnstra\xC3\x9F"
                        "e auf " +
                        coordinates(X, Y) + ", verlassen nach " + coordinates(o.endX, o.endY) + lost;
            lock.cells = {trap.cell, {o.endX, o.endY}};
        }
        break;
    case SoftLockKind::Step:
        lock.text = "Schritt von " + coordinates(X, Y) + " nach " + coordinates(o.endX, o.endY) + lost;
        lock.cells = {{X, Y}, {o.endX, o.endY}};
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
        for (const Position& p : m_level.bombCells())
            anchors.push_back(int(cellIndex(p.x, p.y)));
        for (const Position& p : m_level.lightWallCells())
            anchors.push_back(int(cellIndex(p.x, p.y)));
    } else {
        anchors.push_back(cell);
    }
    std::vector<int> signs;
    for (int c = 0; c < MapSize * MapSize; ++c) {
        if (!isSign(m_level.loadedTile(c % MapSize, c / MapSize)))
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
            const Position to = cellOf(t);
            const int c = int(cellIndex(to.x, to.y));
            if (std::find(signs.begin(), signs.end(), c) != signs.end())
                continue;
            reach.parent[t] = i;
            reach.via[t] = kAllPresses[p];
            reach.depth[t] = reach.depth[i] + 1;
            queue.push_back(t);
        }
    }
    return reach;
}

// The last of `signs` that the lock's way steps on before its fatal press.
void StateGraph::nameLastSign(SoftLock& lock, const std::vector<int>& signs) const
{
    std::vector<Word> w = state(0);
    for (std::size_t i = 0; i + 1 < lock.way.size(); ++i) {
        m_level.apply(w.data(), lock.way[i]);
        const int x = CompactLevel::position(w.data()).x, y = CompactLevel::position(w.data()).y;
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
    std::vector<Word> s = m_level.initialState(m_start);
    CompactLevel::setPosition(s.data(), {0, 0});
    const std::uint32_t first = m_maxStates > 0 ? configOf(s.data()) : kNone;
    if (first == kNone || insert(first, m_start, kNone, Press::Stay) == kNone)
        return report;
    const Explored graph = explore();
    report.complete = !graph.full;
    report.states = m_configs.size();
    report.stoppedBy = graph.stop;
    report.earlySeconds = graph.early;
    if (graph.stop == ReasonKind::StateBudget)
        report.limit = double(m_maxStates);
    else if (graph.stop == ReasonKind::MemoryBudget)
        report.limit = double(m_maxBytes >> 20);
    else if (graph.stop == ReasonKind::TimeBudget)
        report.limit = m_maxSeconds;
    // Cut short before any win was found, no state is proven alive by the search itself: a
    // trap is proven only where a quick search finds a win from a state that presses into a
    // place lost by counting.
    if (graph.full && graph.winning == 0 && std::find(m_lost.begin(), m_lost.end(), true) == m_lost.end())
        return report;
    Liveness live = liveStates(graph);
    if (graph.full) {
        const std::vector<std::uint32_t> proven = aliveBySearch(graph, live);
        if (!proven.empty())
            live = liveStates(graph, proven);
    }
    report.locks = reportTraps(graph, trapsOf(graph, live));
    return report;
}

// Where the bound cut the search short before it got from a state to a win, and a press from
// the state leads into a place proven lost, a quick search from the state may still find a
// win, and so prove the press a trap: the first few such states of each trap, in the order
// found, within a quarter of the seconds.
std::vector<std::uint32_t> StateGraph::aliveBySearch(const Explored& graph, const Liveness& live)
{
    constexpr int kTriesPerTrap = 3;
    const double budget =
        std::min(m_maxSeconds / 4,
                 m_maxSeconds - std::chrono::duration<double>(std::chrono::steady_clock::now() - m_began).count());
    const auto began = std::chrono::steady_clock::now();
    auto spent = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
    std::map<std::pair<int, int>, int> tried;
    std::vector<std::uint32_t> proven;
    for (std::uint32_t i = 0; i < graph.expanded && spent() < budget; ++i) {
        if (live.alive[i] || !live.hopeful[i])
            continue;
        for (int p = 0; p < kPressCount; ++p) {
            const std::uint32_t t = graph.next[std::size_t(i) * kPressCount + p];
            if (t == kNone || live.hopeful[t])
                continue;
            int& tries = tried[keyOf(trapOf(i, kAllPresses[p]))];
            if (tries >= kTriesPerTrap)
                continue;
            ++tries;
            if (m_cancel && m_cancel->load())
                return proven;
            if (!m_finder)
                m_finder = std::make_unique<WinFinder>(m_map, m_start);
            SolveLimits limits;
            limits.maxStates = 50'000;
            limits.maxBytes = std::min(m_maxBytes, std::size_t(64) << 20);
            limits.maxSeconds = std::max(budget - spent(), 1e-3);
            limits.maxSecondsOnceWon = 0;
            limits.cancel = m_cancel;
            if (m_finder->winsFrom(state(i).data(), limits))
                proven.push_back(i);
            break; // one search decides the state, whichever of its presses is fatal
        }
    }
    return proven;
}

StateGraph::Explored StateGraph::explore()
{
    // Most levels have a state of one to four words: copied and compared word by word then.
    switch (m_words) {
    case 1:
        return exploreWith<1>();
    case 2:
        return exploreWith<2>();
    case 3:
        return exploreWith<3>();
    case 4:
        return exploreWith<4>();
    default:
        return exploreWith<0>();
    }
}

namespace {

// How long a breadth-first search still takes, at least, until it has looked at every state
// fewer than `depth` presses from the start, from when it began each layer so far (the last
// one begun, not finished). Each layer takes as long as the one before it times the growth
// of the last few layers, never less than the last: a layer of places holds what the one
// before it leads to.
double secondsToDepth(const std::vector<double>& layerBegan, std::uint32_t depth)
{
    const std::size_t begun = layerBegan.size();
    if (begun < 2 || depth <= begun)
        return 0;
    const std::size_t last = begun - 2; // the last layer finished
    const double took = layerBegan[last + 1] - layerBegan[last];
    // The growth over up to eight layers before it, where they were timed apart.
    double growth = 1;
    for (std::size_t m = std::min<std::size_t>(8, last); m > 0; --m) {
        const double before = layerBegan[last - m + 1] - layerBegan[last - m];
        if (before > 0 && took > before) {
            growth = std::min(std::pow(took / before, 1.0 / double(m)), 4.0);
            break;
        }
    }
    double seconds = 0, layer = took;
    for (std::uint32_t d = std::uint32_t(begun); d < depth && seconds < 1e9; ++d) {
        layer *= growth;
        seconds += layer;
    }
    return seconds;
}

} // namespace

template <std::size_t N> StateGraph::Explored StateGraph::exploreWith()
{
    Explored graph;
    const std::size_t words = N ? N : m_words;
    std::conditional_t<N == 0, std::vector<Word>, std::array<Word, N ? N : 1>> config{}, s{};
    if constexpr (N == 0) {
        config.resize(words);
        s.resize(words);
    }
    const auto same = [&] {
        for (std::size_t k = 0; k < words; ++k)
            if (s[k] != config[k])
                return false;
        return true;
    };
    // Every reachable state with its successors, breadth first so that the first way found
    // into a state is a shortest one.
    const auto began = std::chrono::steady_clock::now();
    std::vector<double> layerBegan; // per depth in presses, when the search first stood there
    // A place lost by counting: a quarter of the seconds is kept for proving the places before
    // it alive (aliveBySearch).
    bool anyLost = false;
    std::uint32_t& expanded = graph.expanded;
    bool& full = graph.full;
    for (; expanded < m_parent.size() && !full; ++expanded) {
        if (expanded % 4096 == 0) {
            if (m_cancel && m_cancel->load())
                graph.stop = ReasonKind::Cancelled;
            else if (std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() +
                         (graph.winning ? double(m_parent.size()) * kLaterSeconds : 0) +
                         (anyLost ? m_maxSeconds / 4 : 0) >
                     m_maxSeconds)
                graph.stop = ReasonKind::TimeBudget;
            else if (bytesHeld() + graph.next.capacity() * 4 + graph.wins.capacity() / 8 +
                         m_parent.size() * kLaterBytes >
                     m_maxBytes)
                graph.stop = ReasonKind::MemoryBudget;
            if (graph.stop == ReasonKind::None && graph.winning == 0 && expanded > 0) {
                // Until a win is among its states the search proves no trap, and breadth
                // first it finds one only as deep as the fewest presses of a win. When, at
                // the pace it went deeper so far, it would not get there within its time
                // bound, it stops now and says so: what it would find is lost anyway. A tenth of
                // the bound spent first keeps a slow start from deciding it.
                const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
                std::uint32_t depth = 0;
                for (std::uint32_t i = expanded; m_parent[i] != kNone; i = m_parent[i])
                    ++depth;
                while (layerBegan.size() <= depth)
                    layerBegan.push_back(spent);
                // At the pace it went deeper so far, or with the layers growing as they have.
                if (depth > 0 && spent > m_maxSeconds / 10 &&
                    std::max(spent * double(m_pressesAtLeast) / double(depth),
                             spent + secondsToDepth(layerBegan, m_pressesAtLeast)) > m_maxSeconds) {
                    graph.stop = ReasonKind::TimeBudget;
                    graph.early = spent;
                }
            }
            if (graph.stop != ReasonKind::None) {
                full = true;
                break;
            }
        }
        if (m_lost[expanded]) {
            // Lost by counting: nothing after it can win, so it is not looked into.
            graph.next.insert(graph.next.end(), kPressCount, kNone);
            graph.wins.push_back(false);
            continue;
        }
        const std::uint32_t here = m_config[expanded];
        const Word* stored = m_configs.state(here);
        for (std::size_t k = 0; k < words; ++k)
            config[k] = stored[k];
        const Position at = cellOf(expanded);
        bool won = false;
        std::uint32_t succ[kPressCount];
        for (int p = 0; p < kPressCount; ++p) {
            succ[p] = kNone;
            s = config;
            CompactLevel::setPosition(s.data(), at);
            const CompactLevel::Step step = m_level.apply(s.data(), kAllPresses[p]);
            won = won || step.won;
            if (!step.changed)
                continue;
            const Position to = CompactLevel::position(s.data());
            CompactLevel::setPosition(s.data(), {0, 0});
            // Walking keeps the configuration; anything else is a new place.
            const std::uint32_t there = same() ? here : configOf(s.data());
            const std::size_t nodes = m_parent.size();
            if (there != kNone)
                succ[p] = insert(there, to, expanded, kAllPresses[p]);
            // A bomb set is the one press that leaves the figure fewer bombs: a place it leads
            // to that can no longer be won by counting is a proven trap without a look beyond.
            if (kAllPresses[p] == Press::Bomb && m_parent.size() > nodes && tooFewBombs(s.data(), to))
                m_lost[succ[p]] = anyLost = true;
            if (succ[p] == kNone) {
                graph.stop = there == kNone ? ReasonKind::StateBudget : ReasonKind::MemoryBudget;
                full = true;
                break;
            }
        }
        if (full)
            break;
        for (const std::uint32_t t : succ)
            graph.next.push_back(t);
        graph.wins.push_back(won);
        graph.winning += won;
    }
    return graph;
}

StateGraph::Liveness StateGraph::liveStates(const Explored& graph, const std::vector<std::uint32_t>& alsoAlive) const
{
    const std::size_t n = m_parent.size();
    const BackwardMoves moves(n, [&](auto emit) {
        for (std::uint32_t i = 0; i < graph.expanded; ++i)
            for (int p = 0; p < kPressCount; ++p)
                if (const std::uint32_t t = graph.next[std::size_t(i) * kPressCount + p]; t != kNone)
                    emit(t, i);
    });
    // Backwards from the wins: the states from which the exit can still be reached. A state
    // the bound left unexpanded may lead anywhere: those that reach one of them may still
    // reach the exit too, but only a way to a win proves it.
    std::vector<std::uint32_t> wins, open;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (i >= graph.expanded) {
            if (!m_lost[i]) // one lost by counting leads to no win, looked into or not
                open.push_back(i);
        } else if (graph.wins[i])
            wins.push_back(i);
    }
    wins.insert(wins.end(), alsoAlive.begin(), alsoAlive.end());
    Liveness live;
    live.alive.resize(n);
    live.hopeful.resize(n);
    const std::vector<std::uint32_t> toWin = moves.movesTo(wins);
    for (std::size_t i = 0; i < n; ++i)
        live.alive[i] = toWin[i] != BackwardMoves::kNoWay;
    if (open.empty()) {
        live.hopeful = live.alive;
    } else {
        wins.insert(wins.end(), open.begin(), open.end());
        const std::vector<std::uint32_t> toHope = moves.movesTo(wins);
        for (std::size_t i = 0; i < n; ++i)
            live.hopeful[i] = toHope[i] != BackwardMoves::kNoWay;
    }
    return live;
}

StateGraph::Traps StateGraph::trapsOf(const Explored& graph, const Liveness& live) const
{
    Traps traps;
    // Each press from a state proven alive into one that is proven lost leads into a trap,
    // named by what the press did (see Trap).
    for (std::uint32_t i = 0; i < graph.expanded; ++i) {
        if (!live.alive[i])
            continue;
        for (int p = 0; p < kPressCount; ++p) {
            const std::uint32_t t = graph.next[std::size_t(i) * kPressCount + p];
            if (t == kNone || live.hopeful[t])
                continue;
            const std::pair<int, int> key = keyOf(trapOf(i, kAllPresses[p]));
            auto& list = traps.presses[key];
            if (list.empty())
                traps.order.push_back(key);
            list.push_back({i, kAllPresses[p]});
        }
    }
    return traps;
}

std::vector<SoftLock> StateGraph::reportTraps(const Explored& graph, const Traps& traps) const
{
    std::vector<SoftLock> locks;
    // A trap is signed when no way into it avoids the signs that stand near it. One report
    // per trap: the first unwarned press into it when there is one, else the first press.
    std::map<std::vector<int>, Reach> unwarnedBySigns;
    for (const auto& key : traps.order) {
        const std::vector<Fatal>& fatal = traps.presses.at(key);
        const std::vector<int> signs = signsNear(SoftLockKind(key.first), key.second);
        auto found = unwarnedBySigns.find(signs);
        if (found == unwarnedBySigns.end())
            found = unwarnedBySigns.emplace(signs, unwarnedReach(graph.next, graph.expanded, signs)).first;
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
            locks.push_back(std::move(lock));
        } else {
            SoftLock lock = describe(fatal.front().from, fatal.front().press);
            lock.signedWay = true;
            nameLastSign(lock, signs);
            for (int c : signs)
                lock.warningSigns.push_back({c % MapSize, c / MapSize});
            for (const Fatal& f : fatal) {
                const SoftLock::Entry entry{cellOf(f.from), f.press};
                if (std::find(lock.entries.begin(), lock.entries.end(), entry) == lock.entries.end())
                    lock.entries.push_back(entry);
            }
            locks.push_back(std::move(lock));
        }
    }
    std::stable_sort(locks.begin(), locks.end(),
                     [](const SoftLock& a, const SoftLock& b) { return a.way.size() < b.way.size(); });
    return locks;
}

} // namespace

SoftLockReport findSoftLocks(const LevelMap& map, Position start, const SoftLockLimits& limits)
{
    return StateGraph(map, start, limits).run();
}

} // namespace virelda::levelcheck
