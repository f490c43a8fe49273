// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelLayout.h"

#include "KeyPress.h"
#include "SignTexts.h"
#include "Tiles.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <set>

namespace virelda::levelgen {

namespace {

// Directions in the order left, up, right, down.
constexpr int Dx[4] = {-1, 0, 1, 0};
constexpr int Dy[4] = {0, -1, 0, 1};
constexpr int Left = 0;
constexpr int Up = 1;
constexpr int Right = 2;
constexpr int Down = 3;

// Pairs the directions two apart: Left (0) with Right (2), and Up (1) with Down (3).
int opposite(int dir)
{
    return (dir + 2) % 4;
}

// The defaulted ordering compares x and then y. std::map and std::set need it to key objects and
// taken cells by cell.
struct Cell {
    int x = 0;
    int y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
    friend auto operator<=>(const Cell&, const Cell&) = default;
};

// A room's index is gy * m_nx + gx on the grid placeGrid lays out. Bit dir of open is set for each
// way a corridor leaves it, and write() carves only those corridors.
struct Room {
    Cell centre;
    int ext[4] = {0, 0, 0, 0}; // how far the room reaches from its centre, each way
    int cap[4] = {0, 0, 0, 0}; // how far it may reach
    unsigned open = 0;         // the ways a corridor leaves it
    std::vector<int> tree;     // neighbours in the spanning tree
    int stage = -1;            // how many gates lie between the start and it
    int depth = 0;             // rooms away from the way to the exit
    bool onPath = false;
    bool dark = false;
};

// A gate sits on the corridor between two neighbouring path rooms. Gates are kept in order of
// pathIndex, and a gate's index equals the stage of the rooms just before it.
struct Gate {
    int pathIndex = 0; // between path[pathIndex] and path[pathIndex + 1]
    int dir = 0;       // from the first room to the second
    ObjectKind kind{};
    int colour = 0; // doors: green, red, violet; lasers: red, blue
    std::optional<Cell> signCell;
};

// Scans the tile codes in increasing order and returns the first level-object tile that matches.
// It returns Tile::Wall when none does.
TileCode firstTile(const std::function<bool(TileCode)>& wanted)
{
    for (int code = 0; code < TileCount; ++code)
        if (isLevelObjectTile(code) && wanted(TileCode(code)))
            return TileCode(code);
    return Tile::Wall;
}

TileCode oneWayTile(int dir)
{
    const Way way = dir == Left ? Way::Left : dir == Up ? Way::Up : dir == Right ? Way::Right : Way::Down;
    return firstTile([way](TileCode t) { return isOneWay(t) && oneWayDirection(t) == way; });
}

// A beam across a corridor that runs `dir`.
TileCode laserTile(int colour, int dir)
{
    // Colour 0 is red and any other colour blue. The beam runs across the corridor, so a corridor
    // running left or right gets an up-down beam.
    const LaserColour c = colour == 0 ? LaserColour::Red : LaserColour::Blue;
    const Way across = (dir == Left || dir == Right) ? Way::UpDown : Way::LeftRight;
    return firstTile([c, across](TileCode t) { return laserColour(t) == c && tileInfo(t).way == across; });
}

TileCode switchTile(int colour)
{
    // Maps colours as laserTile does, so a switch and its laser share a colour.
    const LaserColour c = colour == 0 ? LaserColour::Red : LaserColour::Blue;
    return firstTile([c](TileCode t) { return switchColour(t) == c; });
}

// Holds one draft while it is drawn. It keeps references to the options and to the caller's random
// source, so it must not outlive either.
class Layout {
public:
    Layout(const LayoutOptions& options, GeneratorRandom& random)
        : m_options(options)
        , m_random(random)
        , m_d(std::clamp(options.difficulty, 1, 10))
    { }

