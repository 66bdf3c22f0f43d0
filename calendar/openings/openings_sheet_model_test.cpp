#include "calendar/openings/openings_sheet_model.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>

#include "calendar/openings/booking_slot_label.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/core/testing/paris_zone.h"
#include "services/testing/openings_test_bed.h"

namespace {

// The same id as in the answer of answerPublish().
const QString kLink = QStringLiteral("op-e");

// Runs the event loop until `done` holds: the stand-in answers over loopback.
template <class F>
void until(F done) {
  // After ten seconds the wait gives up without failing by itself; the expectations that follow
  // then report the state that was not reached.
  const QDeadlineTimer deadline(10000);
  while (!done() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// The order of the members matters: `model` is built last because it needs `bed.service`, and
// destroyed first because it refers to it. The callbacks capture `this`, so a Sheet must stay
// where it was built.
struct Sheet {
  OpeningsTestBed bed;
  QStringList copied;
  RecordingUrlOpener opener;
  int closes = 0;
  std::unique_ptr<OpeningsSheetModel> model = make(*bed.service);

  // Takes the service as a parameter so that a test can put a second model on another service
  // while keeping the same recorders.
  std::unique_ptr<OpeningsSheetModel> make(OpeningsService& service) {
    return std::make_unique<OpeningsSheetModel>(
        service,
        OpeningsSheetModel::Actions{[this](const QString& text) { copied.append(text); },
                                    [this](const QUrl& url) { opener.open(url); }, [this] { ++closes; }},
        kParis, QLocale(QLocale::French, QLocale::France));
  }
  // `publishing()` falls only after the refresh that follows a successful publication, so the
  // bookings are settled too when this returns.
  void publish() {
    model->publish();
    until([this] { return !model->publishing(); });
  }
  void answerPublish() {
    bed.standin.answer(
        "POST", QStringLiteral("/api/openings"),
        StandinAnswer::json(200, QByteArray(R"({"id":"op-e","url":"https://book.example/o/op-e"})")));
  }
  // Reads the latest POST; at least one must have been logged.
  QJsonObject publishedBody() const {
    return QJsonDocument::fromJson(bed.logged("POST").last().body).object();
  }
  // The link has to be known to the service before the refresh, which asks for the bookings of
  // published links. The model's list is filled once the refresh has finished.
  void pendingBooking() {
    bed.published({{kLink, QStringLiteral("Échange"), 30}});
    bed.answerBookings(kLink, QJsonArray{OpeningsTestBed::booking("b1", "pending", "2025-03-18T14:00:00Z")});
    finish(bed.service->refreshBookingRequests());
  }
  // The mark is cleared in the same step that sets the message, so `error()` and `feedback()` are
  // final after this wait.
  void waitForAnswer() {
    until([this] { return !model->actionBookingID(); });
  }
};

TEST(OpeningsSheetModel, ANewSheetStartsFromTheDefaults) {
  Sheet s;
  const OpeningsSheetModel& m = *s.model;
  EXPECT_EQ(m.title(), QStringLiteral("Échange"));
  EXPECT_EQ(m.durationMin(), 30);
  EXPECT_EQ(m.horizonDays(), 7);
  EXPECT_EQ(m.dayStart(), 9);
  EXPECT_EQ(m.dayEnd(), 18);
  EXPECT_FALSE(m.approvalAuto());
  EXPECT_FALSE(m.resultURL());
  EXPECT_FALSE(m.error());
  EXPECT_FALSE(m.feedback());
  EXPECT_TRUE(m.canPublish());
  EXPECT_FALSE(m.publishFaint());
  EXPECT_EQ(m.publishLabel(), QStringLiteral("Publier & obtenir le lien"));
  EXPECT_EQ(m.requestsContent(), OpeningsSheetModel::RequestsContent::empty);
  EXPECT_EQ(OpeningsSheetModel::choiceLabel(30, OpeningsSheetModel::Suffix::minutes),
            QStringLiteral("30 min"));
  EXPECT_EQ(OpeningsSheetModel::choiceLabel(7, OpeningsSheetModel::Suffix::days), QStringLiteral("7 j"));
  EXPECT_EQ(OpeningsSheetModel::choiceLabel(9, OpeningsSheetModel::Suffix::hours), QStringLiteral("9 h"));
}

TEST(OpeningsSheetModel, WithoutAnAccountPublishingIsFaintAndDoesNothing) {
  Sheet s;
  auto service = s.bed.make(QString());
  auto model = s.make(*service);
  EXPECT_FALSE(model->canPublish());
  EXPECT_TRUE(model->publishFaint());
  model->publish();
  EXPECT_FALSE(model->publishing());
  // publish() returned at canPublish(), before anything was sent.
  EXPECT_TRUE(s.bed.standin.log().isEmpty());
}

TEST(OpeningsSheetModel, TheFormsChoicesReachTheService) {
  Sheet s;
  s.answerPublish();
  s.model->setDurationMin(45);
  s.model->setHorizonDays(14);
  s.model->setDayStart(8);
  s.model->setDayEnd(20);
  s.model->setApprovalAuto(true);
  s.model->setDayEnd(23);  // not a choice
  s.model->setTitle(QString());
  // 45 stands twice, as length and as step, and the day end is still 20 because 23 was ignored.
  EXPECT_EQ(s.model->config(), (AvailabilityConfig{45, 8, 20, 45, 0, true, 14}));
  s.publish();

  const QJsonObject body = s.publishedBody();
  EXPECT_EQ(body.value(QLatin1String("approval")), QJsonValue(QStringLiteral("auto")));
  EXPECT_EQ(body.value(QLatin1String("durationMin")), QJsonValue(45));
  EXPECT_EQ(body.value(QLatin1String("title")), QJsonValue(QString()));  // as typed, even empty
  QStringList offered;
  for (const QJsonValue& v : body.value(QLatin1String("slots")).toArray()) offered.append(v.toString());
  const QStringList monday = offered.filter(QStringLiteral("2025-03-17T"));
  // 8:00 to 20:00 is 720 minutes, which holds 16 slots of 45; the last starts at 19:15 and ends
  // exactly at 20:00.
  EXPECT_EQ(monday.size(), 16);  // 8:00 to 19:15, every 45 minutes
  // Slots are sent in UTC. Paris is one hour ahead on this date, so 8:00 becomes 07:00Z and 19:15
  // becomes 18:15Z.
  EXPECT_EQ(monday.first(), QStringLiteral("2025-03-17T07:00:00Z"));
  EXPECT_EQ(monday.last(), QStringLiteral("2025-03-17T18:15:00Z"));
  EXPECT_FALSE(offered.filter(QStringLiteral("2025-03-27T")).isEmpty());  // the fourteenth day
  // The 28th is a Friday, so it is the horizon that leaves it out and not the weekday rule.
  EXPECT_TRUE(offered.filter(QStringLiteral("2025-03-28T")).isEmpty());
}

TEST(OpeningsSheetModel, APublishedLinkIsCopiedBeforeTheRequestsAreRefreshed) {
  Sheet s;
  s.answerPublish();
  QStringList copiedWhenRefreshStarts;
  bool publishingWhenRefreshEnds = false;
  // The signal fires at both ends of a refresh. At the start the copied texts are recorded, at the
  // end whether the model still counts as publishing.
  QObject::connect(s.bed.service.get(), &OpeningsService::isRefreshingBookingsChanged, s.model.get(),
                   [&s, &copiedWhenRefreshStarts, &publishingWhenRefreshEnds] {
                     if (s.bed.service->isRefreshingBookings())
                       copiedWhenRefreshStarts = s.copied;
                     else
                       publishingWhenRefreshEnds = s.model->publishing();
                   });
  s.publish();
  const QString link = QStringLiteral("https://book.example/o/op-e");
  EXPECT_EQ(copiedWhenRefreshStarts, QStringList{link});
  EXPECT_TRUE(publishingWhenRefreshEnds);  // the button waits for the refresh
  EXPECT_EQ(s.model->resultText(), link);
  EXPECT_FALSE(s.model->error());

  // "Copier" puts it back; "Ouvrir" hands it to the opener.
  s.model->copyLink();
  // The second entry comes from copyLink(); the first was made by the publication itself.
  EXPECT_EQ(s.copied, (QStringList{link, link}));
  s.model->openLink();
  EXPECT_EQ(s.opener.opened(), QList<QUrl>{QUrl(link)});
  s.model->close();
  EXPECT_EQ(s.closes, 1);
}

TEST(OpeningsSheetModel, EachFailedPublicationHasItsMessage) {
  const struct {
    const char* name;
    std::function<void(Sheet&)> arrange;
    QString message;
  } cases[] = {
      {"no free slot",
       [](Sheet& s) {
         // One event from 1 March to 1 May covers the whole default horizon of seven days, so no
         // slot is left to offer.
         StoreEvent busy;
         busy.identifier = QStringLiteral("home/all.ics");
         busy.start = QDateTime(QDate(2025, 3, 1), QTime(0, 0), QTimeZone::utc());
         busy.end = QDateTime(QDate(2025, 5, 1), QTime(0, 0), QTimeZone::utc());
         s.bed.calendars.setEvents({busy});
       },
       QStringLiteral("Aucun créneau libre sur la période choisie.")},
      {"no calendar access", [](Sheet& s) { s.bed.calendars.setAccess(CalendarAccess::denied); },
       QStringLiteral("Accès Calendrier requis pour connaître tes créneaux occupés (dossier des calendriers "
                      "introuvable ou illisible).")},
      {"a refusing backend",
       [](Sheet& s) {
         s.bed.standin.answer("POST", QStringLiteral("/api/openings"),
                              StandinAnswer::json(500, QByteArray("{}")));
       },
       QStringLiteral("Échec de publication. Vérifie l'URL, le token et le déploiement.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet s;
    // A confirmation line left by an earlier acceptance.
    s.pendingBooking();
    s.bed.standin.answer("PATCH", OpeningsTestBed::bookingsPath(kLink),
                         StandinAnswer::json(200, QByteArray("{}")));
    s.model->approve(s.bed.service->bookingRequests().first());
    s.waitForAnswer();
    ASSERT_EQ(s.model->feedback(),
              QStringLiteral("Réservation acceptée. L'import calendrier sera retenté automatiquement."));

    // Arranged only after the acceptance, so that the obstacle bears on the publication alone.
    c.arrange(s);
    s.publish();
    EXPECT_EQ(s.model->error(), c.message);
    // publish() drops the old confirmation when it starts, and the failure puts only an error in
    // its place.
    EXPECT_FALSE(s.model->feedback());
    EXPECT_FALSE(s.model->resultURL());
    EXPECT_TRUE(s.copied.isEmpty());
  }
}

TEST(OpeningsSheetModel, AnAcceptanceThatImportsSaysSo) {
  Sheet s;
  s.pendingBooking();
  s.bed.standin.answer("PATCH", OpeningsTestBed::bookingsPath(kLink),
                       StandinAnswer::json(200, QByteArray("{}")));
  // As soon as the PATCH is logged, the list of bookings is switched to "confirmed". The service
  // then finds a confirmed booking to import when it reads the list again, which leads to the
  // other message.
  QObject::connect(
      &s.bed.standin, &BackendStandin::requestLogged, &s.bed.standin, [&s](const StandinRequest& r) {
        if (r.method == "PATCH")
          s.bed.answerBookings(
              kLink, QJsonArray{OpeningsTestBed::booking("b1", "confirmed", "2025-03-18T14:00:00Z")});
      });
  s.model->approve(s.bed.service->bookingRequests().first());
  // Read before the event loop turns: approve() sets the mark before its coroutine starts, and the
  // answer cannot have arrived yet.
  EXPECT_EQ(s.model->actionBookingID(), QStringLiteral("b1"));
  EXPECT_TRUE(s.model->rows().first().isWorking);
  s.waitForAnswer();
  EXPECT_EQ(s.model->feedback(), QStringLiteral("Réservation acceptée et ajoutée au calendrier."));
  EXPECT_FALSE(s.model->rows().first().hasButtons);  // confirmed now
}

TEST(OpeningsSheetModel, ARefusedDeclineSaysSoAndFreesTheRow) {
  Sheet s;
  s.pendingBooking();
  // The refusal makes the service's decline throw. The booking remains pending, so its buttons are
  // still there once the mark is gone.
  s.bed.standin.answer("PATCH", OpeningsTestBed::bookingsPath(kLink),
                       StandinAnswer::json(403, QByteArray("{}")));
  s.model->decline(s.bed.service->bookingRequests().first());
  EXPECT_TRUE(s.model->rows().first().isWorking);
  s.waitForAnswer();
  EXPECT_EQ(s.model->error(), QStringLiteral("Impossible de refuser cette réservation."));
  EXPECT_FALSE(s.model->feedback());
  EXPECT_FALSE(s.model->rows().first().isWorking);
  EXPECT_TRUE(s.model->rows().first().hasButtons);
}

TEST(OpeningsSheetModel, EachStatusHasItsLabelSymbolAndColour) {
  Sheet s;
  s.bed.published({{kLink, QStringLiteral("Échange"), 30}});
  // One booking per known status, plus "Pending" with a capital, which must count as unknown. The
  // second has an empty name, and the last a slot without a time.
  s.bed.answerBookings(kLink,
                       QJsonArray{OpeningsTestBed::booking("p", "pending", "2025-03-18T14:00:00Z", "Camille"),
                                  OpeningsTestBed::booking("c", "confirmed", "2025-03-18T14:00:00.500Z", ""),
                                  OpeningsTestBed::booking("i", "imported", "2025-03-18T14:00:00Z"),
                                  OpeningsTestBed::booking("d", "declined", "2025-03-18T14:00:00Z"),
                                  OpeningsTestBed::booking("x", "Pending", "2025-03-18")});
  finish(s.bed.service->refreshBookingRequests());
  const struct {
    const char* label;
    const char* icon;
    OpeningsTone tone;
    bool buttons;
  } expected[] = {
      {"À valider", "hourglass", OpeningsTone::amber, true},
      {"Acceptée", "checkmark.seal", OpeningsTone::primary, false},
      {"Calendrier", "calendar.badge.checkmark", OpeningsTone::primary, false},
      {"Refusée", "xmark.seal", OpeningsTone::ember, false},
      {"Pending", "questionmark.circle", OpeningsTone::faint, false},
  };
  const QList<OpeningsBookingRow> rows = s.model->rows();
  // Stops the test here on a wrong count, since the loop below indexes five rows.
  ASSERT_EQ(rows.size(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(rows[i].statusLabel, QString::fromUtf8(expected[i].label)) << i;
    EXPECT_EQ(rows[i].iconName, QString::fromLatin1(expected[i].icon)) << i;
    EXPECT_EQ(rows[i].statusColor, expected[i].tone) << i;
    EXPECT_EQ(rows[i].hasButtons, expected[i].buttons) << i;
  }
  EXPECT_EQ(rows[0].nameLabel, QStringLiteral("Camille"));
  EXPECT_EQ(rows[1].nameLabel, QStringLiteral("Invité"));
  // 14:00Z is shown as 15:00, the time in Paris.
  EXPECT_EQ(rows[0].detailLine, QStringLiteral("Échange · mar. 18 mars, 15:00 · 30 min"));
  EXPECT_EQ(rows[4].detailLine, QStringLiteral("Échange · 2025-03-18 · 30 min"));

  // A failed refresh hides the rows behind its message.
  s.bed.published(
      {{kLink, QStringLiteral("Échange"), 30}, {QStringLiteral("gone"), QStringLiteral("X"), 30}});
  // No answer is scripted for the link "gone". Its failure turns the whole section into an error,
  // although the first link can still be read.
  finish(s.bed.service->refreshBookingRequests());
  EXPECT_EQ(s.model->requestsContent(), OpeningsSheetModel::RequestsContent::error);
  EXPECT_EQ(s.model->requestsError(), QStringLiteral("Impossible de récupérer les réservations."));
  EXPECT_TRUE(s.model->rows().isEmpty());
}

// The first three slots are the same instant: 15:00+01:00 is 14:00Z, and the half second is not
// shown. The locale changes the words and their order but keeps the 24-hour time, so the American
// label also ends in 15:00. A date alone or a plain word comes back unchanged.
TEST(BookingSlotLabel, ReadsBothDateTimeFormsAndLeavesOtherTextsAsStored) {
  const QLocale french(QLocale::French, QLocale::France);
  const struct {
    const char* slot;
    QLocale locale;
    const char* label;
  } cases[] = {
      {"2025-03-18T14:00:00Z", french, "mar. 18 mars, 15:00"},
      {"2025-03-18T14:00:00.500Z", french, "mar. 18 mars, 15:00"},
      {"2025-03-18T15:00:00+01:00", french, "mar. 18 mars, 15:00"},
      {"2025-03-18T14:00:00Z", QLocale(QLocale::English, QLocale::UnitedStates), "Tue, Mar 18, 15:00"},
      {"2025-03-18", french, "2025-03-18"},
      {"demain", french, "demain"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BookingSlotLabel::text(QString::fromLatin1(c.slot), c.locale, kParis),
              QString::fromUtf8(c.label))
        << c.slot;
}

}  // namespace
