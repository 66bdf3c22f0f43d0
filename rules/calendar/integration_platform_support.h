#pragma once
// What each client platform can do with a pipeline item: one record with a
// part per platform.

#include <QJsonValue>
#include <QString>
#include <optional>

#include "rules/core/json.h"

struct IntegrationMacPlatformSupport {
  bool nativePipeline = false;
  bool sideQuestList = false;
  bool canCompleteInKelvara = false;
  bool canTimeBlockToCalendar = false;
  bool operator==(const IntegrationMacPlatformSupport&) const = default;
};

struct IntegrationIOSPlatformSupport {
  bool nativePipeline = false;
  bool sideQuestList = false;
  bool canCompleteInKelvara = false;
  bool visibleViaCalendarTimeBlock = false;
  std::optional<QString> requires_;  // JSON key "requires"
  bool operator==(const IntegrationIOSPlatformSupport&) const = default;
};

struct IntegrationPlatformSupport {
  IntegrationMacPlatformSupport macOS;
  IntegrationIOSPlatformSupport iOS;
  bool operator==(const IntegrationPlatformSupport&) const = default;
};

QJsonValue toJson(const IntegrationPlatformSupport& support);
template <>
IntegrationPlatformSupport fromJson<IntegrationPlatformSupport>(const QJsonValue& value, const QString& path);
