#pragma once
// The side quests at the head of the week screen's inspector: the to-dos of
// the calendar folder, the vault's tasks of the day, the Todoist tasks and
// the tasks of every other provider of the integration pipeline, each told
// as a quest. The model holds the section's flags, the external completions
// of this screen (under way, done) and their banner, and works out the
// groups, their caps, hints and rows and the total; the widget paints it.
//
// A tick completes the item in its source: the reminders, vault and Todoist
// stores credit the character themselves, a pipeline task is credited here
// with its own XP and gold. Half a second after a tick that paid, the
// screen's state fires the XP burst and the tick sound plays. A task's menu
// prepares a block of 30 to 120 minutes and opens it in the editor.
//
// Main thread only. The flows return tasks the widget does not await; tests
// await them and move the injected scheduler.

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "calendar/sidebar/linear_drafts.h"
#include "calendar/sidebar/side_quest_texts.h"
#include "rules/core/loc.h"
#include "rules/integrations/external_side_quest_status.h"
#include "rules/integrations/side_quest.h"
#include "rules/integrations/vault_side_quest.h"
#include "rules/quest/rpg_mode.h"

class CuePlayer;
class IntegrationPipelineStore;
class LinearAuthStore;
class Preferences;
class QuestStore;
class RemindersStore;
class Scheduler;
class TodoistStore;
class TovikStore;
class UrlOpener;
class VaultStore;
class WeekCalendarState;
class Clock;

class SideQuestsModel : public QObject {
  Q_OBJECT

 public:
  // The groups cap their rows at this many until expanded.
  static constexpr int kCap = 5;
  static constexpr std::chrono::milliseconds kRewardDelay{500};

  struct Stores {
    RemindersStore& reminders;
    VaultStore& vault;
    TodoistStore& todoist;
    IntegrationPipelineStore& pipeline;
    LinearAuthStore& linear;
    TovikStore& tovik;
    QuestStore& quests;
  };
  struct Services {
    Preferences& preferences;
    Scheduler& scheduler;
    const Clock& clock;
    CuePlayer& cues;
    UrlOpener& urlOpener;
    // The vault folder picked by the user; "" when the dialog was cancelled.
    std::function<QString()> chooseVaultFolder;
    // The settings window on its "Général" tab, where the calendar folder is chosen.
    std::function<void()> openGeneralSettings;
    std::function<QUuid()> newUuid = [] { return QUuid::createUuid(); };
    QString localeName;  // the due labels' language ("fr_FR")
    // Without a Kelvara server, a service linked through it cannot be
    // connected: its group says so instead of offering the link.
    bool backendConfigured = true;
  };

  enum class RowKind { reminder, vault, todoist, pipeline, linear };

  struct Row {
    RowKind kind = RowKind::reminder;
    QString key;  // "reminder:<id>", "vault:<id>", "todoist:<id>", "pipeline:<id>", "linear:<id>"
    QString title;
    // Reminder and vault: the quest name under the title (both mode);
    // Todoist and pipeline: the subtitle line.
    std::optional<QString> subtitle;
    std::optional<QString> due;  // reminder and vault: their own due line
    QString xpText;              // reminder and vault: "+30 XP" on the right
    QString help;                // the tick's help text
    SideQuestTint tint = SideQuestTint::primary;
    bool completing = false;
    bool canComplete = true;  // a pipeline task without a "complete" action: no tick
    // Todoist and pipeline: the title's link, its help, the menu's help and
    // its open entry ("" without a link: no divider, no entry).
    std::optional<QUrl> link;
    QString linkHelp;
    QString menuHelp;
    QString openEntry;
    // Linear: the state's glyph on the badge (its tint is the row's), whose
    // menu moves the ticket.
    std::optional<QString> badge;
    bool operator==(const Row&) const = default;
  };

  enum class Content { rows, hint, connectLink, revealButton };

