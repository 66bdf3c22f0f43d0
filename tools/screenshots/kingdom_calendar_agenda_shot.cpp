// kingdom-calendar-agenda-shot light|dark month|thread OUTPUT.png [en]: the
// kingdom's calendar screens around Monday 17 March 2025 at 10:00 in Paris,
// 1440 × 860 points. "month": the month table of March with its sealed days,
// today and Thursday 13 selected, its agenda inspecting the steering
// committee. "thread": the living week with today's thread open and the
// card of the running meeting beside it, the quests read from a calendar
// folder made up on the spot.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include "calendar/card/kingdom_week_quest_card.h"
#include "data/testing/quest_store_fixture.h"
#include "kingdom/week/kingdom_month_calendar_view.h"
#include "kingdom/week/kingdom_week_live_view.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "rules/core/testing/paris_zone.h"
#include "tools/screenshots/shot_setup.h"

namespace {

// Summer time has not begun in Paris on this date, so 10:00 here is 09:00 UTC. Both scenes give
// this moment to their models.
const QDateTime kNow(QDate(2025, 3, 17), QTime(10, 0), kParis);

// `day` is a day of March 2025 and `hour` a full hour in Paris, so every quest made here starts on
// the hour.
Quest quest(const char* id, const char* title, int day, int hour, qint64 minutes, Rarity rarity = Rarity::common) {
  Quest quest;
  quest.id = QString::fromUtf8(id);
  quest.name = QString::fromUtf8(title);
  // Both titles start out equal; `month` then gives one quest a different raw title.
  quest.rawTitle = quest.name;
  quest.startDate = Instant::fromDateTime(QDateTime(QDate(2025, 3, day), QTime(hour, 0), kParis));
  quest.durationMin = minutes;
  // The reward grows with the length: 60 minutes give 100, and the 180 minutes of the birthday
  // give 220.
  quest.baseXp = 40 + minutes;
  quest.rarity = rarity;
  quest.emoji = QString::fromUtf8("⚔️");
  return quest;
}

KingdomWeekCalendarMapModel month() {
  QList<Quest> quests = {
      quest("m03", "Revue client", 3, 9, 60),          quest("m04", "Séance de sport", 4, 18, 45),
      quest("m05", "Atelier produit", 5, 14, 90),      quest("m06", "Brunch en famille", 8, 11, 120),
      quest("m10", "Point budget", 10, 10, 30),        quest("m11", "Piscine", 11, 19, 60),
      quest("m12a", "Démo sprint", 12, 16, 60),        quest("m12b", "Dîner chez Léa", 12, 20, 120),
      quest("m13a", "Comité de pilotage", 13, 9, 60, Rarity::legendary),
      quest("m13b", "Déjeuner d'équipe", 13, 12, 90),  quest("m13c", "Point client", 13, 15, 30),
      quest("m13d", "Rétrospective", 13, 17, 45),      quest("m17a", "Réunion d'équipe", 17, 9, 90),
      quest("m17b", "Atelier design", 17, 14, 60),     quest("m19", "Cours de piano", 19, 18, 60),
      quest("m21", "Revue trimestrielle", 21, 10, 120), quest("m25", "Anniversaire de Jules", 25, 19, 180),
  };
  // Index 8 is "m13a", the steering committee that `main` selects, whose raw title now differs
  // from its name. Adding or removing a quest before it in the list shifts this index.
  quests[8].rawTitle = QStringLiteral("COPIL projet Atlas");
  // The same set goes to the model and to the `title` function below, so a quest counted as
  // personal is also named under "Perso".
  const QSet<QString> personal = {"m04", "m06", "m11", "m12b", "m19", "m25"};
  const QList<KingdomCalendarSource> calendars = {{"c_work", "Travail", "#4A78B8", false},
                                                  {"c_me", "Perso", "#4F8F58", false}};
  // Captures the set by value, because the function goes into the returned model and is still
  // needed once `month` has ended.
  const auto title = [personal](const Quest& q) -> std::optional<QString> {
    return personal.contains(q.id) ? QStringLiteral("Perso") : QStringLiteral("Travail");
  };
  return KingdomWeekCalendarMapModel(kNow, quests, personal, calendars, {}, std::nullopt, title, nullptr,
                                     KingdomCalendarGridSpan::month, kParis, Qt::Monday);
}

QImage grab(QWidget& view) {
  // The selections made after `show` may have left layout work waiting; it is done here, before
  // the drawing.
  QApplication::processEvents();
  QImage shot(view.size(), QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&shot);
  view.render(&painter);
  // Ends the painting before the image is returned, so no painter is still active on it.
  painter.end();
  return shot;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4, "kingdom-calendar-agenda-shot light|dark month|thread OUTPUT.png [en]")) return 2;
  const QString which = args.at(2);
  if (which == "month") {
    // The clock comes first, the scheduler is built on it, and the view on both. Being declared in
    // this order, they are destroyed after the view that uses them.
    ManualClock clock(kNow.toUTC(), kParis);
    ManualScheduler scheduler(clock);
    KingdomMonthCalendarView view(month(), {}, {clock, scheduler});
    view.resize(1440, 860);
    view.show();
    // The day is selected before the quest, which is then looked up within that same day.
    view.selectDay(QStringLiteral("2025-03-13"));
    // The lookup is dereferenced directly, so it has to find something: "m13a" is on 13 March in
    // `month`. Change its id or its day there and this call must follow.
    view.selectQuest(*view.model().quest(KingdomWeekCalendarScope::all, QStringLiteral("2025-03-13"),
                                         QStringLiteral("m13a")));
    return grab(view).save(args.at(3)) ? 0 : 1;
  }
  // The month scene has returned by now, so any name but "thread" ends with the same code as bad
  // arguments.
  if (which != "thread") return 2;

  // Today's quests as the store reads them from a calendar folder.
  QuestStoreFixture f;
  // The times carry +01:00, the winter offset of Paris. At 10:00 this event is over, having ended
  // at 08:45.
  StoreEvent review = storeEvent("work/review.ics", "Revue du courrier", "2025-03-17T08:00:00+01:00",
                                 "2025-03-17T08:45:00+01:00");
  // Runs from 09:30 to 11:00, so it is the event in progress at 10:00, the one whose card is
  // opened below.
  StoreEvent meeting = storeEvent("work/meeting.ics", "Réunion d'équipe", "2025-03-17T09:30:00+01:00",
                                  "2025-03-17T11:00:00+01:00");
  meeting.location = QStringLiteral("Salle Lovelace");
  meeting.notes = QStringLiteral("Ordre du jour : la feuille de route du trimestre.");
  StoreEvent workshop = storeEvent("work/workshop.ics", "Atelier design", "2025-03-17T14:00:00+01:00",
                                   "2025-03-17T15:00:00+01:00");
  StoreEvent swim = storeEvent("work/swim.ics", "Piscine", "2025-03-17T19:00:00+01:00", "2025-03-17T20:00:00+01:00");
  // Friday the 21st is in the same Monday-to-Sunday week as the 17th, so the week holds an event
  // on a day other than today.
  StoreEvent friday = storeEvent("work/demo.ics", "Démo sprint", "2025-03-21T16:00:00+01:00",
                                 "2025-03-21T17:00:00+01:00");
  // The events are put in place before the store is made and the week loaded, so that the load has
  // them to read.
  f.calendars->setEvents({review, meeting, workshop, swim, friday});
  // A reference into the fixture: `f` has to live as long as the store is used, including by the
  // view below.
  QuestStore& store = f.make();
  f.loadWeek();
  QSet<QString> personal;
  std::optional<Quest> shown;
  // The ids are the store's own, so the quests are recognised by their raw title. The titles
  // compared here must match those of the events above to the letter.
  for (const Quest& q : store.quests()) {
    if (q.rawTitle == QStringLiteral("Piscine")) personal.insert(q.id);
    if (q.rawTitle == QStringLiteral("Réunion d'équipe")) shown = q;
  }
  const KingdomWeekCalendarMapModel base(kNow, store.quests(), personal, {}, {}, std::nullopt, nullptr, nullptr,
                                         KingdomCalendarGridSpan::week, kParis, Qt::Monday);
  KingdomWeekLiveView::Actions actions;
  // Holds the store and the fixture by reference. Both are declared before the view, so they are
  // still alive whenever it asks for a card.
  actions.questDetail = [&store, &f](const Quest& q, KingdomWeekQuestDetail::Wiring wiring, QWidget* parent) {
    return KingdomWeekQuestCard::make(store, f.preferences, q, std::move(wiring), parent);
  };
  KingdomWeekLiveView view(
      KingdomWeekLiveModel(base, KingdomWeekCalendarScope::all, nullptr, {}, QStringLiteral("tovik_heroicPapa_gardien"),
                           kNow),
      actions, {f.clock, f.scheduler});
  view.resize(1440, 860);
  view.show();
  // The day's thread is opened first, then the quest in it.
  view.selectDay(QStringLiteral("2025-03-17"));
  // If no quest bore the meeting's title, the picture is still taken, with no quest chosen.
  if (shown) view.chooseQuest(*shown);
  return grab(view).save(args.at(3)) ? 0 : 1;
}
