#include "rules/core/testing/loc_catalog.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>

namespace LocCatalog {
namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdent(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

const QSet<QString>& charPrefixes() {
  static const QSet<QString> prefixes{QStringLiteral("u"), QStringLiteral("U"), QStringLiteral("L"),
                                      QStringLiteral("u8")};
  return prefixes;
}

// A reader over one source file that steps over comments and literals.
class Reader {
 public:
  explicit Reader(const QString& text) : s_(text) {}

  qsizetype pos = 0;
  bool atEnd() const { return pos >= s_.size(); }
  QChar at(qsizetype i) const { return i < s_.size() ? s_.at(i) : QChar(); }

  void skipSpaceAndComments() {
    while (!atEnd()) {
      if (at(pos).isSpace()) {
        ++pos;
      } else if (at(pos) == u'/' && at(pos + 1) == u'/') {
        while (!atEnd() && at(pos) != u'\n') ++pos;
      } else if (at(pos) == u'/' && at(pos + 1) == u'*') {
        const qsizetype end = s_.indexOf(QLatin1String("*/"), pos + 2);
        pos = end < 0 ? s_.size() : end + 2;
      } else {
        return;
      }
    }
  }

  // The length of a string literal's prefix (u8, u, U, L, R and their
  // combinations) when a literal starts here, else -1.
  qsizetype literalPrefix() const {
    static const char* const prefixes[] = {"u8R", "uR", "UR", "LR", "R", "u8", "u", "U", "L", ""};
    for (const char* p : prefixes) {
      const auto n = qsizetype(qstrlen(p));
      if (s_.mid(pos, n) == QLatin1String(p) && at(pos + n) == u'"') return n;
    }
    return -1;
  }

  // Reads one string literal (pos at its prefix) and returns its text.
  QString readLiteral() {
    const qsizetype prefix = literalPrefix();
    const bool raw = prefix > 0 && at(pos + prefix - 1) == u'R';
    pos += prefix + 1;
    QString out;
    if (raw) {
      const qsizetype open = s_.indexOf(u'(', pos);
      const QString close = u')' + s_.mid(pos, open - pos) + u'"';
      const qsizetype end = s_.indexOf(close, open);
      out = s_.mid(open + 1, end - open - 1);
      pos = end < 0 ? s_.size() : end + close.size();
      return out;
    }
    while (!atEnd() && at(pos) != u'"') {
      QChar c = at(pos++);
      if (c == u'\\') {
        const QChar e = at(pos++);
        switch (e.unicode()) {
          case 'n':
            c = u'\n';
            break;
          case 't':
            c = u'\t';
            break;
          case 'r':
            c = u'\r';
            break;
          case '0':
            c = QChar(0);
            break;
          default:
            c = e;
        }
      }
      out += c;
    }
    ++pos;
    return out;
  }

  void skipCharLiteral() {
    ++pos;
    while (!atEnd() && at(pos) != u'\'') pos += at(pos) == u'\\' ? 2 : 1;
    ++pos;
  }

  // A name such as `Loc::string` or `::Loc::string`.
  QString readName() {
    const qsizetype start = pos;
    while (!atEnd()) {
      if (isIdent(at(pos))) {
        ++pos;
      } else if (at(pos) == u':' && at(pos + 1) == u':' && isIdentStart(at(pos + 2))) {
        pos += 2;
      } else {
        break;
      }
    }
    QString name = s_.mid(start, pos - start);
    return name;
  }

  // Literal text at pos, through joined pieces and the usual QString wrappers;
  // nothing when the argument is not a literal alone.
  std::optional<QString> readLiteralArgument() {
    static const QStringList wrappers = {QStringLiteral("QStringLiteral"),
                                         QStringLiteral("QString::fromUtf8"), QStringLiteral("QLatin1String"),
                                         QStringLiteral("QString")};
    skipSpaceAndComments();
    int opened = 0;
    while (isIdentStart(at(pos)) && literalPrefix() < 0) {
      const qsizetype save = pos;
      const QString name = readName();
      skipSpaceAndComments();
      if (!wrappers.contains(name) || at(pos) != u'(') {
        pos = save;
        return std::nullopt;
      }
      ++pos;
      ++opened;
      skipSpaceAndComments();
    }
    if (literalPrefix() < 0) return std::nullopt;
    QString text;
    while (literalPrefix() >= 0) {
      text += readLiteral();
      skipSpaceAndComments();
    }
    for (; opened > 0; --opened) {
      if (at(pos) != u')') return std::nullopt;
      ++pos;
      skipSpaceAndComments();
    }
    if (at(pos) != u',' && at(pos) != u')') return std::nullopt;
    return text;
  }

  // Steps over one argument of a call, to the comma or parenthesis that
  // ends it.
  void skipArgument() {
    int depth = 0;
    while (!atEnd()) {
      skipSpaceAndComments();
      const QChar c = at(pos);
      if (literalPrefix() >= 0) {
        readLiteral();
      } else if (c == u'\'') {
        skipCharLiteral();
      } else if (depth == 0 && (c == u',' || c == u')')) {
        return;
      } else {
        depth += (c == u'(' || c == u'[' || c == u'{') ? 1 : (c == u')' || c == u']' || c == u'}') ? -1 : 0;
        ++pos;
      }
    }
  }

  int lineOf(qsizetype at) const { return int(s_.left(at).count(u'\n')) + 1; }

 private:
  const QString& s_;
};

// Where a call's literal arguments are looked up: the argument that is the
// key, and the one that is the French (the same one for a French-keyed text).
struct Use {
  int key = 0;
  int french = 0;
  const char* suffix = "";  // added to the key: a counted text's form
};
using Helpers = QHash<QString, QList<Use>>;

// The helpers a file defines that hand one of their parameters to a lookup
// (`localized(p)`, `Loc::string(p, q)` or another such helper): a literal in
// that place at a call is a key the code looks up.
void findHelpers(const QString& source, Helpers& helpers) {
  static const QRegularExpression definition(
      QStringLiteral(R"(\b(\w+)\s*\(([^(){};]*)\)\s*(?:const\s*)?(?:override\s*)?\{)"));
  static const QSet<QString> keywords{QStringLiteral("if"),    QStringLiteral("for"),
                                      QStringLiteral("while"), QStringLiteral("switch"),
                                      QStringLiteral("catch"), QStringLiteral("return")};
  static const QRegularExpression parameterName(QStringLiteral(R"((\w+)\s*(?:=.*)?$)"));
  for (auto it = definition.globalMatch(source); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (keywords.contains(m.captured(1)) || m.captured(2).trimmed().isEmpty()) continue;
    QStringList names;
    for (const QString& parameter : m.captured(2).split(u',')) {
      const QRegularExpressionMatch p = parameterName.match(parameter.trimmed());
      names << (p.hasMatch() ? p.captured(1) : QString());
    }
    // The body, braces counted (strings holding braces are rare enough here).
    qsizetype end = m.capturedEnd(0);
    for (int depth = 1; end < source.size() && depth > 0; ++end)
      depth += source.at(end) == u'{' ? 1 : source.at(end) == u'}' ? -1 : 0;
    const QString body = source.mid(m.capturedEnd(0), end - m.capturedEnd(0));
    QList<Use> uses;
    for (int i = 0; i < names.size(); ++i) {
      if (names.at(i).isEmpty()) continue;
      const QString n = QRegularExpression::escape(names.at(i));
      const QRegularExpression single(QStringLiteral(R"((?<![\w.>])(?:localized|loc|tr)\(\s*)") + n +
                                      QStringLiteral(R"(\s*\))"));
      const QRegularExpression keyed(QStringLiteral(R"(Loc::string\(\s*)") + n +
                                     QStringLiteral(R"(\s*,\s*(?:QString::fromUtf8\(\s*)?(\w+))"));
      if (body.contains(single)) uses.append({i, i});
      const QRegularExpressionMatch k = keyed.match(body);
      if (k.hasMatch()) uses.append({i, int(names.indexOf(k.captured(1)))});
    }
    if (!uses.isEmpty() && !helpers.contains(m.captured(1))) helpers.insert(m.captured(1), uses);
  }
}

// French letters and marks that English text does not carry: a literal with
// one of them is a text a French reader reads.
bool readsFrench(const QString& text) {
  static const QRegularExpression french(QStringLiteral("[àâçéèêëîïôûùüœæÀÂÇÉÈÊÎÔÛŒ«»]"));
  return text.contains(french);
}

// What lies between a literal and the one before it when the two are a key
// and its French in a table row: `"key", "French"`, wrappers allowed.
bool joinsPair(const QString& between) {
  static const QRegularExpression pair(QStringLiteral(
      R"(^\s*\)?\s*,\s*(?:(?:QStringLiteral|QString::fromUtf8|QLatin1String|QString)\s*\()?\s*$)"));
  return pair.match(between).hasMatch();
}

}  // namespace

Scan scan(const QString& source, const QString& file) {
  Helpers helpers{{QStringLiteral("localized"), {{0, 0}}},
                  {QStringLiteral("Loc::string"), {{0, 1}}},
                  {QStringLiteral("Loc::text"), {{0, 0}}},
                  {QStringLiteral("::Loc::string"), {{0, 1}}},
                  {QStringLiteral("Loc::plural"), {{0, 2, ".one"}, {0, 3, ".other"}}}};
  findHelpers(source, helpers);

  Scan out;
  Reader r(source);
  QChar previous;  // the last character of code before the current name
  QString lastLiteral;
  qsizetype lastLiteralEnd = -1;
  while (true) {
    r.skipSpaceAndComments();
    if (r.atEnd()) break;
    const QChar c = r.at(r.pos);
    if (r.literalPrefix() >= 0) {
      // A literal no lookup takes as its key or French, joined pieces and all.
      const qsizetype start = r.pos;
      QString text;
      qsizetype end = r.pos;
      while (r.literalPrefix() >= 0) {
        text += r.readLiteral();
        end = r.pos;
        r.skipSpaceAndComments();
      }
      r.pos = end;
      const QString pairedWith =
          lastLiteralEnd >= 0 && joinsPair(source.mid(lastLiteralEnd, start - lastLiteralEnd)) ? lastLiteral
                                                                                               : QString();
      if (readsFrench(text)) out.loose.push_back({text, pairedWith, file, r.lineOf(start)});
      lastLiteral = text;
      lastLiteralEnd = end;
      previous = u'"';
      continue;
    }
    if (c == u'\'' && !(isIdent(previous))) {
      r.skipCharLiteral();
      previous = u'\'';
      continue;
    }
    if (!isIdentStart(c) && !(c == u':' && r.at(r.pos + 1) == u':')) {
      previous = c;
      ++r.pos;
      continue;
    }
    const qsizetype start = r.pos;
    const bool member = previous == u'.' || (previous == u'>' && r.at(start - 2) == u'-');
    const QString name = c == u':' ? (r.pos += 2, QStringLiteral("::") + r.readName()) : r.readName();
    previous = r.at(r.pos - 1);
    // A prefixed character literal (u'|', U'x', L'x', u8'x'): without this the
    // quote would read as a digit separator and the scan would lose its place.
    if (r.at(r.pos) == u'\'' && charPrefixes().contains(name)) {
      r.skipCharLiteral();
      previous = u'\'';
      continue;
    }
    const auto helper = helpers.constFind(name);
    if (member || helper == helpers.constEnd()) continue;
    const qsizetype afterName = r.pos;
    r.skipSpaceAndComments();
    if (r.at(r.pos) != u'(') {
      r.pos = afterName;
      continue;
    }
    ++r.pos;
    // Only the arguments up to the last one a lookup uses are read; the scan
    // goes on from there, so that calls nested in later arguments are seen.
    int needed = 0;
    for (const Use& use : *helper) needed = std::max({needed, use.key + 1, use.french + 1});
    QList<std::optional<QString>> arguments;
    const auto used = [&](qsizetype index) {
      return std::any_of(helper->begin(), helper->end(),
                         [&](const Use& use) { return use.key == index || use.french == index; });
    };
    while (arguments.size() < needed) {
      const qsizetype argument = r.pos;
      if (!used(arguments.size())) {
        r.skipArgument();
        arguments.append(QString());
      } else {
        arguments.append(r.readLiteralArgument());
      }
      if (!arguments.last()) {
        // Not a literal alone (a text built from pieces, a variable): the
        // scan reads it again, so that its literal pieces count as loose.
        r.pos = argument;
        break;
      }
      if (r.at(r.pos) != u',') break;
      ++r.pos;
    }
    for (const Use& use : *helper) {
      if (use.key >= arguments.size() || !arguments.at(use.key)) continue;
      const QString french = use.french >= 0 && use.french < arguments.size()
                                 ? arguments.at(use.french).value_or(QString())
                                 : QString();
      out.lookups.push_back(
          {*arguments.at(use.key) + QString::fromLatin1(use.suffix), french, file, r.lineOf(start)});
    }
    lastLiteralEnd = -1;
  }
  return out;
}

std::vector<Lookup> scanSource(const QString& source, const QString& file) {
  return scan(source, file).lookups;
}

Scan scanFiles(const QString& root) {
  Scan out;
  QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  QStringList files;
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = path.mid(root.size() + 1);
    if (relative.startsWith(QLatin1String("build")) || relative.startsWith(u'.') ||
        relative.endsWith(QLatin1String("_test.cpp")) || relative.contains(QLatin1String("/testing/")))
      continue;
    files << relative;
  }
  files.sort();
  for (const QString& relative : files) {
    QFile file(root + u'/' + relative);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const Scan found = scan(QString::fromUtf8(file.readAll()), relative);
    out.lookups.insert(out.lookups.end(), found.lookups.begin(), found.lookups.end());
    out.loose.insert(out.loose.end(), found.loose.begin(), found.loose.end());
  }
  return out;
}

