/*
 * Maps a key press to at most one action, with no state of its own. The checks run in order: an
 * open form or typing first, then keys known by their code, then letters known by the text they
 * type.
 */
#include "calendar/screen/screen_keys.h"

#include <Qt>

namespace ScreenKeys {

std::optional<Result> action(int key, const QString& text, const Context& context) {
  // Must precede the next line, which would refuse Escape along with the rest.
  if (context.formOpen && key == Qt::Key_Escape) return Result{Action::closeForm};
  if (context.typing || context.formOpen) return std::nullopt;
  switch (key) {
    case Qt::Key_Left:
      return Result{Action::previousPage};
    case Qt::Key_Right:
      return Result{Action::nextPage};
    case Qt::Key_Escape:
      if (context.hasSelection) return Result{Action::deselect};
      return std::nullopt;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      if (context.hasSelection) return Result{Action::banishSelected};
      return std::nullopt;
    default:
      break;
  }
  // Letters go by typed text, so they follow the keyboard layout.
  const QString typed = text.toLower();
  if (typed == QLatin1String("t")) return Result{Action::today};
  if (typed == QLatin1String("n")) return Result{Action::create};
  // Tested after t and n, which would win over a view with the same letter.
  for (const CalViewMode mode : allCases<CalViewMode>())
    if (typed == viewModeKey(mode)) return Result{Action::setMode, mode};
  if (typed == QLatin1String("\\")) return Result{Action::toggleInspector};
  if (typed == QLatin1String("e") && context.hasSelection) return Result{Action::editSelected};
  return std::nullopt;
}

}  // namespace ScreenKeys
