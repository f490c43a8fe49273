// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirstPlay.h"

#include "Effects.h"
#include "HeadlessGame.h"
#include "KeyPress.h"
#include "LevelCheck.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace virelda::levelcheck {

namespace {

constexpr Press kWalks[] = {Press::Left, Press::Up, Press::Right, Press::Down, Press::Stay};

using Play = HeadlessGame<>;

std::unique_ptr<Play> startPlay(std::string_view bytes)
{
    auto play = std::make_unique<Play>();
    play->host.onLevelClock = nullptr; // the estimate counts presses, the clock never ends it
    play->game.LoadLevelData(bytes);
    return play;
}

// An object the route uses, in the route's order.
struct Goal {
    enum Kind { Take, Switch, Blast } kind = Take;
    Position object;             // the key, bomb or switch
    Position standAt;            // Blast: where the route sets the bomb
    std::vector<Position> walls; // Blast: the light walls it blows away
    TileCode tile = 0;           // Take: what lies there
    bool done = false;
};

// Plays the route through the real rules and notes what it takes, switches and blows away.
std::vector<Goal> goalsOf(std::string_view bytes, const Solution& route)
{
    std::vector<Goal> goals;
    auto play = startPlay(bytes);
    const LevelMap& map = play->game.map();
    // Off the map as the step rule's boards read it.
    auto tile = [&](int x, int y) { return map.Tiles.get(y, x, Tile::Darkness); };
    for (Press p : route.presses) {
        const GameState& s = play->game.state();
        const int X = s.PlayerX, Y = s.PlayerY;
        const PressOutcome o = decideKeyPress(MapBoard{map}, walkerOf(s), keyCode(p));
        std::vector<Position> walls;
        if (p == Press::Bomb)
            for (const Position& c : blastCells({X, Y}))
                if (blastClears(tile(c.x, c.y)))
                    walls.push_back(c);
        const TileCode before = tile(o.tx, o.ty);
        play->press(keyCode(p));
        if (p == Press::Bomb)
            play->run(Timing::BombWait);
        if (o.kind == PressKind::BombCommand && o.bombSet && !walls.empty()) {
            Goal g;
            g.kind = Goal::Blast;
            g.standAt = {X, Y};
            g.walls = walls;
            goals.push_back(g);
        } else if (o.kind == PressKind::Switch) {
            Goal g;
            g.kind = Goal::Switch;
            g.object = {o.tx, o.ty};
            goals.push_back(g);
        } else if (o.kind == PressKind::Move && o.pickUp != PickUp::None) {
            Goal g;
            g.object = {o.tx, o.ty};
            g.tile = before;
            goals.push_back(g);
        }
        if (play->host.victoryShown)
            break;
    }
    return goals;
}

class FirstPlayer {
public:
    FirstPlayer(std::string_view bytes, std::vector<Goal> goals, const FirstPlayOptions& options,
                const std::vector<SoftLock>& traps)
        : m_play(startPlay(bytes))
        , m_goals(std::move(goals))
        , m_options(options)
        , m_visited(MapSize * MapSize, false)
        , m_warpKnown(MapSize * MapSize, false)
        , m_avoided(MapSize * MapSize, 0)
    {
        for (const SoftLock& trap : traps)
            if (trap.signedWay)
                m_unheeded.push_back(&trap);
    }

    FirstPlay run();

private:
    struct Hit {
        int node = -1;
        Press press = Press::Stay;
    };
    // Kept from press to press: only the cells the last plan reached are cleared.
    struct Plan {
        std::vector<int> parent;
        std::vector<Press> via;
        std::vector<int> reached; // in the order the breadth-first walk took them
        std::vector<char> goalAt; // per cell: a goal's key, bomb or switch lies there
        Hit exit;
        Hit frontier; // the nearest unseen ground
        Hit jump;     // the nearest transporter never taken
        std::vector<Hit> goals;
    };

