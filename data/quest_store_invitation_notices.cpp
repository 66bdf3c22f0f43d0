// The notices of the invitations waiting for the user's answer: each
// occurrence is announced once (the first pass on a machine only records
// what is pending then), with answer buttons when the answer can be given
// from the notice, and notices of invitations no longer pending go.
#include <QLocale>

#include "data/desktop_quest_notifier.h"
#include "data/invite_rsvp_service.h"
#include "data/quest_store.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/quest/invite_rsvp_lore.h"
#include "rules/quest/quest_display_title.h"

namespace {

// The list holds `inviteKey` strings. Renaming this preference would lose them while the primed
// flag stayed true, so invitations already announced would be announced again.
const QString kSeenKey = QStringLiteral("invite-notice.seen.v1");
// Kept apart from the seen list because an empty list can't tell a first pass from a later one
// with nothing pending.
const QString kPrimedKey = QStringLiteral("invite-notice.primed.v1");
constexpr qint64 kSeenKeptSeconds = 7 * 24 * 3600;

// The date follows a fixed pattern, while the time takes the locale's short form. Converting to
// the zone comes first, since it can change the day as well as the hour.
QString formattedStart(const Instant& start, const QTimeZone& zone) {
  const QDateTime local = start.toDateTime().toTimeZone(zone);
  const QLocale locale;
  return locale.toString(local.date(), QStringLiteral("d MMM yyyy")) + u' ' +
         locale.toString(local.time(), QLocale::ShortFormat);
}

// Keys whose start (after the last "|") is less than seven days back.
QStringList pruned(const QSet<QString>& seen, const QDateTime& now) {
  // A double, to compare with the parsed key without a cast.
  const double cutoff = double(now.toSecsSinceEpoch() - kSeenKeptSeconds);
  QStringList kept;
  for (const QString& key : seen) {
    // An id may itself contain "|", so only the last piece is read as the start: "a|b|500" gives
    // 500.
    const QStringList pieces = key.split(u'|', Qt::SkipEmptyParts);
    bool ok = false;
    const double seconds = pieces.isEmpty() ? 0 : pieces.last().toDouble(&ok);
    // A key whose last piece is no number is dropped, and so is one exactly seven days old, as the
    // comparison is strict.
    if (ok && seconds > cutoff) kept.append(key);
  }
  // A `QSet` has no fixed order; sorting makes the stored list the same for the same keys.
  kept.sort();
  return kept;
}

}  // namespace

// The start is part of the key, so two occurrences sharing an id are announced separately.
// Fractions are cut towards zero: 86400.5 gives 86400 and -1.5 gives -1.
QString QuestStore::inviteKey(const DayEvent& event) {
  return event.id + u'|' + QString::number(qint64(std::trunc(event.startDate.unixSeconds())));
}

QCoro::Task<> QuestStore::announcePendingInvitations(QList<DayEvent> among, RPGMode mode,
                                                     DateInterval window) {
  // The store may be destroyed while this coroutine is suspended, so `self` is tested after each
  // `co_await` before any member is touched.
  QPointer<QuestStore> self(this);
  const QDateTime now = clock_.now();
  const Instant nowInstant = Instant::fromDateTime(now);
  QList<DayEvent> pending;
  QSet<QString> pendingKeys;
  for (const DayEvent& event : among) {
    // The end must be strictly later than now: an event ending at this very second is no longer
    // pending, one still running is.
    if (!event.needsResponse || !(event.endDate > nowInstant)) continue;
    pending.append(event);
    pendingKeys.insert(inviteKey(event));
  }
  // Runs on every pass, the first included, and with an empty set when nothing is pending.
  co_await notifier_.purgeStaleInvites(pendingKeys, window);
  if (!self) co_return;

  const QStringList seenList = preferences_.stringListValue(kSeenKey).value_or(QStringList());
  QSet<QString> seen(seenList.cbegin(), seenList.cend());
  const bool primed = preferences_.boolValue(kPrimedKey).value_or(false);
  QList<DayEvent> fresh;
  for (const DayEvent& event : std::as_const(pending))
    if (!seen.contains(inviteKey(event))) fresh.append(event);

  // On the first pass this block is skipped, yet the fresh keys still reach the seen list below.
  if (primed && !fresh.isEmpty()) {
    if (invitationAnswers_) {
      co_await invitationAnswers_->warmUpIfNeeded();
      if (!self) co_return;
    }
    const QTimeZone zone = clock_.timeZone();
    for (const DayEvent& event : std::as_const(fresh)) {
      const QString key = inviteKey(event);
      // The exact occurrence is preferred; the lookup by id alone is the fallback when none is
      // found at that start.
      std::optional<StoreEvent> stored = calendarStore_.occurrence(event.id, event.startDate.toDateTime());
      if (!stored) stored = calendarStore_.event(event.id);
      std::optional<QString> externalId;
      if (stored && !stored->uid.isEmpty()) externalId = stored->uid;
      const Quest quest = QuestEngine::eventToQuest(event, mode, zone);
      const std::optional<GoogleCalendarEventTarget> target = googleTarget(quest);
      const QDateTime start = event.startDate.toDateTime();
      if (invitationAnswers_) {
        // With a Google target the answer is looked up under the invitation key, otherwise under
        // the event's uid and start. An event with neither target nor uid counts as unanswered.
        const bool answered = target ? invitationAnswers_->optimisticResponse(*target, key).has_value()
                                     : externalId && invitationAnswers_->responded().contains(
                                                         InviteRSVPService::respondedKey(*externalId, start));
        if (answered) continue;
      }
      // Google takes the answer, or the occurrence's own file does.
      const bool answerable = target || (stored && invitationAnswers_ &&
                                         (invitationAnswers_->googleTarget(externalId, stored->start) ||
                                          invitationAnswers_->canAnswerInFile(*stored)));
      // Without a notification centre nothing is posted, but the key is still recorded below, so
      // the notice does not turn up later.
      if (!notifier_.hasCentre()) continue;
      const InviteRSVPLore::Strings lore = InviteRSVPLore::strings(syncedMode());
      NotificationRequest notice;
      notice.identifier = QStringLiteral("invite_") + key;
      notice.title = lore.noticeTitle;
      notice.subtitle = quest.emoji + u' ' +
                        QuestDisplayTitles::leading(
                            quest, calendarTitleModeOrEpic(preferences_.stringValue(calendarTitleModeKey())));
      notice.body = Format::format(
          Loc::string("inviteNotice.body", "%@ « %@ » · %@. +%lld XP en jeu."),
          {lore.noticeBody, quest.rawTitle, formattedStart(quest.startDate, zone), quest.baseXp});
      // The category is what gives the notice its buttons; left empty, the notice only informs.
      if (answerable) notice.category = QuestNotificationPlan::kInviteCategory;
      notice.payload = DesktopQuestNotifier::inviteUserInfo(quest, key, target, externalId);
      notifier_.postInvitation(notice);
    }
  }
  // Takes in the invitations skipped above as well as those posted.
  for (const DayEvent& event : std::as_const(fresh)) seen.insert(inviteKey(event));
  preferences_.set(kSeenKey, pruned(seen, now));
  preferences_.set(kPrimedKey, true);
}
