#include "rules/kingdom/kingdom_campaign_creation.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

namespace {

using namespace KingdomCampaignCreation;
using Campaigns::Anchor;

const QDateTime kNow(QDate(2025, 3, 12), QTime(10, 0), kParis);

LinearIssue issue(const QString& id, const QString& project, std::optional<QString> state = {}) {
  LinearIssue i;
  i.id = id;
  i.projectName = project;
  i.stateType = std::move(state);
  return i;
}

// "title id target" of each draft, then the uncovered count.
QStringList described(const AutoChapters& result) {
  QStringList out;
  for (const DraftChapter& d : result.chapters)
    out << QStringLiteral("%1 %2 %3").arg(d.title, d.id).arg(d.targetCount);
  out << QStringLiteral("uncovered %1").arg(result.uncovered);
  return out;
}

AnchorOption calendarOption(const QList<UpcomingEvent>& events) {
  return anchorOptions({}, {{"cal", "Sport"}}, {{"cal", events}}, {}).first();
}

}  // namespace

TEST(KingdomCampaignCreation, OptionsListProjectsCalendarsListsThenManual) {
  const QList<LinearIssue> issues{
      issue("a1", "A"),
      issue("b1", "B"),
      issue("gone1", "Gone", "completed"),
      issue("a2", "A"),
      issue("gone2", "Gone", "CANCELED"),
      issue("c1", "C"),
      issue("c2", "C"),
      issue("c3", "C", "Cancelled"),
      issue("b2", "B"),
      issue("none", ""),
      issue("c4", "C"),
      issue("c5", "C"),
      issue("c6", "C", "started"),
  };
  const QDateTime later = kNow.addDays(1);
  const QList<AnchorOption> options =
      anchorOptions(issues, {{"cal", "Sport"}, {"empty", "Vide"}},
                    {{"cal", {{"r", later.addDays(7)}, {"x", later}, {"r", later}}}},
                    {{"t1", "Listes/Courses.md"},
                     {"t2", ""},
                     {"t3", "Bricolage.MD"},
                     {"t4", "Listes/"},
                     {"t5", "Listes/Courses.md"},
                     {"t6", "Notes"}});
  QStringList summary;
  for (const AnchorOption& o : options)
    summary << QStringLiteral("%1 %2 %3 %4")
                   .arg(o.id, o.displayName)
                   .arg(o.openCount)
                   .arg(o.openItemIDs.join(","));
  EXPECT_EQ(summary, (QStringList{"linearProject:C C 5 c1,c2,c4,c5,c6", "linearProject:A A 2 a1,a2",
                                  "linearProject:B B 2 b1,b2", "calendar:cal Sport 3 x,r,r",
                                  "vaultList:Listes/Courses.md Courses 2 t1,t5",
                                  "vaultList:Bricolage.MD Bricolage 1 t3", "vaultList:Listes/ Listes 1 t4",
                                  "vaultList:Notes Notes 1 t6", "manual Campagne manuelle 0 "}));
  // A repeating event is counted once per occurrence but starts once, at its earliest.
  EXPECT_EQ(options[3].eventStartByID, (QHash<QString, QDateTime>{{"x", later}, {"r", later}}));
  EXPECT_EQ(options[3].anchor, Anchor::calendar("cal"));
  EXPECT_EQ(described(autoChapters(options[3], kNow, kParis)), (QStringList{"Semaine 1 0 2", "uncovered 0"}));

  const QList<AnchorOption> alone = anchorOptions({}, {}, {}, {});
  ASSERT_EQ(alone.size(), 1);
  EXPECT_EQ(alone.first().anchor, Anchor::manual());
  EXPECT_EQ(described(autoChapters(alone.first(), kNow, kParis)),
            (QStringList{"Étape 1 0 1", "uncovered 0"}));
  EXPECT_TRUE(autoChapters(alone.first(), kNow, kParis).chapters.first().isManual);
}

TEST(KingdomCampaignCreation, PacketsCutOpenItemsIntoAtMostEightChaptersOf30) {
  const struct {
    qint64 n;
    QList<qint64> targets;
    qint64 uncovered;
  } cases[] = {
      {0, {}, 0},
      {1, {1}, 0},
      {12, {5, 5, 2}, 0},
      {40, QList<qint64>(8, 5), 0},
      {41, QList<qint64>(6, 6) << 5, 0},
      {100, QList<qint64>(7, 13) << 9, 0},
      {240, QList<qint64>(8, 30), 0},
      {250, QList<qint64>(8, 30), 10},
  };
  for (const auto& c : cases) {
    AnchorOption option{"linearProject:P", Anchor::linearProject("P"), "P", c.n, {}, {}};
    for (qint64 i = 0; i < c.n; ++i) option.openItemIDs << QString::number(i);
    const AutoChapters result = autoChapters(option, kNow, kParis);
    QList<qint64> targets;
    for (qsizetype i = 0; i < result.chapters.size(); ++i) {
      const DraftChapter& d = result.chapters[i];
      targets << d.targetCount;
      EXPECT_EQ(d.id, QString::number(i));
      EXPECT_EQ(d.title, QStringLiteral("Chapitre %1").arg(i + 1));
      EXPECT_EQ(d.anchor, option.anchor);
      EXPECT_FALSE(d.isManual);
    }
    EXPECT_EQ(targets, c.targets) << c.n;
    EXPECT_EQ(result.uncovered, c.uncovered) << c.n;
  }
}

TEST(KingdomCampaignCreation, CalendarChaptersFollowBlocksOfSevenDaysFromToday) {
  const auto events = [](std::initializer_list<qint64> hoursFromNow) {
    QList<UpcomingEvent> list;
    for (const qint64 h : hoursFromNow)
      list.append({QStringLiteral("e%1").arg(list.size()), kNow.addSecs(h * 3600)});
    return list;
  };
  const struct {
    QList<UpcomingEvent> events;
    QStringList expected;
  } cases[] = {
      {events({1, 6 * 24, 7 * 24, 20 * 24}),
       {"Semaine 1 0 2", "Semaine 2 1 1", "Semaine 3 2 1", "uncovered 0"}},
      {events({2, 22 * 24}), {"Semaine 1 0 1", "Semaine 2 3 1", "uncovered 0"}},
      {QList<UpcomingEvent>(), {"uncovered 0"}},
  };
  for (const auto& c : cases) {
    const AnchorOption option =
        c.events.isEmpty() ? AnchorOption{"calendar:cal", Anchor::calendar("cal"), "Sport", 0, {}, {}}
                           : calendarOption(c.events);
    EXPECT_EQ(described(autoChapters(option, kNow, kParis)), c.expected);
  }

  QList<UpcomingEvent> crowded;
  for (int i = 0; i < 35; ++i) crowded.append({QString::number(i), kNow.addSecs(3600 + i)});
  EXPECT_EQ(described(autoChapters(calendarOption(crowded), kNow, kParis)),
            (QStringList{"Semaine 1 0 30", "uncovered 5"}));

  QList<UpcomingEvent> tenBlocks;
  for (int week = 0; week < 10; ++week) tenBlocks.append({QString::number(week), kNow.addDays(7 * week)});
  const AutoChapters ten = autoChapters(calendarOption(tenBlocks), kNow, kParis);
  EXPECT_EQ(ten.chapters.size(), 8);
  EXPECT_EQ(ten.chapters.last().id, "7");
  EXPECT_EQ(ten.uncovered, 2);

  // Picked after every event has started: nothing left to cut.
  EXPECT_EQ(described(autoChapters(calendarOption(events({1, 2})), kNow.addDays(1), kParis)),
            QStringList{"uncovered 0"});
}
