#pragma once
// The menu a secondary click opens on a quest block or an all-day chip: what
// it offers (a plain list, tested on its own) and the native menu built from
// it with the kit's icons. Only timed blocks can be rescheduled from here: an
// all-day chip has no time of day to keep.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QMenu;
class QWidget;

namespace EventContextMenu {

enum class Action { edit, tomorrowSameTime, inOneWeek, respond, remove };

struct Item {
  // None for the divider.
  std::optional<Action> action;
  QString title;   // localized
  QString symbol;  // the kit's icon name
  // The submenu it opens under ("Replanifier"), else empty.
  QList<Item> children;
};

// Timed blocks yes, all-day chips no.
inline bool canReschedule(bool allDay) { return !allDay; }

// Éditer, Replanifier (only when it can be), the invitation's answer while
// one is awaited, a divider, Supprimer.
QList<Item> items(bool canReschedule, bool needsResponse);

// The native menu of `items`, each action calling `onAction`.
QMenu* build(const QList<Item>& items, std::function<void(Action)> onAction, QWidget* parent);

}  // namespace EventContextMenu