    // The steps build on each other in this order. Stages need the gates, room shapes need the
    // gates' caps, loops need the stages, and items need stages and grow rooms. Signs need the
    // final room reaches to find corridor cells. A failed step drops the draft with no design.
    std::optional<LevelDesign> draw()
    {
        if (!placeGrid())
            return std::nullopt;
        growTree();
        findPath();
        chooseGates();
        assignStages();
        shapeRooms();
        addLoops();
        if (!placeItems() || !placeTransporters() || !placeExit())
            return std::nullopt;
        placeDecoy();
        darkenRooms();
        if (!placeSigns())
            return std::nullopt;
        return write();
    }

private:
    const LayoutOptions& m_options;
    GeneratorRandom& m_random;
    int m_d;
    int m_px = 6; // from one room's centre to the next, across
    int m_py = 6; // and down
    // Rooms across and down, set by placeGrid.
    int m_nx = 0;
    int m_ny = 0;
    std::vector<Room> m_rooms;
    // Room indices of the start and the exit.
    int m_start = 0;
    int m_exit = 0;
    // Room indices along the spanning tree from m_start to m_exit, both included.
    std::vector<int> m_path;
    std::vector<Gate> m_gates;
    // Objects by cell. A later write to a cell replaces an earlier one, and write() lets these win
    // over walls and darkness.
    std::map<Cell, LevelObject> m_objects;
    std::set<Cell> m_taken; // cells that hold an object or must stay free floor
    // Rooms holding a bomb, for the warning signs placeSigns sets.
    std::vector<int> m_bombRooms;
    Cell m_exitCell;

    int index(int gx, int gy) const { return gy * m_nx + gx; }
    // room % m_nx and room / m_nx recover gx and gy. The result is -1 when the step leaves the
    // grid.
    int neighbour(int room, int dir) const
    {
        const int gx = room % m_nx + Dx[dir];
        const int gy = room / m_nx + Dy[dir];
        return gx < 0 || gy < 0 || gx >= m_nx || gy >= m_ny ? -1 : index(gx, gy);
    }
    // Returns -1 when the rooms are not grid neighbours.
    int dirTo(int from, int to) const
    {
        for (int dir = 0; dir < 4; ++dir)
            if (neighbour(from, dir) == to)
                return dir;
        return -1;
    }

    // The pitch that leaves the least wall over on a side: 4 or 5 on a small map, 5 to 7 on
    // a large one.
    static int pitchFor(int side)
    {
        // Example: a side of 40 leaves 39 % 6 = 3, 39 % 5 = 4 and 39 % 7 = 4, so 6 wins. A side of
        // 20 leaves 19 % 4 = 3 and 19 % 5 = 4, so 4 wins. Ties keep the earlier pitch.
        const std::vector<int> pitches = side < 24 ? std::vector<int>{4, 5} : std::vector<int>{6, 5, 7};
        int best = pitches.front();
        for (const int p : pitches)
            if ((side - 1) % p < (side - 1) % best)
                best = p;
        return best;
    }

    // Rooms sit on pitch-sized blocks centred in the map. Example: width 40 at pitch 6 gives 6
    // rooms across, offset 1 + (39 − 36) / 2 = 2, and centres at x = 5, 11, 17 and so on. Each
    // room may reach 2 left and 2 right, so the rooms at 5 and 11 reach 7 and 9, and cell 8 stays
    // for a corridor.
    bool placeGrid()
    {
        const int w = std::clamp(m_options.width, MinWidth, MaxSide);
        const int h = std::clamp(m_options.height, MinHeight, MaxSide);
        m_px = pitchFor(w);
        m_py = pitchFor(h);
        m_nx = (w - 1) / m_px;
        m_ny = (h - 1) / m_py;
        // A grid of fewer than three rooms fails the draft.
        if (m_nx * m_ny < 3)
            return false;
        const int ox = 1 + ((w - 1) - m_nx * m_px) / 2;
        const int oy = 1 + ((h - 1) - m_ny * m_py) / 2;
        m_rooms.assign(std::size_t(m_nx * m_ny), Room{});
        for (int gy = 0; gy < m_ny; ++gy)
            for (int gx = 0; gx < m_nx; ++gx) {
                Room& r = m_rooms[std::size_t(index(gx, gy))];
                r.centre = {ox + gx * m_px + m_px / 2, oy + gy * m_py + m_py / 2};
                r.cap[Left] = m_px / 2 - 1;
                r.cap[Right] = m_px - 1 - m_px / 2;
                r.cap[Up] = m_py / 2 - 1;
                r.cap[Down] = m_py - 1 - m_py / 2;
            }
        return true;
    }

