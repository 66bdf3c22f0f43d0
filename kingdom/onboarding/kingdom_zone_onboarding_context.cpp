/*
 * Gives each panel its texts, icon, sources and dismissal key, and decides which panel, if any, is
 * due. An empty realm_ stands for the welcome, so each accessor settles that case before it reads
 * the realm. due() combines three inputs: where the user is, what is connected and what was
 * dismissed. It keeps no state, so the same inputs give the same answer.
 */
#include "kingdom/onboarding/kingdom_zone_onboarding_context.h"

#include "app/ui/localized.h"
#include "rules/core/enum_coding.h"

using Realm = KingdomRealmID;
using Source = KingdomZoneOnboardingSource;

// The empty text after the switch is reached only by a realm value without a case; a new realm
// needs an entry here and in the other switches of this class.
QString KingdomZoneOnboardingContext::title() const {
  // Must come first: dereferencing an empty optional is undefined behaviour.
  if (!realm_) return localized("Bienvenue dans ton Royaume");
  switch (*realm_) {
    case Realm::family:
      return localized("Le bourg des tâches");
    case Realm::personal:
      return localized("Le calendrier du Royaume");
    case Realm::factions:
      return localized("La salle de guilde");
    case Realm::reminders:
      return localized("La tour des rappels");
    case Realm::tickets:
      return localized("L'atelier des tickets");
    case Realm::deadlines:
      return localized("Le repaire des boss");
  }
  return {};
}

QString KingdomZoneOnboardingContext::conceptText() const {
  if (!realm_) {
    return localized(
        "Cette carte est le miroir de ta vraie vie : chaque source connectée la peuple — rendez-vous, "
        "tâches, "
        "tickets, rappels. Connecte une première source pour voir les habitants apparaître.");
  }
  switch (*realm_) {
    case Realm::family:
      return localized(
          "Chaque tâche de la vraie vie devient une quête annexe : coche-la ici et l'XP tombe. Les habitants "
          "du "
          "bourg sont les profils de ton foyer et tes listes.");
    case Realm::personal:
      return localized(
          "Tes vrais rendez-vous deviennent les quêtes de la semaine. Le calendrier est la source principale "
          "qui "
          "anime le Royaume.");
    case Realm::factions:
      return localized(
          "Ta guilde, ce sont tes collègues : boss de saison, classement et titres se jouent en équipe.");
    case Realm::reminders:
      return localized(
          "Tes rappels restent ici, séparés du calendrier, et deviennent des quêtes annexes qui rapportent "
          "XP et "
          "or.");
    case Realm::tickets:
      return localized(
          "Tes tickets Linear deviennent des quêtes d'atelier : l'équipe forge, et chaque ticket livré est "
          "annoncé "
          "sur la carte.");
    case Realm::deadlines:
      return localized(
          "Le repaire rassemble les échéances à forte menace : deadlines du calendrier, tâches et tickets "
          "datés. Il "
          "se nourrit des autres zones.");
  }
  return {};
}

QString KingdomZoneOnboardingContext::dismissTitle() const {
  return realm_ ? localized("Explorer quand même") : localized("Plus tard");
}

// What the panel offers, which can be less than what counts as connected. The welcome does not
// list Notion, yet a connected Notion feeds the family zone and so keeps the welcome away.
QList<Source> KingdomZoneOnboardingContext::sources() const {
  if (!realm_) {
    return {Source::appleCalendar, Source::appleReminders, Source::nestrova,
            Source::todoist,       Source::linear,         Source::guild};
  }
  switch (*realm_) {
    case Realm::family:
      return {Source::nestrova, Source::todoist, Source::notion, Source::asana, Source::microsoftTodo};
    case Realm::personal:
      return {Source::appleCalendar, Source::googleCalendar, Source::outlookCalendar};
    case Realm::factions:
      return {Source::guild};
    case Realm::reminders:
      return {Source::appleReminders};
    case Realm::tickets:
      return {Source::linear};
    // A selection too: Google Calendar and the reminders feed this zone in KingdomZoneConnections
    // but are not offered here.
    case Realm::deadlines:
      return {Source::appleCalendar, Source::linear, Source::todoist, Source::asana, Source::nestrova};
  }
  return {};
}

// This text is what the preferences store, so changing a realm's coded name would bring back
// panels already dismissed. "welcome" must stay distinct from the realm names, since they share
// one set.
QString KingdomZoneOnboardingContext::dismissalKey() const {
  return realm_ ? toString(*realm_) : QStringLiteral("welcome");
}

QString KingdomZoneOnboardingContext::symbol() const {
  if (!realm_) return QStringLiteral("map.fill");
  switch (*realm_) {
    case Realm::family:
      return QStringLiteral("house.fill");
    case Realm::personal:
      return QStringLiteral("figure.run");
    case Realm::factions:
      return QStringLiteral("flag.2.crossed.fill");
    case Realm::reminders:
      return QStringLiteral("bell.badge.fill");
    case Realm::tickets:
      return QStringLiteral("ticket.fill");
    case Realm::deadlines:
      return QStringLiteral("flame.fill");
  }
  return {};
}

// The first match decides: the forge, then the task map, then the active realm, then the map's
// welcome. With the forge open over an active family realm, only the tickets panel is considered.
std::optional<KingdomZoneOnboardingContext> KingdomZoneOnboardingContext::due(
    const Surface& surface, const KingdomZoneConnections& connections, const QSet<QString>& dismissed) {
  // Judges a zone by its own sources alone. With just the vault connected, the factions realm
  // still gets its panel, because the guild is its single source.
  const auto zone = [&](Realm realm) -> std::optional<KingdomZoneOnboardingContext> {
    const KingdomZoneOnboardingContext context = KingdomZoneOnboardingContext::realm(realm);
    if (connections.hasAnySource(realm) || dismissed.contains(context.dismissalKey())) return std::nullopt;
    return context;
  };
  // The zone's answer is final: when it is fed or dismissed the result is none, and the welcome is
  // not tried in its place.
  if (surface.isForgeOpen) return zone(Realm::tickets);
  if (surface.isTaskMapOpen) return zone(Realm::family);
  if (surface.activeRealm) return zone(*surface.activeRealm);
  const KingdomZoneOnboardingContext context = welcome();
  // One connected source of whatever zone is enough to withhold the welcome, even if it was never
  // dismissed.
  if (connections.hasAnySourceAtAll() || dismissed.contains(context.dismissalKey())) return std::nullopt;
  return context;
}
