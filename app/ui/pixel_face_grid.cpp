#include "app/ui/pixel_face_grid.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace PixelFaceGrid {
namespace {

// One axis of the design grid, in font units: where cell 0 starts, the size
// of a cell, and how far the bold weight grows a shape past its last cell.
struct Axis {
  double origin;
  double period;
  double growth;
};
constexpr Axis kAcross{61, 88.5, 38.5};
constexpr Axis kUp{-11, 256.0 / 3, 51};
// How far from a grid line a coordinate still counts as on it.
constexpr double kTolerance = 4;

// Where the coordinates of an axis land, in whole pixels at one size.
class AxisFit {
 public:
  AxisFit(const Axis& axis, double pixelsPerUnit)
      : axis_(axis),
        scale_(std::max(1.0, axis.period * pixelsPerUnit) / axis.period),
        offset_(axis.origin * pixelsPerUnit - axis.origin * scale_) {}

  // `v` in pixels; `limit` is the last pixel a shape's far edge at `v` may
  // reach before the ink that follows it across a gap.
  int operator()(double v, int limit = INT_MAX) const {
    const double cells = (v - axis_.origin) / axis_.period;
    const int k = int(std::floor(cells));
    const double rest = v - (axis_.origin + k * axis_.period);
    if (rest <= kTolerance) return start(k);
    if (rest >= axis_.period - kTolerance) return start(k + 1);
    // A shape's far edge: grown as far as the size allows, but a gap of the
    // design stays at least a pixel wide and the shape keeps its last cell.
    if (std::abs(rest - axis_.growth) <= kTolerance)
      return std::max(start(k), std::min(nearest(axis_.origin + k * axis_.period + axis_.growth), limit));
    return nearest(v);
  }

  // Where `v` falls, in pixels, before it is put on a whole one.
  double mapped(double v) const { return offset_ + v * scale_; }

 private:
  int nearest(double v) const { return int(std::floor(mapped(v) + 0.5)); }
  int start(int k) const { return nearest(axis_.origin + k * axis_.period); }

  Axis axis_;
  double scale_;   // pixels per unit, a cell never under one pixel
  double offset_;  // keeps the grid's origin where the plain scale puts it
};

quint16 u16(const QByteArray& d, qsizetype at) {
  return at + 2 <= d.size() ? qFromBigEndian<quint16>(d.constData() + at) : 0;
}
qint16 s16(const QByteArray& d, qsizetype at) { return qint16(u16(d, at)); }
quint32 u32(const QByteArray& d, qsizetype at) {
  return at + 4 <= d.size() ? qFromBigEndian<quint32>(d.constData() + at) : 0;
}
void put16(QByteArray& d, qsizetype at, quint16 v) { qToBigEndian<quint16>(v, d.data() + at); }
void put32(QByteArray& d, qsizetype at, quint32 v) { qToBigEndian<quint32>(v, d.data() + at); }
void append16(QByteArray& d, quint16 v) {
  const qsizetype at = d.size();
  d.resize(at + 2);
  put16(d, at, v);
}

struct Point {
  double x, y;
  bool onCurve;
};
using Contour = QList<Point>;

struct Glyphs {
  const QByteArray& glyf;
  QList<quint32> offsets;  // numGlyphs + 1

  QByteArray data(int glyph) const {
    if (glyph < 0 || glyph + 1 >= offsets.size() || offsets[glyph + 1] <= offsets[glyph]) return {};
    return glyf.mid(offsets[glyph], offsets[glyph + 1] - offsets[glyph]);
  }

  // The glyph's contours, its components' put in place.
  std::optional<QList<Contour>> contours(int glyph, int depth = 0) const {
    const QByteArray g = data(glyph);
    if (g.isEmpty()) return QList<Contour>{};
    if (g.size() < 10 || depth > 8) return std::nullopt;
    const int count = s16(g, 0);
    return count >= 0 ? simple(g, count) : composite(g, depth);
  }

 private:
  static std::optional<QList<Contour>> simple(const QByteArray& g, int count) {
    qsizetype at = 10;
    QList<int> ends;
    for (int i = 0; i < count; ++i, at += 2) ends.append(u16(g, at));
    const int points = ends.isEmpty() ? 0 : ends.last() + 1;
    at += 2 + u16(g, at);
    QList<quint8> flags;
    while (flags.size() < points) {
      if (at >= g.size()) return std::nullopt;
      const quint8 flag = quint8(g[at++]);
      flags.append(flag);
      if (flag & 0x08) {
        if (at >= g.size()) return std::nullopt;
        for (int repeat = quint8(g[at++]); repeat > 0 && flags.size() < points; --repeat) flags.append(flag);
      }
    }
    QList<double> xs, ys;
    for (const auto& [shortBit, sameBit, out] : {std::tuple{0x02, 0x10, &xs}, std::tuple{0x04, 0x20, &ys}}) {
      int value = 0;
      for (const quint8 flag : flags) {
        if (flag & shortBit) {
          if (at >= g.size()) return std::nullopt;
          const int delta = quint8(g[at++]);
          value += (flag & sameBit) ? delta : -delta;
        } else if (!(flag & sameBit)) {
          if (at + 2 > g.size()) return std::nullopt;
          value += s16(g, at);
          at += 2;
        }
        out->append(value);
      }
    }
    QList<Contour> contours;
    int first = 0;
    for (const int end : ends) {
      if (end < first || end >= points) return std::nullopt;
      Contour contour;
      for (int i = first; i <= end; ++i) contour.append({xs[i], ys[i], bool(flags[i] & 0x01)});
      contours.append(contour);
      first = end + 1;
    }
    return contours;
  }

