/*
 * Pins the classifier's folding, scoring, tiering and place lookup with tables of input and
 * expected result. Each test walks its table and prints the failing input. Times are given as
 * Paris wall-clock times on one winter day, so the hour in a row is the hour the classifier sees
 * when asked in that zone. The expected ids and names come from the real keyword and place tables,
 * so a change to those tables can move results here.
 */
#include "rules/quest/classifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"
#include "rules/core/testing/paris_zone.h"
#include "rules/quest/archetypes.h"

namespace {

// The day is 3 March 2025, when Paris is on winter time, one hour ahead of UTC, so no wall-clock
// time here is skipped or repeated by a clock change.
Instant at(int hour, int minute) {
  return Instant::fromDateTime(
      CalendarTime::resolveWallClock(QDate(2025, 3, 3), QTime(hour, minute), kParis));
}

// Folding has two filters in a row: the first keeps letters and numbers of any script, the second
// keeps only ASCII. The rows with ß, œ, Greek and the circled digit pass the first and fall at the
// second.
TEST(Classifier, NormalizeKeepsOnlyAsciiLettersDigitsAndSingleSpaces) {
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"Réunion d'équipe", "reunion d equipe"},
      {"L’Été—à Paris!!", "l ete a paris"},
      {"Straße", "stra e"},          // ß has no decomposition: it stays a letter, then turns into a space
      {"Œuvre 2e", "uvre 2e"},       // so does œ
      {"Re\u0301union", "reunion"},  // a decomposed accent folds like a composed one
      {"  !!!  🎯 ", ""},
      {"Κώστας & Ivan", "ivan"},  // letters of other scripts survive the class test, not the ASCII one
      {"RDV\t\n12h30", "rdv 12h30"},
      {"①", ""},  // a number, but not an ASCII digit
  };
  // Both columns are UTF-8 bytes and go through fromUtf8, otherwise the accented rows would not
  // reach the classifier as the characters they show.
  for (const auto& c : cases)
    EXPECT_EQ(Classifier::normalize(QString::fromUtf8(c.text)), QString::fromUtf8(c.folded)) << c.text;
}

// Rows cover a sum of several keywords, a phrase against a single word, a substring hit, a tie,
// and the fallback for empty or wordless titles. In the tie both sides score 2, so the order of
// the archetype table decides; reordering it changes the result.
TEST(Classifier, ClassifiesByKeywordScoreWithTableOrderBreakingTies) {
  const struct {
    const char* title;
    const char* archetype;
  } cases[] = {
      {"Réunion d'équipe", "reunion"},
      {"Café avec un ami", "administratif"},            // "caf" is found inside "cafe"
      {"Rendez-vous chez le médecin", "rdv_amoureux"},  // two words score 3, "medecin" only 2
      {"Dîner entre amis", "social_amis"},              // 2 + 3 beats "diner" alone
      {"Console de jeu", "menage"},                     // "sol" ties with "jeu": the earlier row wins
      {"Appel client", "inconnu"},
      {"", "inconnu"},
      {"!!!", "inconnu"},
      {"Straße", "inconnu"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Classifier::classify(QString::fromUtf8(c.title)).id, QString::fromUtf8(c.archetype)) << c.title;
}

// The search skips keywords by their letters first: none present may be skipped.
TEST(Classifier, EveryKeywordAloneIsFound) {
  // Walks the live table, so a newly added keyword is covered without touching this test. It
  // asserts only that something matches, not which archetype, since a keyword may contain one
  // belonging to an earlier row.
  for (const Archetype& archetype : Archetypes::all()) {
    for (const QString& keyword : archetype.keywords)
      EXPECT_NE(Classifier::classify(keyword).id, QStringLiteral("inconnu")) << keyword.toStdString();
  }
  // Places are checked by sample, with phrases, a hyphenated name and short single words.
  for (const char* place : {"chez moi", "grands-parents", "forme club", "locavac", "kine", "mer"})
    EXPECT_TRUE(Classifier::biomeKey(QString::fromUtf8(place))) << place;
}

// The id alone would not show that the rest of the record comes along, so the XP, the choices and
// the quest names are read as well. A title made only of punctuation folds to nothing and gives
// the fallback.
TEST(Classifier, ClassifiedArchetypeCarriesItsTextsInTheCurrentLanguage) {
  const Archetype archetype = Classifier::classify(QStringLiteral("Réunion"));
  EXPECT_EQ(archetype.baseXp, 30);
  EXPECT_EQ(archetype.choices.size(), 2);
  EXPECT_FALSE(archetype.questNames.isEmpty());
  EXPECT_EQ(Classifier::classify(QStringLiteral("???")).id, QStringLiteral("inconnu"));
}

// The order of the steps matters. With 3 attendees at 23:00 and intensity 0.5, the factor is 1.15,
// so 40 XP become 46, company adds 12 to make 58, and night multiplies the whole sum to 72.5. An
// absent intensity means a factor of 1, which is not the same as 0.5. The largest attendee count
// must still give 20, so the cap has to hold without the multiplication by 4 overflowing.
TEST(Classifier, ThreatScoreScalesTheXpThenAddsCompanyThenNight) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double baseXp;
    qint64 attendees;
    int hour, minute;
    std::optional<double> intensity;
    double score;
    qint64 tier;
  } cases[] = {
      {30, 0, 14, 0, std::nullopt, 30, 2},
      {30, 8, 14, 0, std::nullopt, 50, 3},  // the attendee term stops at 20
      {80, 0, 14, 0, 2.0, 128, 5},
      {18, 0, 14, 0, -1.0, 12.6, 1},
      {40, 2, 23, 30, std::nullopt, 60, 4},  // (40 + 8) x 1.25
      {40, 3, 10, 0, 0.5, 58, 3},
      {40, 3, 23, 0, 0.5, 72.5, 4},
      {30, 0, 14, 0, nan, 30, 2},  // a value that is not finite leaves the XP as it is
      {30, 0, 14, 0, inf, 30, 2},
      {30, -4, 14, 0, std::nullopt, 30, 2},
      {30, std::numeric_limits<qint64>::max(), 14, 0, std::nullopt, 50, 3},
  };
  for (const auto& c : cases) {
    const double score =
        Classifier::threatScore(c.baseXp, c.attendees, at(c.hour, c.minute), c.intensity, kParis);
    // Factors such as 0.7 have no exact binary form, hence the tolerance.
    EXPECT_NEAR(score, c.score, 1e-9) << c.baseXp << " " << c.attendees;
    // The tier gets no tolerance: the row that scores 58 sits right on a bound and must still come
    // out as tier 3.
    EXPECT_EQ(Classifier::threatTier(score), c.tier) << c.baseXp << " " << c.attendees;
  }
}

