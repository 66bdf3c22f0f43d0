// quest-card-invitation-shot light|dark idle|done|failed OUTPUT.png: the
// quest card of a Google Calendar invitation that waits for the user's
// answer, with the invitees of the invitation the app sent and their
// answers; the invitation idle, accepted from the card, or refused by the
// backend. Everything is made up on the spot: nothing goes to the network.
#include <QAbstractButton>
#include <QApplication>
#include <QLayout>

#include "calendar/card/quest_card.h"
#include "data/fake_google_calendar_rsvp_client.h"
#include "data/invite_rsvp_service.h"
#include "data/testing/quest_store_fixture.h"
#include "rules/quest/quest_engine.h"
#include "tools/screenshots/shot_setup.h"

namespace {

constexpr int kCardWidth = 340;

RSVPEntry invitee(const char* email, const char* name, RSVPStatus status) {
  RSVPEntry e;
  e.email = QString::fromLatin1(email);
  e.name = QString::fromUtf8(name);
  e.status = status;
  return e;
}

QuestCardInputs inputs(QuestStore& store, const QTimeZone& zone) {
  DayEvent event;
  event.id = QStringLiteral("google:conseil");
  event.title = QStringLiteral("Conseil trimestriel");
  event.startDate = Instant::fromDateTime(at("2025-03-18T13:00:00Z"));
  event.endDate = event.startDate.addingSeconds(60 * 60);
  event.attendees = 4;
  QuestCardInputs in;
  in.quest = QuestEngine::eventToQuest(event, store.syncedMode(), zone);
  in.needsResponse = true;
  in.participants = event.attendees;
  in.appInvitees = {invitee("lea@kelvara.example", "Léa Martin", RSVPStatus::accepted),
                    invitee("marc@kelvara.example", "Marc Dubois", RSVPStatus::tentative),
                    invitee("zoe@kelvara.example", "", RSVPStatus::declined),
                    invitee("noe@kelvara.example", "Noé Laurent", RSVPStatus::needsAction)};
  return in;
}

void settle() {
  for (int i = 0; i < 20; ++i) {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const char* usage = "quest-card-invitation-shot light|dark idle|done|failed OUTPUT.png";
  if (!takeLook(args, 4, usage)) return 1;
  const QString state = args.at(2);
  if (state != QLatin1String("idle") && state != QLatin1String("done") && state != QLatin1String("failed")) {
    qWarning("usage: %s", usage);
    return 1;
  }
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

  QuestStoreFixture f;
  FakeGoogleCalendarRSVPClient client;
  client.setRefuseAll(state == QLatin1String("failed"));
  InviteRSVPService answers(client, f.preferences, f.clock, *f.calendars, f.integrations);
  f.wire = [&answers](QuestStore::Services& services) {
    services.invitationAnswers = &answers;
    services.googleTargetResolver = [](const Quest&) {
      return std::optional<GoogleCalendarEventTarget>(
          GoogleCalendarEventTarget{QStringLiteral("primary"), QStringLiteral("conseil")});
    };
  };
  QuestStore& store = f.make();

  QWidget window;
  const QTimeZone zone("Europe/Paris");
  auto* card = new QuestCard(
      store, f.preferences, zone, [&f] { return f.clock.now(); }, &window);
  card->setOnAccept([](const Quest&) {});
  card->showDetail(inputs(store, zone));
  window.resize(kCardWidth, 1200);
  card->setGeometry(0, 0, kCardWidth, 1200);
  window.show();
  settle();
  if (state != QLatin1String("idle")) {
    auto* accept = card->findChild<QAbstractButton*>(QStringLiteral("questCard.rsvpAccept"));
    if (!accept) return 1;
    accept->click();
    settle();
  }
  // As tall as the card's content.
  const int height = card->layout()->totalHeightForWidth(kCardWidth);
  window.resize(kCardWidth, height);
  card->setGeometry(0, 0, kCardWidth, height);
  settle();
  return window.grab().save(args.at(3)) ? 0 : 1;
}
