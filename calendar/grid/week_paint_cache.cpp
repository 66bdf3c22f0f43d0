#include "calendar/grid/week_paint_cache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <bit>
#include <cmath>
#include <cstring>

#include "app/ui/theme.h"
#include "platform/threads/worker_pool.h"

namespace {

// Device rows per band: an antialiased fill has up to three spans a row,
// an image blit one, and the raster engine threads from 96 spans on.
constexpr int kFillRows = 24;
constexpr int kBlitRows = 64;
// An antialiased shape's row may hold a span for each pixel of its rounded
// corners, up to about eight.
constexpr int kShapeRows = 8;

// A cache is dropped whole past this many entries, far more than a page
// shows; it only bounds what a long-lived page collects.
constexpr qsizetype kMaxEntries = 4096;
// Laid-out lines hold their glyphs: fewer of them.
constexpr qsizetype kMaxLaidLines = 1024;

QString lineKey(const QString& text, WeekPaintCache::Face face, double elideWidth) {
  // A prefix of one length, so that no two keys read alike.
  QString key;
  key.reserve(text.size() + 8);
  WeekPaintCache::appendKey(key, quint64(face));
  WeekPaintCache::appendKey(key, quint64(qRound64(elideWidth * 64)));
  return key += text;
}

}  // namespace

WeekPaintCache::WeekPaintCache() {
  // Theme's fonts are matched against the font database on each call: build
  // them once.
  fonts_ = {Theme::body(9, true), Theme::body(10, true), Theme::body(8),        Theme::body(9),
            Theme::body(8, true), Theme::body(7, true),  Theme::body(10, true), Theme::display(15),
            Theme::body(12),      Theme::body(12, true)};
  // A face's height is measured when first asked: measuring loads the face
  // on this thread, a few for each page (those of the blocks are drawn on
  // the pool for a crowded one, the zones' captions only with zones shown).
  lineHeights_ = QList<double>(fonts_.size(), -1);
}

WeekPaintCache WeekPaintCache::withFacesOf(const WeekPaintCache& other) {
  WeekPaintCache out{NoFaces{}};
  for (QFont font : other.fonts_) {
    // A change of the copy gives it data of its own, which the font's
    // engines are then looked up for on this thread alone.
    font.setFamilies(font.families());
    out.fonts_.append(font);
  }
  out.lineHeights_ = other.lineHeights_;
  return out;
}

const QFont& WeekPaintCache::font(Face face) const { return fonts_.at(int(face)); }

double WeekPaintCache::lineHeight(Face face) const {
  double& height = lineHeights_[int(face)];
  if (height < 0) height = QFontMetricsF(font(face)).height();
  return height;
}

double WeekPaintCache::advance(const QString& text, Face face) { return line(text, face, -1).advance; }

const WeekPaintCache::Line& WeekPaintCache::line(const QString& text, Face face, double elideWidth) {
  if (elideWidth >= 0) {
    // A line narrower than its room is not elided: the whole line serves at
    // every such width. Elision compares widths in 64ths of a point, hence
    // the margin; a line that close to its room is elided as asked.
    const Line& whole = line(text, face, -1);
    if (whole.advance <= elideWidth - 1.0 / 32) return whole;
  }
  const QString key = lineKey(text, face, elideWidth);
  if (const auto it = lines_.constFind(key); it != lines_.constEnd()) return *it;
  if (lines_.size() >= kMaxEntries) lines_.clear();
  const QFont& f = font(face);
  const QFontMetricsF metrics(f);
  const QString shown = elideWidth >= 0 ? metrics.elidedText(text, Qt::ElideRight, elideWidth) : text;
  Line entry;
  entry.text = QStaticText(shown);
  entry.text.setTextFormat(Qt::PlainText);
  entry.text.prepare(QTransform(), f);
  entry.advance = metrics.horizontalAdvance(shown);
  return *lines_.insert(key, entry);
}

