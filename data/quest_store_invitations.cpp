/*
 * Sends e-mail invitations for events and brings the invitees' answers back. Sending finds or
 * creates a registry record, builds the calendar text and passes both to the relay; the record's
 * uid and token are later used to fetch the answers. Those fetches are started for one quest or
 * for all records, announce changed answers and write them to the registry, from which the list of
 * invitees is drawn. A last part, separate from the relay, rereads the calendar after the user has
 * answered an invitation until the answer shows. The work runs in coroutines that check the store
 * still exists after each wait.
 */
#include <QCollator>
#include <QCoroFuture>
#include <QLocale>
#include <QPointer>
#include <QPromise>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

#include "data/invite_registry.h"
#include "data/quest_store.h"
#include "rules/calendar/icalendar.h"
#include "rules/calendar/invite_sender.h"
#include "rules/calendar/rsvp_token.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "rules/quest/invite_lore.h"

// E-mail invitations go out through the relay when an event with invitees is
// created or edited; the record of each is written before anything is sent,
// so that an unchanged list of invitees never mails them twice.

namespace {

// For one quest being refreshed; the pass over all records waits longer, and a forced refresh
// ignores it.
constexpr qint64 kRefreshThrottleSeconds = 60;
constexpr qint64 kPollThrottleSeconds = 90;
// Waits between rereadings of the calendar, each starting after the one before: 32 seconds in all,
// plus the time the reloads take.
constexpr int kRetryDelaysSeconds[] = {1, 2, 3, 5, 8, 13};
// Starts less than this far apart are taken for the same occurrence, so a small shift of the start
// does not hide the quest.
constexpr double kSameOccurrenceSeconds = 60;

// The toast of a failed sending; its English keeps "failed", by which the
// toast knows it for an error.
QString failureToast(const QString& why) {
  return Format::format(Loc::string("questStore.invite.failed", "Échec de l'envoi de l'invitation : %@"),
                        {why});
}

// The source of new uids and tokens. The token goes into the reply address and is needed to fetch
// answers, so it is drawn from the system's generator, not a seeded one.
quint64 systemDraw() { return QRandomGenerator::system()->generate64(); }

QStringList addresses(const QList<CalendarInvitee>& invitees) {
  QStringList out;
  for (const CalendarInvitee& i : invitees) out.append(i.email);
  return out;
}

QStringList addresses(const QList<SentInvitee>& invitees) {
  QStringList out;
  for (const SentInvitee& i : invitees) out.append(i.email);
  return out;
}

// Fetched less than `seconds` ago; a fetch time in the future counts as recent.
bool fetchedWithin(const InviteRecord& record, const QDateTime& now, qint64 seconds) {
  // `secsTo` is negative for a future fetch time and so falls below the limit. A record never
  // fetched is not recent.
  return record.lastFetched && record.lastFetched->secsTo(now) < seconds;
}

// Why the invitation text could not be written, as the user reads it.
QString refusalText(const ICalendar::Refusal& refusal, const CalendarInvite& invite) {
  // Shows the very value that was refused, so the user can find it among what was entered.
  switch (refusal.field) {
    case ICalendar::RefusedField::inviteeEmail:
      // `value()` gives an empty invitee for an index out of range, where `at()` would assert.
      return invite.invitees.value(refusal.inviteeIndex).email;
    case ICalendar::RefusedField::organizerSentBy:
      return invite.organizerSentBy.value_or(QString());
    case ICalendar::RefusedField::organizerEmail:
      return invite.organizerEmail;
    case ICalendar::RefusedField::uid:
      return invite.uid;
    case ICalendar::RefusedField::dates:
      // Dates have no single text to show, so they fall through to the general wording.
      break;
  }
  return Loc::string("questStore.invite.badDates", "dates invalides");
}

QString displayText(const RSVPEntry& entry) { return entry.name ? *entry.name : entry.email; }

}  // namespace

