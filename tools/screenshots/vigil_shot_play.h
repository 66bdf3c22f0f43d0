#pragma once
// How the vigil's shot programs play a vigil against the loopback stand-in's
// default script, in virtual time: join and wait for the lobby, step a minute
// at a time to a stage, and read the burning room once more so that its two
// cries come in.

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <functional>

#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "services/vigil/vigil_service.h"
#include "tools/backend_standin/backend_standin.h"
#include "tools/backend_standin/standin_script.h"

namespace VigilShotPlay {

// Lets the loopback answers in until `done` holds (or five seconds pass).
inline bool waitFor(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 5000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  QApplication::processEvents();
  return done();
}

inline bool joinLobby(VigilService& vigil) {
  vigil.joinNext();
  return waitFor([&] { return vigil.stage().is(VigilService::Stage::Kind::lobby) && vigil.room(); });
}

// A minute on, the tasks due run; whether the stage is then `kind`.
inline bool step(VigilService& vigil, ManualClock& clock, ManualScheduler& scheduler,
                 VigilService::Stage::Kind kind) {
  clock.setNow(clock.now().addSecs(60));
  scheduler.advanceTo(clock.now());
  return waitFor([&] { return vigil.stage().is(kind); });
}

// The burning room of the default script (the answer after the lobby's),
// read once more: its two cries come in as toasts.
inline bool bringCries(VigilService& vigil, BackendStandin& standin) {
  QJsonValue burning;
  for (const QJsonValue entry :
       QJsonDocument::fromJson(StandinScript::defaultScript())[QLatin1String("routes")].toArray())
    if (entry[QLatin1String("path")] == QLatin1String("/api/vigil/room"))
      burning = entry[QLatin1String("then")][0][QLatin1String("json")];
  standin.answer("GET", QStringLiteral("/api/vigil/room"), StandinAnswer::json(200, burning));
  QCoro::waitFor(vigil.refreshRoom());
  return vigil.cryToasts().size() == 2;
}

}  // namespace VigilShotPlay
