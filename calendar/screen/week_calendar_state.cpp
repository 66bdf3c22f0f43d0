/*
 * Keeps the state of the calendar page: the day and view mode it shows, the selected occurrence,
 * the open card or editor, the panels and a few short-lived effects. Navigation funnels into
 * moveAnchor, which compares old and new before it announces a page turn. Selection and editing
 * share a handful of optional fields and one signal, selectionChanged, so multi-field updates
 * write first and emit last. The setters stay silent when the value is unchanged. Dates are turned
 * into days in the page's own time zone, not in UTC.
 */
#include "calendar/screen/week_calendar_state.h"

#include <QPointer>

#include "rules/calendar/quick_parse.h"
#include "rules/core/calendar_time.h"
#include "rules/core/instant.h"
#include "rules/core/numeric.h"
#include "rules/linear/linear_work_block.h"

namespace {

// An absent time is written like the reference instant, as 0 seconds, so an id can always be
// built.
QString secondsText(const std::optional<QDateTime>& instant) {
  const double seconds = instant ? Instant::fromDateTime(*instant).secondsSinceReference : 0.0;
  return Numeric::swiftDescription(seconds);
}

}  // namespace

EditorMode EditorMode::create(std::optional<QDateTime> start) {
  EditorMode mode;
  mode.start = std::move(start);
  return mode;
}

EditorMode EditorMode::createParsed(ParsedEvent parsed) {
  EditorMode mode;
  mode.kind = Kind::createParsed;
  mode.parsed = std::move(parsed);
  return mode;
}

EditorMode EditorMode::edit(Quest quest) {
  EditorMode mode;
  mode.kind = Kind::edit;
  mode.quest = std::move(quest);
  return mode;
}

// The id tells one opening of the card from another. An edit joins the quest's id and its start,
// because occurrences of a series can share the quest id: the Mondays of 14 and 21 December then
// get different ids. A parsed event adds its title, so two sentences for the same hour differ too.
QString EditorMode::id() const {
  switch (kind) {
    case Kind::create:
      return QStringLiteral("create-") + secondsText(start);
    case Kind::createParsed:
      return QStringLiteral("parsed-") + secondsText(parsed ? std::optional(parsed->start) : std::nullopt) +
             QLatin1Char('-') + (parsed ? parsed->title : QString());
    case Kind::edit:
      break;
  }
  return QStringLiteral("edit-") + (quest ? quest->id : QString()) + QLatin1Char('@') +
         secondsText(quest ? std::optional(quest->startDate.toDateTime()) : std::nullopt);
}

namespace QuestEditView {

QDateTime defaultStart(const QDateTime& now, const QTimeZone& zone) {
  return LinearWorkBlock::nextHalfHour(now, zone);
}

}  // namespace QuestEditView

// The anchor is converted with the member zone_, since the parameter zone has been moved from.
// This needs zone_ to be declared before anchor_ in the class.
WeekCalendarState::WeekCalendarState(QDateTime now, QTimeZone zone, QObject* parent)
    : QObject(parent), zone_(std::move(zone)), anchor_(now.toTimeZone(zone_)) {}

// --- Page ---

void WeekCalendarState::moveAnchor(const QDateTime& anchor, std::optional<CalViewMode> mode) {
  const QDateTime next = anchor.toTimeZone(zone_);
  const bool anchorMoved = next != anchor_;
  const bool modeChanged = mode && *mode != viewMode_;
  if (!anchorMoved && !modeChanged) return;
  // Read before anchor_ is replaced; afterwards the old month could no longer be compared and
  // monthKeyChanged would never fire.
  const QDateTime oldKey = monthKey();
  anchor_ = next;
  if (mode) viewMode_ = *mode;
  // The focused agenda day belongs to the previous anchor, so it goes when the anchor moves. A
  // change of view mode alone keeps it.
  if (anchorMoved && agendaFocusDay_) {
    agendaFocusDay_.reset();
    emit agendaFocusDayChanged();
  }
  emit pageChanged();
  const QDateTime newKey = monthKey();
  if (newKey != oldKey) emit monthKeyChanged(newKey);
}

void WeekCalendarState::setAnchor(const QDateTime& anchor) { moveAnchor(anchor, std::nullopt); }

