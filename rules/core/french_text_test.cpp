/*
 * Checks the two typographic rules with tables of UTF-8 texts. The cases that must come back
 * unchanged matter as much as the others, since both functions run over texts that may already be
 * right or hold no French at all.
 */
#include "rules/core/french_text.h"

#include <gtest/gtest.h>


namespace {

TEST(FrenchText, TheSpaceBeforeTheTallSignsAndInsideQuotesIsNoBreak) {
  // A space already made no-break stays single. "14:30" and the address have no space to change,
  // and the one in "50 %" stays plain because "%" is not among the signs.
  const struct {
    const char* text;
    const char* french;
  } cases[] = {
      {"Événements aujourd'hui : 6", "Événements aujourd'hui\u00A0: 6"},
      {"Prêt ? Va ! Vite ; encore", "Prêt\u00A0? Va\u00A0! Vite\u00A0; encore"},
      {"Réponse à « Revue » : accepté.", "Réponse à «\u00A0Revue\u00A0»\u00A0: accepté."},
      {"Déjà\u00A0: rien à faire", "Déjà\u00A0: rien à faire"},
      {"14:30, https://x.org?a=1, 50 %", "14:30, https://x.org?a=1, 50 %"},
      {"Kelvara: fichier", "Kelvara: fichier"},  // a log's colon is left as written
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FrenchText::withNoBreakSpaces(QString::fromUtf8(c.text)), QString::fromUtf8(c.french)) << c.text;
}

TEST(FrenchText, AParticleElidesBeforeAVowelAndGivesWayToAnElidedWord) {
  // "%@ · de %@" has nothing before its first placeholder, so the search must go on to the second.
  // In "dite {x}" the whole word is compared, not its ending. "l'atelier" begins with a consonant
  // and its article is not a "d'", so "de" stays.
  const struct {
    const char* pattern;
    const char* word;
    const char* elided;
  } cases[] = {
      {"L'Audience de {x}", "Annuel", "L'Audience d'{x}"},
      {"La Leçon de {x}", "d'hiver", "La Leçon {x}"},
      {"La Quête de {x}", "d'année", "La Quête {x}"},
      {"La Quête de {x}", "Élodie", "La Quête d'{x}"},
      {"La Quête de {x}", "Œuvre", "La Quête d'{x}"},
      {"La Quête de {x}", "Sophie", "La Quête de {x}"},
      {"La Quête de {x}", "Hugo", "La Quête de {x}"},  // an h may be aspirated: left alone
      {"La Quête de {x}", "l'atelier", "La Quête de {x}"},
      {"De {x} à demain", "Anne", "D'{x} à demain"},
      {"Le Dragon de %@", "Orage", "Le Dragon d'%@"},
      {"%@ · de %@ · backlog", "Inès", "%@ · d'%@ · backlog"},
      {"Plus vite que {x}", "Ulysse", "Plus vite qu'{x}"},
      {"{x} face au Grand Jury", "Annuel", "{x} face au Grand Jury"},
      {"L'Épreuve dite {x}", "Annuel", "L'Épreuve dite {x}"},
      {"The Audience of {x}", "Annual", "The Audience of {x}"},
  };
  for (const auto& c : cases) {
    const QString pattern = QString::fromUtf8(c.pattern);
    // The placeholder is the caller's choice; both styles must give the same elision.
    const QString placeholder = pattern.contains(u"{x}") ? QStringLiteral("{x}") : QStringLiteral("%@");
    EXPECT_EQ(FrenchText::elided(pattern, placeholder, QString::fromUtf8(c.word)), QString::fromUtf8(c.elided))
        << c.pattern << " " << c.word;
  }
}

}  // namespace
