#include "calendar/grid/week_paint_cache.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/title_text.h"

namespace {

using Face = WeekPaintCache::Face;

QImage canvas(double scale) {
  QImage image(QSize(240, 160) * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(QColor(0xCF, 0xE0, 0xF2));
  return image;
}

// The largest difference of any channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b) {
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb u = a.pixel(x, y);
      const QRgb v = b.pixel(x, y);
      most = std::max({most, std::abs(qRed(u) - qRed(v)), std::abs(qGreen(u) - qGreen(v)),
                       std::abs(qBlue(u) - qBlue(v)), std::abs(qAlpha(u) - qAlpha(v))});
    }
  return most;
}

// A card as the grid draws one: a translucent rounded tint, an opaque bar
// cut by the rounded corners and an outline.
void card(QPainter& p, const QRectF& r) {
  QPainterPath shape;
  shape.addRoundedRect(r, 7, 7);
  p.fillPath(shape, QColor(42, 95, 174, 40));
  p.save();
  p.setClipPath(shape, Qt::IntersectClip);
  p.fillRect(QRectF(r.x(), r.y(), 3, r.height()), QColor(42, 95, 174));
  p.strokePath(shape, QPen(QColor(42, 95, 174, 140), 1));
  p.restore();
}

}  // namespace

TEST(WeekPaintCache, TextLooksLikeDrawText) {
  struct Case {
    QRectF box;
    Qt::Alignment align;
    bool elide;
    QString text;
  };
  const QList<Case> cases = {
      {{10.3, 20.6, 120, 14}, Qt::AlignLeft | Qt::AlignVCenter, true, "Sommet d'Équipe"},
      {{10.5, 20.2, 40.7, 14}, Qt::AlignLeft | Qt::AlignVCenter, true, "Sprint des Derniers Mètres"},
      {{0, 45, 38, 12}, Qt::AlignRight | Qt::AlignVCenter, false, "08"},  // shorter than a line: clipped
      {{46.14, 8, 199.14, 22}, Qt::AlignCenter, false, "WED"},
      {{5, 5, 8, 16}, Qt::AlignCenter, false, "10:15"},  // narrower than the text: clipped
  };
  WeekPaintCache cache;
  for (double scale : {1.0, 2.0})
    for (const Case& c : cases) {
      const QFont& font = cache.font(Face::title);
      QImage expected = canvas(scale);
      {
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(font);
        p.setPen(QColor(0x0C, 0x1C, 0x3E));
        const QString shown =
            c.elide ? QFontMetricsF(font).elidedText(c.text, Qt::ElideRight, c.box.width()) : c.text;
        p.drawText(c.box, int(c.align) | Qt::TextSingleLine, shown);
      }
      for (int pass = 0; pass < 2; ++pass) {  // laid out, then the kept line
        QImage actual = canvas(scale);
        {
          QPainter p(&actual);
          p.setRenderHint(QPainter::Antialiasing);
          p.setPen(QColor(0x0C, 0x1C, 0x3E));
          cache.drawText(p, c.box, c.text, Face::title, c.align, c.elide);
        }
        EXPECT_EQ(actual, expected) << c.text.toStdString() << " at scale " << scale << ", pass " << pass;
      }
    }
}

TEST(WeekPaintCache, FillRowsGivesThePixelsOfOneFill) {
  const QList<QRectF> rects = {
      {10.3, 0.4, 80.6, 150.2}, {100.5, 3, 1, 157}, {0, 0, 240, 160}, {7, 20.5, 30, 0.8}};
  for (double scale : {1.0, 2.0})
    for (const QRectF& r : rects) {
      QImage expected = canvas(scale);
      QImage actual = canvas(scale);
      const QColor tint(42, 79, 138, 16);
      {
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(0, -3);
        p.fillRect(r, tint);
      }
      {
        QPainter p(&actual);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(0, -3);
        WeekPaintCache::fillRows(p, r, tint);
      }
      EXPECT_EQ(actual, expected) << r.x() << "," << r.y() << " at scale " << scale;
    }
}

