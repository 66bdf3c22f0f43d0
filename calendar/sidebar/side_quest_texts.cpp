#include "calendar/sidebar/side_quest_texts.h"

#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QStringList>

#include "rules/core/capitalized_words.h"
#include "rules/core/date_skeleton.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"

namespace SideQuestTexts {
namespace {

const QString kDot = QStringLiteral(" · ");

// The locale and its pattern for day and short month, asked of ICU once per
// locale.
struct DayMonth {
  QLocale locale;
  QString pattern;
};

// Returns a copy on purpose: once the lock is released another thread may insert and rehash the
// table, which would leave a reference dangling.
DayMonth dayMonth(const QString& localeName) {
  static QMutex lock;
  static QHash<QString, DayMonth> known;
  QMutexLocker locked(&lock);
  auto it = known.find(localeName);
  if (it == known.end())
    it = known.insert(localeName,
                      {QLocale(localeName), DateSkeleton::pattern(QStringLiteral("d MMM"), localeName)});
  return *it;
}

QString priorityPart(qint64 priority) { return QStringLiteral("P") + QString::number(priority); }

// The scale is open at both ends: 7 is ember like 4, and 0 or a negative number is primary like 1.
SideQuestTint tintOf(qint64 priority) {
  if (priority >= 4) return SideQuestTint::ember;
  if (priority == 3) return SideQuestTint::amber;
  return SideQuestTint::primary;
}

QString joinedOr(const QStringList& parts, const QString& fallback) {
  return parts.isEmpty() ? fallback : parts.join(kDot);
}

}  // namespace

QString due(const QDateTime& date, const QDateTime& now, const QTimeZone& zone, const QString& localeName) {
  // Both instants are moved to `zone` before their time is dropped, because the day depends on it:
  // 22:30 UTC on 30 June is already 1 July in Paris.
  const QDate day = date.toTimeZone(zone).date();
  const QDate today = now.toTimeZone(zone).date();
  if (day == today) return Loc::string("sideQuests.today", "aujourd'hui");
  if (day == today.addDays(1)) return Loc::string("sideQuests.tomorrow", "demain");
  const DayMonth format = dayMonth(localeName);
  return format.locale.toString(day, format.pattern);
}

QString subtitle(const QuestDisplayTitle& title, const QString& extra, CalendarTitleMode mode) {
  return mode == CalendarTitleMode::both ? title.questName + kDot + extra : extra;
}

SideQuestPreview todoistPreview(qint64 priority) {
  const SideQuestTint tint = tintOf(priority);
  // The switch has no default, so a compiler can warn when a tint is added. tintOf() yields only
  // the first three; the others share the lowest reward.
  switch (tint) {
    case SideQuestTint::ember:
      return {30, 15, tint};
    case SideQuestTint::amber:
      return {22, 11, tint};
    case SideQuestTint::primary:
    case SideQuestTint::primaryBright:
    case SideQuestTint::faint:
      break;
  }
  return {15, 8, tint};
}

SideQuestPreview pipelinePreview(const IntegrationPipelineItem& item) {
  return {item.rpg.xp, item.rpg.gold, tintOf(item.priority)};
}

QString todoistSubtitle(const TodoistTask& task, const QDateTime& now, const QTimeZone& zone,
                        const QString& localeName) {
  QStringList parts;
  if (task.due) parts << due(*task.due, now, zone, localeName);
  if (const QString source = task.sourceLabel(); !source.isEmpty()) parts << source;
  if (task.priority >= 2) parts << priorityPart(task.priority);
  return joinedOr(parts, QStringLiteral("Todoist"));
}

QString integrationSubtitle(const IntegrationPipelineItem& item, const QDateTime& now, const QTimeZone& zone,
                            const QString& localeName) {
  QStringList parts;
  // The start wins over the due date when both are set; with neither, no date part is added.
  if (const auto date = item.startsAt ? item.startsAt : item.dueAt)
    parts << due(*date, now, zone, localeName);
  if (!item.sourceLabel.isEmpty()) parts << item.sourceLabel;
  if (item.priority >= 2) parts << priorityPart(item.priority);
  return joinedOr(parts, Text::capitalizedWords(item.provider));
}

bool isVaultListItem(const QString& sourceRel) {
  // The needle has to be written as fold() leaves text, in lower case and without accents, or it
  // would never match. It may occur anywhere in the path, so the folder can lie below others.
  return Text::fold(sourceRel).contains(QStringLiteral("02 - maison/listes"));
}

QString reminderHelp(qint64 xp, qint64 gold) {
  return Loc::string("sideQuests.reminderHelp", "Coche cette quête — +%1 XP, +%2 or").arg(xp).arg(gold);
}

QString vaultHelp(qint64 xp, qint64 gold) {
  return Loc::string("sideQuests.vaultHelp",
                     "Coche cette tâche du coffre — +%1 XP, +%2 or (sans modifier le fichier)")
      .arg(xp)
      .arg(gold);
}

QString todoistHelp(const SideQuestPreview& preview) {
  return Loc::string("sideQuests.todoistHelp", "Cocher dans Todoist — +%1 XP, +%2 or")
      .arg(preview.xp)
      .arg(preview.gold);
}

QString pipelineHelp(const QString& providerName, qint64 xp, qint64 gold) {
  // The three-argument arg() fills all the markers in one pass, so a "%2" inside a provider's name
  // would stay as it is.
  return Loc::string("sideQuests.pipelineHelp", "Cocher dans %1 — +%2 XP, +%3 or")
      .arg(providerName, QString::number(xp), QString::number(gold));
}

QString providerIcon(const QString& providerID) {
  // Identifiers are compared exactly, case included: "Notion" gets the general tray symbol.
  if (providerID == QLatin1String("notion")) return QStringLiteral("doc.richtext");
  if (providerID == QLatin1String("microsoft-todo")) return QStringLiteral("checkmark.square");
  if (providerID == QLatin1String("asana")) return QStringLiteral("circle.hexagongrid");
  return QStringLiteral("tray.full");
}

}  // namespace SideQuestTexts
