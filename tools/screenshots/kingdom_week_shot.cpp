// kingdom-week-shot light|dark OUTPUT.png [en]: the living week of Wednesday
// 12 March 2025 at 10:00, 1440 × 810 points: today third, a sealed Monday,
// Thursday with four quests and ten people, the sources legend open.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include "kingdom/week/kingdom_week_calendar_banner.h"
#include "kingdom/week/kingdom_week_live_view.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "rules/core/testing/paris_zone.h"
#include "tools/screenshots/shot_setup.h"

namespace {

const QDateTime kNow(QDate(2025, 3, 12), QTime(10, 0), kParis);

Quest quest(const char* id, const char* title, int day, int hour, qint64 minutes) {
  Quest quest;
  quest.id = QString::fromUtf8(id);
  quest.name = QString::fromUtf8(title);
  quest.rawTitle = quest.name;
  quest.startDate = Instant::fromDateTime(QDateTime(QDate(2025, 3, day), QTime(hour, 0), kParis));
  quest.durationMin = minutes;
  return quest;
}

KingdomWeekLiveModel week() {
  const QList<Quest> quests = {
      quest("q_mon", "Revue client", 10, 9, 60),       quest("q_tue", "Séance de sport", 11, 18, 45),
      quest("q_wed", "Atelier produit", 12, 14, 90),   quest("q_thu1", "Comité de pilotage", 13, 9, 60),
      quest("q_thu2", "Déjeuner d'équipe", 13, 12, 90), quest("q_thu3", "Point client", 13, 15, 30),
      quest("q_thu4", "Rétrospective", 13, 17, 45),    quest("q_sat", "Brunch en famille", 15, 11, 120),
  };
  const QList<KingdomCalendarSource> calendars = {
      {"c_work", "Travail", "#4A78B8", false},     {"c_home", "Famille", "#C46C3D", false},
      {"c_me", "Perso", "#4F8F58", false},         {"c_birthdays", "Anniversaires", "#E8C25E", false},
      {"c_clients", "Clients", "#7AA0E6", false},  {"c_school", "École", "#F0A05F", false},
      {"c_run", "Course à pied", std::nullopt, true},
  };
  const QHash<QString, QString> calendarOf = {{"q_mon", "Travail"},       {"q_tue", "Perso"},
                                              {"q_wed", "Travail"},       {"q_thu1", "Travail"},
                                              {"q_thu2", "Travail"},      {"q_thu3", "Clients"},
                                              {"q_thu4", "Travail"},      {"q_sat", "Famille"}};
  const auto title = [calendarOf](const Quest& q) -> std::optional<QString> {
    if (!calendarOf.contains(q.id)) return std::nullopt;
    return calendarOf.value(q.id);
  };
  const QList<CalendarSet> sets = {{"s_work", "Bureau", QString::fromUtf8("💼"), {"c_work", "c_clients"}}};
  KingdomWeekCalendarMapModel base(kNow, quests, {}, calendars, sets, std::nullopt, title, nullptr,
                                   KingdomCalendarGridSpan::week, kParis, Qt::Monday);
  const QList<KingdomWeekActorRef> actors = {
      {QStringLiteral("Léa Martin"), QStringLiteral("tovik_comic_erudit"), {}},
      {QStringLiteral("Hugo Bernard"), QStringLiteral("tovik_fairyTale_bourrin"), {}},
      {QStringLiteral("Inès Roy"), QStringLiteral("tovik_darkEpic_funambule"), {}},
  };
  const auto events = [](const Quest& q) -> std::optional<DayEvent> {
    DayEvent event;
    if (q.id == "q_mon") event.attendeeLabels = {"Léa Martin", "Hugo Bernard"};
    if (q.id == "q_wed") event.attendeeLabels = {"Inès Roy", "Camille"};
    if (q.id == "q_thu1") event.attendeeLabels = {"Léa Martin", "Hugo Bernard", "Inès Roy"};
    if (q.id == "q_thu2") event.attendeeLabels = {"Camille", "Bastien", "Nora"};
    if (q.id == "q_thu3") event.attendeeLabels = {"Yanis", "Zoé"};
    if (q.id == "q_thu4") event.attendeeLabels = {"Margaux", "Théo"};
    if (q.id == "q_sat") event.attendeeLabels = {"Maman", "Jules"};
    return event;
  };
  return KingdomWeekLiveModel(base, KingdomWeekCalendarScope::all, events, actors,
                              QStringLiteral("tovik_heroicPapa_gardien"), kNow);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 3, "kingdom-week-shot light|dark OUTPUT.png [en]")) return 2;
  ManualClock clock(kNow.toUTC(), kParis);
  ManualScheduler scheduler(clock);
  KingdomWeekLiveView view(week(), {}, {clock, scheduler});
  view.resize(1440, 810);
  view.show();
  view.selectDay(QStringLiteral("2025-03-13"));
  view.setShowsSources(true);
  QApplication::processEvents();
  QImage shot = shotImage(view);
  QPainter painter(&shot);
  view.render(&painter);
  painter.end();
  return shot.save(args.at(2)) ? 0 : 1;
}
