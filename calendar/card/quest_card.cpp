/*
 * Shows one quest as a column that rebuild() makes anew: a header band, then either the read rows
 * and blocks or the edit form, with the action buttons at the end. The inputs say what is shown,
 * editing_ picks the mode, and host_ decides whether the end of an edit leads back to read mode or
 * asks the host to dismiss the card. An edit works on fields_, seeded by enterEdit() and compared
 * with a baseline for the dirty flag, until save() hands an event to the store. Signals, questions
 * and store calls may end with the card deleted, so what runs after them relies on copies and on a
 * QPointer. The models behind the location and the pending invitation live longer than one body,
 * which lets a redraw keep their states.
 */
#include "calendar/card/quest_card.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/ui/divider.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/key_names.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "calendar/card/action_button.h"
#include "calendar/card/action_row.h"
#include "calendar/card/app_invitees_model.h"
#include "calendar/card/app_invitees_section.h"
#include "calendar/card/card_popovers.h"
#include "calendar/card/card_rows.h"
#include "calendar/card/chips_row.h"
#include "calendar/card/filled_card_button.h"
#include "calendar/card/join_block.h"
#include "calendar/card/link_block.h"
#include "calendar/card/location_block.h"
#include "calendar/card/note_images_block.h"
#include "calendar/card/pending_invite_block.h"
#include "calendar/card/pending_invite_model.h"
#include "calendar/card/quest_card_question.h"
#include "calendar/card/quest_edit_form.h"
#include "data/quest_store.h"
#include "platform/preferences/preferences.h"
#include "rules/calendar/time_travel_keys.h"
#include "rules/core/loc.h"

namespace {

// A rectangle filled with one colour pair of the theme.
class Band : public QWidget {
 public:
  Band(ColorPair fill, QWidget* parent) : QWidget(parent), fill_(fill) {}

 protected:
  // The colour pair is resolved at each paint, so the band holds no colour that could go stale.
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::color(fill_, this)); }

 private:
  ColorPair fill_;
};

// Both arguments are taken by value and live in the coroutine's frame, because the card that
// started the refresh may be gone before it ends.
QCoro::Task<> refreshAnswers(QPointer<QuestStore> store, Quest quest) {
  if (!store) co_return;
  QCoro::Task<> refreshing = store->refreshRSVP(quest, true);
  co_await refreshing;
}

}  // namespace

