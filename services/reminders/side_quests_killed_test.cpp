// Side quests ticked in a process killed (SIGKILL) at random moments: to-dos
// completed in real calendar files and vault tasks ticked in real markdown
// files, paid into the real character file, through the stores a start of the
// app makes over one home. After each kill a start settles what was left, and
// then no item is done and unpaid, none is hidden (open and not listed), none
// is paid twice or paid while open, and no tick is left unsettled.
//
// A few kills of each source run with the suite; KELVARA_SIDE_QUEST_KILLS=150
// runs that many of each and prints the figures.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "data/side_quest_tick_store.h"
#include "data/tovik_store.h"
#include "platform/clock/system_clock.h"
#include "platform/clock/timer_scheduler.h"
#include "platform/cloud_kv/file_cloud_key_value_store.h"
#include "platform/event_store/vdir_event_store.h"
#include "platform/paths/files.h"
#include "platform/paths/xdg_app_folders.h"
#include "platform/preferences/json_file_preferences.h"
#include "rules/calendar/vault_tasks.h"
#include "rules/integrations/vault_reading.h"
#include "services/reminders/reminders_store.h"
#include "services/vault/vault_store.h"
#include "services/vault/vault_write_queue.h"

namespace {

constexpr const char* kKillHome = "KELVARA_SIDE_QUEST_KILL_HOME";
constexpr const char* kKillSource = "KELVARA_SIDE_QUEST_KILL_SOURCE";
constexpr int kKillItems = 40;
const QString kKillTasks = QStringLiteral("02 - Maison/Tâches récurrentes.md");
const QTimeZone kKillZone("Europe/Paris");

QProcessEnvironment homeEnvironment(const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
  return env;
}

VdirEventStore::Options calendarOptions(const QString& home) {
  VdirEventStore::Options options;
  options.root = home + QStringLiteral("/calendars");
  options.zone = kKillZone;
  options.watch = false;
  return options;
}

// The stores a start of the app makes over the home, and its first act:
// settling the ticks an earlier run left.
struct KilledApp {
  explicit KilledApp(const QString& home)
      : folders(homeEnvironment(home)),
        cloud(folders),
        preferences(folders),
        tovik(folders, cloud, scheduler, clock),
        ticks(folders, clock),
        calendars(calendarOptions(home)),
        reminders(calendars, preferences, clock, ticks),
        vault(VaultStore::Services{preferences, clock, scheduler, writes, ticks}) {
    folders.prepare(clock.now());
  }
  void start() {
    QCoro::waitFor(vault.settleLeftOverTicks(tovik));
    QCoro::waitFor(reminders.settleLeftOverTicks(tovik));
  }

