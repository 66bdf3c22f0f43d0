/*
 * Binds one shortcut through a chain of asynchronous D-Bus steps. registerKey() asks once whether
 * the portal answers, then builds a session object whose constructor subscribes to the signals and
 * sends CreateSession. The Response signal leads to sessionCreated(), which stores the session
 * path and calls bind(). From then on activated() picks this session's signals out and queues the
 * callback. The session path is the shared state: empty means not yet created, and the destructor
 * chooses what to close by it.
 */
#include "platform/hotkey/portal_global_hot_key.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QMetaObject>
#include <QRandomGenerator>

#include "platform/hotkey/hot_key_names.h"

namespace {

// One entry of BindShortcuts' a(sa{sv}).
struct PortalShortcut {
  QString id;
  QVariantMap options;
};

// The structure markers make each entry one (sa{sv}) in the message. The reading operator below
// must take the fields in the same order, and both operators are needed to register the type with
// Qt D-Bus.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
  argument.beginStructure();
  argument << shortcut.id << shortcut.options;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
  argument.beginStructure();
  argument >> shortcut.id >> shortcut.options;
  argument.endStructure();
  return argument;
}

// A random number keeps the paths of separate requests and sessions apart. Only letters and digits
// are used, as the token becomes an element of an object path.
QString token() { return QStringLiteral("kelvara%1").arg(QRandomGenerator::global()->generate()); }

}  // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which must
// happen at global scope.
Q_DECLARE_METATYPE(PortalShortcut)

PortalGlobalHotKey::PortalGlobalHotKey(QDBusConnection bus, QString id, QString description)
    : bus_(std::move(bus)), id_(std::move(id)), description_(std::move(description)) {}

bool PortalGlobalHotKey::offered() {
  if (offered_) return *offered_;
  // Stored before the blocking call: the event loop keeps running during it, and a nested call to
  // offered() then gets false at once and sends no second question. A bus without a connection is
  // remembered as false too.
  offered_ = false;
  if (!bus_.isConnected()) return false;
  QDBusMessage ask = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                    QStringLiteral("org.freedesktop.DBus.Properties"),
                                                    QStringLiteral("Get"));
  ask << QString::fromLatin1(interface) << QStringLiteral("version");
  // Asked once at start-up; a portal that does not answer soon offers
  // nothing. The loop keeps running meanwhile (a portal may live in-process).
  const QDBusMessage answer = bus_.call(ask, QDBus::BlockWithGui, 2000);
  // An error or a timeout arrives as another message type and counts as not offered. The version
  // number itself is not looked at.
  offered_ = answer.type() == QDBusMessage::ReplyMessage;
  return *offered_;
}

std::unique_ptr<HotKeyRegistration> PortalGlobalHotKey::registerKey(const QKeySequence& keys,
                                                                    std::function<void()> callback) {
  // Only the first combination of the sequence is used. A key without a portal name still gets a
  // session, just without a preferred trigger, and a non-null result means the request was sent,
  // not that the desktop accepted it.
  if (keys.isEmpty() || !offered()) return nullptr;
  return std::make_unique<PortalShortcutSession>(bus_, id_, description_, HotKeyNames::portalTrigger(keys[0]),
                                                 std::move(callback));
}

