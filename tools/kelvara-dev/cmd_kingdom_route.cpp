// kingdom-route --from REALM (--to REALM | --signal-from REALM --signal-to REALM):
// the image points of the kingdom map walked from one realm, as a JSON array
// of [x,y] pairs, or null when there is no way. With --to, the fixed walk
// between the two realms; with a signal, the walk an actor standing in
// --from takes to play it.
#include <QJsonArray>
#include <QTextStream>
#include <cstdio>

#include "kingdom/map/kingdom_map_actor_route_planner.h"
#include "kingdom/map/kingdom_map_path_test_route.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {
namespace {

struct UnknownRealm {
  QString name;
};

KingdomRealmID realmOption(const Invocation& call, const QString& name) {
  const QString raw = call.option(name);
  const std::optional<KingdomRealmID> realm = fromString<KingdomRealmID>(raw);
  if (!realm) throw UnknownRealm{raw};
  return *realm;
}

int runKingdomRoute(Invocation& call) {
  const bool fixed = call.options.contains(QStringLiteral("to"));
  const bool signal = call.options.contains(QStringLiteral("signal-from")) ||
                      call.options.contains(QStringLiteral("signal-to"));
  if (fixed == signal) throw UsageError(QStringLiteral("give either --to or --signal-from and --signal-to"));
  std::optional<QList<QPointF>> points;
  try {
    const KingdomRealmID from = realmOption(call, QStringLiteral("from"));
    if (fixed) {
      points = KingdomMapPathTestRoute::route(from, realmOption(call, QStringLiteral("to")));
    } else {
      KingdomMapSignal played;
      played.origin = realmOption(call, QStringLiteral("signal-from"));
      played.destination = realmOption(call, QStringLiteral("signal-to"));
      points = KingdomMapActorRoutePlanner::routePoints(from, played);
    }
  } catch (const UnknownRealm& unknown) {
    call.out.flush();
    QTextStream(stderr) << "unknown realm: " << unknown.name << '\n';
    return 2;
  }
  if (!points) {
    call.printJson(QJsonValue::Null);
    return 0;
  }
  QJsonArray pairs;
  for (const QPointF& point : *points) pairs.append(QJsonArray{point.x(), point.y()});
  call.printJson(pairs);
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("kingdom-route",
                    "kingdom-route --from REALM (--to REALM | --signal-from REALM --signal-to REALM)",
                    runKingdomRoute)

}  // namespace kelvara_dev