    // A growing tree: taking the newest room often winds long corridors with long dead ends
    // (harder), taking any room makes many short ones.
    void growTree()
    {
        // The chance of growing from the newest room runs from 0.325 at difficulty 1 to 1.0 at 10,
        // where the tree grows depth first.
        const double newest = 0.25 + 0.075 * m_d;
        std::vector<bool> in(m_rooms.size(), false);
        // The tree starts at a random room. A room leaves the active list only once all its
        // neighbours are in, and the grid is connected, so every room joins before the list
        // empties.
        std::vector<int> active{m_random.below(int(m_rooms.size()))};
        in[std::size_t(active[0])] = true;
        while (!active.empty()) {
            const std::size_t at =
                m_random.chance(newest) ? active.size() - 1 : std::size_t(m_random.below(int(active.size())));
            const int room = active[at];
            std::vector<int> free;
            for (int dir = 0; dir < 4; ++dir) {
                const int n = neighbour(room, dir);
                if (n >= 0 && !in[std::size_t(n)])
                    free.push_back(n);
            }
            if (free.empty()) {
                active.erase(active.begin() + std::ptrdiff_t(at));
                continue;
            }
            const int next = m_random.pick(free);
            in[std::size_t(next)] = true;
            link(room, next);
            active.push_back(next);
        }
    }

    // Records a tree edge on both rooms: the open bits face each other, and each room lists the
    // other as a tree neighbour.
    void link(int a, int b)
    {
        const int dir = dirTo(a, b);
        m_rooms[std::size_t(a)].open |= 1u << dir;
        m_rooms[std::size_t(b)].open |= 1u << opposite(dir);
        m_rooms[std::size_t(a)].tree.push_back(b);
        m_rooms[std::size_t(b)].tree.push_back(a);
    }

    // Breadth-first over tree edges only, so loops added later never shorten these distances. When
    // parent is given, it receives each room's predecessor, with -1 for the origin.
    std::vector<int> treeDistances(int from, std::vector<int>* parent) const
    {
        std::vector<int> dist(m_rooms.size(), -1);
        if (parent)
            parent->assign(m_rooms.size(), -1);
        std::deque<int> queue{from};
        dist[std::size_t(from)] = 0;
        while (!queue.empty()) {
            const int at = queue.front();
            queue.pop_front();
            for (const int n : m_rooms[std::size_t(at)].tree)
                if (dist[std::size_t(n)] < 0) {
                    dist[std::size_t(n)] = dist[std::size_t(at)] + 1;
                    if (parent)
                        (*parent)[std::size_t(n)] = at;
                    queue.push_back(n);
                }
        }
        return dist;
    }

    // The start in a dead end, the exit in another one far from it.
    void findPath()
    {
        // Leaves have one tree neighbour. A tree of three or more rooms has at least two, so the
        // pick never sees an empty list.
        std::vector<int> leaves;
        for (std::size_t i = 0; i < m_rooms.size(); ++i)
            if (m_rooms[i].tree.size() == 1)
                leaves.push_back(int(i));
        m_start = m_random.pick(leaves);
        std::vector<int> parent;
        const std::vector<int> dist = treeDistances(m_start, &parent);
        // On a large map an easy level keeps its way short: the exit lies in the dead end
        // nearest to the length the difficulty asks for, or the farthest one short of it.
        const int wanted = 6 + 5 * m_d / 2;
        // wanted is 8 at difficulty 1 (5 / 2 rounds down to 2) and 31 at 10. The exit starts as
        // the farthest room, which in a tree is a leaf. Only when that room lies beyond wanted is
        // a leaf at least wanted away, and closer to it, preferred.
        m_exit = int(std::max_element(dist.begin(), dist.end()) - dist.begin());
        if (dist[std::size_t(m_exit)] > wanted)
            for (std::size_t i = 0; i < m_rooms.size(); ++i)
                if (m_rooms[i].tree.size() == 1 && dist[i] >= wanted &&
                    std::abs(dist[i] - wanted) < std::abs(dist[std::size_t(m_exit)] - wanted))
                    m_exit = int(i);
        // Parents lead back from the exit, and the start's parent of -1 ends the walk. Inserting
        // at the front leaves the path ordered start first.
        for (int at = m_exit; at >= 0; at = parent[std::size_t(at)])
            m_path.insert(m_path.begin(), at);
        for (const int room : m_path)
            m_rooms[std::size_t(room)].onPath = true;
    }

