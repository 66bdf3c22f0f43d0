#include "platform/preferences/value_file.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/paths/files.h"
#include "platform/preferences/stored_value.h"
#include "rules/core/json.h"

namespace ValueFile {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

qsizetype skipSpace(QByteArrayView text, qsizetype i) {
  while (i < text.size() && isSpace(text[i])) ++i;
  return i;
}

// Past the closing quote of the string opening at `i`, or -1.
qsizetype skipString(QByteArrayView text, qsizetype i) {
  for (++i; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return -1;
}

// Past the value starting at `i`, or -1. Brackets are only counted: a
// mismatch inside is left for the decoder to find.
qsizetype skipValue(QByteArrayView text, qsizetype i) {
  if (i >= text.size()) return -1;
  if (text[i] == '"') return skipString(text, i);
  if (text[i] == '{' || text[i] == '[') {
    int depth = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c == '"') {
        i = skipString(text, i);
        if (i < 0) return -1;
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') --depth;
      ++i;
      if (depth == 0) return i;
    }
    return -1;
  }
  const qsizetype start = i;
  while (i < text.size() && !isSpace(text[i]) && text[i] != ',' && text[i] != '}' && text[i] != ']') ++i;
  return i > start ? i : -1;
}

// The key of a member.
QString keyOf(const JsonMember& member) {
  const qsizetype end = skipString(member.text, 0);
  const QByteArrayView quoted = member.text.first(end);
  // Most keys hold no escape: their text is the key's.
  if (!quoted.contains('\\')) return QString::fromUtf8(quoted.sliced(1, quoted.size() - 2));
  try {
    return Json::toString(Json::parse(quoted.toByteArray()), QString());
  } catch (const DecodingError&) {
    return QString::fromUtf8(quoted);
  }
}

struct Salvage {
  QVariantMap values;
  QStringList leftOut;        // of the keys kept first
  QStringList othersLeftOut;  // sorted
};

// The values of an oversized file once enough of them are left out (see
// load); none when the rest does not decode.
std::optional<Salvage> salvage(const QByteArray& bytes, const KeepsFirst& keepsFirst) {
  const std::optional<QList<JsonMember>> members = membersOf(bytes);
  if (!members) return std::nullopt;
  struct Candidate {
    const JsonMember* member;
    QString key;
    bool first;
  };
  QList<Candidate> candidates;
  candidates.reserve(members->size());
  for (const JsonMember& member : *members) {
    QString key = keyOf(member);
    const bool first = keepsFirst && keepsFirst(key);
    candidates.append({&member, std::move(key), first});
  }
  // The keys kept first, then the others, each the smallest first: as many
  // values kept as fit.
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.first != b.first) return a.first;
    return a.member->text.size() < b.member->text.size();
  });
  Salvage result;
  qint64 total = 2;
  qint64 others = 0;
  const qint64 othersBudget = keepsFirst ? kLargestSalvageOfOthers : kLargestSalvage;
  QByteArray object("{");
  for (const Candidate& c : candidates) {
    const qsizetype size = c.member->text.size() + 1;
    if (c.member->valueSize > kLargestValue || total + size > kLargestSalvage ||
        (!c.first && others + size > othersBudget)) {
      (c.first ? result.leftOut : result.othersLeftOut) << c.key;
      continue;
    }
    total += size;
    if (!c.first) others += size;
    if (object.size() > 1) object += ',';
    object += c.member->text;
  }
  object += '}';
  try {
    result.values = StoredValue::decodeFile(object);
  } catch (const DecodingError&) {
    return std::nullopt;
  }
  result.leftOut.sort();
  result.othersLeftOut.sort();
  return result;
}

// At most this many of the other keys left out are named in the problem,
// which goes to the log: a file of hundreds of thousands would fill it.
constexpr qsizetype kOthersNamed = 10;

QString leftOutText(const Salvage& saved) {
  QStringList named = saved.leftOut;
  named += saved.othersLeftOut.first(std::min(kOthersNamed, saved.othersLeftOut.size()));
  QString text = named.join(QStringLiteral(", "));
  const qsizetype unnamed = saved.othersLeftOut.size() - std::min(kOthersNamed, saved.othersLeftOut.size());
  if (unnamed > 0) text += QStringLiteral(" and %1 more").arg(unnamed);
  return text;
}

