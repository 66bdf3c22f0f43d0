#pragma once
// The "Lancer une campagne" sheet: the container, the chapters cut from it,
// then the title, intention and target date, with the reason a campaign was
// refused. It hands the campaign to `onCreate` (true when accepted, which
// closes the sheet through `onDismiss`) and writes nothing itself.

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

#include "rules/kingdom/campaign.h"
#include "rules/kingdom/kingdom_campaign_creation.h"

class Clock;
class KingdomCampaignCreationModel;
class PanelButton;
class QVBoxLayout;
class QHBoxLayout;
class ThemedText;

class KingdomCampaignCreationSheet : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 600;

  KingdomCampaignCreationSheet(QList<KingdomCampaignCreation::AnchorOption> options,
                               QList<WorldQuests::Realm> activeCampaignRealms, const Clock& clock,
                               std::function<bool(const Campaigns::Campaign&)> onCreate,
                               std::function<void()> onDismiss, QWidget* parent = nullptr);
  ~KingdomCampaignCreationSheet() override;

  KingdomCampaignCreationModel& model() const { return *model_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  void anchorStep(QWidget* parent);
  void chaptersStep(QWidget* parent);
  void confirmStep(QWidget* parent);
  QWidget* chapterRow(qsizetype index, QWidget* parent);
  QWidget* field(const QString& title, QWidget* content, QWidget* parent);
  // The target's day in words, opening the kit's month under it.
  PanelButton* dayField(QWidget* parent);
  void refreshFooter();

  std::unique_ptr<KingdomCampaignCreationModel> model_;
  ThemedText* subtitle_ = nullptr;
  QVBoxLayout* content_ = nullptr;
  QWidget* contentWidget_ = nullptr;
  QHBoxLayout* footer_ = nullptr;
  QWidget* footerWidget_ = nullptr;
  ThemedText* reminder_ = nullptr;
  QDate today_;  // as the sheet opened
};
