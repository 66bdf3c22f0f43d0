// weekly-boss --now INSTANT --tz ZONE --file PATH [--credit yes|no]:
// {"campaigns":[…],"risks":[{"id","title"}],"endedCampaigns":[…]} on stdin
// is one rebuild of the kingdom: the week key of INSTANT (ZONE pinned when
// the file pins none), then a refresh of the weekly boss store kept in PATH,
// whose reward hook answers --credit (no by default). Prints the week key,
// the boss (null without one), the chronicle and the receipts credited.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include "kingdom/weeklyboss/kingdom_weekly_boss_store.h"
#include "platform/clock/manual_clock.h"
#include "rules/core/json.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace kelvara_dev {
namespace {

// The folder of PATH as the data folder.
class FileFolder : public AppFolders {
 public:
  explicit FileFolder(QString dir) : dir_(std::move(dir)) {}
  QString configDir() const override { return dir_; }
  QString dataDir() const override { return dir_; }

 private:
  QString dir_;
};

struct Input {
  QList<Campaigns::Campaign> campaigns;
  QList<KingdomWeeklyBossObservation::RiskItem> risks;
  QList<Campaigns::Campaign> endedCampaigns;
};

Input readInput(const Invocation& call) {
  try {
    const Json::Reader r(Json::parse(call.readStdinBytes()), QString());
    Input input;
    if (r.has(QStringLiteral("campaigns"))) input.campaigns = r.listOf<Campaigns::Campaign>(QStringLiteral("campaigns"));
    if (r.has(QStringLiteral("endedCampaigns")))
      input.endedCampaigns = r.listOf<Campaigns::Campaign>(QStringLiteral("endedCampaigns"));
    if (r.has(QStringLiteral("risks"))) {
      input.risks = r.list(QStringLiteral("risks"), [](const QJsonValue& value, const QString& path) {
        const Json::Reader risk(value, path);
        return KingdomWeeklyBossObservation::RiskItem{risk.string(QStringLiteral("id")),
                                                      risk.string(QStringLiteral("title"))};
      });
    }
    return input;
  } catch (const DecodingError& e) {
    throw UsageError(QStringLiteral("bad input: %1").arg(QString::fromUtf8(e.what())));
  }
}

int runWeeklyBoss(Invocation& call) {
  const QTimeZone zone = zoneOption(call);
  const QDateTime now = instantOption(call, QStringLiteral("now"));
  const QString credit = call.optionalOption(QStringLiteral("credit")).value_or(QStringLiteral("no"));
  if (credit != QStringLiteral("yes") && credit != QStringLiteral("no"))
    throw UsageError(QStringLiteral("--credit takes yes or no"));
  const QFileInfo file(call.option(QStringLiteral("file")));
  if (file.fileName().isEmpty()) throw UsageError(QStringLiteral("--file takes the path of a file"));
  const Input input = readInput(call);

  FileFolder folder(file.absolutePath());
  ManualClock clock(now, zone);
  KingdomWeeklyBossStore store(folder, clock, nullptr, file.fileName());
  QObject::connect(&store, &KingdomWeeklyBossStore::problemReported,
                   [](const QString& problem) { qWarning("%s", qUtf8Printable(problem)); });
  QJsonArray credited;
  store.setApplyReward([&](const QString& receipt, qint64, qint64) {
    if (credit != QStringLiteral("yes")) return false;
    credited.append(receipt);
    return true;
  });

  QSet<QString> overdue;
  for (const auto& risk : input.risks) overdue.insert(risk.id);
  const QList<Campaigns::Campaign> everyCampaign = input.campaigns + input.endedCampaigns;
  const QString week = store.weekKey(now, zone);
  store.refresh(
      week, Instant::fromDateTime(now),
      [&] {
        return KingdomWeeklyBossObservation::define(input.campaigns, input.risks,
                                                    QStringLiteral("Les risques de la semaine"));
      },
      [&](const WeeklyBoss::Boss& boss) {
        // The risks given are the whole of both sources, read.
        return KingdomWeeklyBossObservation::completedIDs(boss, everyCampaign, overdue,
                                                          KingdomSourcesRead::everyRead());
      });

  QJsonArray chronicle;
  for (const WeeklyBossChronicleEntry& entry : store.chronicle()) chronicle.append(toJson(entry));
  call.printJson(QJsonObject{{QStringLiteral("weekKey"), week},
                             {QStringLiteral("boss"), store.boss() ? toJson(*store.boss()) : QJsonValue()},
                             {QStringLiteral("chronicle"), chronicle},
                             {QStringLiteral("credited"), credited}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("weekly-boss", "weekly-boss --now INSTANT --tz ZONE --file PATH [--credit yes|no]",
                    runWeeklyBoss)

}  // namespace kelvara_dev
