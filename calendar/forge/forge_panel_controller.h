#pragma once
// Opens and closes the forge panel: one panel at a time, a new one (empty)
// on every opening, placed on the screen under the pointer with the caret in
// its field. The hot key and the menu item both toggle it.

#include <QObject>
#include <QPointer>

#include "calendar/forge/forge_panel.h"

class AnimationTick;
class LocationService;
class QuestStore;

class ForgePanelController : public QObject {
  Q_OBJECT

 public:
  // Each panel's preview moves on `tick` (none: at once); it must outlive
  // the controller.
  ForgePanelController(QuestStore& store, LocationService& location, QObject* parent = nullptr,
                       AnimationTick* tick = nullptr);
  ~ForgePanelController() override;

  void show();
  void hide();
  void toggle();
  // Shows the panel, or brings forward the one open with what it holds.
  void open();

  ForgePanel* panel() const { return panel_; }

 private:
  QuestStore& store_;
  LocationService& location_;
  AnimationTick* tick_;
  QPointer<ForgePanel> panel_;
};
