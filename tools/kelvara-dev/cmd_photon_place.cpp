// photon-place: the place a geocoder's GeoJSON feature (on stdin) resolves to.
#include <QJsonObject>

#include "rules/calendar/photon_features.h"
#include "rules/core/json.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {
namespace {

// Turns the parsed feature into a PlaceMark and that into a Place, handing over an empty fallback
// name when --fallback is absent. The output has no id, so a null QUuid is enough.
int runPhotonPlace(Invocation& call) {
  const PlaceMark mark = PhotonFeatures::read(Json::parse(call.readStdinBytes()));
  const QString fallback = call.optionalOption(QStringLiteral("fallback")).value_or(QString());
  const std::optional<Place> place = PlaceMarks::place(mark, fallback, QUuid());
  // A plain runtime_error and not a UsageError, because the command line was fine and the feature
  // on stdin was not. The check must come before place is dereferenced below.
  if (!place) throw std::runtime_error("the feature has no point geometry within the Earth's ranges");
  call.printJson(Json::Writer()
                     .set(QStringLiteral("name"), place->name)
                     .set(QStringLiteral("address"), place->address)
                     .setNumber(QStringLiteral("latitude"), place->latitude)
                     .setNumber(QStringLiteral("longitude"), place->longitude)
                     .set(QStringLiteral("displayName"), place->displayName())
                     .object());
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("photon-place", "photon-place [--fallback NAME] < feature.json", runPhotonPlace)

}  // namespace kelvara_dev
