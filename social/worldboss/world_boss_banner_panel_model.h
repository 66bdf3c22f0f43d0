#pragma once
// The enlisting panel as state: the pseudonym field (the character's name
// each time the panel shows), one enlistment at a time, and the last
// failure's text, which stays while the field is edited and goes at the next
// attempt. A success closes the panel through its host. Without a Kelvara
// server nothing can be sent: the panel stays shut and says so.

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class WorldBossService;

class WorldBossBannerPanelModel : public QObject {
  Q_OBJECT

 public:
  WorldBossBannerPanelModel(WorldBossService& service, std::function<void()> onClose, QObject* parent = nullptr);

  const QString& pseudo() const { return pseudo_; }
  void setPseudo(const QString& pseudo);
  bool isEnlisting() const { return isEnlisting_; }
  const std::optional<QString>& errorMessage() const { return errorMessage_; }
  // Two characters once white space and line breaks are off both ends.
  bool isPseudoAcceptable() const;
  bool canEnlist() const;
  // The line a panel without a Kelvara server shows; none with one.
  std::optional<QString> noBackendLine() const;

  // The panel came on screen: the field takes the character's name (empty
  // without a character record), whatever it held.
  void appear();
  // Sends the field's text as typed (the service trims it); nothing while
  // the button is disabled. Ends when the attempt has ended.
  QCoro::Task<> enlist();

 signals:
  void changed();

 private:
  WorldBossService& service_;
  std::function<void()> onClose_;
  QString pseudo_;
  bool isEnlisting_ = false;
  std::optional<QString> errorMessage_;
};
