/*
 * Turns the drawing commands of a part into pixels. renderArtPicture seeds one noise generator,
 * then draws a single image or a sheet of cells through renderCell. That runs the part on a
 * Canvas, and only afterwards applies the finish, the filter and the enlargement. Canvas
 * interprets commands one after another, calling itself for nested parts and conditions, with
 * variables and the painter's transform as its running state. Errors travel as a thrown Failure up
 * to renderArtPicture, which turns them into a message. The order of the noise draws is part of
 * the result: one draw more or less changes everything random after it in that picture.
 */
#include "tools/artgen/art_canvas.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <cmath>
#include <numbers>

#include "rules/core/fnv1a_wide.h"

namespace {

// Thrown from anywhere inside a Canvas and caught in renderArtPicture, so the drawing code needs
// no error returns.
struct Failure {
  QString message;
};

// splitmix64: small, fast and the same everywhere.
struct Noise {
  // Advances by a fixed step per call, wrapping at 64 bits; the output is mixed from it and never
  // fed back.
  quint64 state;
  quint64 next() {
    quint64 z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Gives 0 to n-1. For n of zero or less it returns 0 without a draw, so an empty range does not
  // move the sequence on.
  int below(int n) { return n <= 0 ? 0 : int(next() % quint64(n)); }
};

// Interprets the commands of one cell. It keeps a painter open on the image for its whole life, so
// it must be destroyed before other code works on that image.
class Canvas {
 public:
  Canvas(const ArtBook& book, QImage& image, QHash<QString, QString> vars, Noise& noise, double scale)
      : book_(book), image_(image), vars_(std::move(vars)), noise_(noise), painter_(&image) {
    // Shapes must have hard edges: finishSprite and "noise" treat a pixel that is not fully opaque
    // as lying outside the shape.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.scale(scale, scale);
    // Shapes are drawn by brush alone. "line" is the one command that sets a pen, and it takes it
    // away again.
    painter_.setPen(Qt::NoPen);
  }

  void run(const QList<ArtCommand>& commands, int depth = 0) {
    // Each "use", "scatter" and entered "if" adds one level, so a part that uses itself ends in an
    // error instead of a stack overflow.
    if (depth > 24) throw Failure{QStringLiteral("parts nest too deep")};
    for (const ArtCommand& c : commands) {
      // Set before each command, because fail() takes the place it reports from here.
      where_ = c.where;
      execute(c, depth);
    }
  }