QuestCard::QuestCard(QuestStore& store, Preferences& preferences, QTimeZone zone,
                     std::function<QDateTime()> now, QWidget* parent)
    : QWidget(parent),
      store_(store),
      preferences_(preferences),
      zone_(std::move(zone)),
      now_(std::move(now)),
      rsvpRefresh_(new RSVPRefresh(this)) {
  setObjectName(QStringLiteral("questCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // These two keys change the zone rows of the read mode. While editing, a rebuild would replace
  // the form under the user's hands, and leaving the form rebuilds anyway.
  connect(&preferences_, &Preferences::changed, this, [this](const QString& key) {
    if ((key == TimeTravelKeys::enabled || key == TimeTravelKeys::zones) && !editing_) rebuild();
  });
  connect(&store_, &QuestStore::invitationsChanged, this, &QuestCard::takeInvitationAnswers);
}

void QuestCard::takeInvitationAnswers() {
  // The answers reach the shown quest's list as soon as they are fetched.
  if (!inputs_ || inputs_->isCreate || editing_) return;
  // The slot is not told which quest the news is for. Comparing the lists keeps the widgets in
  // place when nothing changed for this one.
  QList<RSVPEntry> entries = store_.appInviteEntries(inputs_->quest);
  if (entries == inputs_->appInvitees) return;
  inputs_->appInvitees = std::move(entries);
  rebuild();
}

const std::optional<Quest> QuestCard::quest() const {
  if (!inputs_) return std::nullopt;
  return inputs_->quest;
}

// Opens straight in the form, with no read mode behind it: cancelling or saving then dismisses the
// card. An edit mode that carries no quest falls back to the inputs of a creation.
void QuestCard::showEditor(const EditorMode& mode) {
  host_ = Host::editor;
  if (mode.kind == EditorMode::Kind::edit && mode.quest)
    inputs_ = QuestCardModel::inputsFor(store_, *mode.quest, zone_);
  else
    inputs_ = QuestCardModel::inputsForCreate(store_, mode, now_(), zone_);
  enterEdit();
}

void QuestCard::showQuest(const Quest& quest) { showDetail(QuestCardModel::inputsFor(store_, quest, zone_)); }

// Whatever was typed for the former quest is dropped without a question. The flags change before
// rebuild(), which reads editing_ to choose what it builds.
void QuestCard::showDetail(QuestCardInputs inputs) {
  host_ = Host::detail;
  inputs_ = std::move(inputs);
  setDirty(false);
  setEditing(false);
  rebuild();
}

// No rebuild here: the edit button is there in any case and looks at the callback when it is
// clicked.
void QuestCard::setOnEdit(std::function<void(const Quest&)> onEdit) { onEdit_ = std::move(onEdit); }

// Unlike the edit callback, this one decides whether the share block exists at all, so the read
// mode is built again.
void QuestCard::setOnShare(std::function<void(const Quest&)> onShare) {
  onShare_ = std::move(onShare);
  if (!editing_ && inputs_) rebuild();
}

void QuestCard::setOnAccept(std::function<void(const Quest&)> onAccept) {
  onAccept_ = std::move(onAccept);
  // Only the pending invitation uses this callback; without one to answer there is nothing to
  // redraw.
  if (!editing_ && inputs_ && inputs_->needsResponse) rebuild();
}

// Empty when the host has no way to answer, which the block takes as no button. Otherwise the
// function holds copies of the callback and the quest, so it goes on meaning this quest after the
// card shows another.
std::function<void()> QuestCard::onAccept() const {
  if (!inputs_ || inputs_->isCreate || !onAccept_) return {};
  return [accept = onAccept_, quest = inputs_->quest] { accept(quest); };
}

std::function<void()> QuestCard::onShare() const {
  if (!inputs_ || inputs_->isCreate || !onShare_) return {};
  return [share = onShare_, quest = inputs_->quest] { share(quest); };
}

// Empty for a creation or a quest with nobody invited. The store is held through a QPointer and
// the quest by value, so the action needs nothing of the card when it runs.
std::function<QCoro::Task<>()> QuestCard::onRefreshRSVP() const {
  if (!inputs_ || inputs_->isCreate || inputs_->appInvitees.isEmpty()) return {};
  QPointer<QuestStore> store(&store_);
  return [store, quest = inputs_->quest] { return refreshAnswers(store, quest); };
}

// With the inputs gone, rebuild() puts the old body away and makes no new one.
void QuestCard::clear() {
  host_ = Host::none;
  inputs_.reset();
  setDirty(false);
  setEditing(false);
  rebuild();
}

// Does nothing when the form is already open: entering again would seed the fields anew and lose
// what was typed.
void QuestCard::beginEditing() {
  // A host that edits the event itself leaves the card in read mode.
  if (host_ == Host::detail && !editing_ && !onEdit_) enterEdit();
}

// Leaves without asking, even with unsaved changes; the question belongs to requestClose().
void QuestCard::endEditing() {
  if (host_ == Host::detail && editing_) leaveEdit();
}

void QuestCard::requestClose() {
  if (!editing_) return;
  if (!dirty_) {
    cancel();
    return;
  }
  // The answer may come when the card is deleted or has left the form by another way, so both are
  // checked before cancelling.
  QPointer<QuestCard> self(this);
  QuestCardQuestion::askDiscardOnClose(this, [self] {
    if (self && self->editing_) self->cancel();
  });
}

void QuestCard::keyPressEvent(QKeyEvent* event) {
  // Reached by an Escape that no field of the form took for itself.
  if (editing_ && event->key() == Qt::Key_Escape) {
    // Accepted, so that the key does not travel on to the parent widgets.
    event->accept();
    requestClose();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Takes effect in buildHeader(). While editing the value is only stored, and the next build picks
// it up.
void QuestCard::setHeaderHeight(std::optional<double> height) {
  if (headerHeight_ == height) return;
  headerHeight_ = height;
  if (!editing_) rebuild();
}

void QuestCard::setPlaceServices(const PlaceServices* services) {
  if (places_ == services) return;
  places_ = services;
  delete placeModel_;
  if (!editing_) rebuild();
}

// Empty without place services, while editing, or when the location is no physical place, which
// QuestCardModel decides. rebuild() relies on the same answer to know when the location model has
// served its time.
std::optional<LocationBlockInputs> QuestCard::placeInputs() const {
  if (!places_ || !inputs_ || editing_) return std::nullopt;
  const std::optional<QString> place = QuestCardModel::physicalLocation(inputs_->location);
  if (!place) return std::nullopt;
  // The coordinates come from the event when there is one and it has them; else the block has only
  // the text of the place to go by.
  return LocationBlockInputs{*place, inputs_->occurrence ? inputs_->occurrence->geo : std::nullopt,
                             inputs_->quest.startDate.toDateTime()};
}

void QuestCard::buildLocationBlock(QVBoxLayout* column) {
  const std::optional<LocationBlockInputs> place = placeInputs();
  if (!place) return;
  // The model is kept while its inputs are equal, so a rebuild for another reason, such as a new
  // header height, does not start the search for the place again. A change of place, coordinates
  // or start date makes a new one.
  if (!placeModel_ || placeModel_->inputs() != *place) {
    delete placeModel_;
    placeModel_ = new LocationBlockModel(places_->location, places_->routes, *place, now_, zone_, this);
    placeModel_->start();
  }
  column->addWidget(new LocationBlock(*placeModel_, *places_, body_));
}

void QuestCard::setLinkServices(const LinkServices* services) {
  if (links_ == services) return;
  links_ = services;
  if (!editing_) rebuild();
}

// The blocks follow the order given by readBlocks(). That list must name linearTicket, link and
// join only when the reading holds the matching part, because each is dereferenced here without a
// check. Without link services these three and the screenshots are left out.
void QuestCard::buildReadBlocks(QVBoxLayout* column, const CardReading& reading) {
  for (CardBlock block : QuestCardModel::readBlocks(*inputs_, reading, bool(onShare_))) {
    switch (block) {
      case CardBlock::pendingInvite:
        buildPendingInvite(column);
        break;
      case CardBlock::appInvitees:
        // Set at each build, since the action carries the quest it refreshes and the refresh
        // object itself stays with the card.
        rsvpRefresh_->setAction(onRefreshRSVP());
        column->addWidget(new AppInviteesSection(inputs_->appInvitees, *rsvpRefresh_, tick_, body_));
        break;
      case CardBlock::location:
        buildLocationBlock(column);
        break;
      case CardBlock::linearTicket:
        if (links_) column->addWidget(linearButton(*reading.linear));
        break;
      case CardBlock::screenshots:
        if (links_) column->addWidget(new NoteImagesBlock(reading.screenshots, *links_, body_));
        break;
      case CardBlock::link:
        if (links_) column->addWidget(new LinkBlock(*reading.preview, *links_, body_));
        break;
      case CardBlock::join:
        if (links_) column->addWidget(new JoinBlock(*reading.meeting, links_->urlOpener, body_));
        break;
      case CardBlock::share:
        column->addWidget(shareButton());
        break;
    }
  }
}

void QuestCard::buildPendingInvite(QVBoxLayout* column) {
  // Made when the first pending invitation is shown and kept across rebuilds in read mode, so an
  // answer on its way or a failure is not forgotten by a redraw.
  if (!pendingModel_) {
    pendingModel_ = new PendingInviteModel(store_, store_.invitationAnswers(), this);
  }
  // Comes before the block is made, so the block finds the states of this occurrence. For the same
  // identity it only replaces the quest and the occurrence and leaves the states alone.
  pendingModel_->show(inputs_->quest, inputs_->occurrence);
  column->addWidget(new PendingInviteBlock(*pendingModel_, onAccept(), tick_, body_));
}

QWidget* QuestCard::linearButton(const QUrl& url) {
  auto* button = new FilledCardButton(Loc::string("questCard.linearTicket", "Ouvrir le ticket Linear"),
                                      QStringLiteral("ticket.fill"), QStringLiteral("arrow.up.right"),
                                      Theme::primary, body_);
  button->setObjectName(QStringLiteral("questCard.linear"));
  button->setToolTip(url.toString(QUrl::FullyEncoded));
  // The click holds a reference to the opener and not to links_, which may be replaced; the opener
  // has to outlive the button.
  UrlOpener& opener = links_->urlOpener;
  connect(button, &QAbstractButton::clicked, this, [&opener, url] { opener.open(url); });
  return button;
}

QWidget* QuestCard::shareButton() {
  auto* button = new FilledCardButton(Loc::string("questCard.share", "Partager l'exploit"),
                                      QStringLiteral("square.and.arrow.up"), QString(), Theme::amber, body_);
  button->setObjectName(QStringLiteral("questCard.share"));
  button->setToolTip(Loc::string("questCard.shareHelp", "Partager une carte de cet exploit"));
  // The quest is copied for the click, so the button shares the one it was built for, while the
  // callback is looked up at the time of the click.
  const Quest quest = inputs_->quest;
  connect(button, &QAbstractButton::clicked, this, [this, quest] {
    if (onShare_) onShare_(quest);
  });
  return button;
}

// Built when the chips row asks, from the inputs as they are then. The kind none gives null.
QWidget* QuestCard::chipPopover(ChipHover kind) const {
  switch (kind) {
    case ChipHover::threat:
      return CardPopovers::threat(QuestCardModel::threatScale(inputs_->quest, store_.syncedMode()));
    case ChipHover::xp:
      return CardPopovers::xp(QuestCardModel::xpExplanation(*inputs_));
    case ChipHover::companions:
      return CardPopovers::companions(QuestCardModel::companionsPopover(*inputs_));
    case ChipHover::none:
      break;
  }
  return nullptr;
}

// Emits only on a real change, and after the flag is set, so a slot that asks the card sees the
// new value. setEditing() works the same way.
void QuestCard::setDirty(bool dirty) {
  if (dirty_ == dirty) return;
  dirty_ = dirty;
  emit dirtyChanged(dirty);
}

void QuestCard::setEditing(bool editing) {
  if (editing_ == editing) return;
  editing_ = editing;
  emit editingChanged(editing);
}

// Needs inputs to be set. The fields are seeded before rebuild(), which fills the title and the
// form from them. Two traces of the start are kept: seeded_, from which save() tells the store
// where the edit began, and baseline_, the signature the dirty flag is measured against.
void QuestCard::enterEdit() {
  fields_ = QuestCardModel::seed(*inputs_, zone_, editServices_.invitations);
  seeded_ = fields_;
  baseline_ = fields_.signature();
  // A reason left from an earlier save that wrote nothing would otherwise stand above the new
  // form.
  notice_.clear();
  setDirty(false);
  setEditing(true);
  rebuild();
}

// fields_ is left as it is: the next enterEdit() seeds it again, so nothing typed here comes back.
void QuestCard::leaveEdit() {
  setDirty(false);
  setEditing(false);
  rebuild();
}

// Dirty means different from the start, not touched: a letter typed and then erased gives the
// baseline's signature again, and requestClose() asks nothing.
void QuestCard::fieldsChanged() {
  setDirty(fields_.signature() != baseline_);
  if (saveButton_) saveButton_->setEnabled(fields_.canSave() && !saving_);
}

// The button is null in read mode, since rebuild() clears it and only the form's actions set it.
void QuestCard::setSaving(bool saving) {
  saving_ = saving;
  if (saveButton_) saveButton_->setEnabled(fields_.canSave() && !saving_);
}

// Drops the form without a question. The cancel button comes here directly; requestClose() comes
// here only with nothing to lose or once the user agreed.
void QuestCard::cancel() {
  if (host_ == Host::detail) {
    leaveEdit();
    return;
  }
  setDirty(false);
  emit dismissed();  // last: the screen may delete the card
}

void QuestCard::save() {
  // A second click while the store is still writing does nothing.
  if (!inputs_ || saving_) return;
  // Empty when the fields make no valid event; the form then simply stays open.
  const std::optional<EditedEvent> edited = QuestCardModel::edited(fields_, *inputs_, zone_);
  if (!edited) return;
  // Taken into a local because the code below still needs the store when the card may already be
  // deleted.
  QuestStore* store = &store_;
  if (inputs_->isCreate) {
    // The card closes before anything is written; the write runs in the
    // store and outlives the card.
    const EditedEvent event = *edited;
    const CreationFollower follow = creationFollower_;
    emit saved();
    setDirty(false);
    emit dismissed();  // the screen may delete the card: nothing of it is read after
    QCoro::Task<std::optional<QString>> creation = store->createEvent(event);
    // Without a follower the task object is dropped here, and the creation runs on by itself, as
    // QCoro tasks start at once and do not need their handle to finish.
    if (follow) follow(std::move(creation));
    return;
  }
  // The form stays until the store has answered; the write goes on even
  // when the card is closed meanwhile.
  const Quest quest = inputs_->quest;
  // Worked out from the seeded fields and not from the typed ones: it describes the event as the
  // form first showed it.
  const EditOrigin origin = QuestCardModel::origin(seeded_, *inputs_, zone_);
  QPointer<QuestCard> self(this);
  // Runs now or later, once the question is answered. The write starts before the card is checked,
  // so an answer given for a closed card still reaches the store; only the waiting is tied to the
  // card.
  const auto apply = [self, store, quest, edited = *edited, origin](EventSpan span) {
    QCoro::Task<QuestStore::EditOutcome> edit = store->updateEvent(quest, edited, span, origin);
    if (self) {
      self->setSaving(true);
      self->awaitSave(quest, std::move(edit));
    }
  };
  // A span chosen beforehand wins; else a quest that does not recur is saved as this event alone;
  // only a recurring quest without a preset span brings up the question.
  if (saveSpan_)
    apply(*saveSpan_);
  else if (!store->recurs(quest))
    apply(EventSpan::thisEvent);
  else
    QuestCardQuestion::askEditSpan(this, apply);
}

// `before` is a copy in the coroutine's frame and `self` is taken ahead of the wait: after it the
// card may be gone, and with it everything it held.
QCoro::Task<> QuestCard::awaitSave(Quest before, QCoro::Task<QuestStore::EditOutcome> edit) {
  QPointer<QuestCard> self(this);
  const QuestStore::EditOutcome outcome = co_await std::move(edit);
  if (self) self->finishSave(before, outcome);
}

void QuestCard::finishSave(const Quest& before, const QuestStore::EditOutcome& outcome) {
  // Cleared ahead of the checks below, so that a card that moved on to another quest can save
  // again.
  setSaving(false);
  // The card may have left the form or show another occurrence by now. The write is done in the
  // store all the same, and its result no longer concerns what is on screen.
  if (!editing_ || !inputs_ || !QuestOccurrence::of(before).is(inputs_->quest)) return;
  if (outcome.result == QuestStore::EditResult::gone) {
    // Nothing was written: the form keeps what was typed, and says why.
    notice_ = outcome.notice;
    // The form is built again from fields_, which still holds the typed values, with the notice
    // above it.
    rebuild();
    return;
  }
  // Each signal below may delete the card or put it in another state, so it is checked again after
  // each one before anything of it is read.
  QPointer<QuestCard> self(this);
  if (outcome.quest) emit occurrenceSaved(before, *outcome.quest);
  if (!self) return;
  emit saved();
  if (!self || !editing_) return;
  // When the outcome carries no quest, the read mode comes back on the inputs held before.
  if (host_ == Host::detail) {
    // Back to read mode on the event as it is now.
    if (outcome.quest) inputs_ = QuestCardModel::inputsFor(store_, *outcome.quest, zone_);
    leaveEdit();
    return;
  }
  setDirty(false);
  emit dismissed();  // last: the screen may delete the card
}

void QuestCard::setOnDelete(std::function<void(const Quest&)> onDelete) { onDelete_ = std::move(onDelete); }

// A host with its own callback takes over the whole deletion, the question about a series
// included, and deleted() is not emitted for it.
void QuestCard::remove() {
  if (!inputs_) return;
  if (onDelete_) {
    // Copied because the callback may clear or delete the card, and a reference into the inputs
    // would then dangle.
    const Quest quest = inputs_->quest;
    onDelete_(quest);
    return;
  }
  QuestStore* store = &store_;
  const Quest quest = inputs_->quest;
  QPointer<QuestCard> self(this);
  // deleted() goes out before the store removes anything. A slot may delete the card, so the store
  // and the quest are captured on their own, and the deletion goes on without the card.
  const auto apply = [store, quest, self](EventSpan span) {
    if (self) emit self->deleted(quest);
    store->deleteEvent(quest, span);
  };
  if (!store->recurs(quest))
    apply(EventSpan::thisEvent);
  else
    QuestCardQuestion::askDeleteSpan(this, apply);
}

// Replaces the whole body instead of updating it, so callers set the inputs, the mode, the fields
// and the notice first and call this last.
void QuestCard::rebuild() {
  if (body_) {
    // The keyboard stays with the card rather than running along the focus
    // chain to the next field of the window (the quick add): the screen
    // takes it back when the card closes.
    if (QWidget* focused = QApplication::focusWidget(); focused && body_->isAncestorOf(focused))
      setFocus(Qt::OtherFocusReason);
    // Hidden now and deleted later, since a click on a button of this very body can lead here, as
    // the edit button does through enterEdit(); deleting it at once would destroy the button
    // inside its own signal.
    body_->hide();
    body_->deleteLater();
  }
  // It belonged to the old body; fieldsChanged() and setSaving() must not reach for it any more.
  saveButton_ = nullptr;
  // The place block goes with the read mode or the place, the pending
  // block's states with the block; after the old body, which still points
  // at them until its own deferred deletion.
  const auto retire = [](auto& model) {
    if (model) model->deleteLater();
    model = nullptr;
  };
  if (!placeInputs()) retire(placeModel_);
  // Entering the form retires the model too, so after an edit the invitation starts again from
  // what the answering service has recorded.
  if (!inputs_ || editing_ || !inputs_->needsResponse) retire(pendingModel_);
  if (!inputs_) return;
  body_ = new QWidget(this);
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  buildHeader(column);
  column->addWidget(new Divider(Qt::Horizontal, 0.4, body_));
  // The form's fields scroll under its buttons, which stay in view however
  // short the card's room is.
  QScrollArea* fieldsScroll = editing_ ? new QScrollArea(body_) : nullptr;
  // Made without a parent for the scroll area, which takes ownership in setWidget(); in read mode
  // the body owns it from the start.
  auto* content = new QWidget(fieldsScroll ? nullptr : body_);
  auto* stack = new QVBoxLayout(content);
  // While editing, the buttons sit in a layout of their own with 10 above them, so 4 is enough
  // under the fields; in read mode the buttons are part of this stack and need the full 16.
  stack->setContentsMargins(16, 16, 16, editing_ ? 4 : 16);
  stack->setSpacing(12);
  // Read once: the rows and the blocks share it.
  const CardReading reading = editing_ ? CardReading{} : QuestCardModel::reading(*inputs_);
  if (editing_)
    buildForm(stack);
  else
    buildReadRows(stack, reading);
  // Present in both modes; the popovers are made by the callback only when the row asks for one.
  stack->addWidget(new ChipsRow(
      QuestCardModel::chips(*inputs_, editing_), [this](ChipHover kind) { return chipPopover(kind); },
      content));
  if (!editing_) buildReadBlocks(stack, reading);
  if (fieldsScroll) {
    fieldsScroll->setObjectName(QStringLiteral("questCard.fields"));
    fieldsScroll->setWidgetResizable(true);
    fieldsScroll->setFrameShape(QFrame::NoFrame);
    fieldsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the ground painted by the card show through behind the fields.
    fieldsScroll->viewport()->setAutoFillBackground(false);
    // Its height is what the card has left: never what the fields would
    // like, so the card as a whole never outgrows its room.
    fieldsScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    // Takes up spare height inside the scroll area, so that a short form stays at the top.
    stack->addStretch(1);
    fieldsScroll->setWidget(content);
    column->addWidget(fieldsScroll, 1);
    auto* actions = new QVBoxLayout;
    actions->setContentsMargins(16, 10, 16, 16);
    buildActions(actions);
    column->addLayout(actions);
  } else {
    buildActions(stack);
    column->addWidget(content);
    // The same for the read mode: the room left over goes below the actions.
    column->addStretch(1);
  }
  // The cast holds because the constructor gave the card a QVBoxLayout.
  static_cast<QVBoxLayout*>(layout())->addWidget(body_);
}

void QuestCard::buildHeader(QVBoxLayout* column) {
  const Quest& quest = inputs_->quest;
  auto* band = new Band(Theme::cardElevated, body_);
  band->setObjectName(QStringLiteral("questCard.header"));
  auto* layout = new QVBoxLayout(band);
  layout->setContentsMargins(14, 14, 14, 14);
  layout->setSpacing(4);
  auto* line = new QHBoxLayout;
  line->setSpacing(7);
  line->addWidget(
      new PixelSpriteView(QStringLiteral("archetype_") + quest.archetypeId, quest.emoji, 24, band), 0,
      Qt::AlignVCenter);
  QString subtitle;
  if (editing_) {
    auto* title = new QLineEdit(fields_.title, band);
    title->setObjectName(QStringLiteral("questCard.title"));
    title->setPlaceholderText(Loc::string("questCard.titlePlaceholder", "Nom de la quête…"));
    title->setFont(Theme::display(16));
    title->setFrame(false);
    // Connected after the field got its text, so the seeded title does not count as a change. The
    // title is edited here, apart from the form, and shares fields_ with it.
    connect(title, &QLineEdit::textChanged, this, [this](const QString& text) {
      fields_.title = text;
      fieldsChanged();
    });
    line->addWidget(title, 1);
    subtitle = inputs_->isCreate ? Loc::string("questCard.newQuest", "Nouvelle quête")
                                 : Loc::string("questCard.realTitle", "Le titre réel de la quête");
  } else {
    // The quest's name, then the event's own title as written.
    auto* title = new ThemedText(quest.name, Theme::display(16), Theme::text, band);
    title->setObjectName(QStringLiteral("questCard.title"));
    title->setWordWrap(true);
    title->setMaximumLines(2);
    title->setSizePolicy(QSizePolicy::Ignored,
                         QSizePolicy::Preferred);  // wraps to the column instead of widening it
    line->addWidget(title, 1);
    subtitle = inputs_->isCreate ? Loc::string("questCard.newQuest", "Nouvelle quête") : quest.rawTitle;
  }
  layout->addLayout(line);
  // An event without a title of its own gets no empty line.
  if (!subtitle.isEmpty()) {
    auto* sub = new ThemedText(subtitle, Theme::body(12, true), Theme::textDim, band);
    sub->setObjectName(QStringLiteral("questCard.subtitle"));
    sub->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // one line, cut
    layout->addWidget(sub);
  }
  // Height added to match the toolbar goes below the lines, which stay at the top of the band.
  layout->addStretch(1);
  // At least level with the toolbar; never shorter than its own lines.
  if (headerHeight_) band->setMinimumHeight(int(*headerHeight_));
  column->addWidget(band);
}

// The day and the schedule are always shown; the other rows depend on what the detail text holds.
// The time travel preferences are read here at each build, which is why a change to them rebuilds
// the card.
void QuestCard::buildReadRows(QVBoxLayout* column, const CardReading& reading) {
  const QuestDetailText text =
      QuestCardModel::detail(*inputs_, reading, QuestCardModel::ttResolved(preferences_), zone_);
  auto* rows = new QVBoxLayout;
  rows->setSpacing(10);
  rows->addWidget(CardRows::row(QStringLiteral("calendar"), text.day, Theme::textDim, body_));
  rows->addWidget(CardRows::row(QStringLiteral("clock.fill"), text.schedule, Theme::textDim, body_));
  for (const QString& zoneRow : text.zoneRows)
    rows->addWidget(CardRows::row(QStringLiteral("globe"), zoneRow, Theme::textFaint, body_));
  if (text.place)
    rows->addWidget(CardRows::row(QStringLiteral("mappin.and.ellipse"), *text.place, Theme::textDim, body_));
  if (text.meetingLink)
    rows->addWidget(CardRows::row(QStringLiteral("video.fill"), *text.meetingLink, Theme::textDim, body_));
  if (text.notes)
    rows->addWidget(CardRows::row(QStringLiteral("note.text"), *text.notes, Theme::textDim, body_));
  if (text.notesCut) {
    QWidget* cut =
        CardRows::row(QStringLiteral("ellipsis.circle"),
                      Loc::string("questCard.notesCut",
                                  "Notes trop longues, coupées ici : « Éditer » les montre en entier."),
                      Theme::textFaint, body_);
    cut->setObjectName(QStringLiteral("questCard.notesCut"));
    // Relies on row() putting a ThemedText in the widget it returns: the result is used unchecked.
    // The text is dimmed this way along with its icon.
    cut->findChild<ThemedText*>()->setColor(Theme::textFaint);
    rows->addWidget(cut);
  }
  if (text.reminder)
    rows->addWidget(CardRows::row(QStringLiteral("bell.fill"), *text.reminder, Theme::textDim, body_));
  if (text.recurrence)
    rows->addWidget(CardRows::row(QStringLiteral("repeat"), *text.recurrence, Theme::textDim, body_));
  column->addLayout(rows);
}

void QuestCard::buildForm(QVBoxLayout* column) {
  if (!notice_.isEmpty()) {
    auto* notice = new ThemedText(notice_, Theme::body(12, true), Theme::ember, body_);
    notice->setObjectName(QStringLiteral("questCard.notice"));
    notice->setWordWrap(true);
    notice->setSizePolicy(QSizePolicy::Ignored,
                          QSizePolicy::Preferred);  // wraps to the column instead of widening it
    column->addWidget(notice);
  }
  // A copy, so the fallbacks below apply to this form only. What the host provided wins, and a
  // later change of the card's places or tick still counts at the next build.
  QuestEditServices services = editServices_;
  // Stays null when neither the host nor the card has a place service.
  if (!services.location && places_) services.location = &places_->location;
  if (!services.scheduler) services.scheduler = &store_.scheduler();
  if (!services.tick) services.tick = tick_;
  auto* form = new QuestEditForm(fields_, *inputs_, zone_, services, body_);
  // The signal brings no values: the form works on the card's own fields_, and fieldsChanged()
  // reads them there.
  connect(form, &QuestEditForm::changed, this, &QuestCard::fieldsChanged);
  column->addWidget(form);
}

void QuestCard::buildActions(QVBoxLayout* column) {
  ActionButton* first = nullptr;
  ActionButton* second = nullptr;
  if (editing_) {
    first = new ActionButton(Loc::string("questCard.cancel", "Annuler"), QStringLiteral("xmark"), QString(),
                             Theme::textDim, false, body_);
    first->setObjectName(QStringLiteral("questCard.cancel"));
    connect(first, &QAbstractButton::clicked, this, &QuestCard::cancel);
    second = new ActionButton(Loc::string("questCard.save", "Enregistrer"), QStringLiteral("checkmark"),
                              QString(), Theme::primary, true, body_);
    second->setObjectName(QStringLiteral("questCard.save"));
    // The starting state only; fieldsChanged() and setSaving() keep it up to date through
    // saveButton_.
    second->setEnabled(fields_.canSave());
    connect(second, &QAbstractButton::clicked, this, &QuestCard::save);
    saveButton_ = second;
  } else {
    first = new ActionButton(Loc::string("questCard.edit", "Éditer"), QStringLiteral("pencil"),
                             QStringLiteral("E"), Theme::primary, false, body_);
    first->setObjectName(QStringLiteral("questCard.edit"));
    // The callback is looked up at the click, so one set after this build is used as well.
    connect(first, &QAbstractButton::clicked, this, [this] {
      // A host that edits the event itself gets it; else the card's form.
      if (onEdit_ && inputs_)
        onEdit_(inputs_->quest);
      else
        enterEdit();
    });
    second = new ActionButton(Loc::string("questCard.delete", "Supprimer"), QStringLiteral("trash"),
                              KeyNames::of(QKeySequence(Qt::Key_Delete)), Theme::ember, false, body_);
    second->setObjectName(QStringLiteral("questCard.delete"));
    // Goes through remove(), which asks about the series or leaves it all to the host; the button
    // itself decides nothing.
    connect(second, &QAbstractButton::clicked, this, &QuestCard::remove);
  }
  auto* row = new ActionRow(first, second, body_);
  row->setObjectName(QStringLiteral("questCard.actions"));
  column->addWidget(row);
}

void QuestCard::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Theme::color(Theme::card, this)); }