void WeekCalendarState::setViewMode(CalViewMode mode) { moveAnchor(anchor_, mode); }

void WeekCalendarState::chooseViewMode(CalViewMode mode) {
  if (mode == viewMode_) return;
  // Announced before the mode changes, so that listeners know the duration when pageChanged
  // arrives. setViewMode on its own emits no pageTurning.
  emit pageTurning(kScopeTurnMs);
  setViewMode(mode);
}

// The size of a step depends on the view mode: in week mode, 3 steps from the week of 14 December
// 2026 lead to the week of 4 January 2027.
void WeekCalendarState::navShift(int step) { setAnchor(WeekGrid::shifted(anchor_, viewMode_, step, zone_)); }

QDateTime WeekCalendarState::monthKey() const { return WeekGrid::monthKey(anchor_, zone_); }

void WeekCalendarState::monthPicked(const QDateTime& day) { moveAnchor(day, CalViewMode::week); }

void WeekCalendarState::dayListPicked(const QDateTime& day) { moveAnchor(day, CalViewMode::agenda); }

void WeekCalendarState::monthFocused(const QDateTime& day) { setAnchor(day); }

// Compares local days, not instants, so 09:00 and 17:00 of one day count as the same focus and the
// signal fires once.
void WeekCalendarState::agendaFocused(const QDateTime& day) {
  if (agendaFocusDay_ &&
      CalendarTime::localDate(*agendaFocusDay_, zone_) == CalendarTime::localDate(day, zone_))
    return;
  agendaFocusDay_ = day;
  emit agendaFocusDayChanged();
}

void WeekCalendarState::followQuickText(const QString& text, const QDateTime& now) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return;
  const auto parsed = QuickParse::parse(trimmed, now, zone_);
  if (parsed) followParsedStart(parsed->start);
}

// A start on the anchor's own day changes nothing, not even the month view. Another day turns the
// page, and from the month view it also switches to the week; the other modes are kept.
void WeekCalendarState::followParsedStart(const QDateTime& start) {
  if (CalendarTime::localDate(start, zone_) == CalendarTime::localDate(anchor_, zone_)) return;
  emit pageTurning(kSentenceTurnMs);
  moveAnchor(start, viewMode_ == CalViewMode::month ? std::optional(CalViewMode::week) : std::nullopt);
}

// The date serves twice, as the page's new anchor and as the start that identifies the selected
// occurrence.
void WeekCalendarState::navigateToChronicle(const QDateTime& date, const QString& questID) {
  moveAnchor(date, viewMode_ == CalViewMode::month ? std::optional(CalViewMode::week) : std::nullopt);
  setSelected(QuestOccurrence{questID, Instant::fromDateTime(date)});
  setShowInspector(true);
}

void WeekCalendarState::prepareSearch() {
  setSelected(std::nullopt);
  setShowInspector(true);
}

void WeekCalendarState::setTimeTravel(bool enabled, const TTZoneList& zones) {
  if (enabled == ttEnabled_ && zones == ttZoneList_) return;
  ttEnabled_ = enabled;
  ttZoneList_ = zones;
  emit pageChanged();
}

// --- Selection and the card ---

void WeekCalendarState::anchorCard(std::optional<QPointF> point) {
  if (!showInspector_) editorAnchor_ = point.value_or(plusAnchor_);
}

// With unsaved changes in an open card, the click is parked instead of carried out, and selected_
// stays as it was. discardAndSelectPending or keepEditing then settles it. A second click
// meanwhile replaces the parked one, under a fresh id.
void WeekCalendarState::select(const Quest& quest, std::optional<QPointF> point) {
  const bool cardOpen = editor_ || editingSelected_;
  if (cardOpen && cardDirty_) {
    pendingSelect_ = PendingSelect{QUuid::createUuid(), quest, point};
    emit selectionChanged();
    return;
  }
  performSelect(quest, point);
}

