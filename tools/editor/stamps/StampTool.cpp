// SPDX-License-Identifier: GPL-3.0-or-later
#include "StampTool.h"

#include "MapView.h"

#include <QPainter>

namespace virelda::editor {

// The clicked cell becomes the stamp's top-left corner. stampEdits either returns the edits or
// fills refusal; on refusal the map stays unchanged and the reason is sent as a message. The edits
// go in as one replaceCells call, which is a single undo step.
void StampTool::press(CellPosition cell)
{
    const std::optional<Stamp>& stamp = m_view.stamp();
    if (!stamp) {
        emit m_view.message(QStringLiteral("Erst im Stempel-Fenster einen Stempel wählen."));
        return;
    }
    QString refusal;
    const auto edits = stampEdits(*stamp, cell, refusal);
    if (!edits) {
        emit m_view.message(refusal);
        return;
    }
    document().replaceCells(*edits, std::nullopt, QStringLiteral("Stempel setzen"));
}

// Objects are drawn at 60% opacity, offset from the hovered cell. Any that fall outside the level
// file's cells are skipped.
void StampTool::paintPreview(QPainter& painter) const
{
    const std::optional<Stamp>& stamp = m_view.stamp();
    const std::optional<CellPosition> corner = m_view.hoveredCell();
    if (!stamp || !corner)
        return;
    painter.setOpacity(0.6);
    for (const auto& [cell, object] : stamp->objects) {
        const CellPosition at{corner->x + cell.x, corner->y + cell.y};
        if (isLevelFileCell(at.x, at.y))
            painter.drawPixmap(m_view.cellRect(at).topLeft(), m_view.painter().picture(object.tile));
    }
    // Opacity is restored first so the frame is drawn opaque.
    painter.setOpacity(1.0);
    // The frame covers the stamp's full width and height, empty cells included. For example,
    // corner (3,4) with a 5×3 stamp spans cells (3,4) to (7,6). The one-pixel inset keeps the
    // 2-pixel pen inside those cells.
    const QRect frame =
        m_view.cellRect(*corner).united(m_view.cellRect({corner->x + stamp->width - 1, corner->y + stamp->height - 1}));
    painter.setPen(QPen(LinkColour, 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.adjusted(1, 1, -1, -1));
}

} // namespace virelda::editor
