// The narrative texts in English: every text the tables below can produce,
// walked in English, must have its own entry in resources/i18n/en.json (the
// failure lists the entries to add). Tables are added here as their English
// is written. A table a text is picked from by a seed is walked whole, entry
// by entry, through the lookup the forge reads: the seeds of a test reach
// only some of its entries, and a user's reach the others.

#include <gtest/gtest.h>

#include "rules/core/calendar_time.h"
#include "rules/core/enum_coding.h"
#include "rules/core/loc.h"
#include "rules/kingdom/kingdom_cosmetics.h"
#include "rules/progression/achievements.h"
#include "rules/progression/combat.h"
#include "rules/progression/combat_move.h"
#include "rules/quest/archetypes.h"
#include "rules/quest/bestiary.h"
#include "rules/quest/biome_table.h"
#include "rules/quest/choice_consequences.h"
#include "rules/quest/classifier.h"
#include "rules/quest/invite_lore.h"
#include "rules/quest/invite_rsvp_lore.h"
#include "rules/quest/loot.h"
#include "rules/quest/lore.h"
#include "rules/quest/quest_engine.h"
#include "rules/quest/rpg_mode.h"
#include "rules/quest/title_composer.h"
#include "rules/quest/vocations.h"
#include "rules/quest/weather_omens.h"
#include "rules/quest/xp.h"
#include "rules/quest/xp_titles.h"

