/*
 * Runs the user's part in a vigil as a state machine over stage_: idle, arming, lobby, burning,
 * resolved. joinNext or restoreActiveSession starts it, then a single timer calls tick, which
 * polls the room, follows the phase the server reports and books the next tick. Network work runs
 * in coroutines that look, once an answer is back, whether the service still exists and whether
 * leave has raised generation_ meanwhile. Pledge lines, their count and the done checks are kept
 * in preferences by slot, so a burning vigil can be rebuilt after a relaunch.
 */
#include "services/vigil/vigil_service.h"

#include <algorithm>

#include "data/tovik_store.h"
#include "rules/core/text.h"
#include "rules/kingdom/world_boss_vigil.h"
#include "services/backend/keyed_backend_call.h"
#include "services/worldboss/world_boss_service.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Kind = VigilService::Stage::Kind;

// Each key ends in the slot, so lines written for a coming vigil never mix with those of the one
// running.
QString linesKey(const QString& slot) { return QStringLiteral("vigil.pledge.lines.") + slot; }
QString countKey(const QString& slot) { return QStringLiteral("vigil.pledge.count.") + slot; }
QString checksKey(const QString& slot) { return QStringLiteral("vigil.done.checks.") + slot; }

bool blank(const QString& line) { return Text::trimWhitespaceAndNewlines(line).isEmpty(); }

// Trimming from above 64 down to 48 leaves room for new cries, so the list is not cut again at
// every poll.
constexpr qint64 kSeenCriesLimit = 64;
constexpr qint64 kSeenCriesKept = 48;

}  // namespace

