#include "rules/integrations/side_quest_tick.h"

#include <gtest/gtest.h>

#include "rules/core/testing/paris_zone.h"
#include "rules/kingdom/reward_receipts.h"

namespace {

TEST(SideQuestTick, ItsReceiptNamesTheSecondTheSourceAndTheItem) {
  const SideQuestTick tick =
      SideQuestTick::make(SideQuestTick::Source::vault, QStringLiteral("Tâches récurrentes.md|Bain|2025-03-14"),
                          QStringLiteral("Bain"), 15, 8, QDateTime(QDate(2025, 3, 14), QTime(9, 5, 7, 830), kParis));
  EXPECT_EQ(tick.receiptID, QStringLiteral("sidequest:2025-03-14T08:05:07Z:vault:Tâches récurrentes.md|Bain|2025-03-14"));
  EXPECT_EQ(tick.at, QDateTime(QDate(2025, 3, 14), QTime(8, 5, 7), QTimeZone::utc()));
  // A full list keeps the newest ticks, whatever their source.
  const QString older = SideQuestTick::make(SideQuestTick::Source::reminder, QStringLiteral("z/a.ics"), {}, 15,
                                            8, tick.at.addSecs(-1))
                            .receiptID;
  EXPECT_EQ(WorldQuests::mergeReceipts({tick.receiptID}, {older}, 1), QStringList{tick.receiptID});
}

TEST(SideQuestTick, TheFileRoundTripsAndRefusesWhatItCannotRead) {
  SideQuestTick vault = SideQuestTick::make(SideQuestTick::Source::vault, QStringLiteral("t.md|Bain|"),
                                            QStringLiteral("Bain"), 30, 15,
                                            QDateTime(QDate(2025, 3, 14), QTime(9, 0), kParis));
  vault.sourceRel = QStringLiteral("01 - Enfants/Léa/Tâches récurrentes.md");
  vault.due = QDateTime(QDate(2025, 3, 14), QTime(0, 0), kParis);
  const SideQuestTick reminder = SideQuestTick::make(SideQuestTick::Source::reminder, QStringLiteral("perso/a.ics"),
                                                     QStringLiteral("Appeler"), 15, 8, vault.at);
  const UnsettledSideQuestTicks record{{vault, reminder}};
  EXPECT_EQ(fromJson<UnsettledSideQuestTicks>(Json::parse(Json::serialize(toJson(record)))), record);

  QJsonObject unknown = toJson(reminder).toObject();
  unknown.insert("source", "todoist");
  EXPECT_THROW(fromJson<SideQuestTick>(unknown), DecodingError);
  QJsonObject noAmount = toJson(reminder).toObject();
  noAmount.remove("xp");
  EXPECT_THROW(fromJson<SideQuestTick>(noAmount), DecodingError);
}

}  // namespace
