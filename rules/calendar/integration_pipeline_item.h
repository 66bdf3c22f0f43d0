#pragma once
// One piece of outside work in the integration pipeline (a task or a
// calendar event of a linked service), as the backend sends it, and the
// views of it the calendar reads.

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>

#include "rules/calendar/google_calendar_event_target.h"
#include "rules/calendar/integration_calendar_event.h"
#include "rules/calendar/integration_pipeline_action.h"
#include "rules/calendar/integration_pipeline_rpg.h"
#include "rules/calendar/integration_platform_support.h"
#include "rules/core/date_interval.h"
#include "rules/integrations/vault_side_quest.h"
#include "rules/quest/day_event.h"
#include "rules/quest/quest.h"
#include "rules/quest/quest_display_title.h"
#include "rules/quest/rpg_mode.h"

struct IntegrationPipelineItem {
  QString id;
  QString provider;  // "google-calendar", "microsoft-calendar", "linear", ... any other value is kept
  QString providerItemId;
  QString kind;  // "calendar" or "task"
  QString title;
  std::optional<QString> notes;
  std::optional<QString> url;  // a valid URL, as sent
  QString status;              // "open" and "scheduled" are acted on
  qint64 priority = 0;
  std::optional<QDateTime> dueAt;
  std::optional<QDateTime> startsAt;
  std::optional<QDateTime> endsAt;
  std::optional<qint64> durationMin;
  std::optional<QString> projectName;
  std::optional<QString> sectionName;
  std::optional<QString> teamName;
  std::optional<QString> assigneeName;
  QStringList labels;  // "Toute la journée" marks an all-day calendar item
  std::optional<QDateTime> updatedAt;
  QString sourceLabel;  // may be empty; names the calendar of a calendar item
  qint64 automationScore = 0;
  QStringList placements;  // "calendar.grid", "calendar.sideQuests"
  std::optional<IntegrationPlatformSupport> platformSupport;
  IntegrationPipelineRPG rpg;
  QList<IntegrationPipelineAction> actions;
  std::optional<IntegrationCalendarEvent> calendarEvent;

  bool operator==(const IntegrationPipelineItem&) const = default;

  // Decodes strictly. Dates are read as the backend writes them; a bare day is
  // local midnight in `zone`. A date nothing reads fails with "Invalid
  // integration date: <text>".
  static IntegrationPipelineItem decode(const QJsonValue& value, const QString& path, const QTimeZone& zone);

  // A calendar item on the calendar grid, open or scheduled.
  bool isGridCalendarItem() const;
  // startsAt, else dueAt.
  std::optional<QDateTime> start() const;
  // The day event of a grid calendar item with a start, else nothing. All-day
  // days are those of `zone`.
  std::optional<DayEvent> asCalendarDayEvent(const QTimeZone& zone) const;
  // When that day event runs, without building it.
  std::optional<DateInterval> dayEventSpan(const QTimeZone& zone) const;
  // Labelled "Toute la journée".
  bool isAllDay() const;
  // The Google event behind a Google Calendar item that carries its identity.
  std::optional<GoogleCalendarEventTarget> googleTarget() const;

  // "integration:<provider>:<sourceLabel>" (the provider again when the label is empty).
  QString integrationCalendarID() const;
  QString providerName() const;
  static QString providerColorHex(const QString& provider);

  // The first action of that kind, in the order sent, whole (with or without
  // a method and an href).
  std::optional<IntegrationPipelineAction> completeAction() const;
  std::optional<IntegrationPipelineAction> deletionAction() const;

  // The item, whatever its kind or status, as the side quest
  // "pipeline:<id>" of the kingdom's lists, due at its start.
  VaultSideQuest asVaultSideQuest() const;
  // The quest name and trimmed title under which a pipeline task shows: the
  // quest "integration:<provider>:<providerItemId>" forged from the title at
  // `start` (else the item's start, else `now`) for `durationMin` (else the
  // item's, else 45) minutes in `mode`, days counted in `zone`.
  QuestDisplayTitle questDisplayTitle(const std::optional<QDateTime>& start,
                                      const std::optional<qint64>& durationMin, RPGMode mode,
                                      const QDateTime& now, const QTimeZone& zone) const;
  // The mode named by the text stored under "rpg_mode" (absent counts as
  // empty); heroicPapa when it names none.
  static RPGMode currentRPGMode(const std::optional<QString>& storedMode);
  // A Google grid calendar item with a start, whose title and the quest's
  // raw title are equal once trimmed and lower-cased, and whose start and
  // end both lie less than 60 seconds from the quest's (exactly 60 does not
  // match). Without an end of its own the item lasts its durationMin, else
  // the quest's, at least a minute.
  bool matchesCalendarQuestContent(const Quest& quest) const;
};

QJsonValue toJson(const IntegrationPipelineItem& item);
