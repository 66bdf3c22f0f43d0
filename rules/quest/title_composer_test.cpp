#include "rules/quest/title_composer.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "rules/quest/archetypes.h"
#include "rules/quest/lore.h"

namespace {

Archetype archetype(const char* id) { return *Archetypes::withId(QString::fromUtf8(id)); }

TEST(TitleComposer, ExtractsTheSubjectOfATitle) {
  const struct {
    const char* title;
    std::optional<const char*> subject;
  } cases[] = {
      {"Déjeuner avec Sophie", "Sophie"},
      {"Apéro Jean Pierre Martin", "Jean Pierre"},  // two words at most
      {"RDV dentiste", "Dentiste"},                 // "rdv" is a stop word; the winner is capitalised
      {"Dentiste", "Dentiste"},                     // the first word alone, when it is all there is
      {"Réunion client", std::nullopt},     // the capital of the first word names no one; "client" is weak
      {"Point équipe 2024", std::nullopt},  // digits are skipped, "equipe" is weak
      {"courses bio marché", "Marché"},     // the longest word after the first
      {"dej tata toto", "Tata"},            // on a tie, the earlier word
      {"Réunion Client", "Client"},         // a proper name is taken even when weak
      {"appel avec d’Artagnan", "d’artagnan"},  // the typographic apostrophe is one too, kept as written
      {"Tournoi d’échecs", "d’échecs"},
      {"Revue de l’ATELIER", "l’atelier"},
      {"Réunion d'équipe", "d'équipe"},  // an elided article keeps its lower case
      {"Revue de l'ATELIER", "l'atelier"},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"Visite chez Anticonstitutionnellementissime", "Anticonstitutionnellemen"},  // 24 characters
  };
  for (const auto& c : cases) {
    const auto subject = TitleComposer::extractSubject(QString::fromUtf8(c.title));
    if (c.subject)
      EXPECT_EQ(subject, QString::fromUtf8(*c.subject)) << c.title;
    else
      EXPECT_EQ(subject, std::nullopt) << c.title;
  }
}

TEST(TitleComposer, StripsALeadingArticleOnlyWhenSomethingRemains) {
  const struct {
    const char* text;
    const char* stripped;
  } cases[] = {{"Le Fléau Sophie", "Fléau Sophie"},
               {"L’Ombre de Sophie", "Ombre de Sophie"},
               {"L'", "L'"},
               {"Lesbos", "Lesbos"},
               {"Les Ruines", "Ruines"},
               {"  La  Quête ", "Quête"},
               {"l'ombre", "l'ombre"},
               {"Une ", "Une"}};
  for (const auto& c : cases)
    EXPECT_EQ(TitleComposer::stripLeadingArticle(QString::fromUtf8(c.text)), QString::fromUtf8(c.stripped))
        << c.text;
}

TEST(TitleComposer, NormalizeClipAndHash) {
  EXPECT_EQ(TitleComposer::normalize(QStringLiteral("L’Été—à Paris!!")), QStringLiteral("l ete a paris"));
  EXPECT_EQ(TitleComposer::normalize(QStringLiteral("Jean-Luc d'Aix & Œdipe")),
            QStringLiteral("jean-luc d'aix dipe"));
  EXPECT_EQ(TitleComposer::hash(QStringLiteral("abc")), 440920331);
  // 0x8523D190 reads as a negative 32-bit number: its absolute value is taken.
  EXPECT_EQ(TitleComposer::hash(QStringLiteral("abc#c1")), 2061363056);
  EXPECT_EQ(TitleComposer::hash(QStringLiteral("é")),
            1812687940);  // over the one UTF-16 unit, not two UTF-8 bytes
  EXPECT_GE(TitleComposer::hash(QStringLiteral("Réunion d’équipe|2025-03-03reunion")), 0);

  const QString letters24 = QStringLiteral("abcdefghijklmnopqrstuvwx");
  EXPECT_EQ(TitleComposer::clip(letters24), letters24);
  EXPECT_EQ(TitleComposer::clip(letters24 + QStringLiteral("y")), letters24);
  EXPECT_EQ(TitleComposer::clip(QStringLiteral("abcdefghijklmnopqrstuvw xyz")),
            QStringLiteral("abcdefghijklmnopqrstuvw"));  // cut then trimmed again
  // Characters, not code units: 24 family emoji are 24 characters.
  QString family;
  for (int i = 0; i < 24; ++i) family += QStringLiteral("👨‍👩‍👧");
  EXPECT_EQ(TitleComposer::clip(family), family);
}

