#pragma once
// The booking links on the week screen. The sheet "PARTAGER MES DISPOS" is
// shown over the window (through its OverlayHost) while the screen's
// `showOpenings` holds and closed when it stops holding; the sheet's close
// button sets it false. The screen imports the confirmed bookings and
// refreshes the requests with each month it loads, once the user's calendar
// folder is set; an import that brought events in reads the calendar window
// again, since the store does not announce its own writes.

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimeZone>

class AnimationTick;
class OpeningsService;
class OpeningsSheet;
class QuestStore;
class UrlOpener;
class WeekCalendarState;
class QWidget;

class WeekOpenings : public QObject {
  Q_OBJECT

 public:
  // `screen` finds the window's overlay host; the service and the opener
  // outlive it.
  // The sheet's spinners turn on `tick` (none: they stand still).
  WeekOpenings(WeekCalendarState& state, QuestStore& store, OpeningsService& service, UrlOpener& opener,
               QWidget* screen, AnimationTick* tick = nullptr);
  ~WeekOpenings() override;

  OpeningsSheet* sheet() const;
  // Imports the confirmed bookings, then refreshes the requests; nothing
  // before calendar access was decided.
  QCoro::Task<> importBookings();

 private:
  void follow();

  WeekCalendarState& state_;
  QuestStore& store_;
  OpeningsService& service_;
  UrlOpener& opener_;
  QWidget* screen_;
  AnimationTick* tick_;
  QPointer<OpeningsSheet> sheet_;
};
