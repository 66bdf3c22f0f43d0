#pragma once
// The repetition rule read from a quick-add sentence.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "rules/core/enum_coding.h"

struct ParsedRecurrence {
  enum class Frequency { daily, weekly, monthly, yearly };

  Frequency frequency = Frequency::weekly;
  qint64 interval = 1;             // every n units; 0 and 1 both mean every unit
  QList<int> weekdays;             // 1 = Sunday ... 7 = Saturday; empty when not tied to weekdays
  std::optional<qint64> count;     // never set by the quick-add parser
  std::optional<QDateTime> until;  // 23:59:59 of the last day when read from a sentence

  // "Toutes les 2 semaines": frequency and interval only, weekdays and end not shown.
  QString humanLabelFR() const;

  bool operator==(const ParsedRecurrence&) const = default;
};

template <>
struct EnumTable<ParsedRecurrence::Frequency> {
  static constexpr EnumCase<ParsedRecurrence::Frequency> cases[] = {
      {ParsedRecurrence::Frequency::daily, "daily"},
      {ParsedRecurrence::Frequency::weekly, "weekly"},
      {ParsedRecurrence::Frequency::monthly, "monthly"},
      {ParsedRecurrence::Frequency::yearly, "yearly"}};
};

inline size_t qHash(ParsedRecurrence::Frequency frequency, size_t seed = 0) noexcept {
  return ::qHash(int(frequency), seed);
}
