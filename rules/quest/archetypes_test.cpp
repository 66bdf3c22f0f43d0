/*
 * Guards the catalogue's shape, its wording rules and the lookups built on it. Totals and the
 * exact id order catch a row or text that was added, lost or moved, and a few rows are checked
 * value by value. Tests that expect French strings first put French in force, because every access
 * returns texts in the current language. A separate scan applies a spelling rule to the
 * introductions of the catalogue and of each narrative mode.
 */
#include "rules/quest/archetypes.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "rules/quest/lore.h"

namespace {

// Order matters as much as content, since it breaks the classifier's ties. A new archetype needs
// its place here as well as higher totals below.
const QStringList kCatalogueOrder = {"couche_bebe",
                                     "femme_enceinte",
                                     "soin_couple",
                                     "reunion",
                                     "sport",
                                     "repas_cuisine",
                                     "nuit_sans_sommeil",
                                     "courses",
                                     "teletravail",
                                     "transport",
                                     "menage",
                                     "jeu_avec_enfant",
                                     "rdv_medical",
                                     "social_amis",
                                     "temps_pour_soi",
                                     "urgence_imprevu",
                                     "administratif",
                                     "ecole_creche",
                                     "bain_rituel_coucher",
                                     "echeance",
                                     "entretien_embauche",
                                     "presentation",
                                     "formation",
                                     "celebration",
                                     "sortie",
                                     "rdv_amoureux",
                                     "voyage",
                                     "bien_etre",
                                     "animaux"};

TEST(Archetypes, CatalogueShape) {
  Loc::LanguageScope french(QStringLiteral("fr"));
  const QList<Archetype> all = Archetypes::all();
  QStringList ids;
  qsizetype keywords = 0, questNames = 0;
  QStringList withRealQuest;
  for (const Archetype& a : all) {
    ids << a.id;
    keywords += a.keywords.size();
    questNames += a.questNames.size();
    // With 29 rows and 185 names in all, 21 rows hold 5 names and 8 hold 10: 105 + 80.
    EXPECT_TRUE(a.questNames.size() == 5 || a.questNames.size() == 10) << qPrintable(a.id);
    // ASSERT rather than EXPECT, because the next lines index both choices.
    ASSERT_EQ(a.choices.size(), 2) << qPrintable(a.id);
    // Only the first choice may carry a real quest.
    EXPECT_FALSE(a.choices[1].realQuest) << qPrintable(a.id);
    if (a.choices[0].realQuest) {
      withRealQuest << a.id;
      EXPECT_TRUE(a.choices[0].realQuest->title.startsWith(QStringLiteral("Demain\u00A0:")))
          << qPrintable(a.id);
    }
    ASSERT_EQ(a.subjectTemplates.size(), 4) << qPrintable(a.id);
    for (const QString& t : a.subjectTemplates) EXPECT_EQ(t.count(QStringLiteral("{x}")), 1) << qPrintable(t);
    // The classifier folds titles before matching: keywords are stored folded.
    for (const QString& k : a.keywords) EXPECT_EQ(Text::fold(k), k) << qPrintable(k);
  }
  // List equality checks count, order and spelling in one step.
  EXPECT_EQ(ids, kCatalogueOrder);
  EXPECT_EQ(keywords, 337);
  EXPECT_EQ(questNames, 185);
  EXPECT_EQ(withRealQuest, (QStringList{"couche_bebe", "femme_enceinte", "sport", "nuit_sans_sommeil",
                                        "jeu_avec_enfant", "temps_pour_soi"}));

  // Position 4, counted from 0, is sport in kCatalogueOrder.
  const Archetype& sport = all[4];
  EXPECT_EQ(sport.rarity, Rarity::rare);
  EXPECT_EQ(sport.baseXp, 50);
  EXPECT_EQ(sport.emoji, QString::fromUtf8("\U0001F3CB\uFE0F"));
  EXPECT_EQ(sport.statDelta, (StatMap{{StatKey::strength, 5}, {StatKey::energy, -1}, {StatKey::chaos, -2}}));
  EXPECT_EQ(sport.choices[0].realQuest,
            (RealQuest{QStringLiteral("Demain\u00A0: bouger le corps 20 min, même fatigué."), 25}));
  EXPECT_EQ(sport.keywords.first(), QStringLiteral("sport"));
  EXPECT_EQ(sport.keywords.last(), QStringLiteral("crossfit"));
}

// The narrative a quest opens with is read as a sentence: the preposition
// "à" keeps its accent ("On te convoque à la grande table ronde"), in the
// catalogue's own texts and in every mode's.
TEST(Archetypes, IntroductionsWriteThePrepositionWithItsAccent) {
  // Finds a bare "a" at the start or after a space or apostrophe when a determiner follows:
  // "convoque a la" matches, "convoque à la" does not. The Unicode option makes accented letters
  // count as word characters, without which the closing \b would miss "a l'école".
  static const QRegularExpression unaccented(
      QStringLiteral("(^|[\\s'’])a (la|l'|l’|ta|ton|tes|une?|des|ce|cette)\\b"),
      QRegularExpression::UseUnicodePropertiesOption);
  QList<std::pair<QString, QString>> intros;
  for (const Archetype& a : Archetypes::all()) intros.append({a.id, a.intro});
  // A mode may have no introduction of its own for an archetype; such pairs are skipped. The mode
  // and id are joined so that a failure names the text to correct.
  for (const RPGMode mode : allCases<RPGMode>())
    for (const Archetype& a : Archetypes::all())
      if (const auto intro = Lore::intro(mode, a.id)) intros.append({toString(mode) + u'/' + a.id, *intro});
  for (const auto& [where, intro] : intros)
    EXPECT_FALSE(unaccented.match(intro).hasMatch()) << where.toStdString() << ": " << intro.toStdString();
}

TEST(Archetypes, FallbackAndLookups) {
  Loc::LanguageScope french(QStringLiteral("fr"));
  const Archetype fallback = Archetypes::fallback();
  EXPECT_EQ(fallback.id, QStringLiteral("inconnu"));
  EXPECT_TRUE(fallback.keywords.isEmpty());
  EXPECT_TRUE(fallback.subjectTemplates.isEmpty());
  EXPECT_EQ(fallback.questNames.size(), 3);
  EXPECT_EQ(fallback.baseXp, 18);
  EXPECT_EQ(fallback.choices[1].statDelta, (StatMap{{StatKey::energy, 2}}));

  const auto byId = Archetypes::byId();
  // The three sizes differ on purpose: byId leaves out the fallback, emoji adds it to make 30, and
  // the type labels include it but lack soin_couple, which makes 29 again.
  EXPECT_EQ(byId.size(), 29);
  EXPECT_FALSE(byId.contains(QStringLiteral("inconnu")));
  EXPECT_EQ(byId[QStringLiteral("voyage")].emoji, QString::fromUtf8("\u2708\uFE0F"));

  EXPECT_EQ(Archetypes::emoji().size(), 30);
  EXPECT_EQ(Archetypes::emoji()[QStringLiteral("inconnu")], QStringLiteral("✨"));
  EXPECT_EQ(Archetypes::emoji()[QStringLiteral("reunion")], QString::fromUtf8("\u2694\uFE0F"));
  EXPECT_EQ(Archetypes::typeLabel().size(), 29);
}

TEST(Archetypes, LabelOfAnId) {
  Loc::LanguageScope french(QStringLiteral("fr"));
  // The rows cover both paths: ids with a table label, and ids turned into words. FOO_bAR shows
  // that the rest of each word is lowered, élan_x that an accented initial is raised, and the
  // empty id gives an empty label.
  const struct {
    const char* id;
    const char* label;
  } cases[] = {
      {"reunion", "Réunion"},         {"inconnu", "Instant mystère"},
      {"soin_couple", "Soin Couple"}, {"foo_bar", "Foo Bar"},
      {"FOO_bAR", "Foo Bar"},         {"echeance", "Échéance / deadline"},
      {"élan_x", "Élan X"},           {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Archetypes::label(QString::fromUtf8(c.id)), QString::fromUtf8(c.label)) << c.id;
}

}  // namespace
