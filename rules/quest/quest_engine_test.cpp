/*
 * Forges quests from calendar events built by a small fixture and compares the results with
 * hand-computed figures and with the archetype, lore, bestiary and title modules. The events start
 * on fixed days of March 2025, so time of day, seed and expected name stay the same from run to
 * run. The tests change an input or two at a time: attendees and hour for the threat, duration for
 * XP, notes and title for the name, language and mode for the texts. The later ones cover the
 * signature as a cache key, rerolled titles and all-day spans.
 */
#include "rules/quest/quest_engine.h"

#include <gtest/gtest.h>

#include <QHash>
#include <cmath>
#include <limits>

#include "rules/calendar/kelvara_event_metadata.h"
#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"
#include "rules/core/testing/paris_zone.h"
#include "rules/quest/archetypes.h"
#include "rules/quest/bestiary.h"
#include "rules/quest/lore.h"
#include "rules/quest/title_composer.h"

namespace {

// A wall-clock time in March 2025, read in Paris. Tests that pass another zone build their
// instants from UTC instead, because the same instant then falls on another hour or day.
Instant local(int day, int hour, int minute = 0) {
  return Instant::fromDateTime(
      CalendarTime::resolveWallClock(QDate(2025, 3, day), QTime(hour, minute), kParis));
}

// "Réunion" classifies as reunion: base XP 30, wisdom its strongest stat.
DayEvent meeting(int hour, qint64 minutes = 60) {
  // Attendees, location, intensity and notes stay as DayEvent leaves them, so a test sets just the
  // inputs it is about. The id "e42" reappears in the expected quest and choice ids.
  DayEvent event;
  event.id = QStringLiteral("e42");
  event.title = QStringLiteral("Réunion");
  event.startDate = local(3, hour);
  event.endDate = event.startDate.addingSeconds(minutes * 60.0);
  return event;
}

const QString kCompany = QStringLiteral("Tu n'es pas seul à mener ce combat.");

// Follows one meeting through the whole forge, then moves it to 23:00 to show which results depend
// on the hour. Three attendees add 12 to the threat score, 4 apiece, but nothing to the XP.
TEST(QuestEngine, ForgesXpThreatAndAnswersOfAMeeting) {
  DayEvent event = meeting(14);
  event.attendees = 3;
  const Quest quest = QuestEngine::eventToQuest(event, RPGMode::heroicPapa, kParis);
  EXPECT_EQ(quest.id, QStringLiteral("quest_e42"));
  EXPECT_EQ(quest.archetypeId, QStringLiteral("reunion"));
  EXPECT_EQ(quest.baseXp, 39);
  EXPECT_EQ(quest.threat.tier, 3);  // 39 + 12 = 51
  EXPECT_EQ(quest.threat.label, Bestiary::menace(RPGMode::heroicPapa, QStringLiteral("reunion"), 3).label);
  EXPECT_EQ(quest.timeOfDay, TimeOfDay::jour);
  EXPECT_EQ(quest.durationMin, 60);
  EXPECT_EQ(quest.rawTitle, QStringLiteral("Réunion"));
  const Archetype reunion = *Archetypes::withId(QStringLiteral("reunion"));
  // At 14:00 the time of day is `jour`, whose opening is empty, so the intro starts directly with
  // the company sentence and no stray space before it.
  EXPECT_EQ(quest.intro, kCompany + QLatin1Char(' ') + reunion.intro);
  EXPECT_EQ(quest.emoji, reunion.emoji);
  EXPECT_EQ(quest.rarity, reunion.rarity);

  // Has to be an ASSERT: the lines below index up to choices[2], which must not run on a shorter
  // list. The archetype's two answers come first and the heroic one last.
  ASSERT_EQ(quest.choices.size(), 3);
  EXPECT_EQ(quest.choices[0].id, QStringLiteral("e42_opt0"));
  EXPECT_EQ(quest.choices[1].id, QStringLiteral("e42_opt1"));
  EXPECT_EQ(quest.choices[0].label, reunion.choices[0].label);
  EXPECT_EQ(quest.choices[1].statDelta, reunion.choices[1].statDelta);
  const ChoiceOption& heroic = quest.choices[2];
  EXPECT_EQ(heroic.id, QStringLiteral("e42_optTovik"));
  EXPECT_EQ(heroic.xpDelta, 20);  // 19.5 rounded away from zero
  EXPECT_EQ(heroic.label, QStringLiteral("Lever ta lame et charger sans trembler"));
  EXPECT_EQ(
      heroic.statDelta,
      (StatMap{{StatKey::wisdom, 3}, {StatKey::strength, 1}, {StatKey::chaos, 3}, {StatKey::energy, -2}}));
  EXPECT_TRUE(heroic.consequence.contains(quest.threat.emoji + QLatin1Char(' ') + quest.threat.label));
  EXPECT_FALSE(heroic.realQuest);

  // The end has to move along with the start. Left at 15:00 it would precede the new start, and
  // the duration would no longer be the 60 minutes both halves of the test rely on.
  event.startDate = local(3, 23);
  event.endDate = event.startDate.addingSeconds(3600);
  const Quest night = QuestEngine::eventToQuest(event, RPGMode::heroicPapa, kParis);
  // 51 x 1.25 = 63.75 reaches tier 4, while the 53.75 of the zone test further down stays in tier
  // 3, so the boundary lies between those two scores.
  EXPECT_EQ(night.threat.tier, 4);  // 51 x 1.25
  EXPECT_EQ(night.timeOfDay, TimeOfDay::nuit);
  EXPECT_TRUE(night.intro.startsWith(
      QStringLiteral("En pleine nuit, quand le courage se mesure à la fatigue, ") + kCompany));
  EXPECT_EQ(night.baseXp, 39);  // the hour changes the threat, never the XP
}

// The expected XP fits 30 x (0.8 + minutes / 120) with the factor held at 1.6. For 15 minutes that
// is 30 x 0.925 = 27.75, so 28; 96 minutes reach 1.6 exactly and give 48, and 240 minutes give no
// more.
TEST(QuestEngine, XpFollowsTheDurationOnly) {
  // An end equal to the start or before it counts as 30 minutes. A positive span is rounded to
  // whole minutes instead: 20 seconds become 0 and still earn 24 XP, and 90 seconds become 2.
  const struct {
    qint64 seconds;
    qint64 minutes;
    qint64 xp;
  } cases[] = {
      {4 * 3600, 240, 48}, {15 * 60, 15, 28}, {0, 30, 32},       {-600, 30, 32},
      {20, 0, 24},         {90, 2, 25},       {96 * 60, 96, 48},
  };
  for (const auto& c : cases) {
    DayEvent event = meeting(14);
    event.endDate = event.startDate.addingSeconds(static_cast<double>(c.seconds));
    const Quest quest = QuestEngine::eventToQuest(event, RPGMode::heroicPapa, kParis);
    EXPECT_EQ(quest.durationMin, c.minutes) << c.seconds;
    EXPECT_EQ(quest.baseXp, c.xp) << c.seconds;
  }
  // Two full days, yet an all-day event is forged as 60 minutes. Its start at midnight makes it a
  // night quest, so the 1.25 factor applies to the threat.
  DayEvent allDay = meeting(0);
  allDay.allDay = true;
  allDay.endDate = local(5, 0);
  const Quest quest = QuestEngine::eventToQuest(allDay, RPGMode::heroicPapa, kParis);
  EXPECT_EQ(quest.durationMin, 60);
  EXPECT_EQ(quest.baseXp, 39);
  EXPECT_EQ(quest.timeOfDay, TimeOfDay::nuit);
  EXPECT_EQ(quest.threat.tier, 3);  // 39 x 1.25 = 48.75
  EXPECT_TRUE(quest.intro.startsWith(QStringLiteral("En pleine nuit")));
}

// At 07:00, with a place, two attendees and an intensity of 0.8, all four openings appear at once,
// so the full string pins their order as well as the spaces between them.
TEST(QuestEngine, IntroOpensWithTimePlaceCompanyAndIntensityInThatOrder) {
  DayEvent event = meeting(7);
  event.location = QStringLiteral("Bureau");
  event.attendees = 2;
  event.intensity = 0.8;
  const Quest quest = QuestEngine::eventToQuest(event, RPGMode::heroicPapa, kParis);
  EXPECT_EQ(
      quest.intro,
      QStringLiteral("Aux premières lueurs, alors que le monde dort encore, Le décor\u00A0: la Citadelle "
                     "de Labeur. Tu n'es pas seul à mener ce combat. Ton cœur s'emballe — l'épreuve "
                     "te happe pour de vrai. ") +
          Archetypes::withId(QStringLiteral("reunion"))->intro);
  EXPECT_EQ(quest.biome, QStringLiteral("la Citadelle de Labeur"));
  EXPECT_EQ(quest.biomeKey, QStringLiteral("work"));
  EXPECT_TRUE(quest.intensityHot);

  // Ten attendees get the crowd sentence in place of the company one that two or three get. The
  // daytime hour adds no opening, which lets startsWith look for the crowd sentence at the very
  // beginning.
  DayEvent crowd = meeting(14);
  crowd.attendees = 10;
  EXPECT_TRUE(QuestEngine::eventToQuest(crowd, RPGMode::heroicPapa, kParis)
                  .intro.startsWith(QStringLiteral("Une foule t'entoure\u00A0: les regards pèsent. ")));

  // A mode's own texts replace the archetype's and the engine's.
  DayEvent dusk = meeting(19);
  const Quest dark = QuestEngine::eventToQuest(dusk, RPGMode::darkEpic, kParis);
  EXPECT_EQ(dark.intro, *Lore::todFlavor(RPGMode::darkEpic, TimeOfDay::soir) + QLatin1Char(' ') +
                            *Lore::intro(RPGMode::darkEpic, QStringLiteral("reunion")));
  EXPECT_EQ(dark.choices.last().label, *Lore::heroicLabel(RPGMode::darkEpic, dark.threat.tier));
}

// The catalogue's texts are kept once per language: a quest forged in one
// language, then another, then the first again, reads each time as a quest
// forged alone in that language.
TEST(QuestEngine, EachLanguageForgesItsOwnTexts) {
  // Dawn, a known place and five attendees bring texts from several tables into one intro, so a
  // table stuck in the wrong language would show.
  DayEvent event = meeting(7);
  event.location = QStringLiteral("Bureau");
  event.attendees = 5;
  // The scope must outlive the call to eventToQuest, since the texts are picked while the quest is
  // forged. It ends when the lambda returns, so no language leaks into the next call.
  const auto forged = [&](const char* language, RPGMode mode) {
    const Loc::LanguageScope scope(QString::fromLatin1(language));
    return QuestEngine::eventToQuest(event, mode, kParis);
  };
  for (RPGMode mode : {RPGMode::heroicPapa, RPGMode::darkEpic}) {
    // The order matters: French, English, then both again. A text cached under the first language
    // and served to the second would make the repeated quests differ or the two languages agree.
    // "fr-CA" must read exactly like "fr".
    const Quest french = forged("fr", mode);
    const Quest english = forged("en", mode);
    EXPECT_EQ(toJson(forged("fr", mode)), toJson(french));
    EXPECT_EQ(toJson(forged("en", mode)), toJson(english));
    EXPECT_EQ(toJson(forged("fr-CA", mode)), toJson(french));
    EXPECT_NE(english.intro, french.intro);
    EXPECT_NE(english.threat.label, french.threat.label);
    EXPECT_NE(english.choices.last().label, french.choices.last().label);
    // The French texts put a non-breaking space before the colon. Finding one in the English intro
    // would mean a French piece had slipped in.
    EXPECT_FALSE(english.intro.contains(QChar(0x00A0))) << qPrintable(english.intro);
  }
  EXPECT_TRUE(forged("fr", RPGMode::heroicPapa).intro.contains(QStringLiteral("Le décor\u00A0: ")));
  EXPECT_TRUE(forged("en", RPGMode::heroicPapa).intro.contains(QStringLiteral("A crowd surrounds you")))
      << qPrintable(forged("en", RPGMode::heroicPapa).intro);
}

// The threshold is inclusive: 0.5 is hot and 0.49 is not. Values outside 0 to 1 are accepted and
// fall on their own side, while NaN and an absent intensity both count as not hot.
TEST(QuestEngine, IntensityMakesAQuestHotFromOneHalf) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    std::optional<double> intensity;
    bool hot;
  } cases[] = {{0.5, true}, {0.49, false}, {3.0, true}, {-1.0, false}, {nan, false}, {std::nullopt, false}};
  for (const auto& c : cases) {
    DayEvent event = meeting(14);
    event.intensity = c.intensity;
    // An absent intensity prints as -99 in a failure message, a value no case uses.
    EXPECT_EQ(QuestEngine::eventToQuest(event, RPGMode::heroicPapa, kParis).intensityHot, c.hot)
        << c.intensity.value_or(-99);
  }
}

