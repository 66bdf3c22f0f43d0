/*
 * Turns an assessment and a rest flag into finished strings, symbols and colours, so that the view
 * has nothing to compute. The level picks the title, gauge, colour, reduced target and advice; the
 * load's counts give the score rows; the flag alone picks the sanctuary texts. The total is taken
 * from the assessment, while each row's points are worked out again here, so the two must follow
 * the same rules.
 */
#include "kingdom/panels/kingdom_rest_view_model.h"

#include <algorithm>

#include "app/ui/localized.h"
#include "kingdom/panels/kingdom_capacity_palette.h"
#include "rules/core/format.h"

namespace {

// Translation comes first and the arguments after, so a translated text has to keep the
// placeholders of the French one.
QString formatted(const char* french, const QList<Format::Arg>& args) {
  return Format::format(localized(french), args);
}

KingdomRestViewModel::ScoreRow scoreRow(const char* label, qint64 value, qint64 points,
                                        const QString& suffix = {}) {
  return {formatted("%@ : %lld%@", {localized(label), value, suffix}),
          QStringLiteral("+%1").arg(points)};
}

}  // namespace

KingdomRestViewModel KingdomRestViewModel::make(const Capacity::Assessment& assessment, bool restToday) {
  KingdomRestViewModel m;
  const Capacity::Level level = assessment.level;
  const Capacity::Load& load = assessment.load;
  m.level = level;
  m.title = KingdomCapacityPalette::title(level);
  m.gaugeSymbol = KingdomCapacityPalette::gaugeSymbol(level);
  m.levelColor = KingdomCapacityPalette::color(level);
  m.description = KingdomCapacityPalette::description(level);
  const int position = int(level);
  // Relies on the levels being numbered 0, 1, 2 from steady to overloaded: loaded is 1, so
  // capsules 0 and 1 are filled and 2 is not.
  for (int capsule = 0; capsule < 3; ++capsule) m.filledCapsules.append(capsule <= position);

  m.scoreLine = formatted("Détail du score : %lld", {assessment.score});
  // The order is that of the panel, and the tests address rows by index. Minutes use whole-number
  // division, a point per full hour: 59 gives 0, 179 gives 2. Deadlines count double, so 3 give 6.
  // Reminders show their true number but their points stop at the cap: 8 late ones give 5.
  m.scoreRows = {
      scoreRow("Événements aujourd'hui", load.eventCount, load.eventCount),
      scoreRow("Minutes d'agenda", load.busyMinutes, load.busyMinutes / 60, localized(" min")),
      scoreRow("Deadlines en retard", load.overdueDeadlines, 2 * load.overdueDeadlines),
      scoreRow("Rappels en retard", load.overdueReminders,
               std::min(load.overdueReminders, Capacity::overdueReminderCap)),
  };
  if (load.expeditionsToday >= 1) {
    m.scoreRows.append(scoreRow("Expéditions menées", load.expeditionsToday, load.expeditionsToday));
  }
  // On a steady day the optional stays unset, which tells the view to leave the line out.
  if (level != Capacity::Level::steady) {
    m.reducedQuests = formatted("Quêtes du jour ramenées à %lld — une priorité atteignable plutôt que trois de trop.",
                                {Capacity::worldQuestTarget(level)});
  }
  m.showsAdvice = level == Capacity::Level::overloaded;

  m.restToday = restToday;
  if (restToday) {
    m.sanctuaryText = localized(
        "Jour de repos déclaré. Ta série est préservée — se reposer est une étape légitime, pas un abandon.");
    m.sanctuaryButton = localized("Annuler le jour de repos");
    m.sanctuarySymbol = QStringLiteral("moon.zzz.fill");
  } else {
    m.sanctuaryText = localized(
        "Déclarer aujourd'hui comme jour de repos : ta série ne sera pas rompue, et tu retrouveras un bonus de "
        "reprise à ton retour.");
    m.sanctuaryButton = localized("Déclarer un jour de repos");
    m.sanctuarySymbol = QStringLiteral("moon.zzz");
  }
  return m;
}