  struct Group {
    QString id;  // "todoist", "linear", "reminders", "vault", or "pipeline:<provider id>"
    QString title;
    QString icon;
    bool header = true;  // false: the vault's connect link in the group's place
    bool collapsed = false;
    Content content = Content::rows;
    QString text;  // the hint, the link's or the button's text
    QString help;  // the link's or the button's help
    std::optional<QString> errorLine;
    QList<Row> rows;                // the capped rows
    std::optional<QString> toggle;  // "Afficher les N autres", "Afficher moins"
    bool expanded = false;
    bool operator==(const Group&) const = default;
  };

  struct Section {
    bool collapsed = false;
    int total = 0;
    std::optional<QString> badge;
    bool reloadShown = true;
    std::optional<ExternalSideQuestStatus> banner;
    QList<Group> groups;  // none while collapsed
  };

  SideQuestsModel(Stores stores, Services services, WeekCalendarState& state, QObject* parent = nullptr);

  const Section& section() const { return section_; }
  const Clock& clock() const { return services_.clock; }
  // Works the section out again from the stores; every store change does.
  void rebuild();

  // --- Flags ---
  void setSectionCollapsed(bool collapsed);
  void toggleGroupCollapsed(const QString& groupID);
  void toggleGroupExpanded(const QString& groupID);
  void dismissBanner();

  // --- Completions (the row's key) ---
  // Nothing for a key no longer listed.
  QCoro::Task<> complete(QString key);
  QCoro::Task<> completeReminder(SideQuest quest);
  QCoro::Task<> completeVault(VaultSideQuest quest);
  QCoro::Task<> completeTodoist(TodoistTask task);
  QCoro::Task<> completePipeline(IntegrationPipelineItem item);
  const QSet<QString>& completingIDs() const { return completing_; }
  const QSet<QString>& completedIDs() const { return completed_; }

  // --- Links and blocks (Todoist and pipeline rows) ---
  void openLink(const QString& key);
  void timeBlock(const QString& key, qint64 durationMin);

  // --- Linear tickets (the row's key "linear:<id>") ---
  // The move menu's states, in order, each with its glyph and name and
  // whether it can be chosen (not the current state, not while the store
  // works); empty while the team's states are not loaded.
  struct LinearChoice {
    LinearWorkflowState state;
    QString label;
    bool enabled = true;
  };
  QList<LinearChoice> linearChoices(const QString& key) const;
  // "Charger les options": the ticket's detail, loaded again.
  QCoro::Task<> loadLinearOptions(QString key);
  // Moves the ticket, then proposes a work block on entering work in
  // progress, or asks for a reviewer on leaving it for review, whatever the
  // move gave.
  QCoro::Task<> selectLinearState(QString key, LinearWorkflowState target);
  QCoro::Task<> handleLinearStateSelection(LinearIssue issue, LinearWorkflowState target);
  // "Time blocker…": the planner for the ticket in its own state.
  void planLinearBlock(const QString& key);
  // The ticket refreshed, then its block in the editor at `start` (none:
  // the next half hour).
  QCoro::Task<> timeBlockLinearIssue(LinearIssue issue, std::optional<QDateTime> start, qint64 durationMin);
  // The planner's answers: both clear the draft; confirming blocks the time.
  void confirmLinearWorkBlock(const QDateTime& start, qint64 durationMin);
  void cancelLinearWorkBlock();
  // The review panel's answers: both clear the draft; a member (none:
  // nobody) becomes the assignee.
  QCoro::Task<> assignLinearReviewer(std::optional<LinearTeamMember> member);
  void cancelLinearReview();
  bool linearLoading() const;
  // The first free slot of the calendar's timed quests (see LinearWorkBlock).
  QDateTime nextAvailableLinearStart(qint64 durationMin, const QDateTime& from) const;

