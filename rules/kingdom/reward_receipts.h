#pragma once
// Receipt lists: the ids of rewards granted at most once. Two devices' lists,
// or a list and a newly granted id, are joined by one merge that keeps the ids
// with the greatest sort keys, so day- and week-keyed ids keep the newest.

#include <QStringList>

namespace WorldQuests {

inline constexpr qint64 kReceiptLimit = 512;

// The text after the first ":", or the whole id when it has none.
QString receiptSortKey(const QString& id);

// Union without empty ids (canonically equal ids collapse, kept in NFC), sorted
// by sort key then by the whole id in scalar order, then the last `limit`
// entries; a limit below 1 gives nothing.
QStringList mergeReceipts(const QStringList& local, const QStringList& remote, qint64 limit);

}  // namespace WorldQuests
