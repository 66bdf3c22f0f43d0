// Turning weeks in the whole application (bench/probe_app.h), as main()
// starts it over a calendar folder, on the kingdom home's living week or
// on the calendar home's week page, offscreen in a main window of
// 1440 × 900. Once the home has settled (the window around today loaded and
// published, and on the kingdom the coordinator's refresh over and its last
// rebuild published), the page turns TURNS weeks forward, then as many back,
// each turn asked for as the user asks (the living week's Right and Left
// keys, the week page's arrows) once the one before has settled. On the
// kingdom, the thirteenth turn comes within five weeks of the end of the
// window loaded around today and reads the window around it while the week
// is still shown (past about seventeen weeks the week would leave today's
// window); the calendar's page does the same when its week does.
//
// For each turn it writes a line "direction turn_ns stall_ns busy_ns":
// from the key to the paint of the turned page holding its week's quests
// (every week of bench/generate_calendar.py's folders has some), then the
// longest stall and busy time of the interface thread (bench/stall_meter.h)
// from the key until the turn has settled and 300 ms more. Then one line
// "resident_kb digest": the resident size once the forward turns have
// settled, and a digest of every page shown (its days, their quests in
// order, and on the kingdom the people above each day, the player's next
// quest and the realm counts once back): what the user saw, to compare two
// builds by (KELVARA_PROBE_TEXTS, below, keeps the texts it was made of).
//
// usage: kelvara_week_turn_probe ROOT CACHE REPORT kingdom|calendar [TURNS]
#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>

#include "bench/paint_watch.h"
#include "bench/probe_app.h"
#include "bench/resident_size.h"
#include "bench/stall_meter.h"
#include "calendar/grid/week_calendar_view.h"
#include "calendar/screen/week_calendar_page.h"
#include "calendar/screen/week_calendar_state.h"
#include "data/quest_store.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/week/kingdom_week_live_view.h"
#include "platform/memory/free_memory.h"

