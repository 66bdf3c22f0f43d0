#pragma once
// The settings' guild tab: the join form for a player who is not a member
// (a work address, then the mailed code), else the guild with the way to its
// hall, the identity switch and leaving, as two grouped forms that follow
// the model. Leaving asks first, on the window's question sheet.

#include <QStackedWidget>

#include "app/settings/settings_form.h"
#include "social/guild/guild_room_model.h"

class PanelButton;
class QLineEdit;
class QProgressBar;

class GuildRoomView : public QStackedWidget {
  Q_OBJECT

 public:
  // Takes the model (made its child).
  explicit GuildRoomView(GuildRoomModel* model, QWidget* parent = nullptr);

  GuildRoomModel& model() const { return *model_; }
  QWidget* joinPage() const { return join_; }
  QWidget* membershipPage() const { return membership_; }
  QLineEdit* emailField() const { return email_; }
  QLineEdit* codeField() const { return code_; }
  PanelButton* defaultButton() const { return submit_; }
  QProgressBar* spinner() const { return spinner_; }
  PanelButton* changeAddressButton() const { return changeAddress_; }
  // The question while it is shown.
  QWidget* leaveQuestion() const { return question_; }

 private:
  void buildJoin();
  void buildMembership();
  void refresh();
  void pressDefault();
  void presentLeaveQuestion();

  GuildRoomModel* model_;
  SettingsForm::Page* join_ = nullptr;
  SettingsForm::Page* membership_ = nullptr;
  QLineEdit* email_ = nullptr;
  QLineEdit* code_ = nullptr;
  PanelButton* submit_ = nullptr;
  QProgressBar* spinner_ = nullptr;
  PanelButton* changeAddress_ = nullptr;
  SettingsForm::ThemedLabel* joinError_ = nullptr;
  QLabel* emblem_ = nullptr;
  SettingsForm::ThemedLabel* headline_ = nullptr;
  SettingsForm::ThemedLabel* address_ = nullptr;
  SettingsForm::ThemedLabel* storeStatus_ = nullptr;
  SettingsForm::Switch* share_ = nullptr;
  PanelButton* leave_ = nullptr;
  SettingsForm::ThemedLabel* leaveError_ = nullptr;
  QWidget* question_ = nullptr;
  bool wasMember_ = false;
};
