// rest --today DAY --tz ZONE --file PATH: the kingdom's rest store over PATH.
// Standard input {"declare":[[day, declaredOn]…],"cancel":[day…],"active":[day…]}
// (each optional) is applied in that order, then the comeback bonus is judged
// for DAY in ZONE with a reward hook that accepts. Prints
// {"credited":"reprise:…"|null,"lastActiveISO","lastRepriseISO","restDeclarations"},
// absent days as null.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include "kingdom/panels/kingdom_rest_store.h"
#include "platform/clock/manual_clock.h"
#include "rules/core/calendar_time.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {
namespace {

// The folder of the given file stands for the data folder.
class FileFolder : public AppFolders {
 public:
  explicit FileFolder(QString dir) : dir_(std::move(dir)) {}
  // Both folders answer with the same path, so a store given this object works beside the chosen
  // file whichever of the two it asks for.
  QString configDir() const override { return dir_; }
  QString dataDir() const override { return dir_; }

 private:
  QString dir_;
};

struct Changes {
  QList<QPair<QString, QString>> declare;
  QStringList cancel;
  QStringList active;
};

Changes readChanges(const QByteArray& input) {
  Changes changes;
  try {
    // Blank input is read as an empty object, so the command can judge the bonus without changing
    // anything first.
    const Json::Reader r(Json::parse(input.trimmed().isEmpty() ? QByteArray("{}") : input), QString());
    // Runs on each entry with that entry's path: ["2025-06-10","2025-06-03"] becomes the pair
    // (day, declaredOn), while a list of one or three items is refused and the error points at the
    // entry.
    changes.declare = r.optList(QStringLiteral("declare"), [](const QJsonValue& value, const QString& path) {
                         const QJsonArray pair = Json::toArray(value, path);
                         if (pair.size() != 2) throw DecodingError(path, QStringLiteral("expected [day, declaredOn]"));
                         return qMakePair(Json::toString(pair.at(0), Json::indexPath(path, 0)),
                                          Json::toString(pair.at(1), Json::indexPath(path, 1)));
                       }).value_or(QList<QPair<QString, QString>>());
    changes.cancel = r.optList(QStringLiteral("cancel"), Json::toString).value_or(QStringList());
    changes.active = r.optList(QStringLiteral("active"), Json::toString).value_or(QStringList());
  } catch (const DecodingError& e) {
    // A decoding error is turned into a usage error that keeps the path, so the caller can find
    // the faulty entry.
    throw UsageError(QStringLiteral("standard input: %1: %2").arg(e.path, e.message));
  }
  return changes;
}

QJsonValue orNull(const std::optional<QString>& text) { return text ? QJsonValue(*text) : QJsonValue::Null; }

int runRest(Invocation& call) {
  const QString today = call.option(QStringLiteral("today"));
  const std::optional<QDate> date = CalendarTime::dateFromDayKey(today);
  if (!date) throw UsageError(QStringLiteral("--today takes a day as yyyy-MM-dd"));
  const QByteArray zoneID = call.option(QStringLiteral("tz")).toUtf8();
  // QTimeZone does not throw on an unknown name but yields an invalid zone, so the name is checked
  // before the zone is built.
  if (!QTimeZone::isTimeZoneIdAvailable(zoneID)) throw UsageError(QStringLiteral("unknown time zone"));
  const QTimeZone zone(zoneID);
  const QFileInfo file(call.option(QStringLiteral("file")));
  const Changes changes = readChanges(call.readStdinBytes());

  const FileFolder folder(file.absolutePath());
  // The clock stands at noon of the day in the zone, far from midnight, so the instant falls on
  // that same local day: 2025-06-03 in Europe/Paris gives 10:00 UTC.
  const ManualClock clock(QDateTime(*date, QTime(12, 0), zone).toUTC(), zone);
  // The folder and the clock are declared before the store, so they outlive it.
  KingdomRestStore store(folder, clock, nullptr, file.fileName());
  // The hook is set before the bonus is judged below, and it says yes to whatever reward it is
  // given.
  store.setApplyReward([](const QString&, qint64, qint64) { return true; });
  // The order matters for a day named twice: one in both declare and cancel is declared first and
  // then cancelled.
  for (const auto& [day, declaredOn] : changes.declare) store.declareRest(day, declaredOn);
  for (const QString& day : changes.cancel) store.cancelRest(day);
  for (const QString& day : changes.active) store.noteActivity(day);
  const bool credited = store.creditRepriseIfEligible(today);

  QJsonObject declarations;
  for (auto it = store.restDeclarations().cbegin(); it != store.restDeclarations().cend(); ++it) {
    declarations.insert(it.key(), it.value());
  }
  // The store is read after the bonus was judged, so these values include what that step changed.
  // The receipt name is rebuilt from the day, since the store call only answers yes or no.
  call.printJson(QJsonObject{
      {QStringLiteral("credited"), credited ? QJsonValue(RestSanctuary::repriseReceiptID(today)) : QJsonValue::Null},
      {QStringLiteral("lastActiveISO"), orNull(store.lastActiveISO())},
      {QStringLiteral("lastRepriseISO"), orNull(store.lastRepriseISO())},
      {QStringLiteral("restDeclarations"), declarations},
  });
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("rest", "rest --today DAY --tz ZONE --file PATH", runRest)

}  // namespace kelvara_dev