  std::optional<QList<Contour>> composite(const QByteArray& g, int depth) const {
    QList<Contour> placed;
    qsizetype at = 10;
    for (quint16 flags = 0x20; flags & 0x20;) {
      if (at + 4 > g.size()) return std::nullopt;
      flags = u16(g, at);
      const int component = u16(g, at + 2);
      at += 4;
      const bool words = flags & 0x01;
      const double dx = words ? s16(g, at) : qint8(g[at]);
      const double dy = words ? s16(g, at + 2) : qint8(g[at + 1]);
      at += words ? 4 : 2;
      // Components placed by matching points are not part of this face.
      if (!(flags & 0x02)) return std::nullopt;
      double xx = 1, xy = 0, yx = 0, yy = 1;
      const auto f2dot14 = [&](qsizetype p) { return s16(g, p) / 16384.0; };
      if (flags & 0x08) {
        xx = yy = f2dot14(at);
        at += 2;
      } else if (flags & 0x40) {
        xx = f2dot14(at), yy = f2dot14(at + 2);
        at += 4;
      } else if (flags & 0x80) {
        xx = f2dot14(at), xy = f2dot14(at + 2), yx = f2dot14(at + 4), yy = f2dot14(at + 6);
        at += 8;
      }
      const std::optional<QList<Contour>> parts = contours(component, depth + 1);
      if (!parts) return std::nullopt;
      for (Contour contour : *parts) {
        for (Point& p : contour) p = {xx * p.x + yx * p.y + dx, xy * p.x + yy * p.y + dy, p.onCurve};
        placed.append(contour);
      }
    }
    return placed;
  }
};

// For each far edge of the glyph's ink along an axis (the right side of a
// stroke across, its top up), the last pixel it may reach: one short of the
// nearest near edge that faces it across a gap. TrueType keeps the ink on the
// right of a contour's way: a side drawn upwards has ink after it across,
// one drawn rightwards has ink under it.
QHash<double, int> farEdgeLimits(const QList<Contour>& contours, bool across, const AxisFit& fit) {
  struct Side {
    double at, from, to;
    bool near;  // the ink starts there, going up the axis
  };
  QList<Side> sides;
  for (const Contour& c : contours)
    for (qsizetype i = 0; i < c.size(); ++i) {
      const Point& a = c[i];
      const Point& b = c[(i + 1) % c.size()];
      const double along = across ? b.y - a.y : b.x - a.x, aside = across ? b.x - a.x : b.y - a.y;
      if (std::abs(aside) > 0.5 || std::abs(along) < 0.5) continue;
      const double from = across ? std::min(a.y, b.y) : std::min(a.x, b.x);
      const double to = across ? std::max(a.y, b.y) : std::max(a.x, b.x);
      sides.append({across ? a.x : a.y, from, to, across ? along > 0 : along < 0});
    }
  QHash<double, int> limits;
  for (const Side& far : sides) {
    if (far.near) continue;
    for (const Side& next : sides) {
      if (!next.near || next.at <= far.at || next.to <= far.from || next.from >= far.to) continue;
      const int limit = fit(next.at) - 1;
      const auto known = limits.constFind(far.at);
      if (known == limits.constEnd() || limit < *known) limits.insert(far.at, limit);
    }
  }
  return limits;
}

struct Span {
  double low, high;
};
Span spanOf(const Contour& contour, bool across) {
  Span span{INFINITY, -INFINITY};
  for (const Point& p : contour) {
    const double v = across ? p.x : p.y;
    span = {std::min(span.low, v), std::max(span.high, v)};
  }
  return span;
}

// The glyphs of the letters the face draws with a mark above them (â, é, ï,
// Ô…): those its Unicode character map gives to a letter whose canonical
// decomposition holds a mark drawn above.
QSet<int> lettersWithMarkAbove(const QByteArray& cmap) {
  const auto markAbove = [](char16_t c) {
    if (!QChar::isLetter(c) || QChar::decompositionTag(c) != QChar::Canonical) return false;
    const QString parts = QString(QChar(c)).normalized(QString::NormalizationForm_D);
    return std::any_of(parts.begin() + 1, parts.end(),
                       [](QChar part) { return part.combiningClass() == 230; });
  };
  QSet<int> glyphs;
  for (int i = 0, count = u16(cmap, 2); i < count; ++i) {
    const qsizetype record = 4 + 8 * i;
    const quint16 platform = u16(cmap, record), encoding = u16(cmap, record + 2);
    const quint32 at = u32(cmap, record + 4);
    if (!(platform == 0 || (platform == 3 && encoding == 1)) || u16(cmap, at) != 4) continue;
    const int segments = u16(cmap, at + 6) / 2;
    const qsizetype ends = at + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                    offsets = deltas + 2 * segments;
    for (int s = 0; s < segments; ++s) {
      const quint16 first = u16(cmap, starts + 2 * s), last = u16(cmap, ends + 2 * s);
      const quint16 delta = u16(cmap, deltas + 2 * s), offset = u16(cmap, offsets + 2 * s);
      for (quint32 c = first; c <= last && c < 0xFFFF; ++c) {
        if (!markAbove(char16_t(c))) continue;
        quint16 glyph = quint16(c + delta);
        if (offset != 0) {
          glyph = u16(cmap, offsets + 2 * s + offset + 2 * qsizetype(c - first));
          if (glyph != 0) glyph = quint16(glyph + delta);
        }
        if (glyph != 0) glyphs.insert(glyph);
      }
    }
  }
  return glyphs;
}

bool overlap(Span a, Span b) { return a.low < b.high && b.low < a.high; }

// The glyph's pieces, each the contours of a shape and of the holes in it.
QList<QList<int>> piecesOf(const QList<Contour>& contours) {
  QList<int> piece(contours.size());
  std::iota(piece.begin(), piece.end(), 0);
  const auto root = [&](int i) {
    while (piece[i] != i) i = piece[i] = piece[piece[i]];
    return i;
  };
  for (int a = 0; a < contours.size(); ++a)
    for (int b = a + 1; b < contours.size(); ++b)
      if (overlap(spanOf(contours[a], true), spanOf(contours[b], true)) &&
          overlap(spanOf(contours[a], false), spanOf(contours[b], false)))
        piece[root(b)] = root(a);
  QMap<int, QList<int>> pieces;
  for (int i = 0; i < contours.size(); ++i) pieces[root(i)].append(i);
  return pieces.values();
}

Span spanOf(const QList<Contour>& contours, const QList<int>& which, bool across) {
  Span span{INFINITY, -INFINITY};
  for (const int i : which) {
    const Span one = spanOf(contours[i], across);
    span = {std::min(span.low, one.low), std::max(span.high, one.high)};
  }
  return span;
}

// A mark above a letter as the regular weight draws it: a grid of cells
// `unitX` by `unitY` units, row 0 at the bottom, and which of them hold ink.
// The bold weight grows each cell by the growth of each axis.
struct Mark {
  int cols = 0, rows = 0;
  double unitX = 0, unitY = 0;
  QList<bool> ink;  // row by row from the bottom
  bool at(int c, int r) const { return c >= 0 && r >= 0 && c < cols && r < rows && ink[r * cols + c]; }
};

// The accents are drawn on half cells. The mark whose bold outline `piece`
// is, read back as those cells; none when the outline is no such drawing (a
// slanted side, a size off the half cells, a hole).
std::optional<Mark> markOf(const QList<Contour>& piece) {
  QList<double> xs, ys;
  for (const Contour& c : piece)
    for (qsizetype i = 0; i < c.size(); ++i) {
      const Point& a = c[i];
      const Point& b = c[(i + 1) % c.size()];
      if (!a.onCurve || (std::abs(a.x - b.x) > 0.5 && std::abs(a.y - b.y) > 0.5)) return std::nullopt;
      xs.append(a.x), ys.append(a.y);
    }
  if (xs.isEmpty()) return std::nullopt;
  for (QList<double>* v : {&xs, &ys}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  // Ink by the winding of the sides drawn upwards and downwards to the right.
  const auto inkAt = [&](double x, double y) {
    int winding = 0;
    for (const Contour& c : piece)
      for (qsizetype i = 0; i < c.size(); ++i) {
        const Point& a = c[i];
        const Point& b = c[(i + 1) % c.size()];
        if (a.x > x && std::abs(a.x - b.x) <= 0.5 && (a.y <= y) != (b.y <= y)) winding += b.y > a.y ? 1 : -1;
      }
    return winding != 0;
  };
  Mark mark;
  mark.unitX = kAcross.period / 2, mark.unitY = kUp.period / 2;
  const double cols = (xs.last() - xs.first() - kAcross.growth) / mark.unitX;
  const double rows = (ys.last() - ys.first() - kUp.growth) / mark.unitY;
  mark.cols = int(std::lround(cols)), mark.rows = int(std::lround(rows));
  if (mark.cols < 1 || mark.rows < 1 || std::abs(cols - mark.cols) * mark.unitX > kTolerance ||
      std::abs(rows - mark.rows) * mark.unitY > kTolerance)
    return std::nullopt;
  // A cell, grown by the bold weight, in units.
  const auto grown = [&](int c, int r) {
    return std::pair{Span{xs.first() + c * mark.unitX, xs.first() + (c + 1) * mark.unitX + kAcross.growth},
                     Span{ys.first() + r * mark.unitY, ys.first() + (r + 1) * mark.unitY + kUp.growth}};
  };
  const auto within = [](double v, Span s, double margin) {
    return v > s.low + margin && v < s.high - margin;
  };
  // The outline cut along all its coordinates: each small rectangle is ink or
  // not as a whole; a cell holds ink when every one its grown shape covers does.
  for (int r = 0; r < mark.rows; ++r)
    for (int c = 0; c < mark.cols; ++c) {
      const auto [across, up] = grown(c, r);
      bool ink = true;
      for (qsizetype i = 0; i + 1 < xs.size() && ink; ++i)
        for (qsizetype j = 0; j + 1 < ys.size() && ink; ++j) {
          const double x = (xs[i] + xs[i + 1]) / 2, y = (ys[j] + ys[j + 1]) / 2;
          if (within(x, across, kTolerance) && within(y, up, kTolerance)) ink = inkAt(x, y);
        }
      mark.ink.append(ink);
    }
  // Those cells grown must give the outline back.
  for (qsizetype i = 0; i + 1 < xs.size(); ++i)
    for (qsizetype j = 0; j + 1 < ys.size(); ++j) {
      const double x = (xs[i] + xs[i + 1]) / 2, y = (ys[j] + ys[j + 1]) / 2;
      bool covered = false;
      for (int r = 0; r < mark.rows && !covered; ++r)
        for (int c = 0; c < mark.cols && !covered; ++c) {
          const auto [across, up] = grown(c, r);
          covered = mark.at(c, r) && within(x, across, 0) && within(y, up, 0);
        }
      if (covered != inkAt(x, y)) return std::nullopt;
    }
  // Half cells that go two by two make the face's own cells (the dots of an "ä").
  bool whole = mark.cols % 2 == 0 && mark.rows % 2 == 0;
  for (int r = 0; r < mark.rows && whole; ++r)
    for (int c = 0; c < mark.cols && whole; ++c) whole = mark.at(c, r) == mark.at(c & ~1, r & ~1);
  if (whole) {
    Mark cells{mark.cols / 2, mark.rows / 2, mark.unitX * 2, mark.unitY * 2, {}};
    for (int r = 0; r < cells.rows; ++r)
      for (int c = 0; c < cells.cols; ++c) cells.ink.append(mark.at(2 * c, 2 * r));
    return cells;
  }
  return mark;
}

// The mark with its two lowest rows drawn as one: its shape in fewer rows
// (an acute's slant two pixels high).
Mark withFewerRows(const Mark& mark) {
  Mark fewer{mark.cols, mark.rows - 1, mark.unitX, mark.unitY, {}};
  for (int r = 0; r < fewer.rows; ++r)
    for (int c = 0; c < mark.cols; ++c)
      fewer.ink.append(r == 0 ? mark.at(c, 0) || mark.at(c, 1) : mark.at(c, r + 1));
  return fewer;
}

// The mark in whole pixels, its lower left corner at (0, 0), each of its cells
// a pixel: the design's cells are smaller than that, and drawn to the nearest
// pixel they lose the shape (a circumflex drawn as a dot). Each run of ink is
// then grown by `growX` and `growY` pixels but a pixel short of the next, and
// across only where a mark drawn symmetric stays so.
QList<Contour> markPixels(const Mark& mark, int growX, int growY) {
  const int width = mark.cols + growX, height = mark.rows + growY;
  QList<bool> ink(width * height, false);
  const auto cell = [&](int x, int y) -> bool& { return ink[y * width + x]; };
  for (int r = 0; r < mark.rows; ++r)
    for (int c = 0; c < mark.cols; ++c) cell(c, r) = mark.at(c, r);
  const auto symmetric = [&](int right) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x <= right; ++x)
        if (cell(x, y) != cell(right - x, y)) return false;
    return true;
  };
  const auto grow = [&](int lines, int length, int by, const auto& at) {
    for (int line = 0; line < lines; ++line)
      for (int i = length - 1; i >= 0; --i) {
        if (!at(line, i) || (i + 1 < length && at(line, i + 1))) continue;
        int next = i + 1;
        while (next < length && !at(line, next)) ++next;
        for (int j = i + 1; j <= std::min(i + by, next < length ? next - 2 : length - 1); ++j)
          at(line, j) = true;
      }
  };
  if (growX > 0) {
    const bool wasSymmetric = symmetric(mark.cols - 1);
    const QList<bool> regular = ink;
    grow(height, width, growX, [&](int y, int x) -> bool& { return cell(x, y); });
    if (wasSymmetric && !symmetric(width - 1)) ink = regular;
  }
  grow(width, height, growY, [&](int x, int y) -> bool& { return cell(x, y); });
  // One rectangle for each run of a row, over the rows that repeat it.
  QList<Contour> out;
  for (int y = 0; y < height;) {
    int next = y + 1;
    while (next < height && std::equal(&ink[y * width], &ink[y * width] + width, &ink[next * width])) ++next;
    for (int x = 0; x < width;) {
      if (!cell(x, y)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < width && cell(end, y)) ++end;
      out.append({{double(x), double(y), true},
                  {double(x), double(next), true},
                  {double(end), double(next), true},
                  {double(end), double(y), true}});
      x = end;
    }
    y = next;
  }
  return out;
}

