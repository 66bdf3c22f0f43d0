#pragma once
// What the "Général" tab shows and does: the app-wide preferences (launch at
// login, appearance, calendar titles, language, the calendar folder and the
// default calendar of new events, the quick-capture key, the ménagerie, the
// evening herald, the narrative mode and two settings of the kingdom map).
//
// Every control writes its preference at once; reading a missing or
// unreadable value gives the default the other readers use too. A few
// controls also act: the login item, the hot key, the evening call, the
// previews, the calendar folder and the relaunch after a new narrative mode
// or language. Those that belong to parts of the app still to come arrive as
// actions, each doing nothing while absent.

#include <QDateTime>
#include <QKeySequence>
#include <QObject>
#include <QStringList>
#include <QTime>
#include <functional>

#include "app/settings/language_store.h"
#include "platform/clock/clock.h"
#include "platform/cloud_kv/cloud_key_value_store.h"
#include "platform/event_store/store_calendar.h"
#include "platform/login_item/login_item.h"
#include "platform/preferences/preferences.h"
#include "rules/calendar/display_preferences.h"
#include "rules/quest/rpg_mode.h"

class QuestStore;

class GeneralSettingsModel : public QObject {
  Q_OBJECT

 public:
  struct Stores {
    Preferences& preferences;
    CloudKeyValueStore& cloud;
    LanguageStore& language;
    LoginItem& loginItem;
    const Clock& clock;
    // Where the calendars are read when no folder was chosen.
    QString defaultCalendarFolder;
    // The calendars new events may go to; none offers no choice.
    const QuestStore* quests = nullptr;
  };

  struct Actions {
    // Drops the global key and registers it again when it is on.
    std::function<void()> syncForgeHotKey;
    // Whether the last sync found the key held by another program.
    std::function<bool()> forgeKeyRefused;
    // The herald's time or switch changed: the evening call moves now.
    std::function<void(const QDateTime& now)> rescheduleEveningCall;
    // The ménagerie's previews; a refused scene simply does not show.
    std::function<void(const QString& message)> playGriffonFlyby;
    std::function<void(const QString& message)> playPeon;
    std::function<void()> playVoiceCreated;
    // A new narrative mode is stored: start the app again.
    std::function<void()> relaunch;
    // The calendar store moves to this folder (already stored).
    std::function<void(const QString& folder)> useCalendarFolder;
  };

  static constexpr const char* kHeraldOnKey = "heraldEveningEnabled";
  static constexpr const char* kHeraldFallbackKey = "heraldFallbackMinutes";
  static constexpr const char* kMenagerieKey = "menagerieEnabled";
  static constexpr const char* kPeonSceneKey = "menageriePeonEnabled";
  static constexpr const char* kPeonVoiceKey = "peonVoiceEnabled";
  static constexpr const char* kMaxActorsKey = "kingdom.live.maxConcurrentActors";
  static constexpr const char* kAmbientMotionKey = "kingdom.live.ambientMotion";
  static constexpr int kMinActors = 1;
  static constexpr int kMaxActors = 7;

  GeneralSettingsModel(Stores stores, Actions actions, QObject* parent = nullptr);

  // --- Launch at login: read once, then the user's own value ---
  bool launchAtLogin() const { return launchAtLogin_; }
  // A failure is logged by the login item; the value stays as chosen.
  void setLaunchAtLogin(bool on);

  // --- Inline pickers ---
  static QStringList appearanceChoices();  // system, light, dark
  AppearanceMode appearance() const;
  void setAppearance(AppearanceMode mode);
  static QStringList titleModeChoices();  // epic, real, both
  CalendarTitleMode titleMode() const;
  void setTitleMode(CalendarTitleMode mode);
  static QStringList languageChoices();  // system, fr, en
  AppLanguage language() const;
  void setLanguage(AppLanguage language);

  // --- Calendar folder ---
  QString calendarFolder() const;
  // Stores the folder (absolute, clean) and moves the calendar store to it;
  // the folder shown now does nothing.
  void setCalendarFolder(const QString& folder);

  // --- Default calendar ---
  // The calendars new events may go to: the writable ones, in title order.
  QList<StoreCalendar> defaultCalendarChoices() const;
  // The one they go to when none is chosen; none without a writable calendar.
  std::optional<QString> defaultCalendarID() const;
  // Stores the choice; an identifier no writable calendar has is ignored.
  void setDefaultCalendar(const QString& calendarID);

  // --- Quick capture ---
  bool forgeOn() const;
  void setForgeOn(bool on);
  QKeySequence forgeHotKey() const;
  // Stores the key's first combination (none: back to the default) and
  // re-registers at once.
  void setForgeHotKey(const QKeySequence& keys);
  // "Forge rapide globale (Alt+Espace)", with the key as the desktop names it.
  QString forgeSwitchTitle() const;
  // While another program holds the key: what the key's row says; empty
  // otherwise. The footer then asks for another key.
  QString forgeKeyProblem() const;
  QString forgeFooter() const;

  // --- Ménagerie ---
  bool menagerieOn() const;
  void setMenagerieOn(bool on);
  bool peonSceneOn() const;
  void setPeonSceneOn(bool on);
  bool peonVoiceOn() const;
  void setPeonVoiceOn(bool on);
  bool showsMenagerieOptions() const { return menagerieOn(); }
  bool showsPeonTest() const { return menagerieOn() && peonSceneOn(); }
  bool showsVoiceTest() const { return menagerieOn() && peonVoiceOn(); }
  void testFlyby();
  void testPeon();
  void testVoice();

  // --- Evening herald ---
  bool heraldOn() const;
  void setHeraldOn(bool on);
  bool showsHeraldTime() const { return heraldOn(); }
  // The stored minutes after midnight as a time of day (20:30 when absent).
  QTime heraldFallback() const;
  void setHeraldFallback(const QTime& time);

  // --- Narrative mode ---
  static QList<RPGMode> modes();
  // "⚔️ " and the mode's name.
  static QString modeChoice(RPGMode mode);
  RPGMode mode() const;
  // Stores the mode here and in the shared store, then relaunches.
  void setMode(RPGMode mode);

  // --- Kingdom map ---
  // The stored count clamped to 1…7; the stored value is kept until a step.
  int maxConcurrentActors() const;
  void stepMaxConcurrentActors(int delta);
  bool canStepActorsDown() const { return maxConcurrentActors() > kMinActors; }
  bool canStepActorsUp() const { return maxConcurrentActors() < kMaxActors; }
  QString actorsCaption() const;
  bool ambientMotion() const;
  void setAmbientMotion(bool on);

  // --- Expeditions: the programs run when one sets off and when it ends ---
  enum class FocusHook { on, off };
  // The chosen program's path; empty when none is chosen.
  QString focusProgram(FocusHook hook) const;
  // Stores `path` when it is an absolute path to an executable file; false,
  // with nothing stored, otherwise.
  bool setFocusProgram(FocusHook hook, const QString& path);
  void clearFocusProgram(FocusHook hook);

 signals:
  void changed();

 private:
  bool flag(const char* key, bool fallback) const;
  // Stores the flag when it differs from what is shown; true when it did.
  bool setFlag(const char* key, bool fallback, bool on);
  void reschedule();
  void syncForgeHotKey();

  Stores stores_;
  Actions actions_;
  bool launchAtLogin_ = false;
};
