/*
 * Turns the typed sentence into a parse, a place query, the day's events and finally one created
 * event. setText() drives the lookups and submit() starts the creation; views listen to changed()
 * and read the state again. The parse is not stored: each parsed() call reads the sentence anew
 * against the store's clock. Reads and creation are coroutines that hold the model by QPointer and
 * test it after each wait, because the panel may close in between.
 */
#include "calendar/forge/forge_hud_model.h"

#include "data/quest_store.h"
#include "location/location_service.h"
#include "rules/calendar/conflicts.h"
#include "rules/calendar/forge_date_rewrite.h"
#include "rules/calendar/quick_parse.h"
#include "rules/quest/rpg_mode.h"

ForgeHudModel::ForgeHudModel(QuestStore& store, LocationService& location, QObject* parent)
    : QObject(parent),
      store_(store),
      location_(location),
      places_(new QuickAddPlaces(location, store.scheduler(), this)) {
  // Place changes are passed on as the model's own, so a view needs only one connection.
  connect(places_, &QuickAddPlaces::changed, this, &ForgeHudModel::changed);
}

ForgeHudModel::~ForgeHudModel() = default;

std::optional<ParsedEvent> ForgeHudModel::parsed() const {
  const QString sentence = text_.trimmed();
  if (sentence.isEmpty()) return std::nullopt;
  return QuickParse::parse(sentence, store_.clock().now(), store_.clock().timeZone());
}

QList<DayEvent> ForgeHudModel::conflicts() const {
  const auto p = parsed();
  // An all-day event has no slot that could overlap anything.
  if (!p || p->isAllDay) return {};
  return Conflicts::overlapping(Instant::fromDateTime(p->start), p->durationMin, dayEvents_);
}

std::optional<QString> ForgeHudModel::locationOverride() const {
  if (const auto& place = places_->selectedPlace()) return place->displayName();
  return std::nullopt;
}

std::optional<QString> ForgeHudModel::calendarName() const {
  const auto p = parsed();
  if (!p) return std::nullopt;
  if (const auto calendar = store_.calendar(p->calendarHint)) return calendar->title;
  return std::nullopt;
}

QString ForgeHudModel::forgedBadge() const {
  const QString badge = QStringLiteral("⚒️ ") + questForgedLabel(store_.syncedMode());
  return forgedCalendar_ ? badge + QStringLiteral(" · ") + *forgedCalendar_ : badge;
}

void ForgeHudModel::setText(const QString& text) {
  // The same text again keeps the failure on show and starts no new lookup.
  if (text == text_) return;
  text_ = text;
  failure_.reset();
  const auto p = parsed();
  // A sentence without a place sends an empty query, so the former place's words do not linger.
  places_->updateQuery(p && p->location ? *p->location : QString());
  refreshAgendaPeek();
  emit changed();
}

void ForgeHudModel::refreshAgendaPeek() {
  const auto p = parsed();
  std::optional<QDate> day;
  // The day depends on the zone: 23:30 UTC on 14 December is already the 15th in Paris.
  if (p) day = p->start.toTimeZone(store_.clock().timeZone()).date();
  // Days are compared, not texts, so changing 15h to 16h reads nothing again. The new day must be
  // stored before peek() starts, since peek() checks its answer against it.
  if (day == targetDay_) return;
  targetDay_ = day;
  if (!day) {
    // The month stays marked; only the day's events go.
    dayEvents_.clear();
    return;
  }
  peek(QPointer(this), *day);
}

QList<DayEvent> ForgeHudModel::timedDayEvents() const {
  QList<DayEvent> timed;
  for (const DayEvent& event : dayEvents_) {
    if (!event.allDay) timed.append(event);
  }
  return timed;
}

void ForgeHudModel::rewriteDate(const QDate& day) {
  const Clock& clock = store_.clock();
  if (const auto rewritten = ForgeDateRewrite::rewrite(text_, day, clock.now(), clock.timeZone(), QLocale()))
    setText(*rewritten);
}

