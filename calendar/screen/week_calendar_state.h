#pragma once
// What the week calendar screen holds between two paints: the anchor date and
// the page kind, the selection and the open card, the side panels, the
// measured edges of the toolbar and the inspector, and the small values of
// hover, drag and undo. Every operation that turns a click, a key or a menu
// choice into a change of that state lives here, without widget code; the
// page paints from it and the cards read it.
//
// Day, week and month arithmetic is done in the screen's zone, with weeks
// starting on Monday. Nothing here reads the clock: `now` comes in.

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QTimeZone>
#include <QUuid>
#include <chrono>
#include <memory>
#include <optional>

#include "app/menu_command.h"
#include "calendar/grid/week_grid_model.h"
#include "calendar/sidebar/linear_drafts.h"
#include "data/move_receipt.h"
#include "platform/clock/scheduler.h"
#include "rules/calendar/parsed_event.h"
#include "rules/calendar/tt_zone_list.h"
#include "rules/quest/quest.h"
#include "services/weather/weather_service.h"

// What the floating (or inspector) editor edits: a new quest with an
// optional start, a new quest prefilled from a quick-add sentence, or an
// existing quest.
struct EditorMode {
  enum class Kind { create, createParsed, edit };

  Kind kind = Kind::create;
  std::optional<QDateTime> start;     // create only
  std::optional<ParsedEvent> parsed;  // createParsed only
  std::optional<Quest> quest;         // edit only

  static EditorMode create(std::optional<QDateTime> start = std::nullopt);
  static EditorMode createParsed(ParsedEvent parsed);
  static EditorMode edit(Quest quest);

  // The editor's identity: "create-" and the start in seconds since
  // 2001-01-01 UTC written with a fractional part (0.0 without a start);
  // "parsed-", the parsed start the same way, "-" and the parsed title;
  // "edit-", the quest's id, "@" and its start the same way (occurrences of
  // a repeating event share the id). A card is rebuilt when it changes.
  QString id() const;
};

// One occurrence of a quest. Occurrences of a repeating event share the
// quest's id and differ by their start: the screen names a quest by both,
// so that an action never reaches another occurrence than the one shown.
struct QuestOccurrence {
  QString id;
  Instant start;

  static QuestOccurrence of(const Quest& quest) { return {quest.id, quest.startDate}; }
  bool is(const Quest& quest) const { return quest.id == id && quest.startDate == start; }
  bool operator==(const QuestOccurrence&) const = default;
};

// A click on another quest held back while the open card has unsaved changes.
struct PendingSelect {
  QUuid id;
  Quest quest;
  std::optional<QPointF> point;
};

// The last move or reschedule, for undo.
struct MoveUndo {
  QString questID;
  QDateTime from;
  qint64 fromDur = 0;
  QDateTime to;
  qint64 toDur = 0;
  // What the move's write found, so that the undo puts back just that.
  std::shared_ptr<MoveReceipt> receipt;
  bool operator==(const MoveUndo&) const = default;
};

// The quest block being moved or resized, by its placed key.
struct DragState {
  enum class Mode { move, resize };
  QString id;
  Mode mode = Mode::move;
  QSizeF translation;
  bool operator==(const DragState&) const = default;
};

// A request for the character card sheet: the quests it offers (in the
// store's order) and the one to choose first. Each request has its own id:
// a new one replaces the sheet shown for the last.
struct ShareContext {
  QUuid id;
  QList<Quest> quests;
  std::optional<QString> preselectID;
};

// The XP shown rising over the character after a side quest paid; `id`
// tells one burst from the next, so each new one plays from the start.
struct XPBurst {
  int id = 0;
  qint64 xp = 0;
  bool operator==(const XPBurst&) const = default;
};

// The quest under the pointer and where, for the hover card.
struct HoverInfo {
  Quest quest;
  QPointF point;
};

namespace QuestEditView {
// The start proposed for a new quest: now with the seconds cleared, moved to
// the next half hour (before :30 to :30 of this hour, else to :00 of the
// next), on the zone's wall clock.
QDateTime defaultStart(const QDateTime& now, const QTimeZone& zone);
}  // namespace QuestEditView

class WeekCalendarState : public QObject {
  Q_OBJECT