    // Cycles through the allowed kinds in shuffled order. A skipped door or laser still uses up a
    // round, and the rounds stop at twice count, so the list may come out short. For example, with
    // only doors allowed, count 5 gives three doors.
    std::vector<ObjectKind> gateKinds(int count)
    {
        std::vector<ObjectKind> kinds;
        for (const ObjectKind kind : kAllObjectKinds)
            if (kind != ObjectKind::Darkness && hasKind(m_options.kinds, kind))
                kinds.push_back(kind);
        m_random.shuffle(kinds);
        std::vector<ObjectKind> order;
        int doors = 0;
        int lasers = 0;
        // Three colours of doors and two of lasers: a fourth door would open with a key
        // already held and play no part.
        for (int round = 0; int(order.size()) < count && round < count * 2 && !kinds.empty(); ++round) {
            const ObjectKind kind = kinds[std::size_t(round) % kinds.size()];
            if ((kind == ObjectKind::Doors && doors == 3) || (kind == ObjectKind::Lasers && lasers == 2))
                continue;
            doors += kind == ObjectKind::Doors;
            lasers += kind == ObjectKind::Lasers;
            order.push_back(kind);
        }
        return order;
    }

    void chooseGates()
    {
        // Edge k joins m_path[k] and m_path[k + 1].
        const int edges = int(m_path.size()) - 1;
        // More gates on a larger map, but an easy level stays easy however large it is.
        const double size =
            std::clamp(std::sqrt(double(m_rooms.size()) / 24.0), 0.6, std::min(2.2, 1.0 + 0.1 * (m_d - 1)));
        // size is sqrt(rooms / 24), held to at least 0.6 and to at most 1.0 plus 0.1 per
        // difficulty above 1 (2.2 at most), so at difficulty 1 it never exceeds 1. For example, 24
        // rooms at difficulty 5 ask for lround(3.55) = 4 gates, and never more than edges − 1.
        const int wanted = std::min(edges - 1, int(std::lround((0.3 + 0.65 * m_d) * size)));
        const std::vector<ObjectKind> kinds = gateKinds(std::max(0, wanted));
        const int count = int(kinds.size());
        int last = 0;
        int doors = 0;
        int lasers = 0;
        // Gate j goes near (j + 0.5) / count of the way along edges 1 to edges − 1, shifted by up
        // to 0.3 of a slot, and always after the previous gate. Edge 0, the one leaving the start,
        // never holds a gate. Example: 11 edges and 2 gates with no jitter give floor(2.5) + 1 = 3
        // and floor(7.5) + 1 = 8.
        for (int j = 0; j < count; ++j) {
            const double jitter = (m_random.below(61) - 30) / 100.0;
            const int at = std::max(last + 1, 1 + int(std::floor((j + 0.5 + jitter) * (edges - 1) / count)));
            // Once the strictly increasing position would pass the last edge, the remaining kinds
            // get no gate.
            if (at > edges - 1)
                break;
            Gate gate;
            gate.pathIndex = at;
            gate.dir = dirTo(m_path[std::size_t(at)], m_path[std::size_t(at) + 1]);
            gate.kind = kinds[std::size_t(j)];
            // Colours count up per kind, so doors take colours 0, 1 and 2 and lasers 0 and 1, in
            // order.
            if (gate.kind == ObjectKind::Doors)
                gate.colour = doors++;
            if (gate.kind == ObjectKind::Lasers)
                gate.colour = lasers++;
            m_gates.push_back(gate);
            last = at;
        }
    }

    // A path room's stage is the number of gates on earlier edges; a gate on edge p puts path[p +
    // 1] one stage further. This relies on m_gates being ordered by pathIndex. The breadth-first
    // pass then gives each side room the stage of the path room its branch hangs from, and its
    // depth in rooms off the path.
    void assignStages()
    {
        std::size_t gate = 0;
        std::deque<int> queue;
        for (std::size_t k = 0; k < m_path.size(); ++k) {
            while (gate < m_gates.size() && m_gates[gate].pathIndex < int(k))
                ++gate;
            Room& r = m_rooms[std::size_t(m_path[k])];
            r.stage = int(gate);
            queue.push_back(m_path[k]);
        }
        while (!queue.empty()) {
            const int at = queue.front();
            queue.pop_front();
            for (const int n : m_rooms[std::size_t(at)].tree) {
                Room& r = m_rooms[std::size_t(n)];
                if (r.stage >= 0)
                    continue;
                r.stage = m_rooms[std::size_t(at)].stage;
                r.depth = m_rooms[std::size_t(at)].depth + 1;
                queue.push_back(n);
            }
        }
    }