// Pieces the design places off its grid (the two dots of an "ï", centred
// over the stem) can meet once fitted: a piece that lay wholly beyond
// another along an axis is moved on until a pixel lies between them again.
// Each piece is where the design has it and the fitted contours that draw it.
struct Placed {
  Span across, up;
  QList<int> contours;
};
void keepApart(const QList<Placed>& pieces, QList<Contour>& fitted) {
  for (const bool across : {true, false}) {
    const auto design = [&](int i) { return across ? pieces[i].across : pieces[i].up; };
    QList<int> order(pieces.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return design(a).low < design(b).low; });
    for (const int later : order)
      for (const int earlier : order) {
        if (earlier == later) break;
        if (design(earlier).high + kTolerance > design(later).low) continue;
        const double short_ = spanOf(fitted, pieces[earlier].contours, across).high + 1 -
                              spanOf(fitted, pieces[later].contours, across).low;
        if (short_ <= 0) continue;
        for (const int c : pieces[later].contours)
          for (Point& p : fitted[c]) (across ? p.x : p.y) += short_;
      }
  }
}

// A simple glyph of these contours, without instructions.
QByteArray encoded(const QList<Contour>& contours, int& xMin, int& yMin, int& xMax, int& yMax) {
  QByteArray out;
  if (contours.isEmpty()) return out;
  xMin = yMin = INT_MAX, xMax = yMax = INT_MIN;
  for (const Contour& c : contours)
    for (const Point& p : c) {
      xMin = std::min(xMin, int(p.x)), xMax = std::max(xMax, int(p.x));
      yMin = std::min(yMin, int(p.y)), yMax = std::max(yMax, int(p.y));
    }
  for (const int v : {int(contours.size()), xMin, yMin, xMax, yMax}) append16(out, quint16(qint16(v)));
  int end = -1;
  for (const Contour& c : contours) append16(out, quint16(end += int(c.size())));
  append16(out, 0);
  for (const Contour& c : contours)
    for (const Point& p : c) out.append(char(p.onCurve ? 0x01 : 0x00));
  for (const bool across : {true, false}) {
    int last = 0;
    for (const Contour& c : contours)
      for (const Point& p : c) {
        const int v = int(across ? p.x : p.y);
        append16(out, quint16(qint16(v - last)));
        last = v;
      }
  }
  while (out.size() % 4) out.append('\0');
  return out;
}

