#include <gtest/gtest.h>

#include <QJsonDocument>

#include "data/quest_store.h"
#include "platform/event_store/testing/quit_mid_work_store.h"
#include "services/testing/openings_test_bed.h"
#include "tools/backend_standin/standin_script.h"

namespace {

const QString kEchange = QStringLiteral("op-e");
const QString kVisite = QStringLiteral("op-v");

QJsonArray list(std::initializer_list<QJsonObject> bookings) {
  QJsonArray out;
  for (const QJsonObject& b : bookings) out.append(b);
  return out;
}

// The events created so far, by title.
QMap<QString, StoreEvent> created(const FakeEventStore& calendars) {
  // Saves sharing a title collapse to the last one, so the map shows which events were written but
  // not how often; saves counts that.
  QMap<QString, StoreEvent> out;
  for (const auto& w : calendars.writes())
    if (w.kind == FakeEventStore::Write::Kind::save) out.insert(w.event.title, w.event);
  return out;
}

int saves(const FakeEventStore& calendars) {
  int count = 0;
  for (const auto& w : calendars.writes()) count += w.kind == FakeEventStore::Write::Kind::save;
  return count;
}

QJsonObject bodyOf(const StandinRequest& request) { return QJsonDocument::fromJson(request.body).object(); }

// The trailing Z makes the result a UTC time, and ISODateWithMs reads texts with or without a
// fraction.
QDateTime utc(const char* text) {
  return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
}

// Six bookings on two links, of which b1 and b6 have the exact status "confirmed". b2, b3 and b4
// carry other statuses and b5 a capital, so the run counts 2.
TEST(OpeningsImport, AConfirmedBookingBecomesOneEventAndIsMarked) {
  OpeningsTestBed bed;
  bed.published({{kEchange, QStringLiteral("Échange"), 30}, {kVisite, QStringLiteral("Visite"), 0}});
  bed.answerBookings(kEchange,
                     list({OpeningsTestBed::booking("b1", "confirmed", "2025-03-18T14:00:00Z", "Camille",
                                                    "camille@example.org", "Ligne 1\nLigne 2"),
                           OpeningsTestBed::booking("b2", "pending", "2025-03-18T15:00:00Z"),
                           OpeningsTestBed::booking("b3", "declined", "2025-03-18T16:00:00Z"),
                           OpeningsTestBed::booking("b4", "imported", "2025-03-18T17:00:00Z"),
                           OpeningsTestBed::booking("b5", "Confirmed", "2025-03-18T17:00:00Z")}));
  bed.answerBookings(kVisite,
                     list({OpeningsTestBed::booking("b6", "confirmed", "2025-03-19T09:30:00.500Z", "")}));

  EXPECT_EQ(finish(bed.service->pollAndImport()), 2);
  const auto events = created(bed.calendars);
  // QMap sorts its keys by code unit, and É comes after V, so Visite is first. Its title ends in a
  // dash and a space because b6 has an empty name.
  ASSERT_EQ(events.keys(), (QStringList{QStringLiteral("Visite — "), QStringLiteral("Échange — Camille")}));
  const StoreEvent& echange = events.value(QStringLiteral("Échange — Camille"));
  EXPECT_EQ(echange.start, utc("2025-03-18T14:00:00Z"));
  EXPECT_EQ(echange.end, utc("2025-03-18T14:30:00Z"));
  EXPECT_EQ(echange.calendarId, QStringLiteral("home"));
  EXPECT_EQ(echange.notes,
            QStringLiteral("Réservé via Openings.\nContact\u00A0: camille@example.org\nLigne 1\nLigne 2"));
  EXPECT_FALSE(echange.recurs);
  const StoreEvent& visite = events.value(QStringLiteral("Visite — "));
  EXPECT_EQ(visite.start, utc("2025-03-19T09:30:00.500Z"));  // the fractional form reads too
  EXPECT_EQ(visite.end, visite.start.addSecs(60));           // a zero duration lasts a minute
  EXPECT_EQ(visite.notes, QStringLiteral("Réservé via Openings."));
  EXPECT_EQ(bed.imported(), (QStringList{"b1", "b6"}));

  // The backend hears of each import.
  bed.untilLogged("PATCH", 2);
  // Collected as a set, so the order in which the two reports reach the backend does not matter.
  QSet<QString> reported;
  for (const StandinRequest& r : bed.logged("PATCH")) {
    EXPECT_EQ(bodyOf(r).value(QLatin1String("status")).toString(), QStringLiteral("imported"));
    reported.insert(r.path + u' ' + bodyOf(r).value(QLatin1String("bookingId")).toString());
  }
  EXPECT_EQ(reported, (QSet<QString>{QStringLiteral("/api/openings/op-e/bookings b1"),
                                     QStringLiteral("/api/openings/op-v/bookings b6")}));

  // A later run finds them marked, whatever the backend still says.
  EXPECT_EQ(finish(bed.service->pollAndImport()), 0);
  // The scripted answers are unchanged, so b1 and b6 still come back as confirmed; the count
  // staying at 2 shows that the stored marks kept them out.
  EXPECT_EQ(saves(bed.calendars), 2);
}

// A booking goes where a new event goes: the default calendar chosen in the
// settings while it can be written, else the first writable one by title.
TEST(OpeningsImport, ABookingGoesToTheDefaultCalendar) {
  const struct {
    std::optional<QString> preferred;
    const char* calendar;
  } cases[] = {{QStringLiteral("work"), "work"}, {QStringLiteral("shared"), "home"}, {std::nullopt, "home"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preferred.value_or("unset").toStdString());
    OpeningsTestBed bed;
    StoreCalendar work = bed.calendars.calendars(CalendarEntityType::event).first();
    work.id = QStringLiteral("work");
    work.title = QStringLiteral("Travail");
    StoreCalendar shared = work;
    shared.id = QStringLiteral("shared");
    shared.title = QStringLiteral("Anniversaires");
    shared.writable = false;
    // work stands before home in this list, yet home is expected when no preference is set, so the
    // pick cannot rest on list order.
    bed.calendars.setCalendars({work, shared, bed.calendars.calendars(CalendarEntityType::event).first()});
    if (c.preferred) bed.preferences.set(QuestStore::defaultCalendarKey, *c.preferred);
    bed.published({{kEchange, QStringLiteral("Échange"), 30}});
    bed.answerBookings(kEchange, list({OpeningsTestBed::booking("b1", "confirmed", "2025-03-18T14:00:00Z")}));
    EXPECT_EQ(finish(bed.service->pollAndImport()), 1);
    EXPECT_EQ(created(bed.calendars).value(QStringLiteral("Échange — Camille")).calendarId,
              QString::fromLatin1(c.calendar));
  }
}

// Having nowhere to write must not mark b1 as imported, because a marked booking is skipped by
// later runs. The second run, with the same answers and a writable calendar, then takes b1 in.
TEST(OpeningsImport, ABookingWithoutAWritableCalendarWaitsForALaterRun) {
  OpeningsTestBed bed;
  bed.published({{kEchange, QStringLiteral("Échange"), 30}});
  bed.answerBookings(kEchange, list({OpeningsTestBed::booking("b1", "confirmed", "2025-03-18T14:00:00Z"),
                                     OpeningsTestBed::booking("b2", "confirmed", "mardi 14 h")}));
  StoreCalendar readOnly = bed.calendars.calendars(CalendarEntityType::event).first();
  readOnly.writable = false;
  bed.calendars.setCalendars({readOnly});

  EXPECT_EQ(finish(bed.service->pollAndImport()), 0);
  EXPECT_TRUE(bed.imported().isEmpty());
  EXPECT_EQ(bed.calendars.writes().size(), 0);

  readOnly.writable = true;
  bed.calendars.setCalendars({readOnly});
  EXPECT_EQ(finish(bed.service->pollAndImport()), 1);  // the unreadable slot stays out
  EXPECT_EQ(bed.imported(), QStringList{"b1"});
}

// The two failing links come before the good one, so a run that stopped at the first failure would
// return 0. gone has no scripted answer; odd answers 200, but its null slot makes decodeAnswer
// throw.
TEST(OpeningsImport, ALinkThatFailsLeavesTheOthersImported) {
  OpeningsTestBed bed;
  bed.published({{QStringLiteral("gone"), QStringLiteral("Ancien"), 30},
                 {QStringLiteral("odd"), QStringLiteral("Bizarre"), 30},
                 {kEchange, QStringLiteral("Échange"), 30}});
  bed.standin.answer("GET", OpeningsTestBed::bookingsPath(QStringLiteral("odd")),
                     StandinAnswer::json(200, QByteArray(R"({"bookings":[{"id":"x","slot":null}]})")));
  bed.answerBookings(kEchange, list({OpeningsTestBed::booking("b1", "confirmed", "2025-03-18T14:00:00Z")}));
  EXPECT_EQ(finish(bed.service->pollAndImport()), 1);
  EXPECT_EQ(bed.imported(), QStringList{"b1"});
}

TEST(OpeningsImport, RunsStartedTogetherImportEachBookingOnce) {
  OpeningsTestBed bed;
  bed.published({{kEchange, QStringLiteral("Échange"), 30}});
  bed.answerBookings(kEchange, list({OpeningsTestBed::booking("b1", "confirmed", "2025-03-18T14:00:00Z"),
                                     OpeningsTestBed::booking("b2", "confirmed", "2025-03-18T15:00:00Z")}));
  auto both = [](OpeningsService& service) -> QCoro::Task<int> {
    // QCoro tasks start when called, not when awaited, so both runs are under way before the first
    // co_await.
    QCoro::Task<int> first = service.pollAndImport();
    QCoro::Task<int> second = service.pollAndImport();
    const int one = co_await first;
    const int two = co_await second;
    co_return one * 10 + two;
  };
  // Both results in one number: 20 means the first run imported 2 and the second 0. Importing
  // everything twice would give 22, and one booking per run 11.
  EXPECT_EQ(finish(both(*bed.service)), 20);
  EXPECT_EQ(saves(bed.calendars), 2);
}

// Saves like the fake store, and on its second save keeps what the
// preferences held then: what a stop at that moment would leave behind.
class StoppingEventStore : public FakeEventStore {
 public:
  explicit StoppingEventStore(Preferences& preferences) : preferences_(preferences) {}
  QString save(const StoreEvent& event, EventSpan span) override {
    // Read before the save is passed on, so left shows what was stored between the first event and
    // the second. It stays empty when nothing was stored under the key by then, and a third save
    // leaves it alone.
    if (++saves_ == 2) left = preferences_.value(QString::fromLatin1(OpeningsService::kImportedPreference));
    return FakeEventStore::save(event, span);
  }
  std::optional<QVariant> left;

