/*
 * Turns a key and its French literal into the text for the language in force: the thread's scope,
 * then the thread's copy of the application language, then "fr". A key absent from a language's
 * table falls back to French and is noted, in the list the thread is gathering if there is one,
 * otherwise in the process-wide recording when one is active. Gathered misses travel with the text
 * or table built, and noteMissing reports them later. Each change of the application language
 * bumps a generation, which tells every thread to refresh its copy at its next read.
 */
#include "rules/core/loc.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <atomic>
#include <iterator>
#include <mutex>
#include <shared_mutex>

#include "rules/core/french_text.h"
#include "rules/core/per_language.h"

namespace Loc {
namespace {

// The languages with a table in the resources. A language code is only ever
// compared with these names; it never becomes part of a path.
constexpr const char* kCompiledLanguages[] = {"en"};
// French is table 0 and has no file, hence the extra one. Adding a language above without raising
// kTableCount stops the build.
static_assert(std::size(kCompiledLanguages) + 1 == kTableCount);

using Table = QHash<QString, QString>;

// A file that cannot be opened or parsed gives an empty table, so lookups in that language fall
// back to French and count as misses.
Table loadTable(const char* language) {
  Table table;
  QFile file(QStringLiteral(":/ambrel/i18n/%1.json").arg(QLatin1String(language)));
  if (!file.open(QIODevice::ReadOnly)) return table;
  const QJsonObject entries = QJsonDocument::fromJson(file.readAll()).object();
  for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
    if (it->isString()) table.insert(it.key(), it->toString());
  }
  return table;
}

// Loaded once, on first use from whichever thread, and never changed after.
const QHash<QString, Table>& tables() {
  static const QHash<QString, Table> all = [] {
    QHash<QString, Table> out;
    for (const char* language : kCompiledLanguages)
      out.insert(QString::fromLatin1(language), loadTable(language));
    return out;
  }();
  return all;
}

struct AppLanguage {
  std::shared_mutex mutex;
  std::optional<QString> value;
  // Bumped at every write, so that readers keep their own copy between
  // writes instead of taking the lock at every lookup.
  std::atomic<quint64> generation{1};
};

// A function-local static is built on first use, so a lookup made during another file's static
// initialisation finds it ready.
AppLanguage& app() {
  static AppLanguage state;
  return state;
}

thread_local std::optional<QString> scopedLanguage;

struct Misses {
  std::mutex mutex;
  QList<std::pair<QString, QString>> entries;
  QSet<QString> keys;
};
// Null except while a MissingKeys lives; its constructor allocates the record and its destructor
// deletes it.
std::atomic<Misses*> recording{nullptr};
// The misses of the table this thread is building, if it builds one.
thread_local QList<std::pair<QString, QString>>* building = nullptr;

// Gathers this thread's misses into a list while alive.
class Gathering {
 public:
  // Keeps the list that was in force, so a gathering nested in another puts the outer one back
  // when it ends.
  explicit Gathering(QList<std::pair<QString, QString>>* into) : outer_(std::exchange(building, into)) {}
  ~Gathering() { building = outer_; }
  Gathering(const Gathering&) = delete;
  Gathering& operator=(const Gathering&) = delete;

 private:
  QList<std::pair<QString, QString>>* outer_;
};

void noteMiss(const QString& key, const QString& french) {
  // What a table notes while it is built is reported when it is handed out.
  if (building) {
    // Compares the whole pair, so one key met with two French texts is kept twice here; the
    // recording below keeps the first French of each key.
    if (!building->contains(std::pair(key, french))) building->append({key, french});
    return;
  }
  Misses* misses = recording.load(std::memory_order_acquire);
  if (!misses) return;
  std::lock_guard lock(misses->mutex);
  if (misses->keys.contains(key)) return;
  misses->keys.insert(key);
  misses->entries.append({key, french});
}

// This thread's copy of the application language, and the write it reflects.
thread_local quint64 seenGeneration = 0;
// The seen generation starts at 0 and the shared one at 1, so a thread's first read always takes a
// copy.
thread_local std::optional<QString> seenAppLanguage;

const std::optional<QString>& appLanguageSnapshot() {
  if (app().generation.load(std::memory_order_acquire) != seenGeneration) {
    std::shared_lock lock(app().mutex);
    seenAppLanguage = app().value;
    // A relaxed load is enough: setAppLanguage bumps the generation while holding the lock
    // exclusively, so under the shared lock the value and the number belong together.
    seenGeneration = app().generation.load(std::memory_order_relaxed);
  }
  return seenAppLanguage;
}

}  // namespace

QString currentLanguage() {
  if (scopedLanguage && !scopedLanguage->isEmpty()) return *scopedLanguage;
  const std::optional<QString>& application = appLanguageSnapshot();
  if (application && !application->isEmpty()) return *application;
  return QStringLiteral("fr");
}

