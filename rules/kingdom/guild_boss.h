#pragma once
// The guild boss: how strong to make next week's boss from the guild's recent
// weeks, and which of its eight forms a guild meets in a given week.

#include <QList>
#include <QString>

namespace GuildBoss {

inline constexpr double rate = 1.15;
inline constexpr double escapeFactor = 0.85;
inline constexpr qint64 floorPerMember = 600;
inline constexpr qint64 historyWindow = 3;

struct Form {
  QString key;
  QString emoji;
  bool operator==(const Form&) const = default;
};

// The eight forms, in their fixed order (the order the weekly hash indexes).
const QList<Form>& forms();

// The real mean of the first three weeks of `history` (newest first), raised
// by `rate`, lowered by `escapeFactor` after an escape, rounded to the nearest
// hundred (halves up), never below 600 per active member (at least one).
qint64 calibrate(const QList<qint64>& history, qint64 activeMembers, bool lastEscaped);

// FNV-1a 32-bit of the UTF-8 of domain + "|" + week, modulo the eight forms:
// every member of a guild meets the same form.
Form form(const QString& domain, const QString& week);

}  // namespace GuildBoss
