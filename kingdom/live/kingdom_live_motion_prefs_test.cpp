/*
 * Checks the ambient motion switch and the play order of map signals through the public functions
 * alone. The switch is read from preferences in memory and from a JSON file that is opened a
 * second time. For the order, signals are built with fixed creation times in March 2026, so the
 * weekday bonus and ties on age can be worked out by hand and do not depend on the day the tests
 * run.
 */
#include "kingdom/live/kingdom_live_motion_prefs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/preferences/json_file_preferences.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/core/testing/paris_zone.h"

namespace {

const QString kAmbientKey = QStringLiteral("kingdom.live.ambientMotion");

// The default walk, tickets to deadlines, is no task walk, so with it only the actor key can earn
// the bonus.
KingdomMapSignal signalOf(const char* actorKey, qint64 priority, const QDateTime& createdAt,
                          KingdomRealmID origin = KingdomRealmID::tickets,
                          KingdomRealmID destination = KingdomRealmID::deadlines, const char* id = "") {
  KingdomMapSignal signal;
  signal.id = QString::fromUtf8(id);
  signal.actorKey = QString::fromUtf8(actorKey);
  signal.priority = priority;
  signal.createdAt = createdAt;
  signal.origin = origin;
  signal.destination = destination;
  return signal;
}

QDateTime parisAt(int day, int hour, int minute = 0) {
  // That Wednesday makes day 3 a Tuesday, 6 a Friday, 7 a Saturday and 8 a Sunday.
  return QDateTime(QDate(2026, 3, day), QTime(hour, minute), kParis);  // 4 March 2026 is a Wednesday
}

TEST(KingdomLiveMotionPrefs, AmbientMotionIsOnUntilTurnedOff) {
  MemoryPreferences memory;
  EXPECT_TRUE(KingdomLiveMotionPrefs::ambientMotionOn(memory));
  memory.set(kAmbientKey, QStringLiteral("no"));  // not a Boolean: the settings read their default
  EXPECT_TRUE(KingdomLiveMotionPrefs::ambientMotionOn(memory));

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("preferences.json"));
  {
    // The block ends the first object's life before the file is opened again, so the value read
    // below has to come from the disk and not from memory.
    JsonFilePreferences written(path);
    written.set(kAmbientKey, false);
    EXPECT_FALSE(KingdomLiveMotionPrefs::ambientMotionOn(written));
  }
  const JsonFilePreferences relaunched(path);
  EXPECT_FALSE(KingdomLiveMotionPrefs::ambientMotionOn(relaunched));
}

TEST(KingdomLiveMotionPrefs, TaskSignalsAreKnownByActorKeyOrByTheFamilyToFactionsWalk) {
  const QDateTime at = parisAt(4, 10);
  // The first two rows take other walks, so only their key makes them tasks; the third and fourth
  // share a key, so only the direction of the walk decides.
  const struct {
    const char* actorKey;
    KingdomRealmID origin;
    KingdomRealmID destination;
    bool task;
  } cases[] = {
      {"family:p1", KingdomRealmID::tickets, KingdomRealmID::personal, true},
      {"todoist:42", KingdomRealmID::reminders, KingdomRealmID::factions, true},
      {"notion:7", KingdomRealmID::family, KingdomRealmID::factions, true},
      {"notion:7", KingdomRealmID::factions, KingdomRealmID::family, false},
      {"Family:p1", KingdomRealmID::tickets, KingdomRealmID::personal, false},
      {"linear:u1", KingdomRealmID::tickets, KingdomRealmID::deadlines, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KingdomLiveMotionPrefs::isTaskSignal(signalOf(c.actorKey, 50, at, c.origin, c.destination)), c.task)
        << c.actorKey << " " << toString(c.origin).toStdString();
  }
}

