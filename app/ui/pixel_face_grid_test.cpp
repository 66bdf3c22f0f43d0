#include "app/ui/pixel_face_grid.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>
#include <climits>
#include <cmath>
#include <vector>

#include "app/ui/pixel_face_files.h"
#include "app/ui/theme.h"

namespace {

// The pieces of ink (touching by a side or a corner) and the holes in them
// (background enclosed, touching by a side) of a black-on-white picture.
struct Shape {
  int pieces = 0;
  int holes = 0;
  bool operator==(const Shape&) const = default;
};

Shape shapeOf(const QImage& image) {
  const int w = image.width(), h = image.height();
  std::vector<char> ink(size_t(w) * h), seen(size_t(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < w; ++x) ink[size_t(y) * w + x] = line[x] < 128;
  }
  // Marks the region of `want` around (x0, y0); whether it reaches the edge.
  const auto flood = [&](int x0, int y0, char want, bool corners) {
    std::vector<std::pair<int, int>> stack{{x0, y0}};
    seen[size_t(y0) * w + x0] = 1;
    bool edge = false;
    while (!stack.empty()) {
      const auto [x, y] = stack.back();
      stack.pop_back();
      edge |= x == 0 || y == 0 || x == w - 1 || y == h - 1;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          if ((!dx && !dy) || (!corners && dx && dy)) continue;
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const size_t i = size_t(ny) * w + nx;
          if (seen[i] || ink[i] != want) continue;
          seen[i] = 1;
          stack.push_back({nx, ny});
        }
    }
    return edge;
  };
  Shape shape;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y) * w + x;
      if (seen[i]) continue;
      if (ink[i]) {
        flood(x, y, 1, true);
        ++shape.pieces;
      } else if (!flood(x, y, 0, false)) {
        ++shape.holes;
      }
    }
  return shape;
}

QImage drawn(const QString& text, const QFont& font) {
  const int size = font.pixelSize();
  QImage image(QFontMetrics(font).horizontalAdvance(text) + size, size * 2, QImage::Format_Grayscale8);
  image.fill(255);
  QPainter p(&image);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QPointF(size / 2, size * 1.4), text);
  return image;
}

// The bundled face drawn large, every gap of the design two pixels wide or
// more: the shape each letter must keep.
QFont designFace() {
  Theme::registerFontsIfNeeded();
  QFont font(QStringLiteral("Pixelify Sans"));
  font.setWeight(QFont::Bold);
  font.setPixelSize(72);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

Shape designShape(QChar letter) {
  static QHash<QChar, Shape> shapes;
  const auto known = shapes.constFind(letter);
  if (known != shapes.constEnd()) return *known;
  return *shapes.insert(letter, shapeOf(drawn(letter, designFace())));
}

const QString kLetters = QString::fromUtf8(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    "àâçéèêëîïôùûüÿœæÀÂÇÉÈÊËÎÏÔÙÛÜŒ");
// The sizes the titles ask for, among them the hero card's name (14), the
// vigil's titles (13 to 18) and its figures (28, 34).
constexpr int kAsked[] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 28, 34, 38, 54};

// The cedilla is a hook open by a slit of 5 units, which only a large size
// shows: its pieces count, not its holes.
Shape compared(QChar letter, Shape shape) {
  if (letter.toLower() == u'ç') shape.holes = 0;
  return shape;
}

TEST(PixelFaceGrid, EveryLetterKeepsItsDotsAccentsAndCountersAtEverySizeTheTitlesUse) {
  QSet<int> sizes;
  for (const int asked : kAsked) sizes.insert(Theme::display(asked).pixelSize());
  Shape design;
  QString spaced;
  for (const QChar letter : kLetters) {
    const Shape shape = compared(letter, designShape(letter));
    design = {design.pieces + shape.pieces, design.holes + shape.holes};
    spaced += letter + QStringLiteral(" ");
  }
  for (const int size : sizes) {
    const QFont font = Theme::display(size);
    // All letters at once, and one by one to name those that differ.
    Shape line = shapeOf(drawn(spaced, font));
    for (const QChar letter : kLetters)
      if (letter.toLower() == u'ç') line.holes -= shapeOf(drawn(letter, font)).holes;
    if (line == design) continue;
    QString broken;
    for (const QChar letter : kLetters)
      if (!(compared(letter, shapeOf(drawn(letter, font))) == compared(letter, designShape(letter))))
        broken += letter;
    ADD_FAILURE() << "at " << size << ": " << broken.toStdString();
  }
}

