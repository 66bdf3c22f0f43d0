#pragma once
// The quest notifications on the desktop: reminders before each quest, a
// combat alert before a quest with a meeting link (its "Combattre" button
// raises the window and its click opens the link), the evening call, and the
// notices about invitations: the user's pending ones (posted by the quest
// store's announcer), an invitee's answer, and the outcome of an answer the
// user gave from a notice. Answers given from a notice go to the invitation
// answering service, then the pipeline and the quest window are refreshed.
//
// A scheduling pass is planned on a worker and its notices are added in
// slices, the interface answering between two: a week can hold thousands of
// quests. A newer pass takes over from one still under way.
//
// Everything goes through the notification centre; without one (no session
// bus) every operation returns at once. Main thread only.

#include <QFuture>
#include <QObject>
#include <functional>

#include "data/delivered_reminders.h"
#include "data/quest_notification_plan.h"
#include "data/quest_notifier.h"
#include "platform/clock/clock.h"
#include "platform/clock/scheduler.h"
#include "platform/notifications/notification_center.h"
#include "platform/preferences/preferences.h"
#include "rules/calendar/google_calendar_event_target.h"
#include "rules/calendar/invite_rsvp.h"
#include "rules/calendar/rsvp_status.h"
#include "rules/quest/rpg_mode.h"

class IntegrationSources;
class InviteRSVPService;
class UrlOpener;

class DesktopQuestNotifier : public QObject, public QuestNotifier {
  Q_OBJECT

 public:
  // What answering from a notice reaches. Each may stay unset (a test, or
  // before the app has built it): that step is then skipped.
  struct Responses {
    InviteRSVPService* invitationAnswers = nullptr;
    IntegrationSources* integrations = nullptr;
    UrlOpener* urlOpener = nullptr;
    // Reloads the quest window when one was loaded (which schedules again).
    std::function<QCoro::Task<>()> reloadWindow;
    std::function<RPGMode()> narrativeMode;
    // Brings the main window to the front, with the server's token if any.
    std::function<void(const QString& activationToken)> raiseWindow;
  };

  // How many notices a pass adds before it lets the interface answer.
  static constexpr qsizetype kSlice = 256;

  // The scheduler gives the turns between two slices of a pass. The record
  // of the reminders delivered is kept in the data folder (in memory only
  // without folders).
  DesktopQuestNotifier(NotificationCenter& center, const Clock& clock, Scheduler& scheduler,
                       const Preferences& preferences, const AppFolders* folders = nullptr,
                       QObject* parent = nullptr);

  void setResponses(Responses responses) { responses_ = std::move(responses); }
  // The menu-bar's flyby keys, read when "menagerieEnabled" is on.
  void setFlownQuests(std::function<QSet<QString>()> flown) { flownQuests_ = std::move(flown); }

  // Once launching has finished: the categories, and one question to the
  // server (its answer is not used).
  void bootstrap();
  static QList<NotificationCategory> categories();

  QCoro::Task<> scheduleEpicNotifications(QList<Quest> quests, QHash<QString, QUrl> joinURLs,
                                          QHash<QString, QList<qint64>> offsetsByQuest,
                                          std::optional<DateInterval> coverage,
                                          QSet<QString> wholeDays = {}) override;
  void cancelReminder(const Quest& quest, qint64 offsetMinutes) override;
  QCoro::Task<> scheduleEveningCall(std::optional<QDateTime> at) override;

  bool hasCentre() const override { return center_.exists(); }
  QCoro::Task<> purgeStaleInvites(QSet<QString> validKeys, DateInterval coverage) override;
  void postInvitation(const NotificationRequest& notice) override;
  static QJsonObject inviteUserInfo(const Quest& quest, const QString& key,
                                    const std::optional<GoogleCalendarEventTarget>& googleTarget,
                                    const std::optional<QString>& externalIdentifier);

  // An invitee answered an invitation the user sent ("rsvp_" + key); nothing
  // for needsAction.
  void fireRSVP(const QString& inviteeName, RSVPStatus status, const QString& questTitle,
                const QString& key) override;
  // The outcome of an answer given from a notice; none when it failed.
  void fireInviteOutcome(std::optional<InviteRSVP> answer, const QString& questTitle, const QString& key);

  // Handles the user's click or button; ends when all it started has ended.
  QCoro::Task<> respond(NotificationResponse response);

  QSet<QString> catchUpDone() const { return catchUpDone_; }
  // The record of the reminders delivered, read at creation: one that could
  // not be read was kept aside then (and logged).
  const QList<KeptAside>& keptAside() const { return delivered_.keptAside(); }

 signals:
  // A response was handled to its end.
  void responseHandled(const QString& identifier, const QString& action);

 private:
  QCoro::Task<> answerInvitation(InviteRSVP answer, NotificationResponse response);
  // Finishes at the scheduler's next turn (at once, unfinished, when this
  // notifier goes first).
  QFuture<void> nextTurn();

  NotificationCenter& center_;
  const Clock& clock_;
  Scheduler& scheduler_;
  const Preferences& preferences_;
  Responses responses_;
  std::function<QSet<QString>()> flownQuests_;
  QSet<QString> catchUpDone_;  // grows for the life of the process
  DeliveredReminders delivered_;
  qint64 passes_ = 0;  // the passes begun; the last one is the one that goes on
  bool passUnderWay_ = false;
  // Reminders a flyby took the place of while a pass was under way: that
  // pass planned them before and must not bring them back.
  QSet<QString> withheld_;
};