// 11:00 has the empty opening and the fixture sets no place, company or intensity, so nothing may
// precede the archetype's text, not even a space.
TEST(QuestEngine, ADaytimeEventAloneGetsTheBareIntro) {
  const Quest quest = QuestEngine::eventToQuest(meeting(11), RPGMode::heroicPapa, kParis);
  EXPECT_EQ(quest.intro, Archetypes::withId(QStringLiteral("reunion"))->intro);
}

// In these cases the raised stat ends at 3, except strength: it is written as 1 afterwards, which
// hides the raise. Chaos 3 and energy -2 are the same for all of them.
TEST(QuestEngine, HeroicAnswerRaisesTheDominantStat) {
  const struct {
    const char* title;
    StatMap expected;
  } cases[] = {
      // sport: strength dominates, then strength is set to 1 like every time.
      {"Sport", {{StatKey::strength, 1}, {StatKey::chaos, 3}, {StatKey::energy, -2}}},
      // echeance: wisdom 1 and strength 1 tie, the earlier stat wins.
      {"Échéance",
       {{StatKey::wisdom, 3}, {StatKey::strength, 1}, {StatKey::chaos, 3}, {StatKey::energy, -2}}},
      // presentation: strength is the only one of the three it raises.
      {"Présentation", {{StatKey::strength, 1}, {StatKey::chaos, 3}, {StatKey::energy, -2}}},
  };
  for (const auto& c : cases) {
    DayEvent event = meeting(14);
    event.title = QString::fromUtf8(c.title);
    EXPECT_EQ(QuestEngine::eventToQuest(event, RPGMode::heroicPapa, kParis).choices.last().statDelta,
              c.expected)
        << c.title;
  }
}

