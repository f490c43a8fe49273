// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pictures.h"

#include "Tiles.h"

namespace virelda {

namespace {

// Every picture is read from the ":/pictures/" prefix of the Qt resource system, not from a folder
// on disk. For example, "clock.png" becomes ":/pictures/clock.png".
QString picture(const QString& fileName)
{
    return QStringLiteral(":/pictures/") + fileName;
}

// Builds stem, number and ".png" under the picture prefix: "lamp" with 2 gives
// ":/pictures/lamp2.png". A number below 0 or at or above count gives an empty QString, so callers
// can test isEmpty() instead of loading a file that does not exist.
QString numbered(const char* stem, int number, int count)
{
    if (number < 0 || number >= count)
        return {};
    return picture(QStringLiteral("%1%2.png").arg(QLatin1String(stem)).arg(number));
}

} // namespace

QString tilePicturePath(int code)
{
    // Codes outside the table, and rows whose look is None (Unused24), get an empty path. The file
    // name comes from tilePictureName, so this path and the generator's output share one naming
    // rule.
    if (!isTileCode(code) || !tileInfo(code).hasPicture())
        return {};
    return picture(QString::fromStdString(tilePictureName(code)));
}

QString warpFramePath(int frame)
{
    return numbered("warp", frame, warpFrameCount);
}

QString lampPath(int frame)
{
    return numbered("lamp", frame, lampFrameCount);
}

QString keySlotPath(int i)
{
    return numbered("key", i, keySlotPictureCount);
}

QString clockIconPath()
{
    return picture(QStringLiteral("clock.png"));
}
QString eyeIconPath()
{
    return picture(QStringLiteral("eye.png"));
}
QString parchmentPath()
{
    return picture(QStringLiteral("parchment.png"));
}
QString windowIconPath()
{
    return picture(QStringLiteral("spikeball.png"));
}
QString desktopIconPath()
{
    return picture(QStringLiteral("spikeball-128.png"));
}
QString newGameHeadPath()
{
    return picture(QStringLiteral("head.png"));
}
QString helpBubblePath()
{
    return picture(QStringLiteral("helpbubble.png"));
}
QString quitBladesPath()
{
    return picture(QStringLiteral("quit.png"));
}
QString bombIconPath()
{
    return picture(QStringLiteral("bomb.png"));
}
QString emblemPath()
{
    return picture(QStringLiteral("emblem.png"));
}
QString globeIconPath()
{
    return picture(QStringLiteral("globe.png"));
}
QString marbleBackgroundPath()
{
    return picture(QStringLiteral("marble_back.png"));
}
QString weaponsPanelPath()
{
    return picture(QStringLiteral("weapons_panel.png"));
}
QString marblePanelPath()
{
    return picture(QStringLiteral("marble_panel.png"));
}
QString titleBackgroundPath()
{
    return picture(QStringLiteral("title_back.png"));
}

} // namespace virelda
