#pragma once
// The round button that switches the window between its two homes, and
// serves the homes' other top controls: a symbol on a circle, the title as
// its tooltip and accessible name. Pressed, it shrinks to 0.97 and fades to
// 0.86 over an eased 0.12 s (at once, without shrinking, when the desktop
// has animations switched off); disabled, it is drawn at 0.64 and ignores
// the pointer.

#include <QVariantAnimation>
#include <functional>

#include "app/ui/round_icon_button.h"

class CalendarHomeModeToggleButton : public RoundIconButton {
  Q_OBJECT

 public:
  CalendarHomeModeToggleButton(const QString& title, const QString& systemImage, bool disabled,
                               std::function<void()> action, QWidget* parent = nullptr);

  QString title() const { return toolTip(); }
  void setTitle(const QString& title) {
    setToolTip(title);
    setAccessibleName(title);
  }
  void setDisabled(bool disabled) { setEnabled(!disabled); }

  // What the next paint draws: the face's scale about its centre and its
  // opacity.
  double drawnScale() const;
  double drawnOpacity() const;

  static constexpr double kPressedScale = 0.97;
  static constexpr double kPressedOpacity = 0.86;
  static constexpr double kDisabledOpacity = 0.64;
  static constexpr int kPressMs = 120;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow(bool pressed);

  bool animated_;
  double press_ = 0;  // 0 released, 1 pressed
  QVariantAnimation press_animation_;
};
