/*
 * Turns RSVP answers into what the card shows, and keeps a refresh from running twice at once.
 * press() starts run(), a coroutine that raises the flag, awaits the action and lowers the flag
 * again, after a failure too, with a signal at both changes.
 */
#include "calendar/card/app_invitees_model.h"

#include <QPointer>
#include <algorithm>

#include "app/ui/localized.h"
#include "rules/core/format.h"

namespace AppInvitees {

Badge rsvpBadge(RSVPStatus status) {
  switch (status) {
    case RSVPStatus::accepted:
      return {QStringLiteral("checkmark.circle.fill"), CardTint::primary, localized("a accepté")};
    case RSVPStatus::declined:
      return {QStringLiteral("xmark.circle.fill"), CardTint::ember, localized("a refusé")};
    case RSVPStatus::tentative:
      return {QStringLiteral("questionmark.circle.fill"), CardTint::amber, localized("peut-être")};
    case RSVPStatus::needsAction:
      break;
  }
  return {QStringLiteral("clock.fill"), CardTint::textFaint, localized("en attente")};
}

QString answeredCount(const QList<RSVPEntry>& entries) {
  const qint64 answered = std::count_if(entries.cbegin(), entries.cend(), [](const RSVPEntry& e) {
    return e.status != RSVPStatus::needsAction;
  });
  return Format::format(localized("%lld/%lld ont répondu"), {answered, qint64(entries.size())});
}

QString shownName(const RSVPEntry& entry) {
  return entry.name && !entry.name->isEmpty() ? *entry.name : entry.email;
}

}  // namespace AppInvitees

void RSVPRefresh::press() {
  if (refreshing_ || !action_) return;
  // The coroutine takes its own copy, so a setAction() during a run can't destroy the callable in
  // use.
  run(action_);
}

QCoro::Task<> RSVPRefresh::run(Action action) {
  // The object may be deleted while the action is awaited; the pointer is then null and no member
  // may be touched.
  QPointer<RSVPRefresh> self(this);
  refreshing_ = true;
  emit refreshingChanged(true);
  try {
    QCoro::Task<> refreshing = action();
    co_await refreshing;
  } catch (...) {
    // The answers stay as they were; the button is free again.
  }
  if (!self) co_return;
  refreshing_ = false;
  emit refreshingChanged(false);
}
