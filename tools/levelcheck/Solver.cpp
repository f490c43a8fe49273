// SPDX-License-Identifier: GPL-3.0-or-later
#include "Solver.h"

#include "Game.h"

#include <algorithm>
#include <cstdint>

namespace virelda::levelcheck {

int keyCode(Press press)
{
    switch (press) {
    case Press::Left:
        return Key::Left;
    case Press::Up:
        return Key::Up;
    case Press::Right:
        return Key::Right;
    case Press::Down:
        return Key::Down;
    case Press::Bomb:
        return Key::B;
    case Press::Stay:
        return Key::Space;
    }
    return Key::Space;
}

char pressLetter(Press press)
{
    static constexpr char kLetters[] = {'L', 'U', 'R', 'D', 'B', '_'};
    return kLetters[int(press)];
}

std::string pressText(const std::vector<Press>& presses)
{
    std::string text;
    text.reserve(presses.size());
    for (Press p : presses)
        text.push_back(pressLetter(p));
    return text;
}

namespace {

constexpr Press kAllPresses[] = {Press::Left, Press::Up, Press::Right, Press::Down, Press::Bomb, Press::Stay};
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// The first word of a state: x and y (7 bits each), keys held (green 1, red 2, violet 4),
// lasers off (red 1, blue 2) and bombs carried. Then one bit per bomb lying in the level
// (taken) and one per light wall (blown away).
constexpr int kXShift = 0, kYShift = 7, kKeyShift = 14, kLaserShift = 17, kCarriedShift = 19;
constexpr std::uint64_t kCoordMask = 0x7F, kKeyMask = 0x7, kLaserMask = 0x3, kCarriedMask = 0xFFFF;
constexpr unsigned kGreen = 1, kRed = 2, kViolet = 4;
constexpr unsigned kRedOff = 1, kBlueOff = 2;

std::size_t cellIndex(int x, int y)
{
    return std::size_t(y) * MapSize + std::size_t(x);
}

class Search {
public:
    Search(const LevelMap& map, Position start, const SolveLimits& limits);
    SolveOutcome run();

private:
    struct Step {
        bool changed = false; // the press did something (a refused press changes nothing)
        bool won = false;
        bool transported = false;
    };

    Step apply(std::uint64_t* s, Press press) const;
    TileCode tileAt(const std::uint64_t* s, int x, int y) const;
    bool anyLightWallAround(const std::uint64_t* s, int x, int y) const;

    static int getX(const std::uint64_t* s) { return int((s[0] >> kXShift) & kCoordMask); }
    static int getY(const std::uint64_t* s) { return int((s[0] >> kYShift) & kCoordMask); }
    static unsigned keys(const std::uint64_t* s) { return unsigned((s[0] >> kKeyShift) & kKeyMask); }
    static unsigned lasers(const std::uint64_t* s) { return unsigned((s[0] >> kLaserShift) & kLaserMask); }
    static unsigned carried(const std::uint64_t* s) { return unsigned((s[0] >> kCarriedShift) & kCarriedMask); }
    static void setField(std::uint64_t* s, int shift, std::uint64_t mask, std::uint64_t value)
    {
        s[0] = (s[0] & ~(mask << shift)) | ((value & mask) << shift);
    }
    static bool bit(const std::uint64_t* s, int firstWord, int i) { return (s[firstWord + i / 64] >> (i % 64)) & 1u; }
    static void setBit(std::uint64_t* s, int firstWord, int i)
    {
        s[firstWord + i / 64] |= std::uint64_t(1) << (i % 64);
    }

    std::uint64_t hash(const std::uint64_t* s) const;
    // The index of the state, inserting it when new; kNone when the search is full.
    std::uint32_t insert(const std::uint64_t* s, std::uint32_t parent, Press via, bool& isNew);
    void grow();
    Solution replayAbstract(const std::vector<Press>& presses) const;

    std::vector<TileCode> m_tiles;
    std::vector<int> m_item; // per cell: index of its bomb or light wall, -1 for others
    std::vector<std::int16_t> m_warpX, m_warpY;
    int m_bombWords = 0, m_lightWords = 0, m_words = 1;
    int m_bombWord0 = 1, m_lightWord0 = 1;
    std::size_t m_maxStates = 0;
    Position m_start;

