#include "calendar/sidebar/side_quests_model.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <memory>

#include "app/settings/calendar_folder_prefs.h"
#include "calendar/screen/week_calendar_state.h"
#include "calendar/sidebar/time_block.h"
#include "data/quest_store.h"
#include "data/tovik_store.h"
#include "platform/audio/cue_player.h"
#include "platform/clock/clock.h"
#include "platform/preferences/preferences.h"
#include "platform/url_opener/url_opener.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "rules/integrations/external_side_quest_visibility.h"
#include "rules/kingdom/side_quests.h"
#include "services/backend/backend_settings.h"
#include "services/connections/todoist_store.h"
#include "services/linear/linear_auth_store.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/reminders/reminders_store.h"
#include "services/vault/vault_store.h"

namespace {

const QString kTodoist = QStringLiteral("todoist");
const QString kReminders = QStringLiteral("reminders");
const QString kVault = QStringLiteral("vault");
// Serves both for group ids, followed by a provider id, and for row keys, followed by an item id.
const QString kPipelinePrefix = QStringLiteral("pipeline:");
const QString kTodoistPrefix = QStringLiteral("todoist:");
const QString kReminderPrefix = QStringLiteral("reminder:");
const QString kVaultPrefix = QStringLiteral("vault:");

QString xpText(qint64 xp) { return Loc::string("sideQuests.xp", "+%1 XP").arg(xp); }

// Turns a scheduler callback into a future that a coroutine can await. QPromise can only be moved,
// so a shared pointer holds it and the lambda stays copyable. If the callback is dropped without
// running, the promise's destructor cancels and finishes the future.
QFuture<void> pause(Scheduler& scheduler, QObject* context, std::chrono::milliseconds delay) {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> done = promise->future();
  scheduler.after(delay, context, [promise] { promise->finish(); });
  return done;
}

// Returns a copy, not a pointer into the list, so a coroutine can keep the item while the store
// replaces its list. The first match wins; an unknown id gives nullopt.
template <class T>
std::optional<T> findByID(const QList<T>& items, const QString& id) {
  for (const T& item : items)
    if (item.id == id) return item;
  return std::nullopt;
}

}  // namespace

// Subscribes to whatever the section is drawn from. Each connection has `this` as its context, so
// Qt drops it with the model and the lambda never runs on a destroyed one.
SideQuestsModel::SideQuestsModel(Stores stores, Services services, WeekCalendarState& state, QObject* parent)
    : QObject(parent), stores_(stores), services_(std::move(services)), state_(state) {
  auto again = [this] { rebuild(); };
  connect(&stores_.reminders, &RemindersStore::sideQuestsChanged, this, again);
  connect(&stores_.reminders, &RemindersStore::authorizedChanged, this, again);
  for (auto signal : {&VaultStore::sideQuestsChanged, &VaultStore::hasFolderChanged,
                      &VaultStore::writeProblemChanged, &VaultStore::readProblemChanged})
    connect(&stores_.vault, signal, this, again);
  connect(&stores_.todoist, &TodoistStore::cacheChanged, this, again);
  for (auto signal :
       {&BackendConnectionStore::statusLineChanged, &BackendConnectionStore::isConnectedChanged})
    connect(&stores_.todoist, signal, this, again);
  connect(&stores_.pipeline, &IntegrationPipelineStore::responseChanged, this, again);
  for (auto signal : {&LinearAuthStore::issuesChanged, &LinearAuthStore::isConnectedChanged,
                      &LinearAuthStore::statusLineChanged})
    connect(&stores_.linear, signal, this, again);
  // Only the title mode and the RPG mode are read while building rows, so other preference changes
  // cost no rebuild.
  connect(&services_.preferences, &Preferences::changed, this, [this](const QString& key) {
    if (key == calendarTitleModeKey() || key == QLatin1String("rpg_mode")) rebuild();
  });
  // Fills `section_` at once, so a view made before the first store signal already has something
  // to draw.
  rebuild();
}

