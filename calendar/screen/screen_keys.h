#pragma once
// The week screen's single-key shortcuts: which action a key press stands
// for. The view letters follow the words of the language shown
// (viewModeKey: j jour, s semaine in French, d day, w week in English);
// modifiers are not looked at, so shift-T acts as t. Delete
// (or Backspace, the key labelled delete on many keyboards) banishes the
// selected quest. While a card's form is open, Escape closes it and every
// other key is the form's.

#include <QString>
#include <optional>

#include "app/menu_command.h"

namespace ScreenKeys {

enum class Action {
  previousPage,
  nextPage,
  deselect,
  today,
  create,
  setMode,
  toggleInspector,
  editSelected,
  banishSelected,
  closeForm,
};

struct Result {
  Action action;
  CalViewMode mode = CalViewMode::week;  // setMode only
  bool operator==(const Result&) const = default;
};

// What the screen knows when a key arrives.
struct Context {
  // A field, the palette or a card is taking the keys: the shortcuts stand
  // aside so typing never triggers them.
  bool typing = false;
  bool hasSelection = false;
  // A card's form (a new quest's or the selected one's) is open.
  bool formOpen = false;
};

// The action of a key press (a Qt key code and its typed text), or nothing
// when the screen leaves the key to others.
std::optional<Result> action(int key, const QString& text, const Context& context);

}  // namespace ScreenKeys
