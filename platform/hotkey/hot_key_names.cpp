/*
 * Both public functions look the key up through symbol(), so a key has an X11 symbol and a trigger
 * name together or has neither. They then translate the Qt modifiers separately, one into mask
 * bits and the other into words joined by plus signs. Letters, digits and F keys are computed from
 * the Qt key value; the rest come from a table. No state is kept, so calls may come in any order.
 */
#include "platform/hotkey/hot_key_names.h"

#include <QStringList>

namespace HotKeyNames {

namespace {

struct Named {
  Qt::Key key;
  uint32_t keysym;
  const char* name;
};

// The keys a shortcut is commonly made of beyond letters, digits and F keys.
constexpr Named kNamed[] = {
    {Qt::Key_Space, 0x0020, "space"},
    {Qt::Key_Escape, 0xff1b, "Escape"},
    {Qt::Key_Tab, 0xff09, "Tab"},
    {Qt::Key_Backspace, 0xff08, "BackSpace"},
    {Qt::Key_Return, 0xff0d, "Return"},
    {Qt::Key_Enter, 0xff8d, "KP_Enter"},
    {Qt::Key_Insert, 0xff63, "Insert"},
    {Qt::Key_Delete, 0xffff, "Delete"},
    {Qt::Key_Pause, 0xff13, "Pause"},
    {Qt::Key_Print, 0xff61, "Print"},
    {Qt::Key_Home, 0xff50, "Home"},
    {Qt::Key_End, 0xff57, "End"},
    {Qt::Key_Left, 0xff51, "Left"},
    {Qt::Key_Up, 0xff52, "Up"},
    {Qt::Key_Right, 0xff53, "Right"},
    {Qt::Key_Down, 0xff54, "Down"},
    {Qt::Key_PageUp, 0xff55, "Page_Up"},
    {Qt::Key_PageDown, 0xff56, "Page_Down"},
    {Qt::Key_Comma, 0x002c, "comma"},
    {Qt::Key_Period, 0x002e, "period"},
    {Qt::Key_Slash, 0x002f, "slash"},
    {Qt::Key_Semicolon, 0x003b, "semicolon"},
    {Qt::Key_Minus, 0x002d, "minus"},
    {Qt::Key_Equal, 0x003d, "equal"},
    {Qt::Key_Apostrophe, 0x0027, "apostrophe"},
};

// Bit values of the core protocol's modifier mask, combined with OR: Control and Alt together give
// 4 | 8 = 12.
constexpr uint16_t kShift = 1;
constexpr uint16_t kControl = 4;
constexpr uint16_t kMod1 = 8;
constexpr uint16_t kMod4 = 64;

struct Symbol {
  uint32_t keysym;
  QString name;
};

std::optional<Symbol> symbol(Qt::Key key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    // The lower-case letter is the key's symbol.
    const auto lower = uint32_t(key) - Qt::Key_A + 'a';
    return Symbol{lower, QString(QChar(char16_t(lower)))};
  }
  // Qt's digit keys and the X11 digit symbols both use the ASCII value, so Key_7 is 0x37 in either
  // and needs no conversion.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return Symbol{uint32_t(key), QString(QChar(char16_t(key)))};
  if (key >= Qt::Key_F1 && key <= Qt::Key_F35) {
    // F keys are consecutive in both numberings: Key_F5 gives n = 4, hence the symbol 0xffbe + 4 =
    // 0xffc2 and the name F5.
    const int n = key - Qt::Key_F1;
    return Symbol{0xffbeu + uint32_t(n), QStringLiteral("F%1").arg(n + 1)};
  }
  for (const Named& named : kNamed) {
    if (named.key == key) return Symbol{named.keysym, QString::fromLatin1(named.name)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<X11Key> x11(QKeyCombination keys) {
  const auto found = symbol(keys.key());
  if (!found) return std::nullopt;
  const Qt::KeyboardModifiers m = keys.keyboardModifiers();
  uint16_t mask = 0;
  // Modifiers other than these four, such as Qt's keypad flag, do not reach the mask.
  if (m & Qt::ShiftModifier) mask |= kShift;
  if (m & Qt::ControlModifier) mask |= kControl;
  if (m & Qt::AltModifier) mask |= kMod1;
  if (m & Qt::MetaModifier) mask |= kMod4;
  return X11Key{found->keysym, mask};
}

std::optional<QString> portalTrigger(QKeyCombination keys) {
  const auto found = symbol(keys.key());
  if (!found) return std::nullopt;
  const Qt::KeyboardModifiers m = keys.keyboardModifiers();
  QStringList parts;
  // The order is set here and not by the caller: Shift with Control and K gives CTRL+SHIFT+k
  // however the combination was built.
  if (m & Qt::ControlModifier) parts << QStringLiteral("CTRL");
  if (m & Qt::AltModifier) parts << QStringLiteral("ALT");
  if (m & Qt::ShiftModifier) parts << QStringLiteral("SHIFT");
  if (m & Qt::MetaModifier) parts << QStringLiteral("LOGO");
  parts << found->name;
  return parts.join(QLatin1Char('+'));
}

}  // namespace HotKeyNames
