#pragma once
// "Identité carte": who the user is on the kingdom map, written through to
// the identity store at every keystroke: the main name, the e-mail
// addresses known as theirs (kept as typed; the store reads the addresses
// out of the text) and whether meetings without them move the sprites.

#include <QPlainTextEdit>

#include "app/settings/settings_form.h"
#include "data/kingdom_actor_identity_store.h"

class QLineEdit;

class MapIdentitySection : public SettingsForm::Section {
  Q_OBJECT

 public:
  explicit MapIdentitySection(KingdomActorIdentityStore& identity, QWidget* parent = nullptr);

 private:
  void refresh();

  KingdomActorIdentityStore& identity_;
  QLineEdit* name_;
  QPlainTextEdit* emails_;
  SettingsForm::Switch* meetings_;
};
