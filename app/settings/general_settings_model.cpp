/*
 * Turns the tab's controls into reads and writes of stored values, through the stores and actions
 * given at construction. Changes announced by the preferences, the language store or the quest
 * store are passed on as changed(), so a view refreshes for a write made elsewhere too. Where a
 * preference also has an effect, the setter first leaves if nothing would change, then stores,
 * then acts, so the action finds the new value in place.
 */
#include "app/settings/general_settings_model.h"

#include <QDir>
#include <algorithm>

#include "app/forge_hot_key_sync.h"
#include "app/forge_prefs.h"
#include "app/settings/calendar_folder_prefs.h"
#include "app/ui/key_names.h"
#include "app/ui/localized.h"
#include "data/quest_store.h"
#include "platform/shortcuts/launched_focus_hooks.h"
#include "rules/core/format.h"

namespace {

// 20:30 as minutes after midnight, 1230.
constexpr qint64 kHeraldDefaultMinutes = 20 * 60 + 30;
constexpr qint64 kDefaultActors = 6;

template <class F>
void run(const F& action) {
  // Calling an empty std::function throws, hence the test.
  if (action) action();
}

}  // namespace

GeneralSettingsModel::GeneralSettingsModel(Stores stores, Actions actions, QObject* parent)
    : QObject(parent), stores_(std::move(stores)), actions_(std::move(actions)) {
  launchAtLogin_ = stores_.loginItem.isEnabled();
  connect(&stores_.preferences, &Preferences::changed, this, &GeneralSettingsModel::changed);
  connect(&stores_.language, &LanguageStore::preferenceChanged, this, &GeneralSettingsModel::changed);
  // A calendar added, renamed or turned read-only changes the choices.
  if (stores_.quests)
    connect(stores_.quests, &QuestStore::calendarsChanged, this, &GeneralSettingsModel::changed);
}

bool GeneralSettingsModel::flag(const char* key, bool fallback) const {
  // The fallback replaces a missing value only: a stored false wins over a fallback of true.
  return stores_.preferences.boolValue(QString::fromLatin1(key)).value_or(fallback);
}

bool GeneralSettingsModel::setFlag(const char* key, bool fallback, bool on) {
  // Compared with the value shown, not with what is stored: turning on a flag that is absent and
  // on by default writes nothing and returns false.
  if (flag(key, fallback) == on) return false;
  stores_.preferences.set(QString::fromLatin1(key), on);
  return true;
}

void GeneralSettingsModel::setLaunchAtLogin(bool on) {
  if (on == launchAtLogin_) return;
  launchAtLogin_ = on;
  stores_.loginItem.set(on);
  // The constructor connects no signal of the login item, so the views are told from here.
  emit changed();
}

QStringList GeneralSettingsModel::appearanceChoices() {
  return {localized("Automatique (appareil)"), localized("Clair"), localized("Sombre")};
}

AppearanceMode GeneralSettingsModel::appearance() const {
  return appearanceModeOrSystem(stores_.preferences.stringValue(appearanceModeKey()));
}

void GeneralSettingsModel::setAppearance(AppearanceMode mode) {
  stores_.preferences.set(appearanceModeKey(), toString(mode));
}

QStringList GeneralSettingsModel::titleModeChoices() {
  return {localized("Titre épique (RPG)"), localized("Vrai titre"), localized("Les deux (vrai + RPG)")};
}

CalendarTitleMode GeneralSettingsModel::titleMode() const {
  return calendarTitleModeOrEpic(stores_.preferences.stringValue(calendarTitleModeKey()));
}

void GeneralSettingsModel::setTitleMode(CalendarTitleMode mode) {
  stores_.preferences.set(calendarTitleModeKey(), toString(mode));
}

QStringList GeneralSettingsModel::languageChoices() {
  QStringList out;
  for (const AppLanguage language : allCases<AppLanguage>()) out.append(LanguageStore::label(language));
  return out;
}

AppLanguage GeneralSettingsModel::language() const { return stores_.language.preference(); }

void GeneralSettingsModel::setLanguage(AppLanguage language) { stores_.language.set(language); }

QString GeneralSettingsModel::calendarFolder() const {
  return CalendarFolderPrefs::folder(stores_.preferences, stores_.defaultCalendarFolder);
}

void GeneralSettingsModel::setCalendarFolder(const QString& folder) {
  // QDir would turn an empty text into the process's current directory, which nobody chose.
  if (folder.trimmed().isEmpty()) return;
  // Gives one spelling per path, so that the comparison below works: "/data/old/../cal/" becomes
  // "/data/cal". Symbolic links are not resolved.
  const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
  // The folder shown may be the default one: picking it while none is chosen stores nothing, so no
  // choice is recorded.
  if (clean == calendarFolder()) return;
  stores_.preferences.set(CalendarFolderPrefs::key, clean);
  if (actions_.useCalendarFolder) actions_.useCalendarFolder(clean);
}

