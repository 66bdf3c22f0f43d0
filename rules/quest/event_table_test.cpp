#include "rules/quest/event_table.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

DayEvent event(const QString& id, const QString& title, double unixSeconds = 0) {
  DayEvent e;
  e.id = id;
  e.title = title;
  e.startDate = Instant::fromUnixSeconds(unixSeconds);
  return e;
}

// What a table finds, key by key, read through its iteration.
QMap<QString, QString> titlesOf(const EventTable& table) {
  QMap<QString, QString> out;
  for (auto it = table.cbegin(); it != table.cend(); ++it) {
    EXPECT_FALSE(out.contains(it.key())) << it.key().toStdString();
    out.insert(it.key(), it.value().title);
  }
  return out;
}

}  // namespace

TEST(EventTable, FindsTheLaterOfTwoUnderOneKeyAndKeepsBothStored) {
  const EventTable table({{event("a", "A1"), event("b", "B")}, {event("a", "A2")}}, {"ka", "kb", "ka"});
  EXPECT_EQ(table.size(), 2);
  ASSERT_NE(table.find("ka"), nullptr);
  EXPECT_EQ(table.find("ka")->title, "A2");
  EXPECT_EQ(table.value("kb").title, "B");
  EXPECT_EQ(table.find("kz"), nullptr);
  EXPECT_TRUE(table.value("kz").id.isNull());
  EXPECT_EQ(titlesOf(table), (QMap<QString, QString>{{"ka", "A2"}, {"kb", "B"}}));
  // The earlier one is still there for the quest forged from it.
  ASSERT_EQ(table.parts().size(), 2);
  EXPECT_EQ(table.parts().at(0).at(0).title, "A1");
}

TEST(EventTable, FindsEachEventByTheKeyItsIdAndStartGive) {
  // Ids as the sources make them, a bar in one of them, starts before 1970
  // and between whole seconds: each found by its key, never by another's.
  const QList<DayEvent> events = {event("series-1", "Mon", 1767603600),
                                  event("series-1", "Tue", 1767690000),
                                  event("x|1", "Bar", 5),
                                  event("x", "Plain", 1),
                                  event("old", "Before", -5.5),
                                  event("", "No id", 42.9)};
  const EventTable table({events.mid(0, 3), events.mid(3)});
  EXPECT_EQ(table.size(), events.size());
  for (const DayEvent& e : events) {
    const QString key = EventTable::keyOf(e.id, e.startDate);
    ASSERT_NE(table.find(key), nullptr) << key.toStdString();
    EXPECT_EQ(table.find(key)->title, e.title);
  }
  EXPECT_EQ(EventTable::keyOf("old", Instant::fromUnixSeconds(-5.5)), "old|-5");
  EXPECT_EQ(EventTable::keyOf("", Instant::fromUnixSeconds(42.9)), "|42");
  for (const char* missing : {"x|1|6", "x|2", "x", "series-1|1767603601", "series-1|", "|4", "old|-6"})
    EXPECT_EQ(table.find(missing), nullptr) << missing;
  QMap<QString, QString> expected;
  for (const DayEvent& e : events) expected.insert(EventTable::keyOf(e.id, e.startDate), e.title);
  EXPECT_EQ(titlesOf(table), expected);

  // An event changed under its key, and one put under a key of its own.
  EventTable changed = table;
  DayEvent moved = events.at(0);
  moved.startDate = Instant::fromUnixSeconds(1767607200);
  changed.insert(EventTable::keyOf("series-1", events.at(0).startDate), moved);
  changed.insert("kept-aside", event("series-1", "Aside", 1767690000));
  EXPECT_EQ(changed.find("series-1|1767603600")->startDate, moved.startDate);
  EXPECT_EQ(changed.find("kept-aside")->title, "Aside");
  EXPECT_EQ(changed.find("series-1|1767690000")->title, "Tue");
  EXPECT_EQ(changed.find("series-1|1767607200"), nullptr);
  EXPECT_TRUE(titlesOf(changed).contains("kept-aside"));
  EXPECT_EQ(titlesOf(table), expected);
}

TEST(EventTable, ACopyKeepsWhatItHeldWhenTheOtherChanges) {
  EventTable shown({{event("a", "A"), event("b", "B")}}, {"ka", "kb"});
  const EventTable held = shown;
  EXPECT_TRUE(held.isSharedWith(shown));
  const DayEvent* heldA = held.find("ka");

  shown.insert("ka", event("a", "A edited"));
  shown.insert("kc", event("c", "C"));
  EXPECT_TRUE(shown.remove("kb"));
  EXPECT_FALSE(shown.remove("kb"));

  EXPECT_FALSE(held.isSharedWith(shown));
  EXPECT_EQ(titlesOf(shown), (QMap<QString, QString>{{"ka", "A edited"}, {"kc", "C"}}));
  EXPECT_EQ(titlesOf(held), (QMap<QString, QString>{{"ka", "A"}, {"kb", "B"}}));
  EXPECT_EQ(held.find("ka"), heldA);  // what a screen points into stays put
}

TEST(EventTable, ChangedOneAtATimeKeepsEveryLiveEventThroughCompaction) {
  EventTable table;
  QMap<QString, QString> expected;
  // Put and take away far more than it holds, as the pending deletions do
  // over a long session: what stays is found, and no more is stored than
  // about twice what stays.
  for (int n = 0; n < 1000; ++n) {
    const QString key = QStringLiteral("k%1").arg(n);
    table.insert(key, event(key, QStringLiteral("T%1").arg(n)));
    expected.insert(key, QStringLiteral("T%1").arg(n));
    if (n % 10 != 0) {
      ASSERT_TRUE(table.remove(key));
      expected.remove(key);
    }
  }
  EXPECT_EQ(table.size(), 100);
  EXPECT_EQ(titlesOf(table), expected);
  qsizetype stored = 0;
  for (const QList<DayEvent>& part : table.parts()) stored += part.size();
  EXPECT_LE(stored, 2 * table.size() + 64);
  for (auto it = expected.cbegin(); it != expected.cend(); ++it)
    EXPECT_EQ(table.find(it.key())->title, it.value());
}
