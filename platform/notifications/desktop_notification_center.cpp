#include "platform/notifications/desktop_notification_center.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

#include "platform/paths/files.h"

DesktopNotificationCenter::DesktopNotificationCenter(NotificationServer& server, const Clock& clock,
                                                     Scheduler& scheduler, QString recordPath,
                                                     QObject* parent)
    : NotificationCenter(parent),
      server_(server),
      clock_(clock),
      scheduler_(scheduler),
      recordPath_(std::move(recordPath)) {
  connect(&server_, &NotificationServer::actionInvoked, this, &DesktopNotificationCenter::onAction);
  connect(&server_, &NotificationServer::notificationClosed, this, &DesktopNotificationCenter::onClosed);
  loadRecord();
}

DesktopNotificationCenter::~DesktopNotificationCenter() { scheduler_.cancel(timer_); }

void DesktopNotificationCenter::askServerPresent(std::function<void(bool)> answer) {
  if (!exists()) {
    answer(false);
    return;
  }
  server_.askPresent(std::move(answer));
}

void DesktopNotificationCenter::setCategories(const QList<NotificationCategory>& categories) {
  categories_ = categories;
}

QDateTime DesktopNotificationCenter::triggerMinute(const QDateTime& fireAt, const QTimeZone& zone) {
  // Seconds dropped in the zone's wall clock. A minute read off a real
  // instant always exists, so no gap of a change of hour can swallow it.
  const QDateTime local = fireAt.toTimeZone(zone);
  const qint64 intoMinute = local.time().second() * 1000LL + local.time().msec();
  return fireAt.addMSecs(-intoMinute).toUTC();
}

void DesktopNotificationCenter::add(const NotificationRequest& request) {
  if (!exists()) return;
  if (const auto it = pendingOrder_.constFind(request.identifier); it != pendingOrder_.constEnd()) {
    pending_.erase(*it);
    pendingOrder_.erase(it);
  }
  if (!request.fireAt) {
    deliver(request);
    arm();
    return;
  }
  const QDateTime trigger = triggerMinute(*request.fireAt, clock_.timeZone());
  pending_.emplace(nextPending_, Pending{request, trigger});
  pendingOrder_.insert(request.identifier, nextPending_++);
  // A timer that runs no later than this trigger already covers it.
  if (timer_ && trigger >= armedFor_) return;
  arm();
}

QList<NotificationRequest> DesktopNotificationCenter::pendingRequests() const {
  QList<NotificationRequest> out;
  out.reserve(qsizetype(pending_.size()));
  for (const auto& [order, entry] : pending_) out.append(entry.request);
  return out;
}

QList<DesktopNotificationCenter::Delivered> DesktopNotificationCenter::inOrder() const {
  QList<Delivered> entries = delivered_.values();
  std::sort(entries.begin(), entries.end(),
            [](const Delivered& a, const Delivered& b) { return a.order < b.order; });
  return entries;
}

QList<NotificationRequest> DesktopNotificationCenter::deliveredNotifications() const {
  QList<NotificationRequest> out;
  for (const Delivered& entry : inOrder()) out.append(entry.request);
  return out;
}

void DesktopNotificationCenter::removePending(const QStringList& identifiers) {
  if (identifiers.isEmpty()) return;
  const QSet<QString> gone(identifiers.cbegin(), identifiers.cend());
  for (const QString& id : gone) {
    if (const auto it = pendingOrder_.constFind(id); it != pendingOrder_.constEnd()) {
      pending_.erase(*it);
      pendingOrder_.erase(it);
    }
  }
  arm();
}

void DesktopNotificationCenter::removeDelivered(const QStringList& identifiers) {
  bool changed = false;
  for (const QString& id : identifiers) {
    const auto entry = delivered_.constFind(id);
    if (entry == delivered_.cend()) continue;
    server_.close(entry->serverId);
    delivered_.erase(entry);
    changed = true;
  }
  if (changed) saveRecord();
}

QList<NotificationAction> DesktopNotificationCenter::actionsOf(const QString& category) const {
  QList<NotificationAction> actions;
  if (!category.isEmpty()) {
    for (const NotificationCategory& known : categories_)
      if (known.id == category) actions = known.actions;
  }
  // The click on the notice itself; the server shows no button for it.
  actions.append({QString::fromLatin1(kDefaultAction), QString()});
  return actions;
}

void DesktopNotificationCenter::deliver(const NotificationRequest& request) {
  ServerNotice notice{request.title, request.subtitle, request.body, actionsOf(request.category), 0};
  if (const auto shown = delivered_.constFind(request.identifier); shown != delivered_.cend())
    notice.replacesId = shown->serverId;
  QPointer<DesktopNotificationCenter> self(this);
  NotificationRequest kept = request;
  kept.fireAt.reset();
  server_.notify(notice, [self, kept](uint serverId) {
    if (!self || serverId == 0) return;
    // A server that reuses an id for a new notice ends the old entry.
    for (auto it = self->delivered_.begin(); it != self->delivered_.end();) {
      if (it->serverId == serverId && it.key() != kept.identifier)
        it = self->delivered_.erase(it);
      else
        ++it;
    }
    self->delivered_.insert(kept.identifier, {serverId, self->clock_.now(), kept, self->nextOrder_++});
    self->saveRecord();
    emit self->delivered(kept);
  });
}

