/*
 * Measures what turning a week of 500 calendar events into quests costs, against recognising that
 * they were already turned. Both benchmarks draw on the same generated week, whose fields all
 * derive from the event's index, so runs compare like with like. The cold one calls the engine for
 * each event, once per mode registered. The cached one fills a hash keyed by input signature
 * before the clock starts, then times just the signature and the lookup. Both report events per
 * second.
 */
#include <benchmark/benchmark.h>

#include <QHash>
#include <QList>
#include <QTimeZone>

#include "rules/calendar/kelvara_event_metadata.h"
#include "rules/core/calendar_time.h"
#include "rules/quest/quest_engine.h"

namespace {

// A working parent's week: meetings, errands, children, appointments, some
// with places, guests, an intensity or a time-block note, in French and
// English, a few with emoji or typographic apostrophes.
QList<DayEvent> mixedWeek(const QTimeZone& zone) {
  // Events step through this list by 7, which reaches all 32 titles because 7 and 32 share no
  // factor. A length that is a multiple of 7 would leave most unused: with 35, just five would
  // appear.
  const QStringList titles = {"Réunion d’équipe",
                              "Point hebdo produit",
                              "Déjeuner avec Sophie",
                              "Courses Carrefour",
                              "RDV dentiste",
                              "Sport 💪",
                              "Bain + histoire",
                              "Crèche : récupérer Léo",
                              "Call client Acme",
                              "Préparer la présentation",
                              "Dîner entre amis",
                              "Anniversaire de Mamie 🎂",
                              "Vétérinaire pour Filou",
                              "Train pour Lyon",
                              "Ménage salle de bain",
                              "Formation sécurité",
                              "Entretien d'embauche",
                              "Yoga",
                              "Deadline rapport Q3",
                              "Appel banque",
                              "Weekly sync",
                              "Lunch with Tom",
                              "Pick up kids",
                              "Cinéma en famille",
                              "Nuit blanche (bébé malade)",
                              "Changer la couche",
                              "Télétravail",
                              "Échographie",
                              "Sortie au parc",
                              "Impôts : déclaration",
                              "Jeu de société avec les enfants",
                              "Rendez-vous chez le médecin"};
  // The empty first entry stands for no place: every ninth event keeps its location unset instead
  // of holding an empty string.
  const QStringList places = {"",
                              "Bureau",
                              "Maison",
                              "Hôpital Necker",
                              "Gare de Lyon",
                              "Parc Monceau",
                              "Café de Flore",
                              "12 rue de la Paix, Paris",
                              "Salle de sport"};
  QList<DayEvent> events;
  const QDate monday(2025, 3, 3);
  for (int i = 0; i < 500; ++i) {
    DayEvent event;
    event.id = QStringLiteral("ev-%1").arg(i);
    event.title = titles.at((i * 7) % titles.size());
    const QDate day = monday.addDays(i % 7);
    // Hours run from 6 to 22 and minutes fall on quarters. Event 10 lands on Thursday at 22:30 (50
    // % 17 = 16, 10 % 4 = 2).
    const int hour = 6 + (i * 5) % 17;
    event.startDate =
        Instant::fromDateTime(CalendarTime::resolveWallClock(day, QTime(hour, (i % 4) * 15), zone));
    // Lengths go from 15 to 194 minutes, so late events can cross midnight: event 10 lasts 145
    // minutes and ends at 00:55 on Friday.
    event.endDate = event.startDate.addingSeconds(60.0 * (15 + (i * 13) % 180));
    // These 13 events keep the clock times computed above; just the flag sets them apart.
    event.allDay = i % 41 == 0;
    if (const QString place = places.at(i % places.size()); !place.isEmpty()) event.location = place;
    // Yields 0, 3 or 6 and nothing else, so one event in three has no attendees.
    event.attendees = (i * 3) % 9;
    // Values span 0.0 to 1.0 in tenths; event 5 gets 0.5. An intensity of 0.0, as on event 0, is
    // still set, unlike on the events skipped here.
    if (i % 5 == 0) event.intensity = (i % 11) / 10.0;
    if (i % 17 == 0) {
      event.notes =
          KelvaraEventMetadata::todoistTimeBlock(QStringLiteral("b%1").arg(i), QStringLiteral("t%1").arg(i),
                                                 QStringLiteral("Faire les courses"), std::nullopt, i % 2);
    }
    events << event;
  }
  return events;
}

// The week is built outside the loop, so an iteration is 500 conversions and nothing else.
void BM_ForgeWeekCold(benchmark::State& state) {
  const QTimeZone zone("Europe/Paris");
  const QList<DayEvent> week = mixedWeek(zone);
  const auto mode = static_cast<RPGMode>(state.range(0));
  for (auto _ : state) {
    for (const DayEvent& event : week) benchmark::DoNotOptimize(QuestEngine::eventToQuest(event, mode, zone));
  }
  state.SetItemsProcessed(state.iterations() * week.size());
}
// Benchmark arguments are plain integers, so each mode travels as its number and is cast back
// inside the function.
BENCHMARK(BM_ForgeWeekCold)
    ->Arg(static_cast<int>(RPGMode::heroicPapa))
    ->Arg(static_cast<int>(RPGMode::darkEpic));

// What the store does on a reload when nothing changed: one signature and
// one lookup per event.
void BM_ForgeWeekCached(benchmark::State& state) {
  const QTimeZone zone("Europe/Paris");
  const QList<DayEvent> week = mixedWeek(zone);
  QHash<QuestEngine::InputSignature, Quest> cache;
  for (const DayEvent& event : week) {
    // The mode and zone must be those of the timed lookups, since both go into the signature call;
    // otherwise the loop could end up timing misses.
    cache.insert(QuestEngine::eventToQuestSignature(event, RPGMode::heroicPapa, zone),
                 QuestEngine::eventToQuest(event, RPGMode::heroicPapa, zone));
  }
  for (auto _ : state) {
    for (const DayEvent& event : week) {
      const auto hit = cache.constFind(QuestEngine::eventToQuestSignature(event, RPGMode::heroicPapa, zone));
      benchmark::DoNotOptimize(hit);
    }
  }
  state.SetItemsProcessed(state.iterations() * week.size());
}
BENCHMARK(BM_ForgeWeekCached);

}  // namespace