// Reads once what all the rows of a rebuild share. With a single `now`, two rows cannot disagree
// about which day is today, even if midnight passes meanwhile. The last member, the table of due
// labels, starts empty each time.
SideQuestsModel::RowContext SideQuestsModel::rowContext() const {
  return {
      calendarTitleModeOrEpic(services_.preferences.stringValue(calendarTitleModeKey())),
      stores_.quests.syncedMode(),
      IntegrationPipelineItem::currentRPGMode(services_.preferences.stringValue(QStringLiteral("rpg_mode"))),
      services_.clock.now(),
      services_.clock.timeZone(),
      Loc::string("sideQuests.openInTodoist", "Ouvrir dans Todoist"),
      Loc::string("sideQuests.timeBlockTodoist", "Time blocker cette tâche Todoist"),
      Loc::string("sideQuests.openTodoist", "Ouvrir Todoist"),
      {}};
}

// Formats each day once per rebuild: ten tasks due on 9 May cost one call to due(). The table may
// be keyed by day alone because the label never shows a time, and it must not outlive the context,
// since "demain" is wrong a day later.
QString SideQuestsModel::dueLabel(const QDateTime& date, RowContext& c) const {
  const QDate day = date.toTimeZone(c.zone).date();
  auto known = c.dues.constFind(day);
  if (known == c.dues.cend())
    known = c.dues.insert(day, SideQuestTexts::due(date, c.now, c.zone, services_.localeName));
  return *known;
}

// Keeps one made title per id and reuses it while its signature is unchanged, so a rebuild does
// not name every quest again. A new title, day, duration, mode or zone misses; moving a task from
// 9:00 to 18:00 on the same day still hits.
QuestDisplayTitle SideQuestsModel::displayTitle(const QString& id, const QString& title,
                                                const QDateTime& start, qint64 durationMin, RPGMode mode,
                                                const QTimeZone& zone) const {
  // The quest name depends on the title, the day of the start and the mode.
  const QChar separator(0x1F);
  const QString signature = title + separator + QString::number(start.toTimeZone(zone).date().toJulianDay()) +
                            separator + QString::number(durationMin) + separator +
                            QString::number(int(mode)) + separator + zone.id();
  if (const auto known = titles_.constFind(id); known != titles_.cend() && known->signature == signature)
    return known->title;
  const QuestDisplayTitle made = QuestDisplayTitles::make(id, title, Instant::fromDateTime(start),
                                                          durationMin, std::nullopt, mode, zone);
  // Replaces the entry under the same id, so an outdated signature does not pile up beside the new
  // one.
  titles_.insert(id, {signature, made});
  return made;
}

QList<TodoistTask> SideQuestsModel::visibleTodoistTasks() const {
  return ExternalSideQuestVisibility::todoistTasks(stores_.todoist.tasks(), completed_);
}

QList<IntegrationPipelineItem> SideQuestsModel::pipelineItems(const QString& provider) const {
  return ExternalSideQuestVisibility::pipelineTaskItems(stores_.pipeline.items(), provider, completed_);
}

// The current time stands in for a missing due date only to make the name; the due label stays
// empty. The name of an undated reminder may therefore change with the day.
SideQuestsModel::Row SideQuestsModel::reminderRow(const SideQuest& quest, RowContext& c) const {
  const SideQuests::Reward reward = SideQuests::reward(quest.priority);
  Row row;
  row.kind = RowKind::reminder;
  row.key = kReminderPrefix + quest.id;
  // As the reminders store names it: 15 minutes from its due date, in the narrative mode.
  const QuestDisplayTitle display =
      displayTitle(row.key, quest.title, quest.due.value_or(c.now), 15, c.narrativeMode, c.zone);
  row.title = display.primaryLine(c.titleMode);
  row.subtitle = display.subtitleLine(c.titleMode);
  if (quest.due) row.due = dueLabel(*quest.due, c);
  row.xpText = xpText(reward.xp);
  row.help = SideQuestTexts::reminderHelp(reward.xp, reward.gold);
  return row;
}

SideQuestsModel::Row SideQuestsModel::vaultRow(const VaultSideQuest& quest, RowContext& c) const {
  Row row;
  row.kind = RowKind::vault;
  row.key = kVaultPrefix + quest.id;
  // List items keep their plain title, get no subtitle and skip the title cache altogether.
  if (SideQuestTexts::isVaultListItem(quest.sourceRel)) {
    row.title = quest.title;
  } else {
    const QuestDisplayTitle display =
        displayTitle(row.key, quest.title, quest.due.value_or(c.now), 15, c.syncedMode, c.zone);
    row.title = display.primaryLine(c.titleMode);
    row.subtitle = display.subtitleLine(c.titleMode);
  }
  if (quest.due) row.due = dueLabel(*quest.due, c);
  row.xpText = xpText(quest.xp);
  row.help = SideQuestTexts::vaultHelp(quest.xp, quest.gold);
  return row;
}

