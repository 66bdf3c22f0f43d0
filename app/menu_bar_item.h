#pragma once
// The app's item in the desktop's panel: a tray icon where the desktop has
// a tray, whose click opens the quest board panel (320 wide, as tall as the
// board) and whose context menu holds the app's few commands; where it has
// none, a button at the right end of the main window's menu bar opens the
// panel. Its title is the menu-bar model's. The panel is a popup: Escape or
// a click anywhere else closes it.

#include <QObject>
#include <QPointer>
#include <functional>

#include "app/menu_bar_model.h"

class QMainWindow;
class QMenu;
class QSystemTrayIcon;
class QToolButton;
class QWidget;

class MenuBarItem : public QObject {
  Q_OBJECT

 public:
  // `tray`: whether the desktop shows tray icons; `trayMenu` is the icon's
  // context menu (not owned). `makePanel` builds the panel's content the
  // first time it opens; without it the item opens no panel.
  MenuBarItem(MenuBarModel& model, QMainWindow* mainWindow, bool tray,
              std::function<QWidget*()> makePanel = {}, QMenu* trayMenu = nullptr, QObject* parent = nullptr);
  ~MenuBarItem() override;

  bool usesTray() const { return tray_ != nullptr; }
  QSystemTrayIcon* trayIcon() const { return tray_; }
  void togglePanel();
  void hidePanel();
  QWidget* panel() const { return panel_; }

 private:
  void refreshTitle();

  MenuBarModel& model_;
  std::function<QWidget*()> makePanel_;
  QPointer<QMainWindow> mainWindow_;
  QSystemTrayIcon* tray_ = nullptr;
  QPointer<QToolButton> fallback_;
  QPointer<QWidget> panel_;
};