TEST(QuestEngine, RealTitleFromTheNotesIsForgedAndKept) {
  DayEvent event = meeting(14);
  event.title = QStringLiteral("Le Grimoire des Rapports");
  event.notes = KelvaraEventMetadata::todoistTimeBlock("B", "T", QStringLiteral("Préparer la réunion"),
                                                       std::nullopt, true);
  const Quest named = QuestEngine::eventToQuest(event, RPGMode::heroicPapa, kParis);
  EXPECT_EQ(named.name, event.title);
  EXPECT_EQ(named.rawTitle, QStringLiteral("Préparer la réunion"));
  EXPECT_TRUE(named.linkedItem.has_value());

  event.notes = KelvaraEventMetadata::todoistTimeBlock("B", "T", QStringLiteral("Préparer la réunion"),
                                                       std::nullopt, false);
  const Quest composed = QuestEngine::eventToQuest(event, RPGMode::heroicPapa, kParis);
  // Stops here on a wrong archetype, because the next line dereferences the lookup by that id.
  ASSERT_EQ(composed.archetypeId, QStringLiteral("reunion"));
  const Archetype archetype = *Archetypes::withId(composed.archetypeId);
  // The seed is the real title, lower-cased and without accents, then '|' and the local day. The
  // event's displayed title has no part in it.
  EXPECT_EQ(composed.name, TitleComposer::composeQuestName(QStringLiteral("Préparer la réunion"), archetype,
                                                           QStringLiteral("preparer la reunion|2025-03-03"),
                                                           RPGMode::heroicPapa));
}

