// The forge's global key on a real desktop layer: X11 under a virtual
// display (CTest: forge_hot_key_x11), the portal on a private bus
// (CTest: forge_hot_key_portal). Elsewhere these skip.
#include <QTest>

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QGuiApplication>
#include <QMenuBar>
#include <QProcess>
#include <cstdlib>

#include "app/menu_bus.h"
#include "app/tovik_menu_commands.h"
#include "calendar/controls/nl_quick_field.h"
#include "calendar/forge/forge_hud_view.h"
#include "calendar/forge/forge_panel.h"
#include "calendar/forge/forge_panel_controller.h"
#include "data/testing/quest_store_fixture.h"
#include "location/fake_location_service.h"
#include "platform/hotkey/portal_global_hot_key.h"
#include "platform/hotkey/testing/fake_global_shortcuts_portal.h"
#include "platform/hotkey/xcb_global_hot_key.h"

namespace {

// The portal test expects this sequence to reach the portal as "ALT+space", and the second X11
// test grabs the same key through Mod1 and the space keycode; the three must change together.
const QKeySequence kAltSpace(Qt::ALT | Qt::Key_Space);

// Members are built in declaration order, and each leans on those above it: the store comes from
// the fixture, the controller holds the store and the location. The toggle captures `this`, so a
// Forge must stay where it was built and outlive each registration that holds a copy of it.
// Presses are counted apart from the panel, because two toggles in a row would leave the panel as
// if none had come.
struct Forge {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  FakeLocationService location;
  ForgePanelController controller{store, location};
  int presses = 0;
  std::function<void()> toggle = [this] {
    ++presses;
    controller.toggle();
  };
};

// Returns once xdotool has exited, but the key event still has to come through the event loop, so
// callers wait for the press count. A failed assertion here leaves only this helper, not the test
// that called it.
void pressAltSpace() { ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {"key", "alt+space"}), 0); }

// Four presses walk through the panel's life: the first opens it, the second closes it, the third
// opens an empty one, and the fourth, held down, closes that.
TEST(ForgeHotKeyX11, AltSpaceTogglesThePanelWithTheCaretInItsField) {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "runs on a virtual display (CTest: forge_hot_key_x11)";
  Forge forge;
  XcbGlobalHotKey desktop;
  ASSERT_TRUE(desktop.available());
  auto key = desktop.registerKey(kAltSpace, forge.toggle);
  ASSERT_TRUE(key);

  pressAltSpace();
  ASSERT_TRUE(QTest::qWaitFor([&] { return forge.presses == 1; }));
  ForgePanel* first = forge.controller.panel();
  ASSERT_TRUE(first);
  // Focus is granted by the window system some time after the panel is shown, so it is waited for
  // rather than read once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return first->hud()->field()->hasFocus(); }));
  // Leaves text behind, so that the empty field after the third press proves the sentence does not
  // carry over.
  first->hud()->field()->setText(QStringLiteral("Sport demain"));

  pressAltSpace();
  ASSERT_TRUE(QTest::qWaitFor([&] { return forge.presses == 2; }));
  // The first panel's pointer is not used from here on; the controller is asked for the current
  // one each time.
  EXPECT_FALSE(forge.controller.panel());

  pressAltSpace();
  ASSERT_TRUE(QTest::qWaitFor([&] { return forge.presses == 3; }));
  ASSERT_TRUE(forge.controller.panel());
  EXPECT_TRUE(forge.controller.panel()->hud()->field()->text().isEmpty());
  // Gives a doubled delivery time to arrive: it would raise the count to 4 and close the panel
  // again.
  QTest::qWait(50);
  EXPECT_EQ(forge.presses, 3);

  // Held down past the server's repeat delay: one press all the same.
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                              {"keydown", "alt+space", "sleep", "1", "keyup", "alt+space"}),
            0);
  // The test was blocked while xdotool held the key, so repeats would still be queued. Handling
  // them now would take the count past 4.
  QTest::qWait(100);
  EXPECT_EQ(forge.presses, 4);
  EXPECT_FALSE(forge.controller.panel());
}