    const LevelMap& map() const { return m_play->game.map(); }
    const GameState& state() const { return m_play->game.state(); }
    static int node(int x, int y) { return y * MapSize + x; }
    bool known(int x, int y) const
    {
        return isInMap(y, x) && (map().Revealed.ref(y, x) || m_visited[std::size_t(node(x, y))]);
    }
    // The map as the player remembers it: what it has not seen is as good as a wall.
    TileCode believed(int x, int y) const { return known(x, y) ? map().Tiles.ref(y, x) : TileCode(Tile::Wall); }
    struct BelievedBoard {
        const FirstPlayer& player;
        TileCode tile(int x, int y) const { return player.believed(x, y); }
        bool warpTarget(int x, int y, int& destX, int& destY) const
        {
            return MapBoard{player.map()}.warpTarget(x, y, destX, destY);
        }
    };
    PressOutcome believedOutcome(int x, int y, Press press) const;
    bool nextToUnseen(int x, int y) const;
    void markDone();
    void readSigns();
    bool avoids(int x, int y, Press press) const { return (m_avoided[std::size_t(node(x, y))] >> int(press)) & 1u; }
    bool anythingInSight() const;
    const Plan& plan(bool stopAtUnseen);
    std::optional<Hit> choose(const Plan& plan) const;
    void press(Press press);

    std::unique_ptr<Play> m_play;
    std::vector<Goal> m_goals;
    FirstPlayOptions m_options;
    std::vector<bool> m_visited;
    std::vector<bool> m_warpKnown; // transporters taken once: the player knows where they lead
    std::vector<Position> m_exits;
    std::vector<const SoftLock*> m_unheeded; // signed traps whose signs the player has not read yet
    std::vector<unsigned char> m_avoided;    // per cell: the presses that lead into a trap it was warned of
    FirstPlay m_result;
    Plan m_plan;
};

PressOutcome FirstPlayer::believedOutcome(int x, int y, Press press) const
{
    Walker walker = walkerOf(state());
    walker.x = x;
    walker.y = y;
    return decideKeyPress(BelievedBoard{*this}, walker, keyCode(press));
}

// Standing here would show ground not seen yet: all eight neighbours are revealed then.
bool FirstPlayer::nextToUnseen(int x, int y) const
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = x + dx, cy = y + dy;
            if (cx >= 1 && cx <= 99 && cy >= 1 && cy <= 99 && !known(cx, cy))
                return true;
        }
    return false;
}

void FirstPlayer::markDone()
{
    for (Goal& g : m_goals) {
        if (g.kind == Goal::Take)
            g.done = g.done || map().Tiles.get(g.object.y, g.object.x) != g.tile;
        else if (g.kind == Goal::Blast) {
            bool gone = true;
            for (const Position& w : g.walls)
                gone = gone && !blastClears(map().Tiles.get(w.y, w.x));
            g.done = g.done || gone;
        }
    }
}

// A sign stepped on warns of the signed traps it stands beside: from now on the player keeps
// out of them.
void FirstPlayer::readSigns()
{
    const Position here{state().PlayerX, state().PlayerY};
    for (auto it = m_unheeded.begin(); it != m_unheeded.end();) {
        const std::vector<Position>& signs = (*it)->warningSigns;
        if (std::find(signs.begin(), signs.end(), here) == signs.end()) {
            ++it;
            continue;
        }
        for (const SoftLock::Entry& e : (*it)->entries)
            if (isInMap(e.from.y, e.from.x))
                m_avoided[std::size_t(node(e.from.x, e.from.y))] |= static_cast<unsigned char>(1u << int(e.press));
        it = m_unheeded.erase(it);
    }
}

// Whether the exit or an object still to be used is known: only then can the way lead
// anywhere but to the nearest unseen ground.
bool FirstPlayer::anythingInSight() const
{
    for (const Position& e : m_exits)
        if (known(e.x, e.y))
            return true;
    for (const Goal& g : m_goals)
        if (!g.done &&
            known(g.kind == Goal::Blast ? g.standAt.x : g.object.x, g.kind == Goal::Blast ? g.standAt.y : g.object.y))
            return true;
    return false;
}

