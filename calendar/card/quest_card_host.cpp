/*
 * Keeps quest cards in step with the screen's state and the store: one card lives in the side
 * panel, another is built on demand in a popover at the clicked point. Changes in the state or the
 * store run one sync, which redraws the panel, opens or closes the popover, asks about a pending
 * selection and refreshes the invitees' answers. String keys remember what is on show, so a
 * repeated sync leaves an unchanged card alone. In the other direction, the cards' signals are
 * written back to the state, which may start the next sync.
 */
#include "calendar/card/quest_card_host.h"

#include <QEvent>
#include <QJsonDocument>
#include <QScrollArea>

#include "app/ui/overlay_host.h"
#include "calendar/card/inspector_panel.h"
#include "calendar/card/quest_card.h"
#include "calendar/card/quest_card_question.h"
#include "calendar/screen/week_calendar_state.h"
#include "data/quest_store.h"

namespace {

// A quest as a key: a reload that changed it shows it afresh.
QString questKey(const Quest& quest) {
  // The key is the quest's whole JSON text, not its id, so a reload that alters any serialized
  // field gives a different key.
  return QString::fromUtf8(QJsonDocument(toJson(quest).toObject()).toJson(QJsonDocument::Compact));
}

}  // namespace

// The panel must not be null here, since its card is wired at once; the toolbar may be null, and
// then nothing is measured. The closing sync brings the panel in line with state that was set
// before the connections existed.
QuestCardHost::QuestCardHost(WeekCalendarState& state, QuestStore& store, Preferences& preferences,
                             InspectorPanel* panel, QWidget* toolbar, QObject* parent)
    : QObject(parent),
      state_(state),
      store_(store),
      preferences_(preferences),
      panel_(panel),
      panelObject_(panel),
      toolbar_(toolbar) {
  follow(panel_->card());
  connect(&state_, &WeekCalendarState::selectionChanged, this, &QuestCardHost::sync);
  connect(&state_, &WeekCalendarState::panelsChanged, this, &QuestCardHost::sync);
  connect(&store_, &QuestStore::questsChanged, this, &QuestCardHost::sync);
  connect(&store_, &QuestStore::allDayQuestsChanged, this, &QuestCardHost::sync);
  if (toolbar_) toolbar_->installEventFilter(this);
  panel_->installEventFilter(this);
  sync();
}

// Wires a card to the state in the same way for the panel and the popover. It runs once per card,
// because a second run would double the connections.
void QuestCardHost::follow(QuestCard* card) {
  card->setOnAccept(onAccept_);
  card->setOnShare(onShare_);
  // A quest created from the screen plays the forge burst on its block.
  card->setCreationFollower([this](QCoro::Task<std::optional<QString>> creation) {
    state_.forgeWhenCreated(std::move(creation), store_.scheduler());
  });
  connect(card, &QuestCard::dismissed, this, [this] { state_.dismissEditor(); });
  connect(card, &QuestCard::dirtyChanged, this, [this](bool dirty) { state_.setCardDirty(dirty); });
  connect(card, &QuestCard::editingChanged, this, [this](bool editing) {
    // Only the selected quest's own form is "editing the selection"; an
    // editor's form is the editor.
    if (!state_.editor()) state_.setEditingSelected(editing);
  });
  connect(card, &QuestCard::deleted, this, [this](const Quest& quest) {
    // The selection and the popover's detail can name different occurrences, so each is compared
    // with the deleted one before it is dropped.
    const QuestOccurrence deleted = QuestOccurrence::of(quest);
    if (state_.selected() == deleted) state_.setSelected(std::nullopt);
    if (state_.detailQuest() && deleted.is(*state_.detailQuest())) state_.dismissEditor();
  });
  connect(card, &QuestCard::occurrenceSaved, this, [this](const Quest& before, const Quest& after) {
    state_.follow(QuestOccurrence::of(before), after);
  });
}

std::optional<Quest> QuestCardHost::selectedQuest() const {
  return state_.selectedQuest(store_.quests(), store_.allDayQuests());
}

void QuestCardHost::setDetailActions(std::function<void(const Quest&)> onAccept,
                                     std::function<void(const Quest&)> onShare) {
  onAccept_ = std::move(onAccept);
  onShare_ = std::move(onShare);
  // Cards already built get the new actions here; a popover card built later picks up the stored
  // copies in follow().
  for (QuestCard* card : {panel_ ? panel_->card() : nullptr, floating_.data()}) {
    if (!card) continue;
    card->setOnAccept(onAccept_);
    card->setOnShare(onShare_);
  }
}

