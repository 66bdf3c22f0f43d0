#pragma once
// The settings' guild tab as state: the join form (a work address, then the
// mailed code) for a player who is not a member, the guild, the identity
// switch and leaving for one who is. The model owns only the forms' state;
// the membership is the guild service's.
//
// One verification at a time: the code is sent only while "Rejoindre la
// guilde" could be pressed (six characters, nothing under way), whether by
// the button or by Return in the code field.

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "platform/cloud_kv/cloud_key_value_store.h"

class GuildService;

class GuildRoomModel : public QObject {
  Q_OBJECT

 public:
  // `openHall` opens (or brings forward) the guild hall window.
  GuildRoomModel(GuildService& service, CloudKeyValueStore& cloud, std::function<void()> openHall,
                 QObject* parent = nullptr);

  bool isMember() const;

  // The join form.
  const QString& email() const { return email_; }
  const QString& code() const { return code_; }
  bool codeSent() const { return codeSent_; }
  bool busy() const { return busy_; }
  const std::optional<QString>& errorText() const { return errorText_; }
  void setEmail(const QString& email);
  void setCode(const QString& code);
  // When the join form comes on screen: an empty address takes the one last
  // used to join, from the shared store.
  void prefillAddress();
  bool canRequestCode() const;
  bool canSubmitCode() const;
  // Each ends when the request has ended; nothing when the button could not
  // be pressed.
  QCoro::Task<> requestCode();
  QCoro::Task<> submitCode();
  // Back to the address step: the code and the error go, the address stays.
  void changeAddress();

  // The membership.
  QString emblem() const;    // "🏰" without one
  QString headline() const;  // the name, else the domain, else empty
  std::optional<QString> addressLine() const;
  bool shareIdentity() const;
  void setShareIdentity(bool share);
  // Why the membership ends with the app, when it does.
  std::optional<QString> storeStatus() const;
  void openHall() const;
  bool confirmingLeave() const { return confirmLeave_; }
  void askLeave();
  void cancelLeave();
  // The confirmation's destructive choice; the error stays until a later
  // attempt replaces it.
  QCoro::Task<> leave();
  const std::optional<QString>& leaveError() const { return leaveError_; }

 signals:
  void changed();

 private:
  // The failure's text, or none when the call succeeded.
  static QCoro::Task<std::optional<QString>> attempt(QCoro::Task<> call);

  GuildService& service_;
  CloudKeyValueStore& cloud_;
  std::function<void()> openHall_;
  bool wasMember_ = false;
  QString email_;
  QString code_;
  bool codeSent_ = false;
  bool busy_ = false;
  std::optional<QString> errorText_;
  bool confirmLeave_ = false;
  std::optional<QString> leaveError_;
};
