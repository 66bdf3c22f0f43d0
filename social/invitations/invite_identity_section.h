#pragma once
// "INVITATIONS" in the week screen's inspector: the organiser identity of
// outgoing invitations, as a one-line summary (name over address, a pencil)
// while the address is usable, else as an editor of two fields with a hint.
// Every keystroke is written to the preferences as typed; there is no save.
// While either field has the keyboard the section says so, so that the
// screen's one-key shortcuts stand aside.

#include <QWidget>
#include <functional>

#include "social/invitations/invite_identity_model.h"

class Preferences;
class QLineEdit;
class QAbstractButton;
class ThemedText;

class InviteIdentitySection : public QWidget {
  Q_OBJECT

 public:
  // `onEditing` hears whether either field has the keyboard, each time that
  // changes.
  InviteIdentitySection(Preferences& preferences, std::function<void(bool)> onEditing,
                        QWidget* parent = nullptr);
  ~InviteIdentitySection() override;

  InviteIdentityModel::Face face() const;
  QAbstractButton* summary() const { return summary_; }
  QLineEdit* nameField() const { return name_; }
  QLineEdit* emailField() const { return email_; }
  ThemedText* hint() const { return hint_; }
  QAbstractButton* doneButton() const { return done_; }
  // The summary's lines: the name (absent when empty) and the address.
  QStringList summaryLines() const;

 protected:
  // Each time it comes on screen: the editor unless the address is usable.
  void showEvent(QShowEvent* event) override;

 private:
  QString email() const;
  QString name() const;
  void refresh();
  void focusChanged(QWidget* now);

  Preferences& preferences_;
  std::function<void(bool)> onEditing_;
  InviteIdentityModel model_;
  std::optional<InviteIdentityModel::Field> focused_;
  QAbstractButton* summary_;
  QWidget* editor_;
  QLineEdit* name_;
  QLineEdit* email_;
  ThemedText* hint_;
  QAbstractButton* done_;
  QMetaObject::Connection focusWatch_;
};