 private:
  Preferences& preferences_;
  int saves_ = 0;
};

// A booking has to be marked before the next one is written. If the marks were stored just once at
// the end of the run, left would be empty and the restart would write A a second time.
TEST(OpeningsImport, ARunStoppedAfterAnImportDoesNotImportItAgain) {
  OpeningsTestBed bed;
  StoppingEventStore calendars(bed.preferences);
  calendars.setCalendars(bed.calendars.calendars(CalendarEntityType::event));
  auto service =
      std::make_unique<OpeningsService>(bed.preferences, bed.keychain, bed.transport, calendars, bed.clock,
                                        BackendSettings{bed.standin.root().toString(), {}});
  bed.published({{kEchange, QStringLiteral("Échange"), 30}});
  bed.answerBookings(kEchange,
                     list({OpeningsTestBed::booking("b1", "confirmed", "2025-03-18T14:00:00Z", "A"),
                           OpeningsTestBed::booking("b2", "confirmed", "2025-03-18T15:00:00Z", "B")}));
  EXPECT_EQ(finish(service->pollAndImport()), 2);
  ASSERT_TRUE(calendars.left);

  // Started again from what the stop left: the first booking stays single.
  MemoryPreferences after;
  // The restarted service gets the links and the imported set as two copied values in fresh
  // preferences, because the bed's own already hold both marks.
  after.set(QString::fromLatin1(OpeningsService::kPublishedPreference),
            *bed.preferences.value(QString::fromLatin1(OpeningsService::kPublishedPreference)));
  after.set(QString::fromLatin1(OpeningsService::kImportedPreference), *calendars.left);
  // Without events in the calendar, what keeps A out has to be the imported set. The log of writes
  // is not emptied by this.
  calendars.setEvents({});
  OpeningsService restarted(after, bed.keychain, bed.transport, calendars, bed.clock,
                            BackendSettings{bed.standin.root().toString(), {}});
  EXPECT_EQ(finish(restarted.pollAndImport()), 1);
  QStringList titles;
  for (const auto& w : calendars.writes()) titles.append(w.event.title);
  // A and B come from the first run, the last B from the restart. B is written twice because the
  // stop fell before its mark was stored.
  EXPECT_EQ(titles, (QStringList{"Échange — A", "Échange — B", "Échange — B"}));
}

// Calendars that go while an import writes a booking (a quit at that
// moment) wait for the write, which never reaches them once gone.
TEST(OpeningsImport, CalendarsThatGoWhileABookingIsWrittenWaitForTheWrite) {
  OpeningsTestBed bed;
  // Held by pointer so that the test can destroy the store while the service, which was given a
  // reference to it, is still in the middle of a run.
  auto calendars = std::make_unique<QuitMidWorkStore>();
  calendars->setCalendars(bed.calendars.calendars(CalendarEntityType::event));
  OpeningsService service(bed.preferences, bed.keychain, bed.transport, *calendars, bed.clock,
                          BackendSettings{bed.standin.root().toString(), {}});
  bed.published({{kEchange, QStringLiteral("Échange"), 30}});
  bed.answerBookings(kEchange, list({OpeningsTestBed::booking("b1", "confirmed", "2025-03-18T14:00:00Z")}));
  // Set before the run starts, or the save could go through before the store is told to hold it.
  calendars->holdNext(QuitMidWorkStore::Call::save);
  QCoro::Task<int> importing = service.pollAndImport();
  ASSERT_TRUE(calendars->awaitHeld());
  // Taken before reset, because the shared watch lives on after the store and can still tell
  // whether calls came too late.
  const std::shared_ptr<const EndWatch> watch = calendars->watch();
  calendars.reset();
  EXPECT_EQ(watch->callsAfterGone(), 0);
  EXPECT_EQ(finish(std::move(importing)), 1);
}

TEST(OpeningsImport, WithoutAnAccountKeyNothingIsFetchedOrWritten) {
  OpeningsTestBed bed;
  bed.published({{kEchange, QStringLiteral("Échange"), 30}});
  bed.answerBookings(kEchange, list({OpeningsTestBed::booking("b1", "confirmed", "2025-03-18T14:00:00Z")}));
  bed.keychain.remove(QString::fromLatin1(OpeningsService::kApiKeyItem));
  for (const QString& root : {bed.standin.root().toString(), QStringLiteral("ftp://b.example")}) {
    auto service = bed.make(root);
    EXPECT_EQ(finish(service->pollAndImport()), 0);
  }
  EXPECT_TRUE(bed.standin.log().isEmpty());
  EXPECT_FALSE(bed.preferences.value(QString::fromLatin1(OpeningsService::kImportedPreference)));
}

TEST(OpeningsImport, AnUnreadableImportedSetIsKeptAsideAndReported) {
  OpeningsTestBed bed;
  const QString key = QString::fromLatin1(OpeningsService::kImportedPreference);
  // A plain text where a list of texts is expected, which makes the stored set unreadable.
  bed.preferences.set(key, QStringLiteral("b1,b2"));
  bed.published({});
  QSignalSpy reports(bed.service.get(), &OpeningsService::problemReported);
  EXPECT_EQ(finish(bed.service->pollAndImport()), 0);
  EXPECT_EQ(bed.preferences.stringValue(key + QStringLiteral(".unreadable")), QStringLiteral("b1,b2"));
  EXPECT_EQ(reports.size(), 1);
  EXPECT_EQ(bed.imported(), QStringList());  // written back, empty, once kept
  EXPECT_TRUE(bed.preferences.stringListValue(key));
}

// --- Requests ---

TEST(OpeningsRequests, ARefreshGathersEveryLinkSortedAndCountsThePendingOnes) {
  OpeningsTestBed bed;
  bed.published({{kEchange, QStringLiteral("Échange"), 30}, {kVisite, QStringLiteral("Visite"), 45}});
  // The slot "s" is no date, which shows that a refresh passes slots on as text; an import would
  // leave such a booking out.
  bed.answerBookings(
      kEchange, list({OpeningsTestBed::booking("e1", "declined", "s", "A", "", "", "2025-03-10T00:00:00Z"),
                      OpeningsTestBed::booking("e2", "pending", "s", "B", "", "", "2025-03-11T00:00:00Z"),
                      OpeningsTestBed::booking("e3", "Pending", "s", "C", "", "", "2025-03-12T00:00:00Z")}));
  bed.answerBookings(
      kVisite,
      list({OpeningsTestBed::booking("v1", "pending", "s", "D", "", "", "2025-03-13T00:00:00Z"),
            OpeningsTestBed::booking("v2", "confirmed", "s", "E", "e@x.fr", "n", "2025-03-09T00:00:00Z")}));
  QSignalSpy refreshing(bed.service.get(), &OpeningsService::isRefreshingBookingsChanged);
  finish(bed.service->refreshBookingRequests());
  QStringList order;
  for (const BookingRequest& r : bed.service->bookingRequests()) order.append(r.id);
  // Pending v1 is newer than e2 and leads, although its link was published second. v2 and e1
  // follow by rank, and e3 is last in spite of its later date because "Pending" is none of the
  // four statuses.
  EXPECT_EQ(order, (QStringList{"v1", "e2", "v2", "e1", "e3"}));
  // Index 2 is v2. Its title and its duration of 45 come from the link, not from the booking.
  EXPECT_EQ(bed.service->bookingRequests().at(2),
            (BookingRequest{"v2", kVisite, "Visite", 45, "s", "E", "e@x.fr", "n", "confirmed",
                            "2025-03-09T00:00:00Z"}));
  EXPECT_EQ(bed.service->pendingBookingCount(), 2);
  EXPECT_EQ(refreshing.size(), 2);  // up, then down
  EXPECT_FALSE(bed.service->isRefreshingBookings());
  EXPECT_FALSE(bed.service->bookingsError());
}

TEST(OpeningsRequests, AFailingLinkKeepsThePreviousListAndSaysSo) {
  OpeningsTestBed bed;
  bed.published({{kEchange, QStringLiteral("Échange"), 30}});
  bed.answerBookings(kEchange, list({OpeningsTestBed::booking("e1", "pending", "s")}));
  finish(bed.service->refreshBookingRequests());
  ASSERT_EQ(bed.service->bookingRequests().size(), 1);

  bed.published({{kEchange, QStringLiteral("Échange"), 30}, {kVisite, QStringLiteral("Visite"), 30}});
  finish(bed.service->refreshBookingRequests());  // Visite answers 404
  EXPECT_EQ(bed.service->bookingsError(), QStringLiteral("Impossible de récupérer les réservations."));
  EXPECT_EQ(bed.service->bookingRequests().size(), 1);
  EXPECT_FALSE(bed.service->isRefreshingBookings());

  // Without an account the list empties and no message stays.
  auto unconfigured = bed.make(QString());
  finish(unconfigured->refreshBookingRequests());
  EXPECT_TRUE(unconfigured->bookingRequests().isEmpty());
  EXPECT_FALSE(unconfigured->bookingsError());
}

TEST(OpeningsRequests, ApproveConfirmsThenImportsAndRefreshes) {
  OpeningsTestBed bed;
  bed.published({{kEchange, QStringLiteral("Échange"), 30}});
  bed.answerBookings(kEchange, list({OpeningsTestBed::booking("b1", "pending", "2025-03-18T14:00:00Z")}));
  finish(bed.service->refreshBookingRequests());
  // A copy, since approve ends with a refresh that replaces the list it was taken from.
  const BookingRequest request = bed.service->bookingRequests().first();
  // The backend confirms the booking when told to.
  QObject::connect(
      &bed.standin, &BackendStandin::requestLogged, &bed.standin, [&bed](const StandinRequest& r) {
        // Reacts to the confirming PATCH alone. The approval imports what the backend then
        // answers, so without this change b1 would still be pending and approve would return 0.
        // The later report of "imported" leaves the answer as it is, which is why the refreshed
        // status is confirmed.
        if (r.method == "PATCH" && bodyOf(r).value(QLatin1String("status")) == QStringLiteral("confirmed"))
          bed.answerBookings(kEchange,
                             list({OpeningsTestBed::booking("b1", "confirmed", "2025-03-18T14:00:00Z")}));
      });
  bed.standin.answer("PATCH", OpeningsTestBed::bookingsPath(kEchange),
                     StandinAnswer::json(200, QByteArray("{}")));
  // Drops the GET of the first refresh, so that the first logged request is the PATCH sent by
  // approve.
  bed.standin.clearLog();

  EXPECT_EQ(finish(bed.service->approve(request)), 1);
  const StandinRequest& patch = bed.standin.log().first();
  EXPECT_EQ(patch.method, QByteArray("PATCH"));
  EXPECT_EQ(bodyOf(patch), (QJsonObject{{"bookingId", "b1"}, {"status", "confirmed"}}));
  EXPECT_EQ(patch.header("content-type"), QByteArray("application/json"));
  EXPECT_EQ(saves(bed.calendars), 1);
  EXPECT_EQ(bed.service->bookingRequests().first().status, QStringLiteral("confirmed"));  // refreshed
}

// b2 is confirmed and not yet imported, so an import run would write it; the empty list of writes
// shows that neither the refused approval nor the decline started one.
TEST(OpeningsRequests, ARefusedAnswerDoesNothingMoreAndDeclineNeverTouchesTheCalendar) {
  OpeningsTestBed bed;
  bed.published({{kEchange, QStringLiteral("Échange"), 30}});
  bed.answerBookings(kEchange, list({OpeningsTestBed::booking("b1", "pending", "2025-03-18T14:00:00Z"),
                                     OpeningsTestBed::booking("b2", "confirmed", "2025-03-18T15:00:00Z")}));
  finish(bed.service->refreshBookingRequests());
  const BookingRequest pending = bed.service->bookingRequests().first();
  bed.standin.clearLog();

  bed.standin.answer("PATCH", OpeningsTestBed::bookingsPath(kEchange),
                     StandinAnswer::json(409, QByteArray("{}")));
  EXPECT_EQ(failureText(bed.service->approve(pending)), OpeningsError::genericText(OpeningsErr::server));
  EXPECT_EQ(bed.standin.log().size(), 1);  // no import, no refresh

  bed.standin.answer("PATCH", OpeningsTestBed::bookingsPath(kEchange),
                     StandinAnswer::json(200, QByteArray("{}")));
  finish(bed.service->decline(pending));
  EXPECT_EQ(bodyOf(bed.logged("PATCH").last()), (QJsonObject{{"bookingId", "b1"}, {"status", "declined"}}));
  // One link means one GET per refresh, so a count of 1 also rules out an import run, which would
  // fetch the bookings too.
  EXPECT_EQ(bed.logged("GET").size(), 1);  // the refresh
  EXPECT_TRUE(bed.calendars.writes().isEmpty());

  auto unconfigured = bed.make(QString());
  EXPECT_EQ(failureText(unconfigured->decline(pending)),
            OpeningsError::genericText(OpeningsErr::notConfigured));
}

TEST(OpeningsRequests, TheStandinsLinkHasABookingOfEachStatus) {
  OpeningsTestBed bed;
  StandinScript::load(StandinScript::defaultScript(), bed.standin);
  const QUrl link = finish(bed.service->publish(QStringLiteral("Échange"), 30, QStringLiteral("manual"),
                                                AvailabilityConfig{30, 9, 18, 30, 0, true, 7}));
  EXPECT_EQ(link, QUrl(bed.standin.root().toString() + QStringLiteral("/o/echange-standin")));
  finish(bed.service->refreshBookingRequests());
  QStringList statuses;
  for (const BookingRequest& r : bed.service->bookingRequests()) statuses.append(r.status);
  EXPECT_EQ(statuses, (QStringList{"pending", "confirmed", "imported", "declined", "expired"}));
}

}  // namespace