// Breadth first over the cells the player knows how to reach, noting the nearest press that
// wins, reaches each goal, or shows something new. With `stopAtUnseen` it stops at the first
// unseen ground, which is then all it can go for.
const FirstPlayer::Plan& FirstPlayer::plan(bool stopAtUnseen)
{
    Plan& p = m_plan;
    if (p.parent.empty()) {
        p.parent.assign(MapSize * MapSize, -2);
        p.via.assign(MapSize * MapSize, Press::Stay);
    }
    for (const int n : p.reached)
        p.parent[std::size_t(n)] = -2;
    p.reached.clear();
    p.exit = p.frontier = p.jump = Hit{};
    p.goals.assign(m_goals.size(), Hit{});
    // The objects the goals take or switch, by cell: a press reaches a goal only there.
    if (p.goalAt.empty()) {
        p.goalAt.assign(MapSize * MapSize, 0);
        for (const Goal& goal : m_goals)
            if (goal.kind != Goal::Blast && isInMap(goal.object.y, goal.object.x))
                p.goalAt[std::size_t(node(goal.object.x, goal.object.y))] = 1;
    }
    Walker walker = walkerOf(state());
    const BelievedBoard board{*this};
    const int start = node(state().PlayerX, state().PlayerY);
    p.parent[std::size_t(start)] = -1;
    p.reached.push_back(start);
    for (std::size_t head = 0; head < p.reached.size(); ++head) {
        const int u = p.reached[head];
        const int ux = u % MapSize, uy = u / MapSize;
        if (p.frontier.node < 0 && nextToUnseen(ux, uy)) {
            p.frontier = {u, Press::Stay};
            if (stopAtUnseen)
                return p;
        }
        for (std::size_t g = 0; g < m_goals.size(); ++g)
            if (m_goals[g].kind == Goal::Blast && p.goals[g].node < 0 && m_goals[g].standAt == Position{ux, uy})
                p.goals[g] = {u, Press::Bomb};
        walker.x = ux, walker.y = uy;
        for (Press press : kWalks) {
            if (avoids(ux, uy, press))
                continue;
            const CellPosition step = pressStep(press);
            const int tx = ux + step.x, ty = uy + step.y;
            // Onto plain ground within rows and columns 1 to 99 a step only moves the figure
            // (what the step rule says of such ground): no need to ask the whole rule.
            if (press != Press::Stay && tx >= 1 && tx <= 99 && ty >= 1 && ty <= 99 &&
                !p.goalAt[std::size_t(node(tx, ty))] && isPlainGround(believed(tx, ty))) {
                const int v = node(tx, ty);
                if (p.parent[std::size_t(v)] == -2) {
                    p.parent[std::size_t(v)] = u;
                    p.via[std::size_t(v)] = press;
                    p.reached.push_back(v);
                }
                continue;
            }
            const PressOutcome o = decideKeyPress(board, walker, keyCode(press));
            if (o.kind == PressKind::Exit && p.exit.node < 0)
                p.exit = {u, press};
            if (isInMap(o.ty, o.tx) && p.goalAt[std::size_t(node(o.tx, o.ty))])
                for (std::size_t g = 0; g < m_goals.size(); ++g) {
                    const Goal& goal = m_goals[g];
                    const bool reaches = (goal.kind == Goal::Switch && o.kind == PressKind::Switch) ||
                                         (goal.kind == Goal::Take && o.kind == PressKind::Move);
                    if (reaches && p.goals[g].node < 0 && goal.object == Position{o.tx, o.ty})
                        p.goals[g] = {u, press};
                }
            if (o.kind != PressKind::Move)
                continue;
            if (isTransporter(believed(o.tx, o.ty)) && !m_warpKnown[std::size_t(node(o.tx, o.ty))]) {
                if (p.jump.node < 0)
                    p.jump = {u, press};
                continue;
            }
            const int v = node(o.endX, o.endY);
            if (p.parent[std::size_t(v)] != -2)
                continue;
            p.parent[std::size_t(v)] = u;
            p.via[std::size_t(v)] = press;
            p.reached.push_back(v);
        }
    }
    return p;
}