// Selects at once and drops any open edit, unsaved changes included; select is the entry that
// checks for them. The quest is copied into detailQuest_ only while the inspector is hidden, when
// the card floats.
void WeekCalendarState::performSelect(const Quest& quest, std::optional<QPointF> point) {
  editingSelected_ = false;
  editor_.reset();
  cardDirty_ = false;
  selected_ = QuestOccurrence::of(quest);
  if (!showInspector_) {
    anchorCard(point);
    detailQuest_ = quest;
  }
  emit selectionChanged();
}

void WeekCalendarState::beginEdit(const Quest& quest, std::optional<QPointF> point) {
  selected_ = QuestOccurrence::of(quest);
  if (!showInspector_) {
    anchorCard(point);
    detailQuest_ = quest;
  }
  editingSelected_ = true;
  emit selectionChanged();
}

void WeekCalendarState::openCreate(EditorMode mode, std::optional<QPointF> point) {
  anchorCard(point);
  editor_ = std::move(mode);
  emit selectionChanged();
}

// A tap on an empty slot opens a new event only when nothing is open or selected. Otherwise it
// just clears, and a second tap creates. selected_ is reset directly because dismissEditor emits
// for both.
void WeekCalendarState::slotTapped(const QDateTime& slot, QPointF point) {
  if (!editor_ && !selected_ && !detailQuest_) {
    openCreate(EditorMode::create(slot), point);
    return;
  }
  selected_.reset();
  dismissEditor();
}

// Closes the card but leaves selected_ alone; a caller that wants the selection gone clears it
// too, as slotTapped does.
void WeekCalendarState::dismissEditor() {
  editor_.reset();
  detailQuest_.reset();
  editorAnchor_.reset();
  editingSelected_ = false;
  cardDirty_ = false;
  emit selectionChanged();
}

void WeekCalendarState::discardAndSelectPending() {
  if (!pendingSelect_) return;
  // Copied out and cleared first, so listeners called by performSelect no longer see a pending
  // choice.
  const PendingSelect pending = *pendingSelect_;
  pendingSelect_.reset();
  performSelect(pending.quest, pending.point);
}

void WeekCalendarState::keepEditing() {
  if (!pendingSelect_) return;
  pendingSelect_.reset();
  emit selectionChanged();
}

void WeekCalendarState::setCardDirty(bool dirty) {
  if (dirty == cardDirty_) return;
  cardDirty_ = dirty;
  emit selectionChanged();
}

void WeekCalendarState::setEditingSelected(bool editing) {
  if (editing == editingSelected_) return;
  editingSelected_ = editing;
  emit selectionChanged();
}

void WeekCalendarState::setSelected(std::optional<QuestOccurrence> occurrence) {
  if (occurrence == selected_) return;
  selected_ = std::move(occurrence);
  emit selectionChanged();
}

// Looks the selection up in the lists given. An occurrence that is in neither yields nothing,
// while selected_ itself remains set.
std::optional<Quest> WeekCalendarState::selectedQuest(const QList<Quest>& timed,
                                                      const QList<Quest>& allDay) const {
  if (!selected_) return std::nullopt;
  for (const QList<Quest>* list : {&timed, &allDay})
    for (const Quest& quest : *list)
      if (selected_->is(quest)) return quest;
  return std::nullopt;
}

// An occurrence is identified by its start as well as its quest, so a save that moves it would
// lose the selection. If an event goes from 14:00 to 15:00, the selection on 14:00 is rewritten to
// 15:00. An occurrence that is neither selected nor detailed is ignored.
void WeekCalendarState::follow(const QuestOccurrence& from, const Quest& to) {
  bool changed = false;
  if (selected_ == from) {
    selected_ = QuestOccurrence::of(to);
    changed = true;
  }
  if (detailQuest_ && from.is(*detailQuest_)) {
    detailQuest_ = to;
    changed = true;
  }
  if (changed) emit selectionChanged();
}

// --- Panels and measured edges ---

void WeekCalendarState::setShowSidebar(bool shown) {
  if (shown == showSidebar_) return;
  showSidebar_ = shown;
  emit panelsChanged();
}

void WeekCalendarState::setShowInspector(bool shown) {
  if (shown == showInspector_) return;
  showInspector_ = shown;
  emit panelsChanged();
}

void WeekCalendarState::setAllDayExpanded(bool expanded) {
  if (expanded == allDayExpanded_) return;
  allDayExpanded_ = expanded;
  emit allDayExpandedChanged();
}