PortalShortcutSession::PortalShortcutSession(QDBusConnection bus, QString id, QString description,
                                             std::optional<QString> trigger, std::function<void()> callback)
    : bus_(std::move(bus)),
      id_(std::move(id)),
      description_(std::move(description)),
      trigger_(std::move(trigger)),
      callback_(std::move(callback)) {
  // Both the entry and its list must be registered before bind() puts them in a message.
  // Registering again for a later session is harmless.
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<QList<PortalShortcut>>();
  const QString handle = token();
  createRequest_ = portalPath(QStringLiteral("request"), handle);
  bus_.connect(QString::fromLatin1(PortalGlobalHotKey::service), createRequest_,
               QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"), this,
               SLOT(sessionCreated(uint, QVariantMap)));
  bus_.connect(QString::fromLatin1(PortalGlobalHotKey::service),
               QString::fromLatin1(PortalGlobalHotKey::path),
               QString::fromLatin1(PortalGlobalHotKey::interface), QStringLiteral("Activated"), this,
               SLOT(activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
  QDBusMessage create = QDBusMessage::createMethodCall(
      QString::fromLatin1(PortalGlobalHotKey::service), QString::fromLatin1(PortalGlobalHotKey::path),
      QString::fromLatin1(PortalGlobalHotKey::interface), QStringLiteral("CreateSession"));
  const QString sessionToken = token();
  // Worked out before the portal answers, so the destructor can name the session even if the
  // answer never came.
  expectedSession_ = portalPath(QStringLiteral("session"), sessionToken);
  create << QVariantMap{{QStringLiteral("handle_token"), handle},
                        {QStringLiteral("session_handle_token"), sessionToken}};
  bus_.asyncCall(create);
}

PortalShortcutSession::~PortalShortcutSession() {
  const auto close = [this](const QString& path, const char* interface) {
    bus_.asyncCall(QDBusMessage::createMethodCall(QString::fromLatin1(PortalGlobalHotKey::service), path,
                                                  QString::fromLatin1(interface), QStringLiteral("Close")));
  };
  if (!session_.isEmpty()) {
    close(session_, "org.freedesktop.portal.Session");
    return;
  }
  // Dropped before the portal answered: its session would outlive us, and
  // every sync of the key would leave one more. The request is cancelled and
  // the session it names closed; the portal takes them in the order sent.
  close(createRequest_, "org.freedesktop.portal.Request");
  close(expectedSession_, "org.freedesktop.portal.Session");
}

QString PortalShortcutSession::portalPath(const QString& kind, const QString& token) const {
  // The unique bus name :1.42 loses its colon and has its dot replaced, giving 1_42, so a session
  // path ends in session/1_42/ and the token.
  QString sender = bus_.baseService().mid(1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return QStringLiteral("/org/freedesktop/portal/desktop/%1/%2/%3").arg(kind, sender, token);
}

void PortalShortcutSession::sessionCreated(uint response, const QVariantMap& results) {
  // Zero means success in a portal Response. Anything else leaves the session path empty and binds
  // nothing; an answer after the first success is ignored, so the shortcut is not bound twice.
  if (response != 0 || !session_.isEmpty()) return;
  // Older portals answer with a string, newer ones with an object path.
  const QVariant handle = results.value(QStringLiteral("session_handle"));
  session_ =
      handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
  if (session_.isEmpty()) return;
  bind();
}

void PortalShortcutSession::bind() {
  QVariantMap options{{QStringLiteral("description"), description_}};
  if (trigger_) options.insert(QStringLiteral("preferred_trigger"), *trigger_);
  QDBusMessage bind = QDBusMessage::createMethodCall(
      QString::fromLatin1(PortalGlobalHotKey::service), QString::fromLatin1(PortalGlobalHotKey::path),
      QString::fromLatin1(PortalGlobalHotKey::interface), QStringLiteral("BindShortcuts"));
  // The argument types have to match the method's signature, so the session goes out as an object
  // path and not as a plain string.
  bind << QVariant::fromValue(QDBusObjectPath(session_))
       << QVariant::fromValue(QList<PortalShortcut>{{id_, options}}) << QString()
       << QVariantMap{{QStringLiteral("handle_token"), token()}};
  bus_.asyncCall(bind);
}

void PortalShortcutSession::activated(const QDBusObjectPath& session, const QString& id, qulonglong,
                                      const QVariantMap&) {
  // The subscription covers the portal's one shared path, so signals meant for other sessions must
  // be filtered out here.
  if (session.path() != session_ || id != id_) return;
  // Queued with this object as context: the callback runs from the event loop after the signal is
  // handled, and a call still waiting is dropped if the session is destroyed.
  QMetaObject::invokeMethod(this, callback_, Qt::QueuedConnection);
}
