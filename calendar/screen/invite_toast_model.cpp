/*
 * Keeps no copy of the toast text: it reads the store, and each change signal from the store
 * restarts the wait. When the wait ends, nullopt is written back to the store, so the clearing
 * reaches listeners by the same signal as a new text.
 */
#include "calendar/screen/invite_toast_model.h"

#include <algorithm>

#include "data/quest_store.h"

InviteToastModel::InviteToastModel(QuestStore& store, QObject* parent) : QObject(parent), store_(store) {
  connect(&store_, &QuestStore::inviteToastChanged, this, [this] {
    restartWait();
    emit changed();
  });
  // Covers a text already in the store at construction.
  restartWait();
}

std::optional<QString> InviteToastModel::text() const { return store_.inviteToast(); }

bool InviteToastModel::isError(const QString& text) {
  // Fragments must be lower-case, as they are matched against lowered text.
  static const QStringList fragments = {QStringLiteral("échec"),       QStringLiteral("erreur"),
                                        QStringLiteral("non envoyée"), QStringLiteral("invalide"),
                                        QStringLiteral("failed"),      QStringLiteral("error"),
                                        QStringLiteral("not sent"),    QStringLiteral("invalid")};
  const QString lower = text.toLower();
  return std::any_of(fragments.cbegin(), fragments.cend(),
                     [&lower](const QString& fragment) { return lower.contains(fragment); });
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
    // Forgotten before the store is written, because that write leads back into restartWait(),
    // which would otherwise cancel the task now running.
    wait_ = 0;
    store_.setInviteToast(std::nullopt);
  });
}
