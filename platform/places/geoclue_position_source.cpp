/*
 * Turns a request into one signal, positioned() or refused(), through two asynchronous steps:
 * requestPosition() has the bus start GeoClue, then ask() makes the Qt source if there is none yet
 * and asks it for an update. pending_ ties the steps together: it is set when a request goes out
 * and cleared by cancel() or just before the answer is emitted, and an answer that finds it clear
 * is dropped.
 */
#include "platform/places/geoclue_position_source.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGeoPositionInfoSource>
#include <QTimer>

namespace {

// GeoClue's own limit on one request; the location service keeps its own.
constexpr int kRequestMs = 30000;

}  // namespace

GeocluePositionSource::GeocluePositionSource(QDBusConnection systemBus, QObject* parent)
    : PositionSource(parent), bus_(std::move(systemBus)) {}

void GeocluePositionSource::requestPosition() {
  if (pending_) return;
  pending_ = true;
  if (!bus_.isConnected()) {
    // Answers come later, as GeoClue's would.
    QTimer::singleShot(0, this, [this] { refuse(Refusal::unavailable); });
    return;
  }
  // Starts GeoClue when the bus knows it; fails on a machine without it.
  QDBusMessage start = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("StartServiceByName"));
  start << QStringLiteral("org.freedesktop.GeoClue2") << 0u;
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(start), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    call->deleteLater();
    // Only an error matters here: the bus replies alike with success when it started the service
    // and when the service was already running.
    if (QDBusPendingReply<uint>(*call).isError()) {
      refuse(Refusal::unavailable);
      return;
    }
    ask();
  });
}

void GeocluePositionSource::ask() {
  // cancel() may have come while the bus was answering; then no source is made and nothing is
  // asked.
  if (!pending_) return;
  // Kept for later requests, so that its two signals are connected once and not again for each
  // request.
  if (!source_) {
    source_ = QGeoPositionInfoSource::createSource(
        QStringLiteral("geoclue2"), {{QStringLiteral("desktopId"), QStringLiteral("kelvara")}}, this);
    if (!source_) {
      refuse(Refusal::unavailable);
      return;
    }
    connect(source_, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo& info) {
      if (!pending_) return;
      pending_ = false;
      std::optional<GeoCoordinate> where;
      if (info.isValid() && info.coordinate().isValid()) {
        const GeoCoordinate c{info.coordinate().latitude(), info.coordinate().longitude()};
        // An unusable update leaves last_ as it was and `where` absent.
        if (c.isValid()) where = last_ = c;
      }
      emit positioned(where);
    });
    connect(source_, &QGeoPositionInfoSource::errorOccurred, this,
            [this](QGeoPositionInfoSource::Error error) {
              if (!pending_) return;
              switch (error) {
                case QGeoPositionInfoSource::AccessError:
                  refuse(Refusal::denied);
                  return;
                case QGeoPositionInfoSource::UnknownSourceError:
                  refuse(Refusal::unavailable);
                  return;
                // A time-out ends here: the service is there but gave no position, which is an
                // absent answer and not a refusal.
                default:
                  pending_ = false;
                  emit positioned(std::nullopt);
                  return;
              }
            });
  }
  source_->requestUpdate(kRequestMs);
}

void GeocluePositionSource::refuse(Refusal why) {
  if (!pending_) return;
  // Cleared before the signal, so that a slot may call requestPosition() at once; were it still
  // set, that call would return without asking.
  pending_ = false;
  emit refused(why);
}
