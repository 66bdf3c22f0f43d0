#pragma once
// The control plate hanging at the top of the kingdom's week and month
// calendars: previous, today and next, the period's title, three statistics
// pills, the scope picker, the calendar-set menu and the sources button. It
// holds no state: the screen hands it what to show and its actions. The
// click areas carry the identifiers under the screen's prefix ("week-" or
// "month-"): "-calendar-prev", "-calendar-today", "-calendar-next",
// "-scope-all" …, "-calendar-sources", and on the month only, while it has
// somewhere to go, "month-calendar-week-view". A new scope passes from
// segment to segment on a quick spring of the shared tick (at once without
// motion).

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/ui/choice_list.h"
#include "kingdom/week/kingdom_week_calendar_banner_model.h"
#include "kingdom/week/kingdom_week_paint.h"

class AnimationTick;
class EasedValue;
class HotSpot;

class KingdomWeekCalendarBanner : public QWidget {
  Q_OBJECT

 public:
  enum class Period { week, month };

  // Without a tick a new scope shows at once.
  KingdomWeekCalendarBanner(Period period, AnimationTick* tick, QWidget* parent = nullptr);

  void setContent(const QString& title, const KingdomWeekCalendarMapModel& model, KingdomWeekCalendarScope scope);

  std::function<void()> onPrevious;
  std::function<void()> onToday;
  std::function<void()> onNext;
  std::function<void(KingdomWeekCalendarScope)> onSelectScope;
  // Started without waiting: the store reports its own failures.
  std::function<void(std::optional<QString>)> onActivateSet;
  std::function<void()> onToggleSources;
  // The month's way back to the living week: set before the first content,
  // it adds the "Vue semaine" chip after the sources.
  std::function<void()> onSwitchToWeek;

  QSize sizeHint() const override;
  // The sources button's area, for the popover the screen opens under it.
  HotSpot* sourcesSpot() const { return sourcesSpot_; }
  const KingdomWeekCalendarBannerModel::Stats& stats() const { return stats_; }
  KingdomWeekCalendarBannerModel::SetMenuLabel setLabel() const;
  // How much of the selected look the scope's segment is drawn with, 0 to 1
  // (the spring may overshoot on the way).
  double scopeSelection(KingdomWeekCalendarScope scope) const;

  // The menu of calendar sets as it opens: "Tous les calendriers", then
  // below a hairline each set, the active one checked.
  QList<ChoiceList::Section> setMenuSections();
  // Opens it under its label, as a click there does.
  ChoiceList* openSetMenu();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void paintPicture(QPainter& painter);
  QList<QRectF> pieces() const;
  bool showsWeekView() const;
  void relayout();

  Period period_;
  QString title_;
  KingdomWeekCalendarBannerModel::Stats stats_;
  KingdomWeekCalendarScope scope_ = KingdomWeekCalendarScope::all;
  bool hasContent_ = false;
  KingdomWeekCalendarScope fromScope_ = KingdomWeekCalendarScope::all;
  EasedValue* scopeShift_;  // 0 on fromScope_, 1 on scope_
  QList<CalendarSet> sets_;
  std::optional<QString> activeSetID_;
  QList<HotSpot*> spots_;  // prev, today, next, three scopes, set menu, sources, week view
  HotSpot* sourcesSpot_ = nullptr;
  KingdomWeekPaint::WidgetPicture picture_;
};