void ForgeHudModel::showMonth(const QDate& firstOfMonth) {
  // Cut to the first of the month because peekMonth() compares whole dates: 15 December is kept as
  // 1 December.
  monthAsked_ = QDate(firstOfMonth.year(), firstOfMonth.month(), 1);
  peekMonth(QPointer(this), monthAsked_);
}

// Parameters are taken by value because they must live on in the coroutine across its waits. The
// model has to be alive on entry.
QCoro::Task<> ForgeHudModel::peek(QPointer<ForgeHudModel> self, QDate day) {
  QuestStore& store = self->store_;
  // Noon is clear of daylight saving changes, which in some zones skip midnight.
  const QDateTime at(day, QTime(12, 0), store.clock().timeZone());
  const QDate month(day.year(), day.month(), 1);
  self->monthAsked_ = month;
  QCoro::Task<QList<DayEvent>> events = store.peekDayEvents(at);
  QList<DayEvent> dayEvents = co_await std::move(events);
  // If the sentence moved from Monday to Tuesday during the wait, Monday's answer is dropped here.
  if (!self || self->targetDay_ != day) co_return;
  self->dayEvents_ = dayEvents;
  emit self->changed();
  // If another month was asked for meanwhile, that request brings its own busy days.
  if (self->monthAsked_ == month) co_await peekMonth(self, month);
}

QCoro::Task<> ForgeHudModel::peekMonth(QPointer<ForgeHudModel> self, QDate month) {
  QuestStore& store = self->store_;
  const QDateTime at(month, QTime(12, 0), store.clock().timeZone());
  QCoro::Task<QSet<QDate>> busy = store.peekBusyDays(at);
  QSet<QDate> busyDays = co_await std::move(busy);
  if (!self || self->monthAsked_ != month) co_return;
  self->busyDays_ = busyDays;
  emit self->changed();
}

// The place and the calendar name are taken at the key press, so later typing cannot alter them.
// The submitting flag is cleared only on failure, so one model forges at most one event.
void ForgeHudModel::submit() {
  const QString sentence = text_.trimmed();
  if (sentence.isEmpty() || submitting_) return;
  submitting_ = true;
  failure_.reset();
  forgedCalendar_ = calendarName();
  create(QPointer(this), sentence, places_->submission());
}

QCoro::Task<> ForgeHudModel::create(QPointer<ForgeHudModel> self, QString sentence,
                                    QuickAddPlaces::Submission submission) {
  QuestStore& store = self->store_;
  std::optional<Place> place = submission.place;
  if (!place) {
    QCoro::Task<std::optional<Place>> resolving = QuickAddPlaces::placeFor(self->location_, submission);
    place = co_await std::move(resolving);
    if (!self) co_return;
  }
  // Created even when the panel closed meanwhile.
  QCoro::Task<std::optional<QDateTime>> adding = store.quickAdd(sentence, place);
  const std::optional<QDateTime> start = co_await std::move(adding);
  if (!self) co_return;
  if (!start) {
    // Not understood, or not created: the store says why; the text stays to
    // be corrected or sent again. A sentence it could not read is already
    // shown as such by the preview, so only a failed creation is repeated.
    self->submitting_ = false;
    if (QuickParse::parse(sentence, store.clock().now(), store.clock().timeZone()))
      self->failure_ = store.statusLine();
    emit self->changed();
    co_return;
  }
  self->forged_ = true;
  emit self->changed();
  // The model and its callback are tested when the delay ends, since the panel may be gone by
  // then.
  store.scheduler().after(closeDelay, self, [self] {
    if (self && self->onClose) self->onClose();
  });
}

void ForgeHudModel::focusChanged(bool focused) {
  places_->focusChanged(focused);
  // Once forged, losing focus must not cut the badge short; the delayed close handles that. While
  // the creation is still running, a loss of focus does ask to close. The call comes last because
  // closing can end this model.
  if (!focused && !forged_ && onClose) onClose();
}
