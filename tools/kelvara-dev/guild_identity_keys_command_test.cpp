// guild-identity-keys, run as a separate program.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "tools/kelvara-dev/dev_run.h"

TEST(GuildIdentityKeysCommand, PrintsOneKeyPerAddressInOrderAtMostEight) {
  // The first two lines are the same address once spaces are trimmed and case is ignored, so three
  // lines give two keys, in the order of first appearance.
  const dev_run::Outcome keys =
      dev_run::run({"guild-identity-keys"}, " Anne@Example.COM \nanne@example.com\nbob@example.com\n");
  ASSERT_EQ(keys.status, 0) << keys.err.toStdString();
  EXPECT_EQ(keys.out,
            "[\"e4be104d1e1603b7d0371b344b0c906782053c7a4f04c33526c5d57b435b70bd\","
            "\"5ff860bf1190596c7188ab851db691f0f3169c453936e9e1eba2f9a47f7a0018\"]\n");

  // Ten distinct addresses, so the drop to eight can come only from the cap and not from removing
  // duplicates.
  QByteArray ten;
  for (int i = 0; i < 10; ++i) ten += QByteArray("person") + QByteArray::number(i) + "@example.com\n";
  const dev_run::Outcome capped = dev_run::run({"guild-identity-keys"}, ten);
  ASSERT_EQ(capped.status, 0) << capped.err.toStdString();
  const QJsonArray eight = QJsonDocument::fromJson(capped.out).array();
  EXPECT_EQ(eight.size(), 8);

  // Empty input still prints a valid JSON array.
  const dev_run::Outcome none = dev_run::run({"guild-identity-keys"}, "");
  EXPECT_EQ(none.out, "[]\n");
}
