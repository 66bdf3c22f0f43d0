#pragma once
// The first run's main action: a bold, slightly spaced title on the primary
// colour. Disabled, it stays in place at 0.4 opacity.

#include "app/ui/panel_button.h"

class PrimaryButton : public PanelButton {
  Q_OBJECT

 public:
  // `title` is shown as given (already localised).
  explicit PrimaryButton(const QString& title, QWidget* parent = nullptr);

  static constexpr double kDisabledOpacity = 0.4;
  // 1, or kDisabledOpacity while disabled.
  double opacity() const;

 protected:
  void changeEvent(QEvent* event) override;
};
