// forge --mode MODE --tz ZONE [--lang fr|en]: DayEvent JSON lines on stdin ->
// one Quest JSON line each, its texts in the language asked.
#include "rules/core/calendar_time.h"
#include "rules/core/json.h"
#include "rules/core/loc.h"
#include "rules/quest/quest_engine.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/day_event_input.h"
#include "tools/kelvara-dev/language_option.h"
#include "tools/kelvara-dev/mode_option.h"

namespace {

// The mode, zone and language options are read before stdin, so a wrong option stops the command
// before it waits for input. The lines are then read as one list, and each goes through
// dayEventFromJson, eventToQuest and toJson in input order.
int runForge(kelvara_dev::Invocation& call) {
  const RPGMode mode = kelvara_dev::modeOption(call);
  const QString zoneId = call.option(QStringLiteral("tz"));
  const auto zone = CalendarTime::zoneFromId(zoneId);
  if (!zone) throw kelvara_dev::UsageError(QStringLiteral("unknown time zone \"%1\"").arg(zoneId));
  // A named local keeps the scope alive until the function returns. As an unnamed temporary it
  // would end with this statement, before the loop builds its texts.
  const Loc::LanguageScope language(kelvara_dev::languageOption(call));
  const QStringList lines = call.stdinLines();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const DayEvent event = kelvara_dev::dayEventFromJson(Json::parse(lines.at(i).toUtf8()),
                                                         QStringLiteral("line %1").arg(i + 1));
    call.printJson(toJson(QuestEngine::eventToQuest(event, mode, *zone)));
  }
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("forge", "forge --mode MODE --tz ZONE [--lang fr|en]  (DayEvent JSON lines on stdin)",
                    runForge)
