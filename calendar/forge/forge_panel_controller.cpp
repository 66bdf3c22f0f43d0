#include "calendar/forge/forge_panel_controller.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "calendar/controls/nl_quick_field.h"
#include "calendar/forge/forge_hud_view.h"
#include "calendar/forge/forge_panel.h"
#include "calendar/forge/forge_panel_placement.h"

ForgePanelController::ForgePanelController(QuestStore& store, LocationService& location, QObject* parent,
                                           AnimationTick* tick)
    : QObject(parent), store_(store), location_(location), tick_(tick) {}

ForgePanelController::~ForgePanelController() { hide(); }

void ForgePanelController::show() {
  // Never reused: a new panel, and a new empty forge, every time.
  hide();
  // A late close (after a forge, when another panel is already open) only
  // closes the panel that asked.
  auto* panel = new ForgePanel(store_, location_, [this](ForgePanel* asking) {
    if (asking == panel_) hide();
  });
  panel_ = panel;
  panel->hud()->setAnimationTick(tick_);
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  // Under Wayland the compositor places the window and ignores this.
  if (screen) panel->move(ForgePanelPlacement::origin(screen->availableGeometry()).toPoint());
  panel->show();
  panel->raise();
  panel->activateWindow();
  // The caret goes in once the window is up.
  QTimer::singleShot(0, panel, [panel] {
    panel->activateWindow();
    panel->hud()->field()->setFocus(Qt::ActiveWindowFocusReason);
  });
}

void ForgePanelController::hide() {
  // Cleared first: closing makes the panel lose activation, which asks again.
  ForgePanel* open = panel_;
  panel_ = nullptr;
  if (open) open->close();
}

void ForgePanelController::open() {
  if (!panel_) {
    show();
    return;
  }
  panel_->raise();
  panel_->activateWindow();
}

void ForgePanelController::toggle() {
  if (panel_)
    hide();
  else
    show();
}