SideQuestsModel::Row SideQuestsModel::todoistRow(const TodoistTask& task, RowContext& c) const {
  const SideQuestPreview preview = SideQuestTexts::todoistPreview(task.priority);
  Row row;
  row.kind = RowKind::todoist;
  row.key = kTodoistPrefix + task.id;
  // A task without a duration counts as 45 minutes, and one without a date as starting now. The
  // result is keyed by the row key, whose prefix keeps equal ids from two sources apart.
  const QuestDisplayTitle display = displayTitle(row.key, task.title, task.due.value_or(c.now),
                                                 task.duration.value_or(45), c.syncedMode, c.zone);
  row.title = display.primaryLine(c.titleMode);
  row.subtitle = SideQuestTexts::subtitle(
      display, SideQuestTexts::todoistSubtitle(task, c.now, c.zone, services_.localeName), c.titleMode);
  row.tint = preview.tint;
  row.help = SideQuestTexts::todoistHelp(preview);
  row.completing = completing_.contains(row.key);
  row.link = task.url ? *task.url : TodoistTask::webURL(task.id);
  row.linkHelp = c.openInTodoist;
  row.menuHelp = c.timeBlockTodoist;
  row.openEntry = c.openTodoist;
  return row;
}

// Unlike the other rows, the title is cached under the provider and the provider's own item id
// rather than the row key. The tick and the link both depend on the item: no complete action means
// it cannot be ticked, and no url leaves the link and its menu entry unset.
SideQuestsModel::Row SideQuestsModel::pipelineRow(const IntegrationPipelineItem& item, RowContext& c) const {
  const QString name = item.providerName();
  const SideQuestPreview preview = SideQuestTexts::pipelinePreview(item);
  Row row;
  row.kind = RowKind::pipeline;
  row.key = kPipelinePrefix + item.id;
  // As the pipeline names it: from its own start and length, in the narrative mode.
  const QuestDisplayTitle display =
      displayTitle(QStringLiteral("integration:%1:%2").arg(item.provider, item.providerItemId), item.title,
                   item.start().value_or(c.now), item.durationMin.value_or(45), c.narrativeMode, c.zone);
  row.title = display.primaryLine(c.titleMode);
  row.subtitle = SideQuestTexts::subtitle(
      display, SideQuestTexts::integrationSubtitle(item, c.now, c.zone, services_.localeName), c.titleMode);
  row.tint = preview.tint;
  row.canComplete = item.completeAction().has_value();
  row.help = SideQuestTexts::pipelineHelp(name, preview.xp, preview.gold);
  row.completing = completing_.contains(row.key);
  if (item.url) {
    row.link = QUrl(*item.url);
    row.linkHelp = Loc::string("sideQuests.openIn", "Ouvrir dans %1").arg(name);
    row.openEntry = Loc::string("sideQuests.open", "Ouvrir %1").arg(name);
  } else {
    row.linkHelp = Loc::string("sideQuests.noLink", "Aucun lien source");
  }
  row.menuHelp = Loc::string("sideQuests.timeBlockTask", "Time blocker cette tâche %1").arg(name);
  return row;
}

