/*
 * Checks the menu-bar clock's functions against tables of cases set in Paris time on one
 * Wednesday. The helpers turn wall-clock times into UTC moments and build quests of 30 minutes
 * unless told otherwise; functions that reason by day are handed the zone separately. Whatever a
 * function needs from an earlier step, such as the herald or the keys already flown, is passed in
 * by the test. The moments are constants, not readings of the real clock.
 */
#include "rules/quest/menu_bar_clock.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

namespace {

// 2025-03-12 (a Wednesday) in Paris, "HH:mm:ss".
QDateTime wednesday(const char* time) {
  // Paris is an hour ahead of UTC on this date, so "17:00:00" comes out as 16:00 UTC. A function
  // that took the day straight from this value, without the zone, would get the day before for
  // times earlier than 01:00.
  return QDateTime(QDate(2025, 3, 12),
                   QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm:ss")), kParis)
      .toUTC();
}

Instant instant(const QDateTime& dateTime) { return Instant::fromDateTime(dateTime); }

// The 30-minute default sets many of the ends expected below: a start at 16:30 ends at 17:00.
Quest quest(const QString& id, const QDateTime& start, qint64 minutes = 30) {
  Quest q;
  q.id = id;
  q.name = id;
  q.emoji = QStringLiteral("🗡️");
  q.startDate = instant(start);
  q.durationMin = minutes;
  return q;
}

// The date is printed with the time, so a herald that slipped past midnight could not pass for
// today's.
QString hhmm(const std::optional<QDateTime>& at) {
  return at ? at->toTimeZone(kParis).toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QStringLiteral("nil");
}

TEST(MenuBarClock, CountdownRoundsTheMinutesUp) {
  const QDateTime now = wednesday("17:00:00");
  // 59 min 30 s rounds up to 60 minutes and so reads as a whole hour, with no minutes after it.
  // Hours do not roll over into days: 25 h 5 stays in hours. A start equal to now already counts
  // as begun.
  const struct {
    qint64 seconds;  // to the start
    const char* expected;
  } cases[] = {
      {30, "dans 1 min"},
      {1, "dans 1 min"},
      {59 * 60, "dans 59 min"},
      {59 * 60 + 30, "dans 1 h"},
      {61 * 60, "dans 1 h 1"},
      {120 * 60, "dans 2 h"},
      {0, "en cours"},
      {-600, "en cours"},
      {25 * 3600 + 5 * 60, "dans 25 h 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(MenuBarClock::countdown(instant(now.addSecs(c.seconds)), instant(now)),
              QString::fromUtf8(c.expected));
  }
}

TEST(MenuBarClock, TheNextQuestIsTheFirstToStartOfThoseNotEnded) {
  const QDateTime now = wednesday("17:00:00");
  // At 17:00, "running" (16:50 to 17:20) is still a candidate and has the earliest start, while
  // "done" ends at 17:00 sharp and drops out. The answers are positions in the list as given,
  // which need not be sorted by start.
  const struct {
    const char* name;
    QList<Quest> quests;
    std::optional<qsizetype> expected;
  } cases[] = {
      {"begun and not ended comes before a later one",
       {quest("evening", wednesday("18:00:00")), quest("running", wednesday("16:50:00"))},
       1},
      {"the same start: the store's first",
       {quest("a", wednesday("18:00:00")), quest("b", wednesday("18:00:00"))},
       0},
      {"ending now is over", {quest("done", wednesday("16:30:00"))}, std::nullopt},
      {"the earliest start wins over the list order",
       {quest("late", wednesday("19:00:00")), quest("early", wednesday("17:30:00"))},
       1},
      {"nothing ahead", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MenuBarClock::nextIndex(c.quests, instant(now)), c.expected);
  }
}

TEST(MenuBarClock, BarTitleCutsLongNamesByCharacter) {
  // 22 characters, two of them a letter and its combining accent, one an
  // emoji joined of several code points.
  const QString twentyOne = QStringLiteral("Re\u0301unions 🧙‍♂️ des Ombres");  // 21 characters
  // Guards the sample itself: 21 visible characters take 26 UTF-16 units, since the accent adds
  // one and the joined emoji takes five. A limit counted in units would wrongly shorten the
  // 22-character name.
  ASSERT_EQ(twentyOne.size(), 26);
  // A cut name also takes up 22 characters, the 21 kept and the ellipsis. The case with spaces has
  // 26 characters before trimming and 22 after, so it stays whole only if trimming comes before
  // the count.
  const struct {
    const char* name;
    QString questName;
    QString emoji;
    QString expected;
  } cases[] = {
      {"22 characters shown whole", twentyOne + u'!', QStringLiteral("🗡️"),
       QStringLiteral("🗡️ ") + twentyOne + QStringLiteral("! · dans 5 min")},
      {"23 characters: 21 and an ellipsis", twentyOne + QStringLiteral("!!"), QStringLiteral("🗡️"),
       QStringLiteral("🗡️ ") + twentyOne + QStringLiteral("… · dans 5 min")},
      {"spaces around do not count", QStringLiteral("  \n") + twentyOne + QStringLiteral("! "),
       QStringLiteral("🗡️"), QStringLiteral("🗡️ ") + twentyOne + QStringLiteral("! · dans 5 min")},
      {"no emoji: a diamond", QStringLiteral("Revue"), QString(), QStringLiteral("◆ Revue · dans 5 min")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The 18:00 start has no bearing on the title, which prints the countdown text it is handed.
    Quest q = quest(QStringLiteral("q"), wednesday("18:00:00"));
    q.name = c.questName;
    q.emoji = c.emoji;
    EXPECT_EQ(MenuBarClock::barTitle(&q, QStringLiteral("dans 5 min")), c.expected);
  }
  EXPECT_EQ(MenuBarClock::barTitle(nullptr, QString()), QStringLiteral("Kelvara"));
}

TEST(MenuBarClock, TheHeraldFollowsTheDaysLastQuestBetweenSixAndTen) {
  const QDateTime now = wednesday("12:00:00");
  MenuBarClock::HeraldConditions ready;
  // The snapshot is the one condition whose default blocks the herald. With it on, each refusal
  // below comes from changing a single field.
  ready.snapshot = true;
  const auto with = [&](auto change) {
    MenuBarClock::HeraldConditions c = ready;
    change(c);
    return c;
  };
  // "late" ends at 20:15 and the ten-hour "early" at 19:00, so the latest end decides, not the
  // list order. The quest of 90 minutes ends at 01:00 tomorrow but belongs to today by its start,
  // and is held to 22:00. Tomorrow's quest starts at midnight exactly, already outside today. The
  // fallback of 420 minutes gives 07:00, five hours before now, and is returned all the same.
  const struct {
    const char* name;
    QList<Quest> quests;
    MenuBarClock::HeraldConditions conditions;
    const char* expected;
  } cases[] = {
      {"ends 16:30: 18:00", {quest("a", wednesday("16:00:00"))}, ready, "2025-03-12 18:00"},
      {"ends 20:15: 20:15",
       {quest("late", wednesday("19:45:00")), quest("early", wednesday("09:00:00"), 600)},
       ready,
       "2025-03-12 20:15"},
      {"ends 23:30: 22:00", {quest("a", wednesday("23:00:00"))}, ready, "2025-03-12 22:00"},
      {"starts today, ends tomorrow: 22:00",
       {quest("a", wednesday("23:30:00"), 90)},
       ready,
       "2025-03-12 22:00"},
      {"no quest today: the fallback 20:30",
       {quest("yesterday", wednesday("12:00:00").addDays(-1)),
        quest("tomorrow", wednesday("00:00:00").addDays(1))},
       ready,
       "2025-03-12 20:30"},
      {"a fallback of 420 is not held to the evening",
       {},
       with([](auto& c) { c.fallbackMinutes = 420; }),
       "2025-03-12 07:00"},
      {"switched off", {}, with([](auto& c) { c.enabled = false; }), "nil"},
      {"demo quests", {}, with([](auto& c) { c.agenda = false; }), "nil"},
      {"no snapshot from the phone", {}, with([](auto& c) { c.snapshot = false; }), "nil"},
      {"replayed today", {}, with([](auto& c) { c.replayedToday = true; }), "nil"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hhmm(MenuBarClock::heraldDate(c.quests, now, kParis, c.conditions)), QLatin1String(c.expected));
  }
}

TEST(MenuBarClock, HandoffOpensAtTheHeraldUntilTheDayEnds) {
  const std::optional<QDateTime> herald = wednesday("20:15:00");
  // The herald's own second is inside the window, the one before it is not. 23:59:59 is the last
  // second before the midnight that closes it.
  const struct {
    const char* now;
    std::optional<QDateTime> herald;
    bool open;
  } cases[] = {
      {"20:14:59", herald, false},
      {"20:15:00", herald, true},
      {"23:59:59", herald, true},
      {"21:00:00", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    EXPECT_EQ(MenuBarClock::handoffOpen(c.herald, wednesday(c.now), kParis), c.open);
  }
}

TEST(MenuBarClock, TheReplayAndTheQuestsDoneAreToday) {
  const QDateTime now = wednesday("00:30:00");  // still the 11th in UTC
  // Reading the date without the zone would give the 11th and swap the first two answers. No
  // recorded replay counts as not done.
  EXPECT_TRUE(MenuBarClock::replayDone(QStringLiteral("2025-03-12"), now, kParis));
  EXPECT_FALSE(MenuBarClock::replayDone(QStringLiteral("2025-03-11"), now, kParis));
  EXPECT_FALSE(MenuBarClock::replayDone(std::nullopt, now, kParis));

  // At 17:00, "done" ended at 09:30 and "ends now" ends on the very moment, which counts: 2.
  // "running" lasts until 17:15, and yesterday's quest has ended but did not start today.
  const QList<Quest> quests{quest("done", wednesday("09:00:00")), quest("ends now", wednesday("16:30:00")),
                            quest("running", wednesday("16:45:00")),
                            quest("yesterday", wednesday("09:00:00").addDays(-1))};
  EXPECT_EQ(MenuBarClock::questsDoneToday(quests, wednesday("17:00:00"), kParis), 2);
}

// Reminders by quest id, ten minutes for a quest the table does not name.
using Offsets = QHash<QString, QList<qint64>>;
// Derives the largest offset from the table, as flyby uses it to leave distant quests unread. A
// bound that is too small hides a quest: with 10 instead of 1440, the one 86,000 s ahead would be
// passed over.
std::optional<MenuBarClock::Flyby> flybyOver(const QList<Quest>& quests, const QDateTime& now,
                                             const Offsets& offsets, const QSet<QString>& flown) {
  // Starts at 10 because a quest missing from the table gets that offset, even when the table is
  // empty or lists smaller ones.
  qint64 largest = 10;
  for (const QList<qint64>& list : offsets)
    for (const qint64 offset : list) largest = std::max(largest, offset);
  return MenuBarClock::flyby(
      quests, instant(now), [&](const Quest& q) { return offsets.value(q.id, {10}); }, largest, flown);
}

TEST(MenuBarClock, AFlybyAnnouncesTheSoonestQuestWithinAnOffsetAndTheMargin) {
  const QDateTime now = wednesday("17:00:00");
  const auto ahead = [&](const char* id, qint64 seconds) {
    return quest(QString::fromLatin1(id), now.addSecs(seconds));
  };
  // The limit is the offset in seconds plus 90, so 690 for ten minutes. With 5 and 15, a start 240
  // s ahead is within both limits, 390 and 990, and the first in the list is taken. The reminder
  // of -1 would get through on the margin alone (-60 + 90 = 30, more than the 20 s left), which is
  // why negative offsets need a refusal of their own.
  const struct {
    const char* name;
    QList<Quest> quests;
    Offsets offsets;
    QSet<QString> flown;
    std::optional<std::pair<qsizetype, qint64>> expected;  // quest, offset
  } cases[] = {
      {"11 min ahead, default offset: flies",
       {ahead("quest_a", 660)},
       {},
       {},
       std::pair<qsizetype, qint64>{0, 10}},
      {"11 min 30 s: exactly the margin",
       {ahead("quest_a", 690)},
       {},
       {},
       std::pair<qsizetype, qint64>{0, 10}},
      {"11 min 31 s: not yet", {ahead("quest_a", 691)}, {}, {}, std::nullopt},
      {"started: never", {ahead("quest_a", 0), ahead("quest_b", -60)}, {}, {}, std::nullopt},
      {"offsets 5 and 15, 4 min ahead: 5 first",
       {ahead("quest_a", 240)},
       {{"quest_a", {5, 15}}},
       {},
       std::pair<qsizetype, qint64>{0, 5}},
      {"then 15",
       {ahead("quest_a", 240)},
       {{"quest_a", {5, 15}}},
       {flybyOver({ahead("quest_a", 240)}, now, {{"quest_a", {5, 15}}}, {})->key},
       std::pair<qsizetype, qint64>{0, 15}},
      {"an empty list asks for none", {ahead("quest_a", 60)}, {{"quest_a", {}}}, {}, std::nullopt},
      {"a reminder after the start is no flyby's",
       {ahead("quest_a", 20)},
       {{"quest_a", {-1}}},
       {},
       std::nullopt},
      {"one before the start still flies beside it",
       {ahead("quest_a", 600)},
       {{"quest_a", {-30, 20}}},
       {},
       std::pair<qsizetype, qint64>{0, 20}},
      {"the soonest quest wins",
       {ahead("quest_a", 500), ahead("quest_b", 300)},
       {},
       {},
       std::pair<qsizetype, qint64>{1, 10}},
      {"a tie goes to the first met",
       {ahead("quest_a", 300), ahead("quest_b", 300)},
       {},
       {},
       std::pair<qsizetype, qint64>{0, 10}},
      {"a far offset reaches far",
       {ahead("quest_a", 86'000)},
       {{"quest_a", {1440}}},
       {},
       std::pair<qsizetype, qint64>{0, 1440}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto flyby = flybyOver(c.quests, now, c.offsets, c.flown);
    // An assertion, not an expectation: a mismatch ends the test before an empty optional is read
    // below.
    ASSERT_EQ(flyby.has_value(), c.expected.has_value());
    if (!flyby) continue;
    EXPECT_EQ(flyby->quest, c.expected->first);
    EXPECT_EQ(flyby->offsetMinutes, c.expected->second);
  }
  // Both offsets flown: nothing more for it.
  const QList<Quest> one{ahead("quest_a", 240)};
  const Offsets offsets{{"quest_a", {5, 15}}};
  QSet<QString> flown;
  // flyby keeps no record of what flew, so the caller adds each key. The first round yields 5;
  // with that key in the set, the second yields 15.
  for (int round = 0; round < 2; ++round) flown.insert(flybyOver(one, now, offsets, flown)->key);
  // The key joins the quest's id, its start in epoch seconds and the offset: 1741795440 is 16:04
  // UTC, four minutes after now. A quest moved to another start thus has new keys.
  EXPECT_EQ(flown, (QSet<QString>{QStringLiteral("quest_a|1741795440.0|5:flyby"),
                                  QStringLiteral("quest_a|1741795440.0|15:flyby")}));
  EXPECT_FALSE(flybyOver(one, now, offsets, flown));
}

TEST(MenuBarClock, TheGriffonsBanner) {
  const QDateTime now = wednesday("17:00:00");
  Quest q = quest(QStringLiteral("q"), now.addSecs(600));
  // The banner keeps the name's own spaces, unlike the bar title, hence the double spaces expected
  // around it.
  q.name = QStringLiteral(" Revue ");
  EXPECT_EQ(MenuBarClock::flybyMessage(q, instant(now)), QStringLiteral("🗡️  Revue  — dans 10 min"));
  q.emoji.clear();
  EXPECT_EQ(MenuBarClock::flybyMessage(q, instant(now)), QStringLiteral("⚔️  Revue  — dans 10 min"));
}

}  // namespace
