// kingdom-reminders-shot light|dark tower|noaccess|empty OUTPUT.png: the
// reminders tower, 1600 × 1000 points. "tower" holds reminders in three
// zones, the scheduled zone open with its card and the passport's details,
// the overdue zone under the pointer, and the character celebrating the
// reminder just completed beside the card; "noaccess" and "empty" show the
// card of a tower without reminders, access refused or granted.
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "kingdom/reminders/kingdom_reminders_map_view.h"
#include "kingdom/reminders/reminder_scope_panel.h"
#include "kingdom/reminders/reminder_zone_marker.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/core/testing/paris_zone.h"
#include "tools/screenshots/shot_setup.h"

namespace {

const QDateTime kNow(QDate(2025, 3, 13), QTime(9, 30), kParis);

SideQuest reminder(const char* id, const char* title, std::optional<QDateTime> due, SideQuests::Priority priority) {
  SideQuest r;
  r.id = QString::fromUtf8(id);
  r.title = QString::fromUtf8(title);
  r.due = due;
  r.dueHasTime = due && due->time() != QTime(0, 0);
  r.priority = priority;
  return r;
}

QList<SideQuest> morning() {
  using P = SideQuests::Priority;
  SideQuest passport = reminder("r4", "Renouveler le passeport", kNow.addDays(9), P::haute);
  passport.listTitle = QStringLiteral("Administratif");
  passport.location = QStringLiteral("Mairie du 11e");
  passport.alarmCount = 2;
  passport.createdAt = kNow.addDays(-3);
  passport.notes = QStringLiteral("Apporter deux photos, l'ancien passeport et un justificatif de domicile.");
  passport.url = QUrl(QStringLiteral("https://passeport.exemple.fr/rdv"));
  return {reminder("r1", "Arroser les plantes", QDateTime(kNow.date(), QTime(0, 0), kParis), P::basse),
          reminder("r2", "Appeler le garage", kNow.addSecs(3 * 3600), P::haute),
          reminder("r3", "Payer la cantine", kNow.addDays(-2), P::moyenne),
          reminder("r5", "Réserver le gîte d'été", kNow.addDays(21), P::basse),
          passport,
          reminder("r7", "Changer le filtre de la hotte", kNow.addDays(30), P::moyenne),
          reminder("r6", "Poster la lettre", kNow.addSecs(8 * 3600), P::moyenne)};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4, "kingdom-reminders-shot light|dark tower|noaccess|empty OUTPUT.png")) return 2;
  const QString scene = args.at(2);
  if (scene != QLatin1String("tower") && scene != QLatin1String("noaccess") && scene != QLatin1String("empty")) {
    qWarning("unknown scene %s", qPrintable(scene));
    return 2;
  }
  ManualClock clock(kNow.toUTC(), kParis);
  ManualScheduler scheduler(clock);
  AnimationTick tick([&clock] { return clock.now().toMSecsSinceEpoch(); });
  RecordingUrlOpener opener;
  const bool tower = scene == QLatin1String("tower");
  TovikSyncPayload payload;
  payload.avatar = QStringLiteral("🧙");
  KingdomRemindersMapView view(
      {tower ? morning() : QList<SideQuest>{}, scene != QLatin1String("noaccess"), payload, std::nullopt,
       std::nullopt},
      {[] {}, {}},
      {clock, scheduler, tick, opener, [] { return RPGMode::heroicPapa; }, {}, [] { return true; }});
  view.resize(1600, 1000);
  view.show();
  if (tower) {
    view.model().select(ReminderMapKind::scheduled);
    scheduler.advance(std::chrono::milliseconds(2000));
    tick.advance();  // the pill and the card settled
    QApplication::processEvents();
    ReminderScopePanel* panel = view.scopePanel();
    panel->selectReminder(QStringLiteral("r4"));
    // The first of the zone completed: the character celebrates by it.
    panel->rows().first()->completeButton()->click();
    scheduler.advance(std::chrono::milliseconds(850));
    tick.advance();  // the sparkle grown in
    // The hover label at rest, without its fade.
    DesktopMotion::overrideForTesting(false);
    QEnterEvent enter{QPointF(), QPointF(), QPointF()};
    QApplication::sendEvent(view.marker(ReminderMapKind::overdue), &enter);
  }
  QApplication::processEvents();

  QImage shot = shotImage(view);
  QPainter painter(&shot);
  view.render(&painter);
  painter.end();
  return shot.save(args.at(3)) ? 0 : 1;
}