TEST(TitleComposer, ASubjectGoesIntoTheTemplateAtTheSeededStart) {
  const Archetype reunion = archetype("reunion");
  const QString seed = QStringLiteral("dejeuner avec sophie|2025-03-03");
  const QStringList templates = *Lore::subjectTemplates(RPGMode::darkEpic);
  const qint64 start = TitleComposer::hash(seed + QStringLiteral("reunionsubj")) % templates.size();
  const QString name = TitleComposer::composeQuestName(QStringLiteral("Déjeuner avec Sophie"), reunion, seed,
                                                       RPGMode::darkEpic);
  EXPECT_EQ(name, TitleComposer::stripLeadingArticle(QString(templates.at(start)).replace("{x}", "Sophie")));
  EXPECT_FALSE(name.startsWith(QStringLiteral("Le ")));
  EXPECT_EQ(TitleComposer::composeQuestName(QStringLiteral("Déjeuner avec Sophie"), reunion, seed,
                                            RPGMode::darkEpic),
            name);
}

// The subject goes into the name as the title had it around an elision:
// never a capital between the template's word and the apostrophe.
TEST(TitleComposer, AnElidedSubjectReadsInLowerCaseInsideTheName) {
  const QString seed = QStringLiteral("reunion d'equipe|2025-03-03");
  for (const RPGMode mode : {RPGMode::darkEpic, RPGMode::comic, RPGMode::heroicPapa}) {
    const QString name =
        TitleComposer::composeQuestName(QStringLiteral("Réunion d'équipe"), archetype("reunion"), seed, mode);
    EXPECT_TRUE(name.contains(QStringLiteral("d'équipe"))) << name.toStdString();
    EXPECT_FALSE(name.contains(QStringLiteral("D'équipe"))) << name.toStdString();
  }
}

// A title typed with the typographic apostrophe (a phone, a word processor)
// is named as the same title with the straight one ("Légende d’échecs",
// never "Légende de Déchecs"), the apostrophe as typed.
TEST(TitleComposer, ATypographicApostropheElidesAsTheStraightOne) {
  const auto straightened = [](QString text) { return text.replace(u'\u2019', u'\''); };
  for (const RPGMode mode : allCases<RPGMode>())
    for (const Archetype& a : {archetype("reunion"), archetype("sport"), Archetypes::fallback()})
      for (int seed = 0; seed < 8; ++seed)
        for (const char* title : {"Tournoi d'échecs", "Cours d'anglais", "Revue de l'atelier"}) {
          const QString straight = QString::fromUtf8(title);
          const QString key = QStringLiteral("seed-%1").arg(seed);
          const QString name =
              TitleComposer::composeQuestName(QString(straight).replace(u'\'', u'\u2019'), a, key, mode);
          EXPECT_EQ(straightened(name), TitleComposer::composeQuestName(straight, a, key, mode))
              << title << " " << toString(mode).toStdString();
          EXPECT_TRUE(name.contains(u'\u2019')) << name.toStdString();
        }
}

// Whatever template the seed picks, a subject that begins with a vowel or
// carries its own "d'" joins the template as French elides it: never "de
// d'hiver" or "de Annuel".
TEST(TitleComposer, EveryTemplateElidesItsDeBeforeTheSubject) {
  static const QRegularExpression unelided(QStringLiteral("\\b[Dd]e (d'|[AEIOUaeiouÉéÈèÊêÎîÔôŒœ])"));
  for (const RPGMode mode : allCases<RPGMode>())
    for (const Archetype& a : Archetypes::all())
      for (const char* title : {"Cours d'hiver", "Bilan d'année", "Entretien Annuel", "Rendez-vous Élodie"})
        for (int seed = 0; seed < 24; ++seed) {
          const QString name = TitleComposer::composeQuestName(QString::fromUtf8(title), a,
                                                               QStringLiteral("seed-%1").arg(seed), mode);
          EXPECT_FALSE(unelided.match(name).hasMatch())
              << toString(mode).toStdString() << " " << name.toStdString();
        }
}

