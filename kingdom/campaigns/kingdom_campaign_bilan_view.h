#pragma once
// The "Bilan de campagne" report of one ended campaign, read only: the close
// button and Escape call `onClose`, which the presenter uses to take it away.

#include <QTimeZone>
#include <QWidget>
#include <functional>

#include "kingdom/stores/kingdom_campaign_chronicle_store.h"

class KingdomCampaignBilanView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 460;
  static constexpr int kHeight = 600;

  KingdomCampaignBilanView(const KingdomCampaignChronicle::Entry& entry, const QTimeZone& zone,
                           std::function<void()> onClose, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void()> onClose_;
};
