#pragma once
// Rest days declared ahead of time. A break made only of chosen rest days does
// not break the run of active days, and coming back after one earns the
// comeback bonus, at most once every seven days.
//
// Day keys are "yyyy-MM-dd" read in the given zone as the instant their day
// begins; a key that cannot be read stands for 1970-01-01 00:00 UTC.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>

namespace RestSanctuary {

inline constexpr qint64 repriseCooldownDays = 7;
inline constexpr qint64 repriseRewardXP = 50;
inline constexpr qint64 repriseRewardGold = 0;

// Rest day -> the day it was declared on.
using Declarations = QHash<QString, QString>;

// Declared on the day itself or before; a declaration made afterwards does not count.
bool isChosenRest(const QString& day, const QString& declaredOn);

// Whole days from a to b, so a 23- or 25-hour day still counts as one;
// negative when b is before a.
qint64 daysBetween(const QString& a, const QString& b, const QTimeZone& zone);

// The day keys strictly between from and to, ascending; none when they are
// consecutive, the same, or in the wrong order.
QStringList gapDays(const QString& from, const QString& to, const QTimeZone& zone);

bool bridgesStreak(const QString& lastActiveISO, const QString& todayISO, const Declarations& declarations,
                   const QTimeZone& zone);

// The user was away, every day away was a chosen rest, and the last bonus
// (if any) is at least seven days old.
bool repriseEligible(const QString& todayISO, const std::optional<QString>& lastActiveISO,
                     const std::optional<QString>& lastRepriseISO, const Declarations& declarations,
                     const QTimeZone& zone);

QString repriseReceiptID(const QString& dayKey);

}  // namespace RestSanctuary