    std::vector<std::uint64_t> m_arena; // m_words words per state, in the order found
    std::vector<std::uint32_t> m_parent;
    std::vector<Press> m_via;
    std::vector<std::uint32_t> m_table; // open addressing; kNone for an empty slot
};

Search::Search(const LevelMap& map, Position start, const SolveLimits& limits)
    : m_tiles(MapSize * MapSize)
    , m_item(MapSize * MapSize, -1)
    , m_warpX(MapSize * MapSize)
    , m_warpY(MapSize * MapSize)
    , m_start(start)
{
    int bombs = 0, lightWalls = 0;
    for (int y = 0; y < MapSize; ++y) {
        for (int x = 0; x < MapSize; ++x) {
            const std::size_t c = cellIndex(x, y);
            const TileCode t = map.Tiles.ref(y, x);
            m_tiles[c] = t;
            m_warpX[c] = map.WarpTargetX.ref(y, x);
            m_warpY[c] = map.WarpTargetY.ref(y, x);
            if (t == Tile::Bomb)
                m_item[c] = bombs++;
            else if (t == Tile::LightWall)
                m_item[c] = lightWalls++;
        }
    }
    m_bombWords = (bombs + 63) / 64;
    m_lightWords = (lightWalls + 63) / 64;
    m_bombWord0 = 1;
    m_lightWord0 = 1 + m_bombWords;
    m_words = 1 + m_bombWords + m_lightWords;
    // Words of the state, its parent and press, and about two slots of the index.
    const std::size_t perState = std::size_t(m_words) * 8 + 4 + 1 + 8;
    m_maxStates = std::min({limits.maxStates, limits.maxBytes / perState, std::size_t(kNone - 1)});
}

TileCode Search::tileAt(const std::uint64_t* s, int x, int y) const
{
    if (!isInMap(y, x))
        return Tile::Darkness;
    const std::size_t c = cellIndex(x, y);
    const TileCode t = m_tiles[c];
    // A switch clears only rows and columns 1 to 99.
    const bool switchable = x >= 1 && x <= 99 && y >= 1 && y <= 99;
    switch (t) {
    case Tile::LightWall:
        return bit(s, m_lightWord0, m_item[c]) ? TileCode(Tile::Floor) : t;
    case Tile::Bomb:
        return bit(s, m_bombWord0, m_item[c]) ? TileCode(Tile::Floor) : t;
    case Tile::RedLaserVertical:
    case Tile::RedLaserHorizontal:
        return switchable && (lasers(s) & kRedOff) ? TileCode(Tile::Floor) : t;
    case Tile::BlueLaserHorizontal:
    case Tile::BlueLaserVertical:
        return switchable && (lasers(s) & kBlueOff) ? TileCode(Tile::Floor) : t;
    default:
        return t;
    }
}

bool Search::anyLightWallAround(const std::uint64_t* s, int x, int y) const
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (tileAt(s, x + dx, y + dy) == Tile::LightWall)
                return true;
    return false;
}

// What KeyDown does with one press, on the abstract state. A bomb is waited out: the press
// stands for setting it and letting it explode where the figure stands.
Search::Step Search::apply(std::uint64_t* s, Press press) const
{
    Step step;
    const int X = getX(s);
    const int Y = getY(s);
    int dx = 0, dy = 0;
    switch (press) {
    case Press::Up:
        if (Y > 1) {
            dy = -1;
            if (tileAt(s, X, Y - 1) == Tile::OneWayDown)
                return step;
        }
        break;
    case Press::Down:
        if (Y < 99) {
            dy = 1;
            if (tileAt(s, X, Y + 1) == Tile::OneWayUp)
                return step;
        }
        break;
    case Press::Left:
        if (X > 1) {
            dx = -1;
            if (tileAt(s, X - 1, Y) == Tile::OneWayRight)
                return step;
        }
        break;
    case Press::Right:
        if (X < 99) {
            dx = 1;
            if (tileAt(s, X + 1, Y) == Tile::OneWayLeft)
                return step;
        }
        break;
    case Press::Bomb: {
        // A bomb that blows away no light wall only costs a bomb; the search never sets one.
        const unsigned n = carried(s);
        if (n == 0 || !anyLightWallAround(s, X, Y))
            return step;
        for (int by = -1; by <= 1; ++by)
            for (int bx = -1; bx <= 1; ++bx)
                if (tileAt(s, X + bx, Y + by) == Tile::LightWall)
                    setBit(s, m_lightWord0, m_item[cellIndex(X + bx, Y + by)]);
        setField(s, kCarriedShift, kCarriedMask, n - 1);
        step.changed = true;
        return step;
    }
    case Press::Stay:
        break;
    }

    const int tx = X + dx;
    const int ty = Y + dy;
    const TileCode T = tileAt(s, tx, ty);
    if (tileInfo(T).refusesSilently)
        return step;
    if (T == Tile::RedSwitch || T == Tile::BlueSwitch) {
        const unsigned off = lasers(s) | (T == Tile::RedSwitch ? kRedOff : kBlueOff);
        step.changed = off != lasers(s);
        setField(s, kLaserShift, kLaserMask, off);
        return step;
    }
    const unsigned held = keys(s);
    if ((T == Tile::GreenDoor && !(held & kGreen)) || (T == Tile::RedDoor && !(held & kRed)) ||
        (T == Tile::VioletDoor && !(held & kViolet)))
        return step;

    step.changed = true;
    if (T == Tile::GreenKey)
        setField(s, kKeyShift, kKeyMask, held | kGreen);
    else if (T == Tile::RedKey)
        setField(s, kKeyShift, kKeyMask, held | kRed);
    else if (T == Tile::VioletKey)
        setField(s, kKeyShift, kKeyMask, held | kViolet);
    else if (T == Tile::Bomb) {
        setBit(s, m_bombWord0, m_item[cellIndex(tx, ty)]);
        setField(s, kCarriedShift, kCarriedMask, std::min<unsigned>(carried(s) + 1, kCarriedMask));
    }
    if (T == Tile::Exit) {
        step.won = true;
        return step;
    }

    int nx = tx, ny = ty;
    if (T == Tile::Transporter) {
        const std::size_t c = cellIndex(tx, ty);
        // A destination outside the map gives no trip: the figure stays on the transporter.
        if (isInMap(m_warpY[c], m_warpX[c])) {
            nx = m_warpX[c];
            ny = m_warpY[c];
            step.transported = true;
        }
    }
    setField(s, kXShift, kCoordMask, std::uint64_t(nx));
    setField(s, kYShift, kCoordMask, std::uint64_t(ny));
    return step;
}

std::uint64_t Search::hash(const std::uint64_t* s) const
{
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < m_words; ++i) {
        std::uint64_t z = s[i] + h;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        h = z ^ (z >> 31);
    }
    return h;
}

