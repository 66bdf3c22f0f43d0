#pragma once
// The round buttons over the week screen's top edge (see title_bar_strip.h),
// placed over `host` above everything it holds and kept in step with the
// screen's panels and selection. The toggles and the deselect button act on
// the state; the palette button asks for the palette.

#include <QHash>
#include <QObject>
#include <functional>

#include "calendar/screen/title_bar_strip.h"

class QAbstractButton;
class QWidget;
class WeekCalendarState;

class TitleBarButtons : public QObject {
  Q_OBJECT

 public:
  TitleBarButtons(WeekCalendarState& state, QWidget* host);

  // Shows the switch to the kingdom home, which calls `switchHome`.
  void setSwitchHome(std::function<void()> switchHome);

  // The button of an action, shown or not.
  QAbstractButton* button(TitleBarStrip::Action action) const;

 signals:
  void paletteRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void sync();
  void place();
  TitleBarStrip::Context context() const;

  WeekCalendarState& state_;
  QWidget* host_;
  QHash<TitleBarStrip::Action, QAbstractButton*> buttons_;
  std::function<void()> switchHome_;
};