void QuestCardHost::sync() {
  syncPanel();
  syncFloating();
  askAboutPendingSelect();
  refreshShownRSVP();
}

// Picks the quest on show, with the inspector taking precedence over the popover and an open
// editor counting as none. The store is asked when the shown id changes, not on each reload: A, A,
// B asks twice. Showing nothing in between forgets the id, so A, none, A also asks twice.
void QuestCardHost::refreshShownRSVP() {
  std::optional<Quest> shown;
  if (!state_.editor()) {
    if (state_.showInspector() && panel_)
      shown = selectedQuest();
    else if (state_.floatingShown())
      shown = state_.detailQuest();
  }
  if (!shown) {
    rsvpShown_.reset();
    return;
  }
  if (rsvpShown_ == shown->id) return;
  // Stored before the call, so a sync triggered from inside it stops at the check above instead of
  // asking again.
  rsvpShown_ = shown->id;
  store_.refreshRSVP(*shown, false);
}

void QuestCardHost::askAboutPendingSelect() {
  const auto& pending = state_.pendingSelect();
  if (!pending || pending->id == askedSelect_ || !panel_) return;
  // Remembering the id keeps later syncs from stacking a second question for the same pending
  // selection.
  askedSelect_ = pending->id;
  // The question may be answered after this host is gone, so its callbacks hold a guarded pointer.
  QPointer<QuestCardHost> self(this);
  QuestCardQuestion::askDiscard(
      panel_,
      [self] {
        if (self) self->state_.discardAndSelectPending();
      },
      [self] {
        if (self) self->state_.keepEditing();
      });
}

void QuestCardHost::syncPanel() {
  if (!panel_) return;
  if (!panelSlid_) panel_->setVisible(state_.showInspector());
  if (!state_.showInspector()) {
    // Forgetting the key makes a reopened panel draw its content afresh, even for the same quest.
    panelKey_.clear();
    return;
  }
  QuestCard* card = panel_->card();
  if (const auto& editor = state_.editor()) {
    // Keyed by the editor's id alone, so reloads during typing do not rebuild the form.
    const QString key = QStringLiteral("editor:") + editor->id();
    if (key != panelKey_) panel_->showEditor(*editor);
    panelKey_ = key;
    return;
  }
  // The selected occurrence's open form stays whatever a reload brings,
  // even when the event is gone from the calendar: what was typed is kept.
  const auto& selected = state_.selected();
  const bool formOpen = selected && card->isEditing() && card->quest() && selected->is(*card->quest()) &&
                        panel_->content() == InspectorPanel::Content::quest;
  // Returns without touching the key: once the form is closed, the next sync compares against the
  // old key and shows whatever a reload changed meanwhile.
  if (formOpen && state_.editingSelected()) return;
  if (const auto quest = selectedQuest()) {
    const QString key = QStringLiteral("quest:") + questKey(*quest);
    if (key != panelKey_) panel_->showQuest(*quest);
    panelKey_ = key;
    if (state_.editingSelected())
      card->beginEditing();
    else
      card->endEditing();
    return;
  }
  if (panelKey_ != QStringLiteral("empty")) panel_->clear();
  panelKey_ = QStringLiteral("empty");
}