namespace {

template <class Walk>
void expectEnglishFor(const char* what, Walk walk) {
  const Loc::LanguageScope english(QStringLiteral("en"));
  const Loc::MissingKeys missing;
  for (const auto& c : EnumTable<RPGMode>::cases) walk(c.value);
  EXPECT_TRUE(missing.entries().isEmpty())
      << what << ": add to resources/i18n/en.json, in the mode's voice:\n"
      << missing.describe().toStdString();
}

TEST(NarrativeEnglish, ModesAndLevelTitles) {
  expectEnglishFor("the modes' names and lines", [](RPGMode mode) {
    displayName(mode);
    cardSubtitle(mode);
    tagline(mode);
    questForgedLabel(mode);
  });
  expectEnglishFor("the level titles", [](RPGMode mode) {
    for (const XpTitles::Threshold& threshold : XpTitles::thresholds(mode))
      Xp::titleForLevel(threshold.minLevel, mode);
  });
}

// The sample week: a day-care drop-off, a team meeting, shopping, the
// dentist, bath and bedtime, a project deadline and a birthday.
TEST(NarrativeEnglish, TheSampleWeekForgesInEnglish) {
  struct Sample {
    const char* title;
    const char* start;
    int minutes;
  };
  const Sample samples[] = {{"Crèche", "2026-12-14T08:30:00", 30},
                            {"Réunion d'équipe", "2026-12-14T10:00:00", 60},
                            {"Courses", "2026-12-14T18:00:00", 60},
                            {"RDV dentiste", "2026-12-15T15:00:00", 45},
                            {"Bain et coucher", "2026-12-15T19:30:00", 60},
                            {"Livrable projet", "2026-12-16T16:00:00", 120},
                            {"Anniversaire de Léa", "2026-12-19T15:00:00", 240}};
  const QTimeZone paris = *CalendarTime::zoneFromId(QStringLiteral("Europe/Paris"));
  expectEnglishFor("the sample week's quests", [&](RPGMode mode) {
    int n = 0;
    for (const Sample& s : samples) {
      DayEvent event;
      event.id = QStringLiteral("e%1").arg(n++);
      event.title = QString::fromUtf8(s.title);
      const QDateTime start(QDateTime::fromString(QString::fromLatin1(s.start), Qt::ISODate).date(),
                            QDateTime::fromString(QString::fromLatin1(s.start), Qt::ISODate).time(), paris);
      event.startDate = Instant::fromDateTime(start);
      event.endDate = event.startDate.addingSeconds(s.minutes * 60.0);
      QuestEngine::eventToQuest(event, mode, paris);
    }
  });
}

// The catalogue, the fallback included, read before any walk so that
// reading it notes nothing.
const QList<Archetype>& catalogue() {
  static const QList<Archetype> archetypes = [] {
    const Loc::LanguageScope french(QStringLiteral("fr"));
    QList<Archetype> out = Archetypes::all();
    out << Archetypes::fallback();
    return out;
  }();
  return archetypes;
}

QStringList archetypeIds() {
  QStringList out;
  for (const Archetype& archetype : catalogue()) out << archetype.id;
  return out;
}

// What the week screen shows first: the quest names of every archetype (the
// family mode's come with its catalogue), the templates a name is made from
// (the mode's, the archetype's, the generic ones) and the monster of each
// threat tier.
TEST(NarrativeEnglish, QuestNamesAndThreats) {
  const QStringList ids = archetypeIds();
  expectEnglishFor("the quest names and monsters", [&](RPGMode mode) {
    if (mode == RPGMode::heroicPapa) {
      Archetypes::all();
      Archetypes::fallback();
      Archetypes::typeLabel();
      TitleComposer::subjectTemplates();
    }
    Lore::subjectTemplates(mode);
    for (const QString& id : ids) Lore::questNames(mode, id);
    for (const QString& row : Bestiary::byMode().value(mode).keys())
      for (qint64 tier = 1; tier <= 5; ++tier) Bestiary::menace(mode, row, tier);
  });
}

// The card's story: intros, the heroic answer's labels and every ending it
// picks among, the openings by time of day and place, and every alternative
// ending of every answer.
TEST(NarrativeEnglish, TheCardsLore) {
  const QStringList ids = archetypeIds();
  expectEnglishFor("the quest card's lore", [&](RPGMode mode) {
    for (const QString& id : ids) Lore::intro(mode, id);
    for (qint64 tier = 1; Lore::heroicLabel(mode, tier); ++tier) continue;
    Lore::heroicConsequences(mode);
    for (const auto& c : EnumTable<TimeOfDay>::cases) Lore::todFlavor(mode, c.value);
    for (const auto& place : BiomeTable::biomes()) Classifier::biomeName(QString::fromUtf8(place.key), mode);
    for (const QString& place : Lore::packs().value(mode).biomes.keys()) Lore::biome(mode, place);
  });
  expectEnglishFor("the answers' other endings", [&](RPGMode mode) {
    if (mode != RPGMode::heroicPapa) return;
    for (const Archetype& archetype : catalogue())
      for (qsizetype choice = 0; choice < archetype.choices.size(); ++choice)
        ChoiceConsequences::alternatives(archetype.id, choice);
  });
}

TEST(NarrativeEnglish, Loot) {
  expectEnglishFor("the loot's skins", [](RPGMode) {
    Loot::itemSkins();
    Loot::setSkins();
  });
}

TEST(NarrativeEnglish, WeatherOmens) {
  expectEnglishFor("the weather omens", [](RPGMode mode) {
    for (const auto& c : EnumTable<WeatherKind>::cases) WeatherOmens::omen(mode, c.value);
  });
}

TEST(NarrativeEnglish, Deeds) {
  expectEnglishFor("the deeds", [](RPGMode mode) { Achievements::allDeeds(mode); });
}

// The weekly fight: the moves, the nemesis in each of its forms and the
// combat moves of the lore packs.
TEST(NarrativeEnglish, CombatMoves) {
  expectEnglishFor("the combat moves and the nemesis", [](RPGMode mode) {
    for (const auto& c : EnumTable<CombatMove>::cases) {
      Combat::label(c.value, mode);
      Combat::blurb(c.value, mode);
    }
    for (const DragonForm& form : Combat::forms()) {
      form.name(mode);
      form.localizedLootName();
      form.localizedTrophyEffect();
    }
    const Lore::Pack pack = Lore::packs().value(mode);
    for (const QString& move : pack.moveNames.keys()) Lore::moveName(mode, move);
    for (const QString& move : pack.moveFlavors.keys()) Lore::moveFlavor(mode, move);
    for (qint64 index = 0; Lore::form(mode, index); ++index) continue;
  });
}

TEST(NarrativeEnglish, Vocations) {
  expectEnglishFor("the vocations", [](RPGMode mode) {
    for (const auto& c : EnumTable<VocationRole>::cases) Vocations::display(c.value, mode);
  });
}

TEST(NarrativeEnglish, KingdomCosmetics) {
  expectEnglishFor("the kingdom's mounts, pet and decorations", [](RPGMode) { KingdomCosmetics::catalog(); });
}

// An invitation's line is chosen by the kind of event its title reads as:
// every archetype's line, the shared one of those without their own included.
TEST(NarrativeEnglish, InvitationLore) {
  const QStringList ids = archetypeIds();
  expectEnglishFor("the invitations' lore", [&](RPGMode mode) {
    InviteRSVPLore::strings(mode);
    for (const QString& id : ids) InviteLore::lineOf(id);
  });
}

}  // namespace
