#pragma once
// Attaches a screen to the menu bus, both ways: while the screen exists its
// handler receives every command sent, in order; when the screen comes on
// screen its reported values are written to the bus, and afterwards each
// value is written again only when it changes. Nothing is written when
// the screen goes away: the bus keeps the last values.

#include <QObject>
#include <functional>
#include <optional>

#include "app/menu_bus.h"

struct MenuBusState {
  CalViewMode mode = CalViewMode::week;
  bool hasSelection = false;
  bool canUndo = false;
  bool sidebarVisible = true;
  bool inspectorVisible = true;
  // The commands that have no meaning on the screen (see MenuBus).
  QList<MenuCommand> unavailable;
  bool operator==(const MenuBusState&) const = default;
};

class QWidget;

class MenuBusBridge : public QObject {
  Q_OBJECT

 public:
  // Lives as long as `screen` (its child).
  MenuBusBridge(MenuBus& bus, QWidget* screen, std::function<void(const MenuCommand&)> onCommand);

  // The screen's current values; the screen calls it whenever they may have changed.
  void update(const MenuBusState& state);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void appear();

  MenuBus& bus_;
  std::function<void(const MenuCommand&)> onCommand_;
  MenuBusState current_;
  std::optional<MenuBusState> written_;  // absent until the screen first shows
};
