#pragma once
// Answers the invitations the user received, once per occurrence.
//
// An occurrence of the user's calendar files is answered in its own file:
// the user's attendee (the first with one of the user's own addresses) gets
// the answer as participation status, for that occurrence only, and the
// server the folder syncs with sends the reply. Without such an attendee or
// a writable calendar, the answer goes through the backend to the Google
// event behind the occurrence. Every answer that went through is kept
// ("invite-rsvp.responded.v1"), so that it shows at once and is never sent
// twice, until seven days after the occurrence.
//
// Answer keys: "google|<calendar>|<event>|<occurrence key>" for a known
// Google event, or "<external identifier>|<start in whole seconds>" (the
// identifier is the iCalendar UID; "0" without a start). Answers for one key
// are sent one after the other; an answer equal to the one on its way shares
// its outcome. Main thread only; file work runs on a worker.

#include <QCoroTask>
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

#include "data/google_calendar_rsvp_responding.h"
#include "data/integration_sources.h"
#include "data/invitation_file_answer.h"
#include "platform/clock/clock.h"
#include "platform/event_store/event_store.h"
#include "platform/preferences/preferences.h"
#include "rules/calendar/google_calendar_event_target.h"
#include "rules/calendar/invite_rsvp.h"

class InviteRSVPService : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kRespondedKey = "invite-rsvp.responded.v1";
  // What Google appends to an event id to make the UID it reports.
  static constexpr const char* kGoogleEventDomainKey = "invite-rsvp.googleEventDomain";
  static constexpr const char* kDefaultGoogleEventDomain = "google.com";
  static constexpr qint64 kKeptSeconds = 7 * 24 * 3600;
  // How far a Google event's start may be from the occurrence's.
  static constexpr qint64 kOccurrenceToleranceSeconds = InvitationFileAnswer::kStartToleranceSeconds;

  // Restores the kept answers: those of occurrences that started more than
  // seven days ago, those without a start and values that are no answer are
  // dropped, and the preference is rewritten when anything was.
  InviteRSVPService(GoogleCalendarRSVPResponding& backend, Preferences& preferences, const Clock& clock,
                    EventStore& calendars, IntegrationSources& sources, QObject* parent = nullptr);

  // Answers the Google event; true when the answer is recorded (sent now, by
  // an identical request on its way, or earlier).
  QCoro::Task<bool> respond(InviteRSVP answer, GoogleCalendarEventTarget target, QString occurrenceKey);
  // Answers the occurrence with this UID that starts within 120 s of the
  // start: in its file when it can be, else through Google. False without an
  // identifier, when no Google event is found, or when the write failed.
  QCoro::Task<bool> respond(InviteRSVP answer, std::optional<QString> externalIdentifier,
                            std::optional<QDateTime> startDate);
  // Answers this occurrence (found again by its identifier): in its file
  // when it can be, else through Google.
  QCoro::Task<bool> respond(InviteRSVP answer, StoreEvent occurrence);

  // Whether the occurrence can be answered in its file: one of its attendees
  // has one of the user's own addresses and its calendar is writable (read
  // from the store's list of calendars).
  bool canAnswerInFile(const StoreEvent& occurrence) const;

  std::optional<InviteRSVP> optimisticResponse(const GoogleCalendarEventTarget& target,
                                               const QString& occurrenceKey) const;
  // None without a UID.
  std::optional<InviteRSVP> optimisticResponse(const StoreEvent& occurrence) const;

  // The Google event behind an occurrence, among the events of the last
  // sync: those with a calendar whose iCalUID is the identifier, or whose id
  // and "@<domain>" is; the one starting within 120 s of the start, else the
  // first awaiting an answer, else the first.
  std::optional<GoogleCalendarEventTarget> googleTarget(const std::optional<QString>& externalIdentifier,
                                                        const std::optional<QDateTime>& startDate) const;
  std::optional<GoogleCalendarEventTarget> googleTarget(const StoreEvent& occurrence) const;

  // Syncs Google Calendar when it is connected and holds no events yet.
  QCoro::Task<> warmUpIfNeeded();

  const QHash<QString, InviteRSVP>& responded() const { return responded_; }

  static QString respondedKey(const QString& externalIdentifier, const std::optional<QDateTime>& startDate);
  static QString googleKey(const GoogleCalendarEventTarget& target, const QString& occurrenceKey);

 signals:
  void respondedChanged();

 private:
  struct Flight {
    InviteRSVP answer;
    QUuid token;
    QFuture<bool> outcome;
  };
  // One request per key at a time: waits for the one on its way (sharing its
  // outcome when it carries the same answer), then sends unless the answer
  // is already recorded.
  using Send = std::function<QCoro::Task<bool>()>;
  QCoro::Task<bool> enqueue(QString key, InviteRSVP answer, Send send);
  QCoro::Task<> fly(QString key, InviteRSVP answer, QUuid token, std::optional<QFuture<bool>> previous,
                    Send send, std::shared_ptr<QPromise<bool>> outcome);
  QCoro::Task<bool> sendToGoogle(QString key, InviteRSVP answer, GoogleCalendarEventTarget target);
  // The file route, then the Google route when the file is not for it.
  QCoro::Task<bool> answerExternal(QString key, InviteRSVP answer, std::optional<StoreEvent> known,
                                   std::optional<QString> externalIdentifier, std::optional<QDateTime> start);
  void record(const QString& key, InviteRSVP answer);
  void persistResponded();
  void restoreResponded();

  GoogleCalendarRSVPResponding& backend_;
  Preferences& preferences_;
  const Clock& clock_;
  EventStore& calendars_;
  IntegrationSources& sources_;
  QHash<QString, InviteRSVP> responded_;
  QHash<QString, Flight> sendChain_;
};
