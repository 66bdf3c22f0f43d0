/*
 * Plans quest notices, withdraws them, and turns a click or button on a notice into an answer to
 * an invitation, an opened link or a raised window. A pass reads the centre and the preferences
 * first, plans on a worker from that copy, then adds the result in slices. After each wait it
 * compares its number with passes_ and stops if a newer pass has begun. withheld_ carries
 * cancellations into a pass still under way, while catchUpDone_ and delivered_ tell the next plan
 * what has already rung. Button names, identifier prefixes and payload keys are plain strings that
 * the sending and the answering methods must spell alike.
 */
#include "data/desktop_quest_notifier.h"

#include <QCoroFuture>
#include <QPointer>
#include <QPromise>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include "data/integration_sources.h"
#include "data/invite_rsvp_service.h"
#include "platform/threads/worker_pool.h"
#include "platform/url_opener/url_opener.h"
#include "rules/calendar/display_preferences.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/quest/invite_rsvp_lore.h"

namespace {

const QString kInvitePrefix = QStringLiteral("invite_");
// Starts with kInvitePrefix too, so a search for pending invitations has to rule this prefix out
// as well.
const QString kInviteDonePrefix = QStringLiteral("invite_done_");
const QString kClosingPrefix = QStringLiteral("closing_");

// The French text serves as both the key and the fallback, so rewording it here also changes the
// key its translations are looked up by.
QString localized(const char* french) { return Loc::string(french, french); }

// The names must match the button identifiers given in categories(). No value means the action is
// not an answer, and respond() goes on to its other cases.
std::optional<InviteRSVP> answerOf(const QString& action) {
  if (action == QLatin1String("INVITE_ACCEPT")) return InviteRSVP::accepted;
  if (action == QLatin1String("INVITE_TENTATIVE")) return InviteRSVP::tentative;
  if (action == QLatin1String("INVITE_DECLINE")) return InviteRSVP::declined;
  return std::nullopt;
}

// A key that is absent or holds another type gives no value; an empty string counts as present and
// is returned.
std::optional<QString> text(const QJsonObject& payload, const char* key) {
  const QJsonValue value = payload.value(QLatin1String(key));
  if (!value.isString()) return std::nullopt;
  return value.toString();
}

// The invitation key's start: the seconds after its last "|".
std::optional<Instant> keyStart(const QString& key) {
  // "evt|1741770000" gives 1741770000. A key without "|" is a single piece and is itself tried as
  // a number, so "G" gives no start.
  const QStringList pieces = key.split(u'|', Qt::SkipEmptyParts);
  if (pieces.isEmpty()) return std::nullopt;
  bool ok = false;
  const double seconds = pieces.last().toDouble(&ok);
  if (!ok) return std::nullopt;
  return Instant::fromUnixSeconds(seconds);
}

}  // namespace

DesktopQuestNotifier::DesktopQuestNotifier(NotificationCenter& center, const Clock& clock,
                                           Scheduler& scheduler, const Preferences& preferences,
                                           const AppFolders* folders, QObject* parent)
    : QObject(parent),
      center_(center),
      clock_(clock),
      scheduler_(scheduler),
      preferences_(preferences),
      delivered_(folders, clock) {
  // With `this` as the context, both connections end with the notifier. The task respond() returns
  // is not awaited here; responseHandled tells when it has ended.
  connect(&center_, &NotificationCenter::responded, this,
          [this](const NotificationResponse& response) { respond(response); });
  // Each reminder delivered is one no later pass delivers again.
  connect(&center_, &NotificationCenter::delivered, this, [this](const NotificationRequest& notice) {
    // The start is needed beside the key because the record drops its entries by start; a notice
    // without a numeric "startsAt" is not recorded.
    const QJsonValue startsAt = notice.payload.value(QLatin1StringView("startsAt"));
    if (const auto key = QuestNotificationPlan::deliveryKeyOf(notice); key && startsAt.isDouble())
      delivered_.add(*key, Instant::fromUnixSeconds(startsAt.toDouble()).toDateTime());
  });
}

// The titles are looked up in the language current at the call. respond() compares these
// identifiers literally, and "DODGE" has no branch there: it does nothing beyond emitting
// responseHandled.
QList<NotificationCategory> DesktopQuestNotifier::categories() {
  return {
      {QuestNotificationPlan::kCombatCategory,
       {{QStringLiteral("COMBAT"), localized("Combattre ⚔️")},
        {QStringLiteral("DODGE"), localized("Esquiver 🥷")}}},
      {QuestNotificationPlan::kInviteCategory,
       {{QStringLiteral("INVITE_ACCEPT"), InviteRSVPLore::acceptAction()},
        {QStringLiteral("INVITE_TENTATIVE"), InviteRSVPLore::tentativeAction()},
        {QStringLiteral("INVITE_DECLINE"), InviteRSVPLore::declineAction()}}},
  };
}

