#pragma once
// The world boss arena's painted map, under all its markers: the picture
// "kingdom_world_boss_map" filling the frame without smoothing, or plain
// black when the picture is missing. Read once per process.

#include <QImage>
#include <optional>

class QPainter;
class QRectF;

namespace WorldBossArenaMapBackground {

const std::optional<QImage>& image();
void paint(QPainter& painter, const QRectF& frame);
// With the picture given (absent: the black stand-in).
void paint(QPainter& painter, const QRectF& frame, const std::optional<QImage>& image);

}  // namespace WorldBossArenaMapBackground
