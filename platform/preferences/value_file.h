#pragma once
// Loading a store's JSON file without ever putting what the user had at risk.

#include <QDateTime>
#include <QVariantMap>

#include "platform/paths/files.h"

struct DecodingError;

struct ValueFileLoad {
  QVariantMap values;  // empty when the file is missing or was not usable
  QByteArray bytes;    // the file as read, when it decoded
  QString problem;     // what went wrong, empty when the file was absent or good
  // False when an unusable file could not be moved aside: writing the store
  // would then destroy it, so the store must keep its changes in memory.
  bool writable = true;
};

namespace ValueFile {

// The file's bytes, read only when it is a regular file of its own folder
// (links followed) within Files::kLargestStoreFile.
FileRead read(const QString& path);

// What to say of a file that did not decode.
QString decodingProblem(const QString& path, const DecodingError& error);

// A missing file is an empty store. A file that cannot be read or decoded is
// kept aside (Files::keepAside, stamped `now`) and the store starts empty.
ValueFileLoad load(const QString& path, const QDateTime& now);

}  // namespace ValueFile
