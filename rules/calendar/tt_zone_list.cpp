#include "rules/calendar/tt_zone_list.h"

#include <QJsonArray>

QString TTZoneList::rawValue() const {
  QJsonArray array;
  for (const TTZone& zone : zones) array.append(toJson(zone));
  return QString::fromUtf8(Json::serialize(array));
}

std::optional<TTZoneList> TTZoneList::fromRawValue(const QString& raw) {
  try {
    const QJsonArray array = Json::toArray(Json::parse(raw.toUtf8()), QString());
    TTZoneList list;
    for (qsizetype i = 0; i < array.size(); ++i)
      list.zones.append(fromJson<TTZone>(array.at(i), Json::indexPath(QString(), i)));
    return list;
  } catch (const DecodingError&) {
    return std::nullopt;
  }
}
