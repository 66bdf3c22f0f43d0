#pragma once
// What the "Voyage du jour" card on the kingdom map shows and does: the
// day's main quest with its action, the switch to another candidate, the
// campaign chapter it advances, the day's objectives, the empty state, and
// the fold into a button kept in the preferences. Every action goes back to
// the card's owner through a callback; the two controls of the main quest
// fold the card first.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "kingdom/core/kingdom_realm_id.h"
#include "rules/kingdom/journey_candidate.h"
#include "rules/kingdom/world_quest_board.h"

class Preferences;

class KingdomJourneyTrackerModel {
 public:
  static constexpr const char* kCollapsedKey = "kingdom.journey.collapsed";
  static constexpr qsizetype kMaxSwitchItems = 8;

  // The campaign the main quest advances, numbers as the owner counts them.
  struct CampaignContext {
    QString title;
    qint64 chapterIndex = 0;
    qint64 chapterTotal = 0;
    bool operator==(const CampaignContext&) const = default;
  };
  struct Inputs {
    std::optional<Journey::Candidate> main;
    bool isChosen = false;
    QList<Journey::Candidate> candidates;
    QList<WorldQuests::Objective> secondaries;
    std::optional<CampaignContext> campaignContext;
  };
  struct Callbacks {
    std::function<void(KingdomRealmID)> onFocusRealm;
    // Ends when what it started has (a completion with its refresh).
    std::function<QCoro::Task<>(const Journey::Candidate&)> onAction;
    std::function<void(const QString&)> onChoose;
    std::function<void()> onPlanDay;
    std::function<void()> onLaunchCampaign;
    std::function<void()> onOpenCampaigns;
  };
  struct ObjectiveRow {
    QString id;
    QString title;
    QString line;  // "Atelier des tickets · +55 XP"
    QString accessibilityLabel;
    KingdomRealmID realm = KingdomRealmID::personal;
    bool operator==(const ObjectiveRow&) const = default;
  };

  KingdomJourneyTrackerModel(Preferences& preferences, Inputs inputs, Callbacks callbacks);

  const Inputs& inputs() const { return inputs_; }
  void setInputs(Inputs inputs) { inputs_ = std::move(inputs); }

  // Folded as the user left it, or for lack of room: where the card would
  // cover a realm's building it stands folded until the user opens it
  // there, without that room fold touching the user's choice.
  bool isCollapsed() const;
  void setCollapsed(bool collapsed);
  void setCrowded(bool crowded);
  bool isCrowded() const { return crowded_; }

  QString compactHelp() const;
  QString sectionLabel() const;  // "Quête suivie" or "Quête principale"
  // The other candidates, in order, eight at most; none with fewer than two.
  QList<Journey::Candidate> switchItems() const;
  // What the main quest's action pays, empty when it pays nothing (a ticket
  // taken to the forge, an invitation opened in the calendar).
  QString rewardLine() const;
  std::optional<QString> campaignLine() const;
  std::optional<QString> campaignAccessibilityLabel() const;
  QList<ObjectiveRow> objectiveRows() const;

  // Whether the candidate announces a reward at all.
  static bool pays(const Journey::Candidate& candidate);
  // Whether the main quest's action completes it ("Terminer").
  static bool completes(const Journey::Candidate& candidate);
  static QString actionIcon(const Journey::Candidate& candidate);
  static QString actionLabel(const Journey::Candidate& candidate);
  static QString mainAccessibilityLabel(const Journey::Candidate& candidate);
  static QString secondaryAccessibilityLabel(const WorldQuests::Objective& objective);
  static KingdomRealmID realmID(WorldQuests::Realm realm);

  // The controls.
  void focusMain();    // folds, then shows the main quest's territory
  // Folds, then the main quest's action; ends when the action has.
  QCoro::Task<> performMain();
  void choose(const QString& candidateID);
  void launchCampaign();
  void openCampaigns();
  void planDay();
  void focusObjective(const QString& objectiveID);

 private:
  void collapseAndPerform(const std::function<void()>& action);

  Preferences& preferences_;
  Inputs inputs_;
  Callbacks callbacks_;
  bool crowded_ = false;
  bool openedWhileCrowded_ = false;
};
