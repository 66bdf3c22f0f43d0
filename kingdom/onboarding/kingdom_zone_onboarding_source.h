#pragma once
// The sources a zone panel offers to connect, in the order they are listed,
// with their texts and the connection flag each reads. The two Microsoft
// sources share one flag: connecting either shows both as connected.

#include <QString>

#include "kingdom/onboarding/kingdom_zone_connections.h"
#include "rules/core/enum_coding.h"

enum class KingdomZoneOnboardingSource {
  appleCalendar,
  googleCalendar,
  nestrova,
  todoist,
  notion,
  linear,
  appleReminders,
  guild,
  asana,
  microsoftTodo,
  outlookCalendar,
};

template <>
struct EnumTable<KingdomZoneOnboardingSource> {
  static constexpr EnumCase<KingdomZoneOnboardingSource> cases[] = {
      {KingdomZoneOnboardingSource::appleCalendar, "appleCalendar"},
      {KingdomZoneOnboardingSource::googleCalendar, "googleCalendar"},
      {KingdomZoneOnboardingSource::nestrova, "nestrova"},
      {KingdomZoneOnboardingSource::todoist, "todoist"},
      {KingdomZoneOnboardingSource::notion, "notion"},
      {KingdomZoneOnboardingSource::linear, "linear"},
      {KingdomZoneOnboardingSource::appleReminders, "appleReminders"},
      {KingdomZoneOnboardingSource::guild, "guild"},
      {KingdomZoneOnboardingSource::asana, "asana"},
      {KingdomZoneOnboardingSource::microsoftTodo, "microsoftTodo"},
      {KingdomZoneOnboardingSource::outlookCalendar, "outlookCalendar"},
  };
};

namespace KingdomZoneOnboarding {

QString id(KingdomZoneOnboardingSource source);
// Localised, brand names as they stand.
QString name(KingdomZoneOnboardingSource source);
QString detail(KingdomZoneOnboardingSource source);
QString actionTitle(KingdomZoneOnboardingSource source);
// The symbol name of the source's icon.
QString symbol(KingdomZoneOnboardingSource source);
bool isConnected(KingdomZoneOnboardingSource source, const KingdomZoneConnections& connections);

}  // namespace KingdomZoneOnboarding
