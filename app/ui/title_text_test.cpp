/*
 * Checks how titles are prepared for drawing: which stretches take the emoji face, how line ends
 * are read, and how a title is broken into lines that fit. The tests call TitleText's functions
 * with fonts from the theme and compare the ranges and strings they return. The emoji test also
 * runs a Qt layout of its own, through runsOf, because the face and the number of glyphs show only
 * once the text is shaped.
 */
#include "app/ui/title_text.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>

#include "app/ui/theme.h"

namespace {

// Shapes the text on one line with the formats emojiFormats gives. A glyph run holds glyphs of a
// single raw font, so the result tells which face drew the text and how many glyphs it took.
QList<QGlyphRun> runsOf(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  // The formats go in before beginLayout, so that the line is shaped with the faces they name.
  layout.setFormats(TitleText::emojiFormats(text, font));
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  return layout.glyphRuns();
}

}  // namespace

TEST(TitleText, EmojiSequencesAreOneColourPicture) {
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"crossed swords", "⚔️"},
      {"family", "👨‍👩‍👧‍👦"},
      {"rainbow flag", "🏳️‍🌈"},
      {"French flag", "🇫🇷"},
  };
  for (const QFont& font : {Theme::body(10, true), Theme::display(19)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const QList<QGlyphRun> runs = runsOf(QString::fromUtf8(c.text), font);
      // Fatal, because runs.first() below needs a run to exist.
      ASSERT_EQ(runs.size(), 1);
      EXPECT_EQ(runs.first().rawFont().familyName(), QStringLiteral("Noto Color Emoji"));
      // The family is seven code points, four people and three joiners, and the French flag is two
      // regional letters; one glyph means that the face joined them into one picture.
      EXPECT_EQ(runs.first().glyphIndexes().size(), 1);
    }
  }
  // Text around them keeps its own face; a sign with a text look stays text.
  EXPECT_TRUE(TitleText::emojiFormats(QStringLiteral("Réunion © 2026"), Theme::body(10)).isEmpty());
  // "Duel " takes positions 0 to 4, so the swords start at 5. Their length is 2: the sign and the
  // variation selector that asks for its colour form.
  const auto ranges =
      TitleText::emojiFormats(QString::fromUtf8("Duel ⚔️ au 👨‍👩‍👧‍👦"), Theme::body(10));
  ASSERT_EQ(ranges.size(), 2);
  EXPECT_EQ(ranges.at(0).start, 5);
  EXPECT_EQ(ranges.at(0).length, 2);
}

TEST(TitleText, EachLineEndBreaksTheLineOnce) {
  const QString ls(QChar::LineSeparator);
  const struct {
    QString text, separated, oneLine;
  } cases[] = {
      {"a\nb", "a" + ls + "b", "a b"},
      {"a\r\nb", "a" + ls + "b", "a b"},
      {"a\rb", "a" + ls + "b", "a b"},
      {"a\n\nb\n", "a" + ls + ls + "b" + ls, "a  b"},
  };
  // "\r\n" counts as one line end, not two. In the last case the two line ends between the letters
  // stay two separators or two spaces, while the final one stays a separator but leaves no
  // trailing space in oneLine.
  for (const auto& c : cases) {
    EXPECT_EQ(TitleText::withLineSeparators(c.text), c.separated) << c.text.toStdString();
    EXPECT_EQ(TitleText::oneLine(c.text), c.oneLine) << c.text.toStdString();
  }
  EXPECT_EQ(TitleText::lines(QStringLiteral("Revue\r\nde fin"), Theme::body(11), 200, 200, 3),
            QStringList({"Revue", "de fin"}));
}

TEST(TitleText, LongTitlesStopAtTheirLastLineWithAnEllipsis) {
  const QFont font = Theme::body(11);
  const QString word = QStringLiteral("Réunion ");
  const QString longTitle = word.repeated(700);  // 5,600 characters
  struct Case {
    const char* name;
    QString text;
    // The room on the first line, then on each later one.
    double first, width;
    // 0 sets no limit: ten words at a width of 60 then give ten lines, none elided.
    int maxLines;
    int lines;
    bool elided;
  } cases[] = {
      {"short", QStringLiteral("Réunion produit"), 200, 200, 3, 1, false},
      {"long, three lines", longTitle, 200, 200, 3, 3, true},
      {"long, no limit", word.repeated(10), 60, 60, 0, 10, false},
      {"one line", longTitle, 200, 200, 1, 1, true},
      // Beside an icon first, then under it.
      {"narrow first line", QStringLiteral("Ascension du Beffroi"), 40, 90, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList lines = TitleText::lines(c.text, font, c.first, c.width, c.maxLines);
    EXPECT_EQ(lines.size(), c.lines) << lines.join('|').toStdString();
    EXPECT_EQ(lines.last().endsWith(QChar(0x2026)), c.elided) << lines.last().toStdString();
    const QFontMetricsF fm(font);
    // Half a point over the width is tolerated, so a line meant for 60 may measure 60.5; the first
    // line is held to its own width.
    for (qsizetype i = 0; i < lines.size(); ++i)
      EXPECT_LE(fm.horizontalAdvance(lines.at(i)), (i == 0 ? c.first : c.width) + 0.5) << i;
  }
  // A word longer than the line is cut rather than lost.
  const QStringList cut = TitleText::lines(QStringLiteral("Anticonstitutionnellement"), font, 60, 60, 2);
  ASSERT_FALSE(cut.isEmpty());
  EXPECT_TRUE(cut.first().startsWith(QStringLiteral("Anti")));
}

// The titles of the grid's blocks, in its two faces, at widths from a 40
// point block's to a wide one's: every line is whole words of the title, its
// last word possibly elided ("trimes…"), never a word cut without a mark.
TEST(TitleText, LinesBreakBetweenWordsAndElideAWordTooLongForTheLine) {
  const QString ellipsis(QChar(0x2026));
  const QStringList titles = {
      QStringLiteral("Réunion budget trimestriel"), QStringLiteral("Anticonstitutionnellement"),
      QStringLiteral("Déjeuner avec Éloïse et Maximilien"), QStringLiteral("Point RH"),
      QStringLiteral("Préparation de l'assemblée générale extraordinaire")};
  for (const QFont& font : {Theme::body(9, true), Theme::body(10, true)}) {
    for (const double width : {12.0, 30.0, 45.0, 70.0, 110.0, 200.0}) {
      for (const int maxLines : {1, 2, 0}) {
        for (const QString& title : titles) {
          const QStringList words = title.split(QLatin1Char(' '));
          for (const QString& line : TitleText::lines(title, font, width, width, maxLines)) {
            // Spaces at the ends of a line, or doubled, would otherwise give empty tokens, which
            // are no word of the title.
            const QStringList tokens = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (qsizetype i = 0; i < tokens.size(); ++i) {
              const QString& token = tokens.at(i);
              if (words.contains(token)) continue;
              // A token that is no whole word passes only as the last of its line, ending in the
              // ellipsis, with the rest beginning a word of the title: "trimes…" gives "trimes",
              // which begins "trimestriel". A lone "…" passes too, as nothing is left to compare.
              const bool elided = i == tokens.size() - 1 && token.endsWith(ellipsis) &&
                                  std::any_of(words.begin(), words.end(), [&](const QString& w) {
                                    return w.startsWith(token.chopped(1));
                                  });
              EXPECT_TRUE(elided) << title.toStdString() << " at " << width << " in " << maxLines << ": \""
                                  << line.toStdString() << "\"";
            }
          }
        }
      }
    }
  }
}