    // Rooms of any size the pitch allows; beside a gate the corridor keeps three cells, one
    // to stand on, the gate, and its sign.
    void shapeRooms()
    {
        // A transporter gate replaces its corridor, so it needs no cells kept beside it.
        for (const Gate& g : m_gates) {
            if (g.kind == ObjectKind::Transporters)
                continue;
            const int pitch = (g.dir == Left || g.dir == Right) ? m_px : m_py;
            Room& a = m_rooms[std::size_t(m_path[std::size_t(g.pathIndex)])];
            Room& b = m_rooms[std::size_t(m_path[std::size_t(g.pathIndex) + 1])];
            // Capping both reaches leaves at least three corridor cells. At pitch 6 each room
            // reaches at most 1, so cells 2 to 4 past a's centre stay corridor. At pitch 5, a
            // reaches 0 and b at most 1, which leaves cells 1 to 3.
            a.cap[g.dir] = std::min(a.cap[g.dir], (pitch - 4) / 2);
            b.cap[opposite(g.dir)] = std::min(b.cap[opposite(g.dir)], pitch - 4 - a.cap[g.dir]);
        }
        for (Room& r : m_rooms)
            for (int dir = 0; dir < 4; ++dir)
                r.ext[dir] = m_random.between(0, r.cap[dir]);
    }

    // Short cuts inside one part of the level at the lower difficulties: fewer dead ends.
    void addLoops()
    {
        // The share of rooms given an extra link: 0.265 at difficulty 1, 0.02 at 8, and none from
        // 9.
        const double share = std::max(0.0, 0.3 - 0.035 * m_d);
        int loops = int(std::lround(share * double(m_rooms.size())));
        // Tries are capped at 20 per room, so the loop ends even when few pairs qualify.
        for (int tries = 0; loops > 0 && tries < 20 * int(m_rooms.size()); ++tries) {
            const int a = m_random.below(int(m_rooms.size()));
            const int dir = m_random.below(4);
            const int b = neighbour(a, dir);
            // A pair is refused when it leaves the grid, touches the start (which stays a leaf
            // with one way out), is already linked, or crosses stages, where a link would bypass a
            // gate.
            if (b < 0 || a == m_start || b == m_start || (m_rooms[std::size_t(a)].open >> dir & 1u) ||
                m_rooms[std::size_t(a)].stage != m_rooms[std::size_t(b)].stage)
                continue;
            m_rooms[std::size_t(a)].open |= 1u << dir;
            m_rooms[std::size_t(b)].open |= 1u << opposite(dir);
            --loops;
        }
    }

    // A corner of the room that no corridor touches; it grows the room where it may.
    std::optional<Cell> freeCorner(int room)
    {
        // Only corners with a cap of at least 1 both ways count. Pushing the reach to at least 1
        // each way puts the corner off the centre row and column, where corridors run, and write()
        // then carves it. m_taken hands each corner out once; the result is nullopt when none is
        // left.
        Room& r = m_rooms[std::size_t(room)];
        std::vector<std::pair<int, int>> corners;
        for (const int h : {Left, Right})
            for (const int v : {Up, Down})
                if (r.cap[h] >= 1 && r.cap[v] >= 1)
                    corners.push_back({h, v});
        m_random.shuffle(corners);
        for (const auto& [h, v] : corners) {
            const int ext[2] = {std::max(1, r.ext[h]), std::max(1, r.ext[v])};
            const Cell cell{r.centre.x + Dx[h] * ext[0], r.centre.y + Dy[v] * ext[1]};
            if (m_taken.count(cell))
                continue;
            r.ext[h] = ext[0];
            r.ext[v] = ext[1];
            m_taken.insert(cell);
            return cell;
        }
        return std::nullopt;
    }

