#pragma once
// The calendar folder the calendar commands read and write ("--root DIR"),
// through the app's own calendar store, and the span of a change.

#include <QTimeZone>
#include <memory>

#include "platform/event_store/vdir_event_store.h"
#include "rules/calendar/event_span.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {

// The store over --root in that zone, with the app's index cache, without
// a folder watch. Throws UsageError when the folder does not exist.
std::unique_ptr<VdirEventStore> openCalendarFolder(const Invocation& call, const QTimeZone& zone);

// --span this|future; `this` when absent.
EventSpan spanOption(const Invocation& call);

// The event of --id (its first occurrence), or of an "id" member; throws
// std::runtime_error naming the identifier when there is none.
StoreEvent eventWithId(VdirEventStore& store, const QString& id);
// Its occurrence at that original start; throws when it has none there.
StoreEvent occurrenceAt(VdirEventStore& store, const QString& id, const QDateTime& occurrenceDate,
                        const QTimeZone& zone);

// A refusal of the store, said in the tool's words.
[[noreturn]] void refused(const EventStoreError& error);

}  // namespace kelvara_dev