void DesktopQuestNotifier::bootstrap() {
  if (!center_.exists()) return;
  center_.setCategories(categories());
  // Nothing to authorise here; the question only wakes the server up.
  center_.askServerPresent([](bool) {});
}

QCoro::Task<> DesktopQuestNotifier::scheduleEpicNotifications(QList<Quest> quests,
                                                              QHash<QString, QUrl> joinURLs,
                                                              QHash<QString, QList<qint64>> offsetsByQuest,
                                                              std::optional<DateInterval> coverage,
                                                              QSet<QString> wholeDays) {
  if (!center_.exists()) co_return;
  QPointer<DesktopQuestNotifier> self(this);
  // Taking a number makes this the latest pass; an older one still waiting sees the difference
  // when it resumes and ends.
  const qint64 pass = ++passes_;
  // A pass that takes over from another keeps what was withheld so far: its quests may have been
  // read before the reminder was cancelled, and clearing here would let that reminder return.
  if (!passUnderWay_) withheld_.clear();
  passUnderWay_ = true;
  QuestNotificationPlan::Input input;
  input.quests = std::move(quests);
  input.joinURLs = std::move(joinURLs);
  input.offsetsByQuest = std::move(offsetsByQuest);
  input.coverage = coverage;
  // The centre belongs to the main thread, so its lists are copied into the input before the
  // worker starts.
  input.pending = center_.pendingRequests();
  for (const NotificationRequest& shown : center_.deliveredNotifications())
    input.delivered.insert(shown.identifier);
  // catchUpDone_ covers this run of the program; the record read next also covers earlier runs.
  input.catchUpDone = catchUpDone_;
  input.rung = delivered_.keys();
  // An unset preference counts as off, and the flyby callback is then not called.
  if (preferences_.boolValue(QStringLiteral("menagerieEnabled")).value_or(false) && flownQuests_)
    input.flown = flownQuests_();
  input.now = clock_.now();
  input.titleMode = calendarTitleModeOrEpic(preferences_.stringValue(calendarTitleModeKey()));
  input.wholeDays = std::move(wholeDays);
  input.zone = clock_.timeZone();
  // What the pass replaces goes first: none of it fires while the pass is
  // planned, only to be planned again.
  center_.removePending(QuestNotificationPlan::withdrawnFrom(input.pending, input.coverage));

  // Read on this thread and set again inside the worker, so that the texts of the plan come out in
  // the caller's language. The input is moved into the worker: nothing after that may read it.
  const std::optional<QString> language = Loc::currentLanguage();
  QFuture<QuestNotificationPlan::Pass> planning = WorkerPool::run([input = std::move(input), language] {
    Loc::LanguageScope scope(language);
    return QuestNotificationPlan::plan(input);
  });
  // Waiting on a QFuture<void> over the same work leaves the result in `planning`, from where
  // takeResult() moves it out instead of copying a long list.
  const QFuture<void> planned(planning);
  co_await planned;
  // `self` is tested first, since passes_ is a member and may be read only while the notifier
  // lives.
  if (!self || pass != passes_) co_return;
  const QuestNotificationPlan::Pass result = planning.takeResult();
  // Marked after the check above: a pass that was overtaken marks nothing, so the newer one can
  // still plan those catch-ups.
  for (const QString& id : result.caughtUp) catchUpDone_.insert(id);
  qsizetype next = 0;
  while (next < result.requests.size()) {
    // The first slice goes in without a turn. With 600 requests the pass adds 256, waits, adds
    // 256, waits, then adds the last 88.
    if (next > 0) {
      QFuture<void> turn = nextTurn();
      co_await turn;
      if (!self || pass != passes_) co_return;
    }
    const qsizetype end = std::min(next + kSlice, result.requests.size());
    for (; next < end; ++next) {
      // withheld_ is consulted at the moment of adding, so a cancellation made between two slices
      // still counts.
      const NotificationRequest& request = result.requests.at(next);
      if (!withheld_.contains(request.identifier)) center_.add(request);
    }
  }
  // Reached by the pass that was not overtaken. One that was returns earlier and leaves the flag
  // set, because the newer pass still relies on it.
  passUnderWay_ = false;
}

QFuture<void> DesktopQuestNotifier::nextTurn() {
  // Dropped with the notifier: the promise then ends unfinished and the
  // waiting pass resumes to find the notifier gone.
  auto promise = std::make_shared<QPromise<void>>();
  // The promise is shared because QPromise can be moved but not copied, and a lambda holding it
  // directly could not be copied either.
  promise->start();
  QFuture<void> done = promise->future();
  scheduler_.after(Scheduler::Duration(0), this, [promise] { promise->finish(); });
  return done;
}