    // The rooms of a stage that may hold an object, the ones to prefer first: far off the
    // way to the exit at the higher difficulties, on it or near it at the lower ones.
    std::vector<int> itemRooms(int stage)
    {
        // The start and exit rooms never hold an item.
        std::vector<int> rooms;
        for (std::size_t i = 0; i < m_rooms.size(); ++i)
            if (m_rooms[i].stage == stage && int(i) != m_start && int(i) != m_exit)
                rooms.push_back(int(i));
        // Shuffling before the stable sort leaves rooms of equal depth in random order. From
        // difficulty 4 the deepest come first; below it, the shallowest.
        m_random.shuffle(rooms);
        const bool far = m_d >= 4;
        std::stable_sort(rooms.begin(), rooms.end(), [&](int a, int b) {
            const int da = m_rooms[std::size_t(a)].depth;
            const int db = m_rooms[std::size_t(b)].depth;
            return far ? da > db : da < db;
        });
        // Not always the very deepest: the player should not learn to look there first.
        if (far && rooms.size() > 2 && m_random.chance(0.3))
            std::swap(rooms[0], rooms[1]);
        return rooms;
    }

    bool placeItems()
    {
        // Gate j needs its item in a room of stage j, reachable without crossing gate j. Doors
        // need their key, bombs a bomb, and lasers the switch of their colour; other kinds need
        // nothing. The first room with a free corner takes the item, and finding none drops the
        // draft.
        for (std::size_t j = 0; j < m_gates.size(); ++j) {
            const Gate& g = m_gates[j];
            TileCode item = Tile::Floor;
            if (g.kind == ObjectKind::Doors)
                item = kDoorRules[g.colour].key;
            else if (g.kind == ObjectKind::Bombs)
                item = Tile::Bomb;
            else if (g.kind == ObjectKind::Lasers)
                item = switchTile(g.colour);
            else
                continue;
            bool placed = false;
            for (const int room : itemRooms(int(j)))
                if (const std::optional<Cell> cell = freeCorner(room)) {
                    m_objects[*cell] = LevelObject(item);
                    if (item == Tile::Bomb)
                        m_bombRooms.push_back(room);
                    placed = true;
                    break;
                }
            if (!placed)
                return false;
        }
        return true;
    }

    // The gate's corridor is closed on both sides, so the transporter in a free corner of the room
    // before it is the way across. It lands on the centre of the room after, which is marked taken
    // so that it stays free floor.
    bool placeTransporters()
    {
        for (const Gate& g : m_gates) {
            if (g.kind != ObjectKind::Transporters)
                continue;
            const int a = m_path[std::size_t(g.pathIndex)];
            const int b = m_path[std::size_t(g.pathIndex) + 1];
            m_rooms[std::size_t(a)].open &= ~(1u << g.dir);
            m_rooms[std::size_t(b)].open &= ~(1u << opposite(g.dir));
            const std::optional<Cell> cell = freeCorner(a);
            if (!cell)
                return false;
            const Cell landing = m_rooms[std::size_t(b)].centre;
            m_taken.insert(landing);
            m_objects[*cell] = LevelObject(Tile::Transporter, std::int16_t(landing.x), std::int16_t(landing.y));
        }
        return true;
    }

    bool placeExit()
    {
        // The exit takes a free corner of the exit room. Marking the start's centre as taken keeps
        // it free floor.
        const std::optional<Cell> cell = freeCorner(m_exit);
        if (!cell)
            return false;
        m_exitCell = *cell;
        m_objects[*cell] = LevelObject(Tile::Exit);
        m_taken.insert(m_rooms[std::size_t(m_start)].centre);
        return true;
    }

    // At the higher difficulties a key of a colour no door has, deep in a side room: it
    // costs the player who takes it for a way on.
    void placeDecoy()
    {
        // Needs difficulty 7 or more, doors allowed, and at least one but fewer than three door
        // gates. With fewer than three, colour 2 has no door, so its key opens nothing.
        if (m_d < 7 || !hasKind(m_options.kinds, ObjectKind::Doors))
            return;
        int doors = 0;
        int firstDoorStage = -1;
        for (std::size_t j = 0; j < m_gates.size(); ++j)
            if (m_gates[j].kind == ObjectKind::Doors) {
                if (firstDoorStage < 0)
                    firstDoorStage = int(j);
                ++doors;
            }
        if (firstDoorStage < 0 || doors == 3)
            return;
        // Candidate rooms lie in the stage of the first door gate or later, at least two rooms off
        // the path, and outside the exit room. Without a free corner there, the decoy is left out.
        std::vector<int> rooms;
        for (std::size_t i = 0; i < m_rooms.size(); ++i)
            if (m_rooms[i].stage >= firstDoorStage && m_rooms[i].depth >= 2 && int(i) != m_exit)
                rooms.push_back(int(i));
        if (rooms.empty())
            return;
        const int room = m_random.pick(rooms);
        if (const std::optional<Cell> cell = freeCorner(room))
            m_objects[*cell] = LevelObject(kDoorRules[2].key);
    }