// Makes the section afresh instead of patching the old one, so callers need only alter their state
// and call this. The total is worked out even when the section is collapsed, because the badge
// stays; the groups are then skipped.
void SideQuestsModel::rebuild() {
  RowContext context = rowContext();
  Section s;
  s.collapsed = collapsed_;
  s.reloadShown = !collapsed_;
  s.banner = status_;

  const QList<TodoistTask> todoist = visibleTodoistTasks();
  const QList<IntegrationProviderStatus> providers =
      ExternalSideQuestVisibility::pipelineTaskLaneProviders(stores_.pipeline.providers());
  const QList<SideQuest>& reminders = stores_.reminders.sideQuests();
  const QList<VaultSideQuest>& vault = stores_.vault.sideQuests();
  const bool hasVault = stores_.vault.hasFolder();

  const QList<LinearIssue> linear = ExternalSideQuestVisibility::linearIssues(stores_.linear.issues());
  s.total = int(reminders.size() + (hasVault ? vault.size() : 0) + todoist.size() + linear.size());
  // One lane per provider in the same order, including those not connected, because the loop over
  // the groups below picks its lane by the provider's index.
  QList<QList<IntegrationPipelineItem>> lanes;
  for (const IntegrationProviderStatus& provider : providers) {
    lanes.append(pipelineItems(provider.id));
    s.total += int(lanes.last().size());
  }
  // A total of 0 leaves the badge unset instead of showing "0".
  if (s.total >= 1) s.badge = QString::number(s.total);

  if (!collapsed_) {
    Group t{kTodoist, QStringLiteral("TODOIST"), QStringLiteral("checklist.checked")};
    t.collapsed = isCollapsed(t.id);
    if (!stores_.todoist.isConnected() && !services_.backendConfigured) {
      t.content = Content::hint;
      t.text = BackendSettings::requiredLine();
    } else if (!stores_.todoist.isConnected()) {
      t.content = Content::connectLink;
      t.text = Loc::string("sideQuests.connectTodoist", "Connecter Todoist…");
      t.help = Loc::string(
          "sideQuests.connectTodoistHelp",
          "Transformer les tâches Todoist en quêtes annexes et les planifier dans le calendrier.");
    } else if (todoist.isEmpty()) {
      t.content = Content::hint;
      // The store's own status line comes first, so an empty list can be explained by what the
      // store last reported.
      t.text = stores_.todoist.statusLine().isEmpty()
                   ? Loc::string("sideQuests.noTodoist", "Aucune tâche Todoist ouverte")
                   : stores_.todoist.statusLine();
    } else {
      fill(t, todoist, [&](const TodoistTask& task) { return todoistRow(task, context); });
    }
    s.groups.append(t);
    s.groups.append(linearGroup(linear, context));

    for (qsizetype i = 0; i < providers.size(); ++i) {
      const IntegrationProviderStatus& provider = providers.at(i);
      Group p{kPipelinePrefix + provider.id, Text::uppercased(provider.label),
              SideQuestTexts::providerIcon(provider.id)};
      p.collapsed = isCollapsed(p.id);
      // Tested before the lane is looked at, so a provider that is not connected asks to be
      // connected rather than claiming to have no open task.
      if (!provider.connected) {
        p.content = Content::hint;
        p.text = Loc::string("sideQuests.connectProvider", "Connecte %1 dans Réglages → Intégrations")
                     .arg(provider.label);
      } else if (lanes.at(i).isEmpty()) {
        p.content = Content::hint;
        p.text = Loc::string("sideQuests.noProviderTask", "Aucune tâche %1 ouverte").arg(provider.label);
      } else {
        fill(p, lanes.at(i), [&](const IntegrationPipelineItem& item) { return pipelineRow(item, context); });
      }
      s.groups.append(p);
    }

    Group r{kReminders, Loc::string("sideQuests.remindersHeader", "RAPPELS"), QStringLiteral("checklist")};
    r.collapsed = isCollapsed(r.id);
    if (!stores_.reminders.authorized()) {
      r.content = Content::revealButton;
      r.text = Loc::string("sideQuests.allowReminders", "Autoriser les Rappels");
      r.help = Loc::string("sideQuests.allowRemindersHelp",
                           "Transformer les tâches de tes calendriers en quêtes annexes — coche-les pour "
                           "gagner XP et or");
    } else if (reminders.isEmpty()) {
      r.content = Content::hint;
      r.text = Loc::string("sideQuests.noReminder", "Aucun rappel en attente");
    } else {
      fill(r, reminders, [&](const SideQuest& quest) { return reminderRow(quest, context); });
    }
    s.groups.append(r);

    Group v{kVault, QStringLiteral("NESTROVA"), QStringLiteral("externaldrive")};
    // Without a folder the group is nothing but a link, with no header to fold, so its collapsed
    // state is not applied.
    if (!hasVault) {
      v.header = false;
      v.content = Content::connectLink;
      v.text = Loc::string("sideQuests.connectVault", "Connecter Nestrova…");
      v.help = Loc::string("sideQuests.connectVaultHelp",
                           "Transformer les tâches de ton coffre Nestrova en quêtes annexes — les cocher ici "
                           "les coche aussi dans Nestrova.");
    } else {
      v.collapsed = isCollapsed(v.id);
      // There is room for one error line, and a write problem takes precedence over a read
      // problem.
      if (!stores_.vault.writeProblem().isEmpty())
        v.errorLine = stores_.vault.writeProblem();
      else if (!stores_.vault.readProblem().isEmpty())
        v.errorLine = stores_.vault.readProblem();
      if (vault.isEmpty()) {
        v.content = Content::hint;
        v.text = Loc::string("sideQuests.noVaultTask", "Aucune tâche aujourd'hui 🎉");
      } else {
        fill(v, vault, [&](const VaultSideQuest& quest) { return vaultRow(quest, context); });
      }
    }
    s.groups.append(v);
  }
  // Titles of vanished tasks stay in the cache, so it is emptied once it far exceeds what is
  // drawn: with 100 rows it may hold 712 entries, and the 713th clears it. The 512 keeps a small
  // or collapsed section from clearing it all the time. Rows already built hold their own text, so
  // clearing here only costs naming them again.
  qsizetype rows = 0;
  for (const Group& g : s.groups) rows += g.rows.size();
  if (titles_.size() > 2 * rows + 512) titles_.clear();
  // The new section is in place before the signal, so a slot that reads it back gets the new rows.
  section_ = std::move(s);
  emit changed();
}

