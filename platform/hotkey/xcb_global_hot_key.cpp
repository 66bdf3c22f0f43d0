/*
 * Turns a Qt key into an X11 key code and modifier mask, grabs it on the root window and watches
 * native events for it. registerKey() does the lookups and creates a Grab, whose grab() must
 * succeed before it is handed out. From then on the event filter compares each key event with the
 * stored code, root and modifiers and queues the callback. Destroying the Grab removes the filter
 * and releases whatever was grabbed.
 */
#include "platform/hotkey/xcb_global_hot_key.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <cstdlib>

#include "platform/hotkey/hot_key_names.h"

namespace {

constexpr uint32_t kNumLockSym = 0xff7f;
// Mod2, where most keymaps put Num Lock.
constexpr uint16_t kUsualNumLock = XCB_MOD_MASK_2;

xcb_keycode_t keycodeFor(xcb_connection_t* c, uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  // Both ends of the range count: key codes 8 to 255 make 248 rows.
  const int count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* reply =
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
  // Zero can stand for not found because X11 key codes start at 8.
  if (!reply) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
  const int perCode = reply->keysyms_per_keycode;
  xcb_keycode_t found = 0;
  for (int code = 0; code < count && !found; ++code) {
    for (int column = 0; column < perCode; ++column) {
      // The symbols lie row by row, one row per key code: with 7 symbols per code, row 2, column 1
      // is at index 15.
      if (syms[code * perCode + column] == keysym) {
        found = xcb_keycode_t(setup->min_keycode + code);
        break;
      }
    }
  }
  std::free(reply);
  return found;
}

// The modifier bit Num Lock sets in this keymap.
uint16_t numLockMask(xcb_connection_t* c) {
  const xcb_keycode_t numLock = keycodeFor(c, kNumLockSym);
  if (!numLock) return kUsualNumLock;
  xcb_get_modifier_mapping_reply_t* reply =
      xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
  if (!reply) return kUsualNumLock;
  const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply);
  const int perModifier = reply->keycodes_per_modifier;
  // Remains the answer when the Num Lock key is assigned to no modifier.
  uint16_t mask = kUsualNumLock;
  for (int modifier = 0; modifier < 8; ++modifier) {
    for (int i = 0; i < perModifier; ++i) {
      // Rows follow the order of the modifier bits, so Num Lock found in row 4 gives 1 << 4 = 16,
      // which is Mod2.
      if (codes[modifier * perModifier + i] == numLock) mask = uint16_t(1u << modifier);
    }
  }
  std::free(reply);
  return mask;
}

class Grab : public HotKeyRegistration, public QAbstractNativeEventFilter {
 public:
  Grab(xcb_connection_t* c, xcb_window_t root, xcb_keycode_t code, uint16_t modifiers, uint16_t numLock,
       std::function<void()> callback)
      : connection_(c),
        root_(root),
        code_(code),
        modifiers_(modifiers),
        locks_(numLock | XCB_MOD_MASK_LOCK),
        callback_(std::move(callback)) {}

  // Releases exactly the masks recorded in grabbed_, so it also cleans up after a grab that was
  // refused partway. The flush is needed because xcb only buffers the ungrab requests.
  ~Grab() override {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    for (uint16_t mask : grabbed_) xcb_ungrab_key(connection_, code_, root_, mask);
    xcb_flush(connection_);
  }

  // Every lock state; false (and nothing held) when any is refused.
  bool grab() {
    const uint16_t numLock = locks_ & ~XCB_MOD_MASK_LOCK;
    // With Alt (8), Num Lock on 16 and Caps Lock on 2, the masks are 8, 24, 10 and 26. If the Num
    // Lock bit is already among the modifiers, some masks coincide and are grabbed once.
    for (uint16_t extra : {uint16_t(0), numLock, uint16_t(XCB_MOD_MASK_LOCK), locks_}) {
      const uint16_t mask = modifiers_ | extra;
      if (grabbed_.contains(mask)) continue;
      xcb_void_cookie_t cookie =
          xcb_grab_key_checked(connection_, 1, root_, mask, code_, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
      // Waits for the server's verdict, so a refusal is known before the registration is handed
      // out.
      if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
        std::free(error);
        return false;
      }
      grabbed_.append(mask);
    }
    if (QCoreApplication::instance()) QCoreApplication::instance()->installNativeEventFilter(this);
    return true;
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client and is masked off before the type is
    // compared.
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    if (key->detail != code_ || key->root != root_) return false;
    if (type == XCB_KEY_RELEASE) {
      // Cleared whatever the modifiers are, since the user may let go of Alt before the key
      // itself.
      held_ = false;
      releasedAt_ = key->time;
      return false;
    }
    // Lock bits are ignored, and the 0xff drops the pointer button bits above them: Alt with Num
    // Lock is 24, and without the lock bits 2 and 16 it is 8.
    if ((key->state & ~locks_ & 0xff) != modifiers_) return false;
    // A repeat: the key is still down (detectable repeat), or the server
    // sent a release with the very same time just before.
    const bool repeat = held_ || (releasedAt_ && key->time == releasedAt_);
    held_ = true;
    if (!repeat) QMetaObject::invokeMethod(&context_, callback_, Qt::QueuedConnection);
    // Qt sees the press as well and takes its time for the next activation.
    return false;
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t root_;
  xcb_keycode_t code_;
  uint16_t modifiers_;
  uint16_t locks_;
  std::function<void()> callback_;
  QList<uint16_t> grabbed_;
  // The filter base is not a QObject, so this member serves as the context of queued callbacks;
  // destroying the grab drops those still waiting.
  QObject context_;
  bool held_ = false;
  xcb_timestamp_t releasedAt_ = 0;
};

}  // namespace

xcb_keycode_t XcbGlobalHotKey::keycode(xcb_connection_t* connection, uint32_t keysym) {
  return keycodeFor(connection, keysym);
}

XcbGlobalHotKey::XcbGlobalHotKey() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  connection_ = x11->connection();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  root_ = screen ? screen->root : 0;
  // A null connection covers both failures, so available() and registerKey() need to test only
  // that.
  if (!root_) connection_ = nullptr;
}

std::unique_ptr<HotKeyRegistration> XcbGlobalHotKey::registerKey(const QKeySequence& keys,
                                                                 std::function<void()> callback) {
  if (!connection_ || keys.isEmpty()) return nullptr;
  const auto key = HotKeyNames::x11(keys[0]);
  if (!key) return nullptr;
  // The key code and the Num Lock bit are read from the keymap at registration and stay fixed for
  // the life of the grab.
  const xcb_keycode_t code = keycodeFor(connection_, key->keysym);
  if (!code) return nullptr;
  auto grab = std::make_unique<Grab>(connection_, root_, code, key->modifiers, numLockMask(connection_),
                                     std::move(callback));
  if (!grab->grab()) return nullptr;
  return grab;
}