TEST(PixelFaceGrid, TheDotOfAnIStandsAPixelAboveItsStem) {
  for (const int asked : kAsked) {
    const QImage i = drawn(QStringLiteral("i"), Theme::display(asked));
    // Down the middle of the stem: ink, at least one blank row, ink.
    int column = -1;
    for (int x = 0; x < i.width() && column < 0; ++x)
      for (int y = 0; y < i.height(); ++y)
        if (i.constScanLine(y)[x] < 128) column = x;
    ASSERT_GE(column, 0) << asked;
    QString rows;
    for (int y = 0; y < i.height(); ++y) rows += i.constScanLine(y)[column] < 128 ? u'#' : u'.';
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\.*#+\\.+#+\\.*$")).match(rows).hasMatch())
        << "at " << asked << ": " << rows.toStdString();
  }
}

// The titles as drawn: no letter touches its neighbour and each "i" keeps its
// dot and each accent its place apart, so the whole line has as many pieces
// as its letters.
TEST(PixelFaceGrid, TitlesWithIKeepEachLetterApart) {
  for (const QString& title :
       {QStringLiteral("Aline"), QStringLiteral("Brise"), QStringLiteral("Prochaine veillée"),
        QStringLiteral("Rassemblement ouvert · Veillée d'armes"), QStringLiteral("Maître Âne Été Où Noël Ça"),
        QStringLiteral("naïf dîner île")}) {
    int pieces = 0;
    for (const QChar letter : title)
      if (!letter.isSpace()) pieces += designShape(letter).pieces;
    for (const int asked : {13, 14, 15, 16, 17, 18, 20}) {
      const QFont font = Theme::display(asked);
      EXPECT_EQ(shapeOf(drawn(title, font)).pieces, pieces) << title.toStdString() << " at " << asked;
    }
  }
}

// A letter drawn alone on its baseline, the line's ascent above it and its
// descent below, with a margin of `kMargin` pixels all round.
constexpr int kMargin = 4;
QImage onItsLine(QChar letter, const QFont& font) {
  const QFontMetrics metrics(font);
  QImage image(metrics.horizontalAdvance(letter) + 2 * kMargin, metrics.height() + 2 * kMargin,
               QImage::Format_Grayscale8);
  image.fill(255);
  QPainter p(&image);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QPoint(kMargin, kMargin + metrics.ascent()), QString(letter));
  return image;
}

bool inkAt(const QImage& image, int x, int y) { return image.constScanLine(y)[x] < 128; }

// The first and last rows holding ink.
std::pair<int, int> inkRows(const QImage& image) {
  int first = -1, last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (inkAt(image, x, y)) {
        if (first < 0) first = y;
        last = y;
      }
  return {first, last};
}