void SideQuestsModel::setSectionCollapsed(bool collapsed) {
  // Setting the same state again causes neither a rebuild nor a signal.
  if (collapsed == collapsed_) return;
  collapsed_ = collapsed;
  rebuild();
}

void SideQuestsModel::toggleGroupCollapsed(const QString& groupID) {
  // remove() reports whether the id was in the set, so one call both tests and takes it out; only
  // when it was absent is it inserted.
  if (!collapsedGroups_.remove(groupID)) collapsedGroups_.insert(groupID);
  rebuild();
}

void SideQuestsModel::toggleGroupExpanded(const QString& groupID) {
  if (!expandedGroups_.remove(groupID)) expandedGroups_.insert(groupID);
  rebuild();
}

void SideQuestsModel::dismissBanner() {
  status_.reset();
  rebuild();
}

// Also serves to redraw the rows: the completion coroutines alter their sets first and rely on the
// rebuild made here.
void SideQuestsModel::setStatus(ExternalSideQuestStatus status) {
  status_ = std::move(status);
  rebuild();
}

// Holds the XP effect and its sound back by kRewardDelay after a completion. The QPointer is a
// local of the coroutine, so it can still be read when the model has been destroyed during the
// wait.
QCoro::Task<> SideQuestsModel::rewardLater(qint64 xp) {
  QPointer<SideQuestsModel> self(this);
  QFuture<void> waiting = pause(services_.scheduler, this, kRewardDelay);
  co_await waiting;
  if (!self) co_return;
  state_.fireXP(xp, services_.scheduler);
  services_.cues.play(CuePlayer::Cue::tink);
}

// Takes the key by value because the coroutine may outlive the row it came from. The prefix picks
// the store; a key with another prefix, or an item that has left its store meanwhile, ends without
// any effect.
QCoro::Task<> SideQuestsModel::complete(QString key) {
  // Cuts at the first colon only, so an id with colons of its own survives: "pipeline:a:b" gives
  // "a:b".
  const QString id = key.mid(key.indexOf(QLatin1Char(':')) + 1);
  if (key.startsWith(kReminderPrefix)) {
    if (auto quest = findByID(stores_.reminders.sideQuests(), id)) co_await completeReminder(*quest);
  } else if (key.startsWith(kVaultPrefix)) {
    if (auto quest = findByID(stores_.vault.sideQuests(), id)) co_await completeVault(*quest);
  } else if (key.startsWith(kTodoistPrefix)) {
    if (auto task = findByID(stores_.todoist.tasks(), id)) co_await completeTodoist(*task);
  } else if (key.startsWith(kPipelinePrefix)) {
    if (auto item = findByID(stores_.pipeline.items(), id)) co_await completePipeline(*item);
  }
}

