#pragma once
// The desktop's notifications as the app sees them: requests that wait for
// their minute in our own scheduler, notices on screen, and the user's
// answers to them. Identifiers are ours: a request added under an identifier
// that is pending replaces it, and a notice delivered under an identifier
// already on screen replaces that notice.
//
// The centre "exists" when a notification server can be reached at all (a
// session bus is connected); without one every operation returns at once and
// nothing is kept. Main thread only.

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct NotificationAction {
  QString key;    // what comes back in a response
  QString title;  // the button's label
  bool operator==(const NotificationAction&) const = default;
};

// A set of buttons a notice names by its category.
struct NotificationCategory {
  QString id;
  QList<NotificationAction> actions;  // in button order
  bool operator==(const NotificationCategory&) const = default;
};

struct NotificationRequest {
  QString identifier;
  QString title;
  QString subtitle;  // may be empty
  QString body;
  QString category;     // empty: no buttons
  QJsonObject payload;  // comes back with the response
  // The moment it is due; none: delivered at once. It shows at the start of
  // that wall-clock minute in the clock's zone.
  std::optional<QDateTime> fireAt;
  bool operator==(const NotificationRequest&) const = default;
};

struct NotificationResponse {
  QString identifier;
  QString action;  // an action key of the notice's category, or kDefaultAction
  QString subtitle;
  QJsonObject payload;
  QString activationToken;  // from the server, for raising a window; may be empty
};

class NotificationCenter : public QObject {
  Q_OBJECT

 public:
  // The action of a click on the notice itself.
  static constexpr const char* kDefaultAction = "default";

  using QObject::QObject;

  virtual bool exists() const = 0;
  // Whether a notification server answers (within a second); `answer` runs
  // once, later, on the main thread. False at once when the centre does not exist.
  virtual void askServerPresent(std::function<void(bool)> answer) = 0;
  // The whole set of categories notices may name.
  virtual void setCategories(const QList<NotificationCategory>& categories) = 0;
  virtual void add(const NotificationRequest& request) = 0;
  // The requests still waiting for their minute, in the order they were added.
  virtual QList<NotificationRequest> pendingRequests() const = 0;
  // The notices on screen (as far as we know: until the server says one was
  // closed, and for at most seven days), with their payload and subtitle.
  virtual QList<NotificationRequest> deliveredNotifications() const = 0;
  virtual void removePending(const QStringList& identifiers) = 0;
  virtual void removeDelivered(const QStringList& identifiers) = 0;

 signals:
  // The user clicked a notice or one of its buttons.
  void responded(const NotificationResponse& response);
  // A notice reached the server (due, or added to be shown at once).
  void delivered(const NotificationRequest& notice);
};