// Blank notes count as none: without a link they give no value, with one they give the link line
// alone. Notes " A " with a link give "A", an empty line, then the link line.
std::optional<QString> QuestStore::notesAppendingMeetingURL(const std::optional<QString>& notes,
                                                            const std::optional<QUrl>& meetingURL) {
  const QString trimmed = Text::trimWhitespaceAndNewlines(notes.value_or(QString()));
  if (!meetingURL) {
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
  }
  const QString line = Format::format(Loc::string("questStore.invite.meetingLine", "Google Meet : %@"),
                                      {meetingURL->toString(QUrl::FullyEncoded)});
  return trimmed.isEmpty() ? line : trimmed + QStringLiteral("\n\n") + line;
}

// Works in a fixed order: clean the addresses, compare them with the last sending, write the
// record, check the settings, build the calendar text, send. Every stop after the comparison
// leaves a toast saying why; the earlier ones are silent.
QCoro::Task<> QuestStore::sendInvitations(Invitation invitation) {
  if (!invitations_ || !invitationRelay_) co_return;
  QPointer<QuestStore> self(this);
  // Addresses as the user entered them, trimmed; a blank one is no address.
  QList<CalendarInvitee> invitees;
  // Taken by value, as the address is trimmed in place.
  for (CalendarInvitee invitee : invitation.invitees) {
    invitee.email = Text::trimWhitespaceAndNewlines(invitee.email);
    if (!invitee.email.isEmpty()) invitees.append(invitee);
  }
  // Stored with the record even when an identifier is known, so the invitation can also be found
  // by title and start.
  const QString fallbackKey = InviteRecord::fallbackKeyFor(invitation.title, invitation.start);
  // With neither an identifier nor leave to search by title and start, no lookup is made and the
  // invitation counts as new.
  const std::optional<InviteRecord> existing =
      invitation.eventIdentifier || invitation.findByFallbackKey
          ? invitations_->record(invitation.eventIdentifier,
                                 invitation.findByFallbackKey ? std::optional(fallbackKey) : std::nullopt)
          : std::nullopt;
  const QSet<QString> sentBefore =
      existing ? InviteResendPolicy::normalizedSet(addresses(existing->sentInvitees)) : QSet<QString>();
  // The same people as last time: nothing goes out, whatever else changed.
  if (InviteResendPolicy::normalizedSet(addresses(invitees)) == sentBefore) co_return;

  // A known record keeps its uid and token, so answers are still fetched under the same pair after
  // the list of invitees changes.
  const QString uid = existing ? existing->uid : RSVPToken::newUID(systemDraw);
  const QString token = existing ? existing->token : RSVPToken::newToken(10, systemDraw);
  QList<SentInvitee> sent;
  for (const CalendarInvitee& i : invitees) sent.append({i.email, i.name});
  invitations_->upsert(uid, token, invitation.eventIdentifier, invitation.title, fallbackKey, sent,
                       existing ? existing->sequence : 0);

  const InviteSender::Settings settings = invitationRelay_->settings();
  // Checked after the record is written, so the record exists even when a missing setting stops
  // the sending.
  switch (settings.missing()) {
    case InviteSender::Settings::Missing::relay:
      // A build without a relay: nothing the user can set changes that.
      setInviteToast(Loc::string("questStore.invite.noRelay",
                                 "Invitation non envoyée. Les invitations par e-mail ne sont pas "
                                 "disponibles dans cette version."));
      co_return;
    case InviteSender::Settings::Missing::organizerEmail:
      // The address is set in the week's side panel, under its own title.
      setInviteToast(Loc::string("questStore.invite.noOrganizer",
                                 "Invitation non envoyée : renseigne ton e-mail dans la section "
                                 "« INVITATIONS » du panneau (touche \\)."));
      co_return;
    case InviteSender::Settings::Missing::nothing:
      break;
  }
  CalendarInvite invite;
  invite.uid = uid;
  invite.title = invitation.title;
  invite.start = invitation.start;
  invite.end = invitation.end;
  invite.isAllDay = invitation.allDay;
  invite.location = invitation.location;
  invite.description = invitation.description;
  invite.organizerName = settings.organizerName;
  // The organiser's address is built from the token, so that replies go to the relay's mail domain
  // and can be matched to this record. The user's own address goes in as the sender on the
  // organiser's behalf.
  invite.organizerEmail = InviteSender::replyAddress(token, settings.mailDomain);
  invite.organizerSentBy = settings.organizerEmail;
  invite.invitees = invitees;
  invite.sequence = 0;
  // Gives either the text or a refusal, never both; the refusal is dealt with first, which is what
  // makes the later `std::get<QString>` valid.
  const auto ics = ICalendar::request(invite, clock_.now(), clock_.timeZone());
  // An address that would add a line to the mail or the invitation is
  // refused here, before the relay sees anything.
  if (const auto* refusal = std::get_if<ICalendar::Refusal>(&ics)) {
    setInviteToast(failureToast(refusalText(*refusal, invite)));
    co_return;
  }

  InviteSender::SendPayload payload;
  // Can be dereferenced because the switch above let through only settings with nothing missing;
  // the endpoint below relies on the same check.
  payload.organizerEmail = *settings.organizerEmail;
  payload.organizerName = settings.organizerName;
  payload.subject = QStringLiteral("Invitation : ") + invitation.title;
  payload.ics = std::get<QString>(ics);
  payload.uid = uid;
  payload.token = token;
  payload.eventTitle = invitation.title;
  payload.whenLabel = InviteSender::frenchWhen(invitation.start, invitation.end, invitation.allDay,
                                               Loc::currentLanguage(), clock_.timeZone());
  // An empty location is left unset, so the payload has either a real place or none.
  if (invitation.location && !invitation.location->isEmpty()) payload.location = invitation.location;
  payload.lore = InviteLore::line(invitation.title);
  for (const CalendarInvitee& i : invitees) payload.invitees.append({i.email, i.name});

  QCoro::Task<std::optional<QString>> sending = invitationRelay_->send(payload, *settings.endpoint);
  // The text is a failure reason; no value means the relay took the invitation.
  const std::optional<QString> failure = co_await sending;
  if (!self) co_return;
  if (failure)
    setInviteToast(failureToast(*failure));
  else if (invitees.size() == 1)
    setInviteToast(Format::format(Loc::string("questStore.invite.sentOne", "Invitation envoyée à %@."),
                                  {invitees.first().email}));
  else
    setInviteToast(
        Format::format(Loc::string("questStore.invite.sentMany", "Invitations envoyées à %d personnes."),
                       {qint64(invitees.size())}));
}

