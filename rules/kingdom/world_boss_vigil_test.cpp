/*
 * Checks the vigil's slot grid, the parsing of slot keys, the holding rule with its gold, and the
 * cries. The time cases favour edges: the last millisecond of a slot, midnight, another UTC offset
 * and the moment before 1970.
 */
#include "rules/kingdom/world_boss_vigil.h"

#include <gtest/gtest.h>

#include "rules/core/loc.h"

namespace {

using namespace WorldBossVigil;

// Accepts fractions and offsets, and converts to UTC so that results compare on one time scale.
QDateTime utc(const char* text) { return QDateTime::fromString(text, Qt::ISODateWithMs).toUTC(); }

TEST(WorldBossVigil, SlotsOnTheHalfHourGridInUtc) {
  const struct {
    const char* instant;
    const char* slot;
    const char* next;
  } cases[] = {
      {"2026-12-16T14:30:00Z", "2026-12-16T14:30Z", "2026-12-16T15:00Z"},
      {"2026-12-16T14:59:59.999Z", "2026-12-16T14:30Z", "2026-12-16T15:00Z"},
      {"2026-12-16T15:00:00Z", "2026-12-16T15:00Z", "2026-12-16T15:30Z"},
      {"2026-12-16T23:45:00Z", "2026-12-16T23:30Z", "2026-12-17T00:00Z"},
      {"2026-12-16T16:10:00+01:00", "2026-12-16T15:00Z", "2026-12-16T15:30Z"},
      {"1969-12-31T23:59:59.500Z", "1969-12-31T23:30Z", "1970-01-01T00:00Z"},
  };
  // An instant exactly on a boundary belongs to the slot it starts, and its next slot is half an
  // hour later. 16:10 at +01:00 is 15:10 UTC, hence the 15:00 slot.
  for (const auto& c : cases) {
    EXPECT_EQ(slot(utc(c.instant)), c.slot) << c.instant;
    EXPECT_EQ(nextSlot(utc(c.instant)), c.next) << c.instant;
  }
  EXPECT_EQ(slotStart(utc("2026-12-16T14:59:59.999Z")), utc("2026-12-16T14:30:00Z"));
}

TEST(WorldBossVigil, TimesOfASlotKey) {
  EXPECT_EQ(slotStart(QStringLiteral("2026-12-16T14:30Z")), utc("2026-12-16T14:30:00Z"));
  EXPECT_EQ(lobbyOpens("2026-12-16T14:30Z"), utc("2026-12-16T14:20:00Z"));
  EXPECT_EQ(sessionEnd("2026-12-16T14:30Z"), utc("2026-12-16T14:55:00Z"));
  EXPECT_EQ(slotClose("2026-12-16T23:30Z"), utc("2026-12-17T00:00:00Z"));

  // Most of these fail on shape; 30 February and 24:00 have the right shape and fail as date and
  // time.
  for (const char* bad :
       {"2026-12-16T14:30:00Z", "2026-12-16T14:30+01:00", "2026-12-16T14:30", "2026-12-16 14:30Z",
        "2026-02-30T14:30Z", "2026-12-16T24:00Z", "2026-12-16t14:30z", " 2026-12-16T14:30Z"}) {
    EXPECT_EQ(slotStart(QString(bad)), std::nullopt) << bad;
    EXPECT_EQ(lobbyOpens(bad), std::nullopt) << bad;
    EXPECT_EQ(sessionEnd(bad), std::nullopt) << bad;
    EXPECT_EQ(slotClose(bad), std::nullopt) << bad;
  }
}

TEST(WorldBossVigil, HoldingAndGold) {
  const struct {
    qint64 beats, minutes;
    bool holds;
  } holding[] = {{20, 25, true}, {19, 25, false}, {1, 0, true}, {-5, 25, false}, {0, 0, false}};
  for (const auto& c : holding) EXPECT_EQ(holds(c.beats, c.minutes), c.holds) << c.beats << "/" << c.minutes;

  // With 3 others and 5 quests, 3 quests count: 40 + 45 + 30 = 115, exactly the cap. With 1 and 2
  // it is 40 + 15 + 20 = 75.
  const struct {
    bool held;
    qint64 others, quests, gold;
  } gold[] = {{true, 3, 5, 115}, {true, 0, 0, 40}, {true, 1, 2, 75}, {true, -4, -2, 40}, {false, 3, 3, 0}};
  for (const auto& c : gold)
    EXPECT_EQ(reward(c.held, c.others, c.quests), c.gold) << c.others << "/" << c.quests;
  EXPECT_EQ(reward(true, 9), 115);
  EXPECT_EQ(reward(true, 2), 70);
  EXPECT_EQ(reward(false, 9), 0);
  // Would overflow if either count were multiplied before being limited.
  EXPECT_EQ(reward(true, INT64_MAX, INT64_MAX), 115);
}

TEST(WorldBossVigil, CriesAndReceipt) {
  const auto courage = cry("courage");
  ASSERT_TRUE(courage);
  EXPECT_EQ(courage->emoji, QString::fromUtf8("\U0001F6E1\uFE0F"));
  // The table has an ordinary space before "!", while the displayed French text has a no-break
  // space, so the replacement happens inside localizedMessage().
  EXPECT_EQ(courage->localizedMessage(), "Courage\u00A0!");
  // Lookup is case-sensitive.
  EXPECT_EQ(cry("Courage"), std::nullopt);
  EXPECT_EQ(cries().size(), 6);
  EXPECT_EQ(Loc::withLanguage(QStringLiteral("en"), [] { return cry("presque")->localizedMessage(); }),
            "Almost there!");
  EXPECT_EQ(receiptID("2026-12-16T14:30Z", "room-9"), "worldboss:vigil:2026-12-16T14:30Z:room-9");
}

}  // namespace
