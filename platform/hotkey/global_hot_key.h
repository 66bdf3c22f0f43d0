#pragma once
// A desktop-wide key: pressed over any application, it runs a callback in
// the app. registerKey hands back the registration, or nothing when the key
// cannot be had (another program holds it, the desktop offers no way);
// destroying the registration releases the key. The callback always runs on
// a later turn of the main loop, never inside the desktop's event.
//
// On X11 the key is grabbed on the root window; under Wayland the desktop
// portal's global shortcuts are asked for; elsewhere nothing is registered.

#include <QKeySequence>
#include <functional>
#include <memory>

class HotKeyRegistration {
 public:
  virtual ~HotKeyRegistration() = default;
};

class GlobalHotKey {
 public:
  virtual ~GlobalHotKey() = default;

  // Only the sequence's first combination counts.
  virtual std::unique_ptr<HotKeyRegistration> registerKey(const QKeySequence& keys,
                                                          std::function<void()> callback) = 0;
  // Whether this desktop lets programs hold keys at all: where it does, a
  // key refused is one another program already holds.
  virtual bool offersKeys() const { return true; }
};

// The way this desktop offers: X11, the portal when the session bus has one
// with global shortcuts, else one that never registers anything. The portal
// knows the key as `shortcutId` and shows the user `description`.
std::unique_ptr<GlobalHotKey> desktopGlobalHotKey(const QString& shortcutId, const QString& description);