QList<StoreCalendar> GeneralSettingsModel::defaultCalendarChoices() const {
  return stores_.quests ? stores_.quests->writableCalendars() : QList<StoreCalendar>();
}

std::optional<QString> GeneralSettingsModel::defaultCalendarID() const {
  if (!stores_.quests) return std::nullopt;
  if (const auto calendar = stores_.quests->defaultCalendar()) return calendar->id;
  return std::nullopt;
}

void GeneralSettingsModel::setDefaultCalendar(const QString& calendarID) {
  const QList<StoreCalendar> choices = defaultCalendarChoices();
  const bool offered = std::any_of(choices.cbegin(), choices.cend(),
                                   [&](const StoreCalendar& c) { return c.id == calendarID; });
  // Compared with the stored choice rather than defaultCalendarID(): picking the calendar that is
  // already used for want of a choice does store it, and so pins it.
  if (!offered || stores_.preferences.stringValue(QuestStore::defaultCalendarKey) == calendarID) return;
  stores_.preferences.set(QuestStore::defaultCalendarKey, calendarID);
}

bool GeneralSettingsModel::forgeOn() const { return ForgePrefs::enabled(stores_.preferences); }

void GeneralSettingsModel::setForgeOn(bool on) {
  if (on == forgeOn()) return;
  stores_.preferences.set(ForgePrefs::enabledKey, on);
  syncForgeHotKey();
}

// Both quick-capture setters come here after storing, so the action can read the new switch and
// key. The signal has to follow the action, because forgeKeyProblem() and the footer depend on its
// outcome.
void GeneralSettingsModel::syncForgeHotKey() {
  run(actions_.syncForgeHotKey);
  // Whether the desktop gave the key is known only now.
  emit changed();
}

QKeySequence GeneralSettingsModel::forgeHotKey() const { return ForgePrefs::hotKey(stores_.preferences); }

void GeneralSettingsModel::setForgeHotKey(const QKeySequence& keys) {
  const QString text = ForgePrefs::storedText(keys);
  // Sequences with the same stored text count as the same key and are not registered again. With
  // nothing stored the comparison fails whatever the text, so a first choice is always written.
  if (stores_.preferences.stringValue(ForgePrefs::hotKeyKey) == text) return;
  stores_.preferences.set(ForgePrefs::hotKeyKey, text);
  syncForgeHotKey();
}

QString GeneralSettingsModel::forgeSwitchTitle() const {
  return Format::format(localized("Forge rapide globale (%@)"), {KeyNames::of(forgeHotKey())});
}

QString GeneralSettingsModel::forgeKeyProblem() const {
  // The switch is tested first: with the forge off, a refusal left from the last sync is not asked
  // for and no problem is shown.
  const bool refused = forgeOn() && actions_.forgeKeyRefused && actions_.forgeKeyRefused();
  return refused ? ForgeHotKeySync::refusedText() : QString();
}

QString GeneralSettingsModel::forgeFooter() const {
  if (!forgeKeyProblem().isEmpty())
    return localized(
        "Une autre application tient déjà cette touche : clique dans « Touche » et tape une autre "
        "combinaison. En attendant, la forge s'ouvre depuis le menu Quête.");
  return Format::format(
      localized("Depuis n'importe quelle app, %@ ouvre un panneau flottant : tape « dentiste "
                "vendredi 14h », Entrée, c'est forgé — sans quitter ce que tu fais."),
      {KeyNames::of(forgeHotKey())});
}

// Each getter here and its setter must be given the same fallback. With two different ones,
// setFlag() would compare with a value the user does not see, and could drop the change.
bool GeneralSettingsModel::menagerieOn() const { return flag(kMenagerieKey, false); }
void GeneralSettingsModel::setMenagerieOn(bool on) { setFlag(kMenagerieKey, false, on); }
bool GeneralSettingsModel::peonSceneOn() const { return flag(kPeonSceneKey, true); }
void GeneralSettingsModel::setPeonSceneOn(bool on) { setFlag(kPeonSceneKey, true, on); }
bool GeneralSettingsModel::peonVoiceOn() const { return flag(kPeonVoiceKey, true); }
void GeneralSettingsModel::setPeonVoiceOn(bool on) { setFlag(kPeonVoiceKey, true, on); }

void GeneralSettingsModel::testFlyby() {
  if (actions_.playGriffonFlyby)
    actions_.playGriffonFlyby(localized("⚔️ Réunion budget — dans 10 min"));
}

// The switches are not tested here: showsPeonTest() tells the view whether to offer this preview.
void GeneralSettingsModel::testPeon() {
  if (actions_.playPeon)
    actions_.playPeon(localized("Encore du travail ?! Réunion budget dans 10 min, chef."));
}

void GeneralSettingsModel::testVoice() { run(actions_.playVoiceCreated); }

bool GeneralSettingsModel::heraldOn() const { return flag(kHeraldOnKey, true); }

