// One frame of the week grid with a busy week (150 quests), painted offscreen
// at 1440 × 900: the budget is 8 ms a frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "calendar/week_calendar_view.h"

namespace {

QApplication& offscreenApp() {
  static int argc = 1;
  static char name[] = "kelvara_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

void BM_PaintBusyWeek(benchmark::State& state) {
  offscreenApp();
  const QTimeZone paris("Europe/Paris");
  const QDateTime now(QDate(2025, 3, 12), QTime(10, 15), paris);
  QList<Quest> quests;
  const char* names[] = {"Sommet d'Équipe", "Dépose Crèche", "Rituel Dentiste", "Sprint des Derniers Mètres",
                         "Marché, l'Heure Dorée"};
  for (int i = 0; i < 150; ++i) {
    Quest q;
    q.id = QStringLiteral("quest_%1").arg(i);
    q.name = QString::fromUtf8(names[i % 5]);
    q.emoji = QStringLiteral("⚔️");
    const QDate day = QDate(2025, 3, 10).addDays(i % 7);
    q.startDate = Instant::fromDateTime(QDateTime(day, QTime(7 + (i * 5) % 13, (i % 4) * 15), paris));
    q.durationMin = 30 + (i % 4) * 30;
    quests.append(q);
  }
  WeekCalendarView view(paris, [now] { return now; });
  view.resize(1440, 900);
  view.setContent(quests, {}, {});
  QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    view.render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_PaintBusyWeek)->Unit(benchmark::kMillisecond);

}  // namespace
