// meeting-link: the video-meeting link found in a text.
#include <QJsonObject>

#include "rules/calendar/meeting_detector.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {
namespace {

// Takes at most one positional argument, since an unquoted text would arrive as several and only
// the first would be searched. Finding no link is a normal result: it prints null and returns 0 as
// well.
int runMeetingLink(Invocation& call) {
  if (call.positional.size() > 1) throw UsageError(QStringLiteral("quote the text as one argument"));
  const auto link = MeetingDetector::detect(call.argument(0, QStringLiteral("TEXT")));
  if (!link) {
    call.printJson(QJsonValue(QJsonValue::Null));
    return 0;
  }
  call.printJson(QJsonObject{{QStringLiteral("kind"), toString(link->provider)},
                             {QStringLiteral("url"), link->url.toString(QUrl::FullyEncoded)}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("meeting-link", "meeting-link TEXT", runMeetingLink)

}  // namespace kelvara_dev
