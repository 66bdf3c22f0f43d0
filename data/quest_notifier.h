#pragma once
// The local notifications of the coming quests, as the quest store hands them
// over after each load, and the invitation notices of its announcer.
// DesktopQuestNotifier implements it; SilentQuestNotifier shows nothing.

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <optional>

#include "platform/notifications/notification_center.h"
#include "rules/calendar/rsvp_status.h"
#include "rules/core/date_interval.h"
#include "rules/quest/quest.h"

class QuestNotifier {
 public:
  virtual ~QuestNotifier() = default;

  // Withdraws the pending quest reminders and combat alerts whose quest
  // starts inside the coverage (or that carry no start; all of them without
  // coverage), then schedules one reminder per offset (minutes before the
  // start, negative after it; by quest id, or by one occurrence as
  // QuestNotificationPlan::occurrenceKey names it) of each quest and a combat
  // alert for each quest with a meeting link; the reminders of whole days
  // (by occurrence key) speak of their day. An empty list only withdraws.
  // Never fails.
  virtual QCoro::Task<> scheduleEpicNotifications(QList<Quest> quests, QHash<QString, QUrl> joinURLs,
                                                  QHash<QString, QList<qint64>> offsetsByQuest,
                                                  std::optional<DateInterval> coverage,
                                                  QSet<QString> wholeDays = {}) = 0;

  // The evening call: any pending one goes, then one is scheduled at `at`
  // when given and still to come. Never fails.
  virtual QCoro::Task<> scheduleEveningCall(std::optional<QDateTime> at);
  // A flyby announced the quest: its pending reminder of that offset goes.
  virtual void cancelReminder(const Quest& quest, qint64 offsetMinutes) { (void)quest, (void)offsetMinutes; }

  // Invitation notices ("invite_" + occurrence key). Without a notification
  // server these do nothing.
  virtual bool hasCentre() const { return false; }
  // Withdraws the pending and shown invitation notices whose key is not
  // valid and whose start (the seconds after the key's last "|") lies in the
  // coverage or cannot be read.
  virtual QCoro::Task<> purgeStaleInvites(QSet<QString> validKeys, DateInterval coverage);
  // Shows the notice at once.
  virtual void postInvitation(const NotificationRequest& notice);
  // Tells the user at once that an invitee answered (nothing for
  // needsAction), under the identifier "rsvp_" + key.
  virtual void fireRSVP(const QString& inviteeName, RSVPStatus status, const QString& questTitle,
                        const QString& key) {
    (void)inviteeName, (void)status, (void)questTitle, (void)key;
  }
};

class SilentQuestNotifier final : public QuestNotifier {
 public:
  QCoro::Task<> scheduleEpicNotifications(QList<Quest>, QHash<QString, QUrl>, QHash<QString, QList<qint64>>,
                                          std::optional<DateInterval>, QSet<QString>) override;
};