 public:
  // A fresh screen: the week page of `now`, both side panels shown, nothing
  // selected and no card open.
  WeekCalendarState(QDateTime now, QTimeZone zone, QObject* parent = nullptr);

  const QTimeZone& zone() const { return zone_; }

  // --- Page ---
  QDateTime anchor() const { return anchor_; }
  CalViewMode viewMode() const { return viewMode_; }
  // Moving the anchor drops the agenda's focused day.
  void setAnchor(const QDateTime& anchor);
  void setViewMode(CalViewMode mode);
  // The scope word's menu: another page kind, the page turning to it with
  // an ease (`pageTurning` comes just before); the kind shown changes nothing.
  void chooseViewMode(CalViewMode mode);
  // How long the page takes to turn: to a typed sentence's day, and to the
  // page kind the scope word's menu chose.
  static constexpr int kSentenceTurnMs = 280;
  static constexpr int kScopeTurnMs = 180;
  // One page back (-1) or forward (+1): a month in month mode (the day clamps
  // to the month's end), a day in day mode, a week in week and agenda modes.
  void navShift(int step);
  // The first instant of the anchor's month: the month's quests are loaded
  // again whenever it changes.
  QDateTime monthKey() const;
  // The time-grid page of the anchor (day and week modes).
  WeekCtx page() const { return WeekGrid::pageFor(viewMode_, anchor_.toTimeZone(zone_).date()); }

  // The month page: picking a day opens its week; scrolling to another month
  // makes it the anchor's month.
  void monthPicked(const QDateTime& day);
  void monthFocused(const QDateTime& day);
  // A day whose quests do not all fit its column: the agenda opens on it,
  // where each of its quests has a row.
  void dayListPicked(const QDateTime& day);
  // The agenda: the day whose header is nearest the top, which the sidebar's
  // mini calendar follows. A day equal to the one held is not published again.
  std::optional<QDateTime> agendaFocusDay() const { return agendaFocusDay_; }
  void agendaFocused(const QDateTime& day);

  // While the quick-add field is active, a sentence naming another day moves
  // the page there (month mode opens the week).
  void followQuickText(const QString& text, const QDateTime& now);
  // The page turns to a parsed sentence's day when it is not the anchor's;
  // a month page becomes that day's week. `pageTurning` comes just before.
  void followParsedStart(const QDateTime& start);

  // --- Chronicle search ---
  // A hit picked: its start becomes the anchor (the month grid gives way to
  // the week), its quest's occurrence at that start is selected and the
  // inspector shown.
  void navigateToChronicle(const QDateTime& date, const QString& questID);
  // Before the search field takes the keys: nothing selected, the inspector
  // shown.
  void prepareSearch();

  // --- Secondary time zones ---
  void setTimeTravel(bool enabled, const TTZoneList& zones);
  QList<SecondaryZone> ttResolved() const { return WeekGrid::resolvedZones(ttEnabled_, ttZoneList_); }

  // --- Selection and the card ---
  const std::optional<EditorMode>& editor() const { return editor_; }
  bool editingSelected() const { return editingSelected_; }
  bool cardDirty() const { return cardDirty_; }
  const std::optional<PendingSelect>& pendingSelect() const { return pendingSelect_; }
  const std::optional<Quest>& detailQuest() const { return detailQuest_; }
  std::optional<QPointF> editorAnchor() const { return editorAnchor_; }
  QPointF plusAnchor() const { return plusAnchor_; }
  const std::optional<QuestOccurrence>& selected() const { return selected_; }
  std::optional<QString> selectedID() const {
    return selected_ ? std::optional(selected_->id) : std::nullopt;
  }
  // The selected occurrence among these quests, timed ones first; none when
  // it is not among them.
  std::optional<Quest> selectedQuest(const QList<Quest>& timed, const QList<Quest>& allDay) const;
  // While the inspector is hidden the card floats next to its anchor.
  bool floatingShown() const { return !showInspector_ && (editor_ || detailQuest_); }

