#pragma once
// What the side-quest list's banner shows while the user ticks off a record
// of a connected service.

#include <QString>

struct ExternalSideQuestStatus {
  enum class Kind {
    working,  // the completion was sent and is awaited
    success,
    error,
  };

  Kind kind = Kind::working;
  QString message;  // French, shown as plain text

  bool operator==(const ExternalSideQuestStatus&) const = default;
};
