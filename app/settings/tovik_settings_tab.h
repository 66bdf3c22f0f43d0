#pragma once
// The "Héros" tab: the character's header, its name (committed by Return),
// pronoun and vocation, then the map identity section. Without a character
// record only "Aucun héros pour l'instant." and the map identity show.

#include "app/settings/settings_form.h"
#include "app/settings/tovik_settings_model.h"
#include "data/kingdom_actor_identity_store.h"

class LinearAuthStore;
class VaultStore;

class PixelSpriteView;
class QComboBox;
class QLineEdit;

class TovikSettingsTab : public SettingsForm::Page {
  Q_OBJECT

 public:
  // Takes the model (made its child).
  TovikSettingsTab(TovikSettingsModel* model, KingdomActorIdentityStore& identity, QWidget* parent = nullptr,
                   VaultStore* vault = nullptr, LinearAuthStore* linear = nullptr);

  TovikSettingsModel& model() const { return *model_; }

 protected:
  // The name field starts again from the record each time the tab shows.
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();

  TovikSettingsModel* model_;
  SettingsForm::Section* empty_;
  SettingsForm::Section* header_;
  SettingsForm::Section* nameSection_;
  SettingsForm::Section* identitySection_;
  PixelSpriteView* sprite_;
  SettingsForm::ThemedLabel* title_;
  SettingsForm::ThemedLabel* vocationLine_;
  QLineEdit* name_;
  QComboBox* pronoun_;
  QComboBox* vocation_;
};