  // A click on a quest: selects it at once unless an edited card is open, in
  // which case the click waits in `pendingSelect` for the discard question.
  void select(const Quest& quest, std::optional<QPointF> point);
  // Selects the quest and shows its card (floating at the point, or at the
  // new-quest button, while the inspector is hidden); closes any editor.
  void performSelect(const Quest& quest, std::optional<QPointF> point);
  // Selects the quest and opens its card in edit mode.
  void beginEdit(const Quest& quest, std::optional<QPointF> point);
  // Opens the editor for a new quest.
  void openCreate(EditorMode mode, std::optional<QPointF> point);
  // A click on an empty slot: opens a new quest there when nothing is open
  // or selected; otherwise only closes (a second click creates).
  void slotTapped(const QDateTime& slot, QPointF point);
  // Closes the card; the selection stays.
  void dismissEditor();
  // The discard question answered: "Abandonner" opens the held quest,
  // "Continuer l'édition" keeps the card as it is.
  void discardAndSelectPending();
  void keepEditing();
  void setCardDirty(bool dirty);
  void setEditingSelected(bool editing);
  void setSelected(std::optional<QuestOccurrence> occurrence);
  // The occurrence `from` now stands as `to` (moved, or saved at another
  // time): the selection and the card shown for it follow.
  void follow(const QuestOccurrence& from, const Quest& to);

  // --- Panels and measured edges ---
  bool showSidebar() const { return showSidebar_; }
  bool showInspector() const { return showInspector_; }
  void setShowSidebar(bool shown);
  void setShowInspector(bool shown);
  bool allDayExpanded() const { return allDayExpanded_; }
  void setAllDayExpanded(bool expanded);
  double toolbarBottomY() const { return toolbarBottomY_; }
  double inspectorTopY() const { return inspectorTopY_; }
  void setToolbarBottomY(double y) { toolbarBottomY_ = y; }
  void setInspectorTopY(double y) { inspectorTopY_ = y; }
  void setPlusAnchor(QPointF point) { plusAnchor_ = point; }
  // How far the toolbar's bottom lies below the inspector's top, when it does.
  std::optional<double> insHeaderH() const;

  // --- Sheets ---
  // The booking-links sheet is shown while this holds.
  bool showOpenings() const { return showOpenings_; }
  void setShowOpenings(bool shown);
  // The omen of the day is shown while this holds.
  bool showOmen() const { return showOmen_; }
  void setShowOmen(bool shown);

  // --- Organiser identity ---
  // A field of the inspector's organiser identity has the keyboard: the
  // screen's one-key shortcuts stand aside.
  bool inviteIdentityFocused() const { return inviteIdentityFocused_; }
  void setInviteIdentityFocused(bool focused) { inviteIdentityFocused_ = focused; }

  // --- Weather ---
  // The last reading at the user's position: none until one came, then only
  // ever replaced by a newer one.
  const std::optional<WeatherService::Now>& weather() const { return weather_; }
  void setWeather(const WeatherService::Now& now);

  // --- Character card ---
  const std::optional<ShareContext>& share() const { return share_; }
  // A fresh request (a new id) for these quests.
  void requestShare(QList<Quest> quests, std::optional<QString> preselectID);
  void clearShare();
  // The timed quests that start on `day` in the screen's zone, in their order.
  QList<Quest> questsOfDay(const QList<Quest>& timed, const QDate& day) const;

  // --- Side-quest rewards ---
  // The bursts since the screen opened, the last one (never cleared) and the
  // character card's pulse, on for 0.32 s after each burst. The pulse's end
  // is never cancelled: two bursts 0.1 s apart end it 0.32 s after the first.
  int xpBurstSeq() const { return xpBurstSeq_; }
  const std::optional<XPBurst>& xpBurst() const { return xpBurst_; }
  bool tovikPulse() const { return tovikPulse_; }
  void fireXP(qint64 xp, Scheduler& scheduler);

  // A prepared time block opens in the editor: the inspector shown, nothing
  // selected, no detail, a new quest prefilled with `event`.
  void openTimeBlock(ParsedEvent event);

  // --- Linear follow-ups ---
  // The planner's and the review panel's drafts: set, their sheet shows;
  // the sheet closed in any way, they are cleared.
  const std::optional<LinearWorkBlockDraft>& pendingLinearWorkBlock() const { return pendingWorkBlock_; }
  const std::optional<LinearReviewAssignDraft>& pendingLinearReviewAssign() const { return pendingReview_; }
  void setPendingLinearWorkBlock(std::optional<LinearWorkBlockDraft> draft);
  void setPendingLinearReviewAssign(std::optional<LinearReviewAssignDraft> draft);