TEST(QuestEngine, SeedIsTheNormalizedTitleOrTheIdWhenTheTitleIsEmpty) {
  const Archetype fallback = Archetypes::fallback();
  DayEvent event = meeting(14);
  // A title with no characters at all lets the event's id take its place in the seed.
  event.title = QString();
  EXPECT_EQ(QuestEngine::eventToQuest(event, RPGMode::heroicPapa, kParis).name,
            TitleComposer::composeQuestName(QString(), fallback, QStringLiteral("e42|2025-03-03"),
                                            RPGMode::heroicPapa));
  // Three spaces are not an empty title, so the id doesn't step in. Normalizing leaves nothing,
  // and the seed starts directly with '|'. Testing for emptiness after normalizing would change
  // the names of such events.
  event.title = QStringLiteral("   ");
  const Quest blank = QuestEngine::eventToQuest(event, RPGMode::heroicPapa, kParis);
  EXPECT_EQ(blank.archetypeId, QStringLiteral("inconnu"));
  EXPECT_EQ(blank.name, TitleComposer::composeQuestName(QStringLiteral("   "), fallback,
                                                        QStringLiteral("|2025-03-03"), RPGMode::heroicPapa));
}

TEST(QuestEngine, TheZoneGivesTheDayAndTheHour) {
  // Paris is one hour ahead of UTC on these dates, before the change to summer time. The single
  // attendee adds 4 to the threat score of 39.
  DayEvent event = meeting(14);
  event.attendees = 1;
  // 21:30 UTC is an evening there and 22:30, night, in Paris; 23:30 UTC is already 4 March in Paris.
  event.startDate = Instant::fromDateTime(QDateTime(QDate(2025, 3, 3), QTime(21, 30), QTimeZone::utc()));
  event.endDate = event.startDate.addingSeconds(3600);
  const Quest utc = QuestEngine::eventToQuest(event, RPGMode::heroicPapa, QTimeZone::utc());
  const Quest paris = QuestEngine::eventToQuest(event, RPGMode::heroicPapa, kParis);
  EXPECT_EQ(utc.timeOfDay, TimeOfDay::soir);
  EXPECT_EQ(paris.timeOfDay, TimeOfDay::nuit);
  EXPECT_EQ(utc.threat.tier, 3);    // 39 + 4
  EXPECT_EQ(paris.threat.tier, 3);  // (39 + 4) x 1.25 = 53.75
  // Both zones give tier 3 here, but the time of day and so the intro differ. A signature without
  // the zone's effect would let one zone's cached quest be served for the other.
  EXPECT_NE(QuestEngine::eventToQuestSignature(event, RPGMode::heroicPapa, QTimeZone::utc()),
            QuestEngine::eventToQuestSignature(event, RPGMode::heroicPapa, kParis));

  const Instant lateUtc =
      Instant::fromDateTime(QDateTime(QDate(2025, 3, 3), QTime(23, 30), QTimeZone::utc()));
  EXPECT_EQ(QuestEngine::dayKey(lateUtc, QTimeZone::utc()), QStringLiteral("2025-03-03"));
  EXPECT_EQ(QuestEngine::dayKey(lateUtc, kParis), QStringLiteral("2025-03-04"));
  event.startDate = lateUtc;
  event.endDate = lateUtc.addingSeconds(3600);
  event.title = QStringLiteral("Réunion chez Sophie");
  const Archetype reunion = *Archetypes::withId(QStringLiteral("reunion"));
  // The day in the seed is the one in the given zone, 4 March, although the instant is still 3
  // March in UTC. Taking the UTC day would compose the name from another seed.
  EXPECT_EQ(QuestEngine::eventToQuest(event, RPGMode::darkEpic, kParis).name,
            TitleComposer::composeQuestName(
                event.title, reunion, QStringLiteral("reunion chez sophie|2025-03-04"), RPGMode::darkEpic));
}

