/*
 * Checks how RemindersStore turns the to-dos of a fake event store into side quests and pays for
 * the ones completed. To-dos are planted with setReminders, refresh reads them, and sideQuests
 * gives the resulting list. Completing a quest records a tick, marks the to-do done in the event
 * store, then pays XP and gold into TovikStore under the tick's receipt. Event store, preferences
 * and ticks are shared with the store under test, so a test can change access or a preference
 * between two calls, or put a second store over the same state.
 */
#include "services/reminders/reminders_store.h"

#include <gtest/gtest.h>

#include <QCoroTask>

#include "data/testing/store_test_bed.h"
#include "platform/event_store/fake_event_store.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/core/testing/paris_zone.h"

namespace {

// dueHasTime follows due, so a due date given here counts as timed; a date-only to-do needs the
// flag cleared afterwards.
StoreReminder todo(const char* id, const char* title, int priority = 0,
                   std::optional<QDateTime> due = std::nullopt) {
  StoreReminder r;
  r.identifier = QString::fromUtf8(id);
  r.calendarId = QStringLiteral("perso");
  r.calendarTitle = QStringLiteral("Perso");
  r.title = QString::fromUtf8(title);
  r.priority = priority;
  r.due = due;
  r.dueHasTime = due.has_value();
  return r;
}

QStringList ids(const QList<SideQuest>& quests) {
  QStringList out;
  for (const SideQuest& q : quests) out.append(q.id);
  return out;
}

// Members are built in the order declared and destroyed in reverse: store comes last because it is
// handed calendars, preferences and ticks, and so it also goes first.
struct RemindersStoreTest : ::testing::Test {
  StoreTestBed bed;
  FakeEventStore calendars;
  MemoryPreferences preferences;
  TovikStore tovik{bed.folders, bed.cloud, bed.scheduler, bed.clock};
  SideQuestTickStore ticks{bed.folders, bed.clock};
  RemindersStore store{calendars, preferences, bed.clock, ticks};

