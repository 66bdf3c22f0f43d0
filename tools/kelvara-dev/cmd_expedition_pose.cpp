// expedition-pose (--total SECONDS --elapsed SECONDS --viewport WxH --sprite POINTS
//                  | --since SECONDS (--retreat | --victory)):
// where the character of an expedition stands, as a JSON object: unit
// coordinates to four decimals, the facing, whether it walks and its scale.
// The first form is the vigil around the panel, the second the walk home.
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>

#include "social/expeditions/expedition_vigil.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {
namespace {

// Computes one pose from either of two option sets and prints it as a single JSON object. Numbers
// and the viewport are checked as they are read, so a malformed value throws UsageError before any
// pose is computed. Both forms fill the same VigilPose, which lets one block at the end round and
// print it.
double number(const Invocation& call, const QString& name) {
  bool ok = false;
  const double value = call.option(name).toDouble(&ok);
  if (!ok || !std::isfinite(value)) throw UsageError(QStringLiteral("--%1 takes a number").arg(name));
  return value;
}

// Both sides are unsigned decimals around a lowercase x: "390x844.5" gives width 390 and height
// 844.5, while "-1x5" or "390x" is refused.
QSizeF viewport(const Invocation& call) {
  static const QRegularExpression shape(QStringLiteral("^(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)$"));
  const QRegularExpressionMatch m = shape.match(call.option(QStringLiteral("viewport")));
  if (!m.hasMatch()) throw UsageError(QStringLiteral("--viewport takes WIDTHxHEIGHT"));
  return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

QString facing(PixelSpriteWalkDirection direction) {
  switch (direction) {
    case PixelSpriteWalkDirection::down:
      return QStringLiteral("down");
    case PixelSpriteWalkDirection::left:
      return QStringLiteral("left");
    case PixelSpriteWalkDirection::right:
      return QStringLiteral("right");
    case PixelSpriteWalkDirection::up:
      return QStringLiteral("up");
  }
  return {};
}

// Halves round away from zero: 0.12345678 becomes 1234.5678, then 1235, then 0.1235.
double fourDecimals(double value) { return std::round(value * 10000) / 10000; }

int runExpeditionPose(Invocation& call) {
  // The presence of --since alone picks the form; the vigil's options are then not read, even if
  // given.
  const bool walkHome = call.options.contains(QStringLiteral("since"));
  VigilPose pose;
  if (walkHome) {
    const bool retreat = call.options.contains(QStringLiteral("retreat"));
    // The two flags are equal when both or neither are given, so this one comparison refuses both
    // mistakes.
    if (retreat == call.options.contains(QStringLiteral("victory")))
      throw UsageError(QStringLiteral("give either --retreat or --victory"));
    pose = ExpeditionVigil::returnPose(number(call, QStringLiteral("since")), retreat);
  } else {
    // Elapsed goes before total here, the reverse of the usage line; both are doubles, so a swap
    // would compile unnoticed.
    pose =
        ExpeditionVigil::pose(number(call, QStringLiteral("elapsed")), number(call, QStringLiteral("total")),
                              viewport(call), number(call, QStringLiteral("sprite")));
  }
  call.printJson(QJsonObject{{QStringLiteral("x"), fourDecimals(pose.position.x())},
                             {QStringLiteral("y"), fourDecimals(pose.position.y())},
                             {QStringLiteral("direction"), facing(pose.direction)},
                             {QStringLiteral("walking"), pose.walking},
                             {QStringLiteral("scale"), fourDecimals(pose.scale)}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("expedition-pose",
                    "expedition-pose (--total S --elapsed S --viewport WxH --sprite N | --since S "
                    "(--retreat | --victory))",
                    runExpeditionPose)

}  // namespace kelvara_dev
