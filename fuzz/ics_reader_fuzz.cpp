// Arbitrary bytes as an .ics file: read, expanded over a week, written back
// untouched and after a change. Never a crash, never undefined behaviour, a
// text read is written back byte for byte, and a change leaves a file that
// reads again.
#include <libical/ical.h>

#include <QByteArray>
#include <QTimeZone>
#include <cstddef>
#include <cstdint>

#include "platform/event_store/event_mapping.h"
#include "platform/event_store/ics_expansion.h"
#include "platform/event_store/ics_reader.h"
#include "platform/event_store/ics_text.h"
#include "platform/event_store/ics_writer.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

// libical keeps the texts of some of its getters in a ring of buffers of
// each thread, freed only thousands of calls later: a run that leaves them
// there ends with more allocations than frees, and the fuzzer then looks
// for a leak (a pass over the whole heap) after each such run, which took a
// third of the time. They are freed at the end of every run.
struct LibicalRingFreed {
  LibicalRingFreed() = default;
  LibicalRingFreed(const LibicalRingFreed&) = delete;
  LibicalRingFreed& operator=(const LibicalRingFreed&) = delete;
  ~LibicalRingFreed() { icalmemory_free_ring(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QTimeZone paris("Europe/Paris");
  static const QDateTime from(QDate(2025, 3, 24), QTime(0, 0), Qt::UTC);
  static const QDateTime to(QDate(2025, 3, 31), QTime(0, 0), Qt::UTC);
  const LibicalRingFreed ringFreed;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

  IcsText::Notes notes;
  IcsText text = IcsText::parse(bytes, &notes);
  if (!notes.refused) check(text.serialize() == bytes);

  // Read from the text already split into lines (what parse(bytes) does
  // first), and with a query's budget of steps cut down: a dense rule then
  // walks the same paths in a fraction of the time.
  const IcsFile file = IcsReader::parse(text);
  const IcsZones zones{paris, IcsZones::fromRules(file.zones)};
  IcsExpansionBudget budget;
  budget.steps = 1000;
  for (const IcsSeries& series : IcsExpansion::series(file)) {
    const IcsWindow window = IcsExpansion::occurrences(file, series, from, to, zones, &budget);
    check(window.occurrences.size() <= IcsExpansion::kMostOccurrences);
    for (const IcsOccurrence& o : window.occurrences) {
      check(o.component >= 0 && o.component < file.events.size());
      check(!(o.end < o.start) || !o.end.isValid());
      const StoreEvent e = EventMapping::storeEvent(file, series, o, QStringLiteral("c/f.ics"),
                                                    QStringLiteral("c"), zones);
      check(e.uid == series.uid);
    }
    (void)IcsExpansion::firstOccurrence(file, series, zones);
  }
  check(budget.steps >= -IcsExpansion::kMostSteps);

  // A change to the first event: the file still reads, with that change.
  if (notes.refused) return 0;
  const QList<IcsText::Component*> events = text.items("VEVENT");
  if (events.isEmpty() || file.events.isEmpty()) return 0;
  IcsText::Component* c = events.first();
  StoreEvent current;
  current.title = QStringLiteral("before");
  StoreEvent wanted = current;
  wanted.title = QStringLiteral("Fuzz, après; \\ \"ça\"");
  wanted.location = QStringLiteral("Salle");
  wanted.attendees = {EventParticipant{QStringLiteral("Ann"), QStringLiteral("mailto:a@example.com"),
                                       ParticipantRole::chair, ParticipantStatus::accepted}};
  wanted.alarms = {EventAlarm::fromStart(-600)};
  IcsWriter::stamp(c, from, IcsWriter::applyChanges(text, c, wanted, current, zones));
  const QByteArray written = text.serialize();
  IcsText::Notes again;
  IcsText reread = IcsText::parse(written, &again);
  if (!again.refused && !written.contains('\0')) {
    const auto summary = reread.items("VEVENT").value(0)->property("SUMMARY");
    check(summary && IcsValue::unescapeText(summary->value) == wanted.title);
  }
  return 0;
}
