// sidebar-shot light|dark page|omen SCRIPT OUTPUT.png: the week screen with
// its sidebar and its inspector. The sidebar: the character card with the
// day's weather omen, the mini month, the user's calendars and those of the
// connected services (the pipeline as the loopback stand-in answering SCRIPT
// gives it), and the guild. The inspector: the organiser identity folded
// into its summary, and the booking link with the requests the stand-in
// holds. "page" adds the invitation toast of a sending just made; "omen"
// opens the omen's popover instead. A last "en" shows it in English.
//
// The app reaches the backend only with an account held in the desktop's
// secret store; this program gives the stores the stand-in's address and a
// made-up key instead.
#include <QApplication>
#include <QDeadlineTimer>

#include "app/ui/overlay_host.h"
#include "calendar/screen/week_calendar_page.h"
#include "calendar/screen/week_calendar_state.h"
#include "data/character_source.h"
#include "data/quest_notifier.h"
#include "data/quest_store.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/event_store/fake_event_store.h"
#include "platform/keychain/memory_keychain.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/backend/backend_channel.h"
#include "services/backend/fake_backend_account.h"
#include "services/guild/guild_service.h"
#include "services/openings/openings_service.h"
#include "services/openings/published_opening.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/pipeline/kelvara_integration_pipeline_client.h"
#include "services/weather/weather_service.h"
#include "tools/screenshots/shot_setup.h"

namespace {

const QTimeZone& paris() {
  static const QTimeZone zone("Europe/Paris");
  return zone;
}

QDateTime on(int day, int h, int m = 0) { return QDateTime(QDate(2026, 12, day), QTime(h, m), paris()); }

StoreCalendar calendar(const QString& id, const QString& title, const QString& color) {
  StoreCalendar c;
  c.id = id;
  c.title = title;
  c.colorHex = color;
  c.writable = true;
  return c;
}

StoreEvent event(const QString& calendarID, const QString& id, const QString& title, const QDateTime& start,
                 int minutes) {
  StoreEvent e;
  e.identifier = calendarID + u'/' + id + QStringLiteral(".ics");
  e.calendarId = calendarID;
  e.uid = id + QStringLiteral("@kelvara.example");
  e.title = title;
  e.start = start;
  e.end = start.addSecs(minutes * 60);
  e.occurrenceDate = e.start;
  e.timeZone = paris();
  return e;
}

void settle(int ms) {
  const QDeadlineTimer until(ms);
  while (!until.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 5, "sidebar-shot light|dark page|omen SCRIPT OUTPUT.png [en]") ||
      (args.at(2) != QLatin1String("page") && args.at(2) != QLatin1String("omen")))
    return 1;
  BackendStandin standin;
  if (!serveScript(standin, args.at(3))) return 1;

  ManualClock clock(on(16, 9, 40), paris());
  ManualScheduler scheduler(clock);
  FakeEventStore calendars;
  calendars.setCalendars(
      {calendar(QStringLiteral("travail"), QStringLiteral("Travail"), QStringLiteral("#3F8F5A")),
       calendar(QStringLiteral("perso"), QStringLiteral("Perso"), QStringLiteral("#C2572B"))});
  calendars.setEvents(
      {event(QStringLiteral("travail"), QStringLiteral("revue"), QStringLiteral("Revue de sprint"),
             on(16, 11), 60),
       event(QStringLiteral("perso"), QStringLiteral("sport"), QStringLiteral("Sport"), on(16, 18), 60),
       event(QStringLiteral("travail"), QStringLiteral("atelier"), QStringLiteral("Atelier design"),
             on(17, 14), 90)});
  MemoryPreferences preferences;
  preferences.set(QStringLiteral("invite.organizerEmail"), QStringLiteral("elodie@famille.example"));
  preferences.set(QStringLiteral("invite.organizerName"), QStringLiteral("Élodie Martin"));
  preferences.set(
      QString::fromLatin1(OpeningsService::kPublishedPreference),
      PublishedOpenings::encode({{QStringLiteral("op1"), QStringLiteral("Café découverte"), 30}}));
  MemoryCloudKeyValueStore cloud;
  MemoryKeychain keychain;
  keychain.set(QStringLiteral("shot-key"), QString::fromLatin1(OpeningsService::kApiKeyItem));
  keychain.set(QStringLiteral("gk-shot"), QStringLiteral("guild.apiKey"));
  HttpTransport transport;
  FakeBackendAccount account({standin.root(), QStringLiteral("shot-key")});
  BackendChannel channel(account, transport, clock);
  KelvaraIntegrationPipelineClient pipelineClient(channel);
  IntegrationPipelineStore pipeline(pipelineClient, clock, preferences);
  SilentQuestNotifier notifier;
  QuestStore store({calendars, preferences, cloud, clock, scheduler, pipeline, notifier});
  OpeningsService openings(preferences, keychain, transport, calendars, clock,
                           BackendSettings{standin.root().toString(), QString()});
  RecordingUrlOpener opener;
  InMemoryCharacterSource character(InMemoryCharacterSource::newcomer());
  GuildService guild({keychain, preferences, cloud, transport, clock, character, nullptr,
                      BackendSettings{standin.root().toString(), QString()}},
                     SecretCalls::Run::inPlace);

  QWidget window;
  window.resize(shotSize({1400, 860}));
  auto* page = new WeekCalendarPage(store, preferences, &window);
  page->resize(window.size());
  new OverlayHost(&window);
  page->addSidebar(character, [](const QString&, RPGMode) { return std::optional<QString>(); });
  page->addGuild(
      guild, [] {}, [] {});
  page->attachOpenings(openings, opener);
  window.show();
  QCoro::waitFor(pipeline.refresh(true));
  QCoro::waitFor(store.loadWindow(clock.now(), 20));
  QCoro::waitFor(openings.refreshBookingRequests());
  page->state().setWeather({WeatherService::symbol(61), 7, 61});
  if (args.at(2) == QLatin1String("omen"))
    page->state().setShowOmen(true);
  else
    store.setInviteToast(
        QStringLiteral("Invitation envoyée à ann@example.org, bob@example.org et cyrielle@example.org."));
  settle(700);
  if (openings.pendingBookingCount() != 2 ||
      IntegrationCalendarSource::of(pipeline.items(), QLocale()).size() != 3)
    return 1;
  return window.grab().save(args.at(4)) ? 0 : 1;
}