TEST(WeekPaintCache, PicturesLandOnTheSamePixelsAsDrawing) {
  // Rounding of translucent pixels in a picture may move a channel by a few
  // levels; a picture off by a pixel or a stretch that repeats the wrong
  // row moves the opaque bar and outline by far more.
  constexpr int tolerance = 32;
  const QList<QRectF> cards = {{12.37, 10.6, 47.3, 110}, {80.14, 31.25, 60, 20}, {150.5, 5.93, 44, 41.2}};
  // Stretched down its rows alone, and across its columns as well.
  for (bool columnsAlike : {false, true})
    for (double scale : {1.0, 2.0})
      for (const QRectF& r : cards) {
        QImage expected = canvas(scale);
        {
          QPainter p(&expected);
          p.setRenderHint(QPainter::Antialiasing);
          card(p, r);
          p.fillRect(QRectF(r.x() + 6, r.y() + 6, 8, 8), Qt::darkRed);
        }
        WeekPaintCache cache;
        const WeekPaintCache::Stretched base{
            8, [](QPainter& p, const QRectF& s) { card(p, s); }, {}, columnsAlike};
        for (int frame = 0; frame < 2; ++frame) {  // drawn, then blitted from the kept picture
          QImage actual = canvas(scale);
          {
            QPainter p(&actual);
            p.setRenderHint(QPainter::Antialiasing);
            cache.drawRasterised(
                p, r, QStringLiteral("card"),
                [](QPainter& ip, const QRectF& s) {
                  ip.fillRect(QRectF(s.x() + 6, s.y() + 6, 8, 8), Qt::darkRed);
                },
                &base);
          }
          EXPECT_LE(largestDifference(actual, expected), tolerance)
              << r.x() << "," << r.y() << " at scale " << scale << ", frame " << frame << ", columns alike "
              << columnsAlike;
        }
      }
}

TEST(WeekPaintCache, BackdropIsBlittedWhereExposedOnly) {
  WeekPaintCache cache;
  const auto backdrop = [](QPainter& p, const QRectF& area) {
    p.fillRect(area, QColor(0x10, 0x0A, 0x20));
    p.fillRect(QRectF(46.3, 0, 1, area.height()), QColor(0x3A, 0x33, 0x60));
  };
  const QRect exposed(0, 40, 240, 60);
  QImage expected = canvas(1);
  {
    QPainter p(&expected);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(exposed);
    backdrop(p, QRectF(0, 0, 240, 160));
  }
  for (const QString& key : {QStringLiteral("dark"), QStringLiteral("dark")}) {
    QImage actual = canvas(1);
    {
      QPainter p(&actual);
      p.setRenderHint(QPainter::Antialiasing);
      cache.drawBackdrop(p, QSizeF(240, 160), key, exposed, backdrop);
    }
    EXPECT_EQ(actual, expected);
  }
}

TEST(WeekPaintCache, KeptTitlesBreakAndDrawAsTitleTextAtEveryWidth) {
  // Widths swept a fraction of a point at a time cross the places where a
  // title breaks at another word or elides another letter: a title kept for
  // a width it was not laid out at shows here.
  const QStringList titles = {QStringLiteral("Sprint des Derniers Mètres"),
                              QStringLiteral("⚔️ Conseil 👨‍👩‍👧‍👦 du Royaume"),
                              QStringLiteral("Marché, l'Heure Dorée\nsur deux lignes"),
                              QStringLiteral("Paie")};
  WeekPaintCache cache;
  for (Face face : {Face::title, Face::hourLabel})
    for (const QString& title : titles)
      for (int maxLines : {1, 2})
        for (int pass = 0; pass < 2; ++pass)  // laid out, then kept
          for (double width = 18; width < 150; width += 0.37) {
            const QStringList expected =
                TitleText::lines(title, cache.font(face), width - 18, width, maxLines);
            ASSERT_EQ(cache.titleLines(title, face, width - 18, width, maxLines), expected)
                << title.toStdString() << " at " << width << ", " << maxLines << " lines, pass " << pass;
          }
  for (double scale : {1.0, 2.0})
    for (const QString& line : {titles.at(0), titles.at(1), QStringLiteral("Sprint des…")}) {
      QImage expected = canvas(scale);
      {
        QPainter p(&expected);
        p.setPen(QColor(0x0C, 0x1C, 0x3E));
        TitleText::drawLine(p, QPointF(10.3, 20.6), line, cache.font(Face::title));
      }
      for (int pass = 0; pass < 2; ++pass) {
        QImage actual = canvas(scale);
        {
          QPainter p(&actual);
          p.setPen(QColor(0x0C, 0x1C, 0x3E));
          cache.drawTitleLine(p, QPointF(10.3, 20.6), line, Face::title);
        }
        EXPECT_EQ(actual, expected) << line.toStdString() << " at scale " << scale << ", pass " << pass;
      }
    }
}

