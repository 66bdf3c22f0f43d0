#pragma once
// The sidebar's calendars section: a foldable header with the faction menu,
// one row per event calendar, then one per calendar of a connected service
// (the pipeline's), each hiding or showing its calendar on a click. Every
// change goes through the quest store, and the section redraws from what the
// store publishes afterwards; the fold is the "calendarsCollapsed"
// preference. Without any calendar the section shows nothing, header included.
//
// The faction menu's "Nouvelle faction…" only asks for the new-faction sheet,
// which the screen presents.

#include <QWidget>

class QuestStore;
class Preferences;
class QMenu;
class QScrollArea;
class QVBoxLayout;

class CalendarsSectionView : public QWidget {
  Q_OBJECT

 public:
  CalendarsSectionView(QuestStore& store, Preferences& preferences, QWidget* parent = nullptr);

  // Reads the store and the preference again (the store's signals call it).
  void refresh();
  // The faction menu as it would open now; the caller owns it (also for tests).
  QMenu* buildFactionMenu(QWidget* parent);
  // The number of calendars a new faction would hold: those shown now.
  int visibleCalendarCount() const;

 signals:
  void newFactionRequested();

 private:
  void toggleCollapsed();
  void openFactionMenu();

  QuestStore& store_;
  Preferences& preferences_;
  class QAbstractButton* fold_;
  class QAbstractButton* faction_;
  QScrollArea* scroll_;
  QWidget* list_;
  QVBoxLayout* rows_;
  bool emptyHidden_ = false;
};
