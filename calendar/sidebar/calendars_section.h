#pragma once
// The sidebar's calendars section: a foldable header with the faction menu,
// one row per event calendar, then one per calendar of a connected service
// (the pipeline's), each hiding or showing its calendar on a click. Every
// change goes through the quest store, and the section redraws from what the
// store publishes afterwards; the fold is the "calendarsCollapsed"
// preference, and the list rolls up under the header, or unrolls, over
// 0.18 s, ease-in-out, on the tick it is given (at once without one, or when
// the desktop asks for no motion). Without any calendar the section shows
// nothing, header included.
//
// The faction menu's "Nouvelle faction…" only asks for the new-faction sheet,
// which the screen presents.

#include <QPointer>
#include <QWidget>

#include "calendar/sidebar/calendars_section_model.h"

class AnimationTick;
class EasedValue;
class QSpacerItem;
class QuestStore;
class Preferences;
class QMenu;
class QScrollArea;

class CalendarsSectionView : public QWidget {
  Q_OBJECT

 public:
  // How many rows are made in one turn of the interface.
  static constexpr qsizetype kRowsPerTurn = 150;
  static constexpr int kFoldMs = 180;

  CalendarsSectionView(QuestStore& store, Preferences& preferences, QWidget* parent = nullptr);

  // The list folds on `tick` (none: at once); it must outlive the section.
  void setAnimationTick(AnimationTick* tick);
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
  // An empty list of rows, hidden.
  static QWidget* newList(QWidget* parent);
  // Makes the rows of the build from `first` on, a turn's worth at a time,
  // then shows them in place of those shown; nothing once a newer build
  // began.
  void addRows(qint64 build, qsizetype first);
  // The list as far as it has unrolled.
  void placeList();

  QuestStore& store_;
  Preferences& preferences_;
  class QAbstractButton* fold_;
  class QAbstractButton* faction_;
  QScrollArea* scroll_;
  QSpacerItem* gap_;      // between the header and the list, folding with it
  EasedValue* unfolded_;  // 0 rolled up, 1 whole
  int listHeight_ = 0;
  bool emptyHidden_ = false;
  // What the rows show once the build under way, if any, is in place.
  bool rowsMade_ = false;
  QList<CalendarsSection::CalendarRow> madeRows_;
  QList<CalendarsSection::IntegrationRow> madeIntegrationRows_;
  qint64 rowBuilds_ = 0;
  QPointer<QWidget> building_;  // the rows being made, not yet shown
  int buildingHeight_ = 0;
};