TEST(WeekPaintCache, ElidedLinesMatchDrawTextAroundTheWidthOfTheirText) {
  // A line narrower than its room is drawn whole at every width; the widths
  // around its own, in 128ths of a point, are where eliding starts. Exactly
  // its own width is left out: there QPainter's rounding of the box and the
  // kept line have always parted.
  WeekPaintCache cache;
  const QFontMetricsF metrics(cache.font(Face::title));
  for (const QString& text : {QStringLiteral("10:15"), QStringLiteral("Sommet d'Équipe")}) {
    const double advance = cache.advance(text, Face::title);
    for (int step = -256; step <= 256; ++step) {
      if (step == 0) continue;
      const double width = advance + step / 128.0;
      const QRectF box(10.3, 20.6, width, 14);
      QImage expected = canvas(1);
      {
        QPainter p(&expected);
        p.setFont(cache.font(Face::title));
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   metrics.elidedText(text, Qt::ElideRight, width));
      }
      QImage actual = canvas(1);
      {
        QPainter p(&actual);
        cache.drawText(p, box, text, Face::title, Qt::AlignLeft | Qt::AlignVCenter, true);
      }
      ASSERT_EQ(actual, expected) << text.toStdString() << " in " << width;
    }
  }
}

TEST(WeekPaintCache, PicturesDrawnInTurnOrOneWithinAnotherKeepNothingOfEachOther) {
  // A large opaque card, then a small blank picture that must not show it,
  // then a card whose content draws a kept sprite while it is drawn.
  constexpr int tolerance = 32;
  const auto sprite = [](QPainter& ip, const QRectF& r) { ip.fillRect(r, Qt::darkGreen); };
  const auto opaqueCard = [](QPainter& ip, const QRectF& r) { ip.fillRect(r, Qt::darkRed); };
  const auto mark = [](QPainter& ip, const QRectF& r) {
    ip.fillRect(QRectF(r.x() + 2, r.y() + 2, 4, 4), Qt::darkBlue);
  };
  for (double scale : {1.0, 2.0}) {
    QImage expected = canvas(scale);
    {
      QPainter p(&expected);
      p.setRenderHint(QPainter::Antialiasing);
      opaqueCard(p, QRectF(10.3, 5.6, 120, 140));
      mark(p, QRectF(150.25, 10.5, 30, 30));
      card(p, QRectF(150.6, 60.2, 70, 80));
      sprite(p, QRectF(160.6, 70.2, 12, 12));
    }
    WeekPaintCache cache;
    const WeekPaintCache::Stretched base{8, [](QPainter& p, const QRectF& s) { card(p, s); }};
    QImage actual = canvas(scale);
    {
      QPainter p(&actual);
      p.setRenderHint(QPainter::Antialiasing);
      cache.drawKept(p, QRectF(10.3, 5.6, 120, 140), QStringLiteral("large"), opaqueCard);
      cache.drawKept(p, QRectF(150.25, 10.5, 30, 30), QStringLiteral("small"), mark);
      cache.drawKept(
          p, QRectF(150.6, 60.2, 70, 80), QStringLiteral("card"),
          [&](QPainter& ip, const QRectF& r) {
            cache.drawLasting(ip, QRectF(r.x() + 10, r.y() + 10, 12, 12), QStringLiteral("sprite"), sprite);
          },
          &base);
    }
    EXPECT_LE(largestDifference(actual, expected), tolerance) << "at scale " << scale;
  }
}

TEST(WeekPaintCache, APictureKeptInPlaceGivesThePixelsOfItsFillAtAnyOffset) {
  // A translucent capsule, as a block's grip, over a card on a canvas, at
  // offsets that fall between 64ths of a pixel: drawn and blitted from the
  // kept picture, not a level may move. Two capsules a whole pixel apart
  // share a picture.
  const auto capsule = [](QPainter& p, const QRectF& r) {
    QPainterPath path;
    path.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(path, QColor(180, 60, 200, 62));
  };
  const QList<QPointF> offsets = {
      {20.33203125, 40.0078125}, {41.33203125, 61.0078125}, {83.6, 17.25}, {120.1234567, 90.99}};
  for (double scale : {1.0, 2.0}) {
    QImage expected = canvas(scale);
    {
      QPainter p(&expected);
      p.setRenderHint(QPainter::Antialiasing);
      card(p, QRectF(10, 10, 200, 120));
      for (const QPointF& at : offsets) capsule(p, QRectF(at, QSizeF(18, 3)));
    }
    WeekPaintCache cache;
    int drawn = 0;
    for (int frame = 0; frame < 2; ++frame) {
      QImage actual = canvas(scale);
      {
        QPainter p(&actual);
        p.setRenderHint(QPainter::Antialiasing);
        card(p, QRectF(10, 10, 200, 120));
        for (const QPointF& at : offsets)
          cache.drawKeptInPlace(p, QRectF(at, QSizeF(18, 3)), QStringLiteral("grip"),
                                [&](QPainter& ip, const QRectF& r) {
                                  ++drawn;
                                  capsule(ip, r);
                                });
      }
      EXPECT_EQ(largestDifference(actual, expected), 0) << "at scale " << scale << ", frame " << frame;
    }
    EXPECT_EQ(drawn, int(offsets.size()) - 1) << "at scale " << scale;
  }
}

