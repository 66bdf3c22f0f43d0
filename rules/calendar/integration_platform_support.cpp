#include "rules/calendar/integration_platform_support.h"

QJsonValue toJson(const IntegrationPlatformSupport& support) {
  const QJsonObject mac =
      Json::Writer()
          .set(QStringLiteral("nativePipeline"), support.macOS.nativePipeline)
          .set(QStringLiteral("sideQuestList"), support.macOS.sideQuestList)
          .set(QStringLiteral("canCompleteInKelvara"), support.macOS.canCompleteInKelvara)
          .set(QStringLiteral("canTimeBlockToCalendar"), support.macOS.canTimeBlockToCalendar)
          .object();
  const QJsonObject ios =
      Json::Writer()
          .set(QStringLiteral("nativePipeline"), support.iOS.nativePipeline)
          .set(QStringLiteral("sideQuestList"), support.iOS.sideQuestList)
          .set(QStringLiteral("canCompleteInKelvara"), support.iOS.canCompleteInKelvara)
          .set(QStringLiteral("visibleViaCalendarTimeBlock"), support.iOS.visibleViaCalendarTimeBlock)
          .setOptional(QStringLiteral("requires"), support.iOS.requires_,
                       [](const QString& s) { return QJsonValue(s); })
          .object();
  return Json::Writer().set(QStringLiteral("macOS"), mac).set(QStringLiteral("iOS"), ios).object();
}

template <>
IntegrationPlatformSupport fromJson<IntegrationPlatformSupport>(const QJsonValue& value,
                                                                const QString& path) {
  const Json::Reader r(value, path);
  const Json::Reader mac(r.value(QStringLiteral("macOS")), r.pathOf(QStringLiteral("macOS")));
  const Json::Reader ios(r.value(QStringLiteral("iOS")), r.pathOf(QStringLiteral("iOS")));
  IntegrationPlatformSupport out;
  out.macOS = {mac.boolean(QStringLiteral("nativePipeline")), mac.boolean(QStringLiteral("sideQuestList")),
               mac.boolean(QStringLiteral("canCompleteInKelvara")),
               mac.boolean(QStringLiteral("canTimeBlockToCalendar"))};
  out.iOS = {ios.boolean(QStringLiteral("nativePipeline")), ios.boolean(QStringLiteral("sideQuestList")),
             ios.boolean(QStringLiteral("canCompleteInKelvara")),
             ios.boolean(QStringLiteral("visibleViaCalendarTimeBlock")),
             ios.optString(QStringLiteral("requires"))};
  return out;
}