  QList<SideQuest> refreshed(bool requestIfNeeded = false) {
    QCoro::waitFor(store.refresh(requestIfNeeded));
    return store.sideQuests();
  }
};

// Location and notes are trimmed, and a location, notes or list title left blank becomes nullopt.
// The title differs: an empty one gets the "Quête sans nom" fallback, but three spaces stay as
// they are. Priorities 1, 5 and 9 give haute, moyenne and basse.
TEST_F(RemindersStoreTest, MapsEachToDo) {
  StoreReminder full = todo("perso/a.ics", "Appeler", 5, QDateTime(QDate(2025, 3, 14), QTime(0, 0), kParis));
  full.dueHasTime = false;  // a date-only due date: local midnight
  full.location = QStringLiteral("  Salon \n");
  full.notes = QStringLiteral(" \n\t ");
  full.calendarTitle = QStringLiteral("   ");
  full.url = QStringLiteral("https://exemple.fr/x");
  full.alarmCount = 2;
  StoreReminder untitled = todo("perso/b.ics", "", 1);
  untitled.location = QStringLiteral("   ");
  untitled.notes = QStringLiteral(" Acheter du pain ");
  calendars.setReminders({full, untitled, todo("perso/c.ics", "   ", 9)});

  const QList<SideQuest> quests = refreshed();
  ASSERT_EQ(quests.size(), 3);
  const SideQuest& a = quests.at(0);
  EXPECT_EQ(a.title, QStringLiteral("Appeler"));
  EXPECT_EQ(a.due, QDateTime(QDate(2025, 3, 14), QTime(0, 0), kParis));
  EXPECT_FALSE(a.dueHasTime);
  EXPECT_EQ(a.priority, SideQuests::Priority::moyenne);
  EXPECT_EQ(a.location, QStringLiteral("Salon"));
  EXPECT_EQ(a.notes, std::nullopt);
  EXPECT_EQ(a.listTitle, std::nullopt);
  EXPECT_EQ(a.url, QUrl(QStringLiteral("https://exemple.fr/x")));
  EXPECT_EQ(a.alarmCount, 2);
  // Undated: the three spaces sort before "Quête sans nom".
  EXPECT_EQ(quests.at(1).title, QStringLiteral("   "));
  EXPECT_EQ(quests.at(1).priority, SideQuests::Priority::basse);
  const SideQuest& b = quests.at(2);
  EXPECT_EQ(b.title, QStringLiteral("Quête sans nom"));
  EXPECT_EQ(b.priority, SideQuests::Priority::haute);
  EXPECT_FALSE(b.dueHasTime);
  EXPECT_EQ(b.location, std::nullopt);
  EXPECT_EQ(b.notes, QStringLiteral("Acheter du pain"));
  EXPECT_EQ(b.listTitle, QStringLiteral("Perso"));
  EXPECT_TRUE(store.authorized());
}

// Dated quests sort by due time: eight is due at 9:00 less 3600 s, so 8:00, and leads although it
// was planted later. nine-1 and nine-2 are due together and keep their planted order, though
// titles "z" and "a" would swap them. Undated titles compare by character code, so "B" (66)
// precedes "a" (97) and "b" (98).
TEST_F(RemindersStoreTest, DatedFirstInStoreOrderThenTitles) {
  const QDateTime nine(QDate(2025, 3, 14), QTime(9, 0), kParis);
  calendars.setReminders({todo("b", "b"), todo("B", "B"), todo("a", "a"), todo("nine-1", "z", 0, nine),
                          todo("eight", "y", 0, nine.addSecs(-3600)), todo("nine-2", "a", 0, nine)});
  EXPECT_EQ(ids(refreshed()), QStringList({"eight", "nine-1", "nine-2", "B", "a", "b"}));
}

TEST_F(RemindersStoreTest, AsksForAccessOnlyWhenTold) {
  calendars.setReminders({todo("a", "A")});
  calendars.setAccess(CalendarAccess::notDetermined);
  EXPECT_TRUE(refreshed(false).isEmpty());
  EXPECT_EQ(calendars.accessRequests(), 0);
  EXPECT_FALSE(store.authorized());

  calendars.setAccessAnswer(false);
  EXPECT_TRUE(refreshed(true).isEmpty());
  EXPECT_EQ(calendars.accessRequests(), 1);
  EXPECT_FALSE(store.authorized());

  // Asked again after a refusal; a grant shows the list.
  calendars.setAccess(CalendarAccess::notDetermined);
  calendars.setAccessAnswer(true);
  EXPECT_EQ(ids(refreshed(true)), QStringList({"a"}));
  // The count runs over the whole test: one request refused, one granted.
  EXPECT_EQ(calendars.accessRequests(), 2);
  EXPECT_TRUE(store.authorized());

  // Access taken away: the next refresh empties the list.
  calendars.setAccess(CalendarAccess::denied);
  EXPECT_TRUE(refreshed(false).isEmpty());
  EXPECT_FALSE(store.authorized());
}

// An empty list says "no to-do" only once the to-dos were read: before the
// first refresh ends, or while the folder is refused, it says nothing.
TEST_F(RemindersStoreTest, TheListIsReadOnceARefreshCouldReadTheToDos) {
  calendars.setReminders({todo("perso/a.ics", "Appeler")});
  EXPECT_EQ(store.readState(), SourceReadState::loading);
  const struct {
    CalendarAccess access;
    SourceReadState state;
    qsizetype listed;
  } cases[] = {
      {CalendarAccess::denied, SourceReadState::unreadable, 0},
      {CalendarAccess::granted, SourceReadState::read, 1},
      {CalendarAccess::notDetermined, SourceReadState::read, 0},  // no folder: no to-do at all
  };
  // One store goes through the cases in turn, so each refresh must replace the state and list left
  // by the one before: the to-do listed under granted is gone again under notDetermined.
  for (const auto& c : cases) {
    calendars.setAccess(c.access);
    EXPECT_EQ(refreshed().size(), c.listed);
    EXPECT_EQ(store.readState(), c.state) << int(c.access);
  }
}

TEST_F(RemindersStoreTest, TickingPaysTheBandOnce) {
  // Both are undated, so the titles "A: urgent" and "B: un jour" fix which quest is at(0) and
  // which is at(1).
  calendars.setReminders({todo("perso/haute.ics", "A: urgent", 2), todo("perso/basse.ics", "B: un jour", 0)});
  const QList<SideQuest> quests = refreshed();
  const qint64 xp = tovik.payload()->totalXp;
  const qint64 gold = tovik.payload()->gold;

  // The second tick arrives while the first is still completing.
  QCoro::Task<qint64> first = store.complete(quests.at(0), tovik);
  // The first task ran up to its first suspension when it was called, so this call meets it under
  // way and returns 0 instead of paying.
  EXPECT_EQ(QCoro::waitFor(store.complete(quests.at(0), tovik)), 0);
  EXPECT_EQ(QCoro::waitFor(first), 30);
  EXPECT_EQ(tovik.payload()->totalXp, xp + 30);
  EXPECT_EQ(tovik.payload()->gold, gold + 15);
  EXPECT_EQ(ids(store.sideQuests()), QStringList({"perso/basse.ics"}));

  // Once completed, it never pays again (another screen may still list it).
  EXPECT_EQ(QCoro::waitFor(store.complete(quests.at(0), tovik)), 0);
  EXPECT_EQ(tovik.payload()->totalXp, xp + 30);

  EXPECT_EQ(QCoro::waitFor(store.complete(quests.at(1), tovik)), 15);
  EXPECT_EQ(tovik.payload()->totalXp, xp + 45);
  // The first quest paid 30 XP and 15 gold, the second 15 XP and 8 gold: 45 and 23 in all.
  EXPECT_EQ(tovik.payload()->gold, gold + 23);
  EXPECT_TRUE(store.sideQuests().isEmpty());
}

TEST_F(RemindersStoreTest, ARefusedSaveKeepsTheQuestAndPaysNothing) {
  calendars.setReminders({todo("perso/a.ics", "A", 1)});
  const QList<SideQuest> quests = refreshed();
  const qint64 xp = tovik.payload()->totalXp;
  // Fails one write only, so the retry at the end goes through without a new refresh.
  calendars.failNextWrite(EventStoreError(EventStoreError::Kind::readOnly, QStringLiteral("lecture seule")));
  // The error does not reach the caller: a save that failed shows as 0 XP paid.
  EXPECT_EQ(QCoro::waitFor(store.complete(quests.at(0), tovik)), 0);
  EXPECT_EQ(tovik.payload()->totalXp, xp);
  EXPECT_EQ(ids(store.sideQuests()), QStringList({"perso/a.ics"}));
  // It can be ticked again.
  EXPECT_EQ(QCoro::waitFor(store.complete(quests.at(0), tovik)), 30);
}

// The tick is kept before the to-do's file changes and forgotten once paid,
// also when the screen that ticked it closed meanwhile.
TEST_F(RemindersStoreTest, ATickIsKeptUntilItIsPaidWithItsReceipt) {
  calendars.setReminders({todo("perso/a.ics", "A", 1)});
  const QList<SideQuest> quests = refreshed();
  auto screen = std::make_unique<RemindersStore>(calendars, preferences, bed.clock, ticks);
  // Stops complete at its read of the to-dos, after the tick is recorded and before anything is
  // written, which gives the checks below a fixed point to look at.
  calendars.holdReminderReads();
  QCoro::Task<qint64> ticking = screen->complete(quests.at(0), tovik);
  ASSERT_EQ(ticks.ticks().size(), 1);
  const SideQuestTick tick = ticks.ticks().first();
  EXPECT_EQ(tick.itemID, QStringLiteral("perso/a.ics"));
  EXPECT_EQ(tick.at, bed.clock.now());
  EXPECT_TRUE(calendars.writes().isEmpty());
  // The suspended task outlives its store here: it must finish with what it holds itself, not
  // through the destroyed object.
  screen.reset();
  calendars.releaseReminderReads();
  EXPECT_EQ(QCoro::waitFor(std::move(ticking)), 30);
  EXPECT_TRUE(ticks.ticks().isEmpty());
  EXPECT_EQ(tovik.payload()->sideQuestRewardReceiptIDs, QStringList{tick.receiptID});
  EXPECT_EQ(tovik.payload()->totalXp, 30);
  const auto done = calendars.reminders(true);
  ASSERT_EQ(done.size(), 1);
  // The to-do carries the tick's own time, the mark by which a later start recognises its
  // completion.
  EXPECT_EQ(done.first().completedAt, tick.at);
}

// A stop between the completion and the pay: the next start pays a to-do
// that holds the tick's completion once, and pays nothing for one still
// open, completed by another program (at another time) or gone; without
// access to the to-dos, or while files of them are left out (the to-do may
// be in one), the tick waits.
TEST(RemindersStoreStart, PaysATickWithoutItsReceiptOnce) {
  const auto completed = [](QDateTime when) {
    StoreReminder r = todo("perso/a.ics", "A", 1);
    r.completed = true;
    r.completedAt = when;
    return QList<StoreReminder>{r};
  };
  const QDateTime at(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc());
  // paid is the XP the start adds, and kept tells whether the tick is still recorded after it;
  // unreadFiles defaults to 0, so only the last case sets it.
  const struct {
    const char* name;
    QList<StoreReminder> toDos;
    bool paidBefore;
    CalendarAccess access;
    qint64 paid;
    bool kept;
    qsizetype unreadFiles = 0;
  } cases[] = {
      {"completed by the tick", completed(at), false, CalendarAccess::granted, 30, false},
      {"completed and paid", completed(at), true, CalendarAccess::granted, 0, false},
      {"still open", {todo("perso/a.ics", "A", 1)}, false, CalendarAccess::granted, 0, false},
      {"completed on the phone", completed(at.addSecs(-3600)), false, CalendarAccess::granted, 0, false},
      {"gone", {}, false, CalendarAccess::granted, 0, false},
      {"unreadable", completed(at), false, CalendarAccess::denied, 0, true},
      {"its file left out", {}, false, CalendarAccess::granted, 0, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh folders for each case, or a receipt or tick of one case would count in the next.
    StoreTestBed bed;
    FakeEventStore calendars;
    calendars.setReminders(c.toDos);
    calendars.setAccess(c.access);
    calendars.setUnreadFileCount(c.unreadFiles);
    MemoryPreferences preferences;
    TovikStore tovik(bed.folders, bed.cloud, bed.scheduler, bed.clock);
    const SideQuestTick tick =
        SideQuestTick::make(SideQuestTick::Source::reminder, QStringLiteral("perso/a.ics"), "A", 30, 15, at);
    // The pay is applied ahead under the tick's receipt, and xp is read after it, so the 30 XP
    // already given are in the base and the start must add 0.
    if (c.paidBefore) ASSERT_TRUE(tovik.applySideQuestReward(tick.receiptID, tick.xp, tick.gold));
    const qint64 xp = tovik.payload()->totalXp;
    // This store is gone at the end of the line; start finds the tick again through the folders.
    SideQuestTickStore(bed.folders, bed.clock).record(tick);

    const auto start = [&] {
      SideQuestTickStore ticks(bed.folders, bed.clock);
      RemindersStore store(calendars, preferences, bed.clock, ticks);
      QCoro::waitFor(store.settleLeftOverTicks(tovik));
      return !ticks.ticks().isEmpty();
    };
    EXPECT_EQ(start(), c.kept);
    EXPECT_EQ(tovik.payload()->totalXp, xp + c.paid);
    EXPECT_EQ(tovik.payload()->sideQuestRewardReceiptIDs.contains(tick.receiptID),
              c.paid > 0 || c.paidBefore);
    // The start after pays nothing more.
    EXPECT_EQ(start(), c.kept);
    EXPECT_EQ(tovik.payload()->totalXp, xp + c.paid);
  }
}

TEST_F(RemindersStoreTest, DisplayTitleInTheUsersMode) {
  calendars.setReminders({todo("perso/a.ics", "Réparer la porte")});
  const SideQuest quest = refreshed().first();
  const auto forged = [&](RPGMode mode) { return quest.questDisplayTitle(mode, bed.clock.now(), kParis); };
  EXPECT_EQ(store.questDisplayTitle(quest), forged(RPGMode::heroicPapa));
  // The mode is read at the call: the new one shows without another refresh.
  preferences.set(QStringLiteral("rpg_mode"), QStringLiteral("donjon"));
  EXPECT_EQ(store.questDisplayTitle(quest), forged(RPGMode::donjon));
  EXPECT_EQ(store.questDisplayTitle(quest, RPGMode::comic), forged(RPGMode::comic));
  preferences.set(QStringLiteral("rpg_mode"), QStringLiteral("inconnu"));
  // An unknown stored name falls back to heroicPapa, as having no stored mode does.
  EXPECT_EQ(store.questDisplayTitle(quest), forged(RPGMode::heroicPapa));
}

}  // namespace