 private:
  QString substitute(QString text) const {
    static const QRegularExpression braces(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    // Each pass replaces the first match, so a value that itself contains braces is expanded in
    // the next one. The limit of eight ends the loop for a variable that refers to itself.
    for (int guard = 0; guard < 8 && text.contains(u'{'); ++guard) {
      auto match = braces.match(text);
      if (!match.hasMatch()) break;
      const auto it = vars_.constFind(match.captured(1));
      if (it == vars_.constEnd()) fail(QStringLiteral("unknown variable \"%1\"").arg(match.captured(1)));
      text.replace(match.capturedStart(), match.capturedLength(), *it);
    }
    return text;
  }

  [[noreturn]] void fail(const QString& message) const {
    throw Failure{where_ + QStringLiteral(": ") + message};
  }

  // Integer expression: terms joined by + and -, factors by * and /.
  int number(const QString& raw) const {
    // Parsed by recursive descent, left to right without parentheses or spaces. With w=48 and
    // step=-2, "w/2+step" gives 24 + -2 = 22.
    const QString text = substitute(raw);
    qsizetype i = 0;
    const auto factor = [&]() -> int {
      bool negative = false;
      // A run of minus signs is accepted because substitution can produce one: "20-{step}" with
      // step=-2 becomes "20--2", which is 22.
      while (i < text.size() && text.at(i) == u'-') {
        negative = !negative;
        ++i;
      }
      const qsizetype start = i;
      while (i < text.size() && (text.at(i).isLetterOrNumber() || text.at(i) == u'_')) ++i;
      const QString token = text.mid(start, i - start);
      bool ok = false;
      int value = token.toInt(&ok);
      if (!ok) {
        // A token that is not a plain integer is looked up as a variable, so "w" and "{w}" both
        // work in a number.
        const auto it = vars_.constFind(token);
        if (it == vars_.constEnd()) fail(QStringLiteral("bad number \"%1\"").arg(raw));
        value = it->toInt(&ok);
        if (!ok) fail(QStringLiteral("variable \"%1\" is not a number").arg(token));
      }
      return negative ? -value : value;
    };
    const auto term = [&]() {
      int value = factor();
      while (i < text.size() && (text.at(i) == u'*' || text.at(i) == u'/')) {
        const QChar op = text.at(i++);
        const int rhs = factor();
        if (op == u'*')
          value *= rhs;
        else if (rhs == 0)
          fail(QStringLiteral("division by zero"));
        else
          value = int(std::floor(double(value) / rhs));
      }
      return value;
    };
    int value = term();
    while (i < text.size()) {
      const QChar op = text.at(i++);
      if (op != u'+' && op != u'-') fail(QStringLiteral("bad number \"%1\"").arg(raw));
      value = op == u'+' ? value + term() : value - term();
    }
    return value;
  }

  std::optional<QColor> colour(const QString& raw) const {
    const QString text = substitute(raw);
    // An empty result means "clear these pixels" and is no error; an unknown key or a malformed
    // colour fails instead.
    if (text == u"none") return std::nullopt;
    if (text.startsWith(u'#')) {
      const QColor c(text);
      if (!c.isValid()) fail(QStringLiteral("bad colour \"%1\"").arg(text));
      return c;
    }
    const auto c = paletteColour(book_, vars_.value(QStringLiteral("palette")), text);
    if (!c)
      fail(QStringLiteral("no colour \"%1\" in palette \"%2\"")
               .arg(text, vars_.value(QStringLiteral("palette"))));
    return c;
  }

  // Must come before the arguments are read, since QList::at() requires a valid index.
  void need(const ArtCommand& c, qsizetype count, bool orMore = false) const {
    if (c.args.size() < count || (!orMore && c.args.size() != count))
      fail(QStringLiteral("\"%1\" takes %2 arguments").arg(c.op).arg(count));
  }

  void paintWith(const std::optional<QColor>& c, const std::function<void()>& draw) {
    // Painting a transparent colour over a pixel in SourceOver mode would leave it as it was;
    // Clear mode really erases it. The mode is put back afterwards because later drawing relies on
    // SourceOver.
    painter_.setCompositionMode(c ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_Clear);
    painter_.setBrush(c ? *c : QColor(Qt::transparent));
    draw();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }

  QRect box(const ArtCommand& c, qsizetype from) const {
    return QRect(number(c.args.at(from)), number(c.args.at(from + 1)), number(c.args.at(from + 2)),
                 number(c.args.at(from + 3)));
  }

  QPolygon points(const ArtCommand& c, qsizetype from) const {
    // The coordinates after `from` must form whole pairs, at least one of them. "px C 1 2 3"
    // leaves three numbers and fails here, although it passes need().
    if ((c.args.size() - from) % 2 != 0 || c.args.size() - from < 2)
      fail(QStringLiteral("odd coordinate list"));
    QPolygon polygon;
    for (qsizetype k = from; k + 1 < c.args.size(); k += 2)
      polygon << QPoint(number(c.args.at(k)), number(c.args.at(k + 1)));
    return polygon;
  }

  void execute(const ArtCommand& c, int depth) {
    const QString& op = c.op;
    if (op == u"rect") {
      need(c, 5);
      const QRect r = box(c, 1);
      paintWith(colour(c.args.at(0)), [&] { painter_.drawRect(r); });
    } else if (op == u"oval") {
      need(c, 5);
      const QRect r = box(c, 1);
      paintWith(colour(c.args.at(0)), [&] { ovalRows(r); });
    } else if (op == u"px") {
      need(c, 3, true);
      const QPolygon p = points(c, 1);
      paintWith(colour(c.args.at(0)), [&] {
        for (const QPoint& q : p) painter_.drawRect(QRect(q, QSize(1, 1)));
      });
    } else if (op == u"poly") {
      // A colour and at least three points.
      need(c, 7, true);
      const QPolygon p = points(c, 1);
      paintWith(colour(c.args.at(0)), [&] { painter_.drawPolygon(p); });
    } else if (op == u"line") {
      need(c, 6, true);
      const int width = number(c.args.at(1));
      const QPolygon p = points(c, 2);
      const auto col = colour(c.args.at(0));
      painter_.setCompositionMode(col ? QPainter::CompositionMode_SourceOver
                                      : QPainter::CompositionMode_Clear);
      QPen pen(col ? *col : QColor(Qt::transparent));
      pen.setWidth(width);
      // Lines up to two pixels wide get square ends, so that their end points are covered; wider
      // ones get round ends.
      pen.setCapStyle(width > 2 ? Qt::RoundCap : Qt::SquareCap);
      pen.setJoinStyle(Qt::RoundJoin);
      painter_.setPen(pen);
      painter_.setBrush(Qt::NoBrush);
      painter_.drawPolyline(p);
      // Without this reset the shapes drawn next would get an outline in the line's colour.
      painter_.setPen(Qt::NoPen);
      painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else if (op == u"grid") {
      need(c, 2);
      const int x0 = number(c.args.at(0));
      const int y0 = number(c.args.at(1));
      for (qsizetype row = 0; row < c.rows.size(); ++row) {
        const QString& line = c.rows.at(row);
        for (qsizetype col = 0; col < line.size(); ++col) {
          const QChar ch = line.at(col);
          // A dot leaves the pixel as it is, whereas a legend character that stands for "none"
          // clears it.
          if (ch == u'.') continue;
          const auto key = book_.legend.constFind(ch);
          if (key == book_.legend.constEnd()) fail(QStringLiteral("no legend for \"%1\"").arg(ch));
          const auto col2 = colour(*key);
          paintWith(col2, [&] { painter_.drawRect(QRect(x0 + int(col), y0 + int(row), 1, 1)); });
        }
      }
    } else if (op == u"use") {
      // use PART [dx dy] [mirror] [scale=N/D]: the part's shapes are drawn
      // larger or smaller, still on whole pixels.
      QStringList args = c.args;
      double scale = 1;
      // The options are taken off the end, scale first and then mirror, so they only work in the
      // order the usage text gives. "scale=3/2" yields 1.5, and "scale=2" has an implied divisor
      // of 1.
      if (!args.isEmpty() && args.last().startsWith(QStringLiteral("scale="))) {
        const QStringList ratio = args.takeLast().mid(6).split(u'/');
        const int n = number(ratio.value(0));
        const int d = ratio.size() == 2 ? number(ratio.at(1)) : 1;
        if (n <= 0 || d <= 0) fail(QStringLiteral("bad scale"));
        scale = double(n) / d;
      }
      const bool mirror = !args.isEmpty() && args.last() == u"mirror";
      if (mirror) args.removeLast();
      if (args.size() != 1 && args.size() != 3) fail(QStringLiteral("use PART [dx dy] [mirror] [scale=N/D]"));
      const QString name = substitute(args.at(0));
      const auto part = book_.parts.constFind(name);
      if (part == book_.parts.constEnd()) fail(QStringLiteral("no part \"%1\"").arg(name));
      painter_.save();
      // Translating before scaling keeps dx and dy in the caller's units, whatever the scale of
      // the part.
      if (args.size() == 3) painter_.translate(number(args.at(1)), number(args.at(2)));
      // Mirroring turns the part about its own x = 0. With dx=24, a shape covering x from 3 to 5
      // lands on 19 to 21, so dx marks where the part's left edge ends up on the right.
      painter_.scale(mirror ? -scale : scale, scale);
      const QString saved = where_;
      run(*part, depth + 1);
      where_ = saved;
      painter_.restore();
    } else if (op == u"set") {
      need(c, 2);
      // Evaluated at once and stored as text, so "set n n+1" counts up. The variable stays set for
      // everything this canvas runs later, also after a "use" has returned.
      vars_.insert(c.args.at(0), QString::number(number(c.args.at(1))));
    } else if (op == u"if" || op == u"ifnot") {
      need(c, 2);
      const QStringList accepted = substitute(c.args.at(1)).split(u'|');
      // The first argument is the bare name of a variable; only the list of accepted values goes
      // through substitution.
      const bool holds = accepted.contains(vars_.value(c.args.at(0)));
      // One comparison serves both commands: "if" runs its body when the value matches, "ifnot"
      // when it does not.
      if (holds == (op == u"if")) run(c.body, depth + 1);
    } else if (op == u"fill") {
      need(c, 1);
      // Maps the image back into the current coordinates, so that the whole image is filled even
      // inside a moved or scaled part. The margin of one unit below makes up for rounding.
      const QRect all = painter_.transform().inverted().mapRect(QRect(image_.rect()));
      paintWith(colour(c.args.at(0)), [&] { painter_.drawRect(all.adjusted(-1, -1, 1, 1)); });
    } else if (op == u"gradient") {
      need(c, 6);
      gradient(colour(c.args.at(0)).value_or(Qt::transparent), colour(c.args.at(1)).value_or(Qt::transparent),
               box(c, 2));
    } else if (op == u"noise" || op == u"speckle") {
      // A last "on=C" keeps to the pixels of that colour: the texture of one
      // shape of a painted scene, not of its box.
      std::optional<QRgb> on;
      // Seven arguments are accepted only when the last is "on="; any other count must be exactly
      // six.
      if (c.args.size() == 7 && c.args.last().startsWith(QStringLiteral("on="))) {
        const auto ground = colour(c.args.last().mid(3));
        if (!ground) fail(QStringLiteral("\"on=\" takes a colour"));
        on = ground->rgba();
      } else {
        need(c, 6);
      }
      const auto col = colour(c.args.at(0));
      const int percent = number(c.args.at(1));
      // Over the image's own pixels, however the part is scaled.
      const QRect r = painter_.transform().mapRect(QRectF(box(c, 2))).toAlignedRect() & image_.rect();
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
          // The draw comes before the other tests, so the number of draws depends on the box alone
          // and not on what is already painted. With percent=30, the results 0 to 29 let a pixel
          // through.
          if (noise_.below(100) >= percent) continue;
          if (op == u"noise" && qAlpha(image_.pixel(x, y)) < 255) continue;
          // Compares the full value including alpha, so a pixel that was shaded or blended since
          // no longer counts as that colour.
          if (on && image_.pixel(x, y) != *on) continue;
          image_.setPixelColor(x, y, col.value_or(Qt::transparent));
        }
    } else if (op == u"stamp") {
      need(c, 5);
      const QString name = substitute(c.args.at(0));
      // Comes back completely rendered, with its own seed, finish and filter, so stamping does not
      // move this canvas's noise on.
      const QImage picture = stampImage(name);
      painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
      painter_.drawImage(QRectF(box(c, 1)), picture);
    } else if (op == u"scatter") {
      need(c, 6);
      const QString name = substitute(c.args.at(0));
      const auto part = book_.parts.constFind(name);
      if (part == book_.parts.constEnd()) fail(QStringLiteral("no part \"%1\"").arg(name));
      const int count = number(c.args.at(1));
      const QRect r = box(c, 2);
      // All spots are chosen before the first is painted, because painting draws from the same
      // noise. The stable sort leaves spots on the same row in the order they were chosen.
      QList<QPoint> spots;
      for (int k = 0; k < count; ++k)
        spots << QPoint(r.left() + noise_.below(r.width()), r.top() + noise_.below(r.height()));
      // Back to front, so that lower stamps overlap higher ones.
      std::stable_sort(spots.begin(), spots.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
      const QString saved = where_;
      for (const QPoint& spot : spots) {
        painter_.save();
        painter_.translate(spot);
        // Gives each copy a number from 0 to 3 that the part can test with "if", so that the
        // copies can differ.
        vars_.insert(QStringLiteral("variant"), QString::number(noise_.below(4)));
        run(*part, depth + 1);
        painter_.restore();
      }
      where_ = saved;
    } else {
      fail(QStringLiteral("unknown command \"%1\"").arg(op));
    }
  }

  // A filled ellipse as whole pixel rows: symmetric, so mirrored parts match.
  void ovalRows(const QRect& r) {
    // Each row is measured at its centre and loses the same whole number of pixels on both sides.
    // For 8 by 4, the top row has a half width of about 2.65, hence an inset of 1, and the rows
    // are 6, 8, 8 and 6 wide.
    const double rx = r.width() / 2.0;
    const double ry = r.height() / 2.0;
    for (int row = 0; row < r.height(); ++row) {
      const double dy = (row + 0.5 - ry) / ry;
      const double half = rx * std::sqrt(std::max(0.0, 1 - dy * dy));
      const int inset = int(std::lround(rx - half));
      if (r.width() - 2 * inset > 0)
        painter_.drawRect(QRect(r.left() + inset, r.top() + row, r.width() - 2 * inset, 1));
    }
  }

  // Top to bottom from `a` to `b` in eight bands, ordered-dithered between
  // neighbouring bands.
  void gradient(const QColor& a, const QColor& b, const QRect& box) {
    // Thresholds 0 to 15, tiled from the image's corner and not the box's, so the patterns of
    // neighbouring gradients line up.
    static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    constexpr int bands = 8;
    const auto band = [&](int k) {
      const double t = double(k) / (bands - 1);
      return QColor::fromRgbF(
          float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
          float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
    };
    const QRect r = painter_.transform().mapRect(QRectF(box)).toAlignedRect();
    // Only the loops are clipped to the image; the position is still measured on the whole box, so
    // a gradient that is cut off keeps its slope.
    for (int y = std::max(0, r.top()); y <= std::min(image_.height() - 1, r.bottom()); ++y) {
      const double pos = r.height() <= 1 ? 0 : double(y - r.top()) / (r.height() - 1) * (bands - 1);
      // Capped at 6 so that lower + 1 is a valid band. On the last row pos is 7, which leaves frac
      // at 1 and gives every pixel the end colour.
      const int lower = std::min(bands - 2, int(pos));
      const double frac = pos - lower;
      for (int x = std::max(0, r.left()); x <= std::min(image_.width() - 1, r.right()); ++x) {
        // With frac at 0.5 the left side is 8, which exceeds the thresholds 0 to 7: half of the
        // pixels take the upper band.
        const bool upper = frac * 16 > bayer[y % 4][x % 4] + 0.5;
        image_.setPixelColor(x, y, band(upper ? lower + 1 : lower));
      }
    }
  }

  // Another picture of the book, drawn once per run.
  QImage stampImage(const QString& name) const {
    // Shared by all canvases, so a picture stamped many times is rendered once.
    static QHash<QString, QImage> drawn;
    if (const auto it = drawn.constFind(name); it != drawn.constEnd()) return *it;
    const auto picture = std::find_if(book_.pictures.cbegin(), book_.pictures.cend(),
                                      [&](const ArtPicture& p) { return p.name == name; });
    if (picture == book_.pictures.cend()) fail(QStringLiteral("no picture \"%1\" to stamp").arg(name));
    QString error;
    const auto image = renderArtPicture(book_, *picture, &error);
    // Puts the place of the "stamp" command in front of the inner picture's own message.
    if (!image) fail(error);
    drawn.insert(name, *image);
    return *image;
  }

  // The book, the image and the noise are borrowed and must outlive the canvas.
  const ArtBook& book_;
  QImage& image_;
  // A private copy: what "set" and "scatter" change here does not reach the caller or the next
  // cell.
  QHash<QString, QString> vars_;
  // Shared by all cells of a picture, so each cell continues the sequence where the one before
  // stopped.
  Noise& noise_;
  QPainter painter_;
  QString where_;
};

QColor scaled(const QColor& c, double factor) {
  // Qt reports a hue of -1 for greys. Replacing it with 0 changes nothing visible, as their
  // saturation is 0.
  return QColor::fromHsvF(c.hsvHueF() < 0 ? 0 : c.hsvHueF(), c.hsvSaturationF(),
                          std::clamp(c.valueF() * factor, 0.0, 1.0), c.alphaF());
}

// Light from the top left: the silhouette's upper and left rims a little
// lighter, its lower and right rims darker, then a one-pixel outline in a
// deep shade of the colour it borders.
void finishSprite(QImage& image) {
  // An untouched copy for the silhouette tests, so that pixels already changed do not influence
  // their neighbours.
  const QImage source = image;
  const auto solid = [&](int x, int y) {
    // Positions outside the image count as empty, so a shape touching the border still gets its
    // rim there, though no outline.
    return x >= 0 && y >= 0 && x < source.width() && y < source.height() && qAlpha(source.pixel(x, y)) == 255;
  };
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) {
      if (!solid(x, y)) continue;
      const QColor c = source.pixelColor(x, y);
      // Shade is tested before light, so a pixel exposed both above and to the right turns dark,
      // as does a line one pixel wide.
      if (!solid(x + 1, y) || !solid(x, y + 1))
        image.setPixelColor(x, y, scaled(c, 0.78));
      else if (!solid(x, y - 1) || !solid(x - 1, y))
        image.setPixelColor(x, y, c.lighter(118));
    }
  // The outline is derived from the shaded rim: a value of 0.5 on a lower edge becomes 0.39 there
  // and about 0.11 in the outline.
  const QImage shaded = image;
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) {
      if (solid(x, y)) continue;
      std::optional<QColor> darkest;
      // Only the four direct neighbours count, so the outline does not fill the diagonal corners.
      for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        if (!solid(x + d.x(), y + d.y())) continue;
        const QColor n = shaded.pixelColor(x + d.x(), y + d.y());
        if (!darkest || n.value() < darkest->value()) darkest = n;
      }
      if (darkest) image.setPixelColor(x, y, scaled(*darkest, 0.28));
    }
}

// The whole picture darkened, desaturated and reddened, as after a raid; or
// under snow, the greens whitened most.
void applyFilter(QImage& image, const QString& filter) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      float h = 0, s = 0, v = 0, a = 0;
      c.getHsvF(&h, &s, &v, &a);
      QColor out;
      // Any filter name other than "ravaged" takes the snow branch. Alpha is carried over in both,
      // so transparent pixels stay transparent.
      if (filter == u"ravaged") {
        // White ends up at about 0.67, 0.60 and 0.59 in red, green and blue: 0.68 × 0.85 plus the
        // tint of each channel.
        const QColor grey = QColor::fromHsvF(std::max(0.0f, h), s * 0.4f, v * 0.68f, a);
        out = QColor::fromRgbF(grey.redF() * 0.85f + 0.09f, grey.greenF() * 0.85f + 0.02f,
                               grey.blueF() * 0.85f + 0.01f, a);
      } else {
        // Hue is a fraction of the circle here, so this spans about 61 to 162 degrees; the
        // saturation test leaves out near-greys.
        const bool green = h >= 0.17f && h <= 0.45f && s > 0.2f;
        const float t = green ? 0.82f : 0.38f;
        out = QColor::fromRgbF(c.redF() + (0.93f - c.redF()) * t, c.greenF() + (0.96f - c.greenF()) * t,
                               c.blueF() + (0.99f - c.blueF()) * t, a);
      }
      image.setPixelColor(x, y, out);
    }
}

