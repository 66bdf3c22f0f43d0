// Against a notification server of our own on a private bus: CTest runs
// these under dbus-run-session (notifications_private_bus); elsewhere they
// skip, so no test ever reaches the session's real notification server.
#include "platform/notifications/dbus_notification_server.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "platform/notifications/testing/notification_test_daemon.h"

namespace {

#define REQUIRE_PRIVATE_BUS()                                       \
  if (!qEnvironmentVariableIsSet("KELVARA_TEST_NOTIFICATIONS_BUS")) \
  GTEST_SKIP() << "runs on a private bus under dbus-run-session (CTest: notifications_private_bus)"

// The deadline only bounds a failing test.
bool settle(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(std::chrono::seconds(10));
  while (!done() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
  return done();
}

// A few turns of the loop, for what must not happen.
void drain() {
  for (int i = 0; i < 20; ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

uint show(DBusNotificationServer& server, const ServerNotice& notice) {
  std::optional<uint> id;
  server.notify(notice, [&](uint shown) { id = shown; });
  EXPECT_TRUE(settle([&] { return id.has_value(); }));
  return id.value_or(0);
}

const ServerNotice kNotice{
    QStringLiteral("Gobelin approche !"),
    QStringLiteral("🗡️ Le <Conseil>"),
    QStringLiteral("Dans 5 min : R&D."),
    {{QStringLiteral("COMBAT"), QStringLiteral("Combattre ⚔️")}, {QStringLiteral("default"), QString()}},
    0};

TEST(NotificationDaemon, NoticesCarryOurHintsAndEscapeTextOnlyForAMarkupServer) {
  REQUIRE_PRIVATE_BUS();
  NotificationTestDaemon daemon;
  ASSERT_TRUE(daemon.start());
  DBusNotificationServer server;
  ASSERT_TRUE(server.connected());
  const uint id = show(server, kNotice);
  ASSERT_NE(id, 0u);
  ASSERT_EQ(daemon.notifies.size(), 1);
  const NotificationTestDaemon::NotifyCall plain = daemon.notifies.first();
  EXPECT_EQ(plain.summary, QStringLiteral("Gobelin approche !"));
  EXPECT_EQ(plain.body, QStringLiteral("🗡️ Le <Conseil>\nDans 5 min : R&D."));
  EXPECT_EQ(plain.actions, (QStringList{"COMBAT", "Combattre ⚔️", "default", ""}));
  EXPECT_EQ(plain.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("kelvara"));
  EXPECT_EQ(plain.hints.value(QStringLiteral("urgency")).toInt(), 1);
  EXPECT_EQ(plain.expireTimeout, -1);
  EXPECT_EQ(plain.replacesId, 0u);

  // Another server takes the name: its capabilities are asked again.
  daemon.stop();
  NotificationTestDaemon markup;
  markup.capabilities = {QStringLiteral("body"), QStringLiteral("body-markup")};
  ASSERT_TRUE(markup.start(QStringLiteral("kelvara-test-markup-daemon")));
  drain();
  ServerNotice again = kNotice;
  again.replacesId = id;
  show(server, again);
  ASSERT_EQ(markup.notifies.size(), 1);
  EXPECT_EQ(markup.notifies.first().body,
            QStringLiteral("🗡️ Le &lt;Conseil&gt;\nDans 5 min : R&amp;D."));
  EXPECT_TRUE(markup.notifies.first().actions.isEmpty()) << "no buttons without the actions capability";
  EXPECT_EQ(markup.notifies.first().replacesId, id);
}

TEST(NotificationDaemon, SignalsCountOnlyFromTheOwnerOfTheName) {
  REQUIRE_PRIVATE_BUS();
  NotificationTestDaemon daemon;
  ASSERT_TRUE(daemon.start());
  DBusNotificationServer server;
  QStringList heard;
  QObject::connect(&server, &NotificationServer::actionInvoked, &server,
                   [&](uint id, const QString& key, const QString& token) {
                     heard.append(QStringLiteral("%1 %2 %3").arg(id).arg(key, token));
                   });
  QObject::connect(&server, &NotificationServer::notificationClosed, &server,
                   [&](uint id) { heard.append(QStringLiteral("closed %1").arg(id)); });
  const uint id = show(server, kNotice);

  ForeignNotificationPeer peer;
  peer.sendActionInvoked(id, QStringLiteral("COMBAT"));
  drain();
  EXPECT_TRUE(heard.isEmpty());

  daemon.sendActivationToken(id, QStringLiteral("tok-1"));
  daemon.sendActionInvoked(id, QStringLiteral("COMBAT"));
  daemon.sendClosed(id);
  ASSERT_TRUE(settle([&] { return heard.size() == 2; }));
  EXPECT_EQ(heard,
            (QStringList{QStringLiteral("%1 COMBAT tok-1").arg(id), QStringLiteral("closed %1").arg(id)}));
}

TEST(NotificationDaemon, PresenceIsAnsweredAndNobodyOwningTheNameShowsNothing) {
  REQUIRE_PRIVATE_BUS();
  DBusNotificationServer server;
  std::optional<bool> present;
  server.askPresent([&](bool answer) { present = answer; });
  ASSERT_TRUE(settle([&] { return present.has_value(); }));
  EXPECT_FALSE(*present);
  EXPECT_EQ(show(server, kNotice), 0u);

  NotificationTestDaemon daemon;
  ASSERT_TRUE(daemon.start());
  present.reset();
  server.askPresent([&](bool answer) { present = answer; });
  ASSERT_TRUE(settle([&] { return present.has_value(); }));
  EXPECT_TRUE(*present);
  EXPECT_EQ(daemon.informationAsked, 1);
}

TEST(NotificationServerWithoutBus, NothingIsShownAndNoServerIsThere) {
  // A connection that never reached a bus; the session's is not touched.
  DBusNotificationServer server(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                              QStringLiteral("kelvara-test-no-bus")));
  EXPECT_FALSE(server.connected());
  EXPECT_EQ(show(server, kNotice), 0u);
  std::optional<bool> present;
  server.askPresent([&](bool answer) { present = answer; });
  ASSERT_TRUE(settle([&] { return present.has_value(); }));
  EXPECT_FALSE(*present);
  QDBusConnection::disconnectFromBus(QStringLiteral("kelvara-test-no-bus"));
}

}  // namespace
