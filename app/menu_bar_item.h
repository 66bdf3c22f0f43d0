#pragma once
// The app's item in the desktop's panel: a tray icon where the desktop has
// a tray, whose click opens the quest board panel (320 wide, as tall as the
// board); where it has
// none, a button at the right end of the main window's menu bar does the
// same. Its title is the menu-bar model's.

#include <QObject>
#include <QPointer>
#include <functional>

#include "app/menu_bar_model.h"

class QMainWindow;
class QSystemTrayIcon;
class QToolButton;
class QWidget;

class MenuBarItem : public QObject {
  Q_OBJECT

 public:
  // `makePanel` builds the panel's content the first time it opens.
  MenuBarItem(MenuBarModel& model, QMainWindow* mainWindow, std::function<QWidget*()> makePanel = {},
              QObject* parent = nullptr);
  ~MenuBarItem() override;

  bool usesTray() const { return tray_ != nullptr; }
  void togglePanel();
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