QString keepAsideProblem(const QString& reason, const QString& path, const QDateTime& now, ValueFileLoad& result) {
  QString keptAs;
  const FileStatus aside = Files::keepAside(path, now, &keptAs);
  if (aside.ok()) {
    result.keptAside = KeptAside{path, keptAs};
    return QStringLiteral("%1; kept aside as %2").arg(reason, keptAs);
  }
  result.writable = false;
  return QStringLiteral("%1; could not be kept aside (%2), changes stay in memory").arg(reason, aside.error);
}

// An oversized file whose other values decode: those are kept and written
// in its place once it is aside.
bool loadOversized(const QString& path, const QDateTime& now, const KeepsFirst& keepsFirst, ValueFileLoad& result) {
  const FileRead file = Files::read(QFileInfo(path).absolutePath(), path, kLargestSalvagedFile);
  if (file.state != FileRead::State::Read) return false;
  std::optional<Salvage> saved = salvage(file.bytes, keepsFirst);
  if (!saved) return false;
  QString reason = QStringLiteral("%1: %2 bytes, over the limit of %3; kept %4 values")
                       .arg(path, QString::number(file.bytes.size()),
                            QString::number(Files::kLargestStoreFile), QString::number(saved->values.size()));
  if (!saved->leftOut.isEmpty() || !saved->othersLeftOut.isEmpty()) {
    reason += QStringLiteral(", left out %1").arg(leftOutText(*saved));
  }
  result.problem = keepAsideProblem(reason, path, now, result);
  if (result.keptAside) {
    result.keptAside->read = true;
    result.keptAside->leftOut = saved->leftOut;
    result.keptAside->othersLeftOut = saved->othersLeftOut.size();
  }
  result.values = std::move(saved->values);
  if (!result.writable) return true;
  const QByteArray bytes = StoredValue::encodeFile(result.values);
  const FileStatus written = Files::writeAtomically(path, bytes);
  if (written.ok()) {
    result.bytes = bytes;
  } else {
    // Missing, the file is written whole by the next save.
    result.problem += QStringLiteral("; the kept values could not be written yet (%1)").arg(written.error);
  }
  return true;
}

}  // namespace

FileRead read(const QString& path) {
  return Files::read(QFileInfo(path).absolutePath(), path, Files::kLargestStoreFile);
}

QString decodingProblem(const QString& path, const DecodingError& error) {
  return QStringLiteral("%1: cannot decode %2: %3")
      .arg(path, error.path.isEmpty() ? QStringLiteral("the file") : error.path, error.message);
}

std::optional<QList<JsonMember>> membersOf(QByteArrayView json) {
  QList<JsonMember> members;
  qsizetype i = skipSpace(json, 0);
  if (i >= json.size() || json[i] != '{') return std::nullopt;
  i = skipSpace(json, i + 1);
  if (i < json.size() && json[i] == '}')
    return skipSpace(json, i + 1) == json.size() ? std::optional(members) : std::nullopt;
  while (true) {
    if (i >= json.size() || json[i] != '"') return std::nullopt;
    const qsizetype start = i;
    i = skipString(json, i);
    if (i < 0) return std::nullopt;
    i = skipSpace(json, i);
    if (i >= json.size() || json[i] != ':') return std::nullopt;
    const qsizetype valueStart = skipSpace(json, i + 1);
    i = skipValue(json, valueStart);
    if (i < 0) return std::nullopt;
    members.append({json.sliced(start, i - start), i - valueStart});
    i = skipSpace(json, i);
    if (i >= json.size()) return std::nullopt;
    if (json[i] == '}') break;
    if (json[i] != ',') return std::nullopt;
    i = skipSpace(json, i + 1);
  }
  if (skipSpace(json, i + 1) != json.size()) return std::nullopt;
  return members;
}

ValueFileLoad load(const QString& path, const QDateTime& now, const KeepsFirst& keepsFirst) {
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
  if (file.state == FileRead::State::TooLarge && loadOversized(path, now, keepsFirst, result)) return result;
  result.problem = keepAsideProblem(reason, path, now, result);
  return result;
}

}  // namespace ValueFile
