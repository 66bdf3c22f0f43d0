#pragma once
// The receipts of paid expedition rewards: the expeditions' own ids, kept in
// the order they were paid so that the oldest fall off the front.

#include <QStringList>

namespace ExpeditionRewardReceipts {

inline constexpr qint64 kLimit = 128;

// Local then remote, empty ids dropped, each id at its first appearance
// (exact text), then the last `limit`; nothing for a limit below 1.
QStringList merged(const QStringList& local, const QStringList& remote, qint64 limit);
// An id already held returns the list untouched, even when longer than the limit.
QStringList appending(const QString& id, const QStringList& list, qint64 limit);

}  // namespace ExpeditionRewardReceipts
