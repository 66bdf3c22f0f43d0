#pragma once
// "INVITATIONS" in the week screen's inspector: the organiser identity of
// outgoing invitations, as a one-line summary (name over address, a pencil)
// while the address is usable, else as an editor of two fields with a hint.
// Every keystroke is written to the preferences as typed; there is no save.
// While either field has the keyboard the section says so, so that the
// screen's one-key shortcuts stand aside. When the keyboard leaves both
// fields with a usable address the editor folds into the summary over
// 0.15 s on the animation tick (at once without one); opening is immediate.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "social/invitations/invite_identity_model.h"

class AnimationTick;
class Preferences;
class QGraphicsOpacityEffect;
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

  static constexpr int kFoldMs = 150;
  // The frames the editor folds with; it must outlive the section.
  void setAnimationTick(AnimationTick* tick) { tick_ = tick; }
  bool isFolding() const { return folding_; }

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
  void fold(int fromHeight);
  void foldFrame(qint64 nowMs);
  void endFold();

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
  AnimationTick* tick_ = nullptr;
  bool folding_ = false;
  int foldFrom_ = 0;
  qint64 foldStartMs_ = 0;
  QPointer<QGraphicsOpacityEffect> summaryFade_;
};
