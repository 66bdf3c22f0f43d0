#include "data/cloud_record_key.h"

#include <QFileInfo>

#include "platform/paths/files.h"
#include "platform/preferences/stored_value.h"

CloudRecordKey::CloudRecordKey(CloudKeyValueStore& store, QString key, const AppFolders& folders,
                               const Clock& clock)
    : store_(store), key_(std::move(key)), folders_(folders), clock_(clock) {}

void CloudRecordKey::follow(QObject* owner, Scheduler& scheduler, std::function<void()> adopt,
                            std::function<void()> laterCheck) {
  QObject::connect(&store_, &CloudKeyValueStore::externalChange, owner,
                   [adopt = std::move(adopt)] { adopt(); });
  store_.synchronize();
  scheduler.after(kLaterCheckDelay, owner, std::move(laterCheck));
}

QString CloudRecordKey::keepAside(const QVariant& raw, bool* kept) {
  *kept = false;
  // Data is kept as it was; any other kind of value in the stores' own file form.
  const QByteArray bytes =
      raw.typeId() == QMetaType::QByteArray ? raw.toByteArray() : StoredValue::encodeFile({{key_, raw}});
  // Written under the key's name, then moved aside by the one rule that picks
  // a free name; a copy left there by an interrupted attempt goes aside first.
  const QString path = folders_.dataFile(key_);
  const QDateTime stamp = clock_.now();
  if (QFileInfo::exists(path)) {
    const FileStatus earlier = Files::keepAside(path, stamp);
    if (!earlier.ok())
      return QStringLiteral("cannot keep the unreadable value of %1: %2").arg(key_, earlier.error);
  }
  const FileStatus written = Files::writeAtomically(path, bytes);
  if (!written.ok())
    return QStringLiteral("cannot keep the unreadable value of %1: %2").arg(key_, written.error);
  QString keptAs;
  const FileStatus aside = Files::keepAside(path, stamp, &keptAs);
  if (!aside.ok()) return QStringLiteral("cannot keep the unreadable value of %1: %2").arg(key_, aside.error);
  *kept = true;
  return QStringLiteral("the shared value of %1 could not be decoded; kept aside as %2").arg(key_, keptAs);
}