QByteArray utf16(const QString& text) {
  QByteArray out;
  for (const QChar c : text) append16(out, c.unicode());
  return out;
}

// The name table with the family's names replaced by `family`'s.
QByteArray renamed(const QByteArray& name, const QString& family) {
  struct Record {
    quint16 platform, encoding, language, id;
    QByteArray text;
  };
  QList<Record> records;
  const int count = u16(name, 2), strings = u16(name, 4);
  for (int i = 0; i < count; ++i) {
    const qsizetype r = 6 + 12 * i;
    const quint16 id = u16(name, r + 6);
    // Family, unique, full and PostScript names, and their typographic kin.
    if (QList<quint16>{1, 3, 4, 6, 16, 17, 18, 21, 22, 25}.contains(id)) continue;
    records.append({u16(name, r), u16(name, r + 2), u16(name, r + 4), id,
                    name.mid(strings + u16(name, r + 10), u16(name, r + 8))});
  }
  QString postScript = family;
  postScript.remove(u' ');
  for (const auto& [id, text] : {std::pair{quint16(1), family},
                                 {quint16(3), family + QStringLiteral(" Bold")},
                                 {quint16(4), family + QStringLiteral(" Bold")},
                                 {quint16(6), postScript + QStringLiteral("-Bold")}})
    records.append({3, 1, 0x409, id, utf16(text)});
  std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
    return std::tie(a.platform, a.encoding, a.language, a.id) <
           std::tie(b.platform, b.encoding, b.language, b.id);
  });
  QByteArray out, texts;
  append16(out, 0);
  append16(out, quint16(records.size()));
  append16(out, quint16(6 + 12 * records.size()));
  for (const Record& r : records) {
    for (const quint16 v :
         {r.platform, r.encoding, r.language, r.id, quint16(r.text.size()), quint16(texts.size())})
      append16(out, v);
    texts += r.text;
  }
  return out + texts;
}