QImage renderCell(const ArtBook& book, const ArtPicture& picture, QSize size, QHash<QString, QString> vars,
                  Noise& noise) {
  // Large pictures are drawn on a grid of `grid` image pixels per art pixel:
  // drawn small, then enlarged without smoothing.
  const int grid = std::max(1, vars.value(QStringLiteral("grid"), QStringLiteral("1")).toInt());
  // Rounded up so that the enlarged cell covers the full size. At 1672 wide with grid=3 the cell
  // is 558 wide, grows to 1674 and is cropped to 1672.
  QImage cell((size.width() + grid - 1) / grid, (size.height() + grid - 1) / grid, QImage::Format_ARGB32);
  cell.fill(Qt::transparent);
  // In image pixels, not cell pixels: the canvas scales by 1/grid, so parts use the same
  // coordinates for any grid.
  vars.insert(QStringLiteral("w"), QString::number(size.width()));
  vars.insert(QStringLiteral("h"), QString::number(size.height()));
  {
    // The inner scope closes the canvas's painter before the passes below change the cell.
    Canvas canvas(book, cell, vars, noise, 1.0 / grid);
    canvas.run(book.parts.value(picture.part));
  }
  // Runs before the enlargement, so the outline is one art pixel wide, which is `grid` image
  // pixels. The filter follows so that it recolours the outline too.
  if (vars.value(QStringLiteral("finish")) != u"none") finishSprite(cell);
  if (const QString filter = vars.value(QStringLiteral("filter")); !filter.isEmpty())
    applyFilter(cell, filter);
  if (grid == 1) return cell;
  return cell.scaled(cell.size() * grid, Qt::IgnoreAspectRatio, Qt::FastTransformation)
      .copy(QRect(QPoint(0, 0), size));
}

