#include "app/forge_prefs.h"

#include <gtest/gtest.h>

#include "platform/preferences/memory_preferences.h"

namespace {

TEST(ForgePrefs, TheStoredKeyOrAltSpace) {
  const struct {
    std::optional<QVariant> stored;
    QKeySequence shown;
  } cases[] = {
      {std::nullopt, QKeySequence(Qt::ALT | Qt::Key_Space)},
      {QVariant(QString()), QKeySequence(Qt::ALT | Qt::Key_Space)},
      {QVariant(QStringLiteral("Ctrl+Alt+K")), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K)},
      {QVariant(QStringLiteral("Meta+Space")), QKeySequence(Qt::META | Qt::Key_Space)},
      // Only the first combination of a sequence is a global key.
      {QVariant(QStringLiteral("Ctrl+K, Ctrl+C")), QKeySequence(Qt::CTRL | Qt::Key_K)},
      {QVariant(QStringLiteral("Ctrl+Nonsense")), QKeySequence(Qt::ALT | Qt::Key_Space)},
      {QVariant(qint64(3)), QKeySequence(Qt::ALT | Qt::Key_Space)},
  };
  for (const auto& c : cases) {
    MemoryPreferences prefs;
    if (c.stored) prefs.set(ForgePrefs::hotKeyKey, *c.stored);
    EXPECT_EQ(ForgePrefs::hotKey(prefs), c.shown) << c.shown.toString().toStdString();
  }
  EXPECT_EQ(ForgePrefs::storedText(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)),
            QStringLiteral("Ctrl+Shift+F"));
  EXPECT_EQ(ForgePrefs::storedText(QKeySequence()), QString());
}

TEST(ForgePrefs, TheSwitchIsOnUnlessStoredOff) {
  MemoryPreferences prefs;
  EXPECT_TRUE(ForgePrefs::enabled(prefs));
  prefs.set(ForgePrefs::enabledKey, QStringLiteral("no"));
  EXPECT_TRUE(ForgePrefs::enabled(prefs));
  prefs.set(ForgePrefs::enabledKey, false);
  EXPECT_FALSE(ForgePrefs::enabled(prefs));
}

}  // namespace