  // --- Sources ---
  // Five independent refreshes: the reminders (asking for access), the
  // vault, Linear, Todoist, and the pipeline then the quest window.
  void reload();
  // Reminders access: without a calendar folder, the settings where it is
  // chosen; otherwise a refresh asking for access.
  void reveal();
  // Awaitable forms of the above for tests.
  QCoro::Task<> reloadPipelineThenWindow();
  QCoro::Task<> connectVault();
  QCoro::Task<> connectTodoist();
  void disconnectVault();
  void setCreditProfile(const std::optional<QString>& profileID);
  // The vault menu's choices: "Personne" (none) then each profile.
  QList<std::pair<std::optional<QString>, QString>> creditChoices() const;
  std::optional<QString> creditProfile() const;

 signals:
  void changed();

 private:
  QList<IntegrationPipelineItem> pipelineItems(const QString& provider) const;
  QList<TodoistTask> visibleTodoistTasks() const;
  // What every row of one rebuild reads: the modes, the time, the zone.
  struct RowContext {
    CalendarTitleMode titleMode;
    RPGMode syncedMode;     // the vault's and Todoist's quest names
    RPGMode narrativeMode;  // the to-dos' and the pipeline's ("rpg_mode")
    QDateTime now;
    QTimeZone zone;
    // The texts every Todoist row shares, and the due labels met so far.
    QString openInTodoist;
    QString timeBlockTodoist;
    QString openTodoist;
    QHash<QDate, QString> dues;
  };
  RowContext rowContext() const;
  // The due label of `date`, worked out once per day within a rebuild.
  QString dueLabel(const QDateTime& date, RowContext& c) const;
  // The item's two names, forged again only when what names it changed (its
  // title, the day it starts, its length, the mode).
  QuestDisplayTitle displayTitle(const QString& id, const QString& title, const QDateTime& start,
                                 qint64 durationMin, RPGMode mode, const QTimeZone& zone) const;
  Row reminderRow(const SideQuest& quest, RowContext& c) const;
  Row vaultRow(const VaultSideQuest& quest, RowContext& c) const;
  Row todoistRow(const TodoistTask& task, RowContext& c) const;
  Row pipelineRow(const IntegrationPipelineItem& item, RowContext& c) const;
  Row linearRow(const LinearIssue& issue, RowContext& c) const;
  Group linearGroup(const QList<LinearIssue>& issues, RowContext& c) const;
  std::optional<LinearIssue> listedIssue(const QString& id) const;
  LinearWorkBlockDraft workBlockDraft(LinearIssue issue, LinearWorkflowState state) const;
  // Caps the rows into the group and adds its toggle.
  template <class T, class MakeRow>
  void fill(Group& group, const QList<T>& items, MakeRow makeRow) const;
  bool isCollapsed(const QString& groupID) const { return collapsedGroups_.contains(groupID); }
  void setStatus(ExternalSideQuestStatus status);
  // The burst and the tick, half a second after a paying tick.
  QCoro::Task<> rewardLater(qint64 xp);

  Stores stores_;
  Services services_;
  WeekCalendarState& state_;
  Section section_;
  bool collapsed_ = false;
  QSet<QString> collapsedGroups_;
  QSet<QString> expandedGroups_;
  QSet<QString> completing_;
  QSet<QString> completed_;
  std::optional<ExternalSideQuestStatus> status_;
  struct NamedTitle {
    QString signature;
    QuestDisplayTitle title;
  };
  // The names of the rows, by item; emptied once it holds far more than the
  // rows shown, so that items gone long ago are forgotten.
  mutable QHash<QString, NamedTitle> titles_;
};

// Caps the rows at kCap until the group is expanded.
template <class T, class MakeRow>
void SideQuestsModel::fill(Group& group, const QList<T>& items, MakeRow makeRow) const {
  const qsizetype n = items.size();
  const bool expanded = expandedGroups_.contains(group.id);
  const qsizetype shown = n <= kCap || expanded ? n : kCap;
  for (qsizetype i = 0; i < shown; ++i) group.rows.append(makeRow(items.at(i)));
  group.expanded = expanded;
  if (n > kCap)
    group.toggle = expanded ? Loc::string("sideQuests.showLess", "Afficher moins")
                            : Loc::string("sideQuests.showOthers", "Afficher les %1 autres").arg(n - kCap);
}
