#include <gtest/gtest.h>

#include "data/testing/quest_store_fixture.h"

namespace {

struct Case {
  const char* sentence;
  const char* start;
  std::optional<QString> notes;
  const char* calendarId;
  const char* preferred = nullptr;  // the default calendar chosen in the settings
};

}  // namespace

// Without a hint, or with one that names no calendar, the default calendar
// takes the event: the one chosen in the settings ("Perso"), else the first
// writable calendar in title order ("Maison").
TEST(QuestStoreQuickAdd, ASentenceBecomesAnEventInTheCalendarItNames) {
  const Case cases[] = {
      {"Déjeuner avec Léa et Marc demain 12h notes salle B", "2025-03-18T12:00:00+01:00",
       QString::fromUtf8("Avec\u00A0: Léa, Marc\nsalle B"), "home"},
      {"Déjeuner avec Léa et Marc demain 12h /TRAV", "2025-03-18T12:00:00+01:00",
       QString::fromUtf8("Avec\u00A0: Léa, Marc"), "work"},
      {"Sport jeudi 18h /nulle part", "2025-03-20T18:00:00+01:00", std::nullopt, "home"},
      {"Sport jeudi 18h", "2025-03-20T18:00:00+01:00", std::nullopt, "own", "own"},
      {"Sport jeudi 18h /nulle part", "2025-03-20T18:00:00+01:00", std::nullopt, "own", "own"},
      {"Sport jeudi 18h /trav", "2025-03-20T18:00:00+01:00", std::nullopt, "work", "own"},
      {"Sport jeudi 18h", "2025-03-20T18:00:00+01:00", std::nullopt, "home", "shared"},  // read-only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sentence) + " / " + (c.preferred ? c.preferred : "unset"));
    QuestStoreFixture f;
    f.calendars->setCalendars({calendarNamed("work", "Travail"), calendarNamed("home", "Maison"),
                               calendarNamed("own", "Perso"),
                               calendarNamed("shared", "Anniversaires", false)});
    if (c.preferred) f.preferences.set(QuestStore::defaultCalendarKey, QString::fromLatin1(c.preferred));
    QuestStore& store = f.make();
    f.loadWeek();
    const auto start = QCoro::waitFor(store.quickAdd(QString::fromUtf8(c.sentence)));
    EXPECT_EQ(start, at(c.start));
    ASSERT_EQ(f.calendars->allEvents().size(), 1);
    const StoreEvent written = f.calendars->allEvents().first();
    EXPECT_EQ(written.start, at(c.start));
    EXPECT_EQ(written.notes, c.notes);
    EXPECT_EQ(written.calendarId, QString::fromLatin1(c.calendarId));
    EXPECT_EQ(store.quests().size(), 1);  // the window was read again
  }
}

TEST(QuestStoreQuickAdd, AnUnreadableSentenceSaysSoAndCreatesNothing) {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  EXPECT_FALSE(QCoro::waitFor(store.quickAdd(QStringLiteral("bla bla"))));
  EXPECT_EQ(store.statusLine(), QString::fromUtf8("Je n'ai pas compris «\u00A0bla bla\u00A0»."));
  EXPECT_TRUE(f.calendars->writes().isEmpty());
}

// A start answered for an event that was not created would tell the forge
// it worked: it would close as forged with nothing written.
TEST(QuestStoreQuickAdd, AFailedCreationAnswersNothingAndSaysWhy) {
  {
    QuestStoreFixture f;
    QuestStore& store = f.make();
    f.calendars->failNextWrite(
        EventStoreError(EventStoreError::Kind::readOnly, QStringLiteral("lecture seule")));
    EXPECT_EQ(QCoro::waitFor(store.quickAdd(QStringLiteral("Sport demain 15h"))), std::nullopt);
    EXPECT_TRUE(store.statusLine().startsWith(QString::fromUtf8("Échec de création")));
  }
  {
    QuestStoreFixture f;
    f.calendars->setCalendars({calendarNamed("shared", "Anniversaires", false)});
    QuestStore& store = f.make();
    EXPECT_EQ(QCoro::waitFor(store.quickAdd(QStringLiteral("Sport demain 15h"))), std::nullopt);
    EXPECT_EQ(store.statusLine(), QString::fromUtf8("Aucun calendrier inscriptible disponible."));
    EXPECT_TRUE(f.calendars->allEvents().isEmpty());
  }
}
