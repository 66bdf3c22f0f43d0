#pragma once
// Where the user hoists a banner: the banner's picture and what enlisting
// means, the pseudonym field, the last failure in ember, and the button
// with its spinner while the enlistment runs; without a Kelvara server the
// field and the button are off and a line under them says why. Its own
// card, 390 points wide.
// Takes the model (made its child).

#include <QWidget>

#include "social/worldboss/world_boss_banner_panel_model.h"

class QLineEdit;
class PanelButton;
class ThemedText;

class WorldBossBannerPanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCardWidth = 390;

  explicit WorldBossBannerPanel(WorldBossBannerPanelModel* model, QWidget* parent = nullptr);

  WorldBossBannerPanelModel& model() const { return *model_; }
  QLineEdit* pseudoField() const { return field_; }
  PanelButton* enlistButton() const { return button_; }
  ThemedText* errorText() const { return error_; }
  ThemedText* noBackendText() const { return noBackend_; }
  QWidget* spinner() const { return spinner_; }

  // The card's width, and the height its column takes there.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  WorldBossBannerPanelModel* model_;
  QLineEdit* field_;
  ThemedText* error_;
  ThemedText* noBackend_;
  PanelButton* button_;
  QWidget* spinner_;
};