quint32 checksum(const QByteArray& table) {
  quint32 sum = 0;
  QByteArray padded = table;
  while (padded.size() % 4) padded.append('\0');
  for (qsizetype i = 0; i < padded.size(); i += 4) sum += u32(padded, i);
  return sum;
}

QByteArray assembled(const QMap<QByteArray, QByteArray>& tables) {
  const int count = int(tables.size());
  int power = 1, log = 0;
  while (power * 2 <= count) power *= 2, ++log;
  QByteArray out(4, '\0');
  put32(out, 0, 0x00010000);
  for (const int v : {count, power * 16, log, count * 16 - power * 16}) append16(out, quint16(v));
  const qsizetype directory = out.size();
  out.resize(directory + 16 * count);
  qsizetype at = out.size(), headAt = -1;
  int i = 0;
  for (auto it = tables.constBegin(); it != tables.constEnd(); ++it, ++i) {
    const qsizetype record = directory + 16 * i;
    std::copy_n(it.key().constData(), 4, out.data() + record);
    put32(out, record + 4, checksum(it.value()));
    put32(out, record + 8, quint32(at));
    put32(out, record + 12, quint32(it.value().size()));
    if (it.key() == "head") headAt = at;
    out += it.value();
    while (out.size() % 4) out.append('\0');
    at = out.size();
  }
  if (headAt >= 0) put32(out, headAt + 8, 0xB1B0AFBA - checksum(out));
  return out;
}

