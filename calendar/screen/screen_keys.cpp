#include "calendar/screen/screen_keys.h"

#include <Qt>

namespace ScreenKeys {

std::optional<Result> action(int key, const QString& text, const Context& context) {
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
  const QString typed = text.toLower();
  if (typed == QLatin1String("t")) return Result{Action::today};
  if (typed == QLatin1String("n")) return Result{Action::create};
  if (typed == QLatin1String("j")) return Result{Action::setMode, CalViewMode::day};
  if (typed == QLatin1String("s")) return Result{Action::setMode, CalViewMode::week};
  if (typed == QLatin1String("m")) return Result{Action::setMode, CalViewMode::month};
  if (typed == QLatin1String("a")) return Result{Action::setMode, CalViewMode::agenda};
  if (typed == QLatin1String("\\")) return Result{Action::toggleInspector};
  if (typed == QLatin1String("e") && context.hasSelection) return Result{Action::editSelected};
  return std::nullopt;
}

}  // namespace ScreenKeys
