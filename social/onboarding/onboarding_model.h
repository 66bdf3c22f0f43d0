#pragma once
// What the first-run flow holds while the user walks through it: the step,
// the narrative mode (written to the synced preference as soon as it is
// picked), the hero's name, pronoun and vocation (written into the character
// record when the persona step is left forward), what the app has of the
// desktop (the calendar folder, the notification server), re-read every
// second, and starting at login. Nothing is kept across launches but what
// was written: a relaunch starts at the welcome.

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "platform/clock/scheduler.h"
#include "rules/kingdom/tovik_sync_payload.h"
#include "rules/quest/day_event.h"
#include "rules/quest/rpg_mode.h"
#include "rules/quest/vocation_role.h"
#include "social/onboarding/onboard_step.h"

class Clock;
class CloudKeyValueStore;
class EventStore;
class LoginItem;
class NotificationServer;
class Preferences;
class TovikStore;
struct StoreEvent;

class OnboardingModel : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kDefaultPronoun = "héros";
  static constexpr int kPreviewDays = 14;

  struct Services {
    Preferences& preferences;
    CloudKeyValueStore& cloud;
    TovikStore& character;
    EventStore& calendars;
    NotificationServer* notifications;  // none: notifications are never granted
    LoginItem& loginItem;
    Scheduler& scheduler;
    const Clock& clock;
    // Where the calendars are read when no folder was chosen.
    QString defaultCalendarFolder;
  };

  struct Actions {
    // A folder dialog opened on the current folder; none when cancelled.
    std::function<std::optional<QString>(const QString& current)> chooseCalendarFolder;
    // The calendar store moves to this folder (already stored).
    std::function<void(const QString& folder)> useCalendarFolder;
    // The settings window on the tab that shows the calendar folder.
    std::function<void()> openCalendarSettings;
    // The desktop's notification settings; none when no program shows them.
    std::function<void()> openNotificationSettings;
  };

  // Reads the permissions at once, then every second until it goes.
  OnboardingModel(Services services, Actions actions, QObject* parent = nullptr);
  ~OnboardingModel() override;

  OnboardStep step() const { return step_; }
  // Forward and back; nothing happens past either end. Leaving the persona
  // step forward is refused until the persona is complete, and stores it.
  bool advance();
  bool retreat();

  RPGMode rpgMode() const { return rpgMode_; }
  void setRpgMode(RPGMode mode);

  const QString& tovikName() const { return tovikName_; }
  void setTovikName(const QString& name);
  const QString& pronoun() const { return pronoun_; }
  void setPronoun(const QString& pronoun);
  std::optional<VocationRole> vocationRole() const { return vocationRole_; }
  void setVocationRole(VocationRole role);
  // A name with more than white space and a chosen vocation.
  bool personaComplete() const;

  // --- What the app has of the desktop ---
  // A calendar folder is configured and readable.
  bool calendarGranted() const { return calendarGranted_; }
  // To-dos live in the calendar folder: the same answer.
  bool remindersGranted() const { return calendarGranted_; }
  // The desktop's notification server answered, the last time it was asked.
  bool notificationsGranted() const { return notificationsGranted_; }
  // Re-reads the folder; asks the notification server again unless a
  // question is still out (a late answer then overwrites the flag).
  void refresh();
  // "Autoriser": with no folder chosen yet, the app's own folder, made for
  // the user alone (0700) when missing, is stored and read at once;
  // otherwise (or when it cannot be made) the folder dialog, whose choice is
  // stored and read the same way (the app's own folder made when missing).
  void requestCalendar();
  void requestReminders() { requestCalendar(); }
  // There is no prompt to show: asks the server again.
  void requestNotifications() { refresh(); }
  bool canOpenNotificationSettings() const { return bool(actions_.openNotificationSettings); }
  void openCalendarSettings();
  void openNotificationSettings();

  // --- The demo ---
  // The user's next timed appointment within 14 days (one in progress
  // counts), read off the interface thread; none without calendar access.
  QCoro::Task<std::optional<DayEvent>> nextEventForPreview();
  // Of the events a store listed (in its order): the earliest timed one that
  // has not ended by `now`, stable among equal starts.
  static std::optional<DayEvent> previewOf(const QList<StoreEvent>& events, const QDateTime& now);
  const Clock& clock() const { return services_.clock; }

  // --- The end ---
  // The record the last step greets: the store's, unless it is still the
  // character a new user starts with (named "Héros", no XP, no vocation).
  std::optional<TovikSyncPayload> greetedCharacter() const;
  TovikStore& character() const { return services_.character; }
  bool launchAtLogin() const { return launchAtLogin_; }
  // What the desktop has now: where the last step's switch starts.
  void readLaunchAtLogin();
  // Switches starting at login; a failure quietly turns the value back to
  // what the desktop really has.
  void setLaunchAtLogin(bool on);

 signals:
  void changed();
  // Only the three permission flags moved.
  void permissionsChanged();

 private:
  void setNotificationsGranted(bool granted);
  void useCalendarFolder(const QString& folder);

  Services services_;
  Actions actions_;
  OnboardStep step_ = OnboardStep::welcome;
  RPGMode rpgMode_;
  QString tovikName_;
  QString pronoun_ = QString::fromUtf8(kDefaultPronoun);
  std::optional<VocationRole> vocationRole_;
  bool calendarGranted_ = false;
  bool notificationsGranted_ = false;
  bool askingServer_ = false;
  bool launchAtLogin_ = false;
  Scheduler::TaskId poll_ = 0;
};