  XdgAppFolders folders;
  SystemClock clock;
  TimerScheduler scheduler;
  FileCloudKeyValueStore cloud;
  JsonFilePreferences preferences;
  TovikStore tovik;
  SideQuestTickStore ticks;
  VdirEventStore calendars;
  RemindersStore reminders;
  VaultWriteQueue writes;
  VaultStore vault;
};

// kKillItems open to-dos and vault tasks, all of the lowest band (15 XP).
void makeHome(const QString& home) {
  const QString perso = home + QStringLiteral("/calendars/perso");
  QDir().mkpath(perso);
  ASSERT_TRUE(Files::writeAtomically(perso + QStringLiteral("/displayname"), "Perso").ok());
  QByteArray tasks;
  for (int i = 0; i < kKillItems; ++i) {
    const QByteArray n = QByteArray::number(i);
    const QByteArray todo =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kelvara tests//EN\r\nBEGIN:VTODO\r\n"
        "UID:todo-" +
        n + "@kelvara.test\r\nDTSTAMP:20250101T080000Z\r\nSUMMARY:Rappel " + n +
        "\r\nSTATUS:NEEDS-ACTION\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    ASSERT_TRUE(Files::writeAtomically(perso + QStringLiteral("/todo-%1.ics").arg(i), todo).ok());
    tasks += "- [ ] Tâche " + n + " 📅 2025-01-01\n";
  }
  const QString vault = home + QStringLiteral("/vault/");
  QDir().mkpath(QFileInfo(vault + kKillTasks).path());
  ASSERT_TRUE(Files::writeAtomically(vault + kKillTasks, tasks).ok());
  KilledApp app(home);
  app.preferences.set(QString::fromLatin1(VaultTasksService::kBookmarkKey), QDir::cleanPath(vault));
}

// Items of one home, each counted once however many kills found it so.
struct Figures {
  QSet<QString> paid;        // done and paid once
  QSet<QString> doneUnpaid;  // done in their file, no receipt
  QSet<QString> hidden;      // open in their file, not listed
  QSet<QString> paidTwice;   // more than one receipt, or XP beyond the receipts
  QSet<QString> paidOpen;    // a receipt while still open
  QSet<QString> unsettled;   // ticks a start over readable files left unsettled
};

struct Totals {
  int runs = 0;
  int ticks = 0;
  qsizetype paid = 0, doneUnpaid = 0, hidden = 0, paidTwice = 0, paidOpen = 0, unsettled = 0;
  void add(const Figures& f) {
    paid += f.paid.size();
    doneUnpaid += f.doneUnpaid.size();
    hidden += f.hidden.size();
    paidTwice += f.paidTwice.size();
    paidOpen += f.paidOpen.size();
    unsettled += f.unsettled.size();
  }
  bool clean() const {
    return doneUnpaid == 0 && hidden == 0 && paidTwice == 0 && paidOpen == 0 && unsettled == 0;
  }
};

// The receipts of the source's ticks, counted by item.
QHash<QString, int> receiptsByItem(const TovikSyncPayload& character, SideQuestTick::Source source) {
  const QString prefix = QStringLiteral(":") + toString(source) + u':';
  QHash<QString, int> out;
  for (const QString& receipt : character.sideQuestRewardReceiptIDs) {
    // "sidequest:<time with colons>Z:<source>:<item>"
    const qsizetype at = receipt.indexOf(QStringLiteral("Z") + prefix);
    if (at >= 0) ++out[receipt.mid(at + 1 + prefix.size())];
  }
  return out;
}

// After the start that follows a kill: what the items and the character say.
// Returns the items still open.
int judge(KilledApp& app, SideQuestTick::Source source, Figures& figures) {
  const TovikSyncPayload character = *app.tovik.payload();
  const QHash<QString, int> receipts = receiptsByItem(character, source);
  qint64 allReceipts = 0;
  for (SideQuestTick::Source s : {SideQuestTick::Source::reminder, SideQuestTick::Source::vault}) {
    for (int count : receiptsByItem(character, s)) allReceipts += count;
  }
  if (character.totalXp != 15 * allReceipts) figures.paidTwice.insert(QStringLiteral("XP"));

  // Each item: done or open in its file, and whether the app lists it.
  QList<std::pair<QString, bool>> items;
  QSet<QString> listed;
  if (source == SideQuestTick::Source::reminder) {
    app.calendars.reset();
    for (const StoreReminder& r : app.calendars.reminders(true)) items.append({r.identifier, r.completed});
    QCoro::waitFor(app.reminders.refresh(false));
    for (const SideQuest& quest : app.reminders.sideQuests()) listed.insert(quest.id);
  } else {
    const QString root = app.vault.service().folder().value_or(QString());
    const FileRead read = Files::read(root, kKillTasks, VaultTasksService::kLargestFile);
    for (const VaultTask& task : VaultTasks::parseFile(QString::fromUtf8(read.bytes), kKillZone)) {
      items.append({VaultReading::rewardKey(QFileInfo(kKillTasks).fileName(), task, kKillZone), task.done});
    }
    QCoro::waitFor(app.vault.refresh());
    for (const VaultSideQuest& quest : app.vault.sideQuests()) listed.insert(quest.id);
  }
  for (const SideQuestTick& tick : app.ticks.ticks()) figures.unsettled.insert(tick.receiptID);
  int open = 0;
  for (const auto& [id, done] : items) {
    const int count = receipts.value(id);
    if (count > 1) figures.paidTwice.insert(id);
    if (done && count == 0) figures.doneUnpaid.insert(id);
    if (done && count == 1) figures.paid.insert(id);
    if (!done && count > 0) figures.paidOpen.insert(id);
    if (!done && !listed.contains(id)) figures.hidden.insert(id);
    if (!done) ++open;
  }
  return open;
}

const char* nameOf(SideQuestTick::Source source) {
  return source == SideQuestTick::Source::reminder ? "reminders" : "vault";
}

}  // namespace

