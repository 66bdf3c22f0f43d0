#pragma once
// The one line between the application's menus and the calendar screen:
// menu items send commands on it, and the screen reports back the little
// state the menus show (selection, undo, page mode, panes). One instance,
// made by the application object and handed to both sides.

#include <QList>
#include <QObject>

#include "app/menu_command.h"

class MenuBus : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Delivered to whoever listens at that moment; nothing is kept for a
  // listener that comes later.
  void send(const MenuCommand& command) { emit commands(command); }

  bool hasSelection() const { return hasSelection_; }
  bool canUndo() const { return canUndo_; }
  CalViewMode mode() const { return mode_; }
  bool sidebarVisible() const { return sidebarVisible_; }
  bool inspectorVisible() const { return inspectorVisible_; }
  // The commands the screen on show cannot carry out: their items show
  // disabled rather than doing nothing. Empty for the calendar screen.
  const QList<MenuCommand>& unavailable() const { return unavailable_; }
  bool isAvailable(const MenuCommand& command) const { return !unavailable_.contains(command); }

  // Each write is published, also when the value does not change.
  void setHasSelection(bool value);
  void setCanUndo(bool value);
  void setMode(CalViewMode value);
  void setSidebarVisible(bool value);
  void setInspectorVisible(bool value);
  void setUnavailable(const QList<MenuCommand>& value);

 signals:
  void commands(const MenuCommand& command);
  void stateChanged();

 private:
  bool hasSelection_ = false;
  bool canUndo_ = false;
  CalViewMode mode_ = CalViewMode::week;
  bool sidebarVisible_ = true;
  bool inspectorVisible_ = true;
  QList<MenuCommand> unavailable_;
};
