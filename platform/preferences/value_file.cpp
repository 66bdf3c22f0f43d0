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
  QStringList kept;           // of the keys kept first, sorted
  qsizetype othersKept = 0;
};

// The value of one member, alone; none when it does not decode.
std::optional<QVariant> decodedMember(const JsonMember& member, const QString& key) {
  QByteArray object;
  object.reserve(member.text.size() + 2);
  object += '{';
  object += member.text;
  object += '}';
  try {
    const QVariantMap one = StoredValue::decodeFile(object);
    if (one.size() == 1 && one.contains(key)) return one.value(key);
  } catch (const DecodingError&) {
  }
  return std::nullopt;
}

// The values of the members read from a file (see load), each decoded on
// its own: one that does not decode is left out as one too large is.
Salvage salvage(const QList<JsonMember>& members, const KeepsFirst& keepsFirst) {
  struct Candidate {
    const JsonMember* member;
    QString key;
    bool first;
  };
  QList<Candidate> candidates;
  candidates.reserve(members.size());
  for (const JsonMember& member : members) {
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
  for (const Candidate& c : candidates) {
    const qsizetype size = c.member->text.size() + 1;
    const bool fits = c.member->valueSize <= kLargestValue && total + size <= kLargestSalvage &&
                      (c.first || others + size <= othersBudget);
    const std::optional<QVariant> value = fits ? decodedMember(*c.member, c.key) : std::nullopt;
    if (!value) {
      (c.first ? result.leftOut : result.othersLeftOut) << c.key;
      continue;
    }
    total += size;
    if (!c.first) others += size;
    result.values.insert(c.key, *value);
    if (c.first) {
      result.kept << c.key;
    } else {
      ++result.othersKept;
    }
  }
  result.leftOut.sort();
  result.othersLeftOut.sort();
  result.kept.sort();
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

// A file too large, or damaged, whose members could be read as far as
// `members` goes: the values that decode are kept and written in its place
// once it is aside. False, with nothing done, when a damaged file gives
// nothing to keep.
bool loadSalvaged(const QString& path, const QList<JsonMember>& members, QString reason, bool damaged,
                  const QDateTime& now, const KeepsFirst& keepsFirst, ValueFileLoad& result) {
  Salvage saved = salvage(members, keepsFirst);
  if (damaged && saved.values.isEmpty()) return false;
  reason += damaged ? QStringLiteral("; kept the %1 values that could be read").arg(saved.values.size())
                    : QStringLiteral("; kept %1 values").arg(saved.values.size());
  if (!saved.leftOut.isEmpty() || !saved.othersLeftOut.isEmpty()) {
    reason += QStringLiteral(", left out %1").arg(leftOutText(saved));
  }
  result.problem = keepAsideProblem(reason, path, now, result);
  if (result.keptAside) {
    result.keptAside->read = true;
    result.keptAside->leftOut = saved.leftOut;
    result.keptAside->othersLeftOut = saved.othersLeftOut.size();
    if (damaged) {
      result.keptAside->damaged = true;
      result.keptAside->kept = saved.kept;
      result.keptAside->othersKept = saved.othersKept;
    }
  }
  result.values = std::move(saved.values);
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

// An oversized file whose other values decode: those are kept.
bool loadOversized(const QString& path, const QDateTime& now, const KeepsFirst& keepsFirst,
                   ValueFileLoad& result) {
  const FileRead file = Files::read(QFileInfo(path).absolutePath(), path, kLargestSalvagedFile);
  if (file.state != FileRead::State::Read) return false;
  const std::optional<LeadingMembers> lead = leadingMembersOf(file.bytes);
  if (!lead) return false;
  const QString reason =
      QStringLiteral("%1: %2 bytes, over the limit of %3")
          .arg(path, QString::number(file.bytes.size()), QString::number(Files::kLargestStoreFile));
  return loadSalvaged(path, lead->members, reason, !lead->whole, now, keepsFirst, result);
}

}  // namespace

FileRead read(const QString& path) {
  return Files::read(QFileInfo(path).absolutePath(), path, Files::kLargestStoreFile);
}

QString decodingProblem(const QString& path, const DecodingError& error) {
  return QStringLiteral("%1: cannot decode %2: %3")
      .arg(path, error.path.isEmpty() ? QStringLiteral("the file") : error.path, error.message);
}

std::optional<LeadingMembers> leadingMembersOf(QByteArrayView json) {
  qsizetype i = skipSpace(json, 0);
  if (i >= json.size() || json[i] != '{') return std::nullopt;
  LeadingMembers out;
  i = skipSpace(json, i + 1);
  if (i < json.size() && json[i] == '}') {
    out.whole = skipSpace(json, i + 1) == json.size();
    return out;
  }
  while (true) {
    if (i >= json.size() || json[i] != '"') return out;
    const qsizetype start = i;
    i = skipString(json, i);
    if (i < 0) return out;
    i = skipSpace(json, i);
    if (i >= json.size() || json[i] != ':') return out;
    const qsizetype valueStart = skipSpace(json, i + 1);
    i = skipValue(json, valueStart);
    if (i < 0) return out;
    const JsonMember member{json.sliced(start, i - start), i - valueStart};
    // A member counts once what follows it is the object's own: a value cut
    // by the damage runs into it.
    i = skipSpace(json, i);
    if (i >= json.size() || (json[i] != '}' && json[i] != ',')) return out;
    out.members.append(member);
    if (json[i] == '}') break;
    i = skipSpace(json, i + 1);
  }
  out.whole = skipSpace(json, i + 1) == json.size();
  return out;
}

std::optional<QList<JsonMember>> membersOf(QByteArrayView json) {
  std::optional<LeadingMembers> lead = leadingMembersOf(json);
  if (!lead || !lead->whole) return std::nullopt;
  return std::move(lead->members);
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
    // Torn, or spoilt past some point: what can be read before is kept.
    const std::optional<LeadingMembers> lead = leadingMembersOf(file.bytes);
    if (lead && loadSalvaged(path, lead->members, reason, true, now, keepsFirst, result)) return result;
  }
  if (file.state == FileRead::State::TooLarge && loadOversized(path, now, keepsFirst, result)) return result;
  result.problem = keepAsideProblem(reason, path, now, result);
  return result;
}

}  // namespace ValueFile
