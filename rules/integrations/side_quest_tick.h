#pragma once
// A side quest ticked on this machine, kept from just before its item is
// changed (the to-do completed in its calendar, the line ticked in the
// vault) until its pay is settled, so that a stop in between neither loses
// the pay nor pays twice: the next start reads what the item holds and pays
// the tick once, or forgets it when the change never reached the item.
//
// Its receipt goes into the character record with the XP, in the same
// write: "sidequest:<UTC second>:<source>:<item>". The second comes first
// after the prefix, so that a full receipt list keeps the newest ticks.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "rules/core/enum_coding.h"
#include "rules/core/json.h"

struct SideQuestTick {
  enum class Source { reminder, vault };
  // What the item shows of the tick, read after a stop.
  enum class Trace {
    open,    // still open: the change never reached it
    ticked,  // it bears the tick's change
    gone,    // neither: removed, or changed by someone else
  };

  QString receiptID;
  Source source = Source::reminder;
  QString itemID;  // the to-do's identifier; the vault task's reward key
  QString title;
  qint64 xp = 0;
  qint64 gold = 0;
  // UTC, whole seconds: the completion time written into a to-do.
  QDateTime at;
  std::optional<QString> sourceRel;  // a vault task's file, from the vault's root
  std::optional<QDateTime> due;      // a vault task's day

  // The tick of an item at `at`, cut to the second.
  static SideQuestTick make(Source source, const QString& itemID, const QString& title, qint64 xp,
                            qint64 gold, const QDateTime& at);

  bool operator==(const SideQuestTick&) const = default;
};

template <>
struct EnumTable<SideQuestTick::Source> {
  using S = SideQuestTick::Source;
  static constexpr EnumCase<S> cases[] = {{S::reminder, "reminder"}, {S::vault, "vault"}};
};

// The ticks a machine has not settled yet, oldest first: the file's record.
struct UnsettledSideQuestTicks {
  QList<SideQuestTick> ticks;
  bool operator==(const UnsettledSideQuestTicks&) const = default;
};

QJsonValue toJson(const SideQuestTick& tick);
template <>
SideQuestTick fromJson<SideQuestTick>(const QJsonValue& value, const QString& path);
QJsonValue toJson(const UnsettledSideQuestTicks& record);
template <>
UnsettledSideQuestTicks fromJson<UnsettledSideQuestTicks>(const QJsonValue& value, const QString& path);
