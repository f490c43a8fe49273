// SPDX-License-Identifier: GPL-3.0-or-later
#include "BombBound.h"

#include <deque>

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

BombBound::BombBound(const CompactLevel& level, unsigned keys, unsigned lasersOff)
    : m_level(level)
{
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
            else if (o.kind == PressKind::Move && isInMap(o.endY, o.endX))
                edges.push_back({int(cellIndex(o.endX, o.endY)), c, entered});
        }
    }
    m_moves = BackwardMoves(
        kCells + 1,
        [&edges](auto emit) {
            for (const Edge& e : edges)
                emit(std::size_t(e.to), std::size_t(e.from));
        },
        true);
    m_entered.resize(edges.size());
    for (std::size_t k = 0; k < edges.size(); ++k)
        m_entered[k] = edges[m_moves.order(k)].entered;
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

int BombBound::movesByWayOfABomb(const Word* s, int bombsToSet) const
{
    if (int(CompactLevel::carried(s)) >= bombsToSet)
        return 0;
    const Position p = CompactLevel::position(s);
    const std::size_t at = cellIndex(p.x, p.y);
    int fewest = -1;
    for (int b = 0; b < m_level.bombCount(); ++b) {
        if (m_level.bombTaken(s, b) || m_toBomb[std::size_t(b)][at] == 0xFFFF || m_bombToWin[std::size_t(b)] < 0)
            continue;
        const int moves = m_toBomb[std::size_t(b)][at] + m_bombToWin[std::size_t(b)];
        if (fewest < 0 || moves < fewest)
            fewest = moves;
    }
    return fewest;
}

std::vector<std::uint8_t> BombBound::counts(const Word* s) const
{
    auto standing = [&](int c) {
        const Position p{c % MapSize, c / MapSize};
        return c >= 0 && c < kCells && blastClears(m_level.tileAt(s, p.x, p.y));
    };
    std::vector<std::uint8_t> count(kCells + 1, kNoWay);
    std::vector<char> done(kCells + 1, 0);
    std::deque<int> queue{kWin};
    count[kWin] = 0;
    while (!queue.empty()) {
        const int n = queue.front();
        queue.pop_front();
        if (done[std::size_t(n)])
            continue;
        done[std::size_t(n)] = 1;
        const std::uint8_t d = count[std::size_t(n)];
        for (std::uint32_t k = m_moves.first(std::size_t(n)); k < m_moves.first(std::size_t(n) + 1); ++k) {
            const std::uint32_t c = m_moves.from(k);
            if (standing(m_entered[k]) || count[c] <= d)
                continue;
            count[c] = d;
            queue.push_front(int(c));
        }
        // A standing light wall is stood on by a bomb set anywhere that blasts it.
        if (n != kWin && standing(n) && d + 1 < kNoWay) {
            for (const Position& p : bombCellsBlasting({n % MapSize, n / MapSize})) {
                const std::size_t b = cellIndex(p.x, p.y);
                if (count[b] > d + 1) {
                    count[b] = std::uint8_t(d + 1);
                    queue.push_back(int(b));
                }
            }
        }
    }
    count.pop_back();
    return count;
}

std::size_t BombBound::bytesHeld() const
{
    std::size_t bytes = m_bytes + m_moves.bytesHeld() + (m_entered.capacity() + m_bombToWin.capacity()) * sizeof(int);
    for (const auto& moves : m_toBomb)
        bytes += moves.capacity() * sizeof(std::uint16_t);
    return bytes;
}

int BombBound::bombsToWin(const Word* s)
{
    if (m_level.lightWallCount() == 0)
        return 0;
    const Word* blown = s + m_level.lightWord0();
    std::string key(reinterpret_cast<const char*>(blown), std::size_t(m_level.lightWords()) * sizeof(Word));
    auto it = m_byBlown.find(key);
    if (it == m_byBlown.end()) {
        it = m_byBlown.emplace(std::move(key), counts(s)).first;
        m_bytes += it->second.size() + it->first.size() + 64;
    }
    const Position p = CompactLevel::position(s);
    const std::uint8_t n = it->second[cellIndex(p.x, p.y)];
    return n == kNoWay ? -1 : n;
}

} // namespace virelda::levelcheck