VigilService::VigilService(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

bool VigilService::isEnlisted() const { return services_.worldBoss.isEnlisted(); }

// While no store is bound, creditReceiptIfNeeded pays nothing.
void VigilService::bind(TovikStore* store) { store_ = store; }

// Changes memory only; savePledgeLines does the writing. Equal lines emit nothing.
void VigilService::setPledgeLines(const QStringList& lines) {
  if (lines == pledgeLines_) return;
  pledgeLines_ = lines;
  emit changed();
}

void VigilService::reloadPledgeLines() {
  setPledgeLines(persistedLines(services_.preferences, pledgeSlot()));
}

// Edits a copy, because setPledgeLines compares with pledgeLines_ to decide whether to emit
// changed. An index outside the lines is ignored.
void VigilService::setPledge(qsizetype line, const QString& text) {
  if (line < 0 || line >= pledgeLines_.size()) return;
  QStringList lines = pledgeLines_;
  lines[line] = text;
  setPledgeLines(lines);
  savePledgeLines();
}

void VigilService::savePledgeLines() { persistLines(services_.preferences, pledgeLines_, pledgeSlot()); }

void VigilService::setStage(Stage stage) { stage_ = std::move(stage); }

// MARK: - Requests

QCoro::Task<HttpAnswer> VigilService::call(QByteArray method, QString path, QUrlQuery query,
                                           std::optional<QJsonObject> body) {
  const std::optional<QUrl> root = KeyedBackendCall::root(services_.backend, services_.preferences);
  if (!root) throw VigilError(VigilErr::notConfigured);
  // Taken before the wait: past it only locals and parameters are used, so the request can finish
  // even if the service is destroyed meanwhile.
  HttpTransport& transport = services_.transport;
  // The world boss's key, only for the origin that issued it.
  QCoro::Task<QString> reading = services_.worldBoss.keyFor(*root);
  const QString key = co_await reading;
  if (key.isEmpty()) throw VigilError(VigilErr::notEnlisted);
  KeyedBackendCall::Call request;
  request.method = std::move(method);
  request.path = BackendPath(path);
  request.query = std::move(query);
  if (body) request.json = *body;
  request.bearer = key;
  QCoro::Task<HttpAnswer> sending = KeyedBackendCall::send(transport, std::move(request), *root);
  co_return co_await sending;
}

// For reports whose failure is not shown to the user. Any exception becomes nullopt, which differs
// from every status, so callers testing for 200 or 404 treat it as a plain failure.
QCoro::Task<std::optional<int>> VigilService::post(QString path, QJsonObject body) {
  try {
    QCoro::Task<HttpAnswer> sending = call("POST", std::move(path), QUrlQuery(), std::move(body));
    const HttpAnswer answer = co_await sending;
    co_return answer.status;
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

// Polls the room of stage_.slot. A failed poll keeps the room already held and returns it, so one
// lost answer does not end a vigil; nullopt means that no room is held, the stage is idle or the
// service is gone.
QCoro::Task<std::optional<VigilRoom>> VigilService::refreshRoom() {
  if (stage_.is(Kind::idle)) co_return std::nullopt;
  QPointer<VigilService> self(this);
  const quint64 generation = generation_;
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("slot"), stage_.slot);
  std::optional<QString> failure;
  std::optional<Room> fetched;
  try {
    QCoro::Task<HttpAnswer> sending =
        call("GET", QStringLiteral("api/vigil/room"), std::move(query), std::nullopt);
    const HttpAnswer answer = co_await sending;
    if (answer.status != 200) {
      failure = QString::fromUtf8(VigilError::mapError(answer.body, answer.status).what());
    } else {
      fetched = fromJson<Room>(Json::parse(answer.body));
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  // Must come before any member is read, generation_ included.
  if (!self) co_return std::nullopt;
  // An answer for an earlier vigil changes nothing.
  // A copy: the task's result must not take the held room away.
  std::optional<Room> held = room_;
  if (generation != generation_) co_return held;
  // Either failure or fetched is set by now, so the else branch can dereference fetched.
  if (failure) {
    lastError_ = failure;
  } else {
    room_ = fetched;
    ingestCries(fetched->cries);
    lastError_.reset();
  }
  emit changed();
  // Read again because a slot run by changed() may have called leave, which clears room_.
  held = room_;
  co_return held;
}

// MARK: - Lifecycle

bool VigilService::isLobbyOpen(const QDateTime& now) const {
  // If no start can be worked out, now stands in for it; the distance is then 0 and the lobby
  // counts as open.
  const QDateTime start = WorldBossVigil::slotStart(WorldBossVigil::nextSlot(now)).value_or(now);
  return now.msecsTo(start) <= kLobbySeconds * 1000;
}

// Looks for a vigil already under way, so it asks for the current slot where joinNext takes the
// next one. The room's phase then decides the stage.
QCoro::Task<> VigilService::restoreActiveSession() {
  QPointer<VigilService> self(this);
  // Asked at start, before the secret store has told whether the user is
  // enlisted: the room is looked for once it has.
  if (!services_.worldBoss.enlistmentRead()) {
    QCoro::Task<> knowing = services_.worldBoss.enlistmentKnown();
    co_await knowing;
    if (!self) co_return;
  }
  if (!isEnlisted() || stage_.is(Kind::burning)) co_return;
  const quint64 generation = generation_;
  const QString slot = WorldBossVigil::slot(services_.clock.now());
  // refreshRoom does nothing while idle and takes its slot from stage_, so arming has to be set
  // before the request.
  setStage(Stage::of(Kind::arming, slot));
  emit changed();
  QCoro::Task<std::optional<Room>> refreshing = refreshRoom();
  const std::optional<Room> room = co_await refreshing;
  if (!self || generation != generation_) co_return;
  if (!room) {
    setStage(Stage::idle());
    // Removes the error refreshRoom has just stored, so a start without a room shows no message.
    lastError_.reset();
  } else if (room->phase == QLatin1String("lobby")) {
    setStage(Stage::of(Kind::lobby, slot));
    scheduleNextTick(services_.clock.now());
  } else if (room->phase == QLatin1String("burning")) {
    setStage(Stage::of(Kind::burning, slot));
    configureBurning(slot);
    scheduleNextTick(services_.clock.now());
  } else if (room->phase == QLatin1String("resolved")) {
    setStage(Stage::of(Kind::resolved, slot));
  } else {
    // VigilRoom keeps unknown phases as sent; here such a phase ends the search.
    setStage(Stage::idle());
  }
  emit changed();
}

// Starts from idle or resolved only. With the lobby open it joins at once; otherwise it waits in
// arming, where tick looks every 20 seconds until the lobby opens.
void VigilService::joinNext() {
  if (!isEnlisted() || joining_) return;
  if (!stage_.is(Kind::idle) && !stage_.is(Kind::resolved)) return;
  const QDateTime now = services_.clock.now();
  const QString slot = WorldBossVigil::nextSlot(now);
  lastError_.reset();
  if (isLobbyOpen(now)) {
    performJoin(slot);
  } else {
    setStage(Stage::of(Kind::arming, slot));
    // A resolved vigil's room belongs to another slot and must not show for this one.
    room_.reset();
    scheduleTick(seconds(20));
  }
  emit changed();
}

void VigilService::performJoin(const QString& slot) {
  if (joining_) return;
  // Stays true until joinTask ends or leave clears it, so neither joinNext nor an arming tick can
  // send a second join.
  joining_ = true;
  // What the burning vigil takes as its number of pledges.
  const qint64 count = pledgedCount(persistedLines(services_.preferences, slot));
  services_.preferences.set(countKey(slot), count);
  // Not awaited: a QCoro task starts at once and runs on after its handle is dropped. The other
  // tasks called without co_await work the same way.
  joinTask(slot, count);
}

QCoro::Task<> VigilService::joinTask(QString slot, qint64 count) {
  QPointer<VigilService> self(this);
  const quint64 generation = generation_;
  QJsonObject body{{QStringLiteral("slot"), slot}};
  // With no pledge the key is left out instead of sending 0.
  if (count >= 1) body.insert(QStringLiteral("pledged"), count);
  std::optional<QString> failure;
  try {
    QCoro::Task<HttpAnswer> sending = call("POST", QStringLiteral("api/vigil/join"), QUrlQuery(), body);
    const HttpAnswer answer = co_await sending;
    if (answer.status != 200)
      failure = QString::fromUtf8(VigilError::mapError(answer.body, answer.status).what());
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  // A join answered after a leave joins nothing: the user left.
  if (!self || generation != generation_) co_return;
  if (failure) {
    lastError_ = failure;
    // From arming, that tick calls performJoin again. An idle stage has nothing to retry, so the
    // user has to ask anew.
    if (!stage_.is(Kind::idle)) scheduleTick(seconds(15));
    joining_ = false;
    emit changed();
    co_return;
  }
  // The stage must leave idle before refreshRoom will ask. If the room is already burning, the
  // next lobby tick notices.
  setStage(Stage::of(Kind::lobby, slot));
  emit changed();
  QCoro::Task<std::optional<Room>> refreshing = refreshRoom();
  co_await refreshing;
  if (!self || generation != generation_) co_return;
  scheduleNextTick(services_.clock.now());
  joining_ = false;
}

void VigilService::cancelTick() {
  if (tick_) services_.scheduler.cancel(*tick_);
  tick_.reset();
}

// Replaces the tick already booked, so at most one is waiting, and never fires sooner than one
// second from now.
void VigilService::scheduleTick(milliseconds delay) {
  cancelTick();
  tick_ = services_.scheduler.after(std::max(delay, milliseconds(1000)), this, [this] {
    // Cleared first: this tick has fired, and tick() may book the next one under tick_.
    tick_.reset();
    tick();
  });
}

void VigilService::scheduleNextTick(const QDateTime& now) {
  // Takes the value in milliseconds but the bounds in seconds: clamp(200, 1, 5) gives 1000 ms.
  const auto clamp = [](qint64 ms, qint64 low, qint64 high) {
    return milliseconds(std::clamp<qint64>(ms, low * 1000, high * 1000));
  };
  switch (stage_.kind) {
    case Kind::arming:
      scheduleTick(seconds(20));
      return;
    case Kind::lobby: {
      const std::optional<QDateTime> next = WorldBossVigil::slotStart(WorldBossVigil::nextSlot(now));
      // Polls every minute, then every 20 seconds once the start is two minutes away or less, or
      // when it is unknown.
      scheduleTick(!next || now.msecsTo(*next) <= 120'000 ? seconds(20) : seconds(60));
      return;
    }
    case Kind::burning: {
      const std::optional<QDateTime> end = WorldBossVigil::sessionEnd(stage_.slot);
      if (!end) {
        scheduleTick(seconds(30));
      } else if (now < *end) {
        // Aims one second past the end, but at most 30 seconds ahead: with 12 seconds left it
        // waits 13, with ten minutes left 30.
        scheduleTick(clamp(now.msecsTo(*end) + 1000, 1, 30));
      } else {
        // Between the end and the close the result is expected, so it polls every 5 seconds at
        // most. Past the close the distance is negative and clamps to one second.
        const QDateTime close = WorldBossVigil::slotClose(stage_.slot).value_or(end->addSecs(300));
        scheduleTick(clamp(now.msecsTo(close), 1, 5));
      }
      return;
    }
    case Kind::resolved:
    case Kind::idle:
      cancelTick();
      return;
  }
}

void VigilService::tick() {
  const QDateTime now = services_.clock.now();
  switch (stage_.kind) {
    case Kind::arming:
      if (isLobbyOpen(now)) {
        performJoin(stage_.slot);
      } else {
        scheduleTick(seconds(20));
      }
      return;
    case Kind::lobby:
      lobbyTick();
      return;
    case Kind::burning:
      burningTick(stage_.slot, now);
      return;
    case Kind::resolved:
    case Kind::idle:
      cancelTick();
      return;
  }
}

// Follows the server out of the lobby; the local clock alone never starts the burning stage.
QCoro::Task<> VigilService::lobbyTick() {
  QPointer<VigilService> self(this);
  const quint64 generation = generation_;
  const QString slot = stage_.slot;
  QCoro::Task<std::optional<Room>> refreshing = refreshRoom();
  co_await refreshing;
  if (!self || generation != generation_) co_return;
  if (room_ && room_->phase != QLatin1String("lobby")) enterServerPhase(room_->phase, slot);
  // When the phase is resolved, finish may still be waiting for its own refresh. The tick booked
  // here is then cancelled once finish sets the stage.
  scheduleNextTick(services_.clock.now());
}

// One round of a burning vigil: beat, report done pledges, drop old toasts, then poll. Only a
// vigil that goes on books another tick.
QCoro::Task<> VigilService::burningTick(QString slot, QDateTime now) {
  QPointer<VigilService> self(this);
  const quint64 generation = generation_;
  sendBeatIfDue(now);
  flushDoneIfNeeded();
  dropOldToasts(services_.clock.now());
  QCoro::Task<std::optional<Room>> refreshing = refreshRoom();
  co_await refreshing;
  if (!self || generation != generation_) co_return;
  // Without a known close givenUp stays false, and only the server's "resolved" ends the vigil.
  const std::optional<QDateTime> close = WorldBossVigil::slotClose(slot);
  const bool resolved = room_ && room_->phase == QLatin1String("resolved");
  // The server never said it was over: stop waiting for it.
  const bool givenUp = close && now >= close->addSecs(kResultWaitSeconds);
  if (resolved || givenUp) {
    QCoro::Task<> finishing = finish(slot);
    co_await finishing;
    co_return;
  }
  scheduleNextTick(services_.clock.now());
}

// Moves forward only. A vigil already burning is not configured again, and an unknown phase leaves
// the stage as it is, so polling goes on.
void VigilService::enterServerPhase(const QString& phase, const QString& slot) {
  if (phase == QLatin1String("burning")) {
    if (stage_.is(Kind::burning)) return;
    setStage(Stage::of(Kind::burning, slot));
    configureBurning(slot);
    emit changed();
  } else if (phase == QLatin1String("resolved")) {
    finish(slot);
  }
}

void VigilService::sendBeatIfDue(const QDateTime& now) {
  // A missing appActive callback counts as inactive: no beat is sent.
  if (!services_.appActive || !services_.appActive()) return;
  if (!stage_.is(Kind::burning)) return;
  if (lastBeatAt_ && lastBeatAt_->msecsTo(now) < WorldBossVigil::beatSeconds * 1000) return;
  // Set before the answer so that ticks during the wait send no second beat; beatTask clears it if
  // the beat fails.
  lastBeatAt_ = now;
  beatTask(stage_.slot);
}

QCoro::Task<> VigilService::beatTask(QString slot) {
  QPointer<VigilService> self(this);
  const quint64 generation = generation_;
  QCoro::Task<std::optional<int>> sending =
      post(QStringLiteral("api/vigil/beat"), {{QStringLiteral("slot"), slot}});
  const std::optional<int> status = co_await sending;
  if (!self || generation != generation_) co_return;
  // The next burning tick beats again.
  if (status != 200) lastBeatAt_.reset();
}

// Closes the vigil with one last refresh, so that the reward is read from the newest room the
// server gave.
QCoro::Task<> VigilService::finish(QString slot) {
  QPointer<VigilService> self(this);
  const quint64 generation = generation_;
  // Has to run before the stage changes: while burning, the slot comes from stage_; afterwards
  // only pendingDoneSlot_ still names it.
  flushDoneIfNeeded();
  QCoro::Task<std::optional<Room>> refreshing = refreshRoom();
  co_await refreshing;
  if (!self || generation != generation_) co_return;
  setStage(Stage::of(Kind::resolved, slot));
  cancelTick();
  scheduleDoneRetryIfNeeded();
  creditReceiptIfNeeded();
  emit changed();
}

void VigilService::creditReceiptIfNeeded() {
  if (!room_ || !room_->you || !store_) return;
  const Room::You& you = *room_->you;
  // Pays only when held is true, the reward is at least 1 and a receipt id came along. An absent
  // held compares unequal to true and so pays nothing.
  if (you.held != true || you.reward.value_or(0) < 1 || you.receiptId.value_or(QString()).isEmpty()) return;
  // The store pays a receipt once: a second finish of the vigil pays nothing.
  store_->applyWorldBossReward(*you.receiptId, *you.reward, false);
}

// Ends the session from any stage. The pledges and checks in preferences stay; only the state in
// memory goes.
void VigilService::leave() {
  cancelTick();
  lastBeatAt_.reset();
  setStage(Stage::idle());
  room_.reset();
  sessionPledgeLines_.clear();
  lastError_.reset();
  resetSessionQuestState();
  // Whatever is still on its way belongs to the vigil just left.
  ++generation_;
  joining_ = false;
  emit changed();
}

// Leaves doneUnavailable_ and cryUnavailable_ alone: they describe the server, not the session.
void VigilService::resetSessionQuestState() {
  doneChecks_.clear();
  ackedDone_ = 0;
  pendingDone_.reset();
  pendingDoneSlot_.reset();
  crySentCount_ = 0;
  cryCountSlot_.reset();
  cryCooldownUntil_.reset();
  cryToasts_.clear();
  seenCries_.clear();
}

// MARK: - Pledges and done checks

QStringList VigilService::persistedLines(const Preferences& preferences, const QString& slot) {
  // Gives exactly three lines whatever was stored: extra ones are cut and missing ones are empty,
  // so setPledge can fill any of the three.
  QStringList lines = preferences.stringListValue(linesKey(slot)).value_or(QStringList()).mid(0, 3);
  while (lines.size() < 3) lines.append(QString());
  return lines;
}

void VigilService::persistLines(Preferences& preferences, const QStringList& lines, const QString& slot) {
  preferences.set(linesKey(slot), lines.mid(0, 3));
}

// Lines holding only whitespace do not count: "read", "  " and "" make one pledge.
qint64 VigilService::pledgedCount(const QStringList& lines) {
  const qint64 written =
      std::count_if(lines.begin(), lines.end(), [](const QString& l) { return !blank(l); });
  return std::min<qint64>(written, WorldBossVigil::maxPledged);
}

// The count stored on joining wins over the lines as they read now, since it is the one sent to
// the server. Without it the lines are counted.
qint64 VigilService::persistedPledgedSnapshot(const Preferences& preferences, const QString& slot) {
  if (const std::optional<qint64> stored = preferences.integerValue(countKey(slot))) return *stored;
  return pledgedCount(persistedLines(preferences, slot));
}

QList<bool> VigilService::persistedChecks(const Preferences& preferences, const QString& slot) {
  const std::optional<QVariantList> stored = preferences.listValue(checksKey(slot));
  if (!stored) return {};
  QList<bool> checks;
  for (const QVariant& value : *stored) {
    // One entry that is not a boolean discards the whole list, and configureBurning then starts
    // with every check off.
    if (value.typeId() != QMetaType::Bool) return {};
    checks.append(value.toBool());
  }
  return checks;
}

void VigilService::persistChecks(Preferences& preferences, const QList<bool>& checks, const QString& slot) {
  QVariantList values;
  for (const bool check : checks) values.append(check);
  preferences.set(checksKey(slot), values);
}

// Picks the written lines up to count, skipping blank ones: "read", "" and "run" with a count of 2
// give "read" and "run", as long as maxPledged allows two.
QStringList VigilService::sessionLines(const QStringList& lines, qint64 count) {
  const qint64 n = std::clamp<qint64>(count, 0, WorldBossVigil::maxPledged);
  QStringList session;
  for (const QString& line : lines) {
    if (session.size() >= n) break;
    if (!blank(line)) session.append(line);
  }
  // A count larger than the lines written still gives one check per pledge.
  while (session.size() < n) session.append(QString());
  return session;
}

// While the stage has a slot, the lines being edited are tied to that vigil's start and not to the
// clock, so their target does not shift as the vigil runs.
QString VigilService::pledgeSlot() const {
  if (!stage_.slot.isEmpty()) {
    if (const std::optional<QDateTime> start = WorldBossVigil::slotStart(stage_.slot))
      return WorldBossVigil::nextSlot(*start);
  }
  return WorldBossVigil::nextSlot(services_.clock.now());
}

// Rebuilds the burning state from preferences alone, so entering from the lobby and coming back
// after a relaunch take the same path. doneChecks_ ends with one entry per session line, the range
// toggleDone relies on.
void VigilService::configureBurning(const QString& slot) {
  const Preferences& prefs = services_.preferences;
  sessionPledgeLines_ = sessionLines(persistedLines(prefs, slot), persistedPledgedSnapshot(prefs, slot));
  const qsizetype n = sessionPledgeLines_.size();
  QList<bool> checks = persistedChecks(prefs, slot).mid(0, n);
  while (checks.size() < n) checks.append(false);
  doneChecks_ = checks;
  // Checks kept before a relaunch were reported then.
  ackedDone_ = doneChecks_.count(true);
  pendingDone_.reset();
  // Coming back to the same slot keeps the number of cries sent, so the limit per session still
  // holds.
  if (cryCountSlot_ != slot) {
    cryCountSlot_ = slot;
    crySentCount_ = 0;
  }
}

void VigilService::toggleDone(qsizetype index) {
  if (!stage_.is(Kind::burning) || index < 0 || index >= doneChecks_.size()) return;
  doneChecks_[index] = !doneChecks_[index];
  // Written before the report goes out, so the tick survives a relaunch even if the request fails.
  persistChecks(services_.preferences, doneChecks_, stage_.slot);
  flushDoneIfNeeded();
  emit changed();
}

// Called on each toggle, burning tick, finish and retry, so a report that failed goes out again
// without a queue of its own.
void VigilService::flushDoneIfNeeded() {
  if (doneUnavailable_) return;
  QString slot;
  if (stage_.is(Kind::burning)) {
    slot = stage_.slot;
  } else if (pendingDoneSlot_) {
    slot = *pendingDoneSlot_;
  } else {
    return;
  }
  const std::optional<QDateTime> close = WorldBossVigil::slotClose(slot);
  // After the close a report is no longer sent, and whatever was pending is dropped.
  if (!close || services_.clock.now() >= *close) {
    pendingDone_.reset();
    pendingDoneSlot_.reset();
    return;
  }
  const qint64 count = doneChecks_.count(true);
  // The count reported never goes down: unticking is local.
  if (ackedDone_ >= count) return;
  // Noted before sending and cleared only by a 200, a 404, the close or a new session state, so a
  // failed report stays pending.
  pendingDone_ = count;
  pendingDoneSlot_ = slot;
  doneTask(slot, count);
}

QCoro::Task<> VigilService::doneTask(QString slot, qint64 count) {
  QPointer<VigilService> self(this);
  const quint64 generation = generation_;
  const QJsonObject body{{QStringLiteral("slot"), slot}, {QStringLiteral("done"), count}};
  QCoro::Task<std::optional<int>> sending = post(QStringLiteral("api/vigil/done"), body);
  const std::optional<int> status = co_await sending;
  if (!self) co_return;
  if (status == 404) {
    // A server without done reports: none for the rest of the run.
    doneUnavailable_ = true;
    pendingDone_.reset();
    pendingDoneSlot_.reset();
    co_return;
  }
  if (status != 200 || generation != generation_) co_return;
  // Answers may arrive out of order: if 3 was confirmed before 2, the maximum keeps 3.
  ackedDone_ = std::max(ackedDone_, count);
  // A newer count noted during the wait stays pending; only the one just confirmed is cleared.
  if (pendingDone_ == count) {
    pendingDone_.reset();
    pendingDoneSlot_.reset();
  }
}

// Takes over from the burning ticks, which stop once the vigil is resolved, and runs only if a
// report is pending and the slot has not closed.
void VigilService::scheduleDoneRetryIfNeeded() {
  if (doneRetry_) services_.scheduler.cancel(*doneRetry_);
  doneRetry_.reset();
  if (!pendingDone_ || !pendingDoneSlot_) return;
  const std::optional<QDateTime> close = WorldBossVigil::slotClose(*pendingDoneSlot_);
  if (!close || *close <= services_.clock.now()) return;
  doneRetry_ = services_.scheduler.every(seconds(kDoneRetrySeconds), this, [this] {
    // Worked out afresh on every run, because a confirmed report or a leave clears the pending
    // values; the timer then cancels itself.
    const std::optional<QDateTime> close =
        pendingDoneSlot_ ? WorldBossVigil::slotClose(*pendingDoneSlot_) : std::nullopt;
    if (close && pendingDone_ && services_.clock.now() < *close) {
      flushDoneIfNeeded();
      return;
    }
    services_.scheduler.cancel(*doneRetry_);
    doneRetry_.reset();
  });
}

// MARK: - Cries

bool VigilService::canCry() const {
  if (!stage_.is(Kind::burning) || cryUnavailable_) return false;
  if (crySentCount_ >= WorldBossVigil::cryMaxPerSession) return false;
  return !cryCooldownUntil_ || services_.clock.now() >= *cryCooldownUntil_;
}

void VigilService::sendCry(const QString& key) {
  if (!stage_.is(Kind::burning) || !canCry()) return;
  if (!WorldBossVigil::cry(key)) return;
  // Wait and count are taken before the answer, so a quick second press is refused while the first
  // is on its way.
  cryCooldownUntil_ = services_.clock.now().addSecs(WorldBossVigil::cryMinIntervalSeconds);
  ++crySentCount_;
  cryCountSlot_ = stage_.slot;
  emit changed();
  cryTask(stage_.slot, key);
}

QCoro::Task<> VigilService::cryTask(QString slot, QString key) {
  QPointer<VigilService> self(this);
  const quint64 generation = generation_;
  const QJsonObject body{{QStringLiteral("slot"), slot}, {QStringLiteral("key"), key}};
  QCoro::Task<std::optional<int>> sending = post(QStringLiteral("api/vigil/cry"), body);
  const std::optional<int> status = co_await sending;
  // A 429 keeps the cry as spent. Any other failure, nullopt included, gives it back below but
  // leaves the wait running unless it was a 404.
  if (!self || status == 200 || status == 429) co_return;
  if (status == 404) cryUnavailable_ = true;  // for the rest of the run
  if (generation == generation_) {
    // The cry did not count; a missing endpoint lifts the wait too.
    crySentCount_ = std::max<qint64>(crySentCount_ - 1, 0);
    if (status == 404) cryCooldownUntil_.reset();
  }
  emit changed();
}

void VigilService::ingestCries(const QList<Room::CryEvent>& cries) {
  if (!stage_.is(Kind::burning)) return;
  const QDateTime now = services_.clock.now();
  for (const Room::CryEvent& cry : cries) {
    // Name and server time identify a cry across polls. Seventeen digits write a double without
    // loss, so two close times stay apart.
    const QString seen = cry.tovikName + u'|' + QString::number(cry.at, 'g', 17);
    if (seenCries_.contains(seen)) continue;
    seenCries_.append(seen);
    // A cry with an unknown key is remembered but not shown. The toast's age counts from now, the
    // local arrival, not from the server's time.
    if (WorldBossVigil::cry(cry.key)) cryToasts_.append({seen, cry.tovikName, cry.key, now});
  }
  dropOldToasts(now);
  // Keeps the most recently seen: an older cry coming back is long gone.
  if (seenCries_.size() > kSeenCriesLimit) seenCries_ = seenCries_.mid(seenCries_.size() - kSeenCriesKept);
}

// Emits only when a toast went, so a quiet tick causes no redraw from here.
void VigilService::dropOldToasts(const QDateTime& now) {
  const qsizetype removed = cryToasts_.removeIf(
      [&](const CryToast& toast) { return toast.receivedAt.msecsTo(now) > kTransientCryMs; });
  if (removed > 0) emit changed();
}

// Gives the member's latest toast. It checks the age itself, since expired toasts stay in the list
// until the next tick or poll drops them.
std::optional<VigilService::CryToast> VigilService::activeToast(const QString& tovikName,
                                                                const QDateTime& now) const {
  std::optional<CryToast> best;
  for (const CryToast& toast : cryToasts_) {
    if (toast.tovikName != tovikName || toast.receivedAt.msecsTo(now) > kTransientCryMs) continue;
    if (!best || toast.receivedAt > best->receivedAt) best = toast;
  }
  return best;
}
