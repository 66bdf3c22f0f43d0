#include "platform/places/geoclue_position_source.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

TEST(GeocluePositionSource, WithoutASystemBusThereIsNoPositionService) {
  GeocluePositionSource source(QDBusConnection(QStringLiteral("kelvara-no-bus")));
  QSignalSpy refused(&source, &PositionSource::refused);
  QSignalSpy positioned(&source, &PositionSource::positioned);
  source.requestPosition();
  source.requestPosition();        // the one request out
  EXPECT_TRUE(refused.isEmpty());  // never from inside the request
  ASSERT_TRUE(refused.wait(1000));
  EXPECT_EQ(refused.size(), 1);
  EXPECT_EQ(refused.first().first().value<PositionSource::Refusal>(), PositionSource::Refusal::unavailable);
  EXPECT_TRUE(positioned.isEmpty());
  EXPECT_FALSE(source.lastKnown());

  // A request given up gets no answer.
  source.requestPosition();
  source.cancel();
  EXPECT_FALSE(refused.wait(50));
}
