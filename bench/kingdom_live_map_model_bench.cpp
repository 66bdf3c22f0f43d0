#include <benchmark/benchmark.h>

#include "kingdom/core/kingdom_realm_snapshot.h"
#include "kingdom/live/kingdom_live_map_model.h"

namespace {

const QDateTime kModelNow(QDate(2026, 3, 4), QTime(10, 0), QTimeZone::utc());

QString member(int m) { return QStringLiteral("member-%1").arg(m, 3, 10, QLatin1Char('0')); }
QString address(int m) { return QStringLiteral("m%1@work.fr").arg(m); }

KingdomRealmSnapshot busySnapshot() {
  KingdomRealmSnapshot snapshot;
  for (int q = 0; q < 3000; ++q) {
    Quest quest;
    quest.id = QStringLiteral("quest_%1").arg(q);
    quest.name = QStringLiteral("Réunion %1").arg(q);
    quest.emoji = QStringLiteral("⚔️");
    quest.startDate = Instant::fromDateTime(kModelNow.addSecs(q * 600 - 900000));
    snapshot.quests.append(quest);
  }
  const char* states[] = {"unstarted", "started", "started", "completed", "backlog"};
  for (int t = 0; t < 500; ++t) {
    LinearIssue issue;
    issue.id = QStringLiteral("issue-%1").arg(t);
    issue.identifier = QStringLiteral("ENG-%1").arg(t);
    if (t % 17 != 0) {
      issue.assigneeID = member((t * 7) % 60);
      issue.assigneeName = QStringLiteral("Équipier %1").arg((t * 7) % 60);
    }
    issue.stateType = QString::fromUtf8(states[t % 5]);
    issue.updatedAt = kModelNow.addSecs(-37 * t);
    snapshot.linearTeamIssues.append(issue);
  }
  snapshot.linearIssues = snapshot.linearTeamIssues.mid(0, 40);
  for (int t = 0; t < 200; ++t) {
    VaultSideQuest task;
    task.id = QString::number(t);
    task.sourceRel = QStringLiteral("Maison/P%1/tâche-%2.md").arg(t % 6).arg(t);
    snapshot.vaultQuests.append(task);
  }
  for (int o = 0; o < 40; ++o) {
    QuestOffers::Offer offer;
    offer.id = QStringLiteral("linear:o%1").arg(o);
    offer.title = QStringLiteral("Offre %1").arg(o);
    offer.giver = QStringLiteral("Voisin %1").arg(o % 25);
    offer.giverEmail = QStringLiteral("voisin%1@ext.fr").arg(o % 25);
    snapshot.questOffers.append(offer);
  }
  return snapshot;
}

KingdomLiveMapModel::Values busyValues() {
  KingdomLiveMapModel::Values values;
  for (int m = 0; m < 200; ++m)
    values.linearMembers.append({member(m), QStringLiteral("Membre %1").arg(m), QStringLiteral("Équipier %1").arg(m),
                                 address(m)});
  for (int p = 0; p < 6; ++p) values.vaultProfiles.append({QStringLiteral("p%1").arg(p), QStringLiteral("P%1").arg(p), QString()});
  for (int i = 0; i < 300; ++i) {
    Inhabitant inhabitant;
    inhabitant.id = QStringLiteral("eml:voisin%1@ext.fr").arg(i);
    inhabitant.displayName = QStringLiteral("Voisin %1").arg(i);
    inhabitant.kind = i % 3 == 0 ? Inhabitant::Kind::family : Inhabitant::Kind::colleague;
    inhabitant.aliases = {*AliasKey::email(QStringLiteral("voisin%1@ext.fr").arg(i)),
                          *AliasKey::name(inhabitant.displayName)};
    values.inhabitants.append(inhabitant);
  }
  auto board = std::make_shared<QHash<QString, GuildMemberProfile>>();
  for (int g = 0; g < 50; ++g)
    board->insert(address(g * 2), GuildMemberProfile{QStringLiteral("Héros %1").arg(g), QStringLiteral("sprite_%1").arg(g)});
  values.memberProfile = [board](const QStringList& emails) -> std::optional<GuildMemberProfile> {
    for (const QString& email : emails) {
      const auto it = board->constFind(email);
      if (it != board->cend()) return *it;
    }
    return std::nullopt;
  };
  for (int g = 0; g < 6; ++g)
    values.spriteProfiles.append({QStringLiteral("Héros %1").arg(g), std::nullopt, QStringLiteral("comic"),
                                  QStringLiteral("gardien"), false});
  return values;
}

// The whole model over a busy kingdom.
void BM_KingdomLiveMapModelBuild(benchmark::State& state) {
  const KingdomRealmSnapshot snapshot = busySnapshot();
  const KingdomLiveMapModel::Values values = busyValues();
  const QTimeZone zone("Europe/Paris");
  for (auto _ : state) {
    KingdomLiveMapModel model = KingdomLiveMapModel::build(snapshot, values, kModelNow, zone);
    benchmark::DoNotOptimize(model);
  }
}
BENCHMARK(BM_KingdomLiveMapModelBuild)->Unit(benchmark::kMillisecond);

}  // namespace