void DesktopQuestNotifier::cancelReminder(const Quest& quest, qint64 offsetMinutes) {
  if (!center_.exists()) return;
  // Named by the quest alone (the pass held no other occurrence of it, so
  // this is the one), or with its start.
  const QStringList ids{QuestNotificationPlan::reminderId(quest.id, offsetMinutes),
                        QuestNotificationPlan::reminderId(quest, offsetMinutes)};
  // A reminder may be pending already or still wait in a later slice. removePending() handles the
  // first case and withheld_ the second; with no pass under way nothing is waiting and nothing is
  // noted.
  if (passUnderWay_)
    for (const QString& id : ids) withheld_.insert(id);
  center_.removePending(ids);
}

QCoro::Task<> DesktopQuestNotifier::scheduleEveningCall(std::optional<QDateTime> at) {
  if (!center_.exists()) co_return;
  // Calls for any day are withdrawn before `at` is looked at, so passing no time, or one already
  // reached, cancels the evening call.
  QStringList calls;
  for (const NotificationRequest& request : center_.pendingRequests())
    if (request.identifier.startsWith(kClosingPrefix)) calls.append(request.identifier);
  center_.removePending(calls);
  if (!at || *at <= clock_.now()) co_return;
  NotificationRequest call;
  // The day is the one in the clock's zone: 23:30 UTC on 12 March 2025 is 00:30 on the 13th in
  // Paris and gives "closing_2025-03-13".
  call.identifier = kClosingPrefix + at->toTimeZone(clock_.timeZone()).toString(QStringLiteral("yyyy-MM-dd"));
  call.title = localized("🕯 Le grimoire t'attend");
  call.body = localized(
      "Ta journée s'achève, héros. Rejoue-la sur ton iPhone et ferme le chapitre — il t'attend dans "
      "l'app-switcher.");
  call.fireAt = *at;
  center_.add(call);
}

QCoro::Task<> DesktopQuestNotifier::purgeStaleInvites(QSet<QString> validKeys, DateInterval coverage) {
  if (!center_.exists()) co_return;
  // An invitation is stale when its key is not among the valid ones and its start lies in the
  // coverage, both ends included, or cannot be read. One that starts outside stays, because
  // validKeys speaks for the coverage alone.
  const auto stale = [&](const QList<NotificationRequest>& requests) {
    QStringList out;
    for (const NotificationRequest& request : requests) {
      const QString& id = request.identifier;
      if (!id.startsWith(kInvitePrefix) || id.startsWith(kInviteDonePrefix)) continue;
      const QString key = id.mid(kInvitePrefix.size());
      if (validKeys.contains(key)) continue;
      const std::optional<Instant> start = keyStart(key);
      if (!start || (coverage.start <= *start && *start <= coverage.end)) out.append(id);
    }
    return out;
  };
  center_.removePending(stale(center_.pendingRequests()));
  center_.removeDelivered(stale(center_.deliveredNotifications()));
}

void DesktopQuestNotifier::postInvitation(const NotificationRequest& notice) {
  if (!center_.exists()) return;
  center_.add(notice);
}

// Writes the payload that answerInvitation() reads back from the notice. "startsAt" must stay a
// number, as the reader ignores other types, and an absent option leaves its key out rather than
// storing an empty one.
QJsonObject DesktopQuestNotifier::inviteUserInfo(const Quest& quest, const QString& key,
                                                 const std::optional<GoogleCalendarEventTarget>& googleTarget,
                                                 const std::optional<QString>& externalIdentifier) {
  QJsonObject info{{QStringLiteral("questId"), quest.id},
                   {QStringLiteral("inviteKey"), key},
                   {QStringLiteral("startsAt"), quest.startDate.unixSeconds()}};
  if (externalIdentifier) info.insert(QStringLiteral("externalId"), *externalIdentifier);
  if (googleTarget) {
    info.insert(QStringLiteral("googleCalendarId"), googleTarget->calendarId);
    info.insert(QStringLiteral("googleEventId"), googleTarget->eventId);
  }
  return info;
}