TEST(TitleComposer, WithoutASubjectTheNameComesFromTheSeededList) {
  const Archetype reunion = archetype("reunion");
  const QString seed = QStringLiteral("reunion client|2025-03-03");
  const qint64 pick = TitleComposer::hash(seed + QStringLiteral("reunion"));
  const QStringList dark = *Lore::questNames(RPGMode::darkEpic, QStringLiteral("reunion"));
  EXPECT_EQ(
      TitleComposer::composeQuestName(QStringLiteral("Réunion client"), reunion, seed, RPGMode::darkEpic),
      TitleComposer::stripLeadingArticle(dark.at(pick % dark.size())));
  // The family mode has no pack: the archetype's own names and templates serve.
  EXPECT_EQ(
      TitleComposer::composeQuestName(QStringLiteral("Réunion client"), reunion, seed, RPGMode::heroicPapa),
      TitleComposer::stripLeadingArticle(reunion.questNames.at(pick % reunion.questNames.size())));
  const QString withSubject = TitleComposer::composeQuestName(QStringLiteral("Réunion avec Sophie"), reunion,
                                                              seed, RPGMode::heroicPapa);
  bool fromOwnTemplates = false;
  for (const QString& t : reunion.subjectTemplates) {
    fromOwnTemplates = fromOwnTemplates ||
                       withSubject == TitleComposer::stripLeadingArticle(QString(t).replace("{x}", "Sophie"));
  }
  EXPECT_TRUE(fromOwnTemplates) << withSubject.toStdString();
}

TEST(TitleComposer, FallbackArchetypeUsesTheGenericTemplates) {
  const Archetype unknown = Archetypes::fallback();
  ASSERT_TRUE(unknown.subjectTemplates.isEmpty());
  const QString name =
      TitleComposer::composeQuestName(QStringLiteral("Appel Bertrand"), unknown, "s", RPGMode::heroicPapa);
  bool generic = false;
  for (const QString& t : TitleComposer::subjectTemplates())
    generic = generic || name == TitleComposer::stripLeadingArticle(QString(t).replace("{x}", "Bertrand"));
  EXPECT_TRUE(generic) << name.toStdString();
  Loc::LanguageScope english(QStringLiteral("en"));
  EXPECT_EQ(TitleComposer::subjectTemplates().at(2), QStringLiteral("The Quest for {x}"));
}

TEST(TitleComposer, ANameOverTheBudgetTriesTheNextTemplatesThenKeepsTheShortest) {
  const Archetype reunion = archetype("reunion");
  const QString title = QStringLiteral("Visite chez Anticonstitutionnellementissime");  // a 24-letter subject
  for (const char* seed : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
    const QString name =
        TitleComposer::composeQuestName(title, reunion, QString::fromUtf8(seed), RPGMode::darkEpic);
    // "Fléau " + 24 letters is the only darkEpic form within 30 characters.
    EXPECT_EQ(name, QStringLiteral("Fléau Anticonstitutionnellemen")) << seed;
    EXPECT_EQ(Text::graphemeCount(name), TitleComposer::lengthBudget);
  }
  // In comic every form is too long: the shortest wins whatever the start.
  const QString comic = TitleComposer::composeQuestName(title, reunion, QStringLiteral("a"), RPGMode::comic);
  EXPECT_EQ(comic, TitleComposer::composeQuestName(title, reunion, QStringLiteral("b"), RPGMode::comic));
  EXPECT_GT(Text::graphemeCount(comic), TitleComposer::lengthBudget);
}

TEST(TitleComposer, AVariantIsTheSameComposeWithARerollSeed) {
  const Archetype sport = archetype("sport");
  EXPECT_EQ(
      TitleComposer::variantQuestName(QStringLiteral("Sport"), sport, QStringLiteral("x"), RPGMode::comic, 1),
      TitleComposer::composeQuestName(QStringLiteral("Sport"), sport, QStringLiteral("x#reroll1"),
                                      RPGMode::comic));
}

}  // namespace
