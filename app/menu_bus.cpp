/*
 * Each setter stores its value before it emits stateChanged, so a directly connected slot already
 * reads the new state; the signal carries no value, and listeners reread what they show.
 */
#include "app/menu_bus.h"

void MenuBus::setHasSelection(bool value) {
  hasSelection_ = value;
  emit stateChanged();
}

void MenuBus::setCanUndo(bool value) {
  canUndo_ = value;
  emit stateChanged();
}

void MenuBus::setMode(CalViewMode value) {
  mode_ = value;
  emit stateChanged();
}

void MenuBus::setSidebarVisible(bool value) {
  sidebarVisible_ = value;
  emit stateChanged();
}

void MenuBus::setInspectorVisible(bool value) {
  inspectorVisible_ = value;
  emit stateChanged();
}

void MenuBus::setUnavailable(const QList<MenuCommand>& value) {
  unavailable_ = value;
  emit stateChanged();
}
