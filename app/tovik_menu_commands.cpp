/*
 * Builds the app's menus from one flat table of item descriptions and keeps their actions in step
 * with the menu bus. install() walks items() in order, creates menus, submenus and actions, and
 * records each spec beside the action or submenu made from it. A click sends the spec's command on
 * the bus or, for the entry without one, calls the panel callback. refresh() then recomputes
 * enabled states and marks from the bus alone, after a click and on stateChanged. Lookups by title
 * read the recorded specs, so they find nothing before install().
 */
#include "app/tovik_menu_commands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/forge_hot_key_sync.h"
#include "app/ui/key_names.h"
#include "app/ui/localized.h"

namespace {

using K = MenuCommand::Kind;
using Kind = MenuItemSpec::Kind;
using Enabled = MenuItemSpec::Enabled;

MenuItemSpec item(const char* menu, const char* title, QKeySequence key, MenuCommand command,
                  Enabled enabled = Enabled::always) {
  return {QString::fromUtf8(menu), {}, QString::fromUtf8(title), Kind::button, key, command, enabled};
}

// Callers pass the bare digit key and Ctrl is added here, so Qt::Key_1 becomes Ctrl+1. The mode
// travels inside the command, where isChecked() reads it back.
MenuItemSpec mode(const char* title, CalViewMode m, Qt::Key key) {
  return {QStringLiteral("Épopée"),
          {},
          QString::fromUtf8(title),
          Kind::modeButton,
          QKeySequence(Qt::CTRL | key),
          MenuCommand::setMode(m),
          Enabled::always};
}

// install() adds a separator and moves on, so a divider never enters actions_ and refresh() never
// meets it.
MenuItemSpec divider(const char* menu) {
  return {QString::fromUtf8(menu), {}, {}, Kind::divider, {}, {}, {}};
}

}  // namespace

TovikMenuCommands::TovikMenuCommands(MenuBus& bus, std::function<void()> toggleForgePanel, QObject* parent)
    : QObject(parent), bus_(bus), toggleForgePanel_(std::move(toggleForgePanel)) {
  // A state change before install() is harmless: both lists are still empty and refresh() has
  // nothing to walk.
  connect(&bus_, &MenuBus::stateChanged, this, &TovikMenuCommands::refresh);
}

// This text is also the lookup key: items() lists the entry under it and setForgeHotKey() finds
// the action by it, whatever key is configured.
QString TovikMenuCommands::forgePanelTitle() {
  return forgePanelTitle(QKeySequence(Qt::ALT | Qt::Key_Space));
}

QString TovikMenuCommands::forgePanelTitle(const QKeySequence& key) {
  // Named, not bound: the global key belongs to the hot-key layer; the menu
  // only says which one it is.
  return localized("Forge rapide (%1)…").arg(KeyNames::of(key));
}

// Only the action's visible text changes here. The recorded spec keeps the default title, which is
// why a second call still finds the same action. Before install() there is no action and the call
// does nothing.
void TovikMenuCommands::setForgeHotKey(const QKeySequence& key, bool refused) {
  QAction* forge = action(forgePanelTitle());
  if (!forge) return;
  if (!refused) {
    forge->setText(forgePanelTitle(key));
    // Drops the tip that an earlier refusal may have left.
    forge->setToolTip(QString());
    return;
  }
  forge->setText(forgePanelTitle(key) + QStringLiteral(" — ") + ForgeHotKeySync::refusedText());
  // A QMenu shows no action tips by default, so it is told to below. It is reached as the action's
  // parent, which addAction() set in install().
  forge->setToolTip(localized("Choisis une autre touche dans Réglages › Général."));
  // Only the items given one show a tip.
  if (auto* menu = qobject_cast<QMenu*>(forge->parent())) menu->setToolTipsVisible(true);
}

