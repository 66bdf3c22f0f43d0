/*
 * Shows the overlay stage on the screen under the pointer and tells whether a compositing manager
 * runs. present builds the window on its first call and afterwards moves, shows and raises the
 * same one, which keeps the theater it was built with. present does not check available itself.
 */
#include "app/overlay_panel.h"

#include <xcb/xcb.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <memory>

#include "app/overlay_stage_view.h"

namespace {

// The X screen of the display the app talks to: ":0.1" is screen 1.
int xScreenNumber() {
  // The dot is sought after the last colon, so dots in a host name do not count: "host.lan:0.1"
  // gives 1, ":0" gives 0.
  const QByteArray display = qgetenv("DISPLAY");
  const qsizetype colon = display.lastIndexOf(':');
  const qsizetype dot = display.indexOf('.', colon + 1);
  if (colon < 0 || dot < 0) return 0;
  bool ok = false;
  const int number = display.mid(dot + 1).toInt(&ok);
  return ok ? number : 0;
}

bool compositingManagerRuns() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return false;
  xcb_connection_t* connection = x11->connection();
  const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(xScreenNumber());
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, name.size(), name.constData()),
                            nullptr),
      &free);
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
      &free);
  return owner && owner->owner != XCB_WINDOW_NONE;
}

}  // namespace

OverlayPanel::OverlayPanel(AnimationTick& tick) : tick_(tick) {}

// The QPointer reads null if the window was destroyed elsewhere; the delete then does nothing.
OverlayPanel::~OverlayPanel() { delete stage_; }

bool OverlayPanel::available() const { return compositingManagerRuns(); }

bool OverlayPanel::present(OverlayTheater& theater) {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  if (!stage_) {
    stage_ = new OverlayStageView(theater, tick_);
    // Flags and attributes come before the first show, because translucency has to be chosen
    // before the native window is created.
    stage_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    stage_->setAttribute(Qt::WA_TranslucentBackground);
    stage_->setAttribute(Qt::WA_ShowWithoutActivating);
    stage_->setAttribute(Qt::WA_X11DoNotAcceptFocus);
    stage_->setObjectName(QStringLiteral("overlay-stage"));
  }
  stage_->setScreen(screen);
  stage_->setGeometry(screen->geometry());
  stage_->show();
  stage_->raise();
  return true;
}
