#pragma once
// One task of the companion household app's markdown vault.

#include <QDateTime>
#include <QString>
#include <optional>

struct VaultTask {
  QString text;  // the title, trimmed; may be empty
  bool done = false;
  std::optional<QDateTime> due;        // start of the 📅 day in the reader's zone
  std::optional<QDateTime> completed;  // start of the ✅ day
  std::optional<QString> recurrence;   // the 🔁 text, trimmed; absent when empty
  std::optional<qint64> xp;            // the ⭐ number

  bool operator==(const VaultTask&) const = default;
};
