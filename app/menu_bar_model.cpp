#include "app/menu_bar_model.h"

#include <QPointer>

#include "app/herald_prefs.h"
#include "app/menagerie_prefs.h"
#include "app/shell_log.h"
#include "data/quest_notification_plan.h"
#include "rules/calendar/display_preferences.h"
#include "rules/core/format.h"
#include "rules/core/json.h"
#include "rules/kingdom/tovik_sync_payload.h"
#include "rules/quest/menu_bar_clock.h"

namespace {

const QString kSnapshotKey = QStringLiteral("snapshot.v1");
const QString kCharacterKey = QStringLiteral("tovik.v1");

// Inclusive at both ends, like the window the store asked for.
bool covers(const std::optional<DateInterval>& window, const QDateTime& now) {
  if (!window) return false;
  const Instant at = Instant::fromDateTime(now);
  return window->start <= at && at <= window->end;
}

}  // namespace

MenuBarModel::MenuBarModel(QuestStore& store, QObject* parent) : QObject(parent), store_(store) {}

void MenuBarModel::setDailyStatsPushes(DailyStatsPush guild, DailyStatsPush worldBoss) {
  guildPush_ = std::move(guild);
  worldBossPush_ = std::move(worldBoss);
}

QString MenuBarModel::barTitle() const {
  return MenuBarClock::barTitle(
      next_ ? &*next_ : nullptr, subtitle_,
      calendarTitleModeOrEpic(store_.preferences().stringValue(calendarTitleModeKey())));
}

QCoro::Task<> MenuBarModel::start() {
  if (started_) {
    refresh();
    co_return;
  }
  started_ = true;
  // Quests published after the start (a load still reading the files, a
  // quest written) count at once: the title does not wait for the tick, nor
  // does a flyby, which must come before the reminder it replaces.
  connect(&store_, &QuestStore::questsChanged, this, &MenuBarModel::refresh);
  // The flyby takes the quests' reminders once their notification pass has.
  connect(&store_, &QuestStore::upcomingRemindersTaken, this, &MenuBarModel::refresh);
  // The title names the quest as the calendars do, from the moment they do.
  connect(&store_.preferences(), &Preferences::changed, this, [this](const QString& key) {
    if (key == calendarTitleModeKey()) emit changed();
  });
  QPointer<MenuBarModel> self(this);
  co_await loadWindowIfNeeded(store_.clock().now());
  if (!self) co_return;
  refresh();
  timer_ = store_.scheduler().every(kTick, this, [this] { tick(); });
}

QCoro::Task<> MenuBarModel::tick() {
  QPointer<MenuBarModel> self(this);
  co_await loadWindowIfNeeded(store_.clock().now());
  if (self) refresh();
}

QCoro::Task<> MenuBarModel::loadWindow() { return loadWindowIfNeeded(store_.clock().now()); }

QCoro::Task<> MenuBarModel::loadWindowIfNeeded(QDateTime now) {
  // Loaded again only once today has left the window, and never away from
  // the day a screen shows: the user turned there, and the page would empty.
  const std::optional<DateInterval> window = store_.currentInterval();
  if (covers(window, now)) co_return;
  if (const std::optional<QDateTime> viewed = store_.viewedDate(); viewed && covers(window, *viewed)) co_return;
  co_await store_.ensureWindow(now, kWindowHalfDays, kWindowPreloadDays);
}

void MenuBarModel::refresh() {
  const QDateTime now = store_.clock().now();
  const Instant at = Instant::fromDateTime(now);
  const QString before = barTitle();
  const std::optional<QString> beforeId = next_ ? std::optional(next_->id) : std::nullopt;
  // A window the user turned to, away from today, holds none of today's
  // quests: the next quest known stays until it ends, and what is judged on
  // today's quests (the herald, the day's pushes, the flyby) waits for them.
  const std::optional<DateInterval> window = store_.currentInterval();
  const bool awayFromToday = window && !covers(window, now);
  if (awayFromToday) {
    if (next_ && !(MenuBarClock::endOf(*next_) > at)) next_.reset();
  } else {
    const QList<Quest> quests = store_.quests();
    const std::optional<qsizetype> index = MenuBarClock::nextIndex(quests, at);
    next_ = index ? std::optional(quests.at(*index)) : std::nullopt;
  }
  subtitle_ = next_ ? MenuBarClock::countdown(next_->startDate, at) : QString();
  const std::optional<QString> afterId = next_ ? std::optional(next_->id) : std::nullopt;
  if (barTitle() != before || afterId != beforeId) emit changed();
  if (awayFromToday) return;

  rescheduleEveningCall(now);
  pushGuildStats(now);
  triggerMenagerieFlyby(now);
}

