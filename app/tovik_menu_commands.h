#pragma once
// The main menu's three menus of the app, "Quête", "Compagnons" and
// "Épopée". Every item but the quick forge only sends its command on the
// menu bus; enabled states and marks follow what the screen on show (the
// calendar's week screen or the kingdom) reports on the bus. Command keys are Ctrl, Option keys Alt.

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "app/menu_bus.h"

class QAction;
class QMenu;
class QMenuBar;

struct MenuItemSpec {
  enum class Kind { button, modeButton, toggle, submenu, divider };
  enum class Enabled { always, whenSelection, whenUndo };

  QString menu;     // "Quête", "Compagnons", "Épopée"
  QString submenu;  // for the items inside "Replanifier"; empty otherwise
  QString title;    // the French text, also the lookup key
  Kind kind = Kind::button;
  QKeySequence shortcut;
  std::optional<MenuCommand> command;  // absent for the quick forge, dividers and submenus
  Enabled enabled = Enabled::always;
};

class TovikMenuCommands : public QObject {
  Q_OBJECT

 public:
  // `toggleForgePanel` opens or closes the floating forge panel.
  TovikMenuCommands(MenuBus& bus, std::function<void()> toggleForgePanel, QObject* parent = nullptr);

  // The items in menu order.
  static QList<MenuItemSpec> items();
  // "Forge rapide (Alt+Espace)…", the key named in the app's language: the
  // item's title as listed (the default key), then with the configured key.
  static QString forgePanelTitle();
  static QString forgePanelTitle(const QKeySequence& key);
  // An item whose command the screen reports unavailable is disabled,
  // whatever its own rule.
  static bool isEnabled(const MenuItemSpec& item, const MenuBus& bus);
  // The checkmark of a mode item, the state of a toggle; false otherwise.
  static bool isChecked(const MenuItemSpec& item, const MenuBus& bus);

  // Adds the three menus to the bar, after what it already holds.
  void install(QMenuBar* bar);
  // The action of an item by its French title (for the window and tests).
  QAction* action(const QString& title) const;
  // The forge panel's item names this key from now on and, when another
  // program holds it, says so and where to pick another.
  void setForgeHotKey(const QKeySequence& key, bool refused = false);

 private:
  void refresh();

  MenuBus& bus_;
  std::function<void()> toggleForgePanel_;
  QList<QPair<MenuItemSpec, QPointer<QAction>>> actions_;
  QList<QPair<MenuItemSpec, QPointer<QMenu>>> submenus_;
};
