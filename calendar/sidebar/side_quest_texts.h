#pragma once
// What the side-quest rows say, worked out without widgets: the due label,
// the subtitle line of each kind of row, the reward preview and its tint,
// the help texts and the symbol of a provider's group.

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include "rules/calendar/display_preferences.h"
#include "rules/calendar/integration_pipeline_item.h"
#include "rules/integrations/todoist_task.h"
#include "rules/quest/quest_display_title.h"

// The colour a row's completion button is drawn in: by priority.
enum class SideQuestTint { primary, amber, ember, primaryBright, faint };

// What a row shows it will pay, before its source says what it pays.
struct SideQuestPreview {
  qint64 xp = 0;
  qint64 gold = 0;
  SideQuestTint tint = SideQuestTint::primary;
  bool operator==(const SideQuestPreview&) const = default;
};

namespace SideQuestTexts {

// "aujourd'hui" or "demain" by calendar day in `zone`; otherwise day and
// abbreviated month in the locale's order ("9 mai", "May 9"), past dates too,
// never a time of day.
QString due(const QDateTime& date, const QDateTime& now, const QTimeZone& zone, const QString& localeName);

// In the both mode the quest name, " · " and `extra`; otherwise `extra`.
QString subtitle(const QuestDisplayTitle& title, const QString& extra, CalendarTitleMode mode);

// Priority 4 and above: ember, 30 XP and 15 gold; 3: amber, 22 and 11;
// anything else: primary, 15 and 8.
SideQuestPreview todoistPreview(qint64 priority);
// A pipeline task previews its own reward with the same tints.
SideQuestPreview pipelinePreview(const IntegrationPipelineItem& item);

// Due label, project · section, "P<n>" from 2 on, joined by " · "; "Todoist"
// when none is there.
QString todoistSubtitle(const TodoistTask& task, const QDateTime& now, const QTimeZone& zone,
                        const QString& localeName);
// The same from the item's start (else its due date), its source label and
// priority; the provider capitalised when none is there.
QString integrationSubtitle(const IntegrationPipelineItem& item, const QDateTime& now, const QTimeZone& zone,
                            const QString& localeName);

// A vault task from a file under "02 - Maison/Listes" (any case or accent)
// is a list item, shown by its plain title.
bool isVaultListItem(const QString& sourceRel);

// The help texts of the tick buttons.
QString reminderHelp(qint64 xp, qint64 gold);
QString vaultHelp(qint64 xp, qint64 gold);
QString todoistHelp(const SideQuestPreview& preview);
QString pipelineHelp(const QString& providerName, qint64 xp, qint64 gold);

// The symbol of a provider's group: "doc.richtext" for Notion,
// "checkmark.square" for Microsoft To Do, "circle.hexagongrid" for Asana,
// "tray.full" for any other.
QString providerIcon(const QString& providerID);

}  // namespace SideQuestTexts
