/*
 * Passes commands from the bus to one screen's handler and the screen's state back to the bus.
 * current_ holds the latest reported state and written_ what this bridge last wrote; update fills
 * the first at any time, but writes to the bus only once appear has run.
 */
#include "app/menu_bus_bridge.h"

#include <QEvent>
#include <QWidget>

MenuBusBridge::MenuBusBridge(MenuBus& bus, QWidget* screen, std::function<void(const MenuCommand&)> onCommand)
    : QObject(screen), bus_(bus), onCommand_(std::move(onCommand)) {
  connect(&bus_, &MenuBus::commands, this, [this](const MenuCommand& command) {
    if (onCommand_) onCommand_(command);
  });
  screen->installEventFilter(this);
  // A screen that is already visible has had its Show event, so the first write is made here.
  if (screen->isVisible()) appear();
}

bool MenuBusBridge::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Show) appear();
  return QObject::eventFilter(watched, event);
}

void MenuBusBridge::appear() {
  // All of them, in this order, even when the bus already holds them.
  bus_.setMode(current_.mode);
  bus_.setHasSelection(current_.hasSelection);
  bus_.setCanUndo(current_.canUndo);
  bus_.setSidebarVisible(current_.sidebarVisible);
  bus_.setInspectorVisible(current_.inspectorVisible);
  bus_.setUnavailable(current_.unavailable);
  written_ = current_;
}

void MenuBusBridge::update(const MenuBusState& state) {
  current_ = state;
  if (!written_) return;
  MenuBusState& w = *written_;
  // The comparison is with this bridge's own last write, not with the bus: a value put there by
  // another writer stays until this state changes or the screen shows again.
  if (state.mode != w.mode) bus_.setMode(w.mode = state.mode);
  if (state.hasSelection != w.hasSelection) bus_.setHasSelection(w.hasSelection = state.hasSelection);
  if (state.canUndo != w.canUndo) bus_.setCanUndo(w.canUndo = state.canUndo);
  if (state.sidebarVisible != w.sidebarVisible)
    bus_.setSidebarVisible(w.sidebarVisible = state.sidebarVisible);
  if (state.inspectorVisible != w.inspectorVisible)
    bus_.setInspectorVisible(w.inspectorVisible = state.inspectorVisible);
  if (state.unavailable != w.unavailable) bus_.setUnavailable(w.unavailable = state.unavailable);
}