// The first entry of a menu decides where that menu stands in the bar. A submenu entry must
// precede the items that name it, since install() searches only those already made. Titles of
// clickable items must differ, because action() returns the first match.
QList<MenuItemSpec> TovikMenuCommands::items() {
  const char* quest = "Quête";
  const char* allies = "Compagnons";
  const char* epic = "Épopée";
  return {
      item(quest, "Forger une quête", QKeySequence(Qt::CTRL | Qt::Key_N), MenuCommand::plain(K::forgeQuest)),
      item(quest, "Forger depuis l'ajout rapide", QKeySequence(Qt::CTRL | Qt::Key_Return),
           MenuCommand::plain(K::quickForge)),
      {QString::fromUtf8(quest), {}, forgePanelTitle(), Kind::button, {}, {}, Enabled::always},
      divider(quest),
      item(quest, "Éditer la quête", QKeySequence(Qt::CTRL | Qt::Key_E), MenuCommand::plain(K::editSelected),
           Enabled::whenSelection),
      {QString::fromUtf8(quest),
       {},
       QStringLiteral("Replanifier"),
       Kind::submenu,
       {},
       {},
       Enabled::whenSelection},
      {QString::fromUtf8(quest),
       QStringLiteral("Replanifier"),
       QStringLiteral("Demain, même heure"),
       Kind::button,
       {},
       MenuCommand::reschedule(1),
       Enabled::whenSelection},
      {QString::fromUtf8(quest),
       QStringLiteral("Replanifier"),
       QStringLiteral("Dans une semaine"),
       Kind::button,
       {},
       MenuCommand::reschedule(7),
       Enabled::whenSelection},
      // The delete key of the Mac keyboard is Backspace here.
      item(quest, "Bannir la quête", QKeySequence(Qt::CTRL | Qt::Key_Backspace),
           MenuCommand::plain(K::banishSelected), Enabled::whenSelection),
      divider(quest),
      item(quest, "Annuler le déplacement", QKeySequence(Qt::CTRL | Qt::Key_Z),
           MenuCommand::plain(K::undoMove), Enabled::whenUndo),

      item(allies, "Lever une faction…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N),
           MenuCommand::plain(K::newFaction)),
      // Ctrl+K opens the calendar screen's palette; the openings stay in
      // this menu and in the palette.
      item(allies, "Convoquer un allié…", {}, MenuCommand::plain(K::convokeAlly)),
      divider(allies),
      item(allies, "Carte de partage…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
           MenuCommand::plain(K::shareCard)),
      item(allies, "Révéler les quêtes annexes", {}, MenuCommand::plain(K::revealSideQuests)),

      mode("Jour", CalViewMode::day, Qt::Key_1),
      mode("Semaine", CalViewMode::week, Qt::Key_2),
      mode("Mois", CalViewMode::month, Qt::Key_3),
      mode("Agenda", CalViewMode::agenda, Qt::Key_4),
      divider(epic),
      item(epic, "Aujourd'hui", QKeySequence(Qt::CTRL | Qt::Key_T), MenuCommand::plain(K::today)),
      item(epic, "Chapitre précédent", QKeySequence(Qt::CTRL | Qt::Key_Left),
           MenuCommand::plain(K::prevPage)),
      item(epic, "Chapitre suivant", QKeySequence(Qt::CTRL | Qt::Key_Right), MenuCommand::plain(K::nextPage)),
      item(epic, "Rafraîchir les calendriers", QKeySequence(Qt::CTRL | Qt::Key_R),
           MenuCommand::plain(K::refreshCalendars)),
      divider(epic),
      item(epic, "Présage du jour", {}, MenuCommand::plain(K::omen)),
      item(epic, "Fouiller les chroniques", QKeySequence(Qt::CTRL | Qt::Key_F),
           MenuCommand::plain(K::searchChronicles)),
      divider(epic),
      {QString::fromUtf8(epic),
       {},
       QStringLiteral("Barre latérale"),
       Kind::toggle,
       QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S),
       MenuCommand::plain(K::toggleSidebar),
       Enabled::always},
      {QString::fromUtf8(epic),
       {},
       QStringLiteral("Panneau du héros"),
       Kind::toggle,
       QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I),
       MenuCommand::plain(K::toggleInspector),
       Enabled::always},
  };
}

