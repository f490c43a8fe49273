// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompactLevel.h"

#include "Effects.h"

#include <algorithm>

namespace virelda::levelcheck {

// Gives the key code KeyDown receives for a press: the four arrows, B for setting a bomb and the
// space bar for Stay.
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
    // Reached only if `press` holds a value outside the enum; it then acts as Stay.
    return Key::Space;
}

char pressLetter(Press press)
{
    // Indexed by the enum's underlying value, so this order must match the declaration of Press:
    // Left, Up, Right, Down, Bomb, Stay.
    static constexpr char kLetters[] = {'L', 'U', 'R', 'D', 'B', '_'};
    return kLetters[int(press)];
}

// One letter per press, for example {Left, Left, Up, Bomb} gives "LLUB".
std::string pressText(const std::vector<Press>& presses)
{
    std::string text;
    text.reserve(presses.size());
    for (Press p : presses)
        text.push_back(pressLetter(p));
    return text;
}

// Copies each cell's tile and warp target, then numbers the bombs and light walls in row-by-row
// scan order; that number is the cell's bit in the matching bit set of a state.
CompactLevel::CompactLevel(const LevelMap& map)
    : m_tiles(MapSize * MapSize)
    , m_item(MapSize * MapSize, -1)
    , m_kind(MapSize * MapSize, Kind::Plain)
    , m_warpX(MapSize * MapSize)
    , m_warpY(MapSize * MapSize)
{
    for (int y = 0; y < MapSize; ++y) {
        for (int x = 0; x < MapSize; ++x) {
            const std::size_t c = cellIndex(x, y);
            const TileCode t = map.Tiles.ref(y, x);
            m_tiles[c] = t;
            m_warpX[c] = map.WarpTargetX.ref(y, x);
            m_warpY[c] = map.WarpTargetY.ref(y, x);
            // A beam cell that also holds a bomb or a light wall is marked again below, so the
            // bomb or light-wall kind wins.
            if (laserColour(t) != LaserColour::None)
                m_kind[c] = Kind::Beam;
            if (pickUpOn(t) == PickUp::Bomb) {
                m_kind[c] = Kind::Bomb;
                // The index into m_bombCells doubles as the bomb's bit number, which takeBomb and
                // bombTaken use.
                m_item[c] = int(m_bombCells.size());
                m_bombCells.push_back({x, y});
            } else if (blastClears(t)) {
                m_kind[c] = Kind::LightWall;
                m_item[c] = int(m_lightWallCells.size());
                m_lightWallCells.push_back({x, y});
            }
        }
    }
    // Rounds up to whole 64-bit words: 64 bombs need one word, 65 need two, and none need no word
    // at all.
    m_bombWords = (bombCount() + 63) / 64;
    m_lightWords = (lightWallCount() + 63) / 64;
    // Word 0 packs position, keys, lasers and the carried count; the bomb bits come next, then the
    // light-wall bits.
    m_bombWord0 = 1;
    m_lightWord0 = 1 + m_bombWords;
    m_words = 1 + m_bombWords + m_lightWords;
}

// False for an off-map source or an off-map stored target; destX and destY are written even in the
// second case.
bool CompactLevel::warpTarget(int x, int y, int& destX, int& destY) const
{
    if (!isInMap(y, x))
        return false;
    const std::size_t c = cellIndex(x, y);
    destX = m_warpX[c];
    destY = m_warpY[c];
    return isInMap(destY, destX);
}

std::vector<Word> CompactLevel::initialState(Position start) const
{
    std::vector<Word> s(std::size_t(m_words), 0);
    setPosition(s.data(), start);
    return s;
}

void CompactLevel::setPosition(Word* s, Position p)
{
    // x takes bits 0 to 6 and y bits 7 to 13; each is masked to 7 bits, so a coordinate above 127
    // would wrap.
    setField(s, 0, kCoordMask, Word(p.x));
    setField(s, kYShift, kCoordMask, Word(p.y));
}

Walker CompactLevel::walker(const Word* s)
{
    Walker w;
    const Position p = position(s);
    w.x = p.x;
    w.y = p.y;
    for (int c = 0; c < 3; ++c)
        w.hasKey[c] = (keys(s) >> c) & 1u;
    w.bombs = int(carried(s));
    return w;
}

CompactLevel::Step CompactLevel::apply(Word* s, Press press) const
{
    Step step;
    // Read before any change, so the step rule sees the state as it stood when the key was
    // pressed.
    const Walker walker = CompactLevel::walker(s);
    if (press == Press::Bomb) {
        const PressOutcome o = decideBombCommand(walker);
        if (!o.bombSet)
            return step;
        // tileAt reflects earlier blasts, so only walls still standing in this state get their bit
        // set.
        for (const Position& c : blastCells({o.tx, o.ty}))
            if (blastClears(tileAt(s, c.x, c.y)))
                blowLightWall(s, m_item[cellIndex(c.x, c.y)]);
        setCarried(s, carried(s) - 1);
        step.changed = true;
        step.bombSet = true;
        return step;
    }

    const PressOutcome o = decideKeyPress(board(s), walker, keyCode(press));
    switch (o.kind) {
    // These leave the state untouched and report changed as false.
    case PressKind::Refused:
    case PressKind::Message:
    case PressKind::BombCommand:
        return step;
    case PressKind::Switch: {
        // Laser bits are only ORed in, so a switch already used reports changed as false.
        const unsigned off = lasersOff(s) | laserBit(o.laser);
        step.changed = off != lasersOff(s);
        setLasersOff(s, off);
        return step;
    }
    case PressKind::Exit:
        // A win changes nothing in the state; the caller learns of it from step.won.
        step.won = true;
        return step;
    case PressKind::Move:
        break;
    }
    Walker after = walker;
    // Keys are rebuilt from the walker's hasKey flags into the 3-bit mask.
    addPickUp(after, o.pickUp);
    unsigned held = 0;
    for (int c = 0; c < 3; ++c)
        held |= unsigned(after.hasKey[c]) << c;
    setKeys(s, held);
    if (o.pickUp == PickUp::Bomb) {
        takeBomb(s, m_item[cellIndex(o.tx, o.ty)]);
        // The carried count is clamped to what its 16-bit field can hold.
        setCarried(s, std::min<unsigned>(unsigned(after.bombs), unsigned(kCarriedMask)));
    }
    step.changed = true;
    step.transported = o.transported;
    // The end cell, which after a transporter is the landing cell rather than the target cell.
    setPosition(s, {o.endX, o.endY});
    return step;
}

} // namespace virelda::levelcheck
