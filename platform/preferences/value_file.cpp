#include "platform/preferences/value_file.h"

#include <QFileInfo>

#include "platform/paths/files.h"
#include "platform/preferences/stored_value.h"
#include "rules/core/json.h"

namespace ValueFile {

FileRead read(const QString& path) {
  return Files::read(QFileInfo(path).absolutePath(), path, Files::kLargestStoreFile);
}

QString decodingProblem(const QString& path, const DecodingError& error) {
  return QStringLiteral("%1: cannot decode %2: %3")
      .arg(path, error.path.isEmpty() ? QStringLiteral("the file") : error.path, error.message);
}

ValueFileLoad load(const QString& path, const QDateTime& now) {
  ValueFileLoad result;
  const FileRead file = read(path);
  if (file.state == FileRead::State::Missing) return result;
  QString reason = file.error;
  if (file.state == FileRead::State::Read) {
    try {
      result.values = StoredValue::decodeFile(file.bytes);
      result.bytes = file.bytes;
      return result;
    } catch (const DecodingError& e) {
      reason = decodingProblem(path, e);
    }
  }
  QString keptAs;
  const FileStatus aside = Files::keepAside(path, now, &keptAs);
  if (aside.ok()) {
    result.problem = QStringLiteral("%1; kept aside as %2").arg(reason, keptAs);
  } else {
    result.problem =
        QStringLiteral("%1; could not be kept aside (%2), changes stay in memory").arg(reason, aside.error);
    result.writable = false;
  }
  return result;
}

}  // namespace ValueFile
