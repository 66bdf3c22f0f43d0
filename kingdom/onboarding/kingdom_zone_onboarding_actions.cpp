/*
 * Routes a source's button to the callback that connects it, and builds those callbacks from the
 * ports the application supplies. make() wraps each port in a closure that tolerates an empty one,
 * and connect() later picks the closure by source. Sources without a sign-in of their own here go
 * to a settings tab instead.
 */
#include "kingdom/onboarding/kingdom_zone_onboarding_actions.h"

#include "app/settings/settings_view.h"

using Source = KingdomZoneOnboardingSource;

void KingdomZoneOnboardingActions::connect(Source source) const {
  // Calling an empty std::function throws, so an action left unset makes its button do nothing.
  const auto call = [](const std::function<void()>& action) {
    if (action) action();
  };
  const auto settings = [this](SettingsTab tab) {
    if (openSettingsTab) openSettingsTab(tab);
  };
  switch (source) {
    case Source::appleCalendar:
      return call(authorizeAppleCalendar);
    case Source::googleCalendar:
      return settings(SettingsTab::integrations);
    case Source::nestrova:
      return call(connectNestrova);
    case Source::todoist:
      return call(connectTodoist);
    case Source::notion:
      return settings(SettingsTab::integrations);
    case Source::linear:
      return call(connectLinear);
    case Source::appleReminders:
      return call(authorizeReminders);
    case Source::guild:
      return settings(SettingsTab::guild);
    case Source::asana:
      return call(connectAsana);
    // Both sources share one sign-in, so connecting either starts the same flow.
    case Source::microsoftTodo:
    case Source::outlookCalendar:
      return call(connectMicrosoft);
  }
}

KingdomZoneOnboardingActions KingdomZoneOnboardingActions::make(Ports ports) {
  KingdomZoneOnboardingActions actions;
  // The closure keeps its own copy of the ports, but only the pointer to the preferences, which
  // must outlive the actions.
  actions.openSettingsTab = [ports](SettingsTab tab) {
    // The tab is stored before the window is asked to open, so that the choice is already in place
    // by then.
    if (ports.preferences) SettingsView::select(*ports.preferences, tab);
    if (ports.openSettings) ports.openSettings();
  };
  // No permission to ask for here: the folder of calendars is chosen in the
  // general tab, and the reminders are read from it.
  actions.authorizeAppleCalendar = [open = actions.openSettingsTab] { open(SettingsTab::general); };
  actions.authorizeReminders = actions.authorizeAppleCalendar;
  const auto start = [](const std::function<QCoro::Task<>()>& begin) -> std::function<void()> {
    // The returned task is not kept, so the button neither waits for the sign-in nor learns its
    // result.
    return [begin] {
      if (begin) begin();
    };
  };
  actions.connectTodoist = start(ports.beginTodoistOAuth);
  actions.connectLinear = start(ports.beginLinearOAuth);
  actions.connectAsana = start(ports.beginAsanaOAuth);
  actions.connectMicrosoft = start(ports.beginMicrosoftOAuth);
  actions.connectNestrova = [connect = ports.connectVault] {
    if (connect) connect();
  };
  return actions;
}
