// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One level: six grids of 101 x 101 cells, rows and columns 0 to 100, addressed row first.

#include "Tiles.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace virelda {

inline constexpr int MapSize = 101;
inline constexpr int MapLast = MapSize - 1;

inline bool isInMap(int row, int col)
{
    return row >= 0 && row <= MapLast && col >= 0 && col <= MapLast;
}

// A grid cell outside the map does not exist: reading it gives the fallback, writing it does nothing.
template <class T> class Grid {
    // Flags are kept one byte each, so that no cell is a packed bit.
    using Stored = std::conditional_t<std::is_same_v<T, bool>, unsigned char, T>;

public:
    Grid()
        : m_cells(MapSize * MapSize, Stored{})
    { }

    T get(int row, int col, T fallback = T{}) const
    {
        return isInMap(row, col) ? T(m_cells[index(row, col)]) : fallback;
    }

    void set(int row, int col, T value)
    {
        if (isInMap(row, col))
            m_cells[index(row, col)] = Stored(std::move(value));
    }

    // For callers that have already checked isInMap.
    const Stored& ref(int row, int col) const { return m_cells[index(row, col)]; }

private:
    static std::size_t index(int row, int col) { return std::size_t(row) * MapSize + std::size_t(col); }
    std::vector<Stored> m_cells;
};

// A grid whose cells are nearly all empty, like the sign texts: only cells holding something
// other than the empty value take memory (a full grid of strings would hold a third of a
// megabyte for the few signs of a level). Reading and writing work as for Grid.
template <class T> class SparseGrid {
public:
    T get(int row, int col, T fallback = T{}) const
    {
        if (!isInMap(row, col))
            return fallback;
        const auto cell = m_cells.find(index(row, col));
        return cell == m_cells.end() ? T{} : cell->second;
    }

    void set(int row, int col, T value)
    {
        if (!isInMap(row, col))
            return;
        if (value == T{})
            m_cells.erase(index(row, col));
        else
            m_cells.insert_or_assign(index(row, col), std::move(value));
    }

private:
    static int index(int row, int col) { return row * MapSize + col; }
    std::unordered_map<int, T> m_cells;
};

// A cell by column and row.
struct CellPosition {
    int x = 0;
    int y = 0;
    friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

struct LevelMap {
    Grid<TileCode> Tiles;
    Grid<std::int16_t> WarpTargetX;
    Grid<std::int16_t> WarpTargetY;
    Grid<bool> Revealed;
    Grid<bool> Transparent;
    SparseGrid<std::string> SignTexts; // UTF-8, at most 100 characters
};

// A cell as the tools name it in their messages: "(column, row)". Appended piece by piece:
// GCC 12 at -O3 takes "(" + a temporary string for an overlapping copy and warns (-Wrestrict).
inline std::string coordinates(int x, int y)
{
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ')';
    return text;
}

} // namespace virelda
