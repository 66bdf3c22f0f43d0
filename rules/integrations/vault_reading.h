#pragma once
// Reading the companion household app's vault: the family profiles of
// "famille.md", the titles of the household lists, the completion events each
// profile's "gami-<id>.md" holds, and the key that names one occurrence of a
// task everywhere (side quest, list line, record of what was credited).

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/calendar/vault_task.h"
#include "rules/integrations/side_quest_tick.h"
#include "rules/integrations/vault_activity_event.h"
#include "rules/integrations/vault_profile.h"

namespace VaultReading {

// Only the last lines of an event file count: the companion app only ever
// appends to it.
inline constexpr qsizetype kEventLines = 80;

// One profile per "### <id>" section that has a non-empty heading and a
// "name:" line; "role:" is optional. Lines are trimmed of spaces and tabs
// first; a later "name:" or "role:" replaces an earlier one; lines before the
// first heading are ignored. File order.
QList<VaultProfile> profiles(const QString& contents);

// The "nom:" of a list file's front matter: the lines after a first line
// "---" up to the next "---" (or to the end when it never comes). Absent when
// there is no front matter, no "nom:" line or an empty name.
std::optional<QString> frontMatterListName(const QString& contents);

// The front matter's name, else the file name without its extension with
// "_" and "-" as word breaks, each word capitalised ("courses_de-la-semaine.md"
// -> "Courses De La Semaine"), else "Liste".
QString listTitle(const QString& sourceRel, const std::optional<QString>& contents);

// "<file name>|<task text>|<due day yyyy-MM-dd in zone, or empty>". Only the
// file's last path component counts, so the same task on the same day in two
// children's "Tâches récurrentes.md" has one key.
QString rewardKey(const QString& fileName, const VaultTask& task, const QTimeZone& zone);

// What a task file's text shows of a vault tick (its title and day): ticked
// when a line of that title and day is done, ticked on the tick's day or
// the next (the write may come a moment after the tick), or a repeating
// line of that title has moved past the day; else open while such a line is
// still open; else gone (the line was removed or changed).
SideQuestTick::Trace traceOfTick(const QString& contents, const SideQuestTick& tick, const QTimeZone& zone);

// "- <ISO 8601 time> | <profile id> | <anything> | ... Tâche: <title>": a
// completion by that profile. Nothing for another profile's line, fewer than
// four parts, no "Tâche:" from the fourth part on, or a blank title. A time
// that does not read as an ISO 8601 instant with an offset dates it `now`.
std::optional<VaultActivityEvent> parseGamiTaskLine(const QString& line, const QString& expectedProfileID,
                                                    const QDateTime& now);
// The events of the last kEventLines non-empty lines of a profile's event file, in line order.
QList<VaultActivityEvent> parseGamiTaskEvents(const QString& contents, const QString& profileID,
                                              const QDateTime& now);

// The feed's line for a completed task: the title and a phrase chosen by the
// first keyword it holds, ignoring case and accents ("BAIN", "Baîn" are "bain").
QString rpLine(const QString& title);

}  // namespace VaultReading
