#pragma once
// Positions from GeoClue 2 through Qt Positioning (its "geoclue2" plugin),
// introduced to GeoClue as the desktop entry "kelvara". Nothing is asked of
// GeoClue before the first request. A machine without a system bus, without
// GeoClue or without the plugin gives Refusal::unavailable; GeoClue's
// refusal (its agent, the desktop's location switch) gives Refusal::denied;
// a time-out or an update without a valid coordinate gives an absent
// position.

#include <QDBusConnection>
#include <QPointer>

#include "platform/places/position_source.h"

class QGeoPositionInfoSource;

class GeocluePositionSource : public PositionSource {
  Q_OBJECT

 public:
  explicit GeocluePositionSource(QDBusConnection systemBus = QDBusConnection::systemBus(),
                                 QObject* parent = nullptr);

  std::optional<GeoCoordinate> lastKnown() const override { return last_; }
  void requestPosition() override;
  void cancel() override { pending_ = false; }

 private:
  void ask();
  void refuse(Refusal why);

  QDBusConnection bus_;
  QPointer<QGeoPositionInfoSource> source_;
  std::optional<GeoCoordinate> last_;
  bool pending_ = false;
};
