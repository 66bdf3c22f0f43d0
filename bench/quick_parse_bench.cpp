// Quick-add parsing runs on every keystroke: one pass over 50 typical lines.
#include <benchmark/benchmark.h>

#include <QStringList>

#include "rules/calendar/quick_parse.h"

namespace {

// The lambda fills the list on the first call and later calls share it by reference, so the lines
// are decoded once. BM_QuickParseSentence fetches it before its timed loop, which keeps that cost
// out of the figures.
const QStringList& sentences() {
  static const QStringList list = [] {
    const char* lines[] = {
        "Dîner chez Paul jeudi 20h",
        "Réunion d'équipe lundis et jeudis 9h30 rappel 10 min avant",
        "Standup tomorrow 9am with Léa",
        "Dentiste lundi 9h rappel 1h avant",
        "Yoga demain 18h",
        "Appel client 14h30 pendant 45 min",
        "Cours de piano de 14h à 16h",
        "Garde 22h-6h",
        "Ménage une semaine sur deux samedi",
        "Visite appartement dans 3 semaines",
        "Conf 10/05",
        "Anniversaire de Marie le 15 juin",
        "Sport tous les jours 7h jusqu'au 30 juin",
        "Revue toutes les 2 semaines 10h /Travail",
        "Déjeuner avec Paul et Marie demain 12h au Café de Flore",
        "Courses demain pense à prendre le pain",
        "Réunion https://zoom.us/j/8412345678?pwd=abc demain 10h",
        "Point projet mardi 11h meet.google.com/abc-defg-hij",
        "Sync Teams https://teams.microsoft.com/l/meetup-join/19%3ameeting vendredi 15h",
        "Dîner ce soir",
        "Sortie tonight with Sam",
        "Départ après demain matin",
        "Train vendredi 7h12 gare de Lyon",
        "Call 9 pm with the Boston team",
        "Lunch tomorrow noon at Chez Janou",
        "Meeting at 2pm to 4pm in room 4",
        "Gym every other day 7am",
        "Standup every monday 9:30 for 15 min /Work",
        "Pay rent every month on the 1st",
        "Doctor march 15 2026 10:30am",
        "Flight to Lisbon 25/12/25 6am",
        "Vet appointment in 2 weeks",
        "Book club thursday 7pm remind me 30 min before",
        "Parents-profs mardi 18h ne pas oublier le carnet",
        "Resto vendredi 20h il faut réserver",
        "Anniversaire Léo samedi après-midi",
        "Pot de départ de Claire jeudi 18h30 au bureau",
        "Atelier 10h notes salle B et café",
        "Point 1:1 avec Sophie mercredi 16h",
        "Réunion budget 14h\nordre du jour : budget 2026, recrutements",
        "Coiffeur le 25 10h",
        "Vaccin chat 02/06 9h15 rappel 1 jour",
        "Piscine avec les enfants dimanche matin",
        "Bilan annuel chaque année le 3 janvier",
        "Visio Jitsi https://meet.jit.si/FamilleDupont dimanche 11h",
        "Kermesse de l'école samedi 14h-18h",
        "Massage 17h pendant 1h30 chez Zen Spa",
        "Rendu du rapport vendredi 23h59",
        "Soirée jeux ce soir 21h chez Antoine avec Julie, Marc & Inès",
        "Acheter du pain",
    };
    QStringList out;
    // The literals hold accented letters, so they are decoded explicitly as UTF-8; read as
    // Latin-1, "Dîner" would reach the parser as another word.
    for (const char* line : lines) out.append(QString::fromUtf8(line));
    return out;
  }();
  return list;
}

// One iteration parses the whole list, so the time column is that of a pass. The per_sentence
// counter divides it back: list.size() times the iterations over the elapsed time is a rate, and
// kInvert turns it into seconds per sentence. A pass of 500 µs over the 50 lines gives 10 µs.
void BM_QuickParseSentence(benchmark::State& state) {
  const QTimeZone zone("Europe/Paris");
  // A fixed instant, a Wednesday at 15:00 in Paris, is handed to each parse, so "demain" or
  // "vendredi" starts from the same moment in every run.
  const QDateTime now(QDate(2025, 5, 21), QTime(15, 0), zone);
  const QStringList& list = sentences();
  for (auto _ : state) {
    // DoNotOptimize keeps the compiler from dropping a parse whose result nobody reads.
    for (const QString& sentence : list) benchmark::DoNotOptimize(QuickParse::parse(sentence, now, zone));
  }
  // Reported as time per sentence.
  state.counters["per_sentence"] = benchmark::Counter(
      double(list.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_QuickParseSentence)->Unit(benchmark::kMicrosecond);

}  // namespace