// For a newly saved event: start, end, place and link come from the saved event, title, notes and
// invitees from what the user edited.
QCoro::Task<> QuestStore::inviteToCreated(EditedEvent edited, StoreEvent saved,
                                          std::optional<QString> identifier) {
  if (edited.invitees.isEmpty()) co_return;
  // An empty identifier would be looked up as if it were a real one; without it the invitation is
  // treated as new.
  if (identifier && identifier->isEmpty()) identifier.reset();
  std::optional<QUrl> link;
  if (saved.url) link = QUrl(*saved.url);
  QCoro::Task<> inviting =
      sendInvitations(Invitation{edited.title, notesAppendingMeetingURL(edited.notes, link), edited.allDay,
                                 edited.invitees, identifier, saved.start, saved.end, saved.location, false});
  co_await inviting;
}

// Gives the registry both ways to find the record, identifier and title with start. Refreshing and
// listing go through here, so both look at the same record for a quest.
std::optional<InviteRecord> QuestStore::inviteRecord(const Quest& quest) const {
  if (!invitations_) return std::nullopt;
  // The quest's event as the calendar knows it; a quest whose event is not
  // found is known by its title and start only.
  std::optional<QString> identifier;
  const QString id = eventIdentifier(quest);
  // The loaded window is asked first, with the exact occurrence; the calendar store is asked only
  // when it isn't there.
  if (rawEvents_.contains(occurrenceKey(id, quest.startDate)))
    identifier = id;
  else if (const std::optional<StoreEvent> event = calendarStore_.event(id))
    identifier = event->identifier;
  return invitations_->record(identifier,
                              InviteRecord::fallbackKeyFor(quest.rawTitle, quest.startDate.toDateTime()));
}

