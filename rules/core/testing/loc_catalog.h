#pragma once
// The text keys the sources look up, read from the sources themselves, and
// their comparison with a language table. Only lookups whose key is written
// as a literal are seen: `localized("…")`, `Loc::string("key", "…")` and the
// one- or two-argument helpers a file defines around Loc::string (`loc`,
// `tr`, `text`…). Keys computed at run time are checked where their tables
// live.

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace LocCatalog {

struct Lookup {
  QString key;
  QString french;  // empty when the French is not a literal
  QString file;
  int line = 0;
};

using Table = QHash<QString, QString>;

std::vector<Lookup> scanSource(const QString& source, const QString& file);
// Every .cpp and .h under root, leaving out tests, build folders and tools.
std::vector<Lookup> scanTree(const QString& root);

Table loadTable(const QString& path);
// Keys a JSON object written one entry a line names more than once.
QStringList duplicateKeys(const QString& json);

// The placeholders of a text, sorted: %@, %1$@, %lld, %d, %1, {name}...
QStringList placeholders(const QString& text);

struct Report {
  std::vector<Lookup> missing;                // one per key
  std::vector<Lookup> placeholderMismatches;  // one per key
  Table english;
  QString describe() const;
};

Report check(const std::vector<Lookup>& lookups, const Table& english);

}  // namespace LocCatalog