TEST(ForgeHotKeyX11, AKeyHeldByAnotherClientFailsAndTheMenuItemStillToggles) {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "runs on a virtual display (CTest: forge_hot_key_x11)";
  // Another X client grabs Alt+Space first.
  xcb_connection_t* other = xcb_connect(nullptr, nullptr);
  // xcb_connect() returns an object even when it fails, so the error has to be asked for.
  ASSERT_FALSE(xcb_connection_has_error(other));
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
  const xcb_keycode_t space = XcbGlobalHotKey::keycode(other, 0x20);
  // In a grab request keycode 0 means any key, which would make the grab far wider than this test
  // wants.
  ASSERT_NE(space, 0);
  // The checked call waits for the server's reply, so the grab is in force before the desktop
  // layer tries its own. A null error means it succeeded.
  xcb_generic_error_t* error = xcb_request_check(
      other,
      xcb_grab_key_checked(other, 1, root, XCB_MOD_MASK_1, space, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
  ASSERT_EQ(error, nullptr);

  Forge forge;
  XcbGlobalHotKey desktop;
  // The X server refuses a second client the same key and modifiers, which shows here as a null
  // registration.
  EXPECT_FALSE(desktop.registerKey(kAltSpace, forge.toggle));

  MenuBus bus;
  TovikMenuCommands menus(bus, forge.toggle);
  QMenuBar bar;
  menus.install(&bar);
  // The menu item runs the same toggle that the key was refused, so the panel opens without any
  // grab.
  menus.action(TovikMenuCommands::forgePanelTitle())->trigger();
  EXPECT_TRUE(forge.controller.panel());
  forge.controller.hide();
  // The server drops a client's grabs when its connection ends, but in its own time, hence the
  // repeated tries below.
  xcb_disconnect(other);
  // Once the other client is gone, the key can be had.
  EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.registerKey(kAltSpace, forge.toggle) != nullptr; }));
}

TEST(ForgeHotKeyPortal, BindingForgeAndItsActivationToggleThePanel) {
  if (!qEnvironmentVariableIsSet("KELVARA_TEST_PORTAL_BUS"))
    GTEST_SKIP() << "runs on a private bus under dbus-run-session (CTest: forge_hot_key_portal)";
  FakeGlobalShortcutsPortal portal;
  ASSERT_TRUE(portal.start());
  Forge forge;
  PortalGlobalHotKey desktop(QDBusConnection::sessionBus(), QStringLiteral("forge"),
                             QStringLiteral("Forge rapide"));
  ASSERT_TRUE(desktop.offered());
  auto key = desktop.registerKey(kAltSpace, forge.toggle);
  ASSERT_TRUE(key);
  // The handle is returned before the portal has seen the binding, so the bound list is waited
  // for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return portal.bound.size() == 1; }));
  EXPECT_EQ(portal.bound[0].id, QStringLiteral("forge"));
  EXPECT_EQ(portal.bound[0].options.value(QStringLiteral("preferred_trigger")).toString(),
            QStringLiteral("ALT+space"));

  portal.activate(QStringLiteral("forge"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return forge.presses == 1; }));
  EXPECT_TRUE(forge.controller.panel());
  // Another shortcut of the desktop is not ours.
  portal.activate(QStringLiteral("other"));
  portal.activate(QStringLiteral("forge"));
  // The count is 2 after three activations: the two for "forge" toggle, the one for "other"
  // between them does not.
  ASSERT_TRUE(QTest::qWaitFor([&] { return forge.presses == 2; }));
  EXPECT_FALSE(forge.controller.panel());

  // Dropping the registration closes the session.
  const QString session = portal.bound[0].session;
  key.reset();
  EXPECT_TRUE(QTest::qWaitFor([&] { return portal.closed == QStringList{session}; }));
}

// Two closings are expected in this order: the request still pending when the handle was dropped,
// then the session that was created.
TEST(ForgeHotKeyPortal, ARegistrationDroppedBeforeThePortalAnswersLeavesNoSession) {
  if (!qEnvironmentVariableIsSet("KELVARA_TEST_PORTAL_BUS"))
    GTEST_SKIP() << "runs on a private bus under dbus-run-session (CTest: forge_hot_key_portal)";
  FakeGlobalShortcutsPortal portal;
  ASSERT_TRUE(portal.start());
  PortalGlobalHotKey desktop(QDBusConnection::sessionBus(), QStringLiteral("forge"),
                             QStringLiteral("Forge rapide"));
  ASSERT_TRUE(desktop.offered());
  // Dropped in the same turn, before the portal's answer can arrive.
  desktop.registerKey(kAltSpace, [] {}).reset();
  ASSERT_TRUE(QTest::qWaitFor([&] { return portal.closed.size() == 2; }));
  EXPECT_TRUE(portal.closed[0].startsWith(QStringLiteral("/org/freedesktop/portal/desktop/request/")));
  // value(0) gives a default instead of failing on an empty list, so a missing session ends in a
  // plain mismatch.
  EXPECT_EQ(portal.closed[1], portal.created.value(0));
  // Leaves time for a late binding to show up before the list is checked to be empty.
  QTest::qWait(50);
  EXPECT_TRUE(portal.bound.isEmpty());
}

// No fake portal is started here, so the registration comes back null.
TEST(ForgeHotKeyPortal, NoPortalOnTheBusOffersNothing) {
  if (!qEnvironmentVariableIsSet("KELVARA_TEST_PORTAL_BUS"))
    GTEST_SKIP() << "runs on a private bus under dbus-run-session (CTest: forge_hot_key_portal)";
  PortalGlobalHotKey desktop(QDBusConnection::sessionBus(), QStringLiteral("forge"),
                             QStringLiteral("Forge rapide"));
  EXPECT_FALSE(desktop.registerKey(kAltSpace, [] {}));
}

}  // namespace
