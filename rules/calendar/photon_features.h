#pragma once
// The answers of a Photon-compatible geocoder: GeoJSON features whose
// properties name the place ("name", "housenumber", "street", "city",
// "state", "country") and whose Point geometry is [longitude, latitude].
// Reading is strict: text that is not JSON, or a known member of the wrong
// type, fails the whole answer; unknown members are ignored. A geometry that
// is not a Point inside the Earth's ranges leaves the mark without a
// coordinate.

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include "rules/calendar/place_completion.h"

namespace PhotonFeatures {

// One feature. Throws DecodingError.
PlaceMark read(const QJsonValue& feature, const QString& path = QString());
// A whole answer, {"features": [...]}, in the geocoder's order. Throws
// DecodingError.
QList<PlaceMark> readAnswer(const QByteArray& body);

}  // namespace PhotonFeatures
