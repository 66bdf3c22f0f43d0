#include "rules/kingdom/kingdom_realm_classifier.h"

#include <gtest/gtest.h>

#include <functional>

#include "rules/kingdom/kingdom_realm_table.h"

namespace {

using namespace KingdomRealmClassifier;

Quest quest(const QString& title, qint64 tier = 1, const QString& archetype = QStringLiteral("reunion"),
            std::optional<QString> biomeKey = std::nullopt) {
  Quest q;
  q.id = QStringLiteral("quest_e1");
  q.rawTitle = title;
  q.name = QStringLiteral("La Bataille");
  q.threat.tier = tier;
  q.archetypeId = archetype;
  q.biomeKey = biomeKey;
  return q;
}

DayEvent event(qint64 attendees = 0, std::optional<QString> calendarID = std::nullopt) {
  DayEvent e;
  e.id = QStringLiteral("e1");
  e.attendees = attendees;
  e.calendarID = calendarID;
  return e;
}

Membership classify(const Quest& q, const DayEvent* e, std::optional<QString> forced = std::nullopt,
                    const QHash<QString, QString>& calendars = {}) {
  return membership(q, e, searchableText(q, e, calendars), validatedForcedRealm(forced));
}

TEST(KingdomRealmClassifier, SearchTextGathersAndFoldsEveryPart) {
  Quest q = quest(QStringLiteral("\u00C9cole"));
  q.biome = QStringLiteral("For\u00EAt");
  DayEvent e = event(0, QStringLiteral("cal-1"));
  e.location = QStringLiteral("Rue \u00C9MILE");
  e.notes = QStringLiteral("Notes");
  e.url = QStringLiteral("https://x.io/A");
  const QHash<QString, QString> calendars{{"cal-1", QStringLiteral("Famille")}, {"cal-2", "Autre"}};
  EXPECT_EQ(searchableText(q, &e, calendars),
            "ecole la bataille foret rue emile notes https://x.io/a famille");
  EXPECT_EQ(searchableText(q, nullptr, calendars), "ecole la bataille foret");
}

TEST(KingdomRealmClassifier, HeuristicsByTable) {
  const DayEvent alone = event();
  const DayEvent meeting = event(2);
  const DayEvent inFamilyCalendar = event(0, QStringLiteral("cal-f"));
  const QHash<QString, QString> calendars{{"cal-f", QStringLiteral("Famille Martin")}};
  const struct {
    const char* label;
    Quest quest;
    const DayEvent* event;
    Membership expected;  // family, personal, ticket, deadline
  } cases[] = {
      {"accented family word",
       quest(QStringLiteral("Sortie \u00C9cole")),
       &alone,
       {true, false, false, false}},
      {"tier 4 is a deadline", quest("Point hebdo", 4), &alone, {false, false, false, true}},
      {"run with attendees", quest("Morning run"), &meeting, {false, false, false, false}},
      {"run alone", quest("Morning run"), nullptr, {false, true, false, false}},
      {"meeting word before personal", quest("Sync perso"), nullptr, {false, false, false, false}},
      {"family calendar", quest("Dentiste"), &inFamilyCalendar, {true, false, false, false}},
      {"family beats personal", quest("Sport en famille"), nullptr, {true, false, false, false}},
      {"ticket and deadline at once", quest("Release ticket LIN-4"), nullptr, {false, false, true, true}},
      {"family archetype", quest("Samedi", 1, "menage"), nullptr, {true, false, false, false}},
      {"family biome", quest("Samedi", 1, "x", "school"), nullptr, {true, false, false, false}},
      {"personal archetype", quest("Samedi", 1, "temps_pour_soi"), nullptr, {false, true, false, false}},
      {"personal biome", quest("Samedi", 1, "x", "park"), nullptr, {false, true, false, false}},
      {"nothing", quest("Samedi", 1, "x"), nullptr, {false, false, false, false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(membership(c.quest, c.event, searchableText(c.quest, c.event, calendars), std::nullopt),
              c.expected)
        << c.label;
  }
}

// Each word of each table is found at the start, inside and at the end of a
// text, among words of the other tables.
TEST(KingdomRealmClassifier, FindsEveryTableWordWhereverItStands) {
  const struct {
    const char* table;
    const QStringList& words;
    std::function<bool(const QString&)> found;
  } tables[] = {
      {"family", KingdomRealmTable::familyWords(), [](const QString& t) { return isFamilyQuest(quest(t), t); }},
      {"ticket", KingdomRealmTable::ticketWords(), [](const QString& t) { return isTicketQuest(t); }},
      {"deadline", KingdomRealmTable::deadlineWords(), [](const QString& t) { return isDeadlineQuest(quest(t), t); }},
      {"work meeting", KingdomRealmTable::workMeetingWords(),
       [](const QString& t) { return !isPersonalQuest(quest(t), nullptr, t + " perso", false, false); }},
      {"personal", KingdomRealmTable::personalWords(),
       [](const QString& t) { return isPersonalQuest(quest(t), nullptr, t, false, false); }},
  };
  for (const auto& table : tables) {
    EXPECT_FALSE(table.found(QStringLiteral("x samedi z"))) << table.table;
    for (const QString& word : table.words) {
      for (const QString& text : {word + " samedi", "samedi s" + word + "s samedi", "samedi " + word}) {
        EXPECT_TRUE(table.found(text)) << table.table << ": " << text.toStdString();
      }
    }
  }
}

TEST(KingdomRealmClassifier, OnlyForcibleRealmsDecideAlone) {
  const Quest urgent = quest("Deadline rendu", 4);
  EXPECT_EQ(classify(urgent, nullptr, QStringLiteral("family")), (Membership{true, false, false, false}));
  EXPECT_EQ(classify(urgent, nullptr, QStringLiteral("tickets")), (Membership{false, false, true, false}));
  for (const char* ignored : {"factions", "reminders", "Family", "nowhere"}) {
    EXPECT_EQ(validatedForcedRealm(QString::fromUtf8(ignored)), std::nullopt) << ignored;
    EXPECT_EQ(classify(urgent, nullptr, QString::fromUtf8(ignored)), (Membership{false, false, false, true}))
        << ignored;
  }
  EXPECT_EQ(validatedForcedRealm(std::nullopt), std::nullopt);

  EXPECT_TRUE(belongs(KingdomRealm::family, KingdomRealm::family, false));
  EXPECT_FALSE(belongs(KingdomRealm::deadlines, KingdomRealm::family, true));
  EXPECT_TRUE(belongs(KingdomRealm::deadlines, std::nullopt, true));
}

// Nothing forced out, the very list is handed on, shared rather than copied.
TEST(KingdomRealmClassifier, DeadlinesRealmTakesUnforcedAndDeadlineQuests) {
  QList<Quest> quests;
  for (const char* id : {"a", "b", "c", "d"}) {
    Quest q = quest(QString::fromUtf8(id));
    q.id = QString::fromUtf8(id);
    quests.append(q);
  }
  const struct {
    QHash<QString, KingdomRealm> forced;
    QStringList handed;
  } cases[] = {
      {{{"b", KingdomRealm::family}, {"c", KingdomRealm::deadlines}}, {"a", "c", "d"}},
      {{{"a", KingdomRealm::tickets}, {"d", KingdomRealm::personal}}, {"b", "c"}},
      {{{"c", KingdomRealm::deadlines}}, {"a", "b", "c", "d"}},
      {{}, {"a", "b", "c", "d"}},
  };
  for (const auto& c : cases) {
    const QList<Quest> handed =
        deadlineResolverQuests(quests, [&](const Quest& q) -> std::optional<KingdomRealm> {
          const auto it = c.forced.constFind(q.id);
          return it == c.forced.cend() ? std::nullopt : std::optional(*it);
        });
    QStringList ids;
    for (const Quest& q : handed) ids.append(q.id);
    EXPECT_EQ(ids, c.handed);
    EXPECT_EQ(handed.isSharedWith(quests), ids.size() == quests.size()) << c.handed.join(',').toStdString();
  }
}

}  // namespace
