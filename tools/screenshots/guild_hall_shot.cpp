// guild-hall-shot light|dark STEP OUTPUT.png [en]: the guild hall window
// against the loopback stand-in's default script, at one STEP: "invitation"
// (no guild yet), "hall" (the board fetched), "boss" and "week" (the pointer
// on the boss, on the XP badge) or "ranking" (the full ranking open).
#include <QApplication>
#include <QMouseEvent>

#include "app/ui/animation_tick.h"
#include "data/character_source.h"
#include "platform/clock/manual_clock.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/keychain/memory_keychain.h"
#include "platform/preferences/memory_preferences.h"
#include "services/guild/guild_service.h"
#include "social/guild/guild_hall_view.h"
#include "tools/backend_standin/backend_standin.h"
#include "tools/backend_standin/standin_script.h"
#include "tools/screenshots/shot_setup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4, "guild-hall-shot light|dark invitation|hall|boss|week|ranking OUTPUT.png [en]"))
    return 1;
  const QString step = args.at(2);
  // The cards at rest, not half-way through their entrance.
  DesktopMotion::overrideForTesting(false);

  BackendStandin standin;
  if (!standin.listen()) return 1;
  StandinScript::load(StandinScript::defaultScript(), standin);

  // The stand-in's board is of the week of 17 March 2025; its Wednesday, 15:00 in Paris.
  ManualClock clock(QDateTime(QDate(2025, 3, 19), QTime(14, 0), QTimeZone::utc()), QTimeZone("Europe/Paris"));
  MemoryPreferences preferences;
  MemoryCloudKeyValueStore cloud;
  MemoryKeychain keychain;
  if (step != QLatin1String("invitation"))
    keychain.set(QStringLiteral("standin-guild-key"), QString::fromLatin1(GuildService::kApiKeyAccount));
  HttpTransport transport;
  CharacterSnapshot record = InMemoryCharacterSource::newcomer();
  record.vocation = QStringLiteral("erudit");
  InMemoryCharacterSource character(record);
  GuildService guild({keychain, preferences, cloud, transport, clock, character, nullptr,
                      BackendSettings{standin.root().toString(), QString()}},
                     SecretCalls::Run::inPlace);

  AnimationTick tick;
  auto* model = new GuildHallModel(guild, clock, [] { return RPGMode::heroicPapa; });
  GuildHallView view(model, tick);
  view.resize(800, 780);
  QEventLoop fetched;
  QObject::connect(model, &GuildHallModel::fetchEnded, &fetched, &QEventLoop::quit);
  view.show();
  if (step != QLatin1String("invitation")) fetched.exec();
  QApplication::processEvents();

  if (step == QLatin1String("boss")) model->setBossHovered(true);
  if (step == QLatin1String("week")) model->setXpHovered(true);
  if (step == QLatin1String("ranking")) {
    QWidget* badge = view.rankingBadge();
    const QPointF centre = QRectF(badge->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, badge->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, badge->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(badge, &press);
    QCoreApplication::sendEvent(badge, &release);
  }
  QApplication::processEvents();
  return view.grab().save(args.at(3)) ? 0 : 1;
}
