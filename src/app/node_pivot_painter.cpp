#include "app/node_pivot_painter.h"

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QString>

#include <utility>
#include <vector>

#include "model/model3do.h"
#include "render/node_pivots.h"
#include "render/renderer.h"

namespace spindrel {

void PaintNodePivots(QPainter& painter, const T3DO& model, const T3DORenderer& camera,
                     double width, double height) {
    const std::vector<TNodePivot> pivots = NodePivots(model);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    // Dark outlines and a shadow under the names keep them readable on any background.
    const QColor shade(0, 0, 0, 200);
    // The names first, then the markers over them, so that a long name beside a crowded
    // joint never hides where another node turns.
    std::vector<std::pair<QPointF, QString>> shown;
    for (const TNodePivot& pivot : pivots) {
        double x = 0.0;
        double y = 0.0;
        // Far outside the picture (a hostile file's huge numbers) nothing would show.
        const double margin = 100.0;
        if (!ProjectToPicture(camera, width, height, pivot.position, x, y) || !(x > -margin) ||
            !(x < width + margin) || !(y > -margin) || !(y < height + margin)) {
            continue;
        }
        shown.emplace_back(QPointF(x, y), QString::fromStdString(pivot.name));
    }
    for (const auto& [at, name] : shown) {
        const QPointF text = at + QPointF(kPivotRadius + 3.0, -kPivotRadius);
        painter.setPen(shade);
        painter.drawText(text + QPointF(1.0, 1.0), name);
        painter.setPen(Qt::white);
        painter.drawText(text, name);
    }
    painter.setPen(QPen(shade, 1.0));
    painter.setBrush(kPivotColour);
    for (const auto& [at, name] : shown) {
        painter.drawEllipse(at, kPivotRadius, kPivotRadius);
    }
    painter.restore();
}

} // namespace spindrel
