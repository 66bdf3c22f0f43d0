#pragma once
// The settings window's content: seven tabs in a fixed-size window (560 by
// 540). The open tab is the preference "settings.selectedTab", so any screen
// opens the window on a tab by selecting it first, and the window reopens
// on the last tab used. A stored value that names no tab shows "Général"
// and stays as it is until a tab is chosen. Escape and Ctrl+W close the
// window.

#include <QWidget>
#include <functional>

#include "app/settings/settings_tab.h"
#include "platform/preferences/preferences.h"

class QTabWidget;

class SettingsView : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kSelectedTabKey = "settings.selectedTab";
  static constexpr int kWidth = 560;
  static constexpr int kHeight = 540;

  // Makes the page of a tab; none (or a null page) leaves the tab empty.
  using PageFactory = std::function<QWidget*(SettingsTab tab, QWidget* parent)>;

  SettingsView(Preferences& preferences, const PageFactory& pages, QWidget* parent = nullptr);

  // Writes the tab to open; opens nothing.
  static void select(Preferences& preferences, SettingsTab tab);
  static SettingsTab selected(const Preferences& preferences);

  QTabWidget* tabs() const { return tabs_; }
  QWidget* page(SettingsTab tab) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showSelected();

  Preferences& preferences_;
  QTabWidget* tabs_;
};
