// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompactLevel.h"

#include <algorithm>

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

CompactLevel::CompactLevel(const LevelMap& map)
    : m_tiles(MapSize * MapSize)
    , m_item(MapSize * MapSize, -1)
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
            if (t == Tile::Bomb) {
                m_item[c] = int(m_bombCells.size());
                m_bombCells.push_back({x, y});
            } else if (t == Tile::LightWall) {
                m_item[c] = int(m_lightWallCells.size());
                m_lightWallCells.push_back({x, y});
            }
        }
    }
    m_bombWords = (bombCount() + 63) / 64;
    m_lightWords = (lightWallCount() + 63) / 64;
    m_bombWord0 = 1;
    m_lightWord0 = 1 + m_bombWords;
    m_words = 1 + m_bombWords + m_lightWords;
}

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
    setField(s, 0, kCoordMask, Word(p.x));
    setField(s, kYShift, kCoordMask, Word(p.y));
}

TileCode CompactLevel::tileAt(const Word* s, int x, int y) const
{
    if (!isInMap(y, x))
        return Tile::Darkness;
    const std::size_t c = cellIndex(x, y);
    const TileCode t = m_tiles[c];
    // A switch clears only rows and columns 1 to 99.
    const bool switchable = x >= 1 && x <= 99 && y >= 1 && y <= 99;
    switch (t) {
    case Tile::LightWall:
        return lightWallBlown(s, m_item[c]) ? TileCode(Tile::Floor) : t;
    case Tile::Bomb:
        return bombTaken(s, m_item[c]) ? TileCode(Tile::Floor) : t;
    case Tile::RedLaserVertical:
    case Tile::RedLaserHorizontal:
        return switchable && (lasersOff(s) & 1) ? TileCode(Tile::Floor) : t;
    case Tile::BlueLaserHorizontal:
    case Tile::BlueLaserVertical:
        return switchable && (lasersOff(s) & 2) ? TileCode(Tile::Floor) : t;
    default:
        return t;
    }
}

namespace {

struct StateBoard {
    const CompactLevel& level;
    const Word* s;
    TileCode tile(int x, int y) const { return level.tileAt(s, x, y); }
    bool warpTarget(int x, int y, int& destX, int& destY) const { return level.warpTarget(x, y, destX, destY); }
};

Walker walkerOf(const Word* s)
{
    Walker w;
    const Position p = CompactLevel::position(s);
    w.x = p.x;
    w.y = p.y;
    const unsigned keys = CompactLevel::keys(s);
    for (int c = 0; c < 3; ++c)
        w.hasKey[c] = (keys >> c) & 1u;
    w.bombs = int(CompactLevel::carried(s));
    return w;
}

} // namespace

CompactLevel::Step CompactLevel::apply(Word* s, Press press) const
{
    Step step;
    const Walker walker = walkerOf(s);
    if (press == Press::Bomb) {
        const PressOutcome o = decideBombCommand(walker);
        if (!o.bombSet)
            return step;
        // The explosion: every light wall of the 3 x 3 block round the bomb becomes floor.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (tileAt(s, o.tx + dx, o.ty + dy) == Tile::LightWall)
                    blowLightWall(s, m_item[cellIndex(o.tx + dx, o.ty + dy)]);
        setCarried(s, carried(s) - 1);
        step.changed = true;
        step.bombSet = true;
        return step;
    }

    const PressOutcome o = decideKeyPress(StateBoard{*this, s}, walker, keyCode(press));
    switch (o.kind) {
    case PressKind::Refused:
    case PressKind::Message:
    case PressKind::BombCommand:
        return step;
    case PressKind::Switch: {
        const unsigned off = lasersOff(s) | (o.laser == LaserColour::Red ? 1u : 2u);
        step.changed = off != lasersOff(s);
        setLasersOff(s, off);
        return step;
    }
    case PressKind::Exit:
        step.won = true;
        return step;
    case PressKind::Move:
        break;
    }
    switch (o.pickUp) {
    case PickUp::GreenKey:
        setKeys(s, keys(s) | 1u);
        break;
    case PickUp::RedKey:
        setKeys(s, keys(s) | 2u);
        break;
    case PickUp::VioletKey:
        setKeys(s, keys(s) | 4u);
        break;
    case PickUp::Bomb:
        takeBomb(s, m_item[cellIndex(o.tx, o.ty)]);
        setCarried(s, std::min<unsigned>(carried(s) + 1, unsigned(kCarriedMask)));
        break;
    case PickUp::None:
        break;
    }
    step.changed = true;
    step.transported = o.transported;
    setPosition(s, {o.endX, o.endY});
    return step;
}

} // namespace virelda::levelcheck