const QStringList& WeekPaintCache::titleLines(const QString& text, Face face, double firstWidth, double width,
                                              int maxLines) {
  // A width to the last bit: a line breaks or elides differently a fraction
  // of a point apart. A prefix of one length, as in lineKey().
  QString key;
  key.reserve(text.size() + 12);
  appendKey(key, quint64(face) << 32 | quint32(maxLines));
  appendKey(key, firstWidth);
  appendKey(key, width);
  key += text;
  if (const auto it = titles_.constFind(key); it != titles_.constEnd()) return *it;
  if (titles_.size() >= kMaxEntries) titles_.clear();
  if (maxLines == 1 && !text.isEmpty()) {
    // A title on one line narrower than its room is that line at every such
    // width (see line()).
    const QString whole = TitleText::oneLine(text);
    if (line(whole, face, -1).advance <= firstWidth - 1.0 / 32) return *titles_.insert(key, {whole});
  } else if (maxLines != 1 && !text.contains(QLatin1Char('\n'))) {
    // A title that fits its first line with room to spare is that line
    // at every such width. A line breaks where its text and the overhang
    // of its last glyph pass the width; the overhang is far less than the
    // room asked for.
    if (laidLine(text, face).naturalWidth() <= firstWidth - 2) return *titles_.insert(key, {text.trimmed()});
  }
  return *titles_.insert(key, TitleText::lines(text, font(face), firstWidth, width, maxLines));
}

const TitleText::LaidLine& WeekPaintCache::laidLine(const QString& line, Face face) {
  const QString key = QChar(char16_t(face)) + line;
  auto it = laidLines_.constFind(key);
  if (it == laidLines_.constEnd()) {
    if (laidLines_.size() >= kMaxLaidLines) laidLines_.clear();
    it = laidLines_.insert(key, std::make_shared<const TitleText::LaidLine>(line, font(face)));
  }
  return **it;
}

void WeekPaintCache::drawTitleLine(QPainter& p, const QPointF& topLeft, const QString& line, Face face) {
  laidLine(line, face).draw(p, topLeft);
}

void WeekPaintCache::drawText(QPainter& p, const QRectF& box, const QString& text, Face face,
                              Qt::Alignment align, bool elide) {
  const Line& entry = line(text, face, elide ? box.width() : -1);
  const double height = lineHeight(face);
  double x = box.x();
  if (align & Qt::AlignRight)
    x = box.right() - entry.advance;
  else if (align & Qt::AlignHCenter)
    x = box.x() + (box.width() - entry.advance) / 2;
  const QPointF topLeft(x, box.y() + (box.height() - height) / 2);
  p.setFont(font(face));
  // drawText clips a line that does not fit its box, and only then.
  const bool clip = box.width() < entry.advance || box.height() < height;
  if (clip) {
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
  }
  p.drawStaticText(topLeft, entry.text);
  if (clip) p.restore();
}

