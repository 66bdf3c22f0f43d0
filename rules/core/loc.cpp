#include "rules/core/loc.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>
#include <shared_mutex>

namespace Loc {
namespace {

// The languages with a table in the resources. A language code is only ever
// compared with these names; it never becomes part of a path.
constexpr const char* kCompiledLanguages[] = {"en"};

using Table = QHash<QString, QString>;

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
};

AppLanguage& app() {
  static AppLanguage state;
  return state;
}

thread_local std::optional<QString> scopedLanguage;

}  // namespace

QString currentLanguage() {
  if (scopedLanguage && !scopedLanguage->isEmpty()) return *scopedLanguage;
  {
    std::shared_lock lock(app().mutex);
    if (app().value && !app().value->isEmpty()) return *app().value;
  }
  return QStringLiteral("fr");
}

QString string(const QString& key, const QString& french) {
  const QString language = currentLanguage();
  if (language.startsWith(QLatin1String("fr"))) return french;
  const auto& all = tables();
  const auto table = all.constFind(language);
  if (table == all.constEnd()) return french;
  return table->value(key, french);
}

QString string(const char* key, const char* french) {
  return string(QString::fromUtf8(key), QString::fromUtf8(french));
}

std::optional<QString> appLanguage() {
  std::shared_lock lock(app().mutex);
  return app().value;
}

void setAppLanguage(const std::optional<QString>& language) {
  std::unique_lock lock(app().mutex);
  app().value = language;
}

QStringList availableLanguages() {
  QStringList out;
  for (const char* language : kCompiledLanguages) out.append(QString::fromLatin1(language));
  return out;
}

LanguageScope::LanguageScope(std::optional<QString> language) : previous_(std::move(scopedLanguage)) {
  scopedLanguage = std::move(language);
}

LanguageScope::~LanguageScope() { scopedLanguage = std::move(previous_); }

}  // namespace Loc
