/*
 * Checks the onboarding chain from raw connection states to a pressed button. Table-driven cases
 * first turn sources into fed zones, then surfaces and dismissals into the panel that is due, then
 * panels into their source lists and keys. The last two tests cover how dismissals are stored and
 * where each source's button leads, with in-memory preferences and recording callbacks in place of
 * real settings and sign-ins. A table row carries a name or key that is printed on failure, so a
 * broken row can be found without a debugger.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/settings/settings_view.h"
#include "kingdom/onboarding/kingdom_zone_onboarding_actions.h"
#include "kingdom/onboarding/kingdom_zone_onboarding_context.h"
#include "kingdom/onboarding/kingdom_zone_onboarding_dismissals.h"
#include "platform/preferences/memory_preferences.h"

namespace {

using Realm = KingdomRealmID;
using Context = KingdomZoneOnboardingContext;
using Source = KingdomZoneOnboardingSource;

// Builds a provider entry with just the id and the connected flag, the two values the cases below
// vary; the other fields keep their defaults.
IntegrationProviderStatus provider(const char* id, bool connected) {
  IntegrationProviderStatus status;
  status.id = QString::fromLatin1(id);
  status.connected = connected;
  return status;
}

// The zones a set of connections feeds, as letters in realm order
// (f)amily, (p)ersonal, fa(c)tions, (r)eminders, (t)ickets, (d)eadlines.
std::string fedZones(const KingdomZoneConnections& c) {
  std::string zones;
  // One letter per realm, in the order allCases yields them. A new realm needs its letter at the
  // matching place, or the index below runs past the last letter.
  const char letters[] = "fpcrtd";
  int index = 0;
  for (Realm realm : allCases<Realm>()) {
    if (c.hasAnySource(realm)) zones += letters[index];
    // Advances for unfed realms too, which keeps letter and realm paired. With the guild alone,
    // indexes 0 and 1 add nothing and index 2 adds "c".
    ++index;
  }
  return zones;
}

// Feeds one kind of source at a time through KingdomZoneConnections::read, so a wrong zone points
// to a single rule. Provider entries count only when connected and when their id matches exactly,
// case included: "Notion" and "microsoft" feed nothing. Either Microsoft id gives "fpd", since
// both end in the same flag. A calendar folder that is set up but unreadable still feeds zones,
// and adds reminders to the personal and deadlines zones of a granted calendar.
TEST(KingdomZoneConnections, EachSourceFeedsItsZones) {
  struct Case {
    const char* name;
    KingdomZoneConnections::Sources sources;
    std::string zones;
  };
  using S = KingdomZoneConnections::Sources;
  const Case cases[] = {
      {"nothing", S{}, ""},
      {"calendar", S{.calendarGranted = true}, "pd"},
      {"calendar folder set up, gone or locked", S{.calendarFolderUnreadable = true}, "prd"},
      {"google", S{.googleCalendarConnected = true}, "pd"},
      {"vault", S{.vaultHasFolder = true}, "fd"},
      {"todoist", S{.todoistConnected = true}, "fd"},
      {"linear", S{.linearConnected = true}, "td"},
      {"reminders", S{.remindersAuthorized = true}, "rd"},
      {"guild", S{.guildMember = true}, "c"},
      {"notion", S{.providers = {provider("notion", true)}}, "fd"},
      {"asana", S{.providers = {provider("asana", true)}}, "fd"},
      {"microsoft-todo", S{.providers = {provider("microsoft-todo", true)}}, "fpd"},
      {"microsoft-calendar", S{.providers = {provider("microsoft-calendar", true)}}, "fpd"},
      {"listed, not connected",
       S{.providers = {provider("notion", false), provider("asana", false),
                       provider("microsoft-todo", false)}},
       ""},
      {"an id only alike", S{.providers = {provider("microsoft", true), provider("Notion", true)}}, ""},
  };
  for (const Case& c : cases) {
    const KingdomZoneConnections connections = KingdomZoneConnections::read(c.sources);
    EXPECT_EQ(fedZones(connections), c.zones) << c.name;
    // The overall question must agree with the zone by zone one: true for the guild's "c", false
    // for a row with no zones.
    EXPECT_EQ(connections.hasAnySourceAtAll(), !c.zones.empty()) << c.name;
  }
}

// Walks Context::due through its three inputs: the surface on screen, the connections and the
// dismissed keys. An empty optional means that no panel is shown.
TEST(KingdomZoneOnboardingContext, PicksThePanelDueOnEachSurface) {
  using Surface = Context::Surface;
  // Relies on the defaults being all unconnected; the variables after it each switch on a single
  // flag.
  const KingdomZoneConnections none;
  KingdomZoneConnections guildOnly;
  guildOnly.guildJoined = true;
  KingdomZoneConnections remindersOnly;
  remindersOnly.remindersAuthorized = true;
  KingdomZoneConnections microsoftOnly;
  microsoftOnly.microsoftConnected = true;
  KingdomZoneConnections linearOnly;
  linearOnly.linearConnected = true;

  struct Case {
    const char* name;
    Surface surface;
    KingdomZoneConnections connections;
    QSet<QString> dismissed;
    std::optional<Context> due;
  };
  // An empty surface is the plain map, where any source at all silences the welcome, even the
  // guild that feeds one zone. In a realm only sources feeding that realm count, so reminders
  // alone leave the family panel due. The forge stands for tickets and the task map for family,
  // and they share those realms' keys: dismissing "tickets" in the forge silences the tickets
  // realm too. With the forge open and family active, the forge wins.
  const Case cases[] = {
      {"map, nothing connected", {}, none, {}, Context::welcome()},
      {"map, welcome dismissed", {}, none, {"welcome"}, std::nullopt},
      {"map, the guild alone", {}, guildOnly, {}, std::nullopt},
      {"map, a zone dismissed only", {}, none, {"family"}, Context::welcome()},
      {"reminders alone: deadlines", {.activeRealm = Realm::deadlines}, remindersOnly, {}, std::nullopt},
      {"reminders alone: family",
       {.activeRealm = Realm::family},
       remindersOnly,
       {},
       Context::realm(Realm::family)},
      {"reminders alone: personal",
       {.activeRealm = Realm::personal},
       remindersOnly,
       {},
       Context::realm(Realm::personal)},
      {"reminders alone: factions",
       {.activeRealm = Realm::factions},
       remindersOnly,
       {},
       Context::realm(Realm::factions)},
      {"reminders alone: tickets",
       {.activeRealm = Realm::tickets},
       remindersOnly,
       {},
       Context::realm(Realm::tickets)},
      {"reminders alone: reminders", {.activeRealm = Realm::reminders}, remindersOnly, {}, std::nullopt},
      {"the guild does not feed deadlines",
       {.activeRealm = Realm::deadlines},
       guildOnly,
       {},
       Context::realm(Realm::deadlines)},
      {"microsoft: family", {.activeRealm = Realm::family}, microsoftOnly, {}, std::nullopt},
      {"microsoft: personal", {.activeRealm = Realm::personal}, microsoftOnly, {}, std::nullopt},
      {"microsoft: reminders",
       {.activeRealm = Realm::reminders},
       microsoftOnly,
       {},
       Context::realm(Realm::reminders)},
      {"forge", {.isForgeOpen = true}, none, {}, Context::realm(Realm::tickets)},
      {"forge, tickets dismissed", {.isForgeOpen = true}, none, {"tickets"}, std::nullopt},
      {"forge, linear connected", {.isForgeOpen = true}, linearOnly, {}, std::nullopt},
      {"tickets realm, dismissed from the forge",
       {.activeRealm = Realm::tickets},
       none,
       {"tickets"},
       std::nullopt},
      {"forge before the realm",
       {.isForgeOpen = true, .activeRealm = Realm::family},
       none,
       {},
       Context::realm(Realm::tickets)},
      {"task map", {.isTaskMapOpen = true}, none, {}, Context::realm(Realm::family)},
      {"task map, family dismissed", {.isTaskMapOpen = true}, none, {"family"}, std::nullopt},
      {"task map, microsoft", {.isTaskMapOpen = true}, microsoftOnly, {}, std::nullopt},
      {"family realm, dismissed from the task map",
       {.activeRealm = Realm::family},
       none,
       {"family"},
       std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Context::due(c.surface, c.connections, c.dismissed), c.due) << c.name;
  }
}

// Fixes the rows, storage key and dismiss button of each panel. QList equality compares positions
// as well, so swapping two sources in a panel fails here even though the set is the same.
TEST(KingdomZoneOnboardingContext, ListsItsSourcesAndKeys) {
  struct Case {
    Context context;
    QList<Source> sources;
    QString key;
    QString dismissTitle;
  };
  // Shared by the realm panels; the welcome alone says "Plus tard".
  const QString explore = QStringLiteral("Explorer quand même");
  const Case cases[] = {
      {Context::welcome(),
       {Source::appleCalendar, Source::appleReminders, Source::nestrova, Source::todoist, Source::linear,
        Source::guild},
       "welcome",
       "Plus tard"},
      {Context::realm(Realm::family),
       {Source::nestrova, Source::todoist, Source::notion, Source::asana, Source::microsoftTodo},
       "family",
       explore},
      {Context::realm(Realm::personal),
       {Source::appleCalendar, Source::googleCalendar, Source::outlookCalendar},
       "personal",
       explore},
      {Context::realm(Realm::factions), {Source::guild}, "factions", explore},
      {Context::realm(Realm::reminders), {Source::appleReminders}, "reminders", explore},
      {Context::realm(Realm::tickets), {Source::linear}, "tickets", explore},
      {Context::realm(Realm::deadlines),
       {Source::appleCalendar, Source::linear, Source::todoist, Source::asana, Source::nestrova},
       "deadlines",
       explore},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.context.sources(), c.sources) << c.key.toStdString();
    // These keys are what the preferences hold, so changing one would make an earlier dismissal of
    // that panel stop matching.
    EXPECT_EQ(c.context.dismissalKey(), c.key);
    EXPECT_EQ(c.context.dismissTitle(), c.dismissTitle) << c.key.toStdString();
    // Every source a zone lists feeds that zone, so a pending panel never
    // shows one of its own rows connected.
    if (!c.context.zone()) continue;
    for (Source source : c.sources) {
      // Starts unconnected and sets just the flag of the source at hand, so the zone cannot pass
      // thanks to another source. For Source::notion, notionConnected is the single true flag.
      KingdomZoneConnections only;
      only.calendarAuthorized = source == Source::appleCalendar;
      only.googleCalendarConnected = source == Source::googleCalendar;
      only.nestrovaConnected = source == Source::nestrova;
      only.todoistConnected = source == Source::todoist;
      only.notionConnected = source == Source::notion;
      only.linearConnected = source == Source::linear;
      only.remindersAuthorized = source == Source::appleReminders;
      only.guildJoined = source == Source::guild;
      only.asanaConnected = source == Source::asana;
      // Two sources lead to this flag, so a Microsoft To Do row and an Outlook row are each tested
      // with the same connections.
      only.microsoftConnected = source == Source::microsoftTodo || source == Source::outlookCalendar;
      // Ties the row's own flag to the zone's rule: the first check asks whether the row shows as
      // connected, the second whether the panel would go away.
      EXPECT_TRUE(KingdomZoneOnboarding::isConnected(source, only));
      // Dereferencing the zone is valid because contexts without one were skipped before this
      // loop.
      EXPECT_TRUE(only.hasAnySource(*c.context.zone()))
          << c.key.toStdString() << " " << toString(source).toStdString();
    }
  }
  // The lookup takes whole names only: "microsoft" is no enumerator and gives an empty optional
  // rather than the nearest match.
  EXPECT_EQ(fromString<Source>(QStringLiteral("outlookCalendar")), Source::outlookCalendar);
  EXPECT_EQ(fromString<Source>(QStringLiteral("microsoft")), std::nullopt);
}

// Covers writing, repeated dismissals, reading back and malformed stored values, all on one
// preferences object.
TEST(KingdomZoneOnboardingDismissals, StoresTheSortedSetOnEveryDismissal) {
  MemoryPreferences prefs;
  const QString key = QString::fromLatin1(KingdomZoneOnboardingDismissals::kKey);
  {
    // Lives in an inner block so that it is gone before the read-back, which can then learn the
    // keys only from the preferences.
    KingdomZoneOnboardingDismissals dismissals(prefs);
    // Both spies attach after construction and before the first dismissal, so the counts below
    // cover just the three calls to dismiss().
    QSignalSpy writes(&prefs, &Preferences::changed);
    QSignalSpy told(&dismissals, &KingdomZoneOnboardingDismissals::dismissedChanged);
    dismissals.dismiss(QStringLiteral("welcome"));
    dismissals.dismiss(QStringLiteral("family"));
    // Dismissed as welcome, then family, but stored in alphabetical order; a set has no order of
    // its own, so sorting keeps the stored list stable.
    EXPECT_EQ(prefs.stringListValue(key), (QStringList{"family", "welcome"}));
    dismissals.dismiss(QStringLiteral("family"));
    EXPECT_EQ(prefs.stringListValue(key), (QStringList{"family", "welcome"}));
    // The repeated "family" is announced as well, so a listener must cope with a signal that
    // brings no new key.
    EXPECT_EQ(told.count(), 3);
    EXPECT_EQ(writes.count(), 2);  // the same list again changes no value
  }
  // Read back at the next launch.
  EXPECT_EQ(KingdomZoneOnboardingDismissals(prefs).dismissed(), (QSet<QString>{"family", "welcome"}));

  // Values of the wrong shape: a list with a number in it, a bare string and a number. One bad
  // element voids the whole list, so the first shape loads as empty and not as {"welcome"}.
  const QVariant shapes[] = {QVariantList{QStringLiteral("welcome"), 3}, QStringLiteral("welcome"), 12};
  for (const QVariant& shape : shapes) {
    // Overwrites the valid list left by the block above, so an empty result comes from rejecting
    // the shape and not from a missing key.
    prefs.set(key, shape);
    EXPECT_TRUE(KingdomZoneOnboardingDismissals(prefs).dismissed().isEmpty()) << shape.typeName();
  }
}

// Replaces each port by one that appends a word to a shared list, then presses each source's
// button and compares the list.
TEST(KingdomZoneOnboardingActions, EachButtonReachesItsConnection) {
  MemoryPreferences prefs;
  QStringList calls;
  // Makes a sign-in port that records its name and finishes. A QCoro task starts running when
  // called and this body never suspends, so the name is in the list before the call returns. Only
  // the pointer is captured, which is enough for string literals.
  const auto begin = [&calls](const char* name) {
    return [&calls, name]() -> QCoro::Task<> {
      calls.append(QString::fromLatin1(name));
      co_return;
    };
  };
  KingdomZoneOnboardingActions::Ports ports;
  ports.preferences = &prefs;
  // Reads the selected tab at the moment the settings open, so the tab must be written to the
  // preferences first. Opening before writing would record the previous tab.
  ports.openSettings = [&] { calls.append("settings:" + toString(SettingsView::selected(prefs))); };
  ports.beginTodoistOAuth = begin("todoist");
  ports.beginLinearOAuth = begin("linear");
  ports.beginAsanaOAuth = begin("asana");
  ports.beginMicrosoftOAuth = begin("microsoft");
  ports.connectVault = [&] { calls.append("vault"); };
  const KingdomZoneOnboardingActions actions = KingdomZoneOnboardingActions::make(ports);

  const std::pair<Source, const char*> cases[] = {
      {Source::appleCalendar, "settings:general"},
      {Source::googleCalendar, "settings:integrations"},
      {Source::nestrova, "vault"},
      {Source::todoist, "todoist"},
      {Source::notion, "settings:integrations"},
      {Source::linear, "linear"},
      {Source::appleReminders, "settings:general"},
      {Source::guild, "settings:guild"},
      {Source::asana, "asana"},
      {Source::microsoftTodo, "microsoft"},
      {Source::outlookCalendar, "microsoft"},
  };
  // The list is cleared for each source and compared whole, so a button that triggers a second
  // action fails as surely as one that triggers none.
  for (const auto& [source, call] : cases) {
    calls.clear();
    actions.connect(source);
    EXPECT_EQ(calls, QStringList{QString::fromLatin1(call)}) << toString(source).toStdString();
  }
  // The same path without a source: the given tab is selected, then the settings open once.
  calls.clear();
  actions.openSettingsTab(SettingsTab::integrations);
  EXPECT_EQ(calls, QStringList{"settings:integrations"});
}

}  // namespace
