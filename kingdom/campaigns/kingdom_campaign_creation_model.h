#pragma once
// What the "Lancer une campagne" sheet holds and says over its three steps:
// the container picked, the chapters cut from it and edited by hand, then the
// title, intention and target date of the campaign it hands to its owner. It
// writes nothing itself: closing the sheet drops everything, and a refused
// campaign leaves the reason on the last step.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <optional>

#include "rules/kingdom/campaign.h"
#include "rules/kingdom/kingdom_campaign_creation.h"

class KingdomCampaignCreationModel {
 public:
  enum class Step { anchor = 0, chapters = 1, confirm = 2 };
  enum class Refusal { cap, territory };

  static constexpr qint64 kChapterXP = 55;
  static constexpr qint64 kChapterGold = 14;
  static constexpr qsizetype kMaxChapters = 8;

  // `onCreate` answers whether the campaign was accepted; `onDismiss` closes
  // the sheet. `now` and `zone` date the automatic cutting and the target date.
  KingdomCampaignCreationModel(QList<KingdomCampaignCreation::AnchorOption> options,
                               QList<WorldQuests::Realm> activeCampaignRealms, QDateTime now, QTimeZone zone,
                               std::function<bool(const Campaigns::Campaign&)> onCreate,
                               std::function<void()> onDismiss);

  const QList<KingdomCampaignCreation::AnchorOption>& options() const { return options_; }
  Step step() const { return step_; }
  const std::optional<QString>& selectedOptionID() const { return selectedOptionID_; }
  const QList<KingdomCampaignCreation::DraftChapter>& drafts() const { return drafts_; }
  const QString& title() const { return title_; }
  const QString& intent() const { return intent_; }
  bool hasTargetDate() const { return hasTargetDate_; }
  const QDateTime& targetDate() const { return targetDate_; }
  const QTimeZone& zone() const { return zone_; }
  const std::optional<Refusal>& refusal() const { return refusal_; }

  void setTitle(const QString& title) { title_ = title; }
  void setIntent(const QString& intent) { intent_ = intent; }
  void setHasTargetDate(bool on) { hasTargetDate_ = on; }
  // The picker gives a day: the wall time of the target stays.
  void setTargetDay(const QDate& day);

  // The first option with the picked id.
  std::optional<KingdomCampaignCreation::AnchorOption> selectedOption() const;
  // The open items of the container that no chapter on screen reserves.
  qint64 uncoveredItemCount() const;

  // Picking (again) cuts fresh chapters and retitles the campaign.
  void pick(const QString& optionID);
  // Only from one to seven chapters, where the button shows.
  void addChapter();
  void removeChapter(qsizetype index);
  void move(qsizetype index, qsizetype by);
  bool canAddChapter() const { return !drafts_.isEmpty() && drafts_.size() < kMaxChapters; }
  bool canRemoveChapters() const { return drafts_.size() >= 2; }

  // A chapter title read and written by position, checked at every access.
  struct TitleBinding {
    std::function<QString()> get;
    std::function<void(const QString&)> set;
  };
  TitleBinding bindingForTitle(qsizetype index);

  QString stepSubtitle() const;
  QString primaryLabel() const;
  bool primaryEnabled() const;
  bool showsBack() const { return step_ != Step::anchor; }
  QString chaptersCountLabel() const;
  QString capReminder() const;

  void advance();
  void back();
  // Builds the campaign and hands it over; closes on acceptance, records why otherwise.
  void create();

  // Texts of the rows.
  static QString anchorSymbol(const Campaigns::Anchor& anchor);
  static QString anchorSubtitle(const KingdomCampaignCreation::AnchorOption& option);
  static QString itemsLabel(qint64 count);
  static QString uncoveredLabel(qint64 count);
  static WorldQuests::Realm realmFor(const Campaigns::Anchor& anchor);

 private:
  QList<KingdomCampaignCreation::AnchorOption> options_;
  QList<WorldQuests::Realm> activeCampaignRealms_;
  QDateTime now_;
  QTimeZone zone_;
  std::function<bool(const Campaigns::Campaign&)> onCreate_;
  std::function<void()> onDismiss_;

  Step step_ = Step::anchor;
  std::optional<QString> selectedOptionID_;
  QList<KingdomCampaignCreation::DraftChapter> drafts_;
  QString title_;
  QString intent_;
  bool hasTargetDate_ = false;
  QDateTime targetDate_;
  std::optional<Refusal> refusal_;
};
