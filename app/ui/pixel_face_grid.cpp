#include "app/ui/pixel_face_grid.h"

#include <QHash>
#include <QList>
#include <QMap>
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
      : axis_(axis), scale_(std::max(1.0, axis.period * pixelsPerUnit) / axis.period),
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

 private:
  double mapped(double v) const { return offset_ + v * scale_; }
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
    for (const auto& [shortBit, sameBit, out] :
         {std::tuple{0x02, 0x10, &xs}, std::tuple{0x04, 0x20, &ys}}) {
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
        for (Point& p : contour)
          p = {xx * p.x + yx * p.y + dx, xy * p.x + yy * p.y + dy, p.onCurve};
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

// Pieces the design places off its grid (the two dots of an "ï", centred
// over the stem) can meet once fitted: a piece that lay wholly beyond
// another along an axis is moved on until a pixel lies between them again.
void keepApart(const QList<Contour>& design, QList<Contour>& fitted) {
  for (const bool across : {true, false}) {
    QList<int> order(design.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return spanOf(design[a], across).low < spanOf(design[b], across).low; });
    for (const int later : order)
      for (const int earlier : order) {
        if (earlier == later) break;
        if (spanOf(design[earlier], across).high + kTolerance > spanOf(design[later], across).low) continue;
        const double short_ = spanOf(fitted[earlier], across).high + 1 - spanOf(fitted[later], across).low;
        if (short_ <= 0) continue;
        for (Point& p : fitted[later]) (across ? p.x : p.y) += short_;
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
  for (const auto& [id, text] : {std::pair{quint16(1), family}, {quint16(3), family + QStringLiteral(" Bold")},
                                 {quint16(4), family + QStringLiteral(" Bold")},
                                 {quint16(6), postScript + QStringLiteral("-Bold")}})
    records.append({3, 1, 0x409, id, utf16(text)});
  std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
    return std::tie(a.platform, a.encoding, a.language, a.id) < std::tie(b.platform, b.encoding, b.language, b.id);
  });
  QByteArray out, texts;
  append16(out, 0);
  append16(out, quint16(records.size()));
  append16(out, quint16(6 + 12 * records.size()));
  for (const Record& r : records) {
    for (const quint16 v : {r.platform, r.encoding, r.language, r.id, quint16(r.text.size()), quint16(texts.size())})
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

  QByteArray glyf, newLoca, newHmtx;
  int maxPoints = 0, maxContours = 0, widest = 0;
  int fontXMin = INT_MAX, fontYMin = INT_MAX, fontXMax = INT_MIN, fontYMax = INT_MIN;
  for (int i = 0; i < glyphCount; ++i) {
    std::optional<QList<Contour>> contours = glyphs.contours(i);
    if (!contours) return {};
    const QList<Contour> design = *contours;
    const int advancePixels = across(u16(hmtx, 4 * std::min(i, metrics - 1)));
    // The ink of the next letter starts a pixel or more after the advance.
    const int lastPixel = advancePixels + across(kAcross.origin) - 1;
    QHash<double, int> acrossLimits = farEdgeLimits(design, true, across);
    for (const Contour& c : design)
      for (const Point& p : c) acrossLimits.insert(p.x, std::min(acrossLimits.value(p.x, INT_MAX), lastPixel));
    const QHash<double, int> upLimits = farEdgeLimits(design, false, up);
    int points = 0;
    for (Contour& c : *contours)
      for (Point& p : c)
        p = {double(across(p.x, acrossLimits.value(p.x, INT_MAX))), double(up(p.y, upLimits.value(p.y, INT_MAX))),
             p.onCurve},
        ++points;
    keepApart(design, *contours);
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