void Search::grow()
{
    std::vector<std::uint32_t> table(m_table.empty() ? 1024 : m_table.size() * 2, kNone);
    const std::size_t mask = table.size() - 1;
    for (std::uint32_t index = 0; index < m_parent.size(); ++index) {
        std::size_t slot = hash(&m_arena[std::size_t(index) * std::size_t(m_words)]) & mask;
        while (table[slot] != kNone)
            slot = (slot + 1) & mask;
        table[slot] = index;
    }
    m_table = std::move(table);
}

std::uint32_t Search::insert(const std::uint64_t* s, std::uint32_t parent, Press via, bool& isNew)
{
    isNew = false;
    if ((m_parent.size() + 1) * 2 > m_table.size())
        grow();
    const std::size_t mask = m_table.size() - 1;
    std::size_t slot = hash(s) & mask;
    while (m_table[slot] != kNone) {
        const std::uint32_t index = m_table[slot];
        if (std::equal(s, s + m_words, &m_arena[std::size_t(index) * std::size_t(m_words)]))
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
    isNew = true;
    return index;
}

Solution Search::replayAbstract(const std::vector<Press>& presses) const
{
    Solution solution;
    solution.presses = presses;
    std::vector<std::uint64_t> s(std::size_t(m_words), 0);
    setField(s.data(), kXShift, kCoordMask, std::uint64_t(m_start.x));
    setField(s.data(), kYShift, kCoordMask, std::uint64_t(m_start.y));
    for (Press p : presses) {
        const Step step = apply(s.data(), p);
        solution.transports += step.transported;
        solution.bombs += p == Press::Bomb && step.changed;
        solution.positions.push_back({getX(s.data()), getY(s.data())});
    }
    return solution;
}

SolveOutcome Search::run()
{
    SolveOutcome outcome;
    if (!isInMap(m_start.y, m_start.x)) {
        outcome.result = SolveResult::Unwinnable; // the figure stands nowhere
        return outcome;
    }
    std::vector<std::uint64_t> s(std::size_t(m_words), 0);
    setField(s.data(), kXShift, kCoordMask, std::uint64_t(m_start.x));
    setField(s.data(), kYShift, kCoordMask, std::uint64_t(m_start.y));
    bool isNew = false;
    if (insert(s.data(), kNone, Press::Stay, isNew) == kNone)
        return outcome;

    std::vector<std::uint64_t> next(static_cast<std::size_t>(m_words));
    // States are stored in the order found, which is breadth-first order: the first win
    // found takes the fewest presses.
    for (std::uint32_t index = 0; index < m_parent.size(); ++index) {
        for (Press press : kAllPresses) {
            const std::uint64_t* current = &m_arena[std::size_t(index) * std::size_t(m_words)];
            std::copy(current, current + m_words, next.begin());
            const Step step = apply(next.data(), press);
            if (step.won) {
                std::vector<Press> presses{press};
                for (std::uint32_t i = index; m_parent[i] != kNone; i = m_parent[i])
                    presses.push_back(m_via[i]);
                std::reverse(presses.begin(), presses.end());
                outcome.result = SolveResult::Solved;
                outcome.solution = replayAbstract(presses);
                outcome.statesExplored = m_parent.size();
                return outcome;
            }
            if (!step.changed)
                continue;
            if (insert(next.data(), index, press, isNew) == kNone) {
                // Past the cap a win found later might not be the shortest: stop here.
                outcome.statesExplored = m_parent.size();
                return outcome;
            }
        }
    }
    outcome.result = SolveResult::Unwinnable;
    outcome.statesExplored = m_parent.size();
    return outcome;
}

} // namespace

SolveOutcome solve(const LevelMap& map, Position start, const SolveLimits& limits)
{
    return Search(map, start, limits).run();
}

} // namespace virelda::levelcheck
