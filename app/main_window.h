#pragma once
// The main window ("week"): the root view under the app's menus, with the
// overlay host above it. Its frame is saved under the name
// "OlvoMainWindow" and restored, kept inside the visible area of a screen.
// The frame is the window's outer rectangle, title bar included, so that a
// restored window never has its title bar above the screen.

#include <QMainWindow>

#include "platform/preferences/preferences.h"

class OverlayHost;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr const char* kAutosaveName = "OlvoMainWindow";

  MainWindow(Preferences& preferences, QWidget* content, QWidget* parent = nullptr);

  OverlayHost* overlays() const { return overlays_; }
  // Where a frame is kept: "windowFrame.<name>", a list of x, y, width, height.
  static QString frameKey(const QString& autosaveName);
  static std::optional<QRect> savedFrame(const Preferences& preferences, const QString& autosaveName);
  void saveFrame();

  // The first show restores the saved frame first.
  void setVisible(bool visible) override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void restoreFrame();

  Preferences& preferences_;
  OverlayHost* overlays_;
  bool restored_ = false;
  std::optional<QRect> pendingFrame_;  // until the decorations are known
};