TEST(WeekPaintCache, ANamedBaseIsRasterisedOncePerSizeAndOffsetUntilTwoClearsPassItUnused) {
  WeekPaintCache cache;
  int drawn = 0;
  const WeekPaintCache::Stretched base{8,
                                       [&drawn](QPainter& p, const QRectF& r) {
                                         ++drawn;
                                         card(p, r);
                                       },
                                       QStringLiteral("card")};
  const auto paint = [&](const QList<QRectF>& rects, const QString& face) {
    QImage image = canvas(1);
    QPainter p(&image);
    for (const QRectF& r : rects)
      cache.drawRasterised(
          p, r, face + QString::number(r.x()), [](QPainter&, const QRectF&) {}, &base);
    return image;
  };
  // Two cards alike at the same offset in their pixels, then one at another.
  const QList<QRectF> cards = {{10.25, 20.5, 40.3, 60}, {60.25, 20.5, 40.3, 60}, {110.5, 20.5, 40.3, 60}};
  paint(cards.mid(0, 1), QStringLiteral("a"));
  const int once = drawn;
  EXPECT_GT(once, 0);
  paint(cards.mid(1, 1), QStringLiteral("a"));
  EXPECT_EQ(drawn, once);
  paint(cards.mid(2, 1), QStringLiteral("a"));
  const int twice = drawn;
  EXPECT_GT(twice, once);
  // New faces on the same cards, after a change of content.
  cache.clear();
  paint(cards, QStringLiteral("b"));
  EXPECT_EQ(drawn, twice);
  // Unused through two clears, the pictures are gone.
  cache.clear();
  cache.clear();
  paint(cards.mid(0, 1), QStringLiteral("c"));
  EXPECT_GT(drawn, twice);
}

TEST(WeekPaintCache, ABackdropExposedPieceByPieceIsThePictureOfAWholeOne) {
  // Rows are rasterised as they are first exposed: a rule, a tint and a
  // label that straddle the rows of two exposures must come out whole.
  const auto backdrop = [](QPainter& p, const QRectF& area) {
    p.fillRect(area, QColor(0x10, 0x0A, 0x20));
    p.fillRect(QRectF(46.3, 0, 1, area.height()), QColor(0x3A, 0x33, 0x60));
    p.fillRect(QRectF(60.5, 55.3, 90.2, 20.4), QColor(0x5E, 0x7C, 0xE2, 60));
    p.setPen(Qt::white);
    p.drawText(QRectF(10.4, 52.7, 100, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("14 h"));
  };
  for (double scale : {1.0, 2.0}) {
    QImage expected = canvas(scale);
    {
      QPainter p(&expected);
      p.setRenderHint(QPainter::Antialiasing);
      backdrop(p, QRectF(0, 0, 240, 160));
    }
    WeekPaintCache cache;
    QImage actual = canvas(scale);
    for (const QRect& exposed : {QRect(0, 30, 240, 30), QRect(0, 0, 240, 40), QRect(0, 58, 240, 102)}) {
      QPainter p(&actual);
      p.setRenderHint(QPainter::Antialiasing);
      cache.drawBackdrop(p, QSizeF(240, 160), QStringLiteral("dark"), exposed, backdrop);
    }
    EXPECT_EQ(actual, expected) << "at scale " << scale;
  }
}

TEST(WeekPaintCache, PicturesKeptByWhatTheyDrawOutliveAChangeOfContentButNotThePageLeft) {
  WeekPaintCache cache;
  int drawn = 0;
  const auto paint = [&] {
    QImage image = canvas(1);
    QPainter p(&image);
    cache.drawKept(p, QRectF(10.25, 20.5, 40, 30), QStringLiteral("block"),
                   [&drawn](QPainter& ip, const QRectF& r) {
                     ++drawn;
                     ip.fillRect(r, Qt::darkRed);
                   });
  };
  paint();
  cache.clear();  // the week came back from a sync
  paint();
  EXPECT_EQ(drawn, 1);
  cache.clearPage();  // the page turned
  paint();
  EXPECT_EQ(drawn, 2);
}
