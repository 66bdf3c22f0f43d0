#pragma once
// The "Mises à jour" tab: the app's icon, name and version; the check the
// user asks for and the automatic-check switch, with the date of the last
// check under them.

#include "app/settings/settings_form.h"
#include "app/settings/updates_settings_model.h"

class QPushButton;

class UpdatesSettingsTab : public SettingsForm::Page {
  Q_OBJECT

 public:
  // Takes the model (made its child).
  explicit UpdatesSettingsTab(UpdatesSettingsModel* model, QWidget* parent = nullptr);

  UpdatesSettingsModel& model() const { return *model_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();

  UpdatesSettingsModel* model_;
  QPushButton* check_;
  SettingsForm::Switch* autoCheck_;
  SettingsForm::Section* section_;
};
