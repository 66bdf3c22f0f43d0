#pragma once
// The calendar home, host of the week screen: the window background, a
// sidebar headed by the character bar (until a page brings its own), the
// palette button, and the menu bridge. It keeps the menus' marks (the page
// mode, the sidebar, the inspector) and hands every command on to the page.

#include <QWidget>
#include <functional>

#include "app/calendar_page.h"
#include "app/menu_bus_bridge.h"
#include "app/tovik_bar_model.h"
#include "data/character_source.h"
#include "data/quest_store.h"
#include "platform/preferences/preferences.h"

class AnimationTick;
class TovikBarView;
class CommandPalette;

class CalendarHomeHost : public QWidget {
  Q_OBJECT

 public:
  CalendarHomeHost(MenuBus& bus, Preferences& preferences, QuestStore& store,
                          CharacterSource& character, DeedTitleLabel titleLabel, QWidget* parent = nullptr);

  // The palette fades in and out, and its list eases, on `tick` (none: at
  // once); it must outlive the home.
  void setAnimationTick(AnimationTick* tick) { tick_ = tick; }
  void handleMenuCommand(const MenuCommand& command);
  // What the palette's "Réglages…" row opens; unset, the row does nothing.
  void setOpenSettings(std::function<void()> openSettings) { openSettings_ = std::move(openSettings); }
  void openPalette();
  bool paletteShown() const { return palette_ != nullptr; }
  TovikBarView* characterBar() const { return bar_; }
  // Puts the calendar page under the toolbar; it hears the view mode the
  // menus choose and the commands it answers. A page with its own sidebar
  // replaces the home's.
  void setPage(const CalendarPage& page);
  // The page's own state for the menus' marks, when the page changed it
  // without a menu (its buttons, its keys).
  void followScreen(const MenuBusState& screen);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refreshCharacter();
  void report();

  Preferences& preferences_;
  QuestStore& store_;
  CharacterSource& character_;
  DeedTitleLabel titleLabel_;
  MenuBusBridge* bridge_;
  QWidget* sidebar_;
  class QVBoxLayout* pageColumn_ = nullptr;
  QWidget* paletteButton_ = nullptr;
  class QLayoutItem* pageRoom_ = nullptr;
  QWidget* pageContent_ = nullptr;
  CalendarPage page_;
  TovikBarView* bar_;
  CommandPalette* palette_ = nullptr;
  AnimationTick* tick_ = nullptr;
  MenuBusState state_;
  std::function<void()> openSettings_;
};
