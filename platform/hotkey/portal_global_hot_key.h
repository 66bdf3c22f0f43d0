#pragma once
// Global keys through the desktop portal's global shortcuts (Wayland): a
// session is created, one shortcut is bound with the key as the preferred
// trigger, and the portal's Activated signal for it queues the callback. The
// desktop has the last word on the trigger (it may ask the user, or keep an
// earlier choice); a session refused later simply never fires. Destroying
// the registration closes the session.

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "platform/hotkey/global_hot_key.h"

class PortalGlobalHotKey : public GlobalHotKey {
 public:
  // `id` names the one shortcut bound ("forge"), `description` is what the
  // desktop shows the user for it.
  PortalGlobalHotKey(QDBusConnection bus, QString id, QString description);

  // Whether the bus has a portal that offers global shortcuts; asked once.
  bool offered();

  // None when the portal offers no global shortcuts.
  std::unique_ptr<HotKeyRegistration> registerKey(const QKeySequence& keys,
                                                  std::function<void()> callback) override;

  static constexpr const char* service = "org.freedesktop.portal.Desktop";
  static constexpr const char* path = "/org/freedesktop/portal/desktop";
  static constexpr const char* interface = "org.freedesktop.portal.GlobalShortcuts";

 private:
  QDBusConnection bus_;
  QString id_;
  QString description_;
  std::optional<bool> offered_;
};

// One session with the portal, from its creation to its close.
class PortalShortcutSession : public QObject, public HotKeyRegistration {
  Q_OBJECT

 public:
  PortalShortcutSession(QDBusConnection bus, QString id, QString description, std::optional<QString> trigger,
                        std::function<void()> callback);
  ~PortalShortcutSession() override;

  // The session's path once the portal created it; empty before.
  QString session() const { return session_; }

 private slots:
  void sessionCreated(uint response, const QVariantMap& results);
  void activated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp,
                 const QVariantMap& options);

 private:
  // The path the portal gives one of our requests or sessions, named by its
  // token: the answer to a request is listened for there before it is made.
  QString portalPath(const QString& kind, const QString& token) const;
  void bind();

  QDBusConnection bus_;
  QString id_;
  QString description_;
  std::optional<QString> trigger_;
  std::function<void()> callback_;
  QString session_;
  QString createRequest_;
  // The path the portal gives the session it creates for us.
  QString expectedSession_;
};
