// Arbitrary UTF-8 through the quick-add parser and the meeting-link detector:
// never a crash, never undefined behaviour, and every result well formed.
#include <QString>
#include <QTimeZone>
#include <cstddef>
#include <cstdint>

#include "rules/calendar/meeting_detector.h"
#include "rules/calendar/quick_parse.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QTimeZone zone("Europe/Paris");
  // Two reference days: an ordinary one and the eve of a spring-forward night.
  static const QDateTime nows[] = {QDateTime(QDate(2025, 5, 21), QTime(15, 0), zone),
                                   QDateTime(QDate(2025, 3, 29), QTime(23, 30), zone)};
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

  for (const QDateTime& now : nows) {
    const auto event = QuickParse::parse(text, now, zone);
    if (!event) continue;
    check(!event->title.isEmpty());
    check(event->start.isValid());
    qsizetype previousEnd = 0;
    for (const ParsedSpan& span : event->spans) {
      check(span.length > 0 && span.location >= previousEnd && span.location + span.length <= text.size());
      previousEnd = span.location + span.length;
    }
    if (event->recurrence) check(event->recurrence->interval >= 1);
  }

  if (const auto link = MeetingDetector::detect(text)) {
    const QString scheme = link->url.scheme().toLower();
    check(link->provider == MeetingProvider::facetime
              ? (scheme == QLatin1String("facetime") || scheme == QLatin1String("facetime-audio"))
              : link->isJoinable());
  }
  return 0;
}