namespace {

// One home's page: how to turn it, when a turn has reached the screen, and
// what it shows.
struct TurnedPage {
  QWidget* view = nullptr;
  std::function<void(int step)> turn;
  // The week shown starts on that day and its quests are in.
  std::function<bool(QDate weekStart)> shows;
  std::function<QDate()> weekStart;
  // Nothing of the turn is still under way.
  std::function<bool()> settled;
  std::function<void(QCryptographicHash&)> digest;
};

// With KELVARA_PROBE_TEXTS naming a file, every text the digest takes is
// written there too, a line each: two builds whose digests differ can be
// compared line by line.
QFile* probeTexts() {
  static QFile* const texts = [] {
    const QString path = qEnvironmentVariable("KELVARA_PROBE_TEXTS");
    if (path.isEmpty()) return static_cast<QFile*>(nullptr);
    auto* file = new QFile(path);
    return file->open(QIODevice::WriteOnly | QIODevice::Truncate) ? file : nullptr;
  }();
  return texts;
}

void addText(QCryptographicHash& hash, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  if (QFile* texts = probeTexts()) texts->write(utf8 + '\n');
  hash.addData(utf8 + '\0');
}

void addQuests(QCryptographicHash& hash, const QList<Quest>& quests) {
  for (const Quest& q : quests) {
    addText(hash, q.id);
    addText(hash, q.name);
    addText(hash, QString::number(q.startDate.secondsSinceReference, 'g', 17));
    addText(hash, QString::number(q.durationMin));
  }
  addText(hash, QStringLiteral("--"));
}

// Sends the arrow key to the page's view, as the keyboard would.
void pressArrow(QWidget* view, int step) {
  QKeyEvent press(QEvent::KeyPress, step > 0 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
  QApplication::sendEvent(view, &press);
  QKeyEvent release(QEvent::KeyRelease, step > 0 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
  QApplication::sendEvent(view, &release);
}

bool storeIdle(const QuestStore& store) { return store.whenIdle().isFinished(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  const bool kingdom = qstrcmp(argv[4], "kingdom") == 0;
  if (!kingdom && qstrcmp(argv[4], "calendar") != 0) return 2;
  const int turns = argc > 5 ? QByteArray(argv[5]).toInt() : 20;
  // As in the app.
  FreeMemory::keepLargeBlocksApart();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QString reportPath = QString::fromLocal8Bit(argv[3]);
  ProbeApp probe(argv[1], argv[2], QFileInfo(reportPath).absolutePath(),
                 kingdom ? CalendarHomeMode::kingdom : CalendarHomeMode::calendar);
  QuestStore& store = probe.app->questStore();
  StallMeter meter;
  probe.app->launch();
  probe.app->mainWindow()->resize(1440, 900);
  const QTimeZone zone = probe.clock.timeZone();
  const auto windowHoldsToday = [&] {
    const Instant at = Instant::fromDateTime(probe.clock.now());
    const auto window = store.currentInterval();
    return window && window->contains(DateInterval{at, at}) && store.publishedInterval() == window &&
           storeIdle(store);
  };

  TurnedPage page;
  KingdomCalendarView* home = kingdom ? qobject_cast<KingdomCalendarView*>(probe.home()) : nullptr;
  if (kingdom) {
    if (!home) return 6;
    KingdomCoordinator& coordinator = home->coordinator();
    page.settled = [&store, &coordinator, home] {
      return storeIdle(store) && home->isBound() && !coordinator.isRefreshing() &&
             !coordinator.isAuxiliaryRefreshing() && !coordinator.isRebuilding() && coordinator.snapshot();
    };
    if (!meter.runUntil([&] { return windowHoldsToday() && page.settled(); })) return 3;
    KingdomShellModel& shell = home->model();
    shell.setCalendarStyle(QStringLiteral("week"));
    shell.openRealm(KingdomRealmID::personal);
    auto* week = qobject_cast<KingdomWeekLiveView*>(home->stage()->surfaceWidget());
    if (!week) return 6;
    page.view = week;
    page.turn = [week](int step) { pressArrow(week, step); };
    page.weekStart = [week, zone] { return week->model().base.weekStart.toTimeZone(zone).date(); };
    page.shows = [week, &page](QDate weekStart) {
      const KingdomWeekCalendarMapModel& base = week->model().base;
      return page.weekStart() == weekStart &&
             !(base.personalQuests.isEmpty() && base.professionalQuests.isEmpty());
    };
    page.digest = [week](QCryptographicHash& hash) {
      const KingdomWeekLiveModel& model = week->model();
      addText(hash, model.base.weekStart.toString(Qt::ISODate));
      for (const KingdomWeekLiveDay& day : model.days) {
        addText(hash, day.id);
        addQuests(hash, day.quests);
        for (const KingdomWeekAttendee& person : model.dayAttendees(day)) addText(hash, person.name);
      }
      for (const KingdomWeekCalendarSourceSummary& source : model.base.sources)
        addText(hash, source.title + u' ' + QString::number(source.count));
      if (const auto next = model.nextQuest(week->now())) addText(hash, next->quest.id);
    };
  } else {
    auto* week = probe.home() ? probe.home()->findChild<WeekCalendarPage*>() : nullptr;
    if (!week) return 6;
    page.view = week->view();
    page.settled = [&store] { return storeIdle(store); };
    if (!meter.runUntil([&] { return windowHoldsToday() && page.settled(); })) return 3;
    page.turn = [week](int step) { week->state().navShift(step); };
    page.weekStart = [week] { return week->view()->page().weekStart; };
    page.shows = [week, &store, &page, zone](QDate weekStart) {
      const Instant at = Instant::fromDateTime(weekStart.startOfDay(zone));
      const auto shown = store.publishedInterval();
      return page.weekStart() == weekStart && shown && shown->contains(DateInterval{at, at}) &&
             !store.quests().isEmpty() && !week->view()->awaitsFirstBlocks();
    };
    page.digest = [week, &store, zone](QCryptographicHash& hash) {
      const QDate weekStart = week->view()->page().weekStart;
      addText(hash, weekStart.toString(Qt::ISODate));
      const Instant from = Instant::fromDateTime(weekStart.startOfDay(zone));
      const Instant to = Instant::fromDateTime(weekStart.addDays(7).startOfDay(zone));
      QList<Quest> shown;
      for (const QList<Quest>& list : {store.quests(), store.allDayQuests()})
        for (const Quest& quest : list)
          if (from <= quest.startDate && quest.startDate < to) shown.append(quest);
      addQuests(hash, shown);
    };
  }
  PaintWatch watch(page.view);
  // Settled, the page has most likely painted its last already, and nothing
  // may paint it again for a long while (the wait then ended only at some
  // later repaint, or timed out): it is painted once more, and that paint
  // shows whether its week is in. Its children cover the view itself, which
  // then paints nothing of its own: they are the ones asked.
  page.view->update();
  for (QWidget* child : page.view->findChildren<QWidget*>()) child->update();
  if (!watch.waitFor([&] { return page.shows(page.weekStart()); })) return 3;
  if (!meter.runUntil(page.settled)) return 3;

  QCryptographicHash digest(QCryptographicHash::Sha1);
  page.digest(digest);
  QList<QByteArray> lines;
  qint64 resident = 0;
  for (const int step : {1, -1}) {
    for (int n = 0; n < turns; ++n) {
      const QDate target = page.weekStart().addDays(7 * step);
      meter.reset();
      const qint64 start = probeNanoseconds(CLOCK_MONOTONIC);
      page.turn(step);
      if (!watch.waitFor([&] { return page.shows(target); })) return 4;
      const qint64 turned = probeNanoseconds(CLOCK_MONOTONIC) - start;
      if (!meter.runUntil(page.settled)) return 4;
      page.digest(digest);
      lines.append(QByteArray::number(step) + ' ' + QByteArray::number(turned) + ' ' +
                   QByteArray::number(meter.stall()) + ' ' + QByteArray::number(meter.busy()));
    }
    if (step > 0) resident = residentKb();
  }
  if (home) {
    for (const KingdomRealmSpot& spot : home->coordinator().snapshot()->spots)
      addText(digest, QString::number(int(spot.id)) + u' ' + QString::number(spot.count) + u' ' +
                          QString::number(spot.personalCount));
  }
  lines.append(QByteArray::number(resident) + ' ' + digest.result().toHex().left(16));
  QFile report(reportPath);
  if (!report.open(QIODevice::WriteOnly)) return 5;
  report.write(lines.join('\n') + '\n');
  report.close();
  if (QFile* texts = probeTexts()) texts->flush();
  // What follows the measure (tearing the app down) is not the user's wait.
  ::_exit(0);
}