namespace {

// Whether pictures can be blitted pixel for pixel: a translation and a
// uniform scale only.
bool alignedToPixels(const QTransform& device) {
  return device.type() <= QTransform::TxScale && device.m11() == device.m22() && device.m11() > 0;
}

// The device pixels of a picture of `size` points at `scale`, offset by
// `fraction` 64ths of a device pixel, with one pixel of margin on each side
// for the antialiased fringe.
QSize pixelsOf(const QSizeF& size, QPointF fraction, double scale) {
  return {int(std::ceil(size.width() * scale + fraction.x())) + 2,
          int(std::ceil(size.height() * scale + fraction.y())) + 2};
}
QSize pixelsOf(const QSizeF& size, QPoint fraction, double scale) {
  return pixelsOf(size, QPointF(fraction) / 64.0, scale);
}

// Draws on the canvas at that offset, in device pixels.
void drawOn(QImage& canvas, const QSizeF& size, QPointF fraction, double scale,
            const WeekPaintCache::Draw& draw) {
  QPainter ip(&canvas);
  ip.setRenderHint(QPainter::Antialiasing);
  ip.translate(1 + fraction.x(), 1 + fraction.y());
  ip.scale(scale, scale);
  draw(ip, QRectF(QPointF(0, 0), size));
}

// The same drawn band by band of whole device rows over the canvas's top
// `pixels`, so that no fill of a rounded shape reaches the raster engine's
// thread pool: for a piece of a card, rows are few and wake-ups cost more
// than the pixels. Each band rasterises the whole shape again, so where the
// engine blends on this thread alone the piece is one band.
void drawInBands(QImage& canvas, QSize pixels, const QSizeF& size, QPoint fraction, double scale,
                 const WeekPaintCache::Draw& draw) {
  QPainter ip(&canvas);
  ip.setRenderHint(QPainter::Antialiasing);
  const int rows = WorkerPool::blendsOnItsOwn() ? pixels.height() : kShapeRows;
  for (int top = 0; top < pixels.height(); top += rows) {
    ip.save();
    ip.setClipRect(QRect(0, top, pixels.width(), rows));
    ip.translate(1 + fraction.x() / 64.0, 1 + fraction.y() / 64.0);
    ip.scale(scale, scale);
    draw(ip, QRectF(QPointF(0, 0), size));
    ip.restore();
  }
}

// Clears the canvas's top-left `pixels` to transparent, as a fresh picture
// starts.
void clearPart(QImage& canvas, QSize pixels) {
  uchar* const bits = canvas.bits();
  for (int row = 0; row < pixels.height(); ++row)
    std::memset(bits + qsizetype(row) * canvas.bytesPerLine(), 0, size_t(pixels.width()) * 4);
}

// The whole points a stretched drawing (see WeekPaintCache::Stretched) of
// `size` leaves out of its middle, across and down: whole device columns
// and rows at a whole scale. None when it cannot be stretched.
QSizeF spareOf(const QSizeF& size, double scale, const WeekPaintCache::Stretched& base) {
  const double spare = std::max(0.0, std::floor(size.height() - (2 * base.edge + 4)));
  const double spareX = base.columnsAlike ? std::max(0.0, std::floor(size.width() - (2 * base.edge + 4))) : 0;
  if (scale != std::round(scale) || (spare < 1 && spareX < 1)) return {};
  return {spareX, spare};
}

// The picture of the stretched drawing from that of its small piece, the
// size rasterise would give, put at the canvas's top-left corner: the middle
// row (and column) of the piece lies more than an edge from both of its
// ends, in the part whose rows (and columns) are alike, and is repeated.
void stretchIn(QImage& canvas, const QImage& piece, int extraX, int extra) {
  const int middle = piece.height() / 2;
  const int centre = piece.width() / 2;
  uchar* const bits = canvas.bits();
  const qsizetype stride = canvas.bytesPerLine();
  const size_t rowBytes = size_t(piece.width() + extraX) * 4;
  for (int row = 0; row < piece.height() + extra; ++row) {
    auto* out = reinterpret_cast<quint32*>(bits + row * stride);
    // The middle row's copies are that row again.
    if (row > middle && row <= middle + extra) {
      std::memcpy(out, bits + middle * stride, rowBytes);
      continue;
    }
    const int from = row <= middle ? row : row - extra;
    const auto* in = reinterpret_cast<const quint32*>(piece.constScanLine(from));
    std::copy(in, in + centre + 1, out);
    std::fill_n(out + centre + 1, extraX, in[centre]);
    std::copy(in + centre + 1, in + piece.width(), out + centre + 1 + extraX);
  }
}

// The device pixel a rect's corner falls in, and the fraction of a pixel
// (in 64ths, as rasterisation counts) it lies inside it.
struct Placement {
  QPoint pixel;
  QPoint fraction;
};
Placement placement(const QTransform& device, const QPointF& corner) {
  const QPointF at = device.map(corner);
  const QPointF whole(std::floor(at.x()), std::floor(at.y()));
  return {whole.toPoint(), QPoint(qRound((at.x() - whole.x()) * 64), qRound((at.y() - whole.y()) * 64))};
}

// The part of a device pixel a corner falls on, to the last bit.
QPointF exactFraction(const QTransform& device, const QPointF& corner) {
  const QPointF at = device.map(corner);
  return at - QPointF(std::floor(at.x()), std::floor(at.y()));
}

// An offset in 64ths as one number for a key.
quint64 packed(QPoint fraction) { return quint64(quint32(fraction.x())) << 32 | quint32(fraction.y()); }

// Blits the part of the picture inside `visible` (device pixels) with its
// top-left pixel at the device pixel `origin`, in bands where the engine
// would split a larger blend.
void blit(QPainter& p, const QImage& picture, QPoint origin, const QRect& visible) {
  const QTransform device = p.deviceTransform();
  const QRect part = QRect(origin, picture.size()).intersected(visible).translated(-origin);
  if (part.isEmpty()) return;
  const QTransform toLogical = device.inverted();
  const int band = WorkerPool::blendsOnItsOwn() ? part.height() : kBlitRows;
  for (int row = part.top(); row <= part.bottom(); row += band) {
    const int rows = qMin(band, part.bottom() + 1 - row);
    p.drawImage(toLogical.map(QPointF(origin + QPoint(part.left(), row))), picture,
                QRectF(part.left(), row, part.width(), rows));
  }
}

}  // namespace

