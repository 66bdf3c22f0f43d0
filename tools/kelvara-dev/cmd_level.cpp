// level XP [--mode MODE]: where a total of XP stands, with the level's title.
#include <QJsonObject>

#include "rules/quest/xp.h"
#include "tools/kelvara-dev/command.h"

namespace {

// Checks both inputs before printing, so a bad XP or mode throws UsageError and leaves stdout
// empty. The level comes from the total alone; the mode, heroicPapa unless given, changes only the
// title merged into the JSON of LevelInfo.
int runLevel(kelvara_dev::Invocation& call) {
  const QString text = call.argument(0, QStringLiteral("XP"));
  bool ok = false;
  // toLongLong returns 0 when it fails, so only ok tells the text "abc" from a real total of 0.
  const qint64 totalXp = text.toLongLong(&ok);
  if (!ok) throw kelvara_dev::UsageError(QStringLiteral("XP must be an integer, not \"%1\"").arg(text));
  RPGMode mode = RPGMode::heroicPapa;
  if (const auto name = call.optionalOption(QStringLiteral("mode"))) {
    const auto parsed = fromString<RPGMode>(*name);
    if (!parsed) throw kelvara_dev::UsageError(QStringLiteral("unknown mode \"%1\"").arg(*name));
    mode = *parsed;
  }
  const LevelInfo info = Xp::levelFromTotalXp(totalXp);
  QJsonObject json = toJson(info).toObject();
  json.insert(QStringLiteral("title"), Xp::titleForLevel(info.level, mode));
  call.printJson(json);
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("level", "level XP [--mode MODE]", runLevel)