void DesktopNotificationCenter::deliverDue() {
  timer_ = 0;
  const QDateTime now = clock_.now();
  QList<NotificationRequest> due;
  // Out of the pending list first: each fires once, whatever happens next.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->second.trigger > now) {
      ++it;
      continue;
    }
    due.append(it->second.request);
    pendingOrder_.remove(it->second.request.identifier);
    it = pending_.erase(it);
  }
  for (const NotificationRequest& request : std::as_const(due)) deliver(request);
  arm();
}

void DesktopNotificationCenter::arm() {
  scheduler_.cancel(timer_);
  timer_ = 0;
  if (pending_.empty()) return;
  QDateTime next;
  for (const auto& [order, entry] : pending_)
    if (!next.isValid() || entry.trigger < next) next = entry.trigger;
  // Never longer than a minute: a timer does not count the time the machine
  // slept, nor follow a clock set forward.
  armedFor_ = next;
  const qint64 untilNext = std::max<qint64>(0, clock_.now().msecsTo(next));
  const auto wait = std::min(Scheduler::Duration(untilNext), kLongestWait);
  timer_ = scheduler_.after(wait, this, [this] { deliverDue(); });
}

void DesktopNotificationCenter::onAction(uint serverId, const QString& key, const QString& token) {
  for (const Delivered& entry : std::as_const(delivered_)) {
    if (entry.serverId != serverId) continue;
    const QList<NotificationAction> actions = actionsOf(entry.request.category);
    const bool carried = std::any_of(actions.cbegin(), actions.cend(),
                                     [&](const NotificationAction& a) { return a.key == key; });
    if (!carried) return;
    emit responded({entry.request.identifier, key, entry.request.subtitle, entry.request.payload, token});
    return;
  }
}

void DesktopNotificationCenter::onClosed(uint serverId) {
  const auto before = delivered_.size();
  delivered_.removeIf([&](const auto& it) { return it.value().serverId == serverId; });
  if (delivered_.size() != before) saveRecord();
}

void DesktopNotificationCenter::dropExpired() {
  const QDateTime cutoff = clock_.now().addSecs(-kKeptSeconds);
  delivered_.removeIf([&](const auto& it) { return it.value().deliveredAt < cutoff; });
}

namespace {

QJsonObject encode(const QString& id, uint serverId, const QDateTime& at, const NotificationRequest& r) {
  return QJsonObject{{QStringLiteral("id"), id},
                     {QStringLiteral("serverId"), qint64(serverId)},
                     {QStringLiteral("deliveredAt"), at.toUTC().toString(Qt::ISODateWithMs)},
                     {QStringLiteral("subtitle"), r.subtitle},
                     {QStringLiteral("category"), r.category},
                     {QStringLiteral("payload"), r.payload}};
}

}  // namespace

void DesktopNotificationCenter::loadRecord() {
  if (recordPath_.isEmpty()) return;
  const QFileInfo info(recordPath_);
  const FileRead read = Files::read(info.absolutePath(), recordPath_, Files::kLargestStoreFile);
  if (read.state == FileRead::State::Missing) return;
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(read.bytes, &error);
  const QJsonValue list = doc.object().value(QStringLiteral("delivered"));
  if (read.state != FileRead::State::Read || error.error != QJsonParseError::NoError || !list.isArray()) {
    QString keptAs;
    const FileStatus aside = Files::keepAside(recordPath_, clock_.now(), &keptAs);
    if (aside.ok()) {
      kept_.append({recordPath_, keptAs});
      qWarning("Kelvara: %s could not be read; kept aside as %s", qUtf8Printable(recordPath_),
               qUtf8Printable(keptAs));
    } else {
      qWarning("Kelvara: %s could not be read nor kept aside: %s", qUtf8Printable(recordPath_),
               qUtf8Printable(aside.error));
    }
    return;
  }
  for (const QJsonValue& value : list.toArray()) {
    const QJsonObject o = value.toObject();
    const QString id = o.value(QStringLiteral("id")).toString();
    const qint64 serverId = o.value(QStringLiteral("serverId")).toInteger();
    const QDateTime at =
        QDateTime::fromString(o.value(QStringLiteral("deliveredAt")).toString(), Qt::ISODateWithMs);
    if (id.isEmpty() || serverId <= 0 || serverId > qint64(UINT_MAX) || !at.isValid()) continue;
    NotificationRequest request;
    request.identifier = id;
    request.subtitle = o.value(QStringLiteral("subtitle")).toString();
    request.category = o.value(QStringLiteral("category")).toString();
    request.payload = o.value(QStringLiteral("payload")).toObject();
    delivered_.insert(id, {uint(serverId), at, request, nextOrder_++});
  }
  const auto before = delivered_.size();
  dropExpired();
  if (delivered_.size() != before) saveRecord();
}

void DesktopNotificationCenter::saveRecord() {
  dropExpired();
  if (recordPath_.isEmpty()) return;
  QJsonArray list;
  for (const Delivered& entry : inOrder())
    list.append(encode(entry.request.identifier, entry.serverId, entry.deliveredAt, entry.request));
  const QJsonObject root{{QStringLiteral("version"), 1}, {QStringLiteral("delivered"), list}};
  const FileStatus status =
      Files::writeAtomically(recordPath_, QJsonDocument(root).toJson(QJsonDocument::Compact));
  if (!status.ok()) qWarning("Kelvara: %s", qUtf8Printable(status.error));
}

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_desktop_notification_center.cpp"
