/*
 * Runs the live week model over small fixed weeks of March 2025 in the Paris zone and compares its
 * results with hand-written ones. The helpers build quests, the calendar grid and the actors, and
 * flatten the people found into plain strings, so each expectation reads as a list of names. One
 * part checks the days' flags by scope and the people resolved for a quest or a day. The other
 * checks the choice of the next quest and the word, hash and status rules at their exact
 * boundaries.
 */
#include "kingdom/week/kingdom_week_live_model.h"

#include <gtest/gtest.h>

#include "kingdom/week/testing/week_fixtures.h"
namespace {

const QTimeZone& kLiveParis = WeekFixtures::paris();
QDateTime liveParisAt(int y, int m, int d, int h = 0, int min = 0) { return WeekFixtures::parisAt(y, m, d, h, min); }
Quest liveQuest(const QString& id, const QString& title, const QDateTime& start, qint64 minutes = 60) {
  return WeekFixtures::quest(id, title, start, minutes);
}

// The anchor is Wednesday 12 March 2025 and weeks start on Monday, so days[0] is the 10th, days[2]
// the 12th and days[6] the 16th; the indexes used in the tests rest on this.
KingdomWeekCalendarMapModel liveGrid(const QList<Quest>& quests, const QSet<QString>& personal = {}) {
  return KingdomWeekCalendarMapModel(liveParisAt(2025, 3, 12), quests, personal, {}, {}, std::nullopt, nullptr,
                                     nullptr, KingdomCalendarGridSpan::week, kLiveParis, Qt::Monday);
}

// The sprite name takes the first word of the name, lowercased: "Paul Durand" gives "sprite_paul".
// Addresses go into the keys exactly as given, so pass them trimmed and in lower case, the folded
// form the model compares against.
KingdomWeekActorRef actorNamed(const QString& name, const QStringList& emails = {}) {
  KingdomWeekActorRef actor{name, "sprite_" + name.section(u' ', 0, 0).toLower(), {}};
  for (const QString& email : emails) actor.emailKeys.insert("email:" + email);
  return actor;
}

// A person matched to no actor gets a trailing "?", so one list comparison checks the names, their
// order and whether each was matched.
QStringList namesOf(const QList<KingdomWeekAttendee>& people) {
  QStringList names;
  for (const KingdomWeekAttendee& person : people) names.append(person.name + (person.isKnown ? "" : "?"));
  return names;
}

TEST(KingdomWeekLiveModel, DaysTakeTheScopeAndTheirPlaceInTime) {
  // Monday 10 holds a professional quest, Wednesday 12 (today) a personal one.
  const KingdomWeekCalendarMapModel grid = liveGrid({liveQuest("q_pro", "Revue client", liveParisAt(2025, 3, 10, 9)),
                                                     liveQuest("q_me", "Sport", liveParisAt(2025, 3, 12, 18))});
  // No personal ids are passed to the grid, so the two quests must be told apart by scope from the
  // quests themselves.
  const QDateTime now = liveParisAt(2025, 3, 12, 12);
  const KingdomWeekLiveModel all(grid, KingdomWeekCalendarScope::all, nullptr, {}, std::nullopt, now);
  // Being sealed needs both a past date and a quest: Monday has both, Tuesday the 11th is past but
  // empty.
  EXPECT_TRUE(all.days[0].isSealed);
  EXPECT_TRUE(all.days[0].isPast);
  EXPECT_TRUE(all.days[1].isPast);
  EXPECT_FALSE(all.days[1].isSealed);
  EXPECT_TRUE(all.days[2].isToday);
  EXPECT_FALSE(all.days[2].isPast);
  EXPECT_FALSE(all.days[2].isFuture);
  EXPECT_TRUE(all.days[3].isFuture);
  ASSERT_NE(all.todayDay(), nullptr);
  EXPECT_EQ(all.todayDay()->id, "2025-03-12");

  // The flags follow the scope: Monday's only quest is filtered out here, so the same past day
  // turns from sealed to free.
  const KingdomWeekLiveModel personal(grid, KingdomWeekCalendarScope::personal, nullptr, {}, std::nullopt, now);
  EXPECT_TRUE(personal.days[0].isFree);
  EXPECT_FALSE(personal.days[0].isSealed);
  EXPECT_EQ(personal.days[2].quests.size(), 1);

  // 2 April lies outside the grid, so no day is today and todayDay() gives null; callers must test
  // the pointer before using it.
  const KingdomWeekLiveModel otherWeek(grid, KingdomWeekCalendarScope::all, nullptr, {}, std::nullopt,
                                       liveParisAt(2025, 4, 2, 12));
  EXPECT_EQ(otherWeek.todayDay(), nullptr);
}

TEST(KingdomWeekLiveModel, AttendeesComeFromMailsLabelsCompanionsAndTheTitle) {
  // The two Pauls make a first name ambiguous, "Al" is shorter than the three letters a word
  // needs, and "Marie-Claire" is a compound first name. Changing these names changes what the
  // cases below prove.
  const QList<KingdomWeekActorRef> actors = {
      actorNamed("Marie-Claire Dupont", {"mc@example.org"}), actorNamed("Al"), actorNamed("Léo Martin"),
      actorNamed("Paul Durand"), actorNamed("Paul Petit"), actorNamed("Inès Roy", {"ines@example.org"})};
  const struct {
    const char* title;
    std::optional<QString> notes;
    QStringList emails;
    QStringList labels;
    QStringList names;
  } cases[] = {
      // An address nobody holds adds nobody; an unmatched label an unknown person.
      {"Réunion", std::nullopt, {"nobody@example.org"}, {" Zoé Blanc "}, {"Zoé Blanc?"}},
      // A first name matches a compound first name.
      {"Réunion", std::nullopt, {}, {"Marie"}, {"Marie-Claire Dupont"}},
      // Two letters: only the whole name.
      {"Réunion", std::nullopt, {}, {"Al", "Al Bundy"}, {"Al", "Al Bundy?"}},
      // One person by e-mail and label: once, under the actor's name.
      {"Réunion", std::nullopt, {"INES@example.org "}, {"Inès"}, {"Inès Roy"}},
      // The title names Léo (accents folded) and Paul, whom two actors share.
      {"Déjeuner avec LEO et Paul", std::nullopt, {}, {}, {"Léo Martin"}},
      // Companions of the notes, then the rest of the notes scanned.
      {"Course", QString::fromUtf8("voir léo\n👥 Marie, Gaston"), {}, {}, {"Marie-Claire Dupont", "Gaston?", "Léo Martin"}},
  };
  // In the title case the words are "dejeuner", "avec", "leo" and "paul", "et" being too short;
  // "leo" fits one actor, while "paul" fits two and so adds nobody. In the last case Léo stands on
  // the first line of the notes yet comes out last, because the companions line is read before the
  // free words.
  for (const auto& c : cases) {
    EXPECT_EQ(namesOf(KingdomWeekLiveModel::resolveAttendees(QString::fromUtf8(c.title), c.notes, c.emails, c.labels,
                                                             actors)),
              c.names)
        << c.title;
  }
}

TEST(KingdomWeekLiveModel, DayAttendeesListEachPersonOnce) {
  const Quest first = liveQuest("q1", "Déjeuner avec Léo", liveParisAt(2025, 3, 12, 12));
  const Quest second = liveQuest("q2", "Café", liveParisAt(2025, 3, 12, 15));
  // Only q2 has an event, so q1's people can come from its title alone. The lambda captures
  // nothing, so calls made from several threads at once share no state.
  const auto events = [](const Quest& quest) -> std::optional<DayEvent> {
    if (quest.id != "q2") return std::nullopt;
    DayEvent event;
    event.attendeeLabels = {"leo martin", "Gaston"};
    return event;
  };
  const KingdomWeekLiveModel model(liveGrid({first, second}), KingdomWeekCalendarScope::all, events,
                                   {actorNamed("Léo Martin")}, std::nullopt, liveParisAt(2025, 3, 12, 8));
  // Léo is found by the title of q1 and by the label "leo martin" of q2, and is listed once under
  // the actor's name, at his first place. Below, the map still holds two entries, since each quest
  // keeps its own list.
  EXPECT_EQ(namesOf(model.dayAttendees(model.days[2])), (QStringList{"Léo Martin", "Gaston?"}));
  EXPECT_EQ(model.attendeesByQuestID.size(), 2);
  EXPECT_TRUE(model.dayAttendees(model.days[0]).isEmpty());
}

TEST(KingdomWeekLiveModel, NextQuestIsTodaysNextElseTomorrowsFirst) {
  // Two hours from 23:00 carry this quest past midnight to 01:00 on the 13th, so at 23:30 it is
  // still under way and must be passed over.
  const Quest late = liveQuest("q_late", "Veille", liveParisAt(2025, 3, 12, 23), 120);
  const Quest tomorrow = liveQuest("q_tomorrow", "Revue", liveParisAt(2025, 3, 13, 9));
  const Quest afternoon = liveQuest("q_pm", "Atelier", liveParisAt(2025, 3, 12, 14, 30));
  const Quest monday = liveQuest("q_monday", "Revue", liveParisAt(2025, 3, 10, 15));
  const Quest sunday = liveQuest("q_sunday", "Revue", liveParisAt(2025, 3, 16, 9));
  // Deliberately out of order: q_late stands before q_pm, yet q_pm is expected at 14:29, so taking
  // the first match in list order would fail.
  const QList<Quest> quests = {tomorrow, late, afternoon, monday, sunday};
  // A start equal to now no longer counts as next: at 14:30 q_pm gives way to q_late. On the 13th
  // at 09:00 q_tomorrow has just begun and the 14th is empty, so there is no answer; the search
  // does not reach Sunday's quest.
  const struct {
    QDateTime now;
    const char* id;
    bool isTomorrow;
  } cases[] = {
      {liveParisAt(2025, 3, 12, 14, 29), "q_pm", false},
      {liveParisAt(2025, 3, 12, 14, 30), "q_late", false},
      // Begun at 23:00 for two hours: never next.
      {liveParisAt(2025, 3, 12, 23, 30), "q_tomorrow", true},
      {liveParisAt(2025, 3, 13, 9, 0), nullptr, false},
  };
  for (const auto& c : cases) {
    // The same over every quest given and over the living week's days.
    const KingdomWeekLiveModel week(liveGrid(quests), KingdomWeekCalendarScope::all, nullptr, {},
                                    std::nullopt, c.now);
    for (const auto& next :
         {KingdomWeekLiveModel::nextQuest(quests, c.now, kLiveParis), week.nextQuest(c.now)}) {
      // A null id stands for "no next quest"; the loop moves on before the optional is read.
      if (!c.id) {
        EXPECT_FALSE(next.has_value()) << c.now.toString(Qt::ISODate).toStdString();
        continue;
      }
      ASSERT_TRUE(next.has_value()) << c.now.toString(Qt::ISODate).toStdString();
      EXPECT_EQ(next->quest.id, c.id);
      EXPECT_EQ(next->isTomorrow, c.isTomorrow);
    }
  }
}

TEST(KingdomWeekLiveModel, WordsHashesAndStatuses) {
  // Digits and punctuation end a word, so "1:1" leaves nothing and "l'école" splits into "l" and
  // "ecole"; "l" and "à" are then dropped as shorter than three letters.
  EXPECT_EQ(KingdomWeekLiveModel::tokenize(QString::fromUtf8("RDV: point 1:1 à l'école")),
            (QStringList{"rdv", "point", "ecole"}));
  // Empty text gives the bare starting value 5381; "a" (97) gives 5381 * 33 + 97 = 177670. Three
  // hundred letters go far beyond 64 bits, which checks that the result stays non-negative after
  // wrapping.
  EXPECT_EQ(KingdomWeekLiveModel::stableHash(""), 5381);
  EXPECT_EQ(KingdomWeekLiveModel::stableHash("a"), 5381 * 33 + 'a');
  EXPECT_GE(KingdomWeekLiveModel::stableHash(QString(300, u'z')), 0);

  const Quest quest = liveQuest("q", "x", liveParisAt(2025, 3, 12, 10), 30);
  using Status = KingdomWeekQuestStatus;
  // The start belongs to the quest and the end does not: 10:00 is already in progress, and 10:30,
  // thirty minutes later, is already vanquished.
  EXPECT_EQ(KingdomWeekQuestStatuses::of(quest, liveParisAt(2025, 3, 12, 9, 59)), Status::upcoming);
  EXPECT_EQ(KingdomWeekQuestStatuses::of(quest, liveParisAt(2025, 3, 12, 10)), Status::inProgress);
  EXPECT_EQ(KingdomWeekQuestStatuses::of(quest, liveParisAt(2025, 3, 12, 10, 30)), Status::vanquished);
}

}  // namespace