// Checks both directions: an input that can change the quest must change the signature, and one
// that can't must leave it alone, or a cache keyed on it would return stale quests or miss
// needlessly.
TEST(QuestEngine, SignatureKeysEveryInputOfTheForge) {
  DayEvent event = meeting(14);
  const auto signature = [&](const DayEvent& e, RPGMode mode = RPGMode::heroicPapa) {
    return QuestEngine::eventToQuestSignature(e, mode, kParis);
  };
  const auto base = signature(event);
  EXPECT_NE(base, signature(event, RPGMode::comic));
  DayEvent coloured = event;
  // The calendar's colour and the attendees' names don't enter the signature. The hashes are
  // compared too, since QHash finds equal keys only if they also hash alike.
  coloured.calendarColorHex = QStringLiteral("#FF0000");
  coloured.attendeeLabels = {QStringLiteral("Ana")};
  EXPECT_EQ(signature(coloured), base);
  EXPECT_EQ(qHash(signature(coloured)), qHash(base));
  DayEvent noted = event;
  noted.notes = QString();  // present but empty is not absent
  EXPECT_NE(signature(noted), base);
  {
    // The language is read from the current scope and not passed in. The inner block ends the
    // scope, so the signatures taken below are in the same language as `base` again.
    Loc::LanguageScope english(QStringLiteral("en"));
    EXPECT_NE(signature(event), base);
  }
  DayEvent odd = event;
  // NaN is not equal to itself under ==, so a signature comparing plain doubles would never match
  // its own copy, and such an event would miss the cache on each lookup.
  odd.intensity = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(signature(odd), signature(odd));

  QHash<QuestEngine::InputSignature, int> cache;
  cache.insert(base, 1);
  cache.insert(signature(odd), 2);
  EXPECT_EQ(cache.value(signature(coloured)), 1);
  EXPECT_EQ(cache.value(signature(odd)), 2);
}