// The exit when the way to it is known; else the first object of the route that is in sight
// and within reach; else the nearest unseen ground.
std::optional<FirstPlayer::Hit> FirstPlayer::choose(const Plan& plan) const
{
    if (plan.exit.node >= 0)
        return plan.exit;
    bool blastPending = false;
    for (std::size_t g = 0; g < m_goals.size(); ++g) {
        const Goal& goal = m_goals[g];
        if (goal.done)
            continue;
        if (goal.kind == Goal::Blast) {
            // Bombs go in the route's order, and only once every wall they are for is in sight.
            if (blastPending || state().Bombs <= 0) {
                blastPending = true;
                continue;
            }
            blastPending = true;
            bool seen = true;
            for (const Position& w : goal.walls)
                seen = seen && known(w.x, w.y);
            if (!seen)
                continue;
        }
        if (plan.goals[g].node >= 0)
            return plan.goals[g];
    }
    // A transporter never taken leads somewhere new, but a player looks round where it is
    // before it jumps into the unknown.
    if (plan.frontier.node >= 0)
        return plan.frontier;
    if (plan.jump.node >= 0)
        return plan.jump;
    return std::nullopt;
}

void FirstPlayer::press(Press p)
{
    const int X = state().PlayerX, Y = state().PlayerY;
    const PressOutcome o = believedOutcome(X, Y, p);
    const bool ontoTransporter = o.kind == PressKind::Move && isTransporter(believed(o.tx, o.ty));
    m_play->press(keyCode(p));
    ++m_result.presses;
    if (p == Press::Bomb) {
        m_play->run(Timing::BombWait);
        ++m_result.bombs;
    }
    if (o.kind == PressKind::Switch)
        for (Goal& g : m_goals)
            if (g.kind == Goal::Switch && g.object == Position{o.tx, o.ty})
                g.done = true;
    if (ontoTransporter)
        m_warpKnown[std::size_t(node(o.tx, o.ty))] = true;
    m_result.transports += o.transported;
    m_visited[std::size_t(node(state().PlayerX, state().PlayerY))] = true;
    readSigns();
}

FirstPlay FirstPlayer::run()
{
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x)
            if (isExit(map().Tiles.ref(y, x)))
                m_exits.push_back({x, y});
    m_visited[std::size_t(node(state().PlayerX, state().PlayerY))] = true;
    while (!m_play->host.victoryShown) {
        if (m_result.presses >= m_options.maxPresses) {
            m_result.stuck = "gave up after " + std::to_string(m_result.presses) + " presses";
            break;
        }
        markDone();
        const Plan& p = plan(!anythingInSight());
        const std::optional<Hit> hit = choose(p);
        if (!hit) {
            m_result.stuck = "has seen all it can reach and no way to the exit";
            break;
        }
        // Only the first press of the way: what it shows may change the plan.
        int v = hit->node;
        Press first = hit->press;
        while (p.parent[std::size_t(v)] >= 0) {
            first = p.via[std::size_t(v)];
            v = p.parent[std::size_t(v)];
        }
        press(first);
    }
    m_result.reachedExit = m_play->host.victoryShown;
    if (!m_result.reachedExit)
        m_result.stuckAt = {state().PlayerX, state().PlayerY};
    Solution counted;
    counted.presses.resize(std::size_t(m_result.presses));
    counted.transports = m_result.transports;
    counted.bombs = m_result.bombs;
    m_result.seconds = estimatedSeconds(counted, m_options.pace);
    return m_result;
}

} // namespace

FirstPlay estimateFirstPlay(std::string_view levelBytes, const Solution& route, const FirstPlayOptions& options,
                            const std::vector<SoftLock>& traps)
{
    return FirstPlayer(levelBytes, goalsOf(levelBytes, route), options, traps).run();
}

} // namespace virelda::levelcheck
