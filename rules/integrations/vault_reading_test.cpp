/*
 * Checks the vault readers on text held in memory, so no vault is needed on disk. Most tests run a
 * table of inputs and print the failing input beside the mismatch. The current time and the zone
 * are fixed, which lets whole events, keys and days be compared exactly.
 */
#include "rules/integrations/vault_reading.h"

#include <gtest/gtest.h>

#include "rules/calendar/vault_tasks.h"
#include "rules/core/testing/paris_zone.h"

namespace {

// Differs from the times written in the event lines below, so an event dated by its line cannot be
// mistaken for one dated by this fallback.
const QDateTime kNow(QDate(2025, 3, 14), QTime(7, 0), QTimeZone::utc());

// Three profiles come out of this text. "Avant" stands before any heading, "sans-nom" has no name,
// and "Personne" falls under the empty heading. "Lé" is replaced by the later "Léa", and "Name:"
// is ignored because prefixes are case-sensitive. "tom" ends the text without a newline, so only
// the close after the loop can add him.
TEST(VaultReading, ProfilesNeedAHeadingAndAName) {
  const QString famille = QStringLiteral(
      "name: Avant\n"
      "### papa\n"
      "  name:  Marc \n"
      "role: parent\n"
      "### sans-nom\n"
      "role: enfant\n"
      "### \r\n"  // an empty heading
      "name: Personne\n"
      "###\tlea\n"  // a tab is not the heading's space
      "\t### lea\r\n"
      "name: Lé\r\n"
      "role: adulte\n"
      "name: Léa\n"
      "role: enfant\n"
      "Name: ignorée\n"
      "### tom\n"
      "name: Tom");
  const QList<VaultProfile> expected = {
      {QStringLiteral("papa"), QStringLiteral("Marc"), QStringLiteral("parent")},
      {QStringLiteral("lea"), QStringLiteral("Léa"), QStringLiteral("enfant")},
      {QStringLiteral("tom"), QStringLiteral("Tom"), QString()}};
  EXPECT_EQ(VaultReading::profiles(famille), expected);
  EXPECT_TRUE(VaultReading::profiles(famille).at(1).isChild());
  // Tom has no "role:" line, and an empty role does not make a child.
  EXPECT_FALSE(VaultReading::profiles(famille).at(2).isChild());
  EXPECT_TRUE(VaultReading::profiles(QString()).isEmpty());
}

TEST(VaultReading, ListTitles) {
  // Contents of nullopt stand for a list whose text is not at hand, where only the path can give
  // the title.
  const struct {
    const char* sourceRel;
    std::optional<const char*> contents;
    const char* title;
  } cases[] = {
      {"02 - Maison/Listes/courses.md", "---\nnom:  Épicerie \n---\n- [ ] Lait", "Épicerie"},
      {"02 - Maison/Listes/courses.md", " --- \r\nicône: 🛒\r\nnom: Marché\r\n---\r\n", "Marché"},
      {"02 - Maison/Listes/courses_de-la-semaine.md", "- [ ] Pain", "Courses De La Semaine"},
      {"02 - Maison/Listes/courses_de-la-semaine.md", std::nullopt, "Courses De La Semaine"},
      // An empty name, a name after the closing line, a front matter not on the first line.
      {"L/bricolage.md", "---\nnom:\n---", "Bricolage"},
      {"L/bricolage.md", "---\ntitre: x\n---\nnom: Atelier", "Bricolage"},
      {"L/bricolage.md", "\n---\nnom: Atelier\n---", "Bricolage"},
      // Without the closing line the first "nom:" anywhere still names it.
      {"L/bricolage.md", "---\n- [ ] Vis\nnom: Atelier\nnom: Garage", "Atelier"},
      {"L/a_b-CD--éTé.MD", std::nullopt, "A B Cd Été"},
      {"L/_-_.md", std::nullopt, "Liste"},
      {"L/x.y.md", std::nullopt, "X.y"},
  };
  for (const auto& c : cases) {
    // Keeps absent contents apart from empty ones, since listTitle takes an optional.
    const auto contents = c.contents ? std::optional<QString>(QString::fromUtf8(*c.contents)) : std::nullopt;
    EXPECT_EQ(VaultReading::listTitle(QString::fromUtf8(c.sourceRel), contents), QString::fromUtf8(c.title))
        << c.sourceRel << " " << c.contents.value_or("(none)");
  }
}

TEST(VaultReading, RewardKeyNamesTheFileTheTextAndTheDueDay) {
  // Midnight in Paris is 23:00 UTC on the 13th, so the expected key also shows that the day is
  // taken in the zone passed in.
  const VaultTask dated{QStringLiteral("Bain"), false, QDateTime(QDate(2025, 3, 14), QTime(0, 0), kParis)};
  EXPECT_EQ(VaultReading::rewardKey(QStringLiteral("Tâches récurrentes.md"), dated, kParis),
            QStringLiteral("Tâches récurrentes.md|Bain|2025-03-14"));
  // Without a due date the key still ends with its separator, which keeps three fields.
  EXPECT_EQ(VaultReading::rewardKey(QStringLiteral("courses.md"), VaultTask{QStringLiteral("Lait")}, kParis),
            QStringLiteral("courses.md|Lait|"));
}

// The tick of "Bain" due on the 14th, made on the 14th at 21:30 in Paris.
TEST(VaultReading, WhatAFileShowsOfATick) {
  // The trace depends on the title, the due day and the moment of the tick; the key and the
  // numbers given here play no part in it.
  SideQuestTick tick = SideQuestTick::make(SideQuestTick::Source::vault,
                                           QStringLiteral("t.md|Bain|2025-03-14"), QStringLiteral("Bain"), 15,
                                           8, QDateTime(QDate(2025, 3, 14), QTime(21, 30), kParis));
  // Must be set, or the tick would look for undated lines and the dated ones below would not
  // match.
  tick.due = QDateTime(QDate(2025, 3, 14), QTime(0, 0), kParis);
  using T = SideQuestTick::Trace;
  // The repeating case counts as ticked only because the line has a recurrence and its due date,
  // the 15th, is past the 14th. The line completed on the 12th is neither a match nor open, so it
  // ends as gone, like the line due on the 13th.
  const struct {
    const char* file;
    T trace;
  } cases[] = {
      {"- [ ] Bain 📅 2025-03-14\n", T::open},
      {"- [x] Bain 📅 2025-03-14 ✅ 2025-03-14\n", T::ticked},
      // Written just after midnight.
      {"- [x] Bain 📅 2025-03-14 ✅ 2025-03-15\n", T::ticked},
      {"- [ ] Bain 📅 2025-03-15 🔁 every day\n", T::ticked},
      // The first of two equal lines ticked: the tick is there.
      {"- [x] Bain 📅 2025-03-14 ✅ 2025-03-14\n- [ ] Bain 📅 2025-03-14\n", T::ticked},
      // Ticked elsewhere on another day, changed, or gone.
      {"- [x] Bain 📅 2025-03-14 ✅ 2025-03-12\n", T::gone},
      {"- [ ] Bains 📅 2025-03-14\n", T::gone},
      {"- [ ] Bain 📅 2025-03-13\n", T::gone},
      {"", T::gone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VaultReading::traceOfTick(QString::fromUtf8(c.file), tick, kParis), c.trace) << c.file;
}

TEST(VaultReading, EventLines) {
  const QString lea = QStringLiteral("lea");
  // A title of nullopt means the line must be refused. "Trois parts" has the marker in its third
  // part, one too early, and "Collé" has no spaces around its bars, so it stays a single part. The
  // accepted "Ranger" line shows that outer blanks and a carriage return are trimmed.
  const struct {
    const char* line;
    std::optional<const char*> title;
  } cases[] = {
      {"- 2025-03-13T18:00:00Z | lea | plante | Tâche: Bain du soir", "Bain du soir"},
      {"  - 2025-03-13T18:00:00.250+01:00 | lea | x | Tâche:  Ranger  \r", "Ranger"},
      {"- 2025-03-13T18:00:00Z | lea | x | Note | Tâche: Vaisselle | faite", "Vaisselle | faite"},
      {"- 2025-03-13T18:00:00Z | lea | Tâche: Trois parts", std::nullopt},
      {"- 2025-03-13T18:00:00Z | tom | x | Tâche: Pas à elle", std::nullopt},
      {"- 2025-03-13T18:00:00Z | lea | x | Ranger", std::nullopt},
      {"- 2025-03-13T18:00:00Z | lea | x | Tâche:   ", std::nullopt},
      {"* 2025-03-13T18:00:00Z | lea | x | Tâche: Puce", std::nullopt},
      {"- 2025-03-13T18:00:00Z|lea|x|Tâche: Collé", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto event = VaultReading::parseGamiTaskLine(QString::fromUtf8(c.line), lea, kNow);
    // Asserts rather than expects, so that c.title is not dereferenced below when only one side
    // has a value.
    ASSERT_EQ(event.has_value(), c.title.has_value()) << c.line;
    if (event) {
      EXPECT_EQ(event->title, QString::fromUtf8(*c.title)) << c.line;
    }
  }

  // 18:00 at +01:00 is 17:00 UTC, milliseconds kept. The id holds the time exactly as the line
  // wrote it, and the third part can be anything, here an emoji.
  const auto event = VaultReading::parseGamiTaskLine(
      QStringLiteral("- 2025-03-13T18:00:00.250+01:00 | lea | 🌱 | Tâche: Bain"), lea, kNow);
  ASSERT_TRUE(event);
  EXPECT_EQ(*event,
            (VaultActivityEvent{QStringLiteral("lea|2025-03-13T18:00:00.250+01:00|Bain"), lea,
                                VaultActivityKind::taskCompleted, QStringLiteral("Bain"),
                                QStringLiteral("Bain terminé. Le foyer respire mieux."),
                                QDateTime(QDate(2025, 3, 13), QTime(17, 0, 0, 250), QTimeZone::utc())}));
  // A time without an offset is not an instant: the event is dated now.
  const auto undated = VaultReading::parseGamiTaskLine(
      QStringLiteral("- 2025-03-13 18:00 | lea | x | Tâche: Bain"), lea, kNow);
  ASSERT_TRUE(undated);
  // Its id would still carry "2025-03-13 18:00"; only the date falls back.
  EXPECT_EQ(undated->createdAt, kNow);
}

TEST(VaultReading, OnlyTheLastEightyEventLinesCount) {
  // Titles count from 1 and indexes from 0: the window starts at index 200 - 80 = 120, which is
  // T121.
  QString contents;
  for (int i = 1; i <= 200; ++i)
    contents += QStringLiteral("- 2025-03-13T18:00:00Z | lea | x | Tâche: T%1\n").arg(i);
  const QList<VaultActivityEvent> events =
      VaultReading::parseGamiTaskEvents(contents, QStringLiteral("lea"), kNow);
  ASSERT_EQ(events.size(), 80);
  EXPECT_EQ(events.first().title, QStringLiteral("T121"));
  EXPECT_EQ(events.last().title, QStringLiteral("T200"));
}

// "Vaisselle puis bain" holds keywords of two phrases and gets the one listed first in the table,
// though its other keyword comes first in the title. "draps" shows a match inside a word, and the
// last title falls through to the general phrase.
TEST(VaultReading, RpLineByFirstKeywordIgnoringCaseAndAccents) {
  const struct {
    const char* title;
    const char* message;
  } cases[] = {
      {"BAIN de Léa", "BAIN de Léa terminé. Le foyer respire mieux."},
      {"Baîn", "Baîn terminé. Le foyer respire mieux."},
      {"Biberon", "Biberon terminé. Le foyer respire mieux."},
      {"Vider le lave-vaisselle", "Vider le lave-vaisselle nettoyé. +1 ordre dans la maison."},
      {"Changer les draps de la chambre", "Changer les draps de la chambre rangé. Le camp gagne en confort."},
      {"Vaisselle puis bain", "Vaisselle puis bain terminé. Le foyer respire mieux."},
      {"Sortir le chien", "Sortir le chien accompli. La quête avance."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VaultReading::rpLine(QString::fromUtf8(c.title)), QString::fromUtf8(c.message)) << c.title;
}

}  // namespace
