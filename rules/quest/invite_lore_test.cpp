/*
 * Checks that a title and the id of its archetype lead to the same sentence, and that kinds
 * without a sentence share the fallback. The expected texts are the French ones of the table,
 * compared character by character.
 */
#include "rules/quest/invite_lore.h"

#include <gtest/gtest.h>

#include "rules/quest/classifier.h"

namespace {

const QString kFallback = QStringLiteral("Une nouvelle page de l'épopée s'ouvre — et ton nom y figure.");

TEST(InviteLore, LineFollowsTheKindOfEvent) {
  const struct {
    const char* title;
    QString line;
  } cases[] = {
      {"Séance de gym", QStringLiteral("L'arène t'attend\u00A0: viens éprouver ta vaillance à nos côtés.")},
      {"Réunion budget", QStringLiteral("On te convoque à la table ronde — le conseil n'attend que toi.")},
      {"Rentrée : réponds", kFallback},  // no keyword: the fallback archetype
      {"Deadline livrable", kFallback},  // an archetype without a line of its own
      {"", kFallback},
  };
  // These two fix why the titles above end in the fallback: one has no keyword, the other has an
  // archetype without a row. Should the classifier read either differently, the test stops here
  // instead of passing for another reason.
  ASSERT_EQ(Classifier::classify(QStringLiteral("Rentrée : réponds")).id, QStringLiteral("inconnu"));
  ASSERT_EQ(Classifier::classify(QStringLiteral("Deadline livrable")).id, QStringLiteral("echeance"));
  for (const auto& c : cases) EXPECT_EQ(InviteLore::line(QString::fromUtf8(c.title)), c.line) << c.title;
  // The middle dot is written as an escape, so that a look-alike character in the table would show
  // up as a failure.
  EXPECT_EQ(InviteLore::line(QStringLiteral("école")),
            QStringLiteral("Le petit royaume nous appelle — réponds présent\u00B7e."));
  // By id, the line a title of that kind gets.
  EXPECT_EQ(InviteLore::lineOf(QStringLiteral("sport")), InviteLore::line(QStringLiteral("Séance de gym")));
  EXPECT_EQ(InviteLore::lineOf(QStringLiteral("echeance")), kFallback);
  EXPECT_EQ(InviteLore::lineOf(QStringLiteral("inconnu")), kFallback);
}

}  // namespace