QString MenuBarModel::countdown(const Quest& quest, const QDateTime& now) {
  return MenuBarClock::countdown(quest.startDate, Instant::fromDateTime(now));
}

std::optional<QDateTime> MenuBarModel::heraldDate(const QDateTime& now) const {
  const Preferences& preferences = store_.preferences();
  MenuBarClock::HeraldConditions conditions;
  conditions.enabled = HeraldPrefs::enabled(preferences);
  conditions.agenda = store_.source() == QuestSource::agenda;
  conditions.snapshot = store_.cloud().dataValue(kSnapshotKey).has_value();
  // The shared record is read only when nothing else already rules the herald out.
  conditions.replayedToday = conditions.enabled && conditions.agenda && conditions.snapshot &&
                             replayDoneToday(store_.cloud(), now, store_.clock().timeZone());
  conditions.fallbackMinutes = HeraldPrefs::fallbackMinutes(preferences);
  return MenuBarClock::heraldDate(store_.quests(), now, store_.clock().timeZone(), conditions);
}

bool MenuBarModel::replayDoneToday(const CloudKeyValueStore& cloud, const QDateTime& now,
                                   const QTimeZone& zone) {
  const std::optional<QByteArray> data = cloud.dataValue(kCharacterKey);
  if (!data) return false;
  std::optional<QString> replayed;
  try {
    replayed = fromJson<TovikSyncPayload>(Json::parse(*data), kCharacterKey).lastReplayDateISO;
  } catch (const DecodingError&) {
    return false;
  }
  return MenuBarClock::replayDone(replayed, now, zone);
}

void MenuBarModel::rescheduleEveningCall(const QDateTime& now) {
  const std::optional<QDateTime> herald = heraldDate(now);
  updateHandoff(herald, now);
  if (herald == scheduledHerald_) return;
  scheduledHerald_ = herald;
  store_.notifier().scheduleEveningCall(herald);
}

void MenuBarModel::updateHandoff(const std::optional<QDateTime>& herald, const QDateTime& now) {
  const bool open = MenuBarClock::handoffOpen(herald, now, store_.clock().timeZone());
  if (open == handoffActive_) return;
  handoffActive_ = open;
  // Nothing is attached to the window here: the line records when the
  // replay would be offered.
  qCInfo(shellLog).noquote() << Format::format(
      QStringLiteral("Héraut: fenêtre Handoff %@ (héraut=%@)"),
      {open ? QStringLiteral("OUVERTE") : QStringLiteral("fermée"),
       herald ? herald->toString(Qt::ISODateWithMs) : QStringLiteral("nil")});
  emit handoffActiveChanged(open);
}

void MenuBarModel::pushGuildStats(const QDateTime& now) {
  if (store_.source() != QuestSource::agenda || (!guildPush_ && !worldBossPush_)) return;
  const qint64 done = MenuBarClock::questsDoneToday(store_.quests(), now, store_.clock().timeZone());
  if (guildPush_) guildPush_(done, now);
  if (worldBossPush_) worldBossPush_(done, now);
}

void MenuBarModel::triggerMenagerieFlyby(const QDateTime& now) {
  const Preferences& preferences = store_.preferences();
  if (!MenageriePrefs::enabled(preferences) || store_.source() != QuestSource::agenda) return;
  // The griffon stands in for a reminder: it takes each quest's as the
  // notifications do (the app's list, else the calendar's own alarms, else
  // the notifier's default), once the pass over the quests shown took them.
  const std::optional<QHash<QString, QList<qint64>>> reminders = store_.upcomingReminders();
  if (!reminders) return;
  const QList<qint64> fallback{QuestNotificationPlan::kDefaultOffsetMinutes};
  qint64 largest = QuestNotificationPlan::kDefaultOffsetMinutes;
  for (const QList<qint64>& offsets : *reminders)
    for (const qint64 offset : offsets) largest = std::max(largest, offset);
  const auto remindersOf = [&](const Quest& quest) {
    const QList<qint64>* listed = QuestNotificationPlan::offsetsOf(*reminders, quest);
    return listed ? *listed : fallback;
  };
  const QList<Quest> quests = store_.quests();
  const Instant at = Instant::fromDateTime(now);
  const std::optional<MenuBarClock::Flyby> flyby =
      MenuBarClock::flyby(quests, at, remindersOf, largest, flownQuests_);
  if (!flyby) return;
  const Quest& quest = quests.at(flyby->quest);
  const OverlayScene scene = OverlayScene::griffonFlyby(MenuBarClock::flybyMessage(quest, at));
  // Refused (a scene playing, the ménagerie off, no stage): the next refresh
  // asks again.
  if (!stage_ || !stage_->play(scene)) return;
  flownQuests_.insert(flyby->key);
  store_.notifier().cancelReminder(quest, flyby->offsetMinutes);
}
