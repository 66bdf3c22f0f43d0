#pragma once
// The invitation that waits for the user's answer, as the quest card shows
// it: answered in place (a Google Calendar event reachable through the
// backend, or an occurrence whose file holds one of the user's addresses on
// a writable calendar), else through the host's own action.
//
// The states belong to one occurrence of one invitation, its identity (the
// quest's id, "|", its start in whole seconds): idle, sending one answer,
// done (the answer given, shown as a confirmation) or failed. A new identity
// starts idle, or done when an answer is already recorded for it; the result
// of a send that arrives after the identity changed is dropped.
//
// After an answer given in place the data behind the card is refreshed so
// that the invitation stops being pending: for Google, the pipeline (one
// forced refresh, folded into a running one) and the store's window; for
// the file, the store's rereads until the quest shows the answer. Those
// refreshes outlive the model. Main thread only.

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

#include "calendar/card/quest_card_model.h"
#include "platform/event_store/store_event.h"
#include "rules/calendar/google_calendar_event_target.h"
#include "rules/calendar/invite_rsvp.h"
#include "rules/quest/quest.h"
#include "rules/quest/rpg_mode.h"

class InviteRSVPService;
class QuestStore;

class PendingInviteModel : public QObject {
  Q_OBJECT

 public:
  enum class Phase { idle, sending, done, failed };
  // How the block lets the user answer.
  enum class Answering { direct, host, none };

  // What the block shows: only the confirmation once an answer is known;
  // else the header, the failure line after a failed answer, and the way
  // to answer.
  struct View {
    std::optional<InviteRSVP> confirmation;
    bool failureLine = false;
    Answering answering = Answering::none;
    bool operator==(const View&) const = default;
  };

  // The confirmation line of an answer.
  struct Confirmation {
    QString symbol;
    CardTint tint = CardTint::textDim;
    QString text;
    bool operator==(const Confirmation&) const = default;
  };

  // Both must outlive the model; without the answers service nothing is
  // answered in place.
  PendingInviteModel(QuestStore& store, InviteRSVPService* answers, QObject* parent = nullptr);

  // The occurrence shown; a new identity resets the states, then makes sure
  // the Google events are there to find targets in.
  void show(const Quest& quest, const std::optional<StoreEvent>& occurrence);

  // A Google target for the quest (the store's, else the occurrence's), or
  // an occurrence answerable in its file.
  bool canRSVPDirectly() const;
  // Sends the answer for the shown occurrence; nothing while another is on
  // its way, or without a target nor an occurrence.
  void send(InviteRSVP response);

  const QString& identity() const { return identity_; }
  std::optional<InviteRSVP> sending() const { return sending_; }
  std::optional<InviteRSVP> done() const { return done_; }
  bool failed() const { return failed_; }
  Phase phase() const;
  View view(bool hostCanAnswer) const;

  static Confirmation confirmation(InviteRSVP response, RPGMode mode);
  RPGMode mode() const;

 signals:
  // The states or what the observed services know changed: redraw.
  void changed();

 private:
  QCoro::Task<> warmUp(QString identity);
  QCoro::Task<> deliver(InviteRSVP response, QString identity,
                        std::optional<GoogleCalendarEventTarget> target,
                        std::optional<StoreEvent> occurrence);

  QuestStore& store_;
  InviteRSVPService* answers_;
  std::optional<Quest> quest_;
  std::optional<StoreEvent> occurrence_;
  QString identity_;
  std::optional<InviteRSVP> sending_;
  std::optional<InviteRSVP> done_;
  bool failed_ = false;
};
