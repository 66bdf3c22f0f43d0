#include "calendar/screen/invite_toast_model.h"

#include "data/quest_store.h"

InviteToastModel::InviteToastModel(QuestStore& store, QObject* parent) : QObject(parent), store_(store) {
  connect(&store_, &QuestStore::inviteToastChanged, this, [this] {
    restartWait();
    emit changed();
  });
  restartWait();
}

std::optional<QString> InviteToastModel::text() const { return store_.inviteToast(); }

bool InviteToastModel::isFailure(const QString& text) {
  return text.startsWith(QStringLiteral("Échec")) ||
         text.startsWith(QStringLiteral("Invitation non envoyée"));
}

void InviteToastModel::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  restartWait();
}

void InviteToastModel::restartWait() {
  if (wait_) store_.scheduler().cancel(wait_);
  wait_ = 0;
  if (!active_ || !store_.inviteToast()) return;
  wait_ = store_.scheduler().after(kShownFor, this, [this] {
    wait_ = 0;
    store_.setInviteToast(std::nullopt);
  });
}
