#pragma once
// The "Campagnes" sheet: the campaigns by status with their chapters and
// actions, the chronicle of ended ones, and the end report a chronicle row
// opens over it. It follows the two stores and changes campaigns only
// through them.
//
// The close confirmation is asked through `askClose`, given by the screen
// that presents the sheet (it owns the question the window shows): it gets
// the title and message and calls `confirm` on "Clore la campagne" or
// `keep` on "Garder" or any other dismissal.

#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "rules/kingdom/campaign_anchor.h"

class Clock;
class KingdomCampaignSheetModel;
class KingdomCampaignStore;
class QVBoxLayout;

class KingdomCampaignSheet : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 620;

  struct Inputs {
    QSet<QString> completedIDs;
    std::function<bool(const Campaigns::Anchor&)> anchorAvailable;
    std::function<void()> onCreateNew;
    std::function<void()> onDismiss;
    std::function<void(const QString& title, const QString& message, std::function<void()> confirm,
                       std::function<void()> keep)>
        askClose;
    std::optional<QString> autoOpenBilanOutcome;
  };

  KingdomCampaignSheet(KingdomCampaignStore& store, const Clock& clock, Inputs inputs, QWidget* parent = nullptr);
  ~KingdomCampaignSheet() override;

  KingdomCampaignSheetModel& model() const { return *model_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  QWidget* card(qsizetype section, qsizetype index, QWidget* parent);
  QWidget* chronicle(QWidget* parent);
  QWidget* emptyState(QWidget* parent);
  void askClose(const QString& campaignID);
  void openChronicle(const QString& campaignID);
  void presentBilan();

  KingdomCampaignStore& store_;
  const Clock& clock_;
  Inputs inputs_;
  std::unique_ptr<KingdomCampaignSheetModel> model_;
  QWidget* bilan_ = nullptr;
  class ThemedText* countLabel_ = nullptr;
  QVBoxLayout* body_ = nullptr;
};
