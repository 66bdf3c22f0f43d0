/*
 * Keeps the map values_ and the file in step both ways: set() and remove() go through
 * changeAndSave(), which edits the map and saves it, while fileTouched() brings in what others
 * wrote. Either way file_ hands back a ValueFileSync, takeIn() copies its outside changes into the
 * map under mutex_, and announce() logs and signals once the lock is released. That order matters:
 * mutex_ is not recursive, so a slot of changed() that calls value() would deadlock if the lock
 * were still held.
 */
#include "platform/preferences/json_file_preferences.h"

#include "platform/preferences/known_settings.h"
#include "platform/preferences/stored_value.h"
#include "platform/preferences/value_file.h"
#include "rules/core/json.h"

JsonFilePreferences::JsonFilePreferences(const AppFolders& folders, QObject* parent)
    : JsonFilePreferences(folders.configFile(QLatin1String(kFileName)), parent) {}

JsonFilePreferences::JsonFilePreferences(QString path, QObject* parent)
    : Preferences(parent), file_(std::move(path), [this] { fileTouched(); }, KnownSettings::isKnown) {
  values_ = file_.values();
  if (!file_.loadProblem().isEmpty()) qWarning("Préférences: %s", qUtf8Printable(file_.loadProblem()));
}

std::optional<QVariant> JsonFilePreferences::value(const QString& key) const {
  QMutexLocker lock(&mutex_);
  auto it = values_.constFind(key);
  if (it == values_.constEnd()) return std::nullopt;
  return *it;
}

bool JsonFilePreferences::set(const QString& key, const QVariant& value) {
  const auto stored = StoredValue::normalized(value);
  if (!stored) return false;
  // Measured as JSON text and not as the value in memory: a string made of quotes takes about
  // twice its length, since JSON escapes each one.
  const qsizetype size = Json::serialize(StoredValue::toJson(*stored)).size();
  if (size > ValueFile::kLargestValue) {
    qWarning("Préférences: %s: a value of %lld bytes, over the limit of %lld, is not stored",
             qUtf8Printable(key), qint64(size), qint64(ValueFile::kLargestValue));
    return false;
  }
  return changeAndSave(key, stored);
}

void JsonFilePreferences::remove(const QString& key) { changeAndSave(key, std::nullopt); }

QStringList JsonFilePreferences::keys() const {
  QMutexLocker lock(&mutex_);
  return values_.keys();
}

bool JsonFilePreferences::changeAndSave(const QString& key, const std::optional<QVariant>& stored) {
  ValueFileSync sync;
  QStringList outsideKeys;
  {
    QMutexLocker lock(&mutex_);
    auto it = values_.find(key);
    std::optional<QVariant> before;
    if (it != values_.end()) before = *it;
    if (stored) {
      // An equal value counts as success with no save and no signal, as when 9.0 is set over 9.
      if (before && StoredValue::equal(*before, *stored)) return true;
      values_.insert(key, *stored);
    } else {
      if (!before) return true;
      values_.erase(it);
    }
    // Saved under the lock so that two threads' saves land one after the other.
    sync = file_.save(values_);
    // Only a file grown too large undoes the change, back to the old value or to no key at all.
    // After another write error the new value stays in memory and announce() emits writeFailed().
    if (sync.tooLarge) {
      if (before) {
        values_.insert(key, *before);
      } else {
        values_.remove(key);
      }
    }
    // Comes after the undo, which would otherwise overwrite an outside value for the same key.
    outsideKeys = takeIn(sync);
  }
  if (sync.tooLarge) {
    qWarning("Préférences: %s: not stored: %s", qUtf8Printable(key), qUtf8Printable(sync.writeError));
    // The false result tells the caller; cleared so that announce() does not also emit
    // writeFailed() for a change that was given up.
    sync.writeError.clear();
  } else {
    emit changed(key);
  }
  announce(outsideKeys, sync);
  return !sync.tooLarge;
}

void JsonFilePreferences::fileTouched() {
  ValueFileSync sync;
  QStringList outsideKeys;
  {
    QMutexLocker lock(&mutex_);
    sync = file_.takeOutside(values_);
    outsideKeys = takeIn(sync);
  }
  announce(outsideKeys, sync);
}

QStringList JsonFilePreferences::takeIn(const ValueFileSync& sync) {
  for (auto it = sync.outside.cbegin(); it != sync.outside.cend(); ++it) {
    // An entry without a value stands for a key removed outside.
    if (*it) {
      values_.insert(it.key(), **it);
    } else {
      values_.remove(it.key());
    }
  }
  return sync.outside.keys();
}

void JsonFilePreferences::announce(const QStringList& outsideKeys, const ValueFileSync& sync) {
  if (!sync.problem.isEmpty()) qWarning("Préférences: %s", qUtf8Printable(sync.problem));
  for (const QString& key : outsideKeys) emit changed(key);
  if (!sync.writeError.isEmpty()) emit writeFailed(sync.writeError);
}

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_json_file_preferences.cpp"
