// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoftLocks.h"

#include "StateStore.h"

#include "BackwardMoves.h"

#include "CompactLevel.h"
#include "Effects.h"
#include "KeyPress.h"

#include <algorithm>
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

constexpr int kPressCount = 6;
constexpr std::uint32_t kNone = StateStore::kNone;

class StateGraph {
public:
    StateGraph(const LevelMap& map, Position start, const SoftLockLimits& limits);
    SoftLockReport run();

private:
    const Word* state(std::uint32_t index) const { return m_states.state(index); }
    std::uint32_t insert(const Word* s, std::uint32_t parent, Press via);

    // What a press into a trap did, and the cell that names the trap: the transporter or
    // one-way tile it used, or where it led. All bombs are one trap.
    struct Trap {
        SoftLockKind kind{};
        Position cell;
        PressOutcome outcome;
        std::vector<Position> blown; // the light walls a bomb took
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

    // The phases of run(): every reachable state with its successors; the states from which
    // the exit can still be reached; the presses from those into the others, by trap; one
    // report per trap.
    struct Explored {
        std::vector<std::uint32_t> next; // kPressCount successors per expanded state, kNone for none
        std::vector<bool> wins;          // per expanded state: a press from it wins
        std::uint32_t expanded = 0;
        bool full = false; // a bound cut the search short
    };
    Explored explore();
    std::vector<bool> liveStates(const Explored& graph) const;
    struct Fatal {
        std::uint32_t from;
        Press press;
    };
    struct Traps {
        std::map<std::pair<int, int>, std::vector<Fatal>> presses; // by kind and cell
        std::vector<std::pair<int, int>> order;                    // as first found
    };
    Traps trapsOf(const Explored& graph, const std::vector<bool>& alive) const;
    std::vector<SoftLock> reportTraps(const Explored& graph, const Traps& traps) const;

    CompactLevel m_level;
    const LevelMap& m_map;
    std::size_t m_words = 1;
    std::size_t m_maxStates = 0;
    double m_maxSeconds = 0;
    const std::atomic<bool>* m_cancel = nullptr;
    Position m_start;

    StateStore m_states;
    std::vector<std::uint32_t> m_parent;
    std::vector<Press> m_via;
};

StateGraph::StateGraph(const LevelMap& map, Position start, const SoftLockLimits& limits)
    : m_level(map)
    , m_map(map)
    , m_words(std::size_t(m_level.words()))
    , m_maxStates(std::min<std::size_t>(limits.maxStates, kNone - 1))
    , m_maxSeconds(limits.maxSeconds)
    , m_cancel(limits.cancel)
    , m_start(start)
    , m_states(m_words)
{ }

// The index of the state, inserting it when new; kNone when the bound is reached.
std::uint32_t StateGraph::insert(const Word* s, std::uint32_t parent, Press via)
{
    const std::size_t slot = m_states.slotOf(s);
    if (m_states.at(slot) != kNone)
        return m_states.at(slot);
    if (m_parent.size() >= m_maxStates)
        return kNone;
    const std::uint32_t index = m_states.add(s, slot);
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
    const Word* s = state(from);
    const Position here = CompactLevel::position(s);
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
    } else if (source == Tile::Transporter) {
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
    const int X = CompactLevel::position(state(from)).x, Y = CompactLevel::position(state(from)).y;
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
                    (CompactLevel::carried(state(from)) == 1 ? ": die einzige Bombe ist verloren"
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
        if (m_level.loadedTile(c % MapSize, c / MapSize) != Tile::Sign)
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
            const Position to = CompactLevel::position(state(t));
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
    std::vector<Word> w(state(0), state(0) + m_words);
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
    const std::vector<Word> s = m_level.initialState(m_start);
    if (insert(s.data(), kNone, Press::Stay) == kNone)
        return report;
    const Explored graph = explore();
    report.complete = !graph.full;
    report.states = m_parent.size();
    report.locks = reportTraps(graph, trapsOf(graph, liveStates(graph)));
    return report;
}

StateGraph::Explored StateGraph::explore()
{
    Explored graph;
    std::vector<Word> s(m_words);
    // Every reachable state with its successors, breadth first so that the first way found
    // into a state is a shortest one.
    const auto began = std::chrono::steady_clock::now();
    std::uint32_t& expanded = graph.expanded;
    bool& full = graph.full;
    for (; expanded < m_parent.size() && !full; ++expanded) {
        if (expanded % 4096 == 0 &&
            ((m_cancel && m_cancel->load()) ||
             std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() > m_maxSeconds)) {
            full = true;
            break;
        }
        bool won = false;
        std::uint32_t succ[kPressCount];
        for (int p = 0; p < kPressCount; ++p) {
            succ[p] = kNone;
            s.assign(state(expanded), state(expanded) + m_words);
            const CompactLevel::Step step = m_level.apply(s.data(), kAllPresses[p]);
            won = won || step.won;
            if (!step.changed)
                continue;
            succ[p] = insert(s.data(), expanded, kAllPresses[p]);
            if (succ[p] == kNone) {
                full = true;
                break;
            }
        }
        if (full)
            break;
        graph.next.insert(graph.next.end(), succ, succ + kPressCount);
        graph.wins.push_back(won);
    }
    return graph;
}

std::vector<bool> StateGraph::liveStates(const Explored& graph) const
{
    const std::size_t n = m_parent.size();
    // Backwards from the wins: the states from which the exit can still be reached. A state
    // the bound left unexpanded may lead anywhere, so it counts as one of them.
    std::vector<std::uint32_t> goals;
    for (std::uint32_t i = 0; i < n; ++i)
        if (i >= graph.expanded || graph.wins[i])
            goals.push_back(i);
    const std::vector<std::uint32_t> toGoal =
        BackwardMoves(n, [&](auto emit) {
            for (std::uint32_t i = 0; i < graph.expanded; ++i)
                for (int p = 0; p < kPressCount; ++p)
                    if (const std::uint32_t t = graph.next[std::size_t(i) * kPressCount + p]; t != kNone)
                        emit(t, i);
        }).movesTo(goals);
    std::vector<bool> alive(n);
    for (std::size_t i = 0; i < n; ++i)
        alive[i] = toGoal[i] != BackwardMoves::kNoWay;
    return alive;
}

StateGraph::Traps StateGraph::trapsOf(const Explored& graph, const std::vector<bool>& alive) const
{
    Traps traps;
    // Each press from a live state into a dead one leads into a trap, named by what the
    // press did (see Trap).
    for (std::uint32_t i = 0; i < graph.expanded; ++i) {
        if (!alive[i])
            continue;
        for (int p = 0; p < kPressCount; ++p) {
            const std::uint32_t t = graph.next[std::size_t(i) * kPressCount + p];
            if (t == kNone || alive[t])
                continue;
            const Trap trap = trapOf(i, kAllPresses[p]);
            const std::pair<int, int> key{int(trap.kind), trap.cell.y * MapSize + trap.cell.x};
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
                const SoftLock::Entry entry{CompactLevel::position(state(f.from)), f.press};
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
