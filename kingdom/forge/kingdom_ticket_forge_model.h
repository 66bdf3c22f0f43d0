#pragma once
// The ticket forge's state and rules, without a pixel: its inputs (the
// people and their delivery announcements, the person and ticket it opened
// on, the followed ticket, the Linear store), what it shows under its filters
// (computed afresh on every read), what the user does in it (open, move,
// assign, comment on and follow tickets, filter by team, target a person,
// open the board), the detailed copies of tickets it fetched, and the cards
// flying between stacks whenever a ticket changes column, one at a time.
//
// Emits changed() after every change of what it shows.

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "kingdom/forge/forge_linear.h"
#include "kingdom/forge/forge_ticket_column.h"
#include "kingdom/forge/parchment/forge_parchment_owner.h"
#include "kingdom/live/kingdom_linear_done_announcement.h"
#include "kingdom/live/kingdom_live_person.h"
#include "platform/clock/scheduler.h"

class KingdomTicketForgeModel : public QObject, public ForgeParchmentOwner {
  Q_OBJECT

 public:
  // A flight: six steps of 260 ms along its route, then 420 ms at rest.
  static constexpr Scheduler::Duration kFlightStep{260};
  static constexpr Scheduler::Duration kFlightRest{420};
  static constexpr int kFlightLastStep = 6;

  struct Inputs {
    QList<KingdomLivePerson> people;  // the live map's Linear people, in its order
    QList<KingdomLinearDoneAnnouncement> announcements;
    std::optional<QString> focusedPersonID;
    std::optional<QString> initialTicketID;
    std::optional<QString> followedTicketID;  // the shell's, told back by followedTicketIDChanged
    QString workspaceName;
  };
  struct Callbacks {
    // After a ticket was moved to a state of the done column.
    std::function<void(const LinearIssue&, const LinearWorkflowState&)> onLinearDone;
    std::function<void()> onRefresh;
    std::function<void()> onClose;
  };

  KingdomTicketForgeModel(Inputs inputs, ForgeLinear& linear, Scheduler& scheduler, UrlOpener& urlOpener,
                          Callbacks callbacks, QObject* parent = nullptr);

  // Inputs.
  const QList<KingdomLivePerson>& people() const { return people_; }
  const QList<KingdomLinearDoneAnnouncement>& announcements() const { return announcements_; }
  // New people from a rebuilt live map: tickets that changed column fly.
  void setPeople(QList<KingdomLivePerson> people, QList<KingdomLinearDoneAnnouncement> announcements);
  const std::optional<QString>& focusedPersonID() const { return focusedPersonID_; }
  const std::optional<QString>& initialTicketID() const { return initialTicketID_; }
  void setInitialTicketID(std::optional<QString> id) { initialTicketID_ = std::move(id); }
  const std::optional<QString>& followedTicketID() const { return followedTicketID_; }
  const QString& workspaceName() const { return workspaceName_; }
  const Callbacks& callbacks() const { return callbacks_; }
  ForgeLinear& linear() const { return linear_; }

  // The forge comes on screen: the columns of that moment are remembered
  // without flights, and the ticket it was opened on opens.
  void appear();

  // View-local state.
  const std::optional<QString>& selectedPersonID() const { return selectedPersonID_; }
  const std::optional<QString>& selectedTeamName() const { return selectedTeamName_; }
  const std::optional<QString>& selectedTicketID() const { return selectedTicketID_; }
  const std::optional<ForgeTicketFlight>& activeTicketFlight() const { return activeTicketFlight_; }
  const QList<ForgeTicketFlight>& queuedTicketFlights() const { return queuedTicketFlights_; }
  int ticketFlightStep() const { return ticketFlightStep_; }
  const QHash<QString, ForgeTicketColumnMemory>& knownTicketColumns() const { return knownTicketColumns_; }
  const QHash<QString, LinearIssue>& issueDetailCache() const { return issueDetailCache_; }
  const QSet<QString>& loadingIssueDetailIDs() const { return loadingIssueDetailIDs_; }
  bool isLoadingDetail(const QString& ticketID) const { return loadingIssueDetailIDs_.contains(ticketID); }
  const std::optional<ForgeBoardScope>& boardScope() const { return boardScope_; }
  const std::optional<QString>& boardColumnID() const { return boardColumnID_; }
  bool inboxShowsTeam() const { return inboxShowsTeam_; }

