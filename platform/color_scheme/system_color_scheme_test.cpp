/*
 * Checks how raw portal values are read, for the colour scheme and for animations, by passing
 * hand-made variants to the two conversion functions. No session bus is needed, as neither
 * function asks the portal.
 */
#include "platform/color_scheme/system_color_scheme.h"

#include <gtest/gtest.h>

#include <QDBusVariant>

#include "platform/color_scheme/desktop_motion.h"

namespace {

TEST(SystemColorScheme, PortalValues) {
  EXPECT_EQ(colorSchemeFromPortalValue(QVariant(1u)), ColorScheme::dark);
  EXPECT_EQ(colorSchemeFromPortalValue(QVariant(2u)), ColorScheme::light);
  EXPECT_EQ(colorSchemeFromPortalValue(QVariant(0u)), ColorScheme::noPreference);
  EXPECT_EQ(colorSchemeFromPortalValue(QVariant(7u)), ColorScheme::noPreference);
  // The portal's value is a number, so even a text that names a scheme is no preference.
  EXPECT_EQ(colorSchemeFromPortalValue(QVariant(QStringLiteral("dark"))), ColorScheme::noPreference);
  EXPECT_EQ(colorSchemeFromPortalValue(QVariant()), ColorScheme::noPreference);
  // Wrapped once or twice, as the two portal calls answer.
  const QVariant once = QVariant::fromValue(QDBusVariant(QVariant(1u)));
  EXPECT_EQ(colorSchemeFromPortalValue(once), ColorScheme::dark);
  EXPECT_EQ(colorSchemeFromPortalValue(QVariant::fromValue(QDBusVariant(once))), ColorScheme::dark);
}

}  // namespace

// The last two cases guard the type check: 0u and "false" would both convert to false, yet they
// are not Booleans and so leave animations on. The nested cases show that a false still counts
// under one or two wrappers.
TEST(DesktopMotion, AnimationsStayOnUnlessThePortalSaysFalse) {
  const struct {
    std::optional<QVariant> value;
    bool enabled;
  } cases[] = {
      {std::nullopt, true},
      {QVariant(true), true},
      {QVariant(false), false},
      {QVariant::fromValue(QDBusVariant(QVariant(false))), false},
      {QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(false))))), false},
      {QVariant(0u), true},
      {QVariant(QStringLiteral("false")), true},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopMotion::animationsFromPortalValue(c.value), c.enabled);
}
