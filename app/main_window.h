#pragma once
// The main window ("week"): the root view under the app's menus, with the
// overlay host above it. Its frame is saved under the name
// "OlvoMainWindow" and restored; each time it shows, the whole frame is kept
// inside the visible area of its screen, the content's minimum size shrunk
// to what that screen leaves it. The frame is the window's outer rectangle,
// title bar included, so that a restored window never has its title bar
// above the screen.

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

  // The first show restores the saved frame first; a later one (after the
  // window was hidden) keeps it on its screen.
  void setVisible(bool visible) override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void restoreFrame();
  void keepOnScreen();
  // What surrounds the content: the decorations (none before the window
  // manager framed the window) and the menu bar.
  QSize chrome() const;
  void fitContentMinimum();

  Preferences& preferences_;
  OverlayHost* overlays_;
  bool restored_ = false;
  std::optional<QRect> pendingFrame_;  // until the decorations are known
};
