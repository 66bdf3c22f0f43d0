#pragma once
// The state of the forge: the sentence being typed, what it parses into, its
// place, the events of the parsed day, and the one creation Return starts.
// A model lives as long as its panel: every opening starts empty. It asks to
// be closed through `onClose`, 0.9 s after a forged event or when the field
// loses the keyboard before anything was forged.

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include <QCoroTask>

#include "calendar/controls/quick_add_places.h"
#include "rules/calendar/parsed_event.h"
#include "rules/quest/day_event.h"

class LocationService;
class QuestStore;

class ForgeHudModel : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds closeDelay{900};

  ForgeHudModel(QuestStore& store, LocationService& location, QObject* parent = nullptr);
  ~ForgeHudModel() override;

  std::function<void()> onClose;

  const QString& text() const { return text_; }
  void setText(const QString& text);

  // Derived from the text at the store's clock; none for blanks or a
  // sentence the parser cannot read.
  std::optional<ParsedEvent> parsed() const;
  bool hasText() const { return !text_.trimmed().isEmpty(); }
  bool showLocSuggestions() const { return !forged_ && places_->listVisible(); }
  bool showSidePane() const { return !forged_ && parsed().has_value(); }
  // The timed events of the parsed day that the new slot overlaps.
  QList<DayEvent> conflicts() const;
  // The selected place's display name, none without one.
  std::optional<QString> locationOverride() const;
  // The title of the calendar the sentence's event will go to: the one its
  // "/" hint names, else the default calendar; none without a parse or
  // without a writable calendar.
  std::optional<QString> calendarName() const;

  bool submitting() const { return submitting_; }
  bool forged() const { return forged_; }
  // Why the last Return created nothing, as the store said it (no writable
  // calendar, a failed write); none once the text changes again.
  const std::optional<QString>& failure() const { return failure_; }
  // "⚒️ ", the forged label of the narrative mode and, after " · ", the
  // calendar the event went to.
  QString forgedBadge() const;

  const QList<DayEvent>& dayEvents() const { return dayEvents_; }
  // The day's events the timeline draws: the timed ones.
  QList<DayEvent> timedDayEvents() const;
  const QSet<QDate>& busyDays() const { return busyDays_; }
  // The day the sentence names, in the store's zone; none without a parse.
  std::optional<QDate> targetDay() const { return targetDay_; }

  // A day clicked in the mini month: the sentence's date words now name it
  // (nothing changes when no rewrite parses to that day).
  void rewriteDate(const QDate& day);
  // The mini month moved to another month: its busy days are read again.
  void showMonth(const QDate& firstOfMonth);

  QuickAddPlaces& places() { return *places_; }
  QuestStore& store() const { return store_; }

  // Return: creates the event the sentence describes, with the chosen place
  // or else the highlighted suggestion's. Blanks and a second Return while
  // creating do nothing.
  void submit();
  void focusChanged(bool focused);

 signals:
  void changed();

 private:
  // The day the sentence names changed: its events and its month's busy
  // days are read again; an answer for a day no longer asked is dropped.
  void refreshAgendaPeek();
  static QCoro::Task<> peek(QPointer<ForgeHudModel> self, QDate day);
  static QCoro::Task<> peekMonth(QPointer<ForgeHudModel> self, QDate month);
  static QCoro::Task<> create(QPointer<ForgeHudModel> self, QString sentence,
                              QuickAddPlaces::Submission submission);

  QuestStore& store_;
  LocationService& location_;
  QuickAddPlaces* places_;
  QString text_;
  bool submitting_ = false;
  bool forged_ = false;
  std::optional<QString> failure_;
  // The calendar named when Return was pressed: the one the event went to.
  std::optional<QString> forgedCalendar_;
  QList<DayEvent> dayEvents_;
  QSet<QDate> busyDays_;
  std::optional<QDate> targetDay_;
  // The month whose busy days were asked for last; older answers are dropped.
  QDate monthAsked_;
};