const QImage* WeekPaintCache::Shelf::find(const QString& key) {
  if (const auto it = now.constFind(key); it != now.constEnd()) return &*it;
  const auto old = before.find(key);
  if (old == before.end()) return nullptr;
  const QImage& kept = put(key, *old);
  before.erase(old);
  return &kept;
}

const QImage& WeekPaintCache::Shelf::put(const QString& key, const QImage& picture) {
  if (now.size() >= kMaxEntries) now.clear();
  return *now.insert(key, picture);
}

void WeekPaintCache::Shelf::age() {
  before = std::move(now);
  now.clear();
}

QImage& WeekPaintCache::canvas(int level, QSize pixels) {
  // Grown at the end only, which keeps the canvases of the levels below,
  // and their painters, where they are.
  while (canvases_.size() <= size_t(level)) canvases_.emplace_back();
  QImage& canvas = canvases_[size_t(level)];
  if (canvas.width() < pixels.width() || canvas.height() < pixels.height())
    canvas = QImage(pixels.expandedTo(canvas.size()), QImage::Format_ARGB32_Premultiplied);
  return canvas;
}

QSize WeekPaintCache::putBase(int level, const QSizeF& size, QPoint fraction, double scale,
                              const Stretched& base) {
  // Named, the small piece a picture is stretched from is kept: pieces
  // depend on the fractions of the size alone, so blocks of other lengths,
  // or a column a few points wider, share them. Stretching a kept piece
  // costs a copy, so whole pictures are not kept beside their blocks.
  const bool named = !base.key.isEmpty();
  const auto keyOf = [&](const QSizeF& of) {
    QString key = base.key;
    key.reserve(base.key.size() + 17);
    key += QLatin1Char('@');
    appendKey(key, of.width());
    appendKey(key, of.height());
    appendKey(key, packed(fraction));
    appendKey(key, scale);
    return key;
  };
  const QSizeF spare = spareOf(size, scale, base);
  const QSizeF small = size - spare;
  const QString key = named ? keyOf(small) : QString();
  const QImage* kept = named ? bases_.find(key) : nullptr;
  QImage piece;
  if (kept) {
    piece = *kept;
  } else {
    const QSize pixels = pixelsOf(spare.isNull() ? size : small, fraction, scale);
    QImage& on = canvas(level, pixels);
    clearPart(on, pixels);
    if (spare.isNull())
      drawOn(on, size, fraction, scale, base.draw);
    else
      drawInBands(on, pixels, small, fraction, scale, base.draw);
    if (!named && spare.isNull()) return pixels;
    piece = on.copy(QRect(QPoint(0, 0), pixels));
    if (named) bases_.put(key, piece);
  }
  const QSize extra =
      spare.isNull() ? QSize(0, 0) : QSize(int(spare.width() * scale), int(spare.height() * scale));
  const QSize pixels = piece.size() + extra;
  stretchIn(canvas(level, pixels), piece, extra.width(), extra.height());
  return pixels;
}

std::optional<QString> WeekPaintCache::keptName(const QTransform& device, const QRectF& rect,
                                                const QString& key) {
  if (!alignedToPixels(device) || rect.isEmpty()) return std::nullopt;
  // A suffix of one length, so that no two keys and offsets read alike.
  QString name = key;
  name.reserve(key.size() + 9);
  name += QLatin1Char('@');
  appendKey(name, packed(placement(device, rect.topLeft()).fraction));
  appendKey(name, device.m11());
  return name;
}

std::optional<QString> WeekPaintCache::inPlaceName(const QTransform& device, const QRectF& rect,
                                                   const QString& key) {
  if (!alignedToPixels(device) || rect.isEmpty()) return std::nullopt;
  const QPointF fraction = exactFraction(device, rect.topLeft());
  QString name = key;
  name.reserve(key.size() + 13);
  name += QLatin1Char('#');
  appendKey(name, fraction.x());
  appendKey(name, fraction.y());
  appendKey(name, device.m11());
  return name;
}

