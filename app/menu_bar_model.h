#pragma once
// The app's clock. Once started it keeps the quest store's window loaded
// around today and, every 30 seconds, works out the next quest and its
// countdown (the tray's title), the evening herald handed to the notifier and
// the hand-off window it opens, hands today's finished quests to the guild
// and world-boss pushes, and asks the stage for a griffon flyby shortly
// before a quest (when the ménagerie is on), at a reminder of the quest as
// its notifications take them. Main thread only; every wait runs on the
// store's clock and scheduler.
//
// `flownQuests` holds the flyby keys announced in this run: the notifier
// reads it to leave out the reminders a flyby already announced.

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <functional>
#include <optional>

#include "app/overlay_scene.h"
#include "data/quest_store.h"
#include "platform/clock/scheduler.h"
#include "rules/quest/quest.h"

class MenuBarModel : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::seconds kTick{30};
  static constexpr int kWindowHalfDays = 120;
  static constexpr int kWindowPreloadDays = 35;

  // One of the daily statistics pushes (the guild's, the world boss's): it
  // decides itself whether and when to send.
  using DailyStatsPush = std::function<void(qint64 questsDoneToday, const QDateTime& now)>;

  explicit MenuBarModel(QuestStore& store, QObject* parent = nullptr);

  QuestStore& store() { return store_; }
  // Where flybys play; none (the default) refuses every one.
  void setStage(OverlayStage* stage) { stage_ = stage; }
  // Unset pushes do nothing.
  void setDailyStatsPushes(DailyStatsPush guild, DailyStatsPush worldBoss);

  const std::optional<Quest>& next() const { return next_; }
  // The countdown of `next`; empty without one.
  const QString& subtitle() const { return subtitle_; }
  // The tray's title: "Kelvara" without a next quest.
  QString barTitle() const;
  bool handoffActive() const { return handoffActive_; }
  const QSet<QString>& flownQuests() const { return flownQuests_; }
  // The herald last handed to the notifier.
  const std::optional<QDateTime>& scheduledHerald() const { return scheduledHerald_; }
  bool isStarted() const { return started_; }

  // The first call loads the window when today lies outside it, refreshes
  // and starts the 30-second tick; later calls only refresh. Once started,
  // every publication of the store's quests refreshes too.
  QCoro::Task<> start();
  // Loads the window around today when it does not cover today yet, as the
  // start does, without starting anything.
  QCoro::Task<> loadWindow();
  // The next quest and its countdown, then the herald, the pushes and the
  // flyby, all at the clock's now.
  void refresh();
  static QString countdown(const Quest& quest, const QDateTime& now);
  // Hands the herald to the notifier when it changed since last time, and
  // opens or closes the hand-off window.
  void rescheduleEveningCall(const QDateTime& now);
  std::optional<QDateTime> heraldDate(const QDateTime& now) const;
  // Whether the character's record, shared by the phone, says the day was
  // replayed today.
  static bool replayDoneToday(const CloudKeyValueStore& cloud, const QDateTime& now, const QTimeZone& zone);

 signals:
  // The next quest or its countdown changed.
  void changed();
  void handoffActiveChanged(bool active);

 private:
  QCoro::Task<> tick();
  QCoro::Task<> loadWindowIfNeeded(QDateTime now);
  void updateHandoff(const std::optional<QDateTime>& herald, const QDateTime& now);
  void pushGuildStats(const QDateTime& now);
  void triggerMenagerieFlyby(const QDateTime& now);

  QuestStore& store_;
  OverlayStage* stage_ = nullptr;
  DailyStatsPush guildPush_;
  DailyStatsPush worldBossPush_;
  std::optional<Quest> next_;
  QString subtitle_;
  std::optional<Scheduler::TaskId> timer_;
  bool started_ = false;
  std::optional<QDateTime> scheduledHerald_;
  bool handoffActive_ = false;
  QSet<QString> flownQuests_;
};