// Does nothing for a quest without a record. The signal is emitted even when the fetch brought
// nothing.
QCoro::Task<> QuestStore::refreshRSVP(Quest quest, bool force) {
  QPointer<QuestStore> self(this);
  const std::optional<InviteRecord> record = inviteRecord(quest);
  if (!record) co_return;
  if (!force && fetchedWithin(*record, clock_.now(), kRefreshThrottleSeconds)) co_return;
  QCoro::Task<> fetched = fetchAndApply(*record, quest.rawTitle);
  co_await fetched;
  if (self) emit invitationsChanged();
}

QList<RSVPEntry> QuestStore::appInviteEntries(const Quest& quest) const {
  const std::optional<InviteRecord> record = inviteRecord(quest);
  if (!record) return {};
  // One entry per lower-cased address: the invitees as placeholders, then
  // every stored answer over them (or beside them, for someone not invited).
  QList<RSVPEntry> entries;
  // Maps a lower-cased address to its place in `entries`.
  QHash<QString, qsizetype> at;
  const auto put = [&](const RSVPEntry& entry) {
    const QString key = entry.email.toLower();
    if (const auto it = at.constFind(key); it != at.constEnd()) {
      // Replaces the entry where it stands, so the places held in `at` stay right.
      entries[*it] = entry;
      return;
    }
    at.insert(key, entries.size());
    entries.append(entry);
  };
  // Invitees must go in before the answers, as a later entry replaces an earlier one: "Bob@x"
  // invited and "bob@x" answered leave one line, the answer.
  for (const SentInvitee& invitee : record->sentInvitees) put(RSVPEntry{invitee.email, invitee.name});
  for (const RSVPEntry& entry : record->rsvp) put(entry);

  // Names are ordered by the rules of the app's language, ignoring case, not by character codes.
  QCollator collator{QLocale(Loc::currentLanguage())};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(entries.begin(), entries.end(), [&](const RSVPEntry& a, const RSVPEntry& b) {
    const bool aAnswered = a.status != RSVPStatus::needsAction;
    const bool bAnswered = b.status != RSVPStatus::needsAction;
    // Those who have answered come first; the name decides only within each group, and stable
    // sorting keeps equal names in the order they were added.
    if (aAnswered != bAnswered) return aAnswered;
    return collator.compare(displayText(a), displayText(b)) < 0;
  });
  return entries;
}

// Fetches one record at a time, each awaited before the next, and skips those with nobody invited,
// an entry for every invitee, or a recent fetch.
QCoro::Task<> QuestStore::pollAllRSVP() {
  if (!invitations_) co_return;
  QPointer<QuestStore> self(this);
  // The loop walks its own list, since `fetchAndApply` writes to the registry while it runs.
  const QList<InviteRecord> records = invitations_->allRecords();
  for (const InviteRecord& record : records) {
    if (record.sentInvitees.isEmpty()) continue;
    QSet<QString> answered;
    for (const RSVPEntry& entry : record.rsvp) answered.insert(entry.email.toLower());
    const bool everyoneHeard =
        std::all_of(record.sentInvitees.cbegin(), record.sentInvitees.cend(),
                    [&](const SentInvitee& i) { return answered.contains(i.email.toLower()); });
    if (everyoneHeard) continue;
    // The clock is read again for each record, as the fetches before it took time.
    if (fetchedWithin(record, clock_.now(), kPollThrottleSeconds)) continue;
    const QString title = record.title.value_or(Loc::string("questStore.invite.defaultTitle", "ta quête"));
    QCoro::Task<> fetched = fetchAndApply(record, title);
    co_await fetched;
    if (!self) co_return;
  }
  // Emitted once at the end, not per record, and also when every record was skipped.
  emit invitationsChanged();
}