bool WeekPaintCache::holdsKept(const QString& name) { return kept_.find(name) != nullptr; }

WeekPaintCache::Drawn WeekPaintCache::takeDrawn() {
  return {std::exchange(kept_.now, {}), std::exchange(lasting_.now, {}), std::exchange(bases_.now, {})};
}

void WeekPaintCache::adopt(const Drawn& drawn) {
  for (const auto& [shelf, pictures] :
       {std::pair{&kept_, &drawn.kept}, {&lasting_, &drawn.lasting}, {&bases_, &drawn.bases}})
    for (auto it = pictures->cbegin(); it != pictures->cend(); ++it) shelf->put(it.key(), it.value());
}

void WeekPaintCache::draw(QPainter& p, const QRectF& rect, const QString& key, const Draw& draw,
                          const Stretched* base, Shelf& into, bool inPlace) {
  const QTransform device = p.deviceTransform();
  const std::optional<QString> name = inPlace ? inPlaceName(device, rect, key) : keptName(device, rect, key);
  if (!name) {
    p.save();
    if (base) base->draw(p, rect);
    draw(p, rect);
    p.restore();
    return;
  }
  const double scale = device.m11();
  const Placement at = placement(device, rect.topLeft());
  const QPointF fraction = inPlace ? exactFraction(device, rect.topLeft()) : QPointF(at.fraction) / 64.0;
  const QString& full = *name;
  const QImage* picture = into.find(full);
  if (!picture) {
    // Drawn on a canvas kept from one picture to the next, with its paint
    // engine, and copied out: a paint engine set up and torn down for each
    // block costs more than its pixels. A picture drawn while another is
    // (a sprite on a card) takes the canvas of the next level.
    const int level = depth_++;
    QSize pixels;
    if (base) {
      pixels = putBase(level, rect.size(), at.fraction, scale, *base);
    } else {
      pixels = pixelsOf(rect.size(), fraction, scale);
      clearPart(canvas(level, pixels), pixels);
    }
    QImage& on = canvas(level, pixels);
    drawOn(on, rect.size(), fraction, scale, draw);
    --depth_;
    QImage drawn = on.copy(QRect(QPoint(0, 0), pixels));
    drawn.setDevicePixelRatio(scale);
    picture = &into.put(full, drawn);
  }
  const QPoint origin = at.pixel - QPoint(1, 1);
  blit(p, *picture, origin, QRect(origin, picture->size()));
}

void WeekPaintCache::drawRasterised(QPainter& p, const QRectF& rect, const QString& key, const Draw& draw,
                                    const Stretched* base) {
  this->draw(p, rect, key, draw, base, pictures_);
}

void WeekPaintCache::drawKept(QPainter& p, const QRectF& rect, const QString& key, const Draw& draw,
                              const Stretched* base) {
  this->draw(p, rect, key, draw, base, kept_);
}

void WeekPaintCache::drawKeptInPlace(QPainter& p, const QRectF& rect, const QString& key, const Draw& draw) {
  this->draw(p, rect, key, draw, nullptr, kept_, true);
}

void WeekPaintCache::appendKey(QString& key, quint64 value) {
  const QChar units[] = {QChar(char16_t(value)), QChar(char16_t(value >> 16)), QChar(char16_t(value >> 32)),
                         QChar(char16_t(value >> 48))};
  key.append(units, 4);
}

void WeekPaintCache::appendKey(QString& key, double length) {
  appendKey(key, std::bit_cast<quint64>(length));
}

void WeekPaintCache::drawLasting(QPainter& p, const QRectF& rect, const QString& key, const Draw& draw) {
  this->draw(p, rect, key, draw, nullptr, lasting_);
}

