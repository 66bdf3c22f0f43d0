/*
 * Covers reading, removing and writing the companion line with tables whose label is printed when
 * a row fails.
 */
#include "rules/calendar/companions.h"

#include <gtest/gtest.h>

namespace {

using Notes = std::optional<QString>;
const QString kMarker = QStringLiteral("👥");

// In the messy row the text after the marker splits into Alice, a blank part, alice and Bob; the
// blank is dropped and alice repeats Alice, so two names remain. U+2028 and U+0085 end a line as
// LF does.
TEST(Companions, ParseReadsTheFirstCompanionLine) {
  const struct {
    const char* label;
    Notes notes;
    QStringList names;
  } cases[] = {
      {"no notes", std::nullopt, {}},
      {"no companion line", QStringLiteral("Apporter le gâteau"), {}},
      {"messy line", QStringLiteral("Ordre du jour\n👥 Alice ,  , alice, Bob"), {"Alice", "Bob"}},
      {"indented", QStringLiteral(" \t👥 Zoé"), {"Zoé"}},
      {"text before the marker", QStringLiteral("avec 👥 Zoé"), {}},
      {"first of two", QStringLiteral("👥 Ann\n👥 Ben"), {"Ann"}},
      {"accents and case", QStringLiteral("👥 Élodie, elodie, ELODIE"), {"Élodie"}},
      {"CR LF notes", QStringLiteral("Salle 3\r\n👥 Ann, Ben\r\nFin"), {"Ann", "Ben"}},
      {"other line ends", QStringLiteral("a\u2028👥 Ann\u0085b"), {"Ann"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Companions::parse(c.notes), c.names) << c.label;
}

// Notes that held nothing else come back absent rather than empty. The CR LF row would show extra
// empty lines if the pair counted as two breaks.
TEST(Companions, StripRemovesEveryCompanionLine) {
  const struct {
    const char* label;
    Notes notes;
    Notes stripped;
  } cases[] = {
      {"no notes", std::nullopt, std::nullopt},
      {"only a companion line", QStringLiteral("👥 Ann"), std::nullopt},
      {"trimmed", QStringLiteral("  Apporter le gâteau\n\n"), QStringLiteral("Apporter le gâteau")},
      {"two lines removed", QStringLiteral("a\n👥 Ann\nb\n  👥 Ben"), QStringLiteral("a\nb")},
      {"CR LF is one break", QStringLiteral("a\r\n👥 Ann\r\nb"), QStringLiteral("a\nb")},
  };
  for (const auto& c : cases) EXPECT_EQ(Companions::strip(c.notes), c.stripped) << c.label;
}

// Old companion lines are replaced, not merged: Ann and Ben vanish when Cy is written, and the new
// line goes after the note even where an old one stood before it.
TEST(Companions, EncodeEndsTheNotesWithOneCleanLine) {
  const struct {
    const char* label;
    QStringList names;
    Notes notes;
    Notes encoded;
  } cases[] = {
      {"appended",
       {"Alice", "Bob"},
       QStringLiteral("Apporter le gâteau"),
       QStringLiteral("Apporter le gâteau\n👥 Alice, Bob")},
      {"repeats dropped", {"Élodie", " elodie ", ""}, std::nullopt, QStringLiteral("👥 Élodie")},
      {"replaces old lines", {"Cy"}, QStringLiteral("👥 Ann\nnote\n👥 Ben"), QStringLiteral("note\n👥 Cy")},
      {"alone", {"Cy"}, QStringLiteral("👥 Ann"), QStringLiteral("👥 Cy")},
      {"empty list removes", {}, QStringLiteral("note\n👥 Ann"), QStringLiteral("note")},
      {"empty list, no notes", {}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Companions::encode(c.names, c.notes), c.encoded) << c.label;
  // With no names, encoding still trims the notes, here to "x", exactly as stripping does.
  EXPECT_EQ(Companions::encode({}, QStringLiteral(" x ")), Companions::strip(QStringLiteral(" x ")));
}

}  // namespace
