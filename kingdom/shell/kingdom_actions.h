#pragma once
// What the kingdom's surfaces do to the user's data: complete a household,
// Todoist or pipeline task or a reminder, accept an offer of the contract
// board, follow a step of the daily journey, move or assign a Linear ticket
// from the deadlines realm, and move the anchor day of the calendars. Each
// goes through the store that owns the data, tells the live feed right after
// (so the map plays it at once) and asks the coordinator for the refresh
// that brings the snapshot up to date.
//
// The stores are reached through `Ports`, so the root view hands in its
// own and tests hand in fakes. Main thread only: whatever waits runs as a
// task that is started and not awaited, and runs to its end whatever
// surface is open by then.

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "kingdom/core/kingdom_quest_selection.h"
#include "kingdom/core/kingdom_realm_id.h"
#include "kingdom/live/kingdom_live_records.h"
#include "rules/kingdom/journey_candidate.h"
#include "rules/kingdom/quest_offers.h"
#include "rules/linear/linear_team_member.h"
#include "rules/quest/quest.h"

class KingdomActions {
 public:
  struct Ports {
    // Todoist
    std::function<QList<TodoistTask>()> todoistTasks;
    std::function<QCoro::Task<qint64>(TodoistTask)> completeTodoist;
    // The integration pipeline; its completion credits nothing itself.
    std::function<QList<IntegrationPipelineItem>()> pipelineItems;
    std::function<QCoro::Task<bool>(IntegrationPipelineItem)> completePipeline;
    std::function<void(qint64 xp, qint64 gold)> creditSideQuest;
    // The companion vault
    std::function<QCoro::Task<qint64>(VaultSideQuest)> completeVault;
    std::function<std::optional<VaultProfile>()> activeVaultProfile;
    // Why the last vault tick could not be written; empty when it was.
    std::function<QString()> vaultWriteProblem;
    // Reminders
    std::function<QCoro::Task<qint64>(SideQuest)> completeReminder;
    // Linear
    std::function<QList<LinearIssue>()> linearIssues;
    std::function<QCoro::Task<>(LinearIssue)> loadIssueDetail;
    std::function<QCoro::Task<std::optional<LinearIssue>>(LinearIssue, LinearWorkflowState)> moveIssue;
    std::function<QCoro::Task<std::optional<LinearIssue>>(LinearIssue, std::optional<LinearTeamMember>)>
        assignIssue;
    std::function<QString()> linearStatusLine;
    std::function<void(const QString&)> showErrorToast;
    // The contract board, the quests and the snapshot's lists
    std::function<void(const QStringList&)> markSeen;
    std::function<void(const Quest&)> openInCalendar;
    std::function<KingdomQuestSelection()> quests;
    std::function<QList<SideQuest>()> reminders;
    std::function<QList<VaultSideQuest>()> vaultQuests;
    // Navigation
    std::function<void(std::optional<QString> personID, std::optional<QString> ticketID)> openForge;
    std::function<void(KingdomRealmID)> selectRealm;
    // The coordinator
    std::function<QCoro::Task<>(QDateTime around, bool requestReminders, bool forceCalendar, bool forceAuxiliary)>
        refreshAll;
    std::function<QCoro::Task<>(bool requestReminders, bool forceExternal)> refreshAuxiliary;
    std::function<QDateTime()> now;
    // The zone whose calendar the anchor moves in.
    std::function<QTimeZone()> zone;
  };

  // `live` may be absent: nothing is then recorded.
  KingdomActions(Ports ports, KingdomLiveRecords* live, QDateTime anchor);

  const QDateTime& anchor() const { return anchor_; }
  void setLiveRecords(KingdomLiveRecords* live) { live_ = live; }

  // Each ends when the completion and the refresh after it have.
  QCoro::Task<> completeVaultTask(VaultSideQuest task);
  QCoro::Task<> completeDeadlineReminder(SideQuest reminder);
  void acceptQuestOffer(const QuestOffers::Offer& offer);
  QCoro::Task<> acceptTicketOffer(QString issueID);
  // Ends when what it started has (a completion with its refresh).
  QCoro::Task<> handleJourneyAction(Journey::Candidate candidate);

  // The calendar's answer, without wrapping; an invalid result keeps the
  // anchor. Then a refresh around the new anchor.
  void moveAnchorDays(int days);
  void moveAnchorMonths(int months);
  void goToday();
  // The week's date choice: the anchor moves before the refresh starts.
  void selectDate(const QDateTime& date);

  // The deadlines realm's Linear closures. A failure shows the Linear
  // store's status line as an error toast.
  QCoro::Task<> moveLinearIssue(LinearIssue issue, LinearWorkflowState state);
  QCoro::Task<> assignLinearIssue(LinearIssue issue, std::optional<LinearTeamMember> member);
  // A move made in the forge, whatever its state.
  void recordLinearDone(const LinearIssue& issue, const LinearWorkflowState& state);

 private:
  QTimeZone anchorZone() const;
  QCoro::Task<> completeTodoist(TodoistTask task);
  QCoro::Task<> completePipeline(IntegrationPipelineItem item);
  QCoro::Task<> completeVault(VaultSideQuest task);
  QCoro::Task<> completeReminder(SideQuest reminder);
  void refreshAroundAnchor();
  void showLinearFailure();

  Ports ports_;
  KingdomLiveRecords* live_;
  QDateTime anchor_;
};
