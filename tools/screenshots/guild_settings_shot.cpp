// guild-settings-shot light|dark STEP OUTPUT.png [en]: the settings window's
// guild tab against the loopback stand-in's default script, at one STEP:
// "address" (the join form, the last address used filled in), "code-error"
// (a code sent, then refused) or "membership" (joined, the board fetched).
#include <QApplication>
#include <QLineEdit>

#include "app/settings/settings_view.h"
#include "data/character_source.h"
#include "platform/clock/manual_clock.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/keychain/memory_keychain.h"
#include "platform/preferences/memory_preferences.h"
#include "services/guild/guild_service.h"
#include "social/guild/guild_room_view.h"
#include "tools/backend_standin/backend_standin.h"
#include "tools/backend_standin/standin_script.h"
#include "tools/screenshots/shot_setup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4, "guild-settings-shot light|dark address|code-error|membership OUTPUT.png [en]"))
    return 1;
  const QString step = args.at(2);

  BackendStandin standin;
  if (!standin.listen()) return 1;
  StandinScript::load(StandinScript::defaultScript(), standin);
  if (step == QLatin1String("code-error"))
    standin.answer("POST", QStringLiteral("/api/guilds/verify"),
                   StandinAnswer::json(400, QByteArray(R"({"error": "bad_or_expired_code"})")));

  ManualClock clock(QDateTime(QDate(2026, 12, 16), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Paris"));
  MemoryPreferences preferences;
  MemoryCloudKeyValueStore cloud;
  cloud.set(QString::fromLatin1(GuildService::kJoinEmailCloudKey),
            QStringLiteral("camille.durand@example.com"));
  MemoryKeychain keychain;
  HttpTransport transport;
  InMemoryCharacterSource character(InMemoryCharacterSource::newcomer());
  GuildService guild(
      {keychain, preferences, cloud, transport, clock, character, nullptr,
       BackendSettings{standin.root().toString(),
                       QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef")}},
      SecretCalls::Run::inPlace);

  QWidget window;
  window.resize(SettingsView::kWidth, SettingsView::kHeight);
  auto* model = new GuildRoomModel(guild, cloud, {});
  auto* view = new GuildRoomView(model, &window);
  view->resize(window.size());
  window.show();
  QApplication::processEvents();

  if (step != QLatin1String("address")) {
    QCoro::waitFor(model->requestCode());
    model->setCode(QStringLiteral("482913"));
    QCoro::waitFor(model->submitCode());
  }
  if (step == QLatin1String("membership")) QCoro::waitFor(guild.fetchBoard());
  QApplication::processEvents();
  return window.grab().save(args.at(3)) ? 0 : 1;
}