  // --- The forge burst ---
  // The quest just created here, whose block plays the forge burst, and the
  // count of bursts: each new one restarts it, even on the same block.
  const std::optional<QString>& bamQuestID() const { return bamQuestID_; }
  int bamSeq() const { return bamSeq_; }
  // How long the marker stays after its creation.
  static constexpr std::chrono::milliseconds forgeMarkerLife{2900};
  // A creation gave this quest: it takes the marker, which `scheduler` clears
  // `forgeMarkerLife` later unless another creation took it meanwhile.
  void forged(const QString& questID, Scheduler& scheduler);
  // Awaits a creation and marks the quest it made; nothing when it made none.
  QCoro::Task<> forgeWhenCreated(QCoro::Task<std::optional<QString>> creation, Scheduler& scheduler);

  // --- Hover, drag and undo ---
  std::optional<int> hoverMin() const { return hoverMin_; }
  void setHoverMin(std::optional<int> minute) { hoverMin_ = minute; }
  const std::optional<HoverInfo>& hover() const { return hover_; }
  void setHover(std::optional<HoverInfo> hover) { hover_ = std::move(hover); }
  const std::optional<DragState>& drag() const { return drag_; }
  void setDrag(std::optional<DragState> drag) { drag_ = std::move(drag); }
  const std::optional<MoveUndo>& lastMove() const { return lastMove_; }
  void setLastMove(std::optional<MoveUndo> move) {
    if (lastMove_ == move) return;
    lastMove_ = std::move(move);
    emit lastMoveChanged();
  }

 signals:
  // The planner's or the review panel's draft came or went.
  void linearDraftsChanged();
  // The anchor or the page kind changed: the page is built again.
  void pageChanged();
  // The page is about to turn, with an ease of that length: to a typed
  // sentence's day, or to the page kind the scope word chose.
  void pageTurning(int durationMs);
  // The anchor entered another month.
  void monthKeyChanged(const QDateTime& monthKey);
  void agendaFocusDayChanged();
  // The selection, the open card or its flags changed.
  void selectionChanged();
  void panelsChanged();
  void allDayExpandedChanged();
  // A move can be undone, or no longer.
  void lastMoveChanged();
  void showOpeningsChanged();
  void showOmenChanged();
  void weatherChanged();
  // The character card was asked for, or its request cleared.
  void shareChanged();
  // A burst was fired, or the pulse ended.
  void xpBurstChanged();
  // The forge marker was set, moved or cleared.
  void forgeChanged();

 private:
  // Where a card opened without a click floats: at the point, else at the
  // new-quest button; untouched while the inspector shows the card.
  void anchorCard(std::optional<QPointF> point);
  void moveAnchor(const QDateTime& anchor, std::optional<CalViewMode> mode);

  QTimeZone zone_;
  QDateTime anchor_;
  CalViewMode viewMode_ = CalViewMode::week;
  std::optional<QDateTime> agendaFocusDay_;
  bool ttEnabled_ = false;
  TTZoneList ttZoneList_;

  std::optional<EditorMode> editor_;
  bool editingSelected_ = false;
  bool cardDirty_ = false;
  std::optional<PendingSelect> pendingSelect_;
  std::optional<LinearWorkBlockDraft> pendingWorkBlock_;
  std::optional<LinearReviewAssignDraft> pendingReview_;
  std::optional<Quest> detailQuest_;
  std::optional<QPointF> editorAnchor_;
  QPointF plusAnchor_;
  std::optional<QuestOccurrence> selected_;

  bool showSidebar_ = true;
  bool showInspector_ = true;
  bool allDayExpanded_ = false;
  double toolbarBottomY_ = 0;
  double inspectorTopY_ = 0;
  bool showOpenings_ = false;
  bool showOmen_ = false;
  bool inviteIdentityFocused_ = false;
  std::optional<WeatherService::Now> weather_;

  std::optional<int> hoverMin_;
  std::optional<HoverInfo> hover_;
  std::optional<DragState> drag_;
  std::optional<MoveUndo> lastMove_;
  std::optional<ShareContext> share_;
  int xpBurstSeq_ = 0;
  std::optional<XPBurst> xpBurst_;
  bool tovikPulse_ = false;
  std::optional<QString> bamQuestID_;
  int bamSeq_ = 0;
};
