#pragma once
// What a connect-a-source panel's buttons do. On this platform the
// calendars and the reminders are a folder chosen in the settings' general
// tab: their two actions open it, whatever was chosen before. The services
// start their sign-in (which ends through the application's link callback);
// the vault asks for its folder.
//
// Main thread only; an action that waits starts its task and returns.

#include <QCoroTask>
#include <QString>
#include <functional>

#include "app/settings/settings_tab.h"
#include "kingdom/onboarding/kingdom_zone_onboarding_source.h"

class Preferences;

struct KingdomZoneOnboardingActions {
  std::function<void()> authorizeAppleCalendar;
  std::function<void()> connectNestrova;
  std::function<void()> connectTodoist;
  std::function<void()> connectLinear;
  std::function<void()> connectAsana;
  std::function<void()> connectMicrosoft;
  std::function<void()> authorizeReminders;
  std::function<void(SettingsTab)> openSettingsTab;

  // The button of `source`: its own connection, or the settings tab that
  // configures it.
  void connect(KingdomZoneOnboardingSource source) const;

  struct Ports {
    // Where the settings window remembers its tab, and what opens it.
    Preferences* preferences = nullptr;
    std::function<void()> openSettings;
    std::function<QCoro::Task<>()> beginTodoistOAuth;
    std::function<QCoro::Task<>()> beginLinearOAuth;
    std::function<QCoro::Task<>()> beginAsanaOAuth;
    std::function<QCoro::Task<>()> beginMicrosoftOAuth;
    // Asks for the vault's folder and adopts it; a cancelled choice changes
    // nothing.
    std::function<void()> connectVault;
  };
  static KingdomZoneOnboardingActions make(Ports ports);
};
