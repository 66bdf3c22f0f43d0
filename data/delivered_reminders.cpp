#include "data/delivered_reminders.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <vector>

namespace {

const QList<KeptAside> kNoneKept;

}  // namespace

DeliveredReminders::DeliveredReminders(const AppFolders* folders, const Clock& clock) : clock_(clock) {
  if (!folders) return;
  file_.emplace(*folders, QStringLiteral("quest-reminders-delivered-v1.json"), clock);
  QString problem;
  const std::optional<QByteArray> bytes = file_->readBytes(&problem);
  if (!bytes) return;
  try {
    const Json::Reader root(Json::parse(*bytes), QString());
    const QJsonArray list = root.array(QStringLiteral("delivered"));
    for (qsizetype i = 0; i < list.size(); ++i) {
      const Json::Reader r(list.at(i), Json::indexPath(root.pathOf(QStringLiteral("delivered")), i));
      const QDateTime start = QDateTime::fromString(r.string(QStringLiteral("start")), Qt::ISODate);
      if (start.isValid()) starts_.insert(r.string(QStringLiteral("key")), start.toUTC());
    }
  } catch (const DecodingError& e) {
    file_->setAside(file_->describe(e));
    starts_.clear();
    return;
  }
  const qsizetype before = starts_.size();
  drop();
  if (starts_.size() != before) save();
}

void DeliveredReminders::add(const QString& key, const QDateTime& start) {
  if (starts_.value(key) == start) return;
  starts_.insert(key, start.toUTC());
  drop();
  save();
}

QSet<QString> DeliveredReminders::keys() const {
  QSet<QString> out;
  out.reserve(starts_.size());
  for (auto it = starts_.cbegin(); it != starts_.cend(); ++it) out.insert(it.key());
  return out;
}

const QList<KeptAside>& DeliveredReminders::keptAside() const { return file_ ? file_->keptAside() : kNoneKept; }

void DeliveredReminders::drop() {
  const QDateTime cutoff = clock_.now().addSecs(-kKeptAfterStartSeconds);
  starts_.removeIf([&](const auto& it) { return it.value() < cutoff; });
  if (starts_.size() <= kMostKept) return;
  // The latest starts stay.
  std::vector<QDateTime> starts;
  starts.reserve(size_t(starts_.size()));
  for (const QDateTime& s : std::as_const(starts_)) starts.push_back(s);
  std::nth_element(starts.begin(), starts.begin() + (starts_.size() - kMostKept), starts.end());
  const QDateTime lowest = starts[size_t(starts_.size() - kMostKept)];
  starts_.removeIf([&](const auto& it) { return it.value() < lowest; });
}

void DeliveredReminders::save() {
  if (!file_) return;
  QJsonArray list;
  QList<QString> keys = starts_.keys();
  std::sort(keys.begin(), keys.end());
  for (const QString& key : keys)
    list.append(QJsonObject{{QStringLiteral("key"), key},
                            {QStringLiteral("start"), starts_.value(key).toString(Qt::ISODate)}});
  const FileStatus status =
      file_->write(Json::serialize(QJsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("delivered"), list}}));
  if (!status.ok()) qWarning("Kelvara: %s", qUtf8Printable(status.error));
}
