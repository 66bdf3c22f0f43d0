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
#include "rules/quest/day_event.h"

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
  // The Google event behind a Google Calendar item that carries its identity.
  std::optional<GoogleCalendarEventTarget> googleTarget() const;

  // "integration:<provider>:<sourceLabel>" (the provider again when the label is empty).
  QString integrationCalendarID() const;
  QString providerName() const;
  static QString providerColorHex(const QString& provider);

  std::optional<IntegrationPipelineAction> completeAction() const;
  std::optional<IntegrationPipelineAction> deletionAction() const;
};

QJsonValue toJson(const IntegrationPipelineItem& item);
