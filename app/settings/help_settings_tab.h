#pragma once
// The "Aide" tab: the help links, the notification settings button and the
// two notes.

#include "app/settings/help_settings_model.h"
#include "app/settings/settings_form.h"

class HelpSettingsTab : public SettingsForm::Page {
  Q_OBJECT

 public:
  HelpSettingsTab(HelpSettingsModel model, QWidget* parent = nullptr);

  HelpSettingsModel& model() { return model_; }

 private:
  HelpSettingsModel model_;
};
