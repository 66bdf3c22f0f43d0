/*
 * Checks calendar sets, hidden calendars and the choice of a calendar for new events against a
 * fake list of five calendars. Each case puts its preferences in place, makes the store over them,
 * then runs the store's coroutines to their end with QCoro::waitFor. Results are read both from
 * the store and from the preferences, so a change that is made but not saved fails too. The number
 * of notifier calls stands for the number of window loads, which shows when a change reloads and
 * when it must not.
 */
#include <gtest/gtest.h>

#include "data/testing/quest_store_fixture.h"
#include "rules/core/json.h"

namespace {

// Read back as a set, so the comparison ignores the stored order; a key never written counts as
// nothing hidden.
QSet<QString> storedHidden(const Preferences& preferences) {
  const auto ids = preferences.stringListValue(QStringLiteral("hiddenCalendarIDs")).value_or(QStringList());
  return QSet<QString>(ids.cbegin(), ids.cend());
}

// The key must have been written before, as the stored value is dereferenced without a check.
QList<CalendarSet> storedSets(const Preferences& preferences) {
  const QJsonArray array = Json::parse(*preferences.dataValue(QStringLiteral("calendarSets"))).toArray();
  QList<CalendarSet> sets;
  for (const QJsonValue& v : array) sets.append(fromJson<CalendarSet>(v));
  return sets;
}

// By title, ignoring case, the order is family, books, projects, sport, work. "travail" is in
// lower case so that a case-sensitive sort could be told apart, and "books" is the one calendar
// that is not writable.
struct FiveCalendars : QuestStoreFixture {
  FiveCalendars() {
    // Listed out of title order on purpose.
    calendars->setCalendars({calendarNamed("sport", "Sport"), calendarNamed("work", "travail"),
                             calendarNamed("family", "Famille"), calendarNamed("books", "Lectures", false),
                             calendarNamed("projects", "Projets")});
  }
};

TEST(QuestStoreCalendarSets, ANewSetHoldsTheShownCalendarsInTitleOrderAndBecomesActive) {
  FiveCalendars f;
  // Set before make(), so that the store starts with these two calendars hidden.
  f.preferences.set(QStringLiteral("hiddenCalendarIDs"), QStringList{"sport", "books"});
  QuestStore& store = f.make();
  f.loadWeek();
  QCoro::waitFor(store.createSet(QStringLiteral("  Maison \n"), QStringLiteral(" 🏠 ")));

  ASSERT_EQ(store.calendarSets().size(), 1);
  const CalendarSet set = store.calendarSets().first();
  // Five calendars less the hidden sport and books, in the order Famille, Projets, travail rather
  // than the order listed.
  EXPECT_EQ(set.calendarIDs, (QStringList{"family", "projects", "work"}));
  EXPECT_EQ(set.name, QStringLiteral("Maison"));
  // The name loses its surrounding blanks, the emoji keeps them.
  EXPECT_EQ(set.emoji, QStringLiteral(" 🏠 "));
  EXPECT_EQ(store.activeSetID(), set.id);
  EXPECT_EQ(store.hiddenCalendarIDs(), (QSet<QString>{"sport", "books"}));
  EXPECT_EQ(f.notifier.calls.size(), 2);  // the first load, and one reload
  EXPECT_EQ(storedSets(f.preferences), store.calendarSets());
  EXPECT_EQ(f.preferences.stringValue(QStringLiteral("activeCalendarSetID")), set.id);

  // An empty emoji, unlike one made of blanks and a symbol, is replaced by the default.
  QCoro::waitFor(store.createSet(QStringLiteral("Tout"), QString()));
  EXPECT_EQ(store.calendarSets().last().emoji, QStringLiteral("⚔️"));
}

TEST(QuestStoreCalendarSets, TogglingByHandLeavesTheActiveSet) {
  FiveCalendars f;
  f.preferences.set(QStringLiteral("calendarSets"),
                    QByteArray(R"([{"id":"s","name":"Pro","emoji":"💼","calendarIDs":["work","projects"]}])"));
  QuestStore& store = f.make();
  QCoro::waitFor(store.activateSet(QStringLiteral("s")));
  // The set shows work and projects, so the other three of the five are hidden.
  const QSet<QString> hidden{"sport", "family", "books"};
  EXPECT_EQ(store.hiddenCalendarIDs(), hidden);
  EXPECT_EQ(storedHidden(f.preferences), hidden);

  // The first toggle hides work and leaves the set, the second shows it again. The hidden
  // calendars then match the set exactly, yet it must not become active again.
  QCoro::waitFor(store.toggleCalendar(QStringLiteral("work")));
  QCoro::waitFor(store.toggleCalendar(QStringLiteral("work")));
  EXPECT_EQ(store.hiddenCalendarIDs(), hidden);
  EXPECT_EQ(store.activeSetID(), std::nullopt);
  EXPECT_FALSE(f.preferences.value(QStringLiteral("activeCalendarSetID")));
  // Nothing was loaded yet, so nothing was reloaded.
  EXPECT_TRUE(f.notifier.calls.isEmpty());
}

TEST(QuestStoreCalendarSets, ActivatingAndDeletingSets) {
  FiveCalendars f;
  f.preferences.set(
      QStringLiteral("calendarSets"),
      QByteArray(R"([{"id":"old","name":"Ancien","emoji":"📦","calendarIDs":["deleted-calendar"]},)"
                 R"({"id":"pro","name":"Pro","emoji":"💼","calendarIDs":["work"]}])"));
  QuestStore& store = f.make();
  f.loadWeek();

  // A set whose calendars are all gone hides every calendar there is.
  QCoro::waitFor(store.activateSet(QStringLiteral("old")));
  // The only ID in the set belongs to none of the five calendars, so all five count as outside it.
  EXPECT_EQ(store.hiddenCalendarIDs(), (QSet<QString>{"sport", "work", "family", "books", "projects"}));

  // Deleting a set that is not active changes nothing else and reloads nothing.
  const int loads = f.notifier.calls.size();
  QCoro::waitFor(store.deleteSet(QStringLiteral("pro")));
  EXPECT_EQ(store.activeSetID(), QStringLiteral("old"));
  EXPECT_EQ(store.hiddenCalendarIDs().size(), 5);
  EXPECT_EQ(f.notifier.calls.size(), loads);

  // Deleting the active one shows every calendar again.
  QCoro::waitFor(store.deleteSet(QStringLiteral("old")));
  EXPECT_TRUE(store.calendarSets().isEmpty());
  EXPECT_EQ(store.activeSetID(), std::nullopt);
  EXPECT_TRUE(store.hiddenCalendarIDs().isEmpty());
  // Exactly one more load: the deletion reloads through switching the active set off, not a second
  // time by itself.
  EXPECT_EQ(f.notifier.calls.size(), loads + 1);

  // An identifier no set carries switches sets off.
  QCoro::waitFor(store.activateSet(QStringLiteral("nobody")));
  EXPECT_EQ(store.activeSetID(), std::nullopt);
}

// Without a preferred calendar, a hint that matches nothing writable falls back to the first
// writable title, Famille.
TEST(QuestStoreCalendarSets, CalendarForAHint) {
  FiveCalendars f;
  QuestStore& store = f.make();
  QStringList writable;
  for (const StoreCalendar& c : store.writableCalendars()) writable.append(c.id);
  EXPECT_EQ(writable, (QStringList{"family", "projects", "sport", "work"}));

  // "Pro" is found in "Projets" and "TRAV" in "travail", so part of a title is enough and case
  // does not count. "lectures" names a calendar that exists but is read-only, so it is treated
  // like a hint with no match.
  const struct {
    std::optional<QString> hint;
    QString calendar;
  } cases[] = {
      {QStringLiteral("Pro"), QStringLiteral("projects")},
      {QStringLiteral("TRAV"), QStringLiteral("work")},
      {QStringLiteral("lectures"), QStringLiteral("family")},  // not writable
      {QString(), QStringLiteral("family")},
      {std::nullopt, QStringLiteral("family")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(store.calendar(c.hint)->id, c.calendar) << c.hint.value_or("none").toStdString();
}

// The calendar chosen in the settings takes new events while it can; one
// removed or turned read-only since gives way to the first writable one by
// title. A hint naming a writable calendar still wins.
TEST(QuestStoreCalendarSets, TheDefaultCalendarIsTheChosenOneWhileItCanBeWritten) {
  // An empty preferred ID behaves like an unset one, and a hint that matches nothing leaves the
  // preferred calendar in charge instead of the first by title.
  const struct {
    std::optional<QString> preferred;
    std::optional<QString> hint;
    QString calendar;
  } cases[] = {
      {std::nullopt, std::nullopt, QStringLiteral("family")},
      {QStringLiteral("sport"), std::nullopt, QStringLiteral("sport")},
      {QStringLiteral("books"), std::nullopt, QStringLiteral("family")},  // read-only
      {QStringLiteral("gone"), std::nullopt, QStringLiteral("family")},
      {QString(), std::nullopt, QStringLiteral("family")},
      {QStringLiteral("sport"), QStringLiteral("nulle part"), QStringLiteral("sport")},
      {QStringLiteral("sport"), QStringLiteral("TRAV"), QStringLiteral("work")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preferred.value_or("unset").toStdString() + " / " + c.hint.value_or("none").toStdString());
    // A new fixture for each case, so no preference carries over from the one before.
    FiveCalendars f;
    if (c.preferred) f.preferences.set(QuestStore::defaultCalendarKey, *c.preferred);
    QuestStore& store = f.make();
    EXPECT_EQ(store.calendar(c.hint)->id, c.calendar);
    // defaultCalendar() takes no hint, so the two answers can be compared only where the case has
    // none.
    if (!c.hint) {
      EXPECT_EQ(store.defaultCalendar()->id, c.calendar);
    }
  }
  // With no writable calendar there is nothing to fall back to, and the preferred read-only one is
  // not returned either.
  QuestStoreFixture none;
  none.calendars->setCalendars({calendarNamed("books", "Lectures", false)});
  none.preferences.set(QuestStore::defaultCalendarKey, QStringLiteral("books"));
  EXPECT_FALSE(none.make().defaultCalendar());
}

TEST(QuestStoreCalendarSets, EqualTitlesKeepTheStoresOrder) {
  // "Travail" and "travail" compare equal, so b stays ahead of a as listed; ordering ties by ID
  // would put a first. "Agenda" still moves to the front.
  const auto ordered = QuestStore::inTitleOrder(
      {calendarNamed("b", "Travail"), calendarNamed("z", "Agenda"), calendarNamed("a", "travail")});
  QStringList ids;
  for (const StoreCalendar& c : ordered) ids.append(c.id);
  EXPECT_EQ(ids, (QStringList{"z", "b", "a"}));
}

}  // namespace