void WeekCalendarState::setShowOmen(bool shown) {
  if (shown == showOmen_) return;
  showOmen_ = shown;
  emit showOmenChanged();
}

void WeekCalendarState::setWeather(const WeatherService::Now& now) {
  if (weather_ == now) return;
  weather_ = now;
  emit weatherChanged();
}

void WeekCalendarState::setShowOpenings(bool shown) {
  if (shown == showOpenings_) return;
  showOpenings_ = shown;
  emit showOpeningsChanged();
}

// A toolbar bottom at 96 and an inspector top at 40 give 56. Level or reversed edges give no
// height rather than zero or a negative one.
std::optional<double> WeekCalendarState::insHeaderH() const {
  const double d = toolbarBottomY_ - inspectorTopY_;
  if (d > 0) return d;
  return std::nullopt;
}

void WeekCalendarState::requestShare(QList<Quest> quests, std::optional<QString> preselectID) {
  share_ = ShareContext{QUuid::createUuid(), std::move(quests), std::move(preselectID)};
  emit shareChanged();
}

void WeekCalendarState::clearShare() {
  if (!share_) return;
  share_.reset();
  emit shareChanged();
}

// Only the start counts: a quest that runs past midnight is listed on its first day. In Paris, a
// start at 23:30 UTC on 14 December belongs to the 15th.
QList<Quest> WeekCalendarState::questsOfDay(const QList<Quest>& timed, const QDate& day) const {
  QList<Quest> quests;
  for (const Quest& quest : timed) {
    if (CalendarTime::localDate(quest.startDate.toDateTime(), zone_) == day) quests.append(quest);
  }
  return quests;
}

void WeekCalendarState::fireXP(qint64 xp, Scheduler& scheduler) {
  // The sequence number sets apart two bursts of the same amount.
  ++xpBurstSeq_;
  xpBurst_ = XPBurst{xpBurstSeq_, xp};
  tovikPulse_ = true;
  emit xpBurstChanged();
  scheduler.after(std::chrono::milliseconds(320), this, [this] {
    if (!tovikPulse_) return;
    tovikPulse_ = false;
    emit xpBurstChanged();
  });
}

void WeekCalendarState::openTimeBlock(ParsedEvent event) {
  // Shown first, so that openCreate finds the inspector visible and sets no anchor for a floating
  // card.
  setShowInspector(true);
  selected_.reset();
  detailQuest_.reset();
  openCreate(EditorMode::createParsed(std::move(event)), std::nullopt);
}

void WeekCalendarState::forged(const QString& questID, Scheduler& scheduler) {
  bamQuestID_ = questID;
  ++bamSeq_;
  emit forgeChanged();
  // The callback holds its own copy of the id, since the reference may be gone by the time it
  // runs.
  scheduler.after(forgeMarkerLife, this, [this, questID] {
    // A later creation owns the marker now: it clears it itself.
    if (bamQuestID_ != questID) return;
    bamQuestID_.reset();
    emit forgeChanged();
  });
}

QCoro::Task<> WeekCalendarState::forgeWhenCreated(QCoro::Task<std::optional<QString>> creation,
                                                  Scheduler& scheduler) {
  // The state can be destroyed while the creation is awaited, so members are reached only through
  // this pointer afterwards. The scheduler is held by plain reference and must still exist then. A
  // creation that returns no id leaves no marker.
  QPointer<WeekCalendarState> self(this);
  const std::optional<QString> id = co_await std::move(creation);
  if (self && id) self->forged(*id, scheduler);
}

// Both Linear drafts report through the same signal, so a listener has to check which one is set.
void WeekCalendarState::setPendingLinearWorkBlock(std::optional<LinearWorkBlockDraft> draft) {
  if (draft == pendingWorkBlock_) return;
  pendingWorkBlock_ = std::move(draft);
  emit linearDraftsChanged();
}

void WeekCalendarState::setPendingLinearReviewAssign(std::optional<LinearReviewAssignDraft> draft) {
  if (draft == pendingReview_) return;
  pendingReview_ = std::move(draft);
  emit linearDraftsChanged();
}