// The index buildInTable accepts: 0 for French, 1 for "en". A language without a table, such as
// "de", gives 0 because its texts come out in French anyway.
qsizetype tableIndex() {
  const QString language = currentLanguage();
  if (language.startsWith(QLatin1String("fr"))) return 0;
  for (qsizetype n = 0; n < qsizetype(std::size(kCompiledLanguages)); ++n) {
    if (language == QLatin1String(kCompiledLanguages[n])) return n + 1;
  }
  return 0;
}

QList<std::pair<QString, QString>> buildInTable(qsizetype index, const std::function<void()>& build) {
  QList<std::pair<QString, QString>> missing;
  // Misses go to the returned list instead of the recording, and the scope below fixes the
  // language whatever the caller has in force. Both end on return.
  const Gathering gathering(&missing);
  const LanguageScope language(index == 0 ? QStringLiteral("fr")
                                          : QString::fromLatin1(kCompiledLanguages[index - 1]));
  build();
  return missing;
}

void noteMissing(const QList<std::pair<QString, QString>>& keys) {
  // A table built from another one carries its misses too.
  if (!building && !recording.load(std::memory_order_acquire)) return;
  for (const auto& [key, french] : keys) noteMiss(key, french);
}

// Looks the text up once and keeps its misses beside it instead of reporting them at that moment.
KeptText::KeptText(const QString& key, const QString& french) {
  const Gathering gathering(&missing_);
  text_ = string(key, french);
}

QString string(const QString& key, const QString& french) {
  const QString language = currentLanguage();
  if (language.startsWith(QLatin1String("fr"))) return FrenchText::withNoBreakSpaces(french);
  const auto& all = tables();
  const auto table = all.constFind(language);
  // A language without any table is not a miss; only a key absent from an existing table is noted.
  if (table == all.constEnd()) return FrenchText::withNoBreakSpaces(french);
  const auto entry = table->constFind(key);
  if (entry == table->constEnd()) {
    noteMiss(key, french);
    return FrenchText::withNoBreakSpaces(french);
  }
  return *entry;
}

QString string(const char* key, const char* french) {
  return string(QString::fromUtf8(key), QString::fromUtf8(french));
}

QString text(const char* french) { return string(french, french); }

QString plural(const char* key, qint64 count, const char* frenchOne, const char* frenchOther) {
  const bool french = currentLanguage().startsWith(QLatin1String("fr"));
  // French counts -1, 0 and 1 as singular, other languages only -1 and 1: for 0, French reads
  // key.one and English key.other.
  const bool one = french ? (count >= -1 && count <= 1) : (count == 1 || count == -1);
  return string(QString::fromUtf8(key) + (one ? QLatin1String(".one") : QLatin1String(".other")),
                QString::fromUtf8(one ? frenchOne : frenchOther));
}

std::optional<QString> appLanguage() {
  std::shared_lock lock(app().mutex);
  return app().value;
}

void setAppLanguage(const std::optional<QString>& language) {
  std::unique_lock lock(app().mutex);
  app().value = language;
  // Bumped after the value is stored and before the lock is released, so a thread that sees the
  // new number waits for the lock and then copies the new value.
  app().generation.fetch_add(1, std::memory_order_release);
}

QStringList availableLanguages() {
  QStringList out;
  for (const char* language : kCompiledLanguages) out.append(QString::fromLatin1(language));
  return out;
}

MissingKeys::MissingKeys() { recording.store(new Misses, std::memory_order_release); }

MissingKeys::~MissingKeys() { delete recording.exchange(nullptr, std::memory_order_acq_rel); }

QList<std::pair<QString, QString>> MissingKeys::entries() const {
  Misses* misses = recording.load(std::memory_order_acquire);
  std::lock_guard lock(misses->mutex);
  return misses->entries;
}

QString MissingKeys::describe() const {
  const auto quoted = [](const QString& text) {
    // Wraps the text in an array to get JSON's own escaping, then drops the two brackets: ["a"]
    // becomes "a" with its quotes.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
  };
  QString out;
  for (const auto& [key, french] : entries())
    out +=
        QStringLiteral("  ") + quoted(key) + QStringLiteral(": \"\",    French: ") + quoted(french) + u'\n';
  return out;
}

// The old binding is moved out before the new one is stored. Scopes must therefore end in reverse
// order, on the thread that opened them.
LanguageScope::LanguageScope(std::optional<QString> language) : previous_(std::move(scopedLanguage)) {
  scopedLanguage = std::move(language);
}

LanguageScope::~LanguageScope() { scopedLanguage = std::move(previous_); }

}  // namespace Loc