    void darkenRooms()
    {
        if (!hasKind(m_options.kinds, ObjectKind::Darkness) || m_d < 2)
            return;
        // Each eligible room darkens with a chance of 0.11 at difficulty 2, rising to 0.35 at 10.
        // Path rooms can darken only from difficulty 6, and the start and exit rooms never.
        const double share = 0.05 + 0.03 * m_d;
        for (std::size_t i = 0; i < m_rooms.size(); ++i) {
            Room& r = m_rooms[i];
            if (int(i) == m_start || int(i) == m_exit || (r.onPath && m_d < 6))
                continue;
            r.dark = m_random.chance(share);
        }
    }

    // The corridor's cells from room a towards its neighbour that way.
    std::vector<Cell> corridor(int a, int dir) const
    {
        // Runs from the first cell past a's reach up to, but not including, b's edge cell, so
        // neither room is in the list. It needs a neighbour that way. Example: centres at 5 and 11
        // with reaches of 1 give cells 7, 8 and 9.
        const Room& ra = m_rooms[std::size_t(a)];
        const Room& rb = m_rooms[std::size_t(neighbour(a, dir))];
        std::vector<Cell> cells;
        Cell at{ra.centre.x + Dx[dir] * (ra.ext[dir] + 1), ra.centre.y + Dy[dir] * (ra.ext[dir] + 1)};
        const Cell end{rb.centre.x - Dx[dir] * rb.ext[opposite(dir)], rb.centre.y - Dy[dir] * rb.ext[opposite(dir)]};
        while (!(at == end)) {
            cells.push_back(at);
            at = {at.x + Dx[dir], at.y + Dy[dir]};
        }
        return cells;
    }

    // Host j + 1 is the cell after gate j, and host 0 is on the start's corridor. A transporter
    // gate has no cell, so its kinds move to the nearest earlier host that has one.
    int signHost(int stage) const
    {
        while (stage > 0 && m_gates[std::size_t(stage) - 1].kind == ObjectKind::Transporters)
            --stage;
        return stage;
    }

    bool placeSigns()
    {
        // The gates' tiles, and the cell after each gate that its sign may take.
        std::vector<std::optional<Cell>> hostCells(m_gates.size() + 1);
        // The start is a leaf, loops skip it, and edge 0 never holds a gate, so exactly one way is
        // open and startDir finds it.
        int startDir = -1;
        for (int dir = 0; dir < 4; ++dir)
            if (m_rooms[std::size_t(m_start)].open >> dir & 1u)
                startDir = dir;
        hostCells[0] = corridor(m_start, startDir).front();
        for (std::size_t j = 0; j < m_gates.size(); ++j) {
            Gate& g = m_gates[j];
            if (g.kind == ObjectKind::Transporters)
                continue;
            const std::vector<Cell> cells = corridor(m_path[std::size_t(g.pathIndex)], g.dir);
            // A corridor shorter than three cells cannot hold the stand cell, the gate and the
            // sign, so the draft is dropped.
            if (cells.size() < 3)
                return false;
            // The gate takes the cell before the last. The last cell, beside the next room, hosts
            // sign j + 1.
            const Cell gate = cells[cells.size() - 2];
            hostCells[j + 1] = cells.back();
            // Any kind not named below, bombs among them, gets a light wall.
            TileCode tile = Tile::LightWall;
            if (g.kind == ObjectKind::Doors)
                tile = kDoorRules[g.colour].door;
            else if (g.kind == ObjectKind::Lasers)
                tile = laserTile(g.colour, g.dir);
            else if (g.kind == ObjectKind::OneWay)
                tile = oneWayTile(g.dir);
            m_objects[gate] = LevelObject(tile);
        }
        // Which kinds each sign introduces: the ones first met in the parts it leads into.
        std::vector<std::vector<ObjectKind>> introduced(m_gates.size() + 1);
        // Each kind is introduced once, at the host of its first gate; signHost moves it off
        // transporter gates.
        std::set<ObjectKind> known;
        for (std::size_t j = 0; j < m_gates.size(); ++j)
            if (known.insert(m_gates[j].kind).second)
                introduced[std::size_t(signHost(int(j)))].push_back(m_gates[j].kind);
        for (std::size_t host = 0; host < hostCells.size(); ++host) {
            if (!hostCells[host])
                continue;
            std::vector<ObjectKind>& kinds = introduced[host];
            // A sign may introduce at most two kinds; more drops the draft.
            if (kinds.size() > 2)
                return false;
            std::string text;
            // When any room is dark, darkness is added to the start's sign if that sign still has
            // room for it.
            if (host == 0 && kinds.size() < 2 &&
                std::any_of(m_rooms.begin(), m_rooms.end(), [](const Room& r) { return r.dark; }))
                kinds.push_back(ObjectKind::Darkness);
            // The start always gets a sign. A later host gets one when it introduces a kind, or,
            // at difficulty 4 or below, a hint about the gate just ahead of it.
            if (!kinds.empty() || host == 0)
                text = introductionSign(kinds, host == 0, m_random);
            else if (m_d <= 4 && host < m_gates.size())
                text = hintSign(m_gates[host].kind, m_random);
            if (!text.empty())
                m_objects[*hostCells[host]] = LevelObject(Tile::Sign, 0, 0, text);
        }
        // A bomb set in the wrong place is lost for good: a sign at every way into its room
        // warns the player who is about to take it.
        for (const int room : m_bombRooms)
            for (int dir = 0; dir < 4; ++dir)
                if (m_rooms[std::size_t(room)].open >> dir & 1u) {
                    const Cell cell = corridor(room, dir).front();
                    if (!m_objects.count(cell))
                        m_objects[cell] = LevelObject(Tile::Sign, 0, 0, bombWarning(m_random));
                }
        return true;
    }

