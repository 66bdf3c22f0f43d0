#pragma once
// The invitees of the invitation this app sent for a quest, as the card
// lists them: each answer's badge, how many answered, and the refresh of the
// answers, which runs one at a time (a press while one runs is ignored).

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "calendar/card/quest_card_model.h"
#include "rules/calendar/rsvp_entry.h"

namespace AppInvitees {

// The mark of an answer: a symbol of the icon catalogue, its colour, a
// short label.
struct Badge {
  QString symbol;
  CardTint tint = CardTint::textFaint;
  QString label;
  bool operator==(const Badge&) const = default;
};

Badge rsvpBadge(RSVPStatus status);
// "2/3 ont répondu": a maybe counts as an answer.
QString answeredCount(const QList<RSVPEntry>& entries);
// The name when there is one, else the address, as written.
QString shownName(const RSVPEntry& entry);

}  // namespace AppInvitees

class RSVPRefresh : public QObject {
  Q_OBJECT

 public:
  using Action = std::function<QCoro::Task<>()>;

  using QObject::QObject;

  // What a press runs; none means the section has no refresh button.
  void setAction(Action action) { action_ = std::move(action); }
  bool hasAction() const { return bool(action_); }
  // True from a press until the action it started has returned.
  bool isRefreshing() const { return refreshing_; }
  // Starts the action unless one started here is still running.
  void press();

 signals:
  void refreshingChanged(bool refreshing);

 private:
  QCoro::Task<> run(Action action);

  Action action_;
  bool refreshing_ = false;
};
