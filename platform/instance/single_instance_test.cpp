#include "platform/instance/single_instance.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <thread>

namespace {

struct SingleInstanceTest : ::testing::Test {
  QTemporaryDir dir;
  QString name() const { return dir.filePath(QStringLiteral("instance")); }
};

TEST_F(SingleInstanceTest, ASecondLaunchForwardsItsUrls) {
  SingleInstance primary(name());
  ASSERT_EQ(primary.start({}), SingleInstance::Role::primary);
  QSignalSpy received(&primary, &SingleInstance::messageReceived);

  const QUrl callback(QStringLiteral("kelvara://todoist/backend/callback?connected=1"));
  SingleInstance::Role secondRole = SingleInstance::Role::failed;
  // The second launch blocks while it talks, as a separate process would.
  std::thread second([&] {
    SingleInstance launch(name());
    secondRole = launch.start({callback, QUrl(QStringLiteral("https://example.com"))});
  });
  ASSERT_TRUE(received.wait(5000));
  second.join();
  EXPECT_EQ(secondRole, SingleInstance::Role::forwarded);
  EXPECT_EQ(received.first().first().value<QList<QUrl>>(), QList<QUrl>{callback});
}

TEST_F(SingleInstanceTest, ALaunchWithoutUrlsAsksToBeShown) {
  SingleInstance primary(name());
  ASSERT_EQ(primary.start({}), SingleInstance::Role::primary);
  QSignalSpy received(&primary, &SingleInstance::messageReceived);
  std::thread second([&] { SingleInstance(name()).start({}); });
  ASSERT_TRUE(received.wait(5000));
  second.join();
  EXPECT_TRUE(received.first().first().value<QList<QUrl>>().isEmpty());
}

TEST_F(SingleInstanceTest, ASocketLeftBehindIsTakenOver) {
  // What a crashed instance leaves: the socket's file with nobody listening.
  QFile leftover(name());
  ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
  leftover.close();
  SingleInstance primary(name());
  EXPECT_EQ(primary.start({}, 200), SingleInstance::Role::primary);
}

}  // namespace
