/*
 * Checks the invitee texts, the refresh and the spinning angle without waiting on real time. The
 * refresh action is parked in HeldCalls until the test releases it, and the angle's clock is a
 * local variable moved by hand before the tick advances. The expected texts are the French ones,
 * so localized() has to return its source strings here.
 */
#include "calendar/card/app_invitees_model.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/ui/animation_tick.h"
#include "calendar/card/spinning_angle.h"
#include "services/testing/held_calls.h"

namespace {

RSVPEntry entry(const char* email, std::optional<QString> name, RSVPStatus status) {
  RSVPEntry e;
  e.email = QString::fromLatin1(email);
  e.name = std::move(name);
  e.status = status;
  return e;
}

TEST(AppInvitees, EachAnswerHasItsBadgeAndAMaybeCountsAsAnswered) {
  using AppInvitees::Badge;
  const struct {
    RSVPStatus status;
    Badge badge;
  } badges[] = {
      {RSVPStatus::accepted,
       {QStringLiteral("checkmark.circle.fill"), CardTint::primary, QStringLiteral("a accepté")}},
      {RSVPStatus::declined,
       {QStringLiteral("xmark.circle.fill"), CardTint::ember, QStringLiteral("a refusé")}},
      {RSVPStatus::tentative,
       {QStringLiteral("questionmark.circle.fill"), CardTint::amber, QStringLiteral("peut-être")}},
      {RSVPStatus::needsAction,
       {QStringLiteral("clock.fill"), CardTint::textFaint, QStringLiteral("en attente")}},
  };
  for (const auto& b : badges) EXPECT_EQ(AppInvitees::rsvpBadge(b.status), b.badge);

  // A name, no name and an empty name are the cases shownName() has to handle; the last entry is
  // also the one still unanswered.
  const QList<RSVPEntry> three = {entry("ann@example.org", QStringLiteral("Ann"), RSVPStatus::accepted),
                                  entry("bob@example.org", std::nullopt, RSVPStatus::declined),
                                  entry("cy@example.org", QString(), RSVPStatus::needsAction)};
  EXPECT_EQ(AppInvitees::answeredCount(three), QStringLiteral("2/3 ont répondu"));
  QList<RSVPEntry> maybe = three;
  // Nothing else changes, so the count going from 2 to 3 is due to the maybe.
  maybe[2].status = RSVPStatus::tentative;
  EXPECT_EQ(AppInvitees::answeredCount(maybe), QStringLiteral("3/3 ont répondu"));
  EXPECT_EQ(AppInvitees::answeredCount({}), QStringLiteral("0/0 ont répondu"));

  // A name of at least one character, else the address as written.
  EXPECT_EQ(AppInvitees::shownName(three[0]), QStringLiteral("Ann"));
  EXPECT_EQ(AppInvitees::shownName(three[1]), QStringLiteral("bob@example.org"));
  EXPECT_EQ(AppInvitees::shownName(three[2]), QStringLiteral("cy@example.org"));
}

TEST(RSVPRefresh, APressWhileARefreshRunsIsIgnoredUntilItReturns) {
  HeldCalls calls;
  calls.hold = true;
  int started = 0;
  RSVPRefresh refresh;
  QList<bool> seen;
  QObject::connect(&refresh, &RSVPRefresh::refreshingChanged, [&](bool on) { seen.append(on); });
  refresh.press();  // no action: nothing to run
  EXPECT_FALSE(refresh.hasAction());
  refresh.setAction([&]() -> QCoro::Task<> {
    ++started;
    co_await calls.wait();
  });
  refresh.press();
  // Comes while the first run is suspended, so it must neither start the action nor emit a signal.
  refresh.press();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(refresh.isRefreshing());
  calls.release();
  EXPECT_FALSE(refresh.isRefreshing());
  refresh.press();
  EXPECT_EQ(started, 2);
  calls.release();
  // Two signals for a run that started; the press without an action and the one during a run add
  // none.
  EXPECT_EQ(seen, (QList<bool>{true, false, true, false}));
}

TEST(SpinningAngle, TurnsOncePerPeriodOnTheTickThenSettlesAndLetsTheTickGo) {
  qint64 now = 1000;
  AnimationTick tick([&] { return now; });
  SpinningAngle angle(&tick);
  angle.setRunning(true);
  EXPECT_TRUE(tick.isRunning());
  const struct {
    qint64 at;
    qreal degrees;
  } frames[] = {{1000, 0}, {1175, 90}, {1350, 180}, {1700, 0}, {1875, 90}};
  // A turn takes 700 ms: 175 ms after the start is a quarter, 90 degrees, and at 700 ms the angle
  // is back at 0 rather than 360.
  for (const auto& f : frames) {
    now = f.at;
    tick.advance();
    EXPECT_NEAR(angle.degrees(), f.degrees, 1e-6) << f.at;
  }
  angle.setRunning(false);
  // Stopped at 90 degrees, the angle must be on its way back to 0 halfway through the settling,
  // not there at once.
  now += SpinningAngle::kSettleMs / 2;
  tick.advance();
  EXPECT_GT(angle.degrees(), 0);
  EXPECT_LT(angle.degrees(), 90);
  now += SpinningAngle::kSettleMs;
  tick.advance();
  EXPECT_EQ(angle.degrees(), 0);
  EXPECT_FALSE(tick.isRunning());

  // Without a tick nothing moves the angle, and setRunning() must cope with the null pointer.
  SpinningAngle still(nullptr);
  still.setRunning(true);
  EXPECT_EQ(still.degrees(), 0);
}

}  // namespace
