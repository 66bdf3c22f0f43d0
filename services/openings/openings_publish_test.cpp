/*
 * Publishes openings through the service and checks the request it sends, the slots it offers, the
 * link it remembers and the ways it fails. The helpers turn a failure into a word and the posted
 * JSON into a list of slot texts, so that the tests can compare plain strings. The backend's
 * answer is scripted before a publish, because the service builds the remembered link from what
 * comes back.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QRegularExpression>

#include "services/testing/openings_test_bed.h"

namespace {

const QString kOpenings = QStringLiteral("/api/openings");
// The sheet's defaults: 30 min, 9 h to 18 h, weekdays, 7 days.
const AvailabilityConfig kDefaults{30, 9, 18, 30, 0, true, 7};

// Paris is one hour ahead of UTC on the March days used here, so hour 10 becomes 09:00 UTC, the
// form in which the slots are sent.
QDateTime paris(int day, int hour, int minute = 0) {
  return QDateTime(QDate(2025, 3, day), QTime(hour, minute), QTimeZone("Europe/Paris")).toUTC();
}

StoreEvent event(const QDateTime& start, const QDateTime& end, bool allDay = false) {
  StoreEvent e;
  // Built from the start, so two events that begin at the same second would share an identifier.
  e.identifier = QStringLiteral("home/%1.ics").arg(start.toSecsSinceEpoch());
  e.calendarId = QStringLiteral("home");
  e.title = QStringLiteral("Occupé");
  e.start = start;
  e.end = end;
  e.allDay = allDay;
  return e;
}

StandinAnswer created(const char* id = "op-1") {
  return StandinAnswer::json(
      200, QJsonObject{
               {QStringLiteral("id"), QString::fromLatin1(id)},
               {QStringLiteral("url"), QStringLiteral("https://book.example/o/") + QString::fromLatin1(id)}});
}

// "ok", or the case of the OpeningsError, or another failure's text.
QString outcome(QCoro::Task<QUrl> task) {
  // finish passes on the exception that ended the task, which is what lets a failure become a word
  // here.
  try {
    finish(std::move(task));
  } catch (const OpeningsError& e) {
    switch (e.err()) {
      case OpeningsErr::notConfigured:
        return QStringLiteral("notConfigured");
      case OpeningsErr::noSlots:
        return QStringLiteral("noSlots");
      case OpeningsErr::server:
        return QStringLiteral("server");
      case OpeningsErr::calendarAccess:
        return QStringLiteral("calendarAccess");
    }
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return QStringLiteral("ok");
}

QJsonObject sentBody(const OpeningsTestBed& bed) {
  const auto posts = bed.logged("POST");
  // Without a POST this is an empty object, so the checks on it fail instead of reading the last
  // item of an empty list.
  return posts.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(posts.last().body).object();
}

QStringList slotsOf(const QJsonObject& body) {
  QStringList out;
  for (const QJsonValue& v : body.value(QLatin1String("slots")).toArray()) out.append(v.toString());
  return out;
}

TEST(OpeningsPublish, TheSheetsDefaultsOfferTheFreeWeekdaySlotsFromNowOn) {
  OpeningsTestBed bed;
  bed.standin.answer("POST", kOpenings, created());
  bed.calendars.setEvents({
      event(paris(17, 0), paris(18, 0), true),  // all Monday
      event(paris(18, 10), paris(18, 11)),      // Tuesday 10:00-11:00
      event(paris(19, 14, 10), QDateTime()),    // Wednesday 14:10, no end
  });

  const QUrl link =
      finish(bed.service->publish(QStringLiteral("Échange"), 30, QStringLiteral("manual"), kDefaults));
  EXPECT_EQ(link, QUrl(QStringLiteral("https://book.example/o/op-1")));

  const QJsonObject body = sentBody(bed);
  EXPECT_EQ(body.keys(), (QStringList{"approval", "conference", "durationMin", "slots", "title"}));
  EXPECT_EQ(body.value(QLatin1String("title")), QJsonValue(QStringLiteral("Échange")));
  EXPECT_EQ(body.value(QLatin1String("durationMin")), QJsonValue(30));
  EXPECT_EQ(body.value(QLatin1String("approval")), QJsonValue(QStringLiteral("manual")));
  // The null is really sent: for a key left out, value gives Undefined and isNull is false.
  EXPECT_TRUE(body.value(QLatin1String("conference")).isNull());

  const QStringList offered = slotsOf(body);
  static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$"));
  QStringList ordered = offered;
  // The texts have one fixed width and end in Z, so sorting them as text sorts them by time.
  std::sort(ordered.begin(), ordered.end());
  EXPECT_EQ(offered, ordered);
  QSet<int> days;
  for (const QString& slot : offered) {
    EXPECT_TRUE(shape.match(slot).hasMatch()) << slot.toStdString();
    days.insert(QDateTime::fromString(slot, Qt::ISODate).toTimeZone(QTimeZone("Europe/Paris")).date().day());
  }
  // Friday from 10:30 (15), no weekend, nothing on the all-day Monday, then
  // Tuesday less two slots (16), Wednesday less one (17), all of Thursday (18).
  EXPECT_EQ(days, (QSet<int>{14, 18, 19, 20}));
  // A full day from 9 to 18 h has 18 half-hour starts. Friday loses 9:00, 9:30 and 10:00, Tuesday
  // 10:00 and 10:30, Wednesday 14:00, which makes 66 in all.
  EXPECT_EQ(offered.size(), 15 + 16 + 17 + 18);
  EXPECT_EQ(offered.first(), QStringLiteral("2025-03-14T09:30:00Z"));      // 10:30, the first after 10:05
  EXPECT_TRUE(offered.contains(QStringLiteral("2025-03-18T08:30:00Z")));   // ends when the event starts
  EXPECT_FALSE(offered.contains(QStringLiteral("2025-03-18T09:30:00Z")));  // inside it
  EXPECT_TRUE(offered.contains(QStringLiteral("2025-03-18T10:00:00Z")));   // starts when it ends
  EXPECT_FALSE(offered.contains(QStringLiteral("2025-03-19T13:00:00Z")));  // holds the endless minute
  EXPECT_TRUE(offered.contains(QStringLiteral("2025-03-19T13:30:00Z")));
  EXPECT_EQ(offered.last(), QStringLiteral("2025-03-20T16:30:00Z"));  // Thursday 17:30, the seventh day

  const StandinRequest& post = bed.logged("POST").last();
  EXPECT_EQ(post.header("authorization"), QByteArray("Bearer key-openings"));
  EXPECT_EQ(post.header("content-type"), QByteArray("application/json"));
  // The timeout stays on the client's side and leaves no trace in the backend's log, so it is read
  // from the transport.
  EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(15));
  EXPECT_EQ(bed.service->published(),
            (QList<PublishedOpening>{{QStringLiteral("op-1"), QStringLiteral("Échange"), 30}}));
}

// The first case has a complete body but status 201. Then come six 200 answers whose body lacks a
// text id or a usable link, and a 500. Each has to end as a server error.
TEST(OpeningsPublish, OnlyA200WithATextIdAndALinkIsKept) {
  const struct {
    int status;
    QByteArray body;
  } cases[] = {
      {201, R"({"id":"op-1","url":"https://book.example/o/op-1"})"},
      {200, R"({"id":7,"url":"https://book.example/o/op-1"})"},
      {200, R"({"id":"op-1"})"},
      {200, R"({"id":"op-1","url":""})"},
      {200, R"({})"},
      {200, R"(["op-1"])"},
      {200, "<html>"},
      {500, R"({"error":"boom"})"},
  };
  for (const auto& c : cases) {
    OpeningsTestBed bed;
    bed.standin.answer("POST", kOpenings, StandinAnswer::json(c.status, c.body));
    EXPECT_EQ(
        outcome(bed.service->publish(QStringLiteral("Échange"), 30, QStringLiteral("manual"), kDefaults)),
        QStringLiteral("server"))
        << c.status << ' ' << c.body.constData();
    // Not even an empty list is stored after a failure.
    EXPECT_FALSE(bed.preferences.value(QString::fromLatin1(OpeningsService::kPublishedPreference)));
  }
}

// The key is removed so that the registration request shows how far a publish got. Without access
// it stops before any request; with access but no free slot it registers, then stops before asking
// for the link.
TEST(OpeningsPublish, WithoutCalendarAccessOrFreeSlotsNoLinkIsAskedFor) {
  const struct {
    const char* name;
    CalendarAccess access;
    AvailabilityConfig config;
    const char* expected;
    bool registers;
  } cases[] = {
      {"access denied", CalendarAccess::denied, kDefaults, "calendarAccess", false},
      {"no calendar folder", CalendarAccess::notDetermined, kDefaults, "calendarAccess", false},
      {"a window that closes when it opens",
       CalendarAccess::granted,
       {30, 9, 9, 30, 0, true, 7},
       "noSlots",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpeningsTestBed bed;
    bed.keychain.remove(QString::fromLatin1(OpeningsService::kApiKeyItem));  // a fresh installation
    bed.standin.answer("POST", QStringLiteral("/api/register"),
                       StandinAnswer::json(200, QByteArray(R"({"userId":"u","apiKey":"k"})")));
    // Answered although no case should reach it: a POST that did go out would then succeed and
    // show in both the outcome and the paths.
    bed.standin.answer("POST", kOpenings, created());
    bed.calendars.setAccess(c.access);
    auto service = bed.make(bed.standin.root().toString());
    EXPECT_EQ(outcome(service->publish(QStringLiteral("Échange"), 30, QStringLiteral("manual"), c.config)),
              QString::fromLatin1(c.expected));
    QStringList paths;
    for (const StandinRequest& r : bed.standin.log()) paths.append(r.path);
    EXPECT_EQ(paths, c.registers ? QStringList{QStringLiteral("/api/register")} : QStringList());
    EXPECT_EQ(bed.calendars.accessRequests(), 0);  // never asks
  }
}

TEST(OpeningsPublish, AnUnusableRootIsNotConfigured) {
  OpeningsTestBed bed;
  // Spaces alone are not a usable root, and the publish fails before any request is made.
  auto service = bed.make(QStringLiteral("  "));
  EXPECT_EQ(outcome(service->publish(QStringLiteral("Échange"), 30, QStringLiteral("manual"), kDefaults)),
            QStringLiteral("notConfigured"));
  EXPECT_TRUE(bed.standin.log().isEmpty());
}

// Both links have the same title and differ by id, so a title does not identify a link: the second
// is appended, not merged.
TEST(OpeningsPublish, EachPublishAddsALinkAfterTheOthers) {
  OpeningsTestBed bed;
  bed.standin.answer("POST", kOpenings, created("op-1"));
  finish(bed.service->publish(QStringLiteral("Échange"), 30, QStringLiteral("manual"), kDefaults));
  bed.standin.answer("POST", kOpenings, created("op-2"));
  finish(bed.service->publish(QStringLiteral("Échange"), 45, QStringLiteral("auto"), kDefaults));
  EXPECT_EQ(bed.service->published(),
            (QList<PublishedOpening>{{QStringLiteral("op-1"), QStringLiteral("Échange"), 30},
                                     {QStringLiteral("op-2"), QStringLiteral("Échange"), 45}}));
}

// The old link lacks a duration, which makes the whole stored list unreadable. Its raw bytes are
// kept under the second key, one problem is reported and the new list holds op-1 alone, so op-0
// survives just in the kept copy.
TEST(OpeningsPublish, AnUnreadableListIsKeptAsideBeforeTheNewLinkReplacesIt) {
  OpeningsTestBed bed;
  const QString key = QString::fromLatin1(OpeningsService::kPublishedPreference);
  const QByteArray garbled = R"([{"id":"op-0","title":"Vieux"}])";  // no duration
  bed.preferences.set(key, garbled);
  // Connected before the publish, since a spy records what is emitted after it is made.
  QSignalSpy reports(bed.service.get(), &OpeningsService::problemReported);
  bed.standin.answer("POST", kOpenings, created("op-1"));
  finish(bed.service->publish(QStringLiteral("Échange"), 30, QStringLiteral("manual"), kDefaults));

  EXPECT_EQ(bed.preferences.dataValue(key + QStringLiteral(".unreadable")), garbled);
  EXPECT_EQ(reports.size(), 1);
  EXPECT_EQ(bed.service->lastProblem(),
            QStringLiteral(
                "Valeur illisible de «\u00A0openings.published\u00A0» gardée sous «\u00A0openings.published.unreadable\u00A0»."));
  EXPECT_EQ(bed.service->published(),
            (QList<PublishedOpening>{{QStringLiteral("op-1"), QStringLiteral("Échange"), 30}}));
}

}  // namespace
