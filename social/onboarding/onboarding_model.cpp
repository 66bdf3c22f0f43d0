/*
 * Drives the first-run flow: it moves between steps, writes choices to the stores and tracks what
 * the desktop grants. The constructor and a one-second task both go through refresh, which emits
 * permissionsChanged only when a flag really moves. Edits to the persona stay in memory until
 * advance leaves that step, whereas the mode and the calendar folder are stored at once. The
 * preview reads events on a worker and picks one with previewOf.
 */
#include "social/onboarding/onboarding_model.h"

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "app/settings/calendar_folder_prefs.h"
#include "app/ui/localized.h"
#include "data/quest_store.h"
#include "data/tovik_store.h"
#include "platform/clock/clock.h"
#include "platform/event_store/event_store.h"
#include "platform/login_item/login_item.h"
#include "platform/notifications/notification_server.h"
#include "platform/threads/worker_pool.h"
#include "rules/core/calendar_time.h"

// rpgMode_ is read through services_, so services_ must stay declared before it. The refresh in
// the body runs before anyone can connect to the signals, so a new view has to read the getters
// first.
OnboardingModel::OnboardingModel(Services services, Actions actions, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      actions_(std::move(actions)),
      rpgMode_(QuestStore::syncedMode(services_.preferences, services_.cloud)) {
  refresh();
  poll_ = services_.scheduler.every(std::chrono::seconds(1), this, [this] { refresh(); });
}

// The repeating task captures this, so it is cancelled before the model goes.
OnboardingModel::~OnboardingModel() { services_.scheduler.cancel(poll_); }

bool OnboardingModel::advance() {
  const auto next = OnboardSteps::next(step_);
  if (!next) return false;
  if (step_ == OnboardStep::persona) {
    // This check also guarantees that vocationRole_ holds a value when it is dereferenced below.
    // The identity is stored before step_ moves, so listeners to changed() find the record already
    // written.
    if (!personaComplete()) return false;
    services_.character.setIdentity(tovikName_.trimmed(), pronoun_, *vocationRole_, rpgMode_);
  }
  step_ = *next;
  emit changed();
  return true;
}

bool OnboardingModel::retreat() {
  const auto previous = OnboardSteps::previous(step_);
  if (!previous) return false;
  step_ = *previous;
  emit changed();
  return true;
}

// Unlike the setters below, this one writes and emits even when the mode is the same as before.
void OnboardingModel::setRpgMode(RPGMode mode) {
  QuestStore::setSyncedMode(services_.preferences, services_.cloud, mode);
  rpgMode_ = mode;
  emit changed();
}

void OnboardingModel::setTovikName(const QString& name) {
  if (name == tovikName_) return;
  tovikName_ = name;
  emit changed();
}

void OnboardingModel::setPronoun(const QString& pronoun) {
  if (pronoun == pronoun_) return;
  pronoun_ = pronoun;
  emit changed();
}

void OnboardingModel::setVocationRole(VocationRole role) {
  if (vocationRole_ == role) return;
  vocationRole_ = role;
  emit changed();
}

// QString::trimmed drops spaces, tabs and line breaks alike.
bool OnboardingModel::personaComplete() const {
  return !tovikName_.trimmed().isEmpty() && vocationRole_.has_value();
}

void OnboardingModel::refresh() {
  // The calendar is checked first because the notification part may return early, with no server
  // or with a question still out.
  const bool calendar = services_.calendars.access() == CalendarAccess::granted;
  if (calendar != calendarGranted_) {
    calendarGranted_ = calendar;
    emit permissionsChanged();
  }
  if (!services_.notifications) return;
  if (askingServer_) return;
  // Set before the call, since the answer may arrive within askPresent itself; set afterwards, the
  // flag would stay up and block every later question.
  askingServer_ = true;
  QPointer<OnboardingModel> self(this);
  services_.notifications->askPresent([self](bool present) {
    if (!self) return;
    self->askingServer_ = false;
    self->setNotificationsGranted(present);
  });
}

void OnboardingModel::setNotificationsGranted(bool granted) {
  if (granted == notificationsGranted_) return;
  notificationsGranted_ = granted;
  emit permissionsChanged();
}

namespace {

// The app's own folder holds the user's calendars: theirs alone. True when
// it is there to be read, made now or before.
bool makeOwnFolder(const QString& folder) {
  // Only the last folder gets owner-only permissions; mkpath makes its parents with the default
  // ones. A folder that already exists keeps its permissions, and a plain file at that path yields
  // false.
  if (!QFileInfo::exists(folder)) {
    QDir().mkpath(QFileInfo(folder).absolutePath());
    QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  const QFileInfo made(folder);
  return made.isDir() && made.isReadable();
}

}  // namespace

void OnboardingModel::requestCalendar() {
  // Both paths are made absolute and cleaned so that they compare equal as text: "/a/b/./" becomes
  // "/a/b".
  const QString defaultFolder = QDir::cleanPath(QDir(services_.defaultCalendarFolder).absolutePath());
  // No folder chosen yet: the app's own one is the answer, with no dialog (a
  // dialog cannot pick a folder that is not there yet). Another one is
  // chosen in the settings, or here once one was.
  const bool chosenBefore = !CalendarFolderPrefs::folder(services_.preferences, QString()).isEmpty();
  // The folder is made only when none was chosen before; if that fails, control falls through to
  // the dialog.
  if (!chosenBefore && makeOwnFolder(defaultFolder)) {
    useCalendarFolder(defaultFolder);
    return;
  }
  const QString current = CalendarFolderPrefs::folder(services_.preferences, services_.defaultCalendarFolder);
  const std::optional<QString> chosen =
      actions_.chooseCalendarFolder ? actions_.chooseCalendarFolder(current) : std::nullopt;
  // A missing dialog action, a cancelled dialog and a blank path all end here with nothing stored.
  if (!chosen || chosen->trimmed().isEmpty()) return;
  const QString clean = QDir::cleanPath(QDir(*chosen).absolutePath());
  if (clean == defaultFolder) makeOwnFolder(clean);
  useCalendarFolder(clean);
}

void OnboardingModel::useCalendarFolder(const QString& folder) {
  // The preference is stored before the action runs, as the action's contract says. The refresh
  // comes last so that the flag can follow at once rather than at the next tick.
  services_.preferences.set(CalendarFolderPrefs::key, folder);
  if (actions_.useCalendarFolder) actions_.useCalendarFolder(folder);
  refresh();
}

void OnboardingModel::openCalendarSettings() {
  if (actions_.openCalendarSettings) actions_.openCalendarSettings();
}

void OnboardingModel::openNotificationSettings() {
  if (actions_.openNotificationSettings) actions_.openNotificationSettings();
}

// The kept pointers refer into the caller's list, so the chosen event is copied out before
// returning. An event that ends exactly at now is dropped. The attendee count leaves the user out:
// 3 gives 2, and both 1 and 0 give 0.
std::optional<DayEvent> OnboardingModel::previewOf(const QList<StoreEvent>& events, const QDateTime& now) {
  QList<const StoreEvent*> kept;
  for (const StoreEvent& event : events) {
    if (!event.allDay && event.end > now) kept.append(&event);
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const StoreEvent* a, const StoreEvent* b) { return a->start < b->start; });
  if (kept.isEmpty()) return std::nullopt;
  const StoreEvent& first = *kept.first();
  DayEvent out;
  // An event without an identifier gets a new random one on each call, so that id cannot be used
  // to recognise it later.
  out.id = first.identifier.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : first.identifier;
  out.title = first.title.isEmpty() ? localized("Événement sans titre") : first.title;
  out.location = first.location;
  out.startDate = Instant::fromDateTime(first.start);
  out.endDate = Instant::fromDateTime(first.end);
  // The user is one of the attendees.
  out.attendees = std::max<qint64>(0, qint64(first.attendees.size()) - 1);
  return out;
}

QCoro::Task<std::optional<DayEvent>> OnboardingModel::nextEventForPreview() {
  if (!calendarGranted_) co_return std::nullopt;
  const QDateTime now = services_.clock.now();
  const QDateTime end = CalendarTime::addingDays(now, kPreviewDays, services_.clock.timeZone());
  if (!end.isValid()) co_return std::nullopt;
  // The worker's lambda captures the store pointer and copies of both times, not the model, and
  // nothing after the await touches a member.
  EventStore* store = &services_.calendars;
  // Named before it is awaited (GCC 12 and lambdas inside co_await). The
  // calendars' end waits for it, however many steps asked for one.
  QFuture<std::optional<DayEvent>> reading = WorkerPool::runInside(
      store->gate(), std::nullopt, [store, now, end] { return previewOf(store->events(now, end), now); });
  const std::optional<DayEvent> found = co_await reading;
  co_return found;
}

std::optional<TovikSyncPayload> OnboardingModel::greetedCharacter() const {
  const std::optional<TovikSyncPayload> record = services_.character.payload();
  if (!record) return std::nullopt;
  const TovikSyncPayload fresh = TovikStore::newCharacter();
  // All three conditions must hold for the record to count as untouched: a new name alone, with no
  // XP and no vocation, is enough to be greeted.
  if (record->name == fresh.name && record->totalXp == 0 && !record->vocation) return std::nullopt;
  return record;
}

void OnboardingModel::readLaunchAtLogin() { launchAtLogin_ = services_.loginItem.isEnabled(); }

void OnboardingModel::setLaunchAtLogin(bool on) {
  // This compares with the cached value, so readLaunchAtLogin must run first. Otherwise the cache
  // is false, and asking for off returns here without reaching the login item.
  if (on == launchAtLogin_) return;
  launchAtLogin_ = on;
  if (!services_.loginItem.setEnabled(on).ok()) {
    // Back to what the desktop has; asking again for that value changes
    // nothing there, so it is not asked.
    launchAtLogin_ = services_.loginItem.isEnabled();
  }
  emit changed();
}
