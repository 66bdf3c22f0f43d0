#pragma once
// A labelled list of quest titles the pledge editor offers (the day's
// agenda, reminders, tasks, tickets), as the host hands them in: titles may
// carry surrounding blanks and repeat.

#include <QString>
#include <QStringList>

struct VigilSuggestionGroup {
  QString label;  // shown verbatim
  QStringList titles;
  bool operator==(const VigilSuggestionGroup&) const = default;
};