// The font's tables by tag; none when it is no TrueType font this reads.
std::optional<QMap<QByteArray, QByteArray>> tablesOf(const QByteArray& font) {
  if (font.size() < 12 || u32(font, 0) != 0x00010000) return std::nullopt;
  QMap<QByteArray, QByteArray> tables;
  for (int i = 0, count = u16(font, 4); i < count; ++i) {
    const qsizetype record = 12 + 16 * i;
    if (record + 16 > font.size()) return std::nullopt;
    const quint32 at = u32(font, record + 8), length = u32(font, record + 12);
    if (qint64(at) + length > font.size()) return std::nullopt;
    tables.insert(font.mid(record, 4), font.mid(at, length));
  }
  return tables;
}

}  // namespace

QString fittedFamily(int pixelSize) { return QStringLiteral("Pixelify Sans Grid %1").arg(pixelSize); }

QByteArray withoutLigatures(const QByteArray& font) {
  std::optional<QMap<QByteArray, QByteArray>> tables = tablesOf(font);
  if (!tables || !tables->contains("head") || (*tables)["head"].size() < 54) return {};
  tables->remove("GSUB");
  put16((*tables)["head"], 8, 0), put16((*tables)["head"], 10, 0);  // checkSumAdjustment, set once assembled
  return assembled(*tables);
}

