/*
 * Judges a key by its spelling alone: one with a dot by the part before its first dot, one without
 * by its whole text, each against its own set. The match is exact, case included, so a feature
 * that stores under a new family or plain name needs an entry here, or an oversized file may lose
 * its values before those of known keys.
 */
#include "platform/preferences/known_settings.h"

#include <QSet>

namespace KnownSettings {

bool isKnown(const QString& key) {
  // The first part of a dotted name: each family is one feature's.
  static const QSet<QString> families = {
      QStringLiteral("appearance"),
      QStringLiteral("asana"),
      QStringLiteral("backend"),
      QStringLiteral("calendar"),
      QStringLiteral("contacts"),
      QStringLiteral("expedition"),
      QStringLiteral("google-calendar"),
      QStringLiteral("guild"),
      QStringLiteral("home"),
      QStringLiteral("household"),
      QStringLiteral("invite"),
      QStringLiteral("invite-notice"),
      QStringLiteral("invite-rsvp"),
      QStringLiteral("kingdom"),
      QStringLiteral("linear"),
      QStringLiteral("location"),
      QStringLiteral("microsoft"),
      QStringLiteral("notion"),
      QStringLiteral("openings"),
      QStringLiteral("rpg"),
      QStringLiteral("rpgReminderOffsets"),
      QStringLiteral("settings"),
      QStringLiteral("timeTravel"),
      QStringLiteral("todoist"),
      QStringLiteral("updates"),
      QStringLiteral("vault"),
      QStringLiteral("vigil"),
      QStringLiteral("weather"),
      QStringLiteral("windowFrame"),
      QStringLiteral("worldboss"),
  };
  // Names without a family.
  static const QSet<QString> names = {
      QStringLiteral("activeCalendarSetID"),   QStringLiteral("app_language"),
      QStringLiteral("calendarSets"),          QStringLiteral("calendarsCollapsed"),
      QStringLiteral("forgeHotKey"),           QStringLiteral("forgeHotKeyEnabled"),
      QStringLiteral("heraldEveningEnabled"),  QStringLiteral("heraldFallbackMinutes"),
      QStringLiteral("hiddenCalendarIDs"),     QStringLiteral("macCalendarHomeMode"),
      QStringLiteral("menagerieEnabled"),      QStringLiteral("menageriePeonEnabled"),
      QStringLiteral("olvoOnboardedV1"),       QStringLiteral("peonVoiceEnabled"),
      QStringLiteral("rpg_mode"),
  };
  // Later dots do not count: "kingdom.identity.displayName" has its first dot at 7 and is looked
  // up as "kingdom".
  const qsizetype dot = key.indexOf(QLatin1Char('.'));
  if (dot < 0) return names.contains(key);
  // Both sides of the dot must hold something: ".folder" fails with the dot at 0, and "calendar."
  // fails because its dot is at 8 and its size is 9, so 9 < 9 is false.
  return dot > 0 && dot + 1 < key.size() && families.contains(key.first(dot));
}

}  // namespace KnownSettings
