/*
 * Answers what a source row needs (its texts, its icon, whether it is connected) with one switch
 * per question and no state of its own. The enumerator is the only key, so a new source needs a
 * case in the name, detail, button, icon and connection switches as well as an entry in the enum
 * table that id() relies on. The switches have no default branch, which lets a compiler that
 * checks enum switches point out a forgotten case. Texts pass through localized(), except product
 * names, which are plain literals.
 */
#include "kingdom/onboarding/kingdom_zone_onboarding_source.h"

#include "app/ui/localized.h"

using Source = KingdomZoneOnboardingSource;

namespace KingdomZoneOnboarding {

// The id is the string from the enum table, such as "outlookCalendar", and fromString turns it
// back into the source. Changing a table string therefore changes the id too.
QString id(Source source) { return toString(source); }

QString name(Source source) {
  switch (source) {
    case Source::appleCalendar:
      return localized("Calendriers");
    case Source::googleCalendar:
      return QStringLiteral("Google Calendar");
    case Source::nestrova:
      return localized("Coffre Nestrova");
    case Source::todoist:
      return QStringLiteral("Todoist");
    case Source::notion:
      return QStringLiteral("Notion");
    case Source::linear:
      return QStringLiteral("Linear");
    case Source::appleReminders:
      return localized("Rappels");
    case Source::guild:
      return localized("Guilde");
    case Source::asana:
      return QStringLiteral("Asana");
    case Source::microsoftTodo:
      return QStringLiteral("Microsoft To Do");
    case Source::outlookCalendar:
      return QStringLiteral("Outlook Calendar");
  }
  // Reached only by a value outside the enumerators, for instance one cast from an integer; the
  // caller then gets a null QString.
  return {};
}

QString detail(Source source) {
  switch (source) {
    case Source::appleCalendar:
      return localized("Tes rendez-vous deviennent les quêtes du jour.");
    case Source::googleCalendar:
      return localized("Source cloud pour les automatisations serveur.");
    case Source::nestrova:
      return localized("Les tâches du foyer, créditées au bon profil.");
    case Source::todoist:
      return localized("Tes tâches Todoist deviennent des quêtes annexes.");
    case Source::notion:
      return localized("Une ligne de base Notion = une quête.");
    case Source::linear:
      return localized("Tes tickets deviennent des quêtes d'atelier.");
    case Source::appleReminders:
      return localized("Chaque rappel coché rapporte XP et or.");
    case Source::guild:
      return localized("Rejoins tes collègues avec ton adresse pro.");
    case Source::asana:
      return localized("Tes tâches Asana assignées deviennent des quêtes annexes.");
    case Source::microsoftTodo:
      return localized("Tes tâches To Do deviennent des quêtes annexes.");
    case Source::outlookCalendar:
      return localized("Tes rendez-vous Outlook rejoignent la grille du jour.");
  }
  return {};
}

// The verb follows the kind of step rather than the place it leads to: the guild's button also
// ends in the settings, yet it says "Rejoindre" because the user joins a group there.
QString actionTitle(Source source) {
  switch (source) {
    // The calendars and reminders are a folder chosen in the settings.
    case Source::appleCalendar:
    case Source::appleReminders:
    case Source::googleCalendar:
    case Source::notion:
      return localized("Configurer");
    case Source::guild:
      return localized("Rejoindre");
    case Source::nestrova:
    // These sources start their connection directly from the button, without a stop in the
    // settings.
    case Source::todoist:
    case Source::linear:
    case Source::asana:
    case Source::microsoftTodo:
    case Source::outlookCalendar:
      return localized("Connecter");
  }
  return {};
}

// The result is a symbol name, not an image, so it stays the same in any language and must not go
// through localized().
QString symbol(Source source) {
  switch (source) {
    case Source::appleCalendar:
      return QStringLiteral("calendar");
    case Source::googleCalendar:
      return QStringLiteral("cloud");
    case Source::nestrova:
      return QStringLiteral("externaldrive.badge.plus");
    case Source::todoist:
      return QStringLiteral("checklist");
    case Source::notion:
      return QStringLiteral("doc.richtext");
    case Source::linear:
      return QStringLiteral("ticket.fill");
    case Source::appleReminders:
      return QStringLiteral("bell.badge.fill");
    case Source::guild:
      return QStringLiteral("flag.2.crossed.fill");
    case Source::asana:
      return QStringLiteral("circle.hexagongrid");
    case Source::microsoftTodo:
      return QStringLiteral("checkmark.square");
    case Source::outlookCalendar:
      return QStringLiteral("calendar.badge.clock");
  }
  return {};
}

// Only reads flags that were worked out beforehand, so the answer is as fresh as the connections
// passed in. Zones play no part here: which zone a source feeds is asked of the connections
// through hasAnySource.
bool isConnected(Source source, const KingdomZoneConnections& c) {
  switch (source) {
    case Source::appleCalendar:
      return c.calendarAuthorized;
    case Source::googleCalendar:
      return c.googleCalendarConnected;
    case Source::nestrova:
      return c.nestrovaConnected;
    case Source::todoist:
      return c.todoistConnected;
    case Source::notion:
      return c.notionConnected;
    case Source::linear:
      return c.linearConnected;
    case Source::appleReminders:
      return c.remindersAuthorized;
    case Source::guild:
      return c.guildJoined;
    case Source::asana:
      return c.asanaConnected;
    case Source::microsoftTodo:
    case Source::outlookCalendar:
      return c.microsoftConnected;
  }
  // A value outside the enumerators counts as not connected.
  return false;
}

}  // namespace KingdomZoneOnboarding
