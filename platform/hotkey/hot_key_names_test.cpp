/*
 * Runs one table of key combinations through both x11() and portalTrigger(), so symbol, mask and
 * trigger text are checked side by side. The rows reach each way the lookup can end: table entry,
 * letter, digit, F key and no match.
 */
#include "platform/hotkey/hot_key_names.h"

#include <gtest/gtest.h>

TEST(HotKeyNames, KeysBecomeX11SymbolsAndPortalTriggers) {
  struct Case {
    QKeyCombination keys;
    std::optional<HotKeyNames::X11Key> x11;
    std::optional<QString> trigger;
  };
  const Case cases[] = {
      {Qt::ALT | Qt::Key_Space, HotKeyNames::X11Key{0x20, 8}, QStringLiteral("ALT+space")},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_K, HotKeyNames::X11Key{'k', 1 | 4}, QStringLiteral("CTRL+SHIFT+k")},
      {Qt::META | Qt::Key_F5, HotKeyNames::X11Key{0xffc2, 64}, QStringLiteral("LOGO+F5")},
      {Qt::CTRL | Qt::ALT | Qt::Key_7, HotKeyNames::X11Key{'7', 4 | 8}, QStringLiteral("CTRL+ALT+7")},
      {Qt::ALT | Qt::Key_PageDown, HotKeyNames::X11Key{0xff56, 8}, QStringLiteral("ALT+Page_Down")},
      // No symbol here: nothing to grab, no preference to give.
      {Qt::ALT | Qt::Key_Eacute, std::nullopt, std::nullopt},
      {QKeyCombination(Qt::ALT, Qt::Key_unknown), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // The combined key value is printed on failure because the loop alone would not tell which row
    // broke.
    EXPECT_EQ(HotKeyNames::x11(c.keys), c.x11) << c.keys.toCombined();
    EXPECT_EQ(HotKeyNames::portalTrigger(c.keys), c.trigger) << c.keys.toCombined();
  }
}