void QuestCardHost::syncFloating() {
  const auto point = state_.editorAnchor();
  QWidget* window = panel_ ? panel_->window() : nullptr;
  OverlayHost* overlays = window ? window->findChild<OverlayHost*>() : nullptr;
  // The popover needs an anchor point and an overlay host in the panel's window; lacking either,
  // an open one is closed. Past this check, no editor means that detailQuest() holds a value,
  // which the code below relies on.
  if (!state_.floatingShown() || !point || !overlays) {
    closeFloating();
    return;
  }
  const auto& editor = state_.editor();
  const QString key = editor ? QStringLiteral("editor:") + editor->id()
                             : QStringLiteral("detail:") + state_.detailQuest()->id;
  if (floating_ && key == floatingKey_) {
    if (!editor) {
      if (state_.editingSelected())
        floating_->beginEditing();
      else
        floating_->endEditing();
      // The shown occurrence was moved: the card names it where it is now.
      const Quest& shown = *state_.detailQuest();
      const auto current = floating_->quest();
      // The popover's key holds just the id, so a move or a resize is detected here: a quest going
      // from 30 to 45 minutes keeps its key but is shown again. An open form is left as it is.
      if (!floating_->isEditing() && current &&
          (!QuestOccurrence::of(shown).is(*current) || current->durationMin != shown.durationMin))
        floating_->showQuest(shown);
    }
    return;
  }
  // Must come before the new key is stored, because closing clears the key.
  closeFloating();
  floatingKey_ = key;

  // A 1 × 1 point at the click for the card to point at.
  anchor_ = new QWidget(window);
  anchor_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The anchor is a child of the window, so the point has to be in window coordinates.
  anchor_->setGeometry(QRect(point->toPoint(), QSize(1, 1)));
  anchor_->show();

  auto* frame = new QScrollArea;
  frame->setWidgetResizable(true);
  frame->setFrameShape(QFrame::NoFrame);
  frame->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The size is fixed, with more height for an editor's form; taller content scrolls vertically.
  frame->setFixedSize(320, editor ? 540 : 470);
  const Clock& clock = store_.clock();
  auto* card = new QuestCard(store_, preferences_, clock.timeZone(), [&clock] { return clock.now(); });
  // The services go in before the card shows anything, since its blocks are drawn according to
  // which services it has.
  card->setPlaceServices(places_);
  card->setLinkServices(links_);
  card->setEditServices(edit_);
  card->setAnimationTick(tick_);
  follow(card);
  // The scroll area takes ownership of the card, so the card is destroyed with its frame.
  frame->setWidget(card);
  if (editor)
    card->showEditor(*editor);
  else
    card->showQuest(*state_.detailQuest());
  if (!editor && state_.editingSelected()) card->beginEditing();
  floating_ = card;
  floatingFrame_ = frame;
  QPointer<QWidget> shown(frame);
  overlays->showPopover(frame, anchor_, [this, shown] {
    // Closed by a click outside or Escape: the editor and the detail go
    // together. A card this host closed itself is already forgotten.
    if (shown && shown == floatingFrame_) {
      // The popover is forgotten before the state is told, so a sync caused by the dismissal finds
      // no frame left to close.
      floatingFrame_ = nullptr;
      floating_ = nullptr;
      floatingKey_.clear();
      if (anchor_) anchor_->deleteLater();
      state_.dismissEditor();
    }
  });
}

void QuestCardHost::closeFloating() {
  floatingKey_.clear();
  floating_ = nullptr;
  QPointer<QWidget> frame = floatingFrame_;
  // Cleared before the overlay is closed: the close callback compares its frame with this pointer,
  // and the mismatch keeps it from dismissing the editor when the host is merely swapping cards.
  // With nothing open, the whole method does nothing harmful and can be called freely.
  floatingFrame_ = nullptr;
  if (frame && panel_) {
    if (OverlayHost* overlays = panel_->window()->findChild<OverlayHost*>()) overlays->close(frame);
  }
  if (anchor_) anchor_->deleteLater();
  anchor_ = nullptr;
}

bool QuestCardHost::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == toolbar_ || watched == panelObject_) &&
      (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show))
    measure();
  // The event is passed on, as the filter just observes geometry.
  return QObject::eventFilter(watched, event);
}

// Both edges are mapped into the panel's window so they share one origin: a toolbar at y 30 with
// height 40 gives a bottom of 70. The header height is read back after both are set, so it can
// reflect the new values.
void QuestCardHost::measure() {
  if (!toolbar_ || !panel_) return;
  QWidget* window = panel_->window();
  state_.setToolbarBottomY(toolbar_->mapTo(window, QPoint(0, toolbar_->height())).y());
  state_.setInspectorTopY(panel_->mapTo(window, QPoint(0, 0)).y());
  panel_->setHeaderHeight(state_.insHeaderH());
}

QuestCard* QuestCardHost::floatingCard() const { return floating_; }

// As with the other service setters below, the value is kept for popover cards built later and
// handed to the cards that exist now.
void QuestCardHost::setPlaceServices(const PlaceServices* services) {
  places_ = services;
  if (panel_) panel_->card()->setPlaceServices(services);
  if (floating_) floating_->setPlaceServices(services);
}

void QuestCardHost::setEditServices(QuestEditServices services) {
  edit_ = services;
  if (panel_) panel_->card()->setEditServices(services);
  if (floating_) floating_->setEditServices(services);
}

void QuestCardHost::setAnimationTick(AnimationTick* tick) {
  tick_ = tick;
  if (panel_) panel_->card()->setAnimationTick(tick);
  if (floating_) floating_->setAnimationTick(tick);
}

void QuestCardHost::setLinkServices(const LinkServices* services) {
  links_ = services;
  if (panel_) panel_->card()->setLinkServices(services);
  if (floating_) floating_->setLinkServices(services);
}
