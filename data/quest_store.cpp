#include "data/quest_store.h"

#include <chrono>

#include "data/unwired_calendar_backend.h"
#include "platform/memory/free_memory.h"
#include "platform/threads/worker_pool.h"

#include "rules/core/json.h"
#include "rules/core/loc.h"
#include "rules/quest/quest_engine.h"

namespace {

const QString kModeKey = QStringLiteral("rpg_mode");
const QString kHiddenKey = QStringLiteral("hiddenCalendarIDs");
const QString kActiveSetKey = QStringLiteral("activeCalendarSetID");
const QString kSetsKey = QStringLiteral("calendarSets");

// A burst of outside changes (a sync tool rewriting many files) settles into
// one reload this long after the last of them.
constexpr std::chrono::milliseconds kReloadDelay{350};
constexpr std::chrono::seconds kRSVPPollInterval{120};

std::optional<QList<CalendarSet>> decodeSets(const QByteArray& bytes) {
  try {
    const QJsonArray array = Json::toArray(Json::parse(bytes), QString());
    QList<CalendarSet> sets;
    for (qsizetype i = 0; i < array.size(); ++i)
      sets.append(fromJson<CalendarSet>(array.at(i), Json::indexPath(QString(), i)));
    return sets;
  } catch (const DecodingError&) {
    return std::nullopt;
  }
}

PeonVoicePlaying& silentVoice() {
  static SilentPeonVoice voice;
  return voice;
}

}  // namespace

QuestStore::QuestStore(Services services, QObject* parent)
    : QObject(parent),
      calendarStore_(services.calendarStore),
      preferences_(services.preferences),
      cloud_(services.cloud),
      clock_(services.clock),
      scheduler_(services.scheduler),
      integrations_(services.integrations),
      notifier_(services.notifier),
      googleBackend_(services.googleBackend ? *services.googleBackend : UnwiredCalendarBackend::shared()),
      googleMeet_(services.googleMeet ? *services.googleMeet : UnwiredCalendarBackend::shared()),
      microsoftBackend_(services.microsoftBackend ? *services.microsoftBackend
                                                  : UnwiredCalendarBackend::shared()),
      voice_(services.voice ? *services.voice : silentVoice()),
      googleTargetResolver_(std::move(services.googleTargetResolver)),
      googlePostUpdateSync_(std::move(services.googlePostUpdateSync)),
      invitations_(services.invitations),
      invitationAnswers_(services.invitationAnswers),
      invitationRelay_(services.invitationRelay),
      statusLine_(Loc::string("questStore.loading", "Chargement…")),
      currentLabel_(Loc::string("questStore.thisWeek", "Cette semaine")) {
  if (const auto hidden = preferences_.stringListValue(kHiddenKey))
    hiddenCalendarIDs_ = QSet<QString>(hidden->cbegin(), hidden->cend());
  // Unreadable sets are left in the preferences as they are, never rewritten
  // here: the user may still get them back with a fixed build.
  if (const auto bytes = preferences_.dataValue(kSetsKey))
    calendarSets_ = decodeSets(*bytes).value_or(QList<CalendarSet>());
  activeSetID_ = preferences_.stringValue(kActiveSetKey);
  // The catalogue's texts are built while the rest of the app starts (the
  // first read meanwhile waits for the calendars' index): the first forge,
  // which the first painted week waits for, finds them built.
  WorkerPool::start([language = Loc::currentLanguage(), mode = syncedMode()] {
    const Loc::LanguageScope scope(language);
    QuestEngine::prepareForge(mode);
  });
  // Read while the rest of the app starts: the first load finds it decoded.
  keptWindowFile_ = services.keptWindowFile;
  keeping_ = std::make_unique<QThreadPool>();
  keeping_->setMaxThreadCount(1);
  // Its head (a few bytes) is read here, the rest on a worker.
  if (!keptWindowFile_.isEmpty()) {
    if (const std::optional<KeptWindows::Head> head = KeptWindows::readHead(keptWindowFile_))
      keptInterval_ = head->interval;
    keptUnwanted_ = std::make_shared<std::atomic<bool>>(false);
    keptWindow_ = WorkerPool::run([path = keptWindowFile_, unwanted = keptUnwanted_] {
      const std::optional<QByteArray> bytes = KeptWindows::readBytes(path);
      if (!bytes) return std::optional<KeptWindow>();
      return KeptWindows::decode(*bytes, unwanted.get());
    });
  }

  connect(&calendarStore_, &EventStore::changed, this, [this] {
    emit calendarsChanged();
    // Also when the folder went, or came back: the window says so.
    if (calendarStore_.access() == CalendarAccess::granted || source_ == QuestSource::missing ||
        calendarStore_.unreadableFolder())
      coalescedReload(true);
  });
  connect(&cloud_, &CloudKeyValueStore::externalChange, this, [this](const QStringList&) {
    // Whatever changed, the phone may have switched the narrative mode.
    if (const auto mode = cloud_.stringValue(kModeKey)) preferences_.set(kModeKey, *mode);
    coalescedReload();
  });
  cloud_.synchronize();
  // The invitees' answers are asked for every two minutes, whether or not
  // anything was loaded.
  if (invitations_ && invitationRelay_) scheduler_.every(kRSVPPollInterval, this, [this] { pollAllRSVP(); });
}