// The quest is a copy, so the store may refresh its list during the wait. The store is handed the
// Tovik store and returns the XP; below 1 there is no effect and no sound.
QCoro::Task<> SideQuestsModel::completeReminder(SideQuest quest) {
  QPointer<SideQuestsModel> self(this);
  const qint64 xp = co_await stores_.reminders.complete(quest, stores_.tovik);
  if (!self || xp < 1) co_return;
  co_await rewardLater(xp);
}

QCoro::Task<> SideQuestsModel::completeVault(VaultSideQuest quest) {
  QPointer<SideQuestsModel> self(this);
  const qint64 xp = co_await stores_.vault.complete(quest, stores_.tovik);
  if (!self || xp < 1) co_return;
  co_await rewardLater(xp);
}

// Marks the row as busy, waits for the store, then shows success or an error in the banner. The XP
// returned decides which: 1 or more is success, anything less leaves the task out of `completed_`,
// so it can be ticked again.
QCoro::Task<> SideQuestsModel::completeTodoist(TodoistTask task) {
  const QString key = kTodoistPrefix + task.id;
  // Stops a second click while the first is under way, and a late one on a task already done, so
  // that neither sends the completion twice.
  if (completing_.contains(key) || completed_.contains(key)) co_return;
  // Must come before setStatus(), whose rebuild reads the set to show the row as completing.
  completing_.insert(key);
  const ExternalSideQuestStatus working{
      ExternalSideQuestStatus::Kind::working,
      Loc::string("sideQuests.todoistWorking", "Todoist : validation de « %1 »…").arg(task.title)};
  setStatus(working);
  QPointer<SideQuestsModel> self(this);
  const qint64 xp = co_await stores_.todoist.complete(task, stores_.tovik);
  if (!self) co_return;
  // Taken out on both outcomes and before the next setStatus(); otherwise the row would stay busy
  // and the guard above would refuse every later try.
  completing_.remove(key);
  if (xp >= 1) {
    // Recorded before the rebuild in setStatus(), so the visibility filter already knows this key
    // when the success banner appears.
    completed_.insert(key);
    const ExternalSideQuestStatus done{ExternalSideQuestStatus::Kind::success,
                                       Loc::string("sideQuests.todoistDone", "Todoist : tâche terminée.")};
    setStatus(done);
    co_await rewardLater(xp);
    co_return;
  }
  // Read after the wait, so it is the store's current line; a general sentence stands in when it
  // is empty.
  const QString line = stores_.todoist.statusLine();
  const ExternalSideQuestStatus failed{
      ExternalSideQuestStatus::Kind::error,
      line.isEmpty() ? Loc::string("sideQuests.todoistUnconfirmed", "Todoist n'a pas confirmé la complétion.")
                     : line};
  setStatus(failed);
}

QCoro::Task<> SideQuestsModel::completePipeline(IntegrationPipelineItem item) {
  const QString name = item.providerName();
  const QString key = kPipelinePrefix + item.id;
  if (completing_.contains(key) || completed_.contains(key)) co_return;
  completing_.insert(key);
  const ExternalSideQuestStatus working{
      ExternalSideQuestStatus::Kind::working,
      Loc::string("sideQuests.pipelineWorking", "%1 : validation de « %2 »…").arg(name, item.title)};
  setStatus(working);
  QPointer<SideQuestsModel> self(this);
  const bool ok = co_await stores_.pipeline.complete(item);
  if (!self) co_return;
  completing_.remove(key);
  if (ok) {
    completed_.insert(key);
    // The pipeline store is not handed the Tovik store, so the credit is given here, and only
    // after a confirmed completion. The guard on `completed_` keeps it from being given twice.
    stores_.tovik.creditSideQuest(item.rpg.xp, item.rpg.gold);
    const ExternalSideQuestStatus done{
        ExternalSideQuestStatus::Kind::success,
        Loc::string("sideQuests.pipelineDone", "%1 : tâche terminée.").arg(name)};
    setStatus(done);
    co_await rewardLater(item.rpg.xp);
    co_return;
  }
  const QString line = stores_.pipeline.statusLine();
  const ExternalSideQuestStatus failed{
      ExternalSideQuestStatus::Kind::error,
      line.isEmpty()
          ? Loc::string("sideQuests.pipelineUnconfirmed", "%1 n'a pas confirmé la complétion.").arg(name)
          : line};
  setStatus(failed);
}