// Each bound is tried exactly and 0.01 above. Not-a-number fails every <= comparison and so falls
// through to tier 5, while a negative score is simply below the first bound.
TEST(Classifier, EachTierBoundBelongsToTheLowerTier) {
  const struct {
    double score;
    qint64 tier;
  } cases[] = {{-5, 1}, {22, 1},    {22.01, 2}, {38, 2},    {38.01, 3},
               {58, 3}, {58.01, 4}, {85, 4},    {85.01, 5}, {std::nan(""), 5}};
  for (const auto& c : cases) EXPECT_EQ(Classifier::threatTier(c.score), c.tier) << c.score;
}

// Each change of period is tried at its first minute, with the last minute before it for most, so
// an hour bound that shifts by one shows up. Midnight checks that night wraps around the end of
// the day.
TEST(Classifier, TimeOfDayFollowsTheHourInTheGivenZone) {
  const struct {
    int hour, minute;
    TimeOfDay expected;
  } cases[] = {{4, 59, TimeOfDay::nuit},  {5, 0, TimeOfDay::aube},   {8, 59, TimeOfDay::aube},
               {9, 0, TimeOfDay::jour},   {17, 59, TimeOfDay::jour}, {18, 0, TimeOfDay::soir},
               {21, 59, TimeOfDay::soir}, {22, 0, TimeOfDay::nuit},  {0, 0, TimeOfDay::nuit}};
  for (const auto& c : cases)
    EXPECT_EQ(Classifier::timeOfDay(at(c.hour, c.minute), kParis), c.expected) << c.hour << ":" << c.minute;
  // 21:30 in Paris is 20:30 UTC.
  EXPECT_EQ(Classifier::timeOfDay(at(21, 30), QTimeZone::utc()), TimeOfDay::soir);
  // 23:30 in Paris is 22:30 UTC, already past the start of night at 22.
  EXPECT_EQ(Classifier::timeOfDay(at(23, 30), QTimeZone::utc()), TimeOfDay::nuit);
}

// When a location fits several places, the order of the place table decides, so moving a row there
// can change these keys. An absent location and an empty one both give no key.
TEST(Classifier, LocationsMatchTheFirstPlaceWholeWordOrPhrase) {
  const struct {
    std::optional<QString> location;
    std::optional<QString> key;
  } cases[] = {
      {QStringLiteral("Salle de sport Forme Club"), QStringLiteral("gym")},  // before row 13's "salle"
      {QStringLiteral("Stade du parc"), QStringLiteral("park")},             // the park row comes first
      {QStringLiteral("12 rue de la Gare, Paris"), QStringLiteral("transport")},
      {QStringLiteral("Chez les grands-parents"), QStringLiteral("family")},
      {QStringLiteral("Hôpital Necker"), QStringLiteral("medical")},
      {QStringLiteral("Barcelone"), std::nullopt},  // "bar" only matches a whole word
      {QString(), std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Classifier::biomeKey(c.location), c.key)
        << c.location.value_or(QStringLiteral("<none>")).toStdString();
}

// The first expectations rely on French being the current language. Dark epic and comic bring
// names of their own, while heroicPapa shows the default, which is why only its name is checked
// again in English.
TEST(Classifier, BiomeNameComesFromTheModeElseTheLocalisedDefault) {
  const auto home = std::optional<QString>(QStringLiteral("Maison"));
  EXPECT_EQ(Classifier::biomeFor(home, RPGMode::heroicPapa), QStringLiteral("le Foyer"));
  EXPECT_EQ(Classifier::biomeFor(home, RPGMode::darkEpic), QStringLiteral("le Foyer Assiégé"));
  EXPECT_EQ(Classifier::biomeFor(QStringLiteral("Bureau"), RPGMode::comic),
            QStringLiteral("l'Open Space du Désespoir"));
  EXPECT_EQ(Classifier::biomeFor(QStringLiteral("Barcelone"), RPGMode::darkEpic), std::nullopt);
  // Declared after the French expectations, because it changes the language for what follows it.
  Loc::LanguageScope english(QStringLiteral("en"));
  EXPECT_EQ(Classifier::biomeFor(home, RPGMode::heroicPapa), QStringLiteral("the Hearth"));
}

}  // namespace
