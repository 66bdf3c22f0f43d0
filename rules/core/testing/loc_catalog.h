#pragma once
// The text keys the sources look up, read from the sources themselves, and
// their comparison with a language table. Only lookups whose key is written
// as a literal are seen: `localized("…")`, `Loc::string("key", "…")` and the
// one- or two-argument helpers a file defines around Loc::string (`loc`,
// `tr`, `text`…). Keys computed at run time are checked where their tables
// live.
//
// Texts that reach the user another way slip past such a list: French
// handed to a helper that keeps it for later, or pieces glued around a
// value. So every literal that reads as French and that no lookup takes is
// noted too ("loose"); it passes only when the table knows it (as a key, or
// the literal before it in a `"key", "French"` row is a key) or when an
// allow-list entry says why it is not the user's to read.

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

// A French literal no lookup takes.
struct Loose {
  QString text;        // joined pieces
  QString pairedWith;  // the literal just before, when only a comma parts them
  QString file;
  int line = 0;
};

// Texts a log, a file format or another program reads, not the user: a
// loose literal in `file` (a path, or a folder ending in "/") starting with
// `text` ("" for every one) passes.
struct Allowed {
  const char* file;
  const char* text;
  const char* why;
};

using Table = QHash<QString, QString>;

struct Scan {
  std::vector<Lookup> lookups;
  std::vector<Loose> loose;
};

Scan scan(const QString& source, const QString& file);
std::vector<Lookup> scanSource(const QString& source, const QString& file);
// Every .cpp and .h under root, leaving out tests, build folders and tools.
Scan scanFiles(const QString& root);
std::vector<Lookup> scanTree(const QString& root);

// The allow-list of the sources of this repository.
const std::vector<Allowed>& allowedLoose();

Table loadTable(const QString& path);
// Keys a JSON object written one entry a line names more than once.
QStringList duplicateKeys(const QString& json);

// The placeholders of a text, sorted: %@, %1$@, %lld, %d, %1, {name}...
QStringList placeholders(const QString& text);

struct Report {
  std::vector<Lookup> missing;                // one per key
  std::vector<Lookup> placeholderMismatches;  // one per key
  std::vector<Loose> untranslated;            // loose French nothing vouches for
  Table english;
  QString describe() const;
  bool clean() const { return missing.empty() && placeholderMismatches.empty() && untranslated.empty(); }
};

Report check(const std::vector<Lookup>& lookups, const Table& english);
Report check(const Scan& scan, const Table& english, const std::vector<Allowed>& allowed);

}  // namespace LocCatalog