// Looks only among the rows now built, so nothing opens while the section is collapsed, nor for a
// row without a link.
void SideQuestsModel::openLink(const QString& key) {
  for (const Group& group : section_.groups)
    for (const Row& row : group.rows)
      if (row.key == key && row.link) services_.urlOpener.open(*row.link);
}

void SideQuestsModel::timeBlock(const QString& key, qint64 durationMin) {
  const QString id = key.mid(key.indexOf(QLatin1Char(':')) + 1);
  const QDateTime now = services_.clock.now();
  const QTimeZone zone = services_.clock.timeZone();
  if (key.startsWith(kTodoistPrefix)) {
    if (const auto task = findByID(stores_.todoist.tasks(), id))
      state_.openTimeBlock(TimeBlock::todoist(*task, durationMin, now, zone, stores_.quests.syncedMode(),
                                              TimeBlock::blockID(services_.newUuid())));
  } else if (key.startsWith(kPipelinePrefix)) {
    if (const auto item = findByID(stores_.pipeline.items(), id))
      state_.openTimeBlock(
          TimeBlock::integration(*item, durationMin, now, zone, stores_.pipeline.currentRPGMode()));
  } else if (key.startsWith(QLatin1String("linear:"))) {
    // A quick block starts at the next half hour, taken or not.
    if (const auto issue = findByID(stores_.linear.issues(), id))
      timeBlockLinearIssue(*issue, std::nullopt, durationMin);
  }
}

// Starts the refreshes one after another without waiting for any to finish. Dropping the returned
// QCoro task does not stop its coroutine, which runs on by itself.
void SideQuestsModel::reload() {
  stores_.reminders.refresh(true);
  stores_.vault.refresh();
  stores_.linear.refresh(true);
  stores_.todoist.syncNow();
  reloadPipelineThenWindow();
}

QCoro::Task<> SideQuestsModel::reloadPipelineThenWindow() {
  // A refresh under way takes one more forced pass instead of a second one.
  QPointer<QuestStore> quests(&stores_.quests);
  // The window is reloaded only after this wait, so it comes after the pipeline's answer. From
  // here on only the local QPointer is used, never a member, so the model may be gone by then.
  co_await stores_.pipeline.refresh(true);
  // Without a current interval there is no window to reload.
  if (quests && quests->currentInterval()) co_await quests->reloadCurrentWindow();
}

void SideQuestsModel::reveal() {
  const QString folder =
      services_.preferences.stringValue(QString(CalendarFolderPrefs::key)).value_or(QString());
  // A preference that is unset, empty or only white space counts as no folder, and leads to the
  // settings instead of a refresh.
  if (Text::trimWhitespaceAndNewlines(folder).isEmpty()) {
    if (services_.openGeneralSettings) services_.openGeneralSettings();
    return;
  }
  stores_.reminders.refresh(true);
}

QCoro::Task<> SideQuestsModel::connectVault() {
  // A missing chooser is treated like an empty choice: nothing changes. A folder the service
  // refuses stops here too, before the store is told that it has one.
  const QString folder = services_.chooseVaultFolder ? services_.chooseVaultFolder() : QString();
  if (folder.isEmpty() || !stores_.vault.service().setFolder(folder)) co_return;
  // Set before the refresh is awaited, so the group need not wait for the reading to end before it
  // stops offering the link.
  stores_.vault.setHasFolder(true);
  co_await stores_.vault.refresh();
}

QCoro::Task<> SideQuestsModel::connectTodoist() { co_await stores_.todoist.beginOAuth(); }

void SideQuestsModel::disconnectVault() { stores_.vault.disconnect(); }

void SideQuestsModel::setCreditProfile(const std::optional<QString>& profileID) {
  stores_.vault.setCreditProfileId(profileID);
}

std::optional<QString> SideQuestsModel::creditProfile() const { return stores_.vault.creditProfileId(); }

// Pairs each choice with its label. The first, "Personne", carries nullopt, the same value
// setCreditProfile() accepts for no profile, so a choice can be passed on as it is.
QList<std::pair<std::optional<QString>, QString>> SideQuestsModel::creditChoices() const {
  QList<std::pair<std::optional<QString>, QString>> choices = {
      {std::nullopt, Loc::string("sideQuests.nobody", "Personne")}};
  for (const VaultProfile& profile : stores_.vault.profiles()) choices.append({profile.id, profile.name});
  return choices;
}