// Compares the fetched answers with those in the record passed in, announces the differences, then
// stores the new ones. A failed fetch ends before both, so the stored answers stay as they were
// and nobody is notified.
QCoro::Task<> QuestStore::fetchAndApply(InviteRecord record, QString questTitle) {
  if (!invitations_ || !invitationRelay_) co_return;
  QPointer<QuestStore> self(this);
  QCoro::Task<std::optional<RSVPRecord>> reading = invitationRelay_->fetchAnswers(record.uid, record.token);
  const std::optional<RSVPRecord> fetched = co_await reading;
  if (!self || !fetched) co_return;
  QHash<QString, RSVPStatus> previous;
  for (const RSVPEntry& entry : record.rsvp) {
    const QString key = entry.email.toLower();
    // Where addresses differ only in case, the first entry's status is the one compared.
    if (!previous.contains(key)) previous.insert(key, entry.status);
  }
  for (const RSVPEntry& entry : fetched->invitees) {
    if (entry.status == RSVPStatus::needsAction) continue;
    const QString email = entry.email.toLower();
    // Only a change is announced: accepted before and accepted now is silent, accepted then
    // declined is not. Someone with no earlier entry counts as changed.
    if (const auto known = previous.constFind(email); known != previous.cend() && *known == entry.status)
      continue;
    // The last argument joins uid, address and status, so a changed answer gets a different
    // identifier from the one before it.
    notifier_.fireRSVP(displayText(entry), entry.status, questTitle,
                       record.uid + QLatin1Char('_') + email + QLatin1Char('_') + toString(entry.status));
  }
  invitations_->applyRSVP(record.uid, fetched->invitees, fetched->sequence, clock_.now());
}

// Turns the scheduler's callback into something a coroutine can await.
QFuture<void> QuestStore::pause(std::chrono::milliseconds delay) {
  // Dropped with the store: the promise then ends unfinished and the waiting
  // task resumes to find the store gone.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> done = promise->future();
  // A `QPromise` can't be copied, so the callback shares it. Once this method returns, the
  // callback alone keeps it alive.
  scheduler_.after(delay, this, [promise] { promise->finish(); });
  return done;
}

// Rereads the calendar up to six times and stops as soon as the occurrence no longer needs a
// response. If that never shows, it ends without a message.
QCoro::Task<> QuestStore::refreshAfterCalendarResponse(Quest quest) {
  QPointer<QuestStore> self(this);
  for (const int delay : kRetryDelaysSeconds) {
    QFuture<void> waited = pause(std::chrono::seconds(delay));
    co_await waited;
    if (!self) co_return;
    // The calendar is read afresh: the answer was written behind its back.
    calendarStore_.reset();
    // With no window loaded there is nothing to reload, but the quests held are still checked.
    if (currentInterval_) {
      QCoro::Task<> reload = reloadCurrentWindow();
      co_await reload;
      if (!self) co_return;
    }
    // Three results: no value when the occurrence isn't in the list, false when it still waits for
    // an answer, true when it is answered.
    const auto answered = [&](const QList<Quest>& quests) -> std::optional<bool> {
      for (const Quest& q : quests)
        if (q.id == quest.id && std::abs(q.startDate.secondsSince(quest.startDate)) < kSameOccurrenceSeconds)
          return !q.needsResponse;
      return std::nullopt;
    };
    std::optional<bool> found = answered(quests_);
    // The all-day list is searched only when the timed one lacks the quest; one found there but
    // unanswered is not looked for again.
    if (!found) found = answered(allDayQuests_);
    // A quest found in neither list counts as not yet answered, so the next, longer wait follows.
    if (found.value_or(false)) co_return;
  }
}
