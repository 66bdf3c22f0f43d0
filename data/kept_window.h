#pragma once
// The calendar window a load forged, kept in the app's cache folder so that
// the next start can show it without reading and forging it again (a
// window of tens of thousands of events takes most of a second to forge).
//
// It is taken only when its key is the key of a fresh read at that moment:
// the key digests everything the window was made from (the calendar
// files, as the calendar store's index tells them, the window, the
// narrative mode, the zone, the language, the calendars shown, the user's
// addresses and the build of the program), so that what it gives is what
// the read and the forge would give. A file that is damaged, of another
// format or of another key is never taken.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <atomic>
#include <optional>

#include "data/known_quests.h"
#include "rules/core/date_interval.h"
#include "rules/quest/day_event.h"
#include "rules/quest/event_table.h"
#include "rules/quest/quest.h"

struct KeptWindow {
  QByteArray key;
  DateInterval interval;
  // The quests in the order they are shown, with what each was forged
  // from (the quest store's cache keys).
  QList<Quest> timed;
  QList<Quest> allDay;
  QList<KnownQuests::Key> timedKeys;
  QList<KnownQuests::Key> allDayKeys;
  // The window's events by occurrence key.
  EventTable raw;
  // The events that wait for the user's answer, timed then all-day.
  QList<DayEvent> awaitingAnswer;
  qsizetype eventCount = 0;
  qsizetype crowdedSeries = 0;
};

namespace KeptWindows {

// What a window was made from, readable before the rest of it.
struct Head {
  QByteArray key;
  DateInterval interval;
};

// The window as bytes: its head, each text once (a window repeats the same
// few hundred), then the records that name them.
QByteArray encode(const KeptWindow& window);
// The head of a window of this format, without checking the rest: what it
// says may only be compared (decode() checks the whole before a window is
// taken).
std::optional<Head> head(const QByteArray& bytes);
// None unless the bytes are a whole window of this format, as encode()
// wrote it; none too once `stop` is set (a window no longer wanted is not
// decoded to the end).
std::optional<KeptWindow> decode(const QByteArray& bytes, const std::atomic<bool>* stop = nullptr);

// The head of the file at `path`, from its first bytes alone.
std::optional<Head> readHead(const QString& path);
// The file at `path`, whole; none when it is missing or unreadable.
std::optional<QByteArray> readBytes(const QString& path);
// Replaces the file atomically; false when it could not be written (the
// next start then reads the window as if none were kept), or once `stop`
// is set: a write no longer wanted gives up at its next run of records or
// piece of the file, and the file stays as it was.
bool write(const QString& path, const KeptWindow& window, const std::atomic<bool>* stop = nullptr);

}  // namespace KeptWindows
