// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A loaded level as the checker's search sees it: the map as loaded, and a search state of a
// few machine words holding only what a press can change: where the figure stands, the keys
// it holds, the lasers switched off, the bombs it carries, and one bit per bomb lying in the
// level (taken) and per light wall (blown away). Everything else a press does (signs read,
// keys taken twice, messages) cannot change where the figure may go.

#include "Effects.h"
#include "LevelMap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace virelda::levelcheck {

// One press is one key code given to KeyDown. Stay stands for any key that is not a move
// (the space bar): it runs the rules on the figure's own cell.
enum class Press : char { Left, Up, Right, Down, Bomb, Stay };
inline constexpr Press kAllPresses[] = {Press::Left, Press::Up, Press::Right, Press::Down, Press::Bomb, Press::Stay};

int keyCode(Press press);
char pressLetter(Press press); // L U R D B and _ for Stay
std::string pressText(const std::vector<Press>& presses);

// Where a move takes the figure from its cell; a bomb and Stay leave it where it is.
inline CellPosition pressStep(Press press)
{
    switch (press) {
    case Press::Left:
        return {-1, 0};
    case Press::Up:
        return {0, -1};
    case Press::Right:
        return {1, 0};
    case Press::Down:
        return {0, 1};
    case Press::Bomb:
    case Press::Stay:
        break;
    }
    return {0, 0};
}

using Position = CellPosition;

inline std::size_t cellIndex(int x, int y)
{
    return std::size_t(y) * MapSize + std::size_t(x);
}

using Word = std::uint64_t;

class CompactLevel {
public:
    explicit CompactLevel(const LevelMap& map);

    int words() const { return m_words; }
    int bombCount() const { return int(m_bombCells.size()); }
    int lightWallCount() const { return int(m_lightWallCells.size()); }
    const std::vector<Position>& bombCells() const { return m_bombCells; }
    const std::vector<Position>& lightWallCells() const { return m_lightWallCells; }
    TileCode loadedTile(int x, int y) const
    {
        return isInMap(y, x) ? m_tiles[cellIndex(x, y)] : TileCode(Tile::Darkness); // as the game's board reads it
    }
    bool warpTarget(int x, int y, int& destX, int& destY) const;

    // A state: the figure at the given cell, no keys, no bombs, nothing taken or blown.
    std::vector<Word> initialState(Position start) const;

    static Position position(const Word* s) { return {int(s[0] & kCoordMask), int((s[0] >> kYShift) & kCoordMask)}; }
    static unsigned keys(const Word* s) { return unsigned((s[0] >> kKeyShift) & 7); }        // green 1, red 2, violet 4
    static unsigned lasersOff(const Word* s) { return unsigned((s[0] >> kLaserShift) & 3); } // red 1, blue 2
    static unsigned carried(const Word* s) { return unsigned((s[0] >> kCarriedShift) & kCarriedMask); }
    bool bombTaken(const Word* s, int i) const { return bit(s, m_bombWord0, i); }
    bool lightWallBlown(const Word* s, int i) const { return bit(s, m_lightWord0, i); }

    static void setPosition(Word* s, Position p);
    static void setKeys(Word* s, unsigned keys) { setField(s, kKeyShift, 7, keys); }
    static void setLasersOff(Word* s, unsigned off) { setField(s, kLaserShift, 3, off); }
    static void setCarried(Word* s, unsigned n) { setField(s, kCarriedShift, kCarriedMask, n); }
    void takeBomb(Word* s, int i) const { setBit(s, m_bombWord0, i); }
    void blowLightWall(Word* s, int i) const { setBit(s, m_lightWord0, i); }

    // The first word and the two bit sets, for comparing states.
    int bombWord0() const { return m_bombWord0; }
    int lightWord0() const { return m_lightWord0; }
    int bombWords() const { return m_bombWords; }
    int lightWords() const { return m_lightWords; }

    // What lies on a cell in the given state.
    TileCode tileAt(const Word* s, int x, int y) const
    {
        if (!isInMap(y, x))
            return Tile::Darkness; // off the map, as the game's board reads it
        const std::size_t c = cellIndex(x, y);
        const TileCode t = m_tiles[c];
        switch (m_kind[c]) {
        case Kind::Plain:
            return t;
        case Kind::Bomb:
            return bombTaken(s, m_item[c]) ? ClearedTile : t;
        case Kind::LightWall:
            return lightWallBlown(s, m_item[c]) ? ClearedTile : t;
        case Kind::Beam:
            break;
        }
        return afterSwitches(lasersOff(s), t, x, y);
    }

    // The figure and the level of a state, for the shared step rule (KeyPress.h).
    static Walker walker(const Word* s);
    struct Board {
        const CompactLevel& level;
        const Word* s;
        TileCode tile(int x, int y) const { return level.tileAt(s, x, y); }
        bool warpTarget(int x, int y, int& destX, int& destY) const { return level.warpTarget(x, y, destX, destY); }
    };
    Board board(const Word* s) const { return {*this, s}; }

    struct Step {
        bool changed = false; // the press did something (a refused press changes nothing)
        bool won = false;
        bool transported = false;
        bool bombSet = false;
    };
    // What KeyDown does with one press, on the state. A bomb is waited out: the press stands
    // for setting it and letting it explode where the figure stands.
    Step apply(Word* s, Press press) const;

private:
    static constexpr int kYShift = 7, kKeyShift = 14, kLaserShift = 17, kCarriedShift = 19;
    static constexpr Word kCoordMask = 0x7F, kCarriedMask = 0xFFFF;
    static void setField(Word* s, int shift, Word mask, Word value)
    {
        s[0] = (s[0] & ~(mask << shift)) | ((value & mask) << shift);
    }
    static bool bit(const Word* s, int firstWord, int i) { return (s[firstWord + i / 64] >> (i % 64)) & 1u; }
    static void setBit(Word* s, int firstWord, int i) { s[firstWord + i / 64] |= Word(1) << (i % 64); }

    std::vector<TileCode> m_tiles;
    std::vector<int> m_item; // per cell: index of its bomb or light wall, -1 for others
    // Per cell, what a state can change there: nothing, a bomb, a light wall or a beam.
    enum class Kind : std::uint8_t { Plain, Bomb, LightWall, Beam };
    std::vector<Kind> m_kind;
    std::vector<std::int16_t> m_warpX, m_warpY;
    std::vector<Position> m_bombCells, m_lightWallCells;
    int m_bombWords = 0, m_lightWords = 0, m_words = 1;
    int m_bombWord0 = 1, m_lightWord0 = 1;
};

} // namespace virelda::levelcheck
