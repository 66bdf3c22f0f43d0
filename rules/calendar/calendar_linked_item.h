#pragma once
// The task a calendar event was time-blocked from: a Linear issue or a Todoist
// task. Every such value is read from the metadata block of an event's notes,
// and anyone who can write to an event (an invitation's organiser included)
// can write that block: its identifiers and its address are claims, not facts.
// Open its address only through openableUrl(), and act on the item only when
// the event sits in one of the user's own calendars.

#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <optional>
#include <variant>

#include "rules/core/json.h"

struct LinearTimeBlockMetadata {
  QString blockID;
  QString issueID;
  QString identifier;
  std::optional<QString> url;
  bool operator==(const LinearTimeBlockMetadata&) const = default;
};

struct TodoistTimeBlockMetadata {
  QString blockID;
  QString taskID;
  QString title;
  std::optional<QString> url;
  bool operator==(const TodoistTimeBlockMetadata&) const = default;
};

struct CalendarLinkedItem {
  std::variant<LinearTimeBlockMetadata, TodoistTimeBlockMetadata> value;

  std::optional<LinearTimeBlockMetadata> linearIssue() const;
  std::optional<TodoistTimeBlockMetadata> todoistTask() const;
  // The address as written in the notes, unchecked.
  std::optional<QString> url() const;
  // The address when it is safe to open: https, no user name or password,
  // on the service's own host (linear.app, todoist.com and their sub-domains).
  std::optional<QUrl> openableUrl() const;

  bool operator==(const CalendarLinkedItem&) const = default;
};

// {"linearIssue": {...}} or {"todoistTask": {...}}; "url" left out when absent.
QJsonValue toJson(const CalendarLinkedItem& item);
template <>
CalendarLinkedItem fromJson<CalendarLinkedItem>(const QJsonValue& value, const QString& path);