    // The grid is two cells larger than the map, so cells 1 to w and 1 to h index it directly: 0
    // is wall, ' ' floor and 'd' dark floor. Corridors are carved only rightward and downward from
    // each room. That covers each corridor once, since the same corridor is the other room's left
    // or up way.
    LevelDesign write() const
    {
        const int w = std::clamp(m_options.width, MinWidth, MaxSide);
        const int h = std::clamp(m_options.height, MinHeight, MaxSide);
        std::vector<std::vector<char>> open(std::size_t(h) + 2, std::vector<char>(std::size_t(w) + 2, 0));
        const auto carve = [&](Cell c, char how) { open[std::size_t(c.y)][std::size_t(c.x)] = how; };
        for (std::size_t i = 0; i < m_rooms.size(); ++i) {
            const Room& r = m_rooms[i];
            for (int y = r.centre.y - r.ext[Up]; y <= r.centre.y + r.ext[Down]; ++y)
                for (int x = r.centre.x - r.ext[Left]; x <= r.centre.x + r.ext[Right]; ++x)
                    carve({x, y}, r.dark ? 'd' : ' ');
            for (const int dir : {Right, Down})
                if (r.open >> dir & 1u)
                    for (const Cell& c : corridor(int(i), dir))
                        carve(c, ' ');
        }
        LevelDesign design;
        // Every draft is written with 60 minutes. generateLevel judges it at that time first, and
        // sets the chosen level time before the final verdict.
        design.minutes = 60;
        // Objects win over the carving. Uncarved cells become walls, dark cells become darkness
        // unless taken, and plain floor gets no object.
        for (int y = 1; y <= h; ++y)
            for (int x = 1; x <= w; ++x) {
                const char how = open[std::size_t(y)][std::size_t(x)];
                const auto object = m_objects.find({x, y});
                if (object != m_objects.end())
                    design.setObject(x, y, object->second);
                else if (how == 0)
                    design.setObject(x, y, LevelObject(Tile::Wall));
                else if (how == 'd' && !m_taken.count({x, y}))
                    design.setObject(x, y, LevelObject(Tile::Darkness));
            }
        // The figure starts at the start room's centre.
        const Cell start = m_rooms[std::size_t(m_start)].centre;
        design.start = CellPosition{start.x, start.y};
        return design;
    }
};

} // namespace

// Each call builds a fresh Layout that draws from the caller's generator, so the design depends
// only on the options and that generator's state.
std::optional<LevelDesign> drawLevel(const LayoutOptions& options, GeneratorRandom& random)
{
    Layout layout(options, random);
    return layout.draw();
}

} // namespace virelda::levelgen
