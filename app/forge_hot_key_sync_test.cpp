#include "app/forge_hot_key_sync.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/forge_prefs.h"
#include "platform/hotkey/fake_global_hot_key.h"
#include "platform/hotkey/no_global_hot_key.h"
#include "platform/preferences/memory_preferences.h"

namespace {

const QKeySequence kAltSpace(Qt::ALT | Qt::Key_Space);

struct Sync {
  FakeGlobalHotKey desktop;
  MemoryPreferences prefs;
  int toggles = 0;
  QList<QKeySequence> named;
  ForgeHotKeySync sync{&desktop, prefs, [this] { ++toggles; }, [this](const QKeySequence& k) { named << k; }};
};

TEST(ForgeHotKeySync, TheSwitchCountsOnlyWhenStoredAsABoolean) {
  const struct {
    std::optional<QVariant> stored;
    bool registered;
  } cases[] = {
      {std::nullopt, true},
      {QVariant(false), false},
      {QVariant(true), true},
      {QVariant(QStringLiteral("yes")), true},
      {QVariant(QStringLiteral("false")), true},
  };
  for (const auto& c : cases) {
    Sync s;
    if (c.stored) s.prefs.set(ForgePrefs::enabledKey, *c.stored);
    s.sync.sync();
    EXPECT_EQ(s.sync.registered(), c.registered)
        << (c.stored ? c.stored->toString().toStdString() : "absent");
    EXPECT_EQ(s.desktop.registered().size(), c.registered ? 1 : 0);
    EXPECT_EQ(s.named, QList<QKeySequence>{kAltSpace});
  }
}

TEST(ForgeHotKeySync, ResyncingHoldsOnlyTheConfiguredKeyAndItsPressToggles) {
  Sync s;
  s.sync.sync();
  s.prefs.set(ForgePrefs::hotKeyKey, QStringLiteral("Ctrl+Alt+K"));
  s.sync.sync();
  const QKeySequence ctrlAltK(Qt::CTRL | Qt::ALT | Qt::Key_K);
  EXPECT_EQ(s.desktop.registered(), QList<QKeySequence>{ctrlAltK});
  EXPECT_EQ(s.named, (QList<QKeySequence>{kAltSpace, ctrlAltK}));
  s.desktop.press(kAltSpace);
  s.desktop.press(ctrlAltK);
  // Queued, not run inside the desktop's event.
  EXPECT_EQ(s.toggles, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(s.toggles, 1);
  // Switched off: the key is let go.
  s.prefs.set(ForgePrefs::enabledKey, false);
  s.sync.sync();
  EXPECT_TRUE(s.desktop.registered().isEmpty());
}

TEST(ForgeHotKeySync, AKeyHeldElsewhereIsNotRegisteredAndALaterSyncTriesAgain) {
  Sync s;
  s.desktop.taken.insert(kAltSpace[0].toCombined());
  s.sync.sync();
  EXPECT_FALSE(s.sync.registered());
  EXPECT_TRUE(s.sync.refused());
  s.desktop.taken.clear();
  s.sync.sync();
  EXPECT_TRUE(s.sync.registered());
  EXPECT_FALSE(s.sync.refused());
  EXPECT_EQ(s.desktop.attempts, 2);
}

TEST(ForgeHotKeySync, OnlyADesktopThatHoldsKeysForProgramsCanRefuseOne) {
  // No way to hold keys at all, or the switch off: no key was refused.
  NoGlobalHotKey none;
  MemoryPreferences prefs;
  ForgeHotKeySync withoutKeys(&none, prefs, {}, {});
  withoutKeys.sync();
  EXPECT_FALSE(withoutKeys.registered());
  EXPECT_FALSE(withoutKeys.refused());

  Sync off;
  off.desktop.taken.insert(kAltSpace[0].toCombined());
  off.prefs.set(ForgePrefs::enabledKey, false);
  off.sync.sync();
  EXPECT_FALSE(off.sync.refused());
  // The menu hears the key after the desktop answered.
  Sync on;
  on.desktop.taken.insert(kAltSpace[0].toCombined());
  bool refusedWhenNamed = false;
  ForgeHotKeySync* self = nullptr;
  ForgeHotKeySync named(&on.desktop, on.prefs, {},
                        [&](const QKeySequence&) { refusedWhenNamed = self && self->refused(); });
  self = &named;
  named.sync();
  EXPECT_TRUE(refusedWhenNamed);
}

}  // namespace