// The ink of rows [from, to) cut to its bounds, a string a row, top first.
QStringList inkBetween(const QImage& image, int from, int to) {
  int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
  for (int y = std::max(0, from); y < std::min(to, image.height()); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (inkAt(image, x, y))
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
        bottom = std::max(bottom, y);
  QStringList rows;
  for (int y = top; y <= bottom; ++y) {
    QString row;
    for (int x = left; x <= right; ++x) row += inkAt(image, x, y) ? u'#' : u'.';
    rows.append(row);
  }
  return rows;
}

QImage picture(const QStringList& rows) {
  QImage image(rows.first().size(), rows.size(), QImage::Format_Grayscale8);
  for (int y = 0; y < rows.size(); ++y)
    for (int x = 0; x < rows[y].size(); ++x) image.scanLine(y)[x] = rows[y][x] == u'#' ? 0 : 255;
  return image;
}

enum class MarkKind { Dot, TwoDots, Circumflex, Acute, Grave, Cedilla };

// Whether the mark drawn as `rows` reads as its kind.
bool readsAs(const QStringList& rows, MarkKind kind) {
  if (rows.isEmpty()) return false;
  const int pieces = shapeOf(picture(rows)).pieces;
  const auto span = [](const QString& row) { return std::pair{row.indexOf(u'#'), row.lastIndexOf(u'#')}; };
  const auto [topLeft, topRight] = span(rows.first());
  const auto [footLeft, footRight] = span(rows.last());
  switch (kind) {
    case MarkKind::Dot:
      return pieces == 1 && !rows.join(QString()).contains(u'.');
    case MarkKind::TwoDots: {
      // Side by side, a column apart.
      bool gap = false;
      for (qsizetype x = 0; x < rows.first().size(); ++x)
        gap |= std::all_of(rows.begin(), rows.end(), [&](const QString& row) { return row[x] == u'.'; });
      return pieces == 2 && gap;
    }
    case MarkKind::Circumflex:
      // Its peak above its two feet.
      return pieces == 1 && rows.first().size() >= 3 && rows.size() >= 2 && topLeft > footLeft &&
             topRight < footRight;
    case MarkKind::Acute:
      return pieces == 1 && rows.size() >= 2 && topLeft > footLeft && topRight > footRight;
    case MarkKind::Grave:
      return pieces == 1 && rows.size() >= 2 && topLeft < footLeft && topRight < footRight;
    case MarkKind::Cedilla:
      return pieces >= 1;
  }
  return false;
}

// Letters that differ only by their mark stay told apart at every size the
// titles use: the mark keeps its shape (a circumflex its peak and two feet,
// an acute or a grave its slant, a diaeresis its two dots, the dot of an "i"
// stays a dot) and never reaches above the line's ascent, where a label
// would cut it.
TEST(PixelFaceGrid, EachMarkKeepsItsShapeAtEverySizeTheTitlesUse) {
  struct Letters {
    QChar base;  // the same letter without a mark
    QString marked;
    QList<MarkKind> kinds;
  };
  using enum MarkKind;
  const QList<Letters> table = {
      {u'ı', QStringLiteral("iîï"), {Dot, Circumflex, TwoDots}},
      {u'a', QStringLiteral("âàáä"), {Circumflex, Grave, Acute, TwoDots}},
      {u'e', QStringLiteral("êèéë"), {Circumflex, Grave, Acute, TwoDots}},
      {u'o', QStringLiteral("ôòóö"), {Circumflex, Grave, Acute, TwoDots}},
      {u'u', QStringLiteral("ûùúü"), {Circumflex, Grave, Acute, TwoDots}},
      {u'y', QStringLiteral("ÿý"), {TwoDots, Acute}},
      {u'c', QStringLiteral("ç"), {Cedilla}},
      {u'I', QStringLiteral("ÎÏÌÍ"), {Circumflex, TwoDots, Grave, Acute}},
      {u'A', QStringLiteral("ÂÀÁÄ"), {Circumflex, Grave, Acute, TwoDots}},
      {u'E', QStringLiteral("ÊÈÉË"), {Circumflex, Grave, Acute, TwoDots}},
      {u'O', QStringLiteral("ÔÒÓÖ"), {Circumflex, Grave, Acute, TwoDots}},
      {u'U', QStringLiteral("ÛÙÚÜ"), {Circumflex, Grave, Acute, TwoDots}},
      {u'C', QStringLiteral("Ç"), {Cedilla}},
  };
  QSet<int> sizes;
  for (const int asked : kAsked) sizes.insert(Theme::display(asked).pixelSize());
  for (const int size : sizes) {
    const QFont font = Theme::display(size);
    for (const Letters& letters : table) {
      const auto [bodyTop, bodyBottom] = inkRows(onItsLine(letters.base, font));
      QList<QStringList> marks;
      for (qsizetype i = 0; i < letters.marked.size(); ++i) {
        const QChar letter = letters.marked[i];
        const QImage image = onItsLine(letter, font);
        const QStringList mark = letters.kinds[i] == MarkKind::Cedilla
                                     ? inkBetween(image, bodyBottom + 1, INT_MAX)
                                     : inkBetween(image, 0, bodyTop);
        EXPECT_TRUE(readsAs(mark, letters.kinds[i]))
            << QString(letter).toStdString() << " at " << size << ": " << mark.join(u' ').toStdString();
        EXPECT_GE(inkRows(image).first, kMargin) << QString(letter).toStdString() << " at " << size;
        for (const QStringList& other : marks)
          EXPECT_NE(mark, other) << QString(letter).toStdString() << " at " << size << " reads as another";
        marks.append(mark);
      }
    }
  }
}

// Redrawing the marks above letters leaves every other glyph as it was: a
// digest of their outlines and advances, in pixels, at every size the titles
// use.
TEST(PixelFaceGrid, GlyphsWithoutAMarkAboveAreFittedAsBefore) {
  const QString others = QString::fromUtf8(
      "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
      "¡¢£¤¥§¨©ª«¬®¯°±²³´µ¶·¸¹º»¼½¾¿ÆÇÐ×ØÞßæçð÷øþıŒœ");
  QList<int> sizes;
  for (const int asked : kAsked) sizes.append(Theme::display(asked).pixelSize());
  std::sort(sizes.begin(), sizes.end());
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  QCryptographicHash digest(QCryptographicHash::Sha1);
  const auto add = [&](qint64 v) { digest.addData(QByteArray::number(v) + ' '); };
  for (const int size : sizes) {
    const QRawFont raw = QRawFont::fromFont(Theme::display(size));
    const QList<quint32> glyphs = raw.glyphIndexesForString(others);
    ASSERT_EQ(glyphs.size(), others.size());
    ASSERT_FALSE(glyphs.contains(0));
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    for (qsizetype g = 0; g < glyphs.size(); ++g) {
      add(std::lround(advances[g].x()));
      const QPainterPath path = raw.pathForGlyph(glyphs[g]);
      for (int e = 0; e < path.elementCount(); ++e) {
        const QPainterPath::Element element = path.elementAt(e);
        add(element.type), add(std::lround(element.x)), add(std::lround(element.y));
      }
    }
  }
  EXPECT_EQ(digest.result().toHex().toStdString(), "d211e7a54baf72293c8adad3ba15d4498aae5cd9");
}

TEST(PixelFaceGrid, TheFittedFaceIsNamedAndMeasuredAsAskedAndRefusesWhatIsNoFont) {
  Theme::registerFontsIfNeeded();
  QFile file(QStringLiteral(":/kelvara/fonts/PixelifySans_700Bold.ttf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray original = file.readAll();
  const QByteArray fitted = PixelFaceGrid::fitted(original, 14, QStringLiteral("Grid Test 14"));
  ASSERT_FALSE(fitted.isEmpty());
  const int id = QFontDatabase::addApplicationFontFromData(fitted);
  ASSERT_GE(id, 0);
  EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{QStringLiteral("Grid Test 14")});
  QFont font(QStringLiteral("Grid Test 14"));
  font.setPixelSize(14);
  font.setWeight(QFont::Bold);
  EXPECT_EQ(QFontInfo(font).weight(), QFont::Bold);
  // Each advance a whole number of pixels; the line's height is the face's.
  QFont plain(QStringLiteral("Pixelify Sans"));
  plain.setPixelSize(14);
  plain.setWeight(QFont::Bold);
  EXPECT_EQ(QFontMetrics(font).height(), QFontMetrics(plain).height());
  for (const QChar c : QStringLiteral("iAmW0")) {
    const qreal advance = QFontMetricsF(font).horizontalAdvance(c);
    EXPECT_NEAR(advance, std::round(advance), 1.0 / 32) << int(c.unicode());
  }
  QFontDatabase::removeApplicationFont(id);

  for (const QByteArray& junk : {QByteArray(), QByteArray("not a font at all"), original.left(200)})
    EXPECT_TRUE(PixelFaceGrid::fitted(junk, 14, QStringLiteral("x")).isEmpty());
}

// The app's faces come fitted from its build and are all registered with the
// bundled files: a title asks for none that is then fitted on the spot (some
// 40 ms for them all, which a start spent while its first screen waited).
// They are what the fitting makes of the bundled face, each named for its
// size, and the database gives each as itself.
TEST(PixelFaceGrid, TheFacesFittedWhenTheAppIsBuiltAreRegisteredWithTheBundledFiles) {
  Theme::registerFontsIfNeeded();
  const QStringList registered = QFontDatabase::families();
  for (const int size : PixelFaceGrid::kCrispSizes)
    EXPECT_TRUE(registered.contains(PixelFaceGrid::fittedFamily(size))) << size;

  QFile file(QStringLiteral(":/kelvara/fonts/PixelifySans_700Bold.ttf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray original = file.readAll();
  QList<int> sizes;
  for (const PixelFaceFiles::File& made : PixelFaceFiles::all()) {
    EXPECT_STREQ(made.name, "PixelifySans_700Bold");
    if (made.pixelSize == 0) {
      EXPECT_TRUE(made.bytes() == PixelFaceGrid::withoutLigatures(original));
      continue;
    }
    sizes.append(made.pixelSize);
    const QString family = PixelFaceGrid::fittedFamily(made.pixelSize);
    EXPECT_TRUE(made.bytes() == PixelFaceGrid::fitted(original, made.pixelSize, family)) << made.pixelSize;
    const QFont font = Theme::display(made.pixelSize);
    EXPECT_EQ(font.family(), family);
    EXPECT_EQ(QFontInfo(font).family(), family);
  }
  EXPECT_EQ(sizes, QList<int>(std::begin(PixelFaceGrid::kCrispSizes), std::end(PixelFaceGrid::kCrispSizes)));
}

}  // namespace

// Each letter is drawn on its own, at the fitted sizes and the others: the
// face's "fi" and "fl" ligatures are cells of their own that read as one
// odd letter.
TEST(PixelFaceGrid, TheFaceDrawsNoLigature) {
  Theme::registerFontsIfNeeded();
  for (const int asked : {13, 14, 16, 18, 20, 22}) {
    for (const QString& word : {QStringLiteral("fi"), QStringLiteral("fl"), QStringLiteral("efficace")}) {
      QTextLayout layout(word, Theme::display(asked));
      layout.beginLayout();
      layout.createLine();
      layout.endLayout();
      qsizetype glyphs = 0;
      for (const QGlyphRun& run : layout.glyphRuns()) glyphs += run.glyphIndexes().size();
      EXPECT_EQ(glyphs, word.size()) << word.toStdString() << " at " << asked;
    }
  }
}
