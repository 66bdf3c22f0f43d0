#pragma once
// "Identité carte": who the user is on the kingdom map, written through to
// the identity store at every keystroke: the main name, the e-mail
// addresses known as theirs (kept as typed; the store reads the addresses
// out of the text), whether meetings without them move the sprites, and
// which household profile and Linear member are theirs (offered once the
// vault has a folder, and while Linear holds members). When it first comes
// on screen it reads the vault, then Linear's workspaces and issues.

#include <QCoroTask>
#include <QPlainTextEdit>

#include <QList>
#include <QLocale>

#include "app/settings/settings_form.h"
#include "data/kingdom_actor_identity_store.h"
#include "rules/linear/linear_issue.h"
#include "rules/linear/linear_team_context.h"
#include "rules/linear/linear_team_member.h"

class LinearAuthStore;
class QComboBox;
class QLineEdit;
class QPushButton;
class VaultStore;

class MapIdentitySection : public SettingsForm::Section {
  Q_OBJECT

 public:
  // Without a vault or a Linear store, their picker and button stay away.
  explicit MapIdentitySection(KingdomActorIdentityStore& identity, VaultStore* vault = nullptr,
                              LinearAuthStore* linear = nullptr, QWidget* parent = nullptr);

  // Every member of the teams, then of the issues, once each (the last one
  // read wins), by label in the locale's order, equal labels by id.
  static QList<LinearTeamMember> linearMembers(const QList<LinearTeamContext>& teams,
                                               const QList<LinearIssue>& issues,
                                               const QLocale& locale = QLocale());

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();
  void refreshPickers();
  QCoro::Task<> refreshLinear(bool force);

  KingdomActorIdentityStore& identity_;
  QLineEdit* name_;
  QPlainTextEdit* emails_;
  SettingsForm::Switch* meetings_;
  VaultStore* vault_;
  LinearAuthStore* linear_;
  QComboBox* profile_;
  QWidget* profileRow_;
  QComboBox* member_;
  QWidget* memberRow_;
  QPushButton* refreshVault_;
  QPushButton* refreshLinear_;
  bool appeared_ = false;
};
