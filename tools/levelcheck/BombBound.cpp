// SPDX-License-Identifier: GPL-3.0-or-later
#include "BombBound.h"

#include <algorithm>
#include <numeric>

namespace virelda::levelcheck {
namespace {

constexpr int kCells = MapSize * MapSize;
constexpr int kWin = kCells;
constexpr std::uint8_t kNoWay = 255;
constexpr Press kMoves[] = {Press::Left, Press::Up, Press::Right, Press::Down, Press::Stay};

struct OpenBoard {
    const CompactLevel& level;
    unsigned lasersOff;
    TileCode tile(int x, int y) const
    {
        const TileCode t = level.loadedTile(x, y);
        return blastClears(t) ? ClearedTile : afterSwitches(lasersOff, t, x, y);
    }
    bool warpTarget(int x, int y, int& destX, int& destY) const { return level.warpTarget(x, y, destX, destY); }
};

} // namespace

BombBound::BombBound(const CompactLevel& level, unsigned keys, unsigned lasersOff, std::uint32_t press,
                     std::uint32_t bomb)
    : m_level(level)
    , m_press(press)
    , m_blast(2 * press + bomb)
{
    // Counted in their greatest common unit, so that the lists by cost are as few as can be.
    m_unit = std::gcd(m_press, m_blast);
    m_press /= m_unit;
    m_blast /= m_unit;
    struct Edge {
        int to, from, entered;
    };
    std::vector<Edge> edges;
    const OpenBoard board{level, lasersOff};
    for (int c = 0; c < kCells; ++c) {
        Walker w;
        w.x = c % MapSize;
        w.y = c / MapSize;
        for (int k = 0; k < 3; ++k)
            w.hasKey[k] = (keys >> k) & 1u;
        for (Press p : kMoves) {
            const PressOutcome o = decideKeyPress(board, w, keyCode(p));
            const int entered = isInMap(o.ty, o.tx) ? int(cellIndex(o.tx, o.ty)) : -1;
            if (o.kind == PressKind::Exit)
                edges.push_back({kWin, c, entered});
            else if (o.kind == PressKind::Move && isInMap(o.endY, o.endX) && int(cellIndex(o.endX, o.endY)) != c)
                edges.push_back({int(cellIndex(o.endX, o.endY)), c, entered}); // a press that stays leads nowhere
        }
    }
    m_moves = BackwardMoves(
        kCells + 1,
        [&edges](auto emit) {
            for (const Edge& e : edges)
                emit(std::size_t(e.to), std::size_t(e.from));
        },
        true);
    m_wallAt.assign(kCells, -1);
    for (int i = 0; i < level.lightWallCount(); ++i) {
        const Position w = level.lightWallCells()[std::size_t(i)];
        m_wallAt[cellIndex(w.x, w.y)] = i;
        m_blastingFirst.push_back(std::uint32_t(m_blasting.size()));
        for (const Position& p : bombCellsBlasting(w))
            m_blasting.push_back(std::uint32_t(cellIndex(p.x, p.y)));
    }
    m_blastingFirst.push_back(std::uint32_t(m_blasting.size()));
    m_enteredWall.resize(edges.size());
    for (std::size_t k = 0; k < edges.size(); ++k) {
        const int entered = edges[m_moves.order(k)].entered;
        m_enteredWall[k] = entered >= 0 && entered < kCells ? m_wallAt[std::size_t(entered)] : -1;
    }
    auto movesTo = [this](std::size_t target) {
        const std::vector<std::uint32_t> found = m_moves.movesTo({std::uint32_t(target)});
        std::vector<std::uint16_t> moves(found.size());
        for (std::size_t n = 0; n < found.size(); ++n)
            moves[n] = found[n] == BackwardMoves::kNoWay ? 0xFFFF : std::uint16_t(found[n]);
        return moves;
    };
    const std::vector<std::uint16_t> toWin = movesTo(kWin);
    for (const Position& b : level.bombCells()) {
        const std::size_t c = cellIndex(b.x, b.y);
        m_toBomb.push_back(movesTo(c));
        m_bombToWin.push_back(toWin[c] == 0xFFFF ? -1 : toWin[c]);
    }
}

int BombBound::movesByWayOfABomb(const Word* s, int bombsToSet)
{
    const int lacking = bombsToSet - int(CompactLevel::carried(s));
    if (lacking <= 0)
        return 0;
    const Position p = CompactLevel::position(s);
    const std::size_t at = cellIndex(p.x, p.y);
    // The bombs the figure can still take on a way to the exit.
    m_open.clear();
    for (int b = 0; b < m_level.bombCount(); ++b)
        if (!m_level.bombTaken(s, b) && m_toBomb[std::size_t(b)][at] != 0xFFFF && m_bombToWin[std::size_t(b)] >= 0)
            m_open.push_back(b);
    if (int(m_open.size()) < lacking)
        return -1; // too few bombs left to take
    // Each bomb taken is on the way, so the way is at least as long as the longest of the
    // detours from here by a bomb to the exit, and that is no shorter than the lacking-th
    // shortest of them all.
    m_detours.clear();
    for (const int b : m_open)
        m_detours.push_back(m_toBomb[std::size_t(b)][at] + m_bombToWin[std::size_t(b)]);
    const auto nth = m_detours.begin() + (lacking - 1);
    std::nth_element(m_detours.begin(), nth, m_detours.end());
    const int farthest = *nth;
    if (lacking < 2)
        return farthest;
    // The way also walks into each bomb it takes, the first from here and every other from
    // another bomb, and from the last one on to the exit: at least the walk from here to the
    // first, the shortest walks into lacking - 1 others from any other bomb, and the shortest
    // walk from any bomb to the exit.
    m_detours.clear();
    int toWin = -1;
    for (const int b : m_open) {
        int in = 0xFFFF;
        for (const int a : m_open) {
            const Position from = m_level.bombCells()[std::size_t(a)];
            if (a != b)
                in = std::min<int>(in, m_toBomb[std::size_t(b)][cellIndex(from.x, from.y)]);
        }
        m_detours.push_back(in);
        if (toWin < 0 || m_bombToWin[std::size_t(b)] < toWin)
            toWin = m_bombToWin[std::size_t(b)];
    }
    // The lacking - 1 shortest walks in, and the one after them, for a first bomb among them.
    std::vector<int> sorted = m_detours;
    std::partial_sort(sorted.begin(), sorted.begin() + lacking, sorted.end());
    int others = 0;
    for (int i = 0; i + 1 < lacking; ++i)
        others += sorted[std::size_t(i)];
    const int threshold = sorted[std::size_t(lacking - 2)];
    int fewest = -1;
    for (std::size_t i = 0; i < m_open.size(); ++i) {
        const int first = m_toBomb[std::size_t(m_open[i])][at];
        // Without the first bomb's own walk in: the next shortest takes its place.
        const int rest = m_detours[i] <= threshold ? others - m_detours[i] + sorted[std::size_t(lacking - 1)] : others;
        if (fewest < 0 || first + rest < fewest)
            fewest = first + rest;
    }
    // A walk in that no bomb has among the shortest: no way takes enough bombs.
    if (fewest >= 0xFFFF)
        return -1;
    return std::max(farthest, fewest + toWin);
}

// Backwards from the win, level by level of the bombs still to set: moves cost no bomb but
// cannot enter a standing light wall, which is stood on at one bomb more from every cell whose
// bomb blasts it.
std::vector<std::uint8_t> BombBound::counts(const Word* s)
{
    // Each cell is queued only when its count falls, so one whose count fell again is passed over.
    std::vector<std::uint8_t> count(kCells + 1, kNoWay);
    m_now.assign(1, kWin);
    m_next.clear();
    count[kWin] = 0;
    for (std::uint8_t d = 0; !m_now.empty() && d < kNoWay; ++d) {
        // Cells at count d, those found at d on the way included: the moves into them are free.
        for (std::size_t i = 0; i < m_now.size(); ++i) {
            const std::uint32_t n = m_now[i];
            if (count[n] != d)
                continue;
            for (std::uint32_t k = m_moves.first(n); k < m_moves.first(std::size_t(n) + 1); ++k) {
                const std::uint32_t c = m_moves.from(k);
                if (count[c] <= d || standing(s, m_enteredWall[k]))
                    continue;
                count[c] = d;
                m_now.push_back(c);
            }
            // A standing light wall is stood on by a bomb set anywhere that blasts it.
            const int wall = n != kWin ? m_wallAt[n] : -1;
            if (standing(s, wall) && d + 1 < kNoWay) {
                for (std::uint32_t j = m_blastingFirst[std::size_t(wall)]; j < m_blastingFirst[std::size_t(wall) + 1];
                     ++j) {
                    const std::uint32_t b = m_blasting[j];
                    if (count[b] > d + 1) {
                        count[b] = std::uint8_t(d + 1);
                        m_next.push_back(b);
                    }
                }
            }
        }
        m_now.swap(m_next);
        m_next.clear();
    }
    count.pop_back();
    return count;
}

// Backwards from the win by the cost still to pay, the cheapest first (one list per cost,
// round as many lists as the dearest step): a move costs a press, a light wall still standing
// is entered only by a bomb set in a cell whose block it lies in, which costs the bomb's
// press, its wait and the step onto the wall. A win from the state pays for each wall it goes
// through so (the last wall it enters was blown from a cell it stood on before, and what it
// did in between is left out), so it costs no less.
std::vector<std::uint32_t> BombBound::costs(const Word* s)
{
    constexpr std::uint32_t kFar = 0xFFFFFFFFu;
    std::vector<std::uint32_t> found(kCells + 1, kFar);
    m_buckets.resize(std::size_t(std::max(m_press, m_blast)) + 1);
    for (auto& bucket : m_buckets)
        bucket.clear();
    const std::size_t lists = m_buckets.size();
    found[kWin] = 0;
    m_buckets[0].push_back(kWin);
    std::size_t waiting = 1;
    auto reach = [&](std::uint32_t c, std::uint32_t cost) {
        if (cost < found[c]) {
            found[c] = cost;
            m_buckets[cost % lists].push_back(c);
            ++waiting;
        }
    };
    for (std::uint32_t cost = 0; waiting > 0; ++cost) {
        std::vector<std::uint32_t>& bucket = m_buckets[cost % lists];
        for (std::size_t i = 0; i < bucket.size(); ++i) {
            const std::uint32_t n = bucket[i];
            if (found[n] != cost)
                continue; // queued again since at a lower cost
            for (std::uint32_t k = m_moves.first(n); k < m_moves.first(std::size_t(n) + 1); ++k)
                if (!standing(s, m_enteredWall[k]))
                    reach(m_moves.from(k), cost + m_press);
            const int wall = n != kWin ? m_wallAt[n] : -1;
            if (standing(s, wall))
                for (std::uint32_t j = m_blastingFirst[std::size_t(wall)]; j < m_blastingFirst[std::size_t(wall) + 1];
                     ++j)
                    reach(m_blasting[j], cost + m_blast);
        }
        waiting -= bucket.size();
        bucket.clear();
    }
    found.pop_back();
    if (m_unit > 1)
        for (std::uint32_t& cost : found)
            cost = cost == kFar ? kFar : cost * m_unit;
    return found;
}

std::size_t BombBound::bytesHeld() const
{
    std::size_t bytes =
        m_bytes + m_moves.bytesHeld() +
        (m_enteredWall.capacity() + m_wallAt.capacity() + m_bombToWin.capacity() + m_detours.capacity()) * sizeof(int) +
        (m_blastingFirst.capacity() + m_blasting.capacity() + m_now.capacity() + m_next.capacity()) * 4 +
        m_asLoaded.capacity();
    for (const auto& bucket : m_buckets)
        bytes += bucket.capacity() * 4;
    for (const auto& moves : m_toBomb)
        bytes += moves.capacity() * sizeof(std::uint16_t);
    return bytes;
}

// The bounds of the state's set of blown light walls, found once while there is room: past
// 64 MB they are all let go and found again as needed.
BombBound::Bounds& BombBound::bounds(const Word* s)
{
    constexpr std::size_t kRoom = std::size_t(64) << 20;
    const Word* blown = s + m_level.lightWord0();
    std::string key(reinterpret_cast<const char*>(blown), std::size_t(m_level.lightWords()) * sizeof(Word));
    auto it = m_byBlown.find(key);
    if (it == m_byBlown.end()) {
        if (m_bytes > kRoom) {
            m_byBlown.clear();
            m_bytes = 0;
        }
        it = m_byBlown.emplace(std::move(key), Bounds{counts(s), {}}).first;
        m_bytes += it->second.bombs.size() + it->first.size() + 96;
    }
    return it->second;
}

int BombBound::bombsToWin(const Word* s)
{
    if (m_level.lightWallCount() == 0)
        return 0;
    const Position p = CompactLevel::position(s);
    const std::uint8_t n = bounds(s).bombs[cellIndex(p.x, p.y)];
    return n == kNoWay ? -1 : n;
}

int BombBound::bombsToWinAsLoaded(Position at)
{
    if (m_level.lightWallCount() == 0)
        return 0;
    if (m_asLoaded.empty())
        m_asLoaded = counts(m_level.initialState(at).data());
    const std::uint8_t n = m_asLoaded[cellIndex(at.x, at.y)];
    return n == kNoWay ? -1 : n;
}

std::int64_t BombBound::costToWin(const Word* s)
{
    if (m_level.lightWallCount() == 0)
        return 0; // nothing to add to the moves on the open map
    const Position p = CompactLevel::position(s);
    Bounds& found = bounds(s);
    if (found.cost.empty()) {
        found.cost = costs(s);
        m_bytes += found.cost.size() * sizeof(std::uint32_t);
    }
    const std::uint32_t cost = found.cost[cellIndex(p.x, p.y)];
    return cost == 0xFFFFFFFFu ? -1 : std::int64_t(cost);
}

} // namespace virelda::levelcheck