QByteArray fitted(const QByteArray& font, int pixelSize, const QString& family) {
  if (pixelSize < 1) return {};
  std::optional<QMap<QByteArray, QByteArray>> read = tablesOf(font);
  if (!read) return {};
  QMap<QByteArray, QByteArray>& tables = *read;
  for (const char* needed : {"head", "maxp", "loca", "glyf", "hhea", "hmtx", "name"})
    if (!tables.contains(needed)) return {};
  QByteArray& head = tables["head"];
  QByteArray& maxp = tables["maxp"];
  QByteArray& hhea = tables["hhea"];
  QByteArray& hmtx = tables["hmtx"];
  if (head.size() < 54 || maxp.size() < 32 || hhea.size() < 36) return {};
  const int unitsPerEm = u16(head, 18), glyphCount = u16(maxp, 4), metrics = u16(hhea, 34);
  const bool longOffsets = s16(head, 50) == 1;
  if (unitsPerEm == 0 || metrics == 0 || metrics > glyphCount || hmtx.size() < 2 * glyphCount + 2 * metrics)
    return {};
  const QByteArray& loca = tables["loca"];
  Glyphs glyphs{tables["glyf"], {}};
  for (int i = 0; i <= glyphCount; ++i)
    glyphs.offsets.append(longOffsets ? u32(loca, 4 * i) : 2 * quint32(u16(loca, 2 * i)));

  const double pixelsPerUnit = double(pixelSize) / unitsPerEm;
  const AxisFit across(kAcross, pixelsPerUnit), up(kUp, pixelsPerUnit);
  const auto units = [&](int pixels) { return int(std::lround(double(pixels) * unitsPerEm / pixelSize)); };
  const QSet<int> accented = lettersWithMarkAbove(tables.value("cmap"));
  // A mark's strokes, a cell grown by the bold weight, as thick as the design
  // makes them at this size: the pixels its cell of one pixel is grown by.
  const auto grownBy = [&](double unit, double growth) {
    return std::max(0, int(std::lround((unit + growth) * pixelsPerUnit)) - 1);
  };
  // The line's box stops there; ink above it is cut.
  const int ascent = int(std::lround(s16(hhea, 4) * pixelsPerUnit));

  QByteArray glyf, newLoca, newHmtx;
  int maxPoints = 0, maxContours = 0, widest = 0;
  int fontXMin = INT_MAX, fontYMin = INT_MAX, fontXMax = INT_MIN, fontYMax = INT_MIN;
  for (int i = 0; i < glyphCount; ++i) {
    std::optional<QList<Contour>> contours = glyphs.contours(i);
    if (!contours) return {};
    const QList<Contour> design = *contours;
    int advancePixels = across(u16(hmtx, 4 * std::min(i, metrics - 1)));
    // The ink of the next letter starts a pixel or more after the advance.
    const int lastPixel = advancePixels + across(kAcross.origin) - 1;
    QHash<double, int> acrossLimits = farEdgeLimits(design, true, across);
    for (const Contour& c : design)
      for (const Point& p : c)
        acrossLimits.insert(p.x, std::min(acrossLimits.value(p.x, INT_MAX), lastPixel));
    const QHash<double, int> upLimits = farEdgeLimits(design, false, up);
    for (Contour& c : *contours)
      for (Point& p : c)
        p = {double(across(p.x, acrossLimits.value(p.x, INT_MAX))),
             double(up(p.y, upLimits.value(p.y, INT_MAX))), p.onCurve};
    // The marks above a letter: those whose cells fall under a pixel are
    // drawn again in pixels of their own, in place of the contours fitted
    // with the letter.
    struct MarkPiece {
      QList<int> contours;
      Span across, up;
      std::optional<Mark> redrawn;
      int growY = 0;
    };
    QList<MarkPiece> marks;
    if (accented.contains(i)) {
      const QList<QList<int>> all = piecesOf(design);
      for (const QList<int>& piece : all) {
        const Span pieceAcross = spanOf(design, piece, true), pieceUp = spanOf(design, piece, false);
        bool over = false, above = true;
        for (const QList<int>& other : all) {
          if (other == piece || !overlap(spanOf(design, other, true), pieceAcross)) continue;
          over = true;
          above = above && spanOf(design, other, false).high + kTolerance <= pieceUp.low;
        }
        if (!over || !above) continue;
        QList<Contour> outline;
        for (const int c : piece) outline.append(design[c]);
        std::optional<Mark> mark = markOf(outline);
        if (mark && mark->unitX * pixelsPerUnit >= 1 && mark->unitY * pixelsPerUnit >= 1) mark.reset();
        marks.append({piece, pieceAcross, pieceUp, mark, mark ? grownBy(mark->unitY, kUp.growth) : 0});
      }
    }
    // The glyph drawn so, its pieces kept apart; which marks rise above the
    // line's ascent; and the contours of its marks.
    QList<Contour> drawn;
    QList<int> markContours;
    const auto draw = [&] {
      drawn.clear();
      markContours.clear();
      QList<Placed> pieces;
      QSet<int> replaced;
      QList<int> placedAt(marks.size(), -1);
      for (qsizetype m = 0; m < marks.size(); ++m) {
        const MarkPiece& mark = marks[m];
        if (!mark.redrawn) continue;
        QList<Contour> pixels =
            markPixels(*mark.redrawn, grownBy(mark.redrawn->unitX, kAcross.growth), mark.growY);
        QList<int> every(pixels.size());
        std::iota(every.begin(), every.end(), 0);
        const Span ink = spanOf(pixels, every, true);
        // Centred where the design centres it, its foot where the design has it.
        const int dx = int(std::floor(across.mapped((mark.across.low + mark.across.high) / 2) -
                                      (ink.low + ink.high) / 2 + 0.5));
        const int dy = up(mark.up.low);
        placedAt[m] = int(pieces.size());
        pieces.append({mark.across, mark.up, {}});
        for (Contour& c : pixels) {
          for (Point& p : c) p.x += dx, p.y += dy;
          pieces.last().contours.append(int(drawn.size()));
          markContours.append(int(drawn.size()));
          drawn.append(c);
        }
        for (const int c : mark.contours) replaced.insert(c);
      }
      QSet<int> inMarks;
      for (const MarkPiece& mark : marks)
        if (!mark.redrawn)
          for (const int c : mark.contours) inMarks.insert(c);
      for (int c = 0; c < design.size(); ++c) {
        if (replaced.contains(c)) continue;
        if (inMarks.contains(c)) markContours.append(int(drawn.size()));
        pieces.append({spanOf(design[c], true), spanOf(design[c], false), {int(drawn.size())}});
        drawn.append((*contours)[c]);
      }
      keepApart(pieces, drawn);
      QList<int> high;
      for (qsizetype m = 0; m < marks.size(); ++m)
        if (placedAt[m] >= 0 && spanOf(drawn, pieces[placedAt[m]].contours, false).high > ascent)
          high.append(int(m));
      return high;
    };
    // A mark that rises above the ascent, where a line's box would cut it, is
    // drawn without its growth up, then in fewer rows, else as fitted with its
    // letter.
    for (QList<int> high = draw(); !high.isEmpty(); high = draw())
      for (const int h : high) {
        MarkPiece& mark = marks[h];
        if (mark.growY > 0)
          mark.growY = 0;
        else if (mark.redrawn->rows > 1)
          mark.redrawn = withFewerRows(*mark.redrawn);
        else
          mark.redrawn.reset();
      }
    // The marks keep a pixel from the letters beside: within the letter's own
    // room, or, wider than it (the two dots over an "ï"), with the letter
    // widened by what they need on each side.
    if (!markContours.isEmpty()) {
      const Span span = spanOf(drawn, markContours, true);
      const int first = across(kAcross.origin);
      if (span.high - span.low <= lastPixel - first) {
        const double shift = span.high > lastPixel ? lastPixel - span.high : std::max(0.0, first - span.low);
        for (const int c : markContours)
          for (Point& p : drawn[c]) p.x += shift;
      } else {
        const double before = first - span.low;
        for (Contour& c : drawn)
          for (Point& p : c) p.x += std::max(0.0, before);
        advancePixels += int(std::max(0.0, before) + std::max(0.0, span.high - lastPixel));
      }
    }
    *contours = drawn;
    int points = 0;
    for (const Contour& c : *contours) points += int(c.size());
    for (Contour& c : *contours)
      for (Point& p : c) p = {double(units(int(p.x))), double(units(int(p.y))), p.onCurve};
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    append16(newLoca, 0);
    newLoca.resize(newLoca.size() + 2);
    put32(newLoca, newLoca.size() - 4, quint32(glyf.size()));
    glyf += encoded(*contours, xMin, yMin, xMax, yMax);
    if (!contours->isEmpty()) {
      fontXMin = std::min(fontXMin, xMin), fontYMin = std::min(fontYMin, yMin);
      fontXMax = std::max(fontXMax, xMax), fontYMax = std::max(fontYMax, yMax);
    }
    maxPoints = std::max(maxPoints, points), maxContours = std::max(maxContours, int(contours->size()));
    // Rounded up: a glyph's place, summed from advances, never falls short of
    // the whole pixel its outline is drawn from.
    const int fittedAdvance = int(std::ceil(double(advancePixels) * unitsPerEm / pixelSize));
    widest = std::max(widest, fittedAdvance);
    if (i < metrics) append16(newHmtx, quint16(fittedAdvance));
    append16(newHmtx, quint16(qint16(xMin)));
  }
  append16(newLoca, 0);
  newLoca.resize(newLoca.size() + 2);
  put32(newLoca, newLoca.size() - 4, quint32(glyf.size()));

  tables["glyf"] = glyf;
  tables["loca"] = newLoca;
  tables["hmtx"] = newHmtx;
  put16(head, 8, 0), put16(head, 10, 0);  // checkSumAdjustment, set once assembled
  if (fontXMin <= fontXMax) {
    for (const auto& [at, v] : {std::pair{36, fontXMin}, {38, fontYMin}, {40, fontXMax}, {42, fontYMax}})
      put16(head, at, quint16(qint16(v)));
  }
  put16(head, 50, 1);
  put16(maxp, 6, quint16(maxPoints));
  put16(maxp, 8, quint16(maxContours));
  for (const int at : {10, 12, 28, 30}) put16(maxp, at, 0);  // no composite left
  put16(hhea, 10, quint16(widest));
  tables["name"] = renamed(tables["name"], family);
  // Hinting programs, if any, were written for the outlines replaced here;
  // the ligatures ("fi", "fl") are cells of their own, drawn as one odd
  // glyph in place of the two letters a title asks for.
  for (const char* dropped : {"fpgm", "prep", "cvt ", "hdmx", "LTSH", "VDMX", "GSUB"}) tables.remove(dropped);
  return assembled(tables);
}

}  // namespace PixelFaceGrid
