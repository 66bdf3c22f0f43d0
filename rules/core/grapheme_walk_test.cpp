/*
 * Holds the fast paths of the text rules against slower references built directly on ICU. walked()
 * and segmented() turn a text into clusters joined by "|", so a misplaced boundary shows in the
 * failure message. foldByDefinition() spells out the steps of the fold, and the last test compares
 * the two over nearly the whole Basic Multilingual Plane.
 */
#include "rules/core/grapheme_walk.h"

#include <gtest/gtest.h>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>

#include <QStringList>

namespace {

QString walked(const QString& text) {
  QStringList clusters;
  Text::forEachGrapheme(text, [&](QStringView cluster, char32_t first) {
    // The first code point handed to the visitor must be the one found by decoding the cluster
    // separately.
    EXPECT_EQ(first, Text::scalars(cluster.toString()).value(0)) << cluster.toString().toStdString();
    clusters << cluster.toString();
  });
  return clusters.join(QLatin1Char('|'));
}

// ICU's segmenter itself, with no shortcut.
QString segmented(const QString& text) {
  UErrorCode status = U_ZERO_ERROR;
  UBreakIterator* it = ubrk_open(UBRK_CHARACTER, "", reinterpret_cast<const UChar*>(text.utf16()),
                                 int32_t(text.size()), &status);
  QStringList clusters;
  int32_t from = ubrk_first(it);
  // ICU gives boundaries as UTF-16 offsets, the same units QString counts in. An empty text ends
  // at once and yields no cluster.
  for (int32_t to = ubrk_next(it); to != UBRK_DONE; from = to, to = ubrk_next(it))
    clusters << text.mid(from, to - from);
  ubrk_close(it);
  return clusters.join(QLatin1Char('|'));
}

TEST(GraphemeWalk, WalksTheSameClustersAsTheSegmenter) {
  // The samples exercise both branches of forEachGrapheme: some need the segmenter, others only
  // pairing of surrogates or of CR and LF.
  const char* texts[] = {
      "Réunion d’équipe",                // no segmenter needed
      "Re\u0301union",                   // a combining accent joins its letter
      "a\r\nb",                          // CR LF is one character
      "👨‍👩‍👧 et 🇫🇷",  // joiner sequence, flag
      "Sport 💪🏽!",                 // skin tone modifier
      "한국어",                          // Hangul syllables
      "\u1100\u1161",                    // conjoining jamo
      "𝐀𝐁 ①",                            // supplementary letters
      "",
  };
  for (const char* text : texts) {
    const QString t = QString::fromUtf8(text);
    EXPECT_EQ(walked(t), segmented(t)) << text;
    EXPECT_EQ(Text::graphemes(t).join(QLatin1Char('|')), segmented(t)) << text;
  }
  // These pin down which branch is taken, which the comparison above can't show. The first text
  // has code points above U+0300, but none that joins a cluster.
  EXPECT_TRUE(Text::scalarsAreClusters(QStringLiteral("L’Été — à Paris 🎯")));
  EXPECT_FALSE(Text::scalarsAreClusters(QStringLiteral("e\u0301")));
  EXPECT_FALSE(Text::scalarsAreClusters(QStringLiteral("🇫🇷")));
}

// The fold's shortcuts must agree with its definition: canonical
// decomposition, non-spacing marks dropped, recomposition, lower case.
QString foldByDefinition(const QString& text) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
  const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
  auto normalized = [&](const QString& in, const UNormalizer2* form) {
    // Canonical decomposition can make four UTF-16 units out of one, hence the factor.
    std::u16string out(in.size() * 4 + 16, u'\0');
    const int32_t n = unorm2_normalize(form, reinterpret_cast<const UChar*>(in.utf16()), int32_t(in.size()),
                                       reinterpret_cast<UChar*>(out.data()), int32_t(out.size()), &status);
    return QString(reinterpret_cast<const QChar*>(out.data()), n);
  };
  QString kept;
  // Decomposition comes first so that the accent of "é" stands as a mark of its own and can be
  // dropped. Spacing marks have another category and are kept.
  for (char32_t c : Text::scalars(normalized(text, nfd))) {
    if (u_charType(UChar32(c)) != U_NON_SPACING_MARK) kept += Text::fromScalar(c);
  }
  // Without recomposition, Hangul syllables would stay split into their jamo.
  return normalized(kept, nfc).toLower();
}

TEST(GraphemeWalk, FoldAgreesWithItsDefinitionAcrossTheBasicPlane) {
  // The count ends the loop early, so that a broken fold doesn't flood the log with thousands of
  // failures.
  int mismatches = 0;
  for (char32_t c = 0x80; c < 0x10000 && mismatches < 5; ++c) {
    // Surrogates are not characters by themselves.
    if (c >= 0xD800 && c < 0xE000) continue;
    // Each code point is tried alone, between two letters, and before a combining accent, where a
    // shortcut that looks at single characters could miss a composition with its neighbour.
    for (const QString& text :
         {Text::fromScalar(c), QStringLiteral("a") + Text::fromScalar(c) + QStringLiteral("é"),
          QStringLiteral("E") + Text::fromScalar(c) + QStringLiteral("\u0301")}) {
      if (Text::fold(text) != foldByDefinition(text)) {
        ++mismatches;
        ADD_FAILURE() << "U+" << std::hex << unsigned(c);
      }
    }
  }
  // Supplementary characters lie beyond the loop above.
  for (const char* text : {"𝐀𝐁 ①", "Sport 💪🏽!", "L’Été—à Paris!!", "한국어"}) {
    const QString t = QString::fromUtf8(text);
    EXPECT_EQ(Text::fold(t), foldByDefinition(t)) << text;
  }
}

}  // namespace
