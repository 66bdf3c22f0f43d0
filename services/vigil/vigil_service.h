#pragma once
// The group vigil: for one vigil at a time, finds the next half-hour slot,
// joins its room once the lobby opens, follows the room from lobby to fire to
// result on a tick whose period follows the stage and the clock, keeps the
// user's candle burning with a beat every minute while the application is
// active, reports the pledges kept, sends war cries, and credits the gold of
// a held vigil once.
//
// Calls are signed with the world boss service's key, which goes only to the
// origin that issued it. The one pending tick and the done retry run on the
// injected Scheduler, every time from the injected Clock. Each request
// belongs to the vigil it was sent for: an answer that comes after `leave()`
// changes nothing.
//
// Only the pledge lines, the count sent at join and the done checks of each
// slot survive a relaunch, in the preferences ("vigil.*").

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrlQuery>
#include <chrono>
#include <functional>
#include <optional>

#include "platform/clock/clock.h"
#include "platform/clock/scheduler.h"
#include "platform/preferences/preferences.h"
#include "services/backend/backend_settings.h"
#include "services/http/http_answer.h"
#include "services/http/http_transport.h"
#include "services/vigil/vigil_error.h"
#include "services/vigil/vigil_room.h"

class TovikStore;
class WorldBossService;

class VigilService : public QObject {
  Q_OBJECT

 public:
  using Room = VigilRoom;
  using Err = VigilErr;

  struct Stage {
    enum class Kind { idle, arming, lobby, burning, resolved };
    Kind kind = Kind::idle;
    QString slot;  // empty when idle

    static Stage idle() { return {}; }
    static Stage of(Kind kind, const QString& slot) { return {kind, slot}; }
    bool is(Kind k) const { return kind == k; }
    bool operator==(const Stage&) const = default;
  };

  struct CryToast {
    QString id;  // the cry's seen key: "name|at"
    QString tovikName;
    QString key;
    QDateTime receivedAt;  // this machine's clock
    bool operator==(const CryToast&) const = default;
  };

  static constexpr int kTransientCryMs = 4500;
  static constexpr qint64 kLobbySeconds = 600;
  static constexpr qint64 kResultWaitSeconds = 600;  // after the slot's close
  static constexpr qint64 kDoneRetrySeconds = 20;

  // Everything outlives the service.
  struct Services {
    WorldBossService& worldBoss;
    Preferences& preferences;
    HttpTransport& transport;
    const Clock& clock;
    Scheduler& scheduler;
    // Whether one of the application's windows has the focus.
    std::function<bool()> appActive;
    BackendSettings backend = BackendSettings::fromBuild();
  };

  explicit VigilService(Services services, QObject* parent = nullptr);

  // Published state.
  const Stage& stage() const { return stage_; }
  const std::optional<Room>& room() const { return room_; }
  const std::optional<QString>& lastError() const { return lastError_; }
  const QStringList& pledgeLines() const { return pledgeLines_; }
  void setPledgeLines(const QStringList& lines);
  // The lines saved for `pledgeSlot()`, into the editor's buffer.
  void reloadPledgeLines();
  // Writes one line of the buffer as typed and saves the lines under
  // `pledgeSlot()`; a line out of range changes nothing.
  void setPledge(qsizetype line, const QString& text);
  // Saves the buffer as it stands under `pledgeSlot()`.
  void savePledgeLines();
  const QStringList& sessionPledgeLines() const { return sessionPledgeLines_; }
  const QList<bool>& doneChecks() const { return doneChecks_; }
  const QList<CryToast>& cryToasts() const { return cryToasts_; }
  const std::optional<QDateTime>& cryCooldownUntil() const { return cryCooldownUntil_; }

  bool isEnlisted() const;
  const Clock& clock() const { return services_.clock; }
  // Where the gold of a held vigil goes; held weakly. Without one nothing is
  // credited.
  void bind(TovikStore* store);