void DesktopQuestNotifier::fireRSVP(const QString& inviteeName, RSVPStatus status, const QString& questTitle,
                                    const QString& key) {
  if (!center_.exists()) return;
  NotificationRequest notice;
  // Named by the key alone, so a later answer under the same key replaces the earlier notice.
  notice.identifier = QStringLiteral("rsvp_") + key;
  switch (status) {
    case RSVPStatus::accepted:
      notice.title = Format::format(Loc::string("rsvpNotice.accepted.title", "🤝 %@ rejoint l'aventure !"),
                                    {inviteeName});
      notice.body = Format::format(
          Loc::string("rsvpNotice.accepted.body", "Réponse à « %@ » : accepté. Un compagnon de plus."),
          {questTitle});
      break;
    case RSVPStatus::declined:
      notice.title = Format::format(Loc::string("rsvpNotice.declined.title", "%@ ne sera pas de la quête"),
                                    {inviteeName});
      notice.body = Format::format(Loc::string("rsvpNotice.declined.body", "Réponse à « %@ » : décliné."),
                                   {questTitle});
      break;
    case RSVPStatus::tentative:
      notice.title =
          Format::format(Loc::string("rsvpNotice.tentative.title", "%@ hésite encore"), {inviteeName});
      notice.body = Format::format(Loc::string("rsvpNotice.tentative.body", "Réponse à « %@ » : peut-être."),
                                   {questTitle});
      break;
    // Returns before the add below: there is no answer to tell.
    case RSVPStatus::needsAction:
      return;
  }
  center_.add(notice);
}

void DesktopQuestNotifier::fireInviteOutcome(std::optional<InviteRSVP> answer, const QString& questTitle,
                                             const QString& key) {
  if (!center_.exists()) return;
  NotificationRequest notice;
  notice.identifier = kInviteDonePrefix + key;
  notice.body = questTitle;
  if (!answer) {
    notice.title = InviteRSVPLore::failed();
  } else if (*answer == InviteRSVP::accepted) {
    // Acceptance alone is worded by narrative mode; without a callback the default-constructed
    // mode is used.
    const RPGMode mode = responses_.narrativeMode ? responses_.narrativeMode() : RPGMode{};
    notice.title = InviteRSVPLore::strings(mode).accepted;
  } else {
    notice.title = *answer == InviteRSVP::tentative ? InviteRSVPLore::tentativeConfirmed()
                                                    : InviteRSVPLore::declinedConfirmed();
  }
  center_.add(notice);
}

QCoro::Task<> DesktopQuestNotifier::respond(NotificationResponse response) {
  // Copied first because answerInvitation() takes the response by move, while the signal at the
  // end still needs both.
  const QString identifier = response.identifier;
  const QString action = response.action;
  if (const auto answer = answerOf(action)) {
    co_await answerInvitation(*answer, std::move(response));
  } else if (action == QLatin1String("COMBAT") ||
             action == QLatin1String(NotificationCenter::kDefaultAction)) {
    // The button raises the window and opens the link; a plain click opens the link alone.
    if (action == QLatin1String("COMBAT") && responses_.raiseWindow)
      responses_.raiseWindow(response.activationToken);
    const std::optional<QString> link = text(response.payload, "joinURL");
    // A link without a scheme, such as "meet.example/a", is relative and is not opened.
    const QUrl url(link.value_or(QString()), QUrl::StrictMode);
    if (link && url.isValid() && !url.isRelative() && responses_.urlOpener) responses_.urlOpener->open(url);
  }
  // Emitted after the awaited answer, refresh and reload, and also for an action that matched no
  // branch.
  emit responseHandled(identifier, action);
}

QCoro::Task<> DesktopQuestNotifier::answerInvitation(InviteRSVP answer, NotificationResponse response) {
  // A reference into the by-value parameter, which lives in the coroutine's frame and so stays
  // valid across the waits below.
  const QJsonObject& payload = response.payload;
  const std::optional<GoogleCalendarEventTarget> target =
      GoogleCalendarEventTarget::fromNotificationUserInfo(payload.toVariantMap());
  const std::optional<QString> externalId = text(payload, "externalId");
  std::optional<QDateTime> start;
  if (const QJsonValue at = payload.value(QStringLiteral("startsAt")); at.isDouble())
    start = Instant::fromUnixSeconds(at.toDouble()).toDateTime();
  // Without a key a fresh UUID is used, so the outcome notice has an identifier of its own and
  // replaces no other.
  const QString key =
      text(payload, "inviteKey").value_or(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
  const QString questTitle = response.subtitle;

  bool sent = false;
  // Without a service `sent` stays false and the user gets the failure notice. Google's ids lead
  // straight to the event; otherwise the service has the external identifier and the start to go
  // by.
  if (InviteRSVPService* service = responses_.invitationAnswers) {
    if (target)
      sent = co_await service->respond(answer, *target, key);
    else
      sent = co_await service->respond(answer, externalId, start);
  }
  // Posted before the refresh and the reload, so the user does not wait for them to learn the
  // outcome.
  fireInviteOutcome(sent ? std::optional(answer) : std::nullopt, questTitle, key);
  if (!sent) co_return;
  // Only Google's answer changes what the pipeline fetches; a forced refresh
  // asked during a running one costs one more run, never a second at once.
  if (target && responses_.integrations) co_await responses_.integrations->refresh(true);
  // Comes after the refresh has ended, so that the window reloads over what it fetched.
  if (responses_.reloadWindow) co_await responses_.reloadWindow();
}

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_desktop_quest_notifier.cpp"
