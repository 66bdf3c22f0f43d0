#pragma once
// The "Fuseaux" tab: the secondary time-zone picker in one section with its
// note. The zone rows are rebuilt when the number of zones changes.

#include "app/settings/settings_form.h"
#include "app/settings/time_zone_settings_model.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TimeZoneSettingsTab : public SettingsForm::Page {
  Q_OBJECT

 public:
  // Takes the model (made its child).
  explicit TimeZoneSettingsTab(TimeZoneSettingsModel* model, QWidget* parent = nullptr);

  TimeZoneSettingsModel& model() const { return *model_; }

 private:
  struct ZoneRow {
    QWidget* row;
    QComboBox* zone;
    QLineEdit* label;
  };
  void refresh();
  ZoneRow makeZoneRow(int index);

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
};
