#pragma once
// Loading a store's JSON file without ever putting what the user had at risk.

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "platform/paths/files.h"
#include "platform/paths/kept_aside.h"

struct DecodingError;

struct ValueFileLoad {
  QVariantMap values;  // empty when the file is missing or was not usable
  QByteArray bytes;    // the file as read, when it decoded
  QString problem;     // what went wrong, empty when the file was absent or good
  // False when an unusable file could not be moved aside: writing the store
  // would then destroy it, so the store must keep its changes in memory.
  bool writable = true;
  // The copy an unusable file was moved to, when it was.
  std::optional<KeptAside> keptAside;
};

namespace ValueFile {

// The largest value a store keeps, in its compact JSON text: far above any
// setting, far below the file's limit.
inline constexpr qsizetype kLargestValue = 1024 * 1024;
// A file past Files::kLargestStoreFile is still read up to this size, to
// save what it holds besides the values that made it grow.
inline constexpr qint64 kLargestSalvagedFile = 256 * 1024 * 1024;
// What is kept of such a file fills half the limit at most: the writes
// after it have room before the file would be too large again.
inline constexpr qint64 kLargestSalvage = Files::kLargestStoreFile / 2;
// Of a store that names the keys it keeps first, the other values are kept
// within a few pages: each later write reads, merges and writes the whole
// file again (over 1 MB of small values, 0.2 s a write; over 8 MB, 0.6 s).
inline constexpr qint64 kLargestSalvageOfOthers = 64 * 1024;

// The keys a store keeps first when it cannot keep them all.
using KeepsFirst = std::function<bool(const QString& key)>;

// The file's bytes, read only when it is a regular file of its own folder
// (links followed) within Files::kLargestStoreFile.
FileRead read(const QString& path);

// What to say of a file that did not decode.
QString decodingProblem(const QString& path, const DecodingError& error);

// The members of a JSON object's text (`"key": value`), in order, with the
// size of each value's text; none when the text is not one object. Nothing
// is decoded: a member's value may still be malformed inside.
struct JsonMember {
  QByteArrayView text;
  qsizetype valueSize = 0;
};
std::optional<QList<JsonMember>> membersOf(QByteArrayView json);
// The members of the object the text starts with, as far as they are well
// formed: up to the object's end, or to the first member that is not (a
// file torn, or spoilt past some point); `whole` when the text is that one
// object and nothing else. None when the text does not start with an object.
struct LeadingMembers {
  QList<JsonMember> members;
  bool whole = false;
};
std::optional<LeadingMembers> leadingMembersOf(QByteArrayView json);

// A missing file is an empty store. A file that cannot be read is kept aside
// (Files::keepAside, stamped `now`) and the store starts empty; so is one
// that does not decode and holds no value that does.
// A file over the size limit, or one that decodes only in part (a
// well-formed object whose members do not all decode, or the start of one,
// torn or followed by damage), keeps the values it can: each value that does
// not decode or is over kLargestValue goes, then the keys `keepsFirst` names
// are kept (the smallest first) while the whole stays within
// kLargestSalvage, then the others (the smallest first) within
// kLargestSalvageOfOthers, or within kLargestSalvage too when no key is
// named. The file is kept aside, what is kept written in its place, and the
// problem and the copy's record (KeptAside) say what was kept and what left
// out.
ValueFileLoad load(const QString& path, const QDateTime& now, const KeepsFirst& keepsFirst = {});

}  // namespace ValueFile
