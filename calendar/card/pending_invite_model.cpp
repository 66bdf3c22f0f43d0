#include "calendar/card/pending_invite_model.h"

#include <QPointer>

#include "data/invite_rsvp_service.h"
#include "data/quest_store.h"
#include "rules/quest/invite_rsvp_lore.h"

namespace {

// The invitation answered through Google no longer waits in the pipeline
// once it is fetched again; the store's window then takes it in.
QCoro::Task<> refreshAfterGoogleAnswer(QPointer<QuestStore> store) {
  if (!store) co_return;
  // Folded into a running refresh as one more forced pass.
  QCoro::Task<> pipeline = store->integrations().refresh(true);
  co_await pipeline;
  if (!store) co_return;
  const std::optional<DateInterval> interval = store->currentInterval();
  if (!interval) co_return;
  QCoro::Task<> reload = store->load(*interval, store->currentLabel());
  co_await reload;
}

}  // namespace

PendingInviteModel::PendingInviteModel(QuestStore& store, InviteRSVPService* answers, QObject* parent)
    : QObject(parent), store_(store), answers_(answers) {
  // What the services learn can turn the host's button into the three
  // answers (a Google event found, a calendar made writable).
  if (answers_) connect(answers_, &InviteRSVPService::respondedChanged, this, &PendingInviteModel::changed);
  connect(&store_.integrations(), &IntegrationSources::itemsChanged, this, &PendingInviteModel::changed);
}

void PendingInviteModel::show(const Quest& quest, const std::optional<StoreEvent>& occurrence) {
  quest_ = quest;
  occurrence_ = occurrence;
  const QString identity = QuestCardModel::pendingInviteIdentity(quest);
  if (identity == identity_) return;
  identity_ = identity;
  sending_.reset();
  failed_ = false;
  done_.reset();
  if (!answers_) {
    emit changed();
    return;
  }
  if (const std::optional<GoogleCalendarEventTarget> target = store_.googleTarget(quest))
    done_ = answers_->optimisticResponse(*target, identity);
  else if (occurrence)
    done_ = answers_->optimisticResponse(*occurrence);
  emit changed();
  warmUp(identity);
}

QCoro::Task<> PendingInviteModel::warmUp(QString identity) {
  QPointer<PendingInviteModel> self(this);
  QCoro::Task<> warming = answers_->warmUpIfNeeded();
  co_await warming;
  // The Google events may now name a target: redraw, unless the card moved on.
  if (self && identity_ == identity) emit self->changed();
}

bool PendingInviteModel::canRSVPDirectly() const {
  if (!quest_ || !answers_) return false;
  if (store_.googleTarget(*quest_)) return true;
  if (!occurrence_) return false;
  return answers_->googleTarget(*occurrence_) || answers_->canAnswerInFile(*occurrence_);
}

void PendingInviteModel::send(InviteRSVP response) {
  if (!quest_ || !answers_) return;
  const std::optional<GoogleCalendarEventTarget> target = store_.googleTarget(*quest_);
  if (!target && !occurrence_) return;
  if (sending_) return;
  sending_ = response;
  failed_ = false;
  emit changed();
  deliver(response, identity_, target, occurrence_);
}

QCoro::Task<> PendingInviteModel::deliver(InviteRSVP response, QString identity,
                                          std::optional<GoogleCalendarEventTarget> target,
                                          std::optional<StoreEvent> occurrence) {
  QPointer<PendingInviteModel> self(this);
  QPointer<QuestStore> store(&store_);
  const Quest quest = *quest_;
  bool ok = false;
  if (target) {
    QCoro::Task<bool> answering = answers_->respond(response, *target, identity);
    ok = co_await answering;
  } else {
    // The occurrence as it was when the answer was given.
    QCoro::Task<bool> answering = answers_->respond(response, *occurrence);
    ok = co_await answering;
  }
  // A card that now shows another occurrence keeps that one's states.
  if (self && identity_ == identity) {
    sending_.reset();
    if (ok)
      done_ = response;
    else
      failed_ = true;
    emit changed();
  }
  if (!ok) co_return;
  // The data behind the card follows the answer even when the card has
  // moved on or closed meanwhile; these refreshes run on their own, and
  // their failures leave the confirmation in place.
  if (target)
    refreshAfterGoogleAnswer(store);
  else if (store)
    store->refreshAfterCalendarResponse(quest);
}

PendingInviteModel::Phase PendingInviteModel::phase() const {
  if (done_) return Phase::done;
  if (sending_) return Phase::sending;
  if (failed_) return Phase::failed;
  return Phase::idle;
}

PendingInviteModel::View PendingInviteModel::view(bool hostCanAnswer) const {
  View view;
  if (done_) {
    view.confirmation = done_;
    return view;
  }
  view.failureLine = failed_;
  // A failed answer leaves the host's way for the rest of this occurrence.
  if (!failed_ && canRSVPDirectly())
    view.answering = Answering::direct;
  else if (hostCanAnswer)
    view.answering = Answering::host;
  return view;
}

RPGMode PendingInviteModel::mode() const { return store_.syncedMode(); }

PendingInviteModel::Confirmation PendingInviteModel::confirmation(InviteRSVP response, RPGMode mode) {
  switch (response) {
    case InviteRSVP::accepted:
      return {QStringLiteral("checkmark.seal.fill"), CardTint::primary,
              InviteRSVPLore::strings(mode).accepted};
    case InviteRSVP::declined:
      return {QStringLiteral("shield.lefthalf.filled"), CardTint::textDim,
              InviteRSVPLore::declinedConfirmed()};
    case InviteRSVP::tentative:
      break;
  }
  return {QStringLiteral("checkmark.seal.fill"), CardTint::textDim, InviteRSVPLore::tentativeConfirmed()};
}
