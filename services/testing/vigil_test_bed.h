#pragma once
// A vigil service over a world boss key, a loopback stand-in, memory stores,
// a virtual clock in UTC and a scheduler in virtual time: tests play whole
// vigils without waiting, only for the loopback answers.

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "platform/clock/manual_scheduler.h"
#include "services/testing/world_boss_test_bed.h"
#include "services/vigil/vigil_service.h"

// The real transport, counting the requests still on their way.
class InFlightTransport : public RecordingTransport {
 public:
  QCoro::Task<HttpAnswer> send(HttpRequest request) override {
    ++inFlight;
    try {
      QCoro::Task<HttpAnswer> sending = RecordingTransport::send(std::move(request));
      HttpAnswer answer = co_await sending;
      --inFlight;
      co_return answer;
    } catch (...) {
      --inFlight;
      throw;
    }
  }
  int inFlight = 0;
};

struct VigilTestBed {
  // 4 March 2025, UTC.
  static QDateTime utc(int hour, int minute, int second = 0) {
    return QDateTime(QDate(2025, 3, 4), QTime(hour, minute, second), QTimeZone::utc());
  }
  static QString slot(int hour, int minute) {
    return QStringLiteral("2025-03-04T%1:%2Z").arg(hour, 2, 10, QChar(u'0')).arg(minute, 2, 10, QChar(u'0'));
  }

  explicit VigilTestBed(bool enlisted = true, const QDateTime& start = utc(10, 45)) {
    standin.listen();
    clock.setNow(start);
    if (enlisted)
      keychain.set(QString::fromLatin1(WorldBossTestBed::kKey), QStringLiteral("worldboss.apiKey"));
    make();
  }

  // New services over the same stores, as after a relaunch.
  void make() {
    vigil.reset();
    worldBoss.reset();
    const BackendSettings backend{standin.root().toString(), QString::fromLatin1(WorldBossTestBed::kSignup)};
    worldBoss = std::make_unique<WorldBossService>(
        WorldBossService::Services{keychain, preferences, cloud, transport, clock, character, backend},
        SecretCalls::Run::inPlace);
    vigil = std::make_unique<VigilService>(VigilService::Services{
        *worldBoss, preferences, transport, clock, scheduler, [this] { return appActive; }, backend});
  }

  void answer(const char* method, const char* path, int status, const QByteArray& body = "{}") {
    standin.answer(method, QString::fromLatin1(path), StandinAnswer::json(status, body));
  }
  void room(const char* phase, const QByteArray& extra = {}) {
    answer("GET", "/api/vigil/room", 200, QByteArray(R"({"phase": ")") + phase + "\"" + extra + "}");
  }

  // The vigil of 11:00 burning, restored at 11:05, with these lines pledged
  // (all of them counted at the join) and the done reports accepted.
  void burnWithPledges(const QStringList& lines) {
    const QString of = slot(11, 0);
    VigilService::persistLines(preferences, lines, of);
    preferences.set("vigil.pledge.count." + of, qint64(lines.size()));
    clock.setNow(utc(11, 5));
    room("burning");
    answer("POST", "/api/vigil/done", 200);
    finish(vigil->restoreActiveSession());
  }

  // Waits for every answer on its way, and what they set off.
  void settle() {
    QCoreApplication::processEvents();
    while (transport.inFlight > 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
  }
  // Runs every task that falls due up to `target`, each with its answers.
  void play(const QDateTime& target) {
    settle();
    while (const std::optional<QDateTime> due = scheduler.nextDue()) {
      if (*due > target) break;
      scheduler.advanceTo(*due);
      settle();
    }
    scheduler.advanceTo(target);
    settle();
  }
  // Seconds to the next pending task; -1 without one.
  double nextIn() const {
    const std::optional<QDateTime> due = scheduler.nextDue();
    return due ? clock.now().msecsTo(*due) / 1000.0 : -1;
  }
  QStringList paths() const {
    QStringList out;
    for (const StandinRequest& request : standin.log())
      out.append(QString::fromLatin1(request.method) + u' ' + request.path);
    return out;
  }
  QJsonObject body(qsizetype n) const { return QJsonDocument::fromJson(standin.log().at(n).body).object(); }
  // The bodies of the requests to `path`, in order.
  QList<QJsonObject> bodies(const QString& path) const {
    QList<QJsonObject> out;
    for (const StandinRequest& request : standin.log())
      if (request.path == path) out.append(QJsonDocument::fromJson(request.body).object());
    return out;
  }
  qsizetype count(const QString& path) const { return bodies(path).size(); }

  BackendStandin standin;
  InFlightTransport transport;
  MemoryKeychain keychain;
  MemoryPreferences preferences;
  MemoryCloudKeyValueStore cloud;
  ManualClock clock{utc(10, 45), QTimeZone::utc()};
  ManualScheduler scheduler{clock};
  InMemoryCharacterSource character{std::nullopt};
  bool appActive = true;
  std::unique_ptr<WorldBossService> worldBoss;
  std::unique_ptr<VigilService> vigil;
};