void GeneralSettingsModel::setHeraldOn(bool on) {
  // Setting the switch to the value it already shows leaves the evening call where it is.
  if (setFlag(kHeraldOnKey, true, on)) reschedule();
}

QTime GeneralSettingsModel::heraldFallback() const {
  const qint64 minutes = stores_.preferences.integerValue(QString::fromLatin1(kHeraldFallbackKey))
                             .value_or(kHeraldDefaultMinutes);
  // A wall-clock time: 20:30 stays 20:30 on the days the clocks change.
  const qint64 day = 24 * 60;
  // Brings a stored number outside the day back into it. The day is added because % keeps the sign
  // in C++: -30 stays -30, then becomes 1410, which is 23:30; 1500 becomes 60, which is 01:00. The
  // wrap comes before the product, so the seconds are at most 1439 * 60 = 86340.
  return QTime(0, 0).addSecs(int(((minutes % day) + day) % day * 60));
}

void GeneralSettingsModel::setHeraldFallback(const QTime& time) {
  // An invalid time gives -1 for both hour and minute, which would be stored as -61.
  if (!time.isValid()) return;
  // Seconds are dropped: 20:30:45 is stored as 1230.
  const qint64 minutes = time.hour() * 60 + time.minute();
  const QString key = QString::fromLatin1(kHeraldFallbackKey);
  // Compares the raw number, not the wrapped one: 2670 is shown as 20:30, yet choosing 20:30
  // replaces it with 1230.
  if (stores_.preferences.integerValue(key).value_or(kHeraldDefaultMinutes) == minutes) return;
  stores_.preferences.set(key, minutes);
  reschedule();
}

void GeneralSettingsModel::reschedule() {
  if (actions_.rescheduleEveningCall) actions_.rescheduleEveningCall(stores_.clock.now());
}

QList<RPGMode> GeneralSettingsModel::modes() { return allCases<RPGMode>(); }

QString GeneralSettingsModel::modeChoice(RPGMode mode) { return emoji(mode) + u' ' + displayName(mode); }

RPGMode GeneralSettingsModel::mode() const {
  return QuestStore::syncedMode(stores_.preferences, stores_.cloud);
}

void GeneralSettingsModel::setMode(RPGMode mode) {
  // Without this test, choosing the current mode again would restart the app for nothing.
  if (mode == this->mode()) return;
  QuestStore::setSyncedMode(stores_.preferences, stores_.cloud, mode);
  run(actions_.relaunch);
}

int GeneralSettingsModel::maxConcurrentActors() const {
  const qint64 stored =
      stores_.preferences.integerValue(QString::fromLatin1(kMaxActorsKey)).value_or(kDefaultActors);
  // Clamped while still 64 bits wide: 4294967296 gives 7, whereas cast to int first it would
  // become 0 and give 1.
  return int(qBound(qint64(kMinActors), stored, qint64(kMaxActors)));
}

void GeneralSettingsModel::stepMaxConcurrentActors(int delta) {
  // Steps from the clamped count, not from the stored one: with 12 stored, 7 is shown and a step
  // down stores 6. At a bound, the step stays on it.
  const int next = qBound(kMinActors, maxConcurrentActors() + delta, kMaxActors);
  const QString key = QString::fromLatin1(kMaxActorsKey);
  if (stores_.preferences.integerValue(key) == next) return;
  stores_.preferences.set(key, qint64(next));
}

QString GeneralSettingsModel::actorsCaption() const {
  return Format::format(localized("%lld en même temps"), {qint64(maxConcurrentActors())});
}

bool GeneralSettingsModel::ambientMotion() const { return flag(kAmbientMotionKey, true); }
void GeneralSettingsModel::setAmbientMotion(bool on) { setFlag(kAmbientMotionKey, true, on); }

namespace {

QString focusProgramKey(GeneralSettingsModel::FocusHook hook) {
  return QString::fromLatin1(hook == GeneralSettingsModel::FocusHook::on
                                 ? LaunchedFocusHooks::kOnProgramKey
                                 : LaunchedFocusHooks::kOffProgramKey);
}

}  // namespace

QString GeneralSettingsModel::focusProgram(FocusHook hook) const {
  return stores_.preferences.stringValue(focusProgramKey(hook)).value_or(QString());
}

bool GeneralSettingsModel::setFocusProgram(FocusHook hook, const QString& path) {
  // The path is checked as given and cleaned only when stored; a refused one leaves the former
  // choice in place.
  if (!LaunchedFocusHooks::isRunnable(path)) return false;
  stores_.preferences.set(focusProgramKey(hook), QDir::cleanPath(path));
  return true;
}

void GeneralSettingsModel::clearFocusProgram(FocusHook hook) {
  // The key is removed rather than set to an empty text; focusProgram() then falls back to its
  // empty string.
  stores_.preferences.remove(focusProgramKey(hook));
}