QuestStore::~QuestStore() {
  // A read under way serves no one now: it stops rather than holding the
  // store's end (and the app's quit) for the rest of its files. A write is
  // waited for.
  ending_->store(true);
  if (keptUnwanted_) keptUnwanted_->store(true);
  for (const auto& read : std::as_const(windowReads_)) read->store(true);
  worker_.waitForFinished();
  besideWorker_.waitForFinished();
  // The window the user settled on last is kept for the next start, unless
  // it is too large to write without holding the quit; so does the write
  // under way end, or stop (the copy kept before stays whole).
  if (keepTask_) scheduler_.cancel(keepTask_);
  stopKeepWrites(std::nullopt);
  if (toKeep_ && toKeep_->eventCount > kKeptAtEndMost) FreeMemory::dropSoon(std::exchange(toKeep_, nullptr));
  writeKeptWindow(true);
  keeping_->waitForDone();
  // At the process's end the window's values go with it, not one by one;
  // the views' copies of them then free nothing either.
  FreeMemory::dropHere(std::move(quests_), std::move(allDayQuests_), std::move(rawEvents_),
                       std::move(questCache_), std::move(agendaQuests_), std::move(keptWindow_),
                       std::move(upcomingReminders_), std::move(shownAwaitingAnswer_));
}

std::optional<QHash<QString, QList<qint64>>> QuestStore::upcomingReminders() const {
  if (remindersVersion_ != questsVersion_) return std::nullopt;
  return upcomingReminders_;
}

void QuestStore::setQuests(const QList<Quest>& quests) {
  shownKey_.clear();
  quests_ = quests;
  ++questsVersion_;
  emit questsChanged();
}

void QuestStore::setAllDayQuests(const QList<Quest>& quests) {
  shownKey_.clear();
  allDayQuests_ = quests;
  emit allDayQuestsChanged();
}

void QuestStore::setSource(QuestSource source) {
  source_ = source;
  emit sourceChanged();
}

QString QuestStore::statusLine() const {
  QString line = statusLine_;
  for (const QString* part : {&calendarNotice_, &standingWarning_}) {
    if (part->isEmpty()) continue;
    line += line.isEmpty() ? *part : QStringLiteral(" · ") + *part;
  }
  return line;
}

std::optional<QString> QuestStore::calendarNotice() const {
  if (calendarNotice_.isEmpty()) return std::nullopt;
  return calendarNotice_;
}

void QuestStore::setCalendarNotice(const QString& notice) {
  if (notice == calendarNotice_) return;
  calendarNotice_ = notice;
  emit statusLineChanged();
}

void QuestStore::setStatusLine(const QString& line) {
  statusLine_ = line;
  emit statusLineChanged();
}

void QuestStore::setStandingWarning(const QString& warning) {
  if (warning == standingWarning_) return;
  standingWarning_ = warning;
  emit statusLineChanged();
}

void QuestStore::setInviteToast(const std::optional<QString>& toast) {
  inviteToast_ = toast;
  emit inviteToastChanged();
}

void QuestStore::setHiddenCalendarIDs(const QSet<QString>& hidden) {
  hiddenCalendarIDs_ = hidden;
  emit hiddenCalendarIDsChanged();
}

void QuestStore::setCalendarSets(const QList<CalendarSet>& sets) {
  calendarSets_ = sets;
  emit calendarSetsChanged();
}

void QuestStore::setActiveSetID(const std::optional<QString>& setID) {
  activeSetID_ = setID;
  if (setID)
    preferences_.set(kActiveSetKey, *setID);
  else
    preferences_.remove(kActiveSetKey);
  emit activeSetIDChanged();
}

RPGMode QuestStore::syncedMode(const Preferences& preferences, const CloudKeyValueStore& cloud) {
  auto raw = preferences.stringValue(kModeKey);
  if (!raw) raw = cloud.stringValue(kModeKey);
  return fromString<RPGMode>(raw.value_or(QString())).value_or(RPGMode::heroicPapa);
}

void QuestStore::setSyncedMode(Preferences& preferences, CloudKeyValueStore& cloud, RPGMode mode) {
  preferences.set(kModeKey, toString(mode));
  cloud.set(kModeKey, toString(mode));
  cloud.synchronize();
}

void QuestStore::coalescedReload(bool forFiles) {
  const qint64 generation = ++reloadGeneration_;
  // A request of the burst made for another reason reloads in any case.
  if (!forFiles) reloadWhatever_ = true;
  scheduler_.after(kReloadDelay, this, [this, generation] {
    // Only the latest request of a burst reloads.
    if (generation != reloadGeneration_ || !currentInterval_) return;
    // Nothing found in the files since the last read of them began: that
    // read (done, or still to publish) holds them as they are. (The first
    // look at the folder at every start announces itself so, for the
    // screens that asked before it; a second read of the window would
    // only hold up the first one's users.)
    const std::optional<quint64> found = calendarStore_.changesFound();
    if (!std::exchange(reloadWhatever_, false) && found && found == changesBeforeRead_) return;
    reloadCurrentWindow();
  });
}

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_quest_store.cpp"