// The walk cycle: where the legs are (step, -2 … 2), whether the body dips
// (bob) and whether it walks at all, for cell `column` of `columns`.
void walkVars(QHash<QString, QString>& vars, int column, int columns) {
  const bool standing = columns == 9 && column == 0;
  const int phase = columns == 9 ? column - 1 : column;
  const int cycle = columns == 9 ? 8 : 4;
  // For nine columns, columns 1 to 8 give 0, 1, 2, 1, 0, -1, -2, -1; for four columns the steps
  // are 0, 2, 0, -2.
  const int step = standing ? 0 : int(std::lround(2 * std::sin(2 * std::numbers::pi * phase / cycle)));
  vars.insert(QStringLiteral("step"), QString::number(step));
  vars.insert(QStringLiteral("bob"), QString::number(std::abs(step) == 2 ? 1 : 0));
  vars.insert(QStringLiteral("walk"), standing ? QStringLiteral("0") : QStringLiteral("1"));
  vars.insert(QStringLiteral("frame"), QString::number(column));
  // The lifted leg (front and back views) and the swinging arm.
  vars.insert(QStringLiteral("ll"), QString::number(std::max(step, 0)));
  vars.insert(QStringLiteral("rl"), QString::number(std::max(-step, 0)));
  vars.insert(QStringLiteral("arm"), QString::number(step > 0 ? 1 : step < 0 ? -1 : 0));
}

}  // namespace