std::vector<Lookup> scanTree(const QString& root) { return scanFiles(root).lookups; }

Table loadTable(const QString& path) {
  QFile file(path);
  Table table;
  if (!file.open(QIODevice::ReadOnly)) return table;
  const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
  for (auto it = object.constBegin(); it != object.constEnd(); ++it) table.insert(it.key(), it->toString());
  return table;
}

QStringList duplicateKeys(const QString& json) {
  static const QRegularExpression entry(QStringLiteral(R"(^\s*("(?:[^"\\]|\\.)*")\s*:)"),
                                        QRegularExpression::MultilineOption);
  QSet<QString> seen;
  QStringList out;
  for (auto it = entry.globalMatch(json); it.hasNext();) {
    const QString quoted = it.next().captured(1);
    const QString key =
        QJsonDocument::fromJson(QStringLiteral("[%1]").arg(quoted).toUtf8()).array().at(0).toString();
    if (seen.contains(key) && !out.contains(key)) out << key;
    seen.insert(key);
  }
  return out;
}

QStringList placeholders(const QString& text) {
  static const QRegularExpression pattern(
      QStringLiteral(R"(%(?:\d+\$)?(?:@|lld|ld|llu|lu|d|i|u|s|f|\.\d+f)|%L?\d+|\{\w+\})"));
  QStringList out;
  for (auto it = pattern.globalMatch(text); it.hasNext();) out << it.next().captured(0);
  out.sort();
  return out;
}

Report check(const std::vector<Lookup>& lookups, const Table& english) {
  Report report;
  report.english = english;
  QSet<QString> seen;
  for (const Lookup& lookup : lookups) {
    if (seen.contains(lookup.key)) continue;
    seen.insert(lookup.key);
    const auto entry = english.constFind(lookup.key);
    if (entry == english.constEnd())
      report.missing.push_back(lookup);
    else if (!lookup.french.isEmpty() && placeholders(lookup.french) != placeholders(*entry))
      report.placeholderMismatches.push_back(lookup);
  }
  return report;
}

Report check(const Scan& scan, const Table& english, const std::vector<Allowed>& allowed) {
  Report report = check(scan.lookups, english);
  const auto isAllowed = [&](const Loose& loose) {
    for (const Allowed& a : allowed) {
      const QString file = QString::fromUtf8(a.file);
      const bool inFile = file.endsWith(u'/') ? loose.file.startsWith(file) : loose.file == file;
      if (inFile && loose.text.startsWith(QString::fromUtf8(a.text))) return true;
    }
    return false;
  };
  for (const Loose& loose : scan.loose) {
    if (english.contains(loose.text) || (!loose.pairedWith.isEmpty() && english.contains(loose.pairedWith)))
      continue;
    if (!isAllowed(loose)) report.untranslated.push_back(loose);
  }
  return report;
}

QString Report::describe() const {
  // Plain concatenation: the texts hold %1 and the like, which QString::arg
  // would replace.
  const auto quoted = [](const QString& text) {
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
  };
  const auto place = [](const Lookup& l) { return l.file + u':' + QString::number(l.line); };
  QString out;
  if (!missing.empty()) {
    out += QString::number(missing.size()) +
           QStringLiteral(
               " text keys the code looks up have no English in resources/i18n/en.json. Add these entries "
               "(write the English in place of \"\", with the French's placeholders; the place of the lookup "
               "and the French follow each line):\n");
    for (const Lookup& l : missing)
      out += QStringLiteral("  ") + quoted(l.key) + QStringLiteral(": \"\",    <- ") + place(l) +
             QStringLiteral("  French: ") + quoted(l.french) + u'\n';
  }
  if (!placeholderMismatches.empty()) {
    out += QString::number(placeholderMismatches.size()) +
           QStringLiteral(" English entries differ from the French in their placeholders; mend them:\n");
    for (const Lookup& l : placeholderMismatches) {
      const QString english = this->english.value(l.key);
      out += QStringLiteral("  ") + quoted(l.key) + QStringLiteral(" (") + place(l) +
             QStringLiteral(")\n    French  ") + quoted(l.french) + QStringLiteral("  [") +
             placeholders(l.french).join(u' ') + QStringLiteral("]\n    English ") + quoted(english) +
             QStringLiteral("  [") + placeholders(english).join(u' ') + QStringLiteral("]\n");
    }
  }
  if (!untranslated.empty()) {
    out += QString::number(untranslated.size()) +
           QStringLiteral(
               " French texts reach no lookup, or reach it built from pieces: pass each whole through "
               "Loc::string/localized with its English in resources/i18n/en.json, or, when no user reads "
               "it (a log, a file format), name it in the allow-list of rules/core/testing:\n");
    for (const Loose& l : untranslated)
      out += QStringLiteral("  ") + l.file + u':' + QString::number(l.line) + QStringLiteral("  ") +
             quoted(l.text) + u'\n';
  }
  return out;
}

}  // namespace LocCatalog
