// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The moves of a graph taken backwards, and the breadth-first search along them: from the win
// (or any set of goal nodes) to every node that can reach it, with the fewest moves. The
// proofs, the bomb bound and the soft-lock search all ask this of their own graphs.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace virelda::levelcheck {

class BackwardMoves {
public:
    static constexpr std::uint32_t kNoWay = 0xFFFFFFFFu;

    BackwardMoves()
        : m_first(1, 0)
    { }

    // `forEachMove(emit)` calls `emit(to, from)` once for every move of the graph; it is
    // called twice, to count and to fill, so it must name the same moves in the same order
    // both times. With `keepOrder`, each move remembers its place in that order.
    template <class ForEachMove>
    BackwardMoves(std::size_t nodes, ForEachMove forEachMove, bool keepOrder = false)
        : m_first(nodes + 1, 0)
    {
        forEachMove([this](std::size_t to, std::size_t) { ++m_first[to + 1]; });
        for (std::size_t n = 0; n < nodes; ++n)
            m_first[n + 1] += m_first[n];
        m_from.resize(m_first[nodes]);
        if (keepOrder)
            m_order.resize(m_first[nodes]);
        std::vector<std::uint32_t> fill(m_first.begin(), m_first.end() - 1);
        std::uint32_t named = 0;
        forEachMove([&](std::size_t to, std::size_t from) {
            const std::uint32_t k = fill[to]++;
            m_from[k] = std::uint32_t(from);
            if (keepOrder)
                m_order[k] = named;
            ++named;
        });
    }

    std::size_t nodes() const { return m_first.size() - 1; }
    // The moves into `to` are the entries first(to) to first(to + 1) - 1: from(k) is where the
    // k-th of them starts, order(k) its place among the moves named (with keepOrder).
    std::uint32_t first(std::size_t to) const { return m_first[to]; }
    std::uint32_t from(std::size_t k) const { return m_from[k]; }
    std::uint32_t order(std::size_t k) const { return m_order[k]; }

    // Per node, the fewest moves to any of the goals; kNoWay where none can be reached.
    std::vector<std::uint32_t> movesTo(const std::vector<std::uint32_t>& goals) const
    {
        std::vector<std::uint32_t> moves(nodes(), kNoWay);
        std::vector<std::uint32_t> queue;
        queue.reserve(goals.size());
        for (const std::uint32_t g : goals)
            if (moves[g] == kNoWay)
                moves[g] = 0, queue.push_back(g);
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const std::uint32_t n = queue[i];
            for (std::uint32_t k = m_first[n]; k < m_first[n + 1]; ++k) {
                const std::uint32_t c = m_from[k];
                if (moves[c] == kNoWay) {
                    moves[c] = moves[n] + 1;
                    queue.push_back(c);
                }
            }
        }
        return moves;
    }

    std::size_t bytesHeld() const
    {
        return (m_first.capacity() + m_from.capacity() + m_order.capacity()) * sizeof(std::uint32_t);
    }

private:
    std::vector<std::uint32_t> m_first;
    std::vector<std::uint32_t> m_from;
    std::vector<std::uint32_t> m_order;
};

} // namespace virelda::levelcheck
