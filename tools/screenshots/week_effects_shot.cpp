// week-effects-shot light|dark burst-0.25|burst-1.5|meetings OUTPUT.png: a
// part of the week grid, hours 8 to 16 of its first four days, drawn into a
// PNG with its effects held still:
// - burst-0.25, burst-1.5: the forge burst on Tuesday's new quest, a quarter
//   second after it started (the halo swelling) and a second and a half
//   after (the label rising);
// - meetings: Wednesday with two meetings of a connected calendar that no
//   quest stands for, beside its quests, titled in the "both" mode.
// The effects run on a tick and a scheduler this program moves itself, so
// the frame is the same at every run.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "app/ui/kit_style.h"
#include "app/ui/theme.h"
#include "calendar/grid/week_calendar_view.h"
#include "data/quest_store.h"
#include "platform/clock/manual_scheduler.h"
#include "rules/quest/rpg_mode.h"

namespace {

const QTimeZone& paris() {
  static const QTimeZone zone("Europe/Paris");
  return zone;
}

QDateTime on(int day, int h, int m = 0) { return QDateTime(QDate(2026, 12, day), QTime(h, m), paris()); }

Quest quest(const QString& id, const QString& name, const QString& title, const QDateTime& start,
            qint64 minutes, Rarity rarity) {
  Quest q;
  q.id = id;
  q.name = name;
  q.rawTitle = title;
  q.emoji = QStringLiteral("⚔️");
  q.rarity = rarity;
  q.startDate = Instant::fromDateTime(start);
  q.durationMin = minutes;
  return q;
}

IntegrationPipelineItem meeting(const QString& id, const QString& title, const QDateTime& start,
                                const QDateTime& end) {
  IntegrationPipelineItem item;
  item.id = id;
  item.provider = QStringLiteral("google-calendar");
  item.providerItemId = id;
  item.kind = QStringLiteral("calendar");
  item.status = QStringLiteral("scheduled");
  item.title = title;
  item.startsAt = start;
  item.endsAt = end;
  item.sourceLabel = QStringLiteral("Travail");
  item.url = QStringLiteral("https://calendar.google.com/calendar/event?eid=") + id;
  item.placements = {QStringLiteral("calendar.grid")};
  return item;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QStringList scenes{QStringLiteral("burst-0.25"), QStringLiteral("burst-1.5"),
                           QStringLiteral("meetings")};
  if (args.size() != 4 || (args.at(1) != QLatin1String("light") && args.at(1) != QLatin1String("dark")) ||
      !scenes.contains(args.at(2))) {
    qWarning("usage: week-effects-shot light|dark burst-0.25|burst-1.5|meetings OUTPUT.png");
    return 1;
  }
  KitStyle::install();
  Theme::registerFontsIfNeeded();
  QApplication::setPalette(
      Theme::palette(args.at(1) == QLatin1String("dark") ? Appearance::dark : Appearance::light));
  const QString scene = args.at(2);

  const QDateTime now = on(15, 8, 40);
  qint64 ms = 0;
  ManualClock clock(now, paris());
  ManualScheduler scheduler(clock);
  AnimationTick tick([&ms] { return ms; });
  WeekCalendarView view(paris(), [now] { return now; });
  view.setEffects(scheduler, tick);
  view.resize(1200, 760);
  view.setAnchor(now);
  view.show();  // the grid takes the view's width
  QApplication::processEvents();
  view.setTitleMode(scene == QLatin1String("meetings") ? CalendarTitleMode::both : CalendarTitleMode::epic);

  const QList<Quest> quests{
      quest("quest_revue", "Conseil des Bâtisseurs", "Revue de sprint", on(15, 9), 60, Rarity::rare),
      quest("quest_atelier", "La Forge des Idées", "Atelier design", on(15, 11), 90, Rarity::epic),
      quest("quest_client", "Ambassade du Marchand", "Point client", on(16, 9), 60, Rarity::common),
      quest("quest_dej", "Banquet de la Guilde", "Déjeuner d'équipe", on(16, 12), 60, Rarity::common),
      quest("quest_sport", "Épreuve du Corps", "Sport", on(17, 12, 30), 60, Rarity::legendary),
      quest("quest_lundi", "Serment du Lundi", "Planification", on(14, 10), 60, Rarity::common)};
  EventTable raw;
  DayEvent atelier;
  atelier.calendarColorHex = QStringLiteral("#3F8F5A");
  raw.insert(QuestStore::occurrenceKey(QuestStore::eventIdentifier(quests.at(1)), quests.at(1).startDate),
             atelier);
  view.setContent(quests, {}, raw);
  view.setPipelineItems(
      {meeting(QStringLiteral("synchro"), QStringLiteral("Synchro produit"), on(16, 10, 15), on(16, 11, 15)),
       meeting(QStringLiteral("fournisseur"), QStringLiteral("Appel fournisseur"), on(16, 14),
               on(16, 15, 30))},
      RPGMode::heroicPapa);

  if (scene.startsWith(QLatin1String("burst"))) {
    view.setForge(QStringLiteral("quest_atelier"), 1, questForgedLabel(RPGMode::heroicPapa));
    if (scene == QLatin1String("burst-0.25")) {
      ms = 250;
    } else {
      ms = 1000;
      scheduler.advance(std::chrono::milliseconds(1000));  // the label shows
      ms = 1500;
    }
    tick.advance();
  }

  // Hours 8 to 16 of Monday to Thursday, with the hour gutter.
  auto* grid = view.findChild<QWidget*>(QStringLiteral("week-grid"));
  if (!grid) return 1;
  QImage whole(grid->size(), QImage::Format_ARGB32_Premultiplied);
  grid->render(&whole);
  const WeekGrid::Columns cols = view.columns();
  const QRect part(0, int(8 * WeekGrid::hourHeight) - 8, int(cols.dayLeft(4)),
                   int(8 * WeekGrid::hourHeight) + 8);
  return whole.copy(part).save(args.at(3)) ? 0 : 1;
}
