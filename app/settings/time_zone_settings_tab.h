#pragma once
// The "Fuseaux" tab: the secondary time-zone picker in one section with its
// note. The zone rows are rebuilt when the number of zones changes. The
// rows under the switch come and go with it: they open out and fade in (or
// fold and fade out) over 0.15 s, ease-in-out, on the tick it is given (at
// once without one, or when the desktop asks for no motion).

#include "app/settings/settings_form.h"
#include "app/settings/time_zone_settings_model.h"

class AnimationTick;
class EasedValue;
class QComboBox;
class QLineEdit;
class QPushButton;

class TimeZoneSettingsTab : public SettingsForm::Page {
  Q_OBJECT

 public:
  static constexpr int kDetailsMs = 150;

  // Takes the model (made its child); `tick` must outlive the tab.
  explicit TimeZoneSettingsTab(TimeZoneSettingsModel* model, AnimationTick* tick = nullptr,
                               QWidget* parent = nullptr);

  TimeZoneSettingsModel& model() const { return *model_; }

 private:
  struct ZoneRow {
    QWidget* row;
    QComboBox* zone;
    QLineEdit* label;
  };
  void refresh();
  ZoneRow makeZoneRow(int index);
  // The rows under the switch as far as they have come: each of those the
  // settings call for at that share of its height and opacity.
  void placeDetails();

  TimeZoneSettingsModel* model_;
  SettingsForm::Section* section_;
  SettingsForm::Switch* enabled_;
  QWidget* zonesBox_;
  QList<ZoneRow> zoneRows_;
  QWidget* addRow_;
  QWidget* scrubberRow_;
  SettingsForm::Switch* scrubber_;
  QWidget* hoursRow_;
  SettingsForm::Stepper* start_;
  SettingsForm::Stepper* end_;
  EasedValue* details_;  // 0 folded away, 1 shown
  bool listsZones_ = false;
  bool offersAdd_ = false;
};