  // Selections, computed on every read.
  bool hasDoneAnnouncement(const KingdomLivePerson& person) const;
  QList<KingdomLivePerson> visiblePeople() const;
  // The members of the teams shown (of the team chosen, or of all): the
  // people the forge knows, those without a ticket too, but not the holder
  // of the unassigned tickets, who is nobody.
  qint64 memberCount() const;
  std::optional<KingdomLivePerson> selectedPerson() const;
  const QList<LinearIssue>& uniqueIssues() const { return uniqueIssues_; }
  QList<LinearIssue> visibleIssues() const;
  QStringList teamNames() const;
  qint64 visibleDoneAnnouncementCount() const;
  std::optional<LinearIssue> followedIssue() const;
  std::optional<LinearIssue> selectedIssue() const;
  std::optional<KingdomLivePerson> boardPerson() const;
  QList<ForgeBoardSection> boardSections() const;
  QHash<QString, ForgeTicketColumnMemory> ticketColumnSnapshot() const;
  QList<LinearIssue> issues(ForgeTicketColumn column) const;
  QList<KingdomLivePerson> boardMemberChoices() const;
  // A ticket's team key: its Linear team, or "Sans équipe".
  static QString teamKey(const LinearIssue& issue);

  // Operations.
  void openTicket(const LinearIssue& issue);
  void closeTicket() override;
  void openInitialTicketIfNeeded();
  QCoro::Task<> moveIssue(LinearIssue issue, LinearWorkflowState state) override;
  QCoro::Task<> assignIssue(LinearIssue issue, std::optional<LinearTeamMember> member) override;
  QCoro::Task<bool> sendComment(LinearIssue issue, QString body) override;
  // The open ticket's cached copy completed from a fresh list (else from the
  // visible tickets). Called when the store's lists change.
  void refreshSelectedIssueCache(const QList<LinearIssue>& issues);
  void toggleFollow(const LinearIssue& issue) override;
  void selectTeam(std::optional<QString> teamName);
  void targetInbox(const ForgeBoardScope& scope);
  void openBoard(const ForgeBoardScope& scope, std::optional<QString> columnID);
  void selectBoardColumn(std::optional<QString> columnID);
  void closeBoard();
  // Flies a ticket seen in one column and now in another; the first snapshot
  // only primes the memory.
  void reconcileTicketTransitions(const QHash<QString, ForgeTicketColumnMemory>& snapshot);
  void launchTicketFlight(const ForgeTicketFlight& flight);

  // For the parchment.
  bool isLinearLoading() const override { return linear_.isLoading(); }
  QCoro::Task<std::optional<QByteArray>> screenshotData(QUrl url) override;
  UrlOpener& urlOpener() override { return urlOpener_; }

 signals:
  void changed();
  void followedTicketIDChanged(const std::optional<QString>& id);
  // Linear refused a change: the store's own line, for an error toast.
  void linearFailed(const QString& statusLine);

 private:
  std::optional<LinearIssue> cached(const QString& id) const;
  void cacheIssue(const LinearIssue& issue);
  void setSelectedTicketID(std::optional<QString> id);
  QCoro::Task<> loadSelectedIssueDetail();
  QCoro::Task<> loadInitialTicket(QString id);
  void beginTicketFlight(const ForgeTicketFlight& flight);
  void playFlightStep(QUuid flightID, int step);
  void endFlight(QUuid flightID);
  void setFollowed(std::optional<QString> id);
  void rebuildUniqueIssues();

  ForgeLinear& linear_;
  Scheduler& scheduler_;
  UrlOpener& urlOpener_;
  Callbacks callbacks_;

  QList<KingdomLivePerson> people_;
  QList<KingdomLinearDoneAnnouncement> announcements_;
  std::optional<QString> focusedPersonID_;
  std::optional<QString> initialTicketID_;
  std::optional<QString> followedTicketID_;
  QString workspaceName_;

  std::optional<QString> selectedPersonID_;
  std::optional<QString> selectedTeamName_;
  std::optional<QString> selectedTicketID_;
  std::optional<ForgeTicketFlight> pendingTicketFlight_;
  std::optional<ForgeTicketFlight> activeTicketFlight_;
  QList<ForgeTicketFlight> queuedTicketFlights_;
  int ticketFlightStep_ = 0;
  QHash<QString, ForgeTicketColumnMemory> knownTicketColumns_;
  QHash<QString, ForgeTicketColumnMemory> lastSnapshot_;  // the columns last told, to notice a change
  QHash<QString, LinearIssue> issueDetailCache_;
  QSet<QString> loadingIssueDetailIDs_;
  std::optional<ForgeBoardScope> boardScope_;
  std::optional<QString> boardColumnID_;
  bool inboxShowsTeam_ = false;
  ForgeColumnLookup columns_;
  QList<LinearIssue> uniqueIssues_;  // of people_, kept with them
};
