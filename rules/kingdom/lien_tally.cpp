#include "rules/kingdom/lien_tally.h"

QJsonValue toJson(const LienTally& tally) {
  return Json::Writer()
      .set(QStringLiteral("sharedMeetings"), tally.sharedMeetings)
      .set(QStringLiteral("coHandledTickets"), tally.coHandledTickets)
      .set(QStringLiteral("completedForYou"), tally.completedForYou)
      .object();
}

template <>
LienTally fromJson<LienTally>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.integer(QStringLiteral("sharedMeetings")), r.integer(QStringLiteral("coHandledTickets")),
          r.integer(QStringLiteral("completedForYou"))};
}
