#pragma once
// Global keys on X11: a passive grab of the key on the root window, once for
// every Num Lock and Caps Lock state (the server matches modifiers exactly),
// and a native event filter that queues the callback on a press. A key held
// down runs it once: the server's repeats are ignored. A grab refused because
// another client holds the key is a failure, and what was grabbed is let go.
//
// The filter lets Qt see the press too, so Qt records its server time: a
// window activated from the callback then carries a time that focus-stealing
// prevention accepts.

#include <xcb/xcb.h>

#include "platform/hotkey/global_hot_key.h"

class XcbGlobalHotKey : public GlobalHotKey {
 public:
  // Qt's own connection and root window; none of them outside X11.
  XcbGlobalHotKey();

  bool available() const { return connection_ != nullptr; }
  // The first key code whose symbols hold `keysym`; 0 when none does.
  static xcb_keycode_t keycode(xcb_connection_t* connection, uint32_t keysym);

  std::unique_ptr<HotKeyRegistration> registerKey(const QKeySequence& keys,
                                                  std::function<void()> callback) override;

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
};
