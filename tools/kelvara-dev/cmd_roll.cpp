// roll --rarity R --draws d1,d2,... [--chaos N] [--mode MODE]: one loot roll
// with scripted draws; prints the item (or null) and how many draws it used.
#include <QDateTime>
#include <QJsonObject>

#include "rules/quest/loot.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {
namespace {

// Runs one loot roll on numbers given by the caller instead of chance. The draws text becomes a
// list, and the roll takes its numbers from that list through a callback that advances a counter.
// The same counter is printed at the end beside the item.
QList<double> parseDraws(const QString& text) {
  QList<double> draws;
  for (const QString& part : text.split(QLatin1Char(','))) {
    bool ok = false;
    // Spaces around a number are allowed, as in "0.1, 0.5". An empty part, as in "0.1,,0.5" or
    // after a trailing comma, does not convert and is refused.
    const double d = part.trimmed().toDouble(&ok);
    if (!ok) throw UsageError(QStringLiteral("draw \"%1\" is not a number").arg(part));
    draws.append(d);
  }
  return draws;
}

int runRoll(kelvara_dev::Invocation& call) {
  const QString rarityName = call.option(QStringLiteral("rarity"));
  const auto rarity = fromString<Rarity>(rarityName);
  if (!rarity) throw UsageError(QStringLiteral("unknown rarity \"%1\"").arg(rarityName));
  const QList<double> draws = parseDraws(call.option(QStringLiteral("draws")));
  qint64 chaos = 0;
  if (const auto text = call.optionalOption(QStringLiteral("chaos"))) {
    bool ok = false;
    chaos = text->toLongLong(&ok);
    if (!ok) throw UsageError(QStringLiteral("chaos must be an integer, not \"%1\"").arg(*text));
  }
  RPGMode mode = RPGMode::heroicPapa;
  if (const auto name = call.optionalOption(QStringLiteral("mode"))) {
    const auto parsed = fromString<RPGMode>(*name);
    if (!parsed) throw UsageError(QStringLiteral("unknown mode \"%1\"").arg(*name));
    mode = *parsed;
  }

  // The callback holds this by reference, so after the roll it tells how many draws were taken.
  qsizetype used = 0;
  const auto item = Loot::rollLoot(
      *rarity, chaos, mode,
      [&]() -> double {
        // With two draws given, a third request throws here instead of reading past the end of the
        // list.
        if (used >= draws.size())
          throw UsageError(QStringLiteral("the roll needs more than %1 draws").arg(draws.size()));
        return draws.at(used++);
      },
      QDateTime::currentDateTimeUtc());
  QJsonObject out;
  out.insert(QStringLiteral("item"), item ? toJson(*item) : QJsonValue(QJsonValue::Null));
  // Unused draws are not an error: five given and two taken prints 2.
  out.insert(QStringLiteral("draws"), used);
  call.printJson(out);
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("roll", "roll --rarity R --draws d1,d2,... [--chaos N] [--mode MODE]", runRoll)

}  // namespace kelvara_dev