quint64 artSeed(const QString& name) { return Hashing::fnv1aWide(name); }

std::optional<QImage> renderArtPicture(const ArtBook& book, const ArtPicture& picture, QString* error) {
  // Checked here because renderCell looks the part up with value(), which would silently yield an
  // empty command list.
  if (!book.parts.contains(picture.part)) {
    if (error) *error = QStringLiteral("%1: no part \"%2\"").arg(picture.name, picture.part);
    return std::nullopt;
  }
  // A "seed" variable replaces the name, which lets several pictures share the same random
  // details.
  Noise noise{artSeed(picture.vars.value(QStringLiteral("seed"), picture.name))};
  try {
    QHash<QString, QString> vars = picture.vars;
    if (picture.layout == u"still") {
      vars.insert(QStringLiteral("dir"), vars.value(QStringLiteral("dir"), QStringLiteral("down")));
      // Lets a part written for walk sheets also draw a still; values given by the picture itself
      // are kept.
      for (const char* key : {"step", "bob", "walk", "ll", "rl", "arm"})
        if (!vars.contains(QLatin1String(key))) vars.insert(QLatin1String(key), QStringLiteral("0"));
      // Right is left seen in a mirror.
      const bool right = vars.value(QStringLiteral("dir")) == u"right";
      if (right) vars.insert(QStringLiteral("dir"), QStringLiteral("left"));
      const QImage still = renderCell(book, picture, QSize(picture.width, picture.height), vars, noise);
      return right ? still.mirrored(true, false) : still;
    }
    // Any layout other than "still" and "walk9" is drawn as four columns. A 432 by 192 sheet with
    // nine columns has cells of 48 by 48.
    const int columns = picture.layout == u"walk9" ? 9 : 4;
    const QSize cellSize(picture.width / columns, picture.height / 4);
    QImage sheet(picture.width, picture.height, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    static const char* const directions[] = {"down", "left", "right", "up"};
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < columns; ++column) {
        // Each cell starts again from the picture's own variables, then gets its step and
        // direction.
        QHash<QString, QString> cellVars = vars;
        walkVars(cellVars, column, columns);
        // Right is left seen in a mirror.
        const bool right = row == 2;
        cellVars.insert(QStringLiteral("dir"), QString::fromLatin1(directions[right ? 1 : row]));
        QImage cell = renderCell(book, picture, cellSize, cellVars, noise);
        if (right) cell = cell.mirrored(true, false);
        p.drawImage(column * cellSize.width(), row * cellSize.height(), cell);
      }
    return sheet;
  } catch (const Failure& failure) {
    // The picture's name goes in front, so an error inside a stamped picture names both pictures
    // and both places.
    if (error) *error = picture.name + QStringLiteral(": ") + failure.message;
    return std::nullopt;
  }
}
