#include "data/delivered_reminders.h"

#include <gtest/gtest.h>

#include "data/testing/store_test_bed.h"

namespace {

const QString kFile = QStringLiteral("quest-reminders-delivered-v1.json");

// The record stays bounded however many reminders ring: the latest starts
// are kept, and a record that cannot be read is kept aside, never written
// over.
TEST(DeliveredReminders, TheRecordKeepsTheLatestStartsAndSetsAsideWhatItCannotRead) {
  StoreTestBed bed;
  {
    DeliveredReminders record(&bed.folders, bed.clock);
    for (qsizetype n = 0; n <= DeliveredReminders::kMostKept; ++n)
      record.add(QStringLiteral("quest_a|%1#10").arg(n), bed.clock.now().addSecs(60 * (n + 1)));
    EXPECT_EQ(record.keys().size(), DeliveredReminders::kMostKept);
    EXPECT_FALSE(record.keys().contains(QStringLiteral("quest_a|0#10")));
  }
  EXPECT_EQ(DeliveredReminders(&bed.folders, bed.clock).keys().size(), DeliveredReminders::kMostKept);

  bed.writeFile(kFile, "{\"version\":1,\"delivered\":[{\"key\":3}]}");
  const DeliveredReminders damaged(&bed.folders, bed.clock);
  EXPECT_TRUE(damaged.keys().isEmpty());
  EXPECT_EQ(bed.keptAside(kFile).size(), 1);
  EXPECT_EQ(damaged.keptAside().size(), 1);
}

}  // namespace