  // Re-attaches to a vigil of the current slot after a start, once the
  // enlistment is known.
  QCoro::Task<> restoreActiveSession();
  // Joins the next vigil: at once when its lobby is open, else arms and waits.
  void joinNext();
  // Drops the vigil here (nothing is sent) and returns to idle.
  void leave();
  // The room of the stage's slot; on failure the room already held.
  QCoro::Task<std::optional<Room>> refreshRoom();
  bool isLobbyOpen(const QDateTime& now) const;

  // Pledges, checks and cries.
  QString pledgeSlot() const;
  void toggleDone(qsizetype index);
  bool canCry() const;
  void sendCry(const QString& key);
  std::optional<CryToast> activeToast(const QString& tovikName, const QDateTime& now) const;

  // The preferences of a slot.
  static QStringList persistedLines(const Preferences& preferences, const QString& slot);
  static void persistLines(Preferences& preferences, const QStringList& lines, const QString& slot);
  static qint64 pledgedCount(const QStringList& lines);
  static qint64 persistedPledgedSnapshot(const Preferences& preferences, const QString& slot);
  static QList<bool> persistedChecks(const Preferences& preferences, const QString& slot);
  static void persistChecks(Preferences& preferences, const QList<bool>& checks, const QString& slot);
  // The first `count` non-blank lines: a blank line above a written one
  // neither takes a place nor pushes a pledge out.
  static QStringList sessionLines(const QStringList& lines, qint64 count);

 signals:
  // Any published state changed.
  void changed();

 private:
  QCoro::Task<HttpAnswer> call(QByteArray method, QString path, QUrlQuery query,
                               std::optional<QJsonObject> body);
  // A POST whose status is all that matters; absent when it could not be sent.
  QCoro::Task<std::optional<int>> post(QString path, QJsonObject body);
  QCoro::Task<> beatTask(QString slot);
  QCoro::Task<> doneTask(QString slot, qint64 count);
  QCoro::Task<> cryTask(QString slot, QString key);
  void setStage(Stage stage);
  void performJoin(const QString& slot);
  QCoro::Task<> joinTask(QString slot, qint64 count);
  void scheduleTick(std::chrono::milliseconds delay);
  void scheduleNextTick(const QDateTime& now);
  void cancelTick();
  void tick();
  QCoro::Task<> lobbyTick();
  QCoro::Task<> burningTick(QString slot, QDateTime now);
  void enterServerPhase(const QString& phase, const QString& slot);
  void sendBeatIfDue(const QDateTime& now);
  QCoro::Task<> finish(QString slot);
  void creditReceiptIfNeeded();
  void resetSessionQuestState();
  void configureBurning(const QString& slot);
  void flushDoneIfNeeded();
  void scheduleDoneRetryIfNeeded();
  void ingestCries(const QList<Room::CryEvent>& cries);
  void dropOldToasts(const QDateTime& now);

  Services services_;
  QPointer<TovikStore> store_;
  Stage stage_;
  std::optional<Room> room_;
  std::optional<QString> lastError_;
  QStringList pledgeLines_{QString(), QString(), QString()};
  QStringList sessionPledgeLines_;
  QList<bool> doneChecks_;
  QList<CryToast> cryToasts_;
  std::optional<QDateTime> cryCooldownUntil_;

  // Each leave starts a new generation; answers of an earlier one are dropped.
  quint64 generation_ = 0;
  std::optional<Scheduler::TaskId> tick_;
  std::optional<QDateTime> lastBeatAt_;
  bool joining_ = false;

  qint64 ackedDone_ = 0;
  std::optional<qint64> pendingDone_;
  std::optional<QString> pendingDoneSlot_;
  std::optional<Scheduler::TaskId> doneRetry_;
  bool doneUnavailable_ = false;
  qint64 crySentCount_ = 0;
  std::optional<QString> cryCountSlot_;
  QStringList seenCries_;  // in the order they were added
  bool cryUnavailable_ = false;
};