TEST(KingdomLiveMotionPrefs, WeekdayTaskSignalsGainTwentyPoints) {
  const QTimeZone tokyo("Asia/Tokyo");
  // On the Wednesday 50 + 20 = 70 beats 60 but loses to 71; on the Tuesday 80 + 20 = 100 beats 82,
  // though the other signal is older. 23:30 on Friday in Paris is 07:30 on Saturday in Tokyo, so
  // the bonus is lost there. 50 + 20 against a plain 70 is a tie, settled by the earlier creation
  // at 10:00.
  const struct {
    const char* what;
    KingdomMapSignal a;
    KingdomMapSignal b;
    QTimeZone zone;
    bool aFirst;
  } cases[] = {
      {"household 50 against Linear 60 on a Wednesday", signalOf("family:p1", 50, parisAt(4, 10)),
       signalOf("linear:u1", 60, parisAt(4, 11)), kParis, true},
      {"Todoist 50 against Linear 71 on a Wednesday", signalOf("todoist:9", 50, parisAt(4, 10)),
       signalOf("linear:u1", 71, parisAt(4, 11)), kParis, false},
      {"household 50 against Linear 60 on a Saturday", signalOf("family:p1", 50, parisAt(7, 10)),
       signalOf("linear:u1", 60, parisAt(7, 11)), kParis, false},
      {"household 50 against Linear 60 on a Sunday", signalOf("family:p1", 50, parisAt(8, 10)),
       signalOf("linear:u1", 60, parisAt(8, 11)), kParis, false},
      {"household 80 against delivered 82 on a Tuesday", signalOf("family:p1", 80, parisAt(3, 10)),
       signalOf("linear:u1", 82, parisAt(3, 9)), kParis, true},
      {"household 80 against delivered 82 on a Saturday", signalOf("family:p1", 80, parisAt(7, 10)),
       signalOf("linear:u1", 82, parisAt(7, 9)), kParis, false},
      {"Friday 23:30 in Paris is Saturday in Tokyo", signalOf("family:p1", 50, parisAt(6, 23, 30)),
       signalOf("linear:u1", 60, parisAt(6, 9)), tokyo, false},
      {"the same in Paris", signalOf("family:p1", 50, parisAt(6, 23, 30)), signalOf("linear:u1", 60, parisAt(6, 9)),
       kParis, true},
      {"equal priorities: the older first", signalOf("linear:u2", 60, parisAt(4, 9)),
       signalOf("linear:u1", 60, parisAt(4, 10)), kParis, true},
      {"equal effective priorities: the older first", signalOf("linear:u2", 70, parisAt(4, 11)),
       signalOf("family:p1", 50, parisAt(4, 10)), kParis, false},
      {"equal priorities and instants: neither", signalOf("linear:u2", 60, parisAt(4, 9)),
       signalOf("linear:u1", 60, parisAt(4, 9)), kParis, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KingdomLiveMotionPrefs::compare(c.a, c.b, c.zone), c.aFirst) << c.what;
    // b is put in first, so a comes out ahead only if the sort moved it. In the row where neither
    // plays before the other, b stays ahead because equal signals are not swapped.
    EXPECT_EQ(KingdomLiveMotionPrefs::sortedSignals({c.b, c.a}, c.zone).first().actorKey, (c.aFirst ? c.a : c.b).actorKey)
        << c.what;
  }
}

TEST(KingdomLiveMotionPrefs, SortingKeepsTheOrderOfEqualSignals) {
  const QDateTime at = parisAt(4, 9);
  const QList<KingdomMapSignal> waiting{
      signalOf("linear:a", 60, at, KingdomRealmID::tickets, KingdomRealmID::deadlines, "a"),
      signalOf("linear:b", 60, at, KingdomRealmID::tickets, KingdomRealmID::deadlines, "b"),
      signalOf("family:c", 45, at, KingdomRealmID::family, KingdomRealmID::personal, "c"),
      signalOf("linear:d", 62, at.addSecs(-5), KingdomRealmID::tickets, KingdomRealmID::deadlines, "d"),
      signalOf("linear:e", 60, at, KingdomRealmID::tickets, KingdomRealmID::deadlines, "e"),
  };
  QStringList order;
  for (const KingdomMapSignal& signal : KingdomLiveMotionPrefs::sortedSignals(waiting, kParis)) order.append(signal.id);
  // c leads with 45 + 20 = 65 on a Wednesday, then d with 62; a, b and e tie at 60 and at the same
  // instant, so they stay in input order.
  EXPECT_EQ(order, (QStringList{"c", "d", "a", "b", "e"}));
  EXPECT_TRUE(KingdomLiveMotionPrefs::sortedSignals({}, kParis).isEmpty());
}

}  // namespace
