/*
 * Notifier operations that do nothing: the silent notifier's scheduling, and base-class defaults
 * that an implementation overrides only where it needs to.
 */
#include "data/quest_notifier.h"

QCoro::Task<> SilentQuestNotifier::scheduleEpicNotifications(QList<Quest>, QHash<QString, QUrl>,
                                                             QHash<QString, QList<qint64>>,
                                                             std::optional<DateInterval>, QSet<QString>) {
  co_return;
}

// Finishes at once, so a caller awaiting it simply goes on.
QCoro::Task<> QuestNotifier::scheduleEveningCall(std::optional<QDateTime>) { co_return; }

QCoro::Task<> QuestNotifier::purgeStaleInvites(QSet<QString>, DateInterval) { co_return; }

void QuestNotifier::postInvitation(const NotificationRequest&) {}
