#pragma once
// Small pictures drawn once and kept, by what they show and the device's
// pixel ratio: a label, a glyph or a badge drawn at every frame is then
// copied, not measured, shaped and filled anew. `Key` names everything the
// picture depends on (with `==` and a `qHash`); past `capacity` pictures the
// whole set is dropped, which only a long run of changing labels reaches.

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <cmath>
#include <utility>

template <class Key>
class KeptPictures {
 public:
  struct Kept {
    QImage image;
    QSizeF size;  // as measured, in points (the image is rounded up to whole pixels)
  };

  explicit KeptPictures(qsizetype capacity = 512) : capacity_(capacity) {}

  // The picture of `key`, drawn the first time through `draw` into a
  // transparent picture of `size()` points at `ratio` (`size` is called
  // only then, so a measure it makes is made once).
  template <class Size, class Draw>
  const Kept& picture(const Key& key, qreal ratio, Size&& size, Draw&& draw) {
    return picture(key, ratio, 0, 0, std::forward<Size>(size), std::forward<Draw>(draw));
  }

  // Draws the picture of `key` with its origin at `at`, drawn for the part
  // of a device pixel `at` falls on (to 1/64), so that it looks as if drawn
  // in place: `draw` paints around the origin, within `bounds` (points,
  // relative to the origin).
  template <class Draw>
  void paintAt(QPainter& painter, const Key& key, QPointF at, const QRectF& bounds, Draw&& draw) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPointF device = (at + bounds.topLeft()) * ratio;
    const QPointF whole(std::floor(device.x()), std::floor(device.y()));
    const QPointF part = device - whole;
    const int fx = int(std::lround(part.x() * 64)), fy = int(std::lround(part.y() * 64));
    const auto& kept = picture(
        key, ratio, fx, fy, [&] { return bounds.size() + QSizeF(1, 1) / ratio; },
        [&](QPainter& p) {
          p.translate(QPointF(fx, fy) / 64.0 / ratio - bounds.topLeft());
          draw(p);
        });
    painter.drawImage(whole / ratio, kept.image);
  }

  qsizetype count() const { return pictures_.size(); }

 private:
  struct Full {
    Key key;
    qreal ratio;
    int fx = 0, fy = 0;
    bool operator==(const Full&) const = default;
    friend size_t qHash(const Full& f, size_t seed = 0) { return qHashMulti(seed, f.key, f.ratio, f.fx, f.fy); }
  };

  template <class Size, class Draw>
  const Kept& picture(const Key& key, qreal ratio, int fx, int fy, Size&& size, Draw&& draw) {
    const Full full{key, ratio, fx, fy};
    if (const auto found = pictures_.constFind(full); found != pictures_.cend()) return *found;
    if (pictures_.size() >= capacity_) pictures_.clear();
    Kept kept{QImage(), size()};
    kept.image = QImage(int(std::ceil(kept.size.width() * ratio)), int(std::ceil(kept.size.height() * ratio)),
                        QImage::Format_ARGB32_Premultiplied);
    kept.image.setDevicePixelRatio(ratio);
    kept.image.fill(Qt::transparent);
    QPainter painter(&kept.image);
    draw(painter);
    painter.end();
    return *pictures_.insert(full, std::move(kept));
  }

  qsizetype capacity_;
  QHash<Full, Kept> pictures_;
};