// The seed is the normalized title plus "#reroll" and the number, so the same reroll gives the
// same name on any day. An unknown archetype id uses the fallback archetype, and an empty title
// puts the archetype id in the seed, as in "sport#reroll1".
TEST(QuestEngine, RerollUsesTheCatalogueOrTheFallbackWithoutTheDay) {
  const QString name = QuestEngine::rerollTitle(QStringLiteral("Réunion client"), QStringLiteral("nope"),
                                                RPGMode::heroicPapa, 2);
  EXPECT_EQ(name,
            TitleComposer::composeQuestName(QStringLiteral("Réunion client"), Archetypes::fallback(),
                                            QStringLiteral("reunion client#reroll2"), RPGMode::heroicPapa));
  EXPECT_EQ(QuestEngine::rerollTitle(QString(), QStringLiteral("sport"), RPGMode::comic, 1),
            TitleComposer::composeQuestName(QString(), *Archetypes::withId(QStringLiteral("sport")),
                                            QStringLiteral("sport#reroll1"), RPGMode::comic));
}

// The end is exclusive: a span from 3 to 4 March covers noon on the 3rd but not midnight on the
// 4th. A span whose end equals its start still covers that start.
TEST(QuestEngine, AllDaySpans) {
  EXPECT_TRUE(QuestEngine::allDayCovers(local(3, 12), local(3, 0), local(4, 0), kParis));
  EXPECT_FALSE(QuestEngine::allDayCovers(local(4, 0), local(3, 0), local(4, 0), kParis));
  EXPECT_TRUE(QuestEngine::allDayCovers(local(4, 9), local(3, 0), local(5, 0), kParis));
  EXPECT_FALSE(QuestEngine::allDayCovers(local(2, 23), local(3, 0), local(5, 0), kParis));
  EXPECT_TRUE(QuestEngine::allDayCovers(local(3, 0), local(3, 0), local(3, 0), kParis));
  // The result is the midnight after the later of the two days, so 3 and 4 March give the 5th.
  // With the days reversed, as in the next line, the first one wins and its hour is dropped.
  EXPECT_EQ(QuestEngine::allDayEndDate(local(3, 0), local(4, 0), kParis), local(5, 0));
  EXPECT_EQ(QuestEngine::allDayEndDate(local(5, 10), local(3, 0), kParis), local(6, 0));
  // Across the spring-forward night the next day still starts at midnight.
  EXPECT_EQ(QuestEngine::allDayEndDate(local(29, 0), local(29, 0), kParis), local(30, 0));
  // 30 March 2025 lasts 23 hours in Paris. Adding 24 hours to its midnight would land at 01:00 on
  // the 31st, so the step has to be one calendar day.
  EXPECT_EQ(QuestEngine::allDayEndDate(local(30, 0), local(30, 0), kParis), local(31, 0));
}

}  // namespace