// Runs in a child process only: ticks the source's items one after the other
// until it is killed.
TEST(SideQuestTickerChild, TicksUntilKilled) {
  const QString home = qEnvironmentVariable(kKillHome);
  if (home.isEmpty()) GTEST_SKIP() << "helper of SideQuestsKilled.EachTickIsPaidOnceAcrossKills";
  const bool reminders = qEnvironmentVariable(kKillSource) == QLatin1String("reminder");
  KilledApp app(home);
  app.start();
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    qint64 paid = 0;
    if (reminders) {
      QCoro::waitFor(app.reminders.refresh(false));
      if (!app.reminders.sideQuests().isEmpty())
        paid = QCoro::waitFor(app.reminders.complete(app.reminders.sideQuests().first(), app.tovik));
    } else {
      QCoro::waitFor(app.vault.refresh());
      if (!app.vault.sideQuests().isEmpty())
        paid = QCoro::waitFor(app.vault.complete(app.vault.sideQuests().first(), app.tovik));
    }
    std::printf("ticked %lld\n", static_cast<long long>(paid));
    std::fflush(stdout);
  }
}

TEST(SideQuestsKilled, EachTickIsPaidOnceAcrossKills) {
  const int runs = qEnvironmentVariableIsSet("KELVARA_SIDE_QUEST_KILLS")
                       ? qEnvironmentVariableIntValue("KELVARA_SIDE_QUEST_KILLS")
                       : 3;
  const unsigned seed = std::random_device()();
  std::mt19937 draw(seed);
  for (SideQuestTick::Source source : {SideQuestTick::Source::reminder, SideQuestTick::Source::vault}) {
    SCOPED_TRACE(nameOf(source));
    Totals totals;
    Figures figures;
    std::unique_ptr<QTemporaryDir> home;
    int open = 0;
    for (int run = 0; run < runs; ++run) {
      if (open < 10) {
        totals.add(std::exchange(figures, Figures()));
        home = std::make_unique<QTemporaryDir>();
        makeHome(home->path());
        open = kKillItems;
      }
      QProcess child;
      QProcessEnvironment env = homeEnvironment(home->path());
      env.insert(kKillHome, home->path());
      env.insert(kKillSource, toString(source));
      child.setProcessEnvironment(env);
      child.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_filter=SideQuestTickerChild.TicksUntilKilled"});
      ASSERT_TRUE(child.waitForStarted(30'000));
      // One kill in four lands anywhere in its first 80 ms, its start and
      // its settling of what the last kill left among them; the others among
      // its first ticks (each a few writes, about 10 ms).
      QByteArray said;
      const bool duringTheStart = std::uniform_int_distribution<int>(0, 3)(draw) == 0;
      while (!duringTheStart && !said.contains("ready\n")) {
        ASSERT_TRUE(child.waitForReadyRead(30'000)) << "the child stopped before it was ready";
        said += child.readAll();
      }
      std::this_thread::sleep_for(std::chrono::microseconds(
          std::uniform_int_distribution<int>(0, duringTheStart ? 80'000 : 100'000)(draw)));
      child.kill();
      ASSERT_TRUE(child.waitForFinished(30'000));
      said += child.readAll();
      totals.ticks += int(said.count("ticked "));

      KilledApp app(home->path());
      app.start();
      open = judge(app, source, figures);
      ++totals.runs;
    }
    totals.add(figures);
    std::printf(
        "%s: %d kills (seed %u), %d ticks ended before a kill, %lld items paid once; done unpaid %lld, "
        "hidden %lld, paid twice %lld, paid while open %lld, ticks left unsettled %lld\n",
        nameOf(source), totals.runs, seed, totals.ticks, qint64(totals.paid), qint64(totals.doneUnpaid),
        qint64(totals.hidden), qint64(totals.paidTwice), qint64(totals.paidOpen), qint64(totals.unsettled));
    EXPECT_TRUE(totals.clean());
  }
}
