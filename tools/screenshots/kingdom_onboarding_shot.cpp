// kingdom-onboarding-shot light|dark welcome|family|identity OUTPUT.png: the
// connect panel over a dimmed stand-in of the map: the welcome while nothing
// is connected, or the household zone with Microsoft connected; or the
// settings' "Identité carte" section with a vault's household profiles and a
// Linear team read from a loopback stand-in, the user's own chosen.
#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>

#include "app/settings/map_identity_section.h"
#include "app/settings/settings_view.h"
#include "app/ui/theme.h"
#include "data/kingdom_actor_identity_store.h"
#include "kingdom/onboarding/kingdom_zone_onboarding_panel.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/keychain/memory_keychain.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/backend/backend_channel.h"
#include "services/backend/fake_backend_account.h"
#include "services/clients/kelvara_linear_backend_client.h"
#include "services/http/fake_public_web_fetch.h"
#include "services/linear/linear_auth_store.h"
#include "services/vault/vault_store.h"
#include "services/vault/vault_write_queue.h"
#include "tools/screenshots/shot_setup.h"

namespace {

// The map's place: its base colour with a few zone-like patches.
class MapStandIn : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::color(Theme::base, this));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::color(Theme::raised, this));
    painter.drawEllipse(QRectF(80, 90, 260, 180));
    painter.drawEllipse(QRectF(560, 380, 280, 200));
    painter.setBrush(Theme::color(Theme::card, this));
    painter.drawEllipse(QRectF(520, 60, 240, 170));
  }
};

QJsonObject member(const char* id, const QString& name) {
  return {{"id", QString::fromLatin1(id)}, {"name", name}};
}

int identity(const QString& output) {
  BackendStandin standin;
  if (!standin.listen()) return 1;
  StandinScript::load(StandinScript::defaultScript(), standin);
  const QJsonObject team{{"id", "team-maison"},
                         {"key", "MAI"},
                         {"name", "Maison"},
                         {"members", QJsonArray{member("u-lea", QStringLiteral("Léa Martin")),
                                                member("u-alice", QStringLiteral("alice")),
                                                member("u-bob", QStringLiteral("Bob Durand")),
                                                member("u-emile", QStringLiteral("Émile Roux"))}},
                         {"workflowStates", QJsonArray{}},
                         {"projects", QJsonArray{}},
                         {"labels", QJsonArray{}}};
  standin.answer("GET", QStringLiteral("/api/linear/teams"),
                 StandinAnswer::json(200, QJsonObject{{"teams", QJsonArray{team}}}));

  ManualClock clock(QDateTime(QDate(2026, 12, 16), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Paris"));
  ManualScheduler scheduler(clock);
  MemoryPreferences preferences;
  preferences.set(QString::fromLatin1(LinearAuthStore::kBackendConnectedKey), true);
  MemoryKeychain keychain;
  RecordingUrlOpener opener;
  HttpTransport transport;
  FakeBackendAccount account({standin.root(), QStringLiteral("shot-key")});
  BackendChannel channel(account, transport, clock);
  KelvaraLinearBackendClient linearClient(channel);
  LinearGraphQLClient graphQL(transport, clock);
  FakePublicWebFetch pictures;
  LinearAuthStore linear(LinearAuthStore::Services{preferences, keychain, clock, opener, transport, graphQL,
                                                   linearClient, pictures});
  QCoro::waitFor(linear.refresh(true));
  QCoro::waitFor(linear.loadTeamContextsIfNeeded(true));

  VaultTasksService::ScanResult scan;
  scan.profiles = {{QStringLiteral("papa"), QStringLiteral("Papa"), QString()},
                   {QStringLiteral("lea"), QStringLiteral("Léa"), QString()},
                   {QStringLiteral("jules"), QStringLiteral("Jules"), QStringLiteral("enfant")}};
  VaultWriteQueue writes;
  TemporaryAppFolders folders;
  SideQuestTickStore ticks(folders, clock);
  VaultStore vault(
      VaultStore::Services{preferences, clock, scheduler, writes, ticks,
                           [scan](const QString&, const QDateTime&, const QTimeZone&) { return scan; }});
  vault.setHasFolder(true);
  QCoro::waitFor(vault.refresh());

  KingdomActorIdentityStore identity(preferences);
  identity.setDisplayName(QStringLiteral("Léa Martin"));
  identity.setEmailAliasesText(QStringLiteral("lea@famille.example, l.martin@travail.example"));
  identity.setFamilyProfileID(QStringLiteral("lea"));
  identity.setLinearMemberID(QStringLiteral("u-lea"));

  SettingsForm::Page page;
  page.addWidget(new MapIdentitySection(identity, &vault, &linear, page.widget()));
  page.finish();
  page.resize(SettingsView::kWidth, 370);
  page.show();
  QApplication::processEvents();
  return page.grab().save(output) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4, "kingdom-onboarding-shot light|dark welcome|family|identity OUTPUT.png")) return 2;
  if (args.at(2) == QLatin1String("identity")) return identity(args.at(3));
  const bool welcome = args.at(2) == QLatin1String("welcome");
  KingdomZoneConnections connections;
  connections.microsoftConnected = !welcome;
  MapStandIn map;
  map.resize(900, 720);
  auto* overlay = new KingdomZoneOnboardingOverlay(
      welcome ? KingdomZoneOnboardingContext::welcome()
              : KingdomZoneOnboardingContext::realm(KingdomRealmID::family),
      connections, {}, [] {}, &map);
  overlay->setGeometry(map.rect());
  map.show();
  QApplication::processEvents();
  QImage image(map.size() * 2, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  map.render(&image);
  return image.save(args.at(3)) ? 0 : 1;
}
