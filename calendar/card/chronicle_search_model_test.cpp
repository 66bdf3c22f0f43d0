#include "calendar/card/chronicle_search_model.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoroFuture>
#include <QPromise>
#include <memory>

#include "platform/clock/manual_scheduler.h"

namespace {

using namespace std::chrono_literals;
using Shown = ChronicleSearchModel::Shown;
const QTimeZone paris("Europe/Paris");

QDateTime at(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi), paris); }

ChronicleSearchModel::Hit hit(const QString& id) {
  ChronicleSearchModel::Hit h;
  h.id = id;
  h.quest.id = id;
  return h;
}

// A store whose searches finish when the test says so.
struct Bench {
  ManualClock clock{at(2025, 3, 17, 10, 0), paris};
  ManualScheduler scheduler{clock};
  QStringList asked;
  QList<std::shared_ptr<QPromise<QList<ChronicleSearchModel::Hit>>>> running;
  ChronicleSearchModel model{scheduler, [this](QString text) { return search(text); }};

  QCoro::Task<QList<ChronicleSearchModel::Hit>> search(QString text) {
    asked.append(text);
    auto promise = std::make_shared<QPromise<QList<ChronicleSearchModel::Hit>>>();
    promise->start();
    running.append(promise);
    QFuture<QList<ChronicleSearchModel::Hit>> future = promise->future();
    co_return co_await future;
  }
  void deliver(int index, QList<ChronicleSearchModel::Hit> hits) {
    running[index]->addResult(hits);
    running[index]->finish();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
};

}  // namespace

TEST(ChronicleSearchText, CountsAndDatesReadAsTheUserExpects) {
  EXPECT_EQ(ChronicleSearchText::countLabel(1), QString::fromUtf8("1 quête trouvée"));
  EXPECT_EQ(ChronicleSearchText::countLabel(12), QString::fromUtf8("12 quêtes trouvées"));
  EXPECT_EQ(ChronicleSearchText::noTraceLabel(QStringLiteral(" Réu ")),
            QString::fromUtf8("Nulle trace de «\u00A0 Réu \u00A0»"));

  const QDateTime now = at(2025, 3, 17, 10, 0);
  const QLocale fr(QLocale::French, QLocale::France);
  const struct {
    QDateTime date;
    bool allDay;
    QLocale locale;
    const char* label;
  } cases[] = {
      {at(2025, 3, 17, 14, 30), false, fr, "aujourd'hui 14:30"},
      {at(2025, 3, 17, 0, 5), false, fr, "aujourd'hui 00:05"},
      {at(2025, 3, 18, 23, 59), false, fr, "demain 23:59"},
      {at(2025, 3, 16, 8, 0), false, fr, "hier 08:00"},
      {at(2025, 4, 17, 9, 15), false, fr, "jeu. 17 avr. 2025 · 09:15"},
      {at(2025, 4, 17, 21, 15), false, QLocale(QLocale::English, QLocale::UnitedStates),
       "Thu 17 Apr 2025 · 21:15"},
      // The day is the zone's: 23:30 UTC on the 17th is already the 18th in Paris.
      {QDateTime(QDate(2025, 3, 17), QTime(23, 30), QTimeZone::utc()), false, fr, "demain 00:30"},
      // A whole day has no time of its own: its midnight is not shown.
      {at(2025, 3, 17, 0, 0), true, fr, "aujourd'hui"},
      {at(2025, 3, 18, 0, 0), true, fr, "demain"},
      {at(2025, 3, 16, 0, 0), true, fr, "hier"},
      {at(2025, 4, 17, 0, 0), true, fr, "jeu. 17 avr. 2025"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChronicleSearchText::dateLabel(c.date, c.allDay, now, paris, c.locale),
              QString::fromUtf8(c.label));
}

TEST(ChronicleSearchModel, SearchesOnce250msAfterTheLastKeystroke) {
  Bench b;
  b.model.setQuery(QStringLiteral("r"));
  EXPECT_EQ(b.model.shown(), Shown::sections);
  b.model.setQuery(QString::fromUtf8("ré"));
  EXPECT_EQ(b.model.shown(), Shown::searching);
  b.scheduler.advance(200ms);
  b.model.setQuery(QString::fromUtf8("réu"));
  b.scheduler.advance(249ms);
  EXPECT_TRUE(b.asked.isEmpty());
  b.scheduler.advance(1ms);
  EXPECT_EQ(b.asked, QStringList{QString::fromUtf8("réu")});
  b.deliver(0, {});
  EXPECT_EQ(b.model.shown(), Shown::noTrace);
  EXPECT_FALSE(b.model.searching());
}

TEST(ChronicleSearchModel, OldHitsStayUntilTheNewSearchDeliversAndALateOneIsDropped) {
  Bench b;
  b.model.setQuery(QStringLiteral("yoga"));
  b.scheduler.advance(250ms);
  b.deliver(0, {hit("a"), hit("b")});
  ASSERT_EQ(b.model.shown(), Shown::hits);

  b.model.setQuery(QStringLiteral("yoga m"));
  b.scheduler.advance(250ms);  // running, not delivered
  EXPECT_EQ(b.model.shown(), Shown::hits);
  EXPECT_EQ(b.model.hits().size(), 2);
  b.model.setQuery(QStringLiteral("yoga ma"));  // cancels the running one
  b.scheduler.advance(250ms);
  b.deliver(1, {hit("late")});
  EXPECT_EQ(b.model.hits().size(), 2);
  EXPECT_TRUE(b.model.searching());
  b.deliver(2, {hit("c")});
  EXPECT_EQ(b.model.first()->id, QStringLiteral("c"));
  EXPECT_FALSE(b.model.searching());
}

TEST(ChronicleSearchModel, ShorteningOrClearingEmptiesAtOnceAndCancelsTheWait) {
  for (const bool viaClear : {false, true}) {
    SCOPED_TRACE(viaClear);
    Bench b;
    b.model.setQuery(QStringLiteral("yoga"));
    b.scheduler.advance(250ms);
    b.deliver(0, {hit("a")});
    b.model.setQuery(QStringLiteral("yogi"));
    if (viaClear)
      b.model.clear();
    else
      b.model.setQuery(QStringLiteral(" y "));
    EXPECT_EQ(b.model.shown(), Shown::sections);
    EXPECT_TRUE(b.model.hits().isEmpty());
    EXPECT_FALSE(b.model.first());
    b.scheduler.advance(1s);
    EXPECT_EQ(b.asked.size(), 1);
  }
}