void WeekPaintCache::drawBackdrop(QPainter& p, const QSizeF& size, const QString& key, const QRect& exposed,
                                  const Draw& draw) {
  const QTransform device = p.deviceTransform();
  if (!alignedToPixels(device)) {
    p.save();
    p.setClipRect(exposed, Qt::IntersectClip);
    draw(p, QRectF(QPointF(0, 0), size));
    p.restore();
    return;
  }
  const double scale = device.m11();
  const QString full = key + QLatin1Char('x') + QString::number(scale) + QLatin1Char('|') +
                       QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
  if (backdropKey_ != full) {
    // Opaque, so that blitting it is a copy rather than a blend.
    const QSize pixels(int(std::ceil(size.width() * scale)) + 2, int(std::ceil(size.height() * scale)) + 2);
    const size_t bytes = size_t(pixels.width()) * size_t(pixels.height()) * 4;
    if (backdropPixels_.size() < bytes) backdropPixels_.resize(bytes);
    backdrop_ = QImage(backdropPixels_.data(), pixels.width(), pixels.height(), pixels.width() * 4,
                       QImage::Format_RGB32);
    backdrop_.setDevicePixelRatio(scale);
    backdropRows_.assign(size_t(pixels.height()), false);
    backdropKey_ = full;
  }
  const QPoint origin = placement(device, QPointF(0, 0)).pixel - QPoint(1, 1);
  const QRect visible = device.mapRect(QRectF(exposed)).toAlignedRect();
  const QRect part = QRect(origin, backdrop_.size()).intersected(visible).translated(-origin);
  // The rows exposed for the first time, in one pass.
  int first = -1;
  int last = -1;
  for (int row = part.top(); row <= part.bottom(); ++row)
    if (!backdropRows_[size_t(row)]) {
      if (first < 0) first = row;
      last = row;
    }
  if (first >= 0) {
    // As a blank picture of that size would start, then drawn within those
    // rows: every pixel of them is the one a whole rasterisation gives.
    // The drawing covers the whole pixels of its area opaquely; only the
    // margin around them shows the blank.
    QImage start(1, 1, QImage::Format_RGB32);
    start.fill(Qt::transparent);
    const QRgb fill = start.pixel(0, 0);
    const int columns = int(std::floor(size.width() * scale));
    const int rows = int(std::floor(size.height() * scale));
    for (int row = first; row <= last; ++row) {
      QRgb* line = reinterpret_cast<QRgb*>(backdropPixels_.data()) + size_t(row) * size_t(backdrop_.width());
      if (row == 0 || row > rows) {
        std::fill_n(line, backdrop_.width(), fill);
      } else {
        line[0] = fill;
        std::fill(line + 1 + columns, line + backdrop_.width(), fill);
      }
    }
    {
      // Painted without the device pixel ratio the blit needs: the scale is
      // set here, as for every picture.
      QImage canvas(backdropPixels_.data(), backdrop_.width(), backdrop_.height(), backdrop_.bytesPerLine(),
                    QImage::Format_RGB32);
      QPainter ip(&canvas);
      ip.setClipRect(QRect(0, first, backdrop_.width(), last - first + 1));
      ip.setRenderHint(QPainter::Antialiasing);
      ip.translate(1, 1);
      ip.scale(scale, scale);
      draw(ip, QRectF(QPointF(0, 0), size));
    }
    std::fill(backdropRows_.begin() + first, backdropRows_.begin() + last + 1, true);
  }
  blit(p, backdrop_, origin, visible);
}

void WeekPaintCache::fillRows(QPainter& p, const QRectF& rect, const QColor& color) {
  const QTransform device = p.deviceTransform();
  if (!alignedToPixels(device) || rect.isEmpty() || WorkerPool::blendsOnItsOwn()) {
    p.fillRect(rect, color);
    return;
  }
  const double scale = device.m11();
  const double dy = device.dy();
  const auto band = [&](double y) { return int(std::floor((y * scale + dy) / kFillRows)); };
  const auto top = [&](int k) { return (k * kFillRows - dy) / scale; };
  const int last = band(rect.bottom()) - (top(band(rect.bottom())) >= rect.bottom() ? 1 : 0);
  for (int k = band(rect.top()); k <= last; ++k) {
    const double y0 = std::max(rect.top(), top(k));
    const double y1 = std::min(rect.bottom(), top(k + 1));
    if (y1 > y0) p.fillRect(QRectF(rect.left(), y0, rect.width(), y1 - y0), color);
  }
}

void WeekPaintCache::settle() {
  kept_.before.clear();
  bases_.before.clear();
}

void WeekPaintCache::clearPage() {
  clear();
  kept_.before.clear();
  // Laid-out lines hold their glyphs; another page has other titles.
  laidLines_.clear();
  // A canvas is as large as the largest picture drawn on it.
  if (depth_ == 0) canvases_.clear();
}

void WeekPaintCache::clear() {
  pictures_.now.clear();
  kept_.age();
  bases_.age();
}
