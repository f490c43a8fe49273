// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The states a search has found: each a few words long, kept in one arena in the order they
// were found and indexed by an open-addressing hash table. The checker's search and the
// soft-lock search both keep their states here.

#include "CompactLevel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace virelda::levelcheck {

// Spreads the bits of a word over the whole word, for the search's hash tables.
inline std::uint64_t mixBits(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

class StateStore {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    explicit StateStore(std::size_t words)
        : m_words(words)
        , m_table(1024, kNone)
    { }

    std::size_t words() const { return m_words; }
    std::size_t size() const { return m_arena.size() / m_words; }
    const Word* state(std::uint32_t index) const { return &m_arena[std::size_t(index) * m_words]; }

    // The slot of the state in the index: where it is, or the empty slot where it goes.
    std::size_t slotOf(const Word* s) const
    {
        const std::size_t mask = m_table.size() - 1;
        std::size_t slot = hash(s) & mask;
        while (m_table[slot] != kNone && !std::equal(s, s + m_words, state(m_table[slot])))
            slot = (slot + 1) & mask;
        return slot;
    }
    // The state in the slot, kNone for an empty one.
    std::uint32_t at(std::size_t slot) const { return m_table[slot]; }

    // Adds the state at the empty slot slotOf gave for it, and returns its index. The slots
    // of other states change when the index grows: look them up again after an add.
    std::uint32_t add(const Word* s, std::size_t slot)
    {
        const auto index = std::uint32_t(size());
        m_table[slot] = index;
        m_arena.insert(m_arena.end(), s, s + m_words);
        if ((size() + 1) * 2 > m_table.size())
            grow();
        return index;
    }

    // What the store holds, as allocated: vectors grow by doubling, so sizes alone undercount.
    std::size_t bytesHeld() const { return m_arena.capacity() * sizeof(Word) + m_table.capacity() * 4; }
    // What the next add allocates while the old arena or index is still held: nothing, or the
    // new arena (twice the old at least) and the new index (twice the old).
    std::size_t bytesToAddNext() const
    {
        std::size_t bytes = 0;
        if (m_arena.size() + m_words > m_arena.capacity())
            bytes += (m_arena.size() + std::max(m_arena.size(), m_words)) * sizeof(Word);
        if ((size() + 2) * 2 > m_table.size())
            bytes += m_table.size() * 2 * 4;
        return bytes;
    }

private:
    std::uint64_t hash(const Word* s) const
    {
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        for (std::size_t i = 0; i < m_words; ++i)
            h = mixBits(s[i] + h);
        return h;
    }

    void grow()
    {
        std::vector<std::uint32_t> table(m_table.size() * 2, kNone);
        const std::size_t mask = table.size() - 1;
        for (std::uint32_t index = 0; index < size(); ++index) {
            std::size_t slot = hash(state(index)) & mask;
            while (table[slot] != kNone)
                slot = (slot + 1) & mask;
            table[slot] = index;
        }
        m_table = std::move(table);
    }

    std::size_t m_words;
    std::vector<Word> m_arena; // m_words words per state, in the order found
    std::vector<std::uint32_t> m_table;
};

} // namespace virelda::levelcheck