// The bus can only veto; the entry's own rule counts after that. With a selection and
// reschedule(1) unavailable, "Demain, même heure" is off while "Dans une semaine", which carries
// reschedule(7), stays on. An entry without a command skips the veto.
bool TovikMenuCommands::isEnabled(const MenuItemSpec& item, const MenuBus& bus) {
  if (item.command && !bus.isAvailable(*item.command)) return false;
  switch (item.enabled) {
    case Enabled::always:
      return true;
    case Enabled::whenSelection:
      return bus.hasSelection();
    case Enabled::whenUndo:
      return bus.canUndo();
  }
  return true;
}

bool TovikMenuCommands::isChecked(const MenuItemSpec& item, const MenuBus& bus) {
  if (item.kind == Kind::modeButton) return item.command && bus.mode() == item.command->mode;
  if (item.kind == Kind::toggle && item.command) {
    // A toggle other than the sidebar's is read as the inspector's. The table holds just these
    // two, so a third one needs its own case here.
    return item.command->kind == K::toggleSidebar ? bus.sidebarVisible() : bus.inspectorVisible();
  }
  return false;
}

// To be called once per object: the lists are appended to, not reset.
void TovikMenuCommands::install(QMenuBar* bar) {
  QHash<QString, QMenu*> menus;
  for (const MenuItemSpec& entry : items()) {
    // A reference into the hash: operator[] inserts a null pointer for a menu not met yet, and the
    // next line fills that slot, so later entries of the menu reuse it.
    QMenu*& menu = menus[entry.menu];
    if (!menu) menu = bar->addMenu(localized(entry.menu));
    QMenu* target = menu;
    if (!entry.submenu.isEmpty()) {
      // The match is by title alone, so submenu titles must differ across menus too. Without a
      // match the item lands in the menu itself.
      for (const auto& [s, m] : submenus_) {
        if (s.title == entry.submenu) target = m;
      }
    }
    switch (entry.kind) {
      case Kind::divider:
        target->addSeparator();
        continue;
      case Kind::submenu:
        // Submenus are kept apart from actions_, so action("Replanifier") returns null; refresh()
        // greys them through this list.
        submenus_.append({entry, target->addMenu(localized(entry.title))});
        continue;
      default:
        break;
    }
    QAction* action = target->addAction(localized(entry.title));
    action->setShortcut(entry.shortcut);
    // Qt flips a checkable action's mark before it emits triggered; the refresh() that closes the
    // handler below puts the bus's value back.
    action->setCheckable(entry.kind == Kind::modeButton || entry.kind == Kind::toggle);
    // The spec is captured by copy, because entry refers into a temporary list that is gone once
    // the loop ends.
    connect(action, &QAction::triggered, this, [this, entry] {
      if (entry.command) {
        bus_.send(*entry.command);
      } else if (toggleForgePanel_) {
        toggleForgePanel_();
      }
      // The mark shows what the screen reports, never the click itself.
      refresh();
    });
    actions_.append({entry, action});
  }
  refresh();
}

// Compares the recorded title, not the visible text, so neither translation nor setForgeHotKey()
// affects the search.
QAction* TovikMenuCommands::action(const QString& title) const {
  for (const auto& [entry, action] : actions_) {
    if (entry.title == title) return action;
  }
  return nullptr;
}

void TovikMenuCommands::refresh() {
  for (const auto& [entry, action] : actions_) {
    // The guarded pointer turns null when the menu deletes its action, so entries that outlive
    // their menu are skipped.
    if (!action) continue;
    action->setEnabled(isEnabled(entry, bus_));
    // setChecked() emits toggled, not triggered, so updating a mark never sends a command.
    if (action->isCheckable()) action->setChecked(isChecked(entry, bus_));
  }
  for (const auto& [entry, menu] : submenus_) {
    if (menu) menu->setEnabled(isEnabled(entry, bus_));
  }
}
