#include "app/ui/title_text.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>

#include "app/ui/theme.h"

namespace {

QList<QGlyphRun> runsOf(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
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
      ASSERT_EQ(runs.size(), 1);
      EXPECT_EQ(runs.first().rawFont().familyName(), QStringLiteral("Noto Color Emoji"));
      EXPECT_EQ(runs.first().glyphIndexes().size(), 1);
    }
  }
  // Text around them keeps its own face; a sign with a text look stays text.
  EXPECT_TRUE(TitleText::emojiFormats(QStringLiteral("Réunion © 2026"), Theme::body(10)).isEmpty());
  const auto ranges =
      TitleText::emojiFormats(QString::fromUtf8("Duel ⚔️ au 👨‍👩‍👧‍👦"), Theme::body(10));
  ASSERT_EQ(ranges.size(), 2);
  EXPECT_EQ(ranges.at(0).start, 5);
  EXPECT_EQ(ranges.at(0).length, 2);
}

TEST(TitleText, LongTitlesStopAtTheirLastLineWithAnEllipsis) {
  const QFont font = Theme::body(11);
  const QString word = QStringLiteral("Réunion ");
  const QString longTitle = word.repeated(700);  // 5,600 characters
  struct Case {
    const char* name;
    QString text;
    double first, width;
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
    for (qsizetype i = 0; i < lines.size(); ++i)
      EXPECT_LE(fm.horizontalAdvance(lines.at(i)), (i == 0 ? c.first : c.width) + 0.5) << i;
  }
  // A word longer than the line is cut rather than lost.
  const QStringList cut = TitleText::lines(QStringLiteral("Anticonstitutionnellement"), font, 60, 60, 2);
  ASSERT_FALSE(cut.isEmpty());
  EXPECT_TRUE(cut.first().startsWith(QStringLiteral("Anti")));
}
