// invite-toast-shot light|dark sent|failed OUTPUT.png: the week screen just
// after a new quest with invitees was saved, its invitation toast showing.
// The invitation really goes out: through the relay's loopback stand-in,
// which takes it (sent) or answers 500 "boom" (failed).
#include <QApplication>
#include <QCoroTask>
#include <QTemporaryDir>

#include "app/ui/kit_style.h"
#include "app/ui/theme.h"
#include "calendar/screen/invite_toast_overlay.h"
#include "calendar/screen/week_calendar_page.h"
#include "calendar/screen/week_calendar_state.h"
#include "data/invite_registry.h"
#include "data/quest_store.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/event_store/fake_event_store.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/preferences/memory_preferences.h"
#include "services/http/http_transport.h"
#include "services/invitations/invite_sender_config.h"
#include "services/invitations/relay_invitations.h"
#include "tools/backend_standin/backend_standin.h"

namespace {

const QTimeZone& paris() {
  static const QTimeZone zone("Europe/Paris");
  return zone;
}

QDateTime on(int day, int h, int m = 0) { return QDateTime(QDate(2026, 12, day), QTime(h, m), paris()); }

StoreEvent event(const QString& id, const QString& title, const QDateTime& start, int minutes) {
  StoreEvent e;
  e.identifier = QStringLiteral("travail/") + id + QStringLiteral(".ics");
  e.calendarId = QStringLiteral("travail");
  e.uid = id + QStringLiteral("@kelvara.example");
  e.title = title;
  e.start = start;
  e.end = start.addSecs(minutes * 60);
  e.occurrenceDate = e.start;
  e.timeZone = paris();
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4 || (args.at(1) != QLatin1String("light") && args.at(1) != QLatin1String("dark")) ||
      (args.at(2) != QLatin1String("sent") && args.at(2) != QLatin1String("failed"))) {
    qWarning("usage: invite-toast-shot light|dark sent|failed OUTPUT.png");
    return 1;
  }
  KitStyle::install();
  Theme::registerFontsIfNeeded();
  QApplication::setPalette(
      Theme::palette(args.at(1) == QLatin1String("dark") ? Appearance::dark : Appearance::light));

  BackendStandin relayStandin;
  if (!relayStandin.listen()) return 1;
  if (args.at(2) == QLatin1String("failed"))
    relayStandin.answer("POST", QStringLiteral("/api/send-invite"),
                        StandinAnswer::text(500, "boom", "text/plain"));
  else
    relayStandin.answer("POST", QStringLiteral("/api/send-invite"),
                        StandinAnswer::json(201, QByteArray("{}")));

  ManualClock clock(on(15, 8, 40), paris());
  ManualScheduler scheduler(clock);
  FakeEventStore calendars;
  StoreCalendar work;
  work.id = QStringLiteral("travail");
  work.title = QStringLiteral("Travail");
  work.colorHex = QStringLiteral("#3F8F5A");
  work.writable = true;
  calendars.setCalendars({work});
  calendars.setEvents({event(QStringLiteral("revue"), QStringLiteral("Revue de sprint"), on(15, 9), 60),
                       event(QStringLiteral("atelier"), QStringLiteral("Atelier design"), on(15, 11), 90),
                       event(QStringLiteral("client"), QStringLiteral("Point client"), on(16, 9), 60),
                       event(QStringLiteral("dej"), QStringLiteral("Déjeuner d'équipe"), on(16, 12), 60),
                       event(QStringLiteral("sport"), QStringLiteral("Sport"), on(17, 12, 30), 60)});
  MemoryPreferences preferences;
  preferences.set(QString::fromLatin1(InviteSender::Config::kEndpointKey),
                  relayStandin.root().toString() + QStringLiteral("/api/send-invite"));
  preferences.set(QString::fromLatin1(InviteSender::Config::kOrganizerEmailKey),
                  QStringLiteral("moi@example.org"));
  MemoryCloudKeyValueStore cloud;
  NoIntegrationSources integrations;
  SilentQuestNotifier notifier;
  TemporaryAppFolders folders;
  InviteRegistry registry(folders, clock);
  HttpTransport transport;
  RelayInvitations relay(transport, preferences, {QString(), QStringLiteral("relay.kelvara.example")});
  QuestStore::Services services{calendars, preferences, cloud, clock, scheduler, integrations, notifier};
  services.invitations = &registry;
  services.invitationRelay = &relay;
  QuestStore store(services);

  WeekCalendarPage page(store, preferences);
  page.resize(1200, 760);
  page.show();
  QCoro::waitFor(store.loadWindow(clock.now(), 20));
  QApplication::processEvents();

  EditedEvent review;
  review.title = QStringLiteral("Revue du trimestre");
  review.start = on(17, 15);
  review.durationMin = 60;
  review.reminderOffsets = QList<qint64>{10};
  review.invitees = {{QStringLiteral("ann@example.org"), QStringLiteral("Ann")},
                     {QStringLiteral("bob@example.org"), std::nullopt},
                     {QStringLiteral("cyrielle@example.org"), QStringLiteral("Cyrielle")}};
  QCoro::waitFor(store.createEvent(review));
  // The toast has slid in.
  const QDeadlineTimer settled(600);
  while (!settled.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
  if (!store.inviteToast() || page.inviteToast()->isHidden()) return 1;
  return page.grab().save(args.at(3)) ? 0 : 1;
}
