// The quest card in read mode and the rules that read an event's notes.
//
// - BM_QuestCardReadMode: a card with every row (day, times in three other
//   zones, place, meeting, 5 KB of notes, reminder, repetition), 20 attendees
//   and 20 companions named in the notes, the Linear ticket, a screenshot,
//   the link, the meeting and the share button, built and laid out offscreen
//   300 points wide. Budget: 10 ms.
// - BM_NoteLinksHostile/<kind>: the notes' rules (the notes without their
//   pictures, the pictures, the http links) over 1 MB of hostile notes: long
//   runs of "![" (0), of "<img src=\"" (1), of brackets never closed (2), of
//   links (3). Budget: 50 ms.
// - BM_NoteLinksCardPass/<kind>: the card's whole reading of the same notes,
//   their cleaning for display included (shown notes, screenshots, preview,
//   Linear ticket, meeting).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLayout>
#include <cstdio>

#include "bench/offscreen_app.h"
#include "calendar/card/quest_card.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/calendar/notes_sanitizer.h"
#include "rules/calendar/quest_detail_links.h"
#include "rules/calendar/time_travel_keys.h"
#include "services/http/fake_page_title_source.h"
#include "services/http/fake_public_web_fetch.h"

namespace {

QString fiveKilobytesOfNotes() {
  QString notes = QStringLiteral("Ordre du jour : https://docs.example.org/d/1\n");
  notes += QStringLiteral("![capture](https://uploads.linear.app/a/b.png)\n");
  const QString paragraph = QStringLiteral(
      "Point sur l'avancement du sprint, les tickets en retard et la démo de vendredi. "
      "Chacun prépare deux minutes sur ce qu'il a livré.\n\n");
  while (notes.size() < 5 * 1024) notes += paragraph;
  QStringList names;
  for (int i = 0; i < 20; ++i) names.append(QStringLiteral("Compagnon %1").arg(i + 1));
  return notes + QStringLiteral("👥 ") + names.join(QStringLiteral(", "));
}

QuestCardInputs everyRow() {
  QuestCardInputs in;
  in.quest.id = QStringLiteral("quest_work/a.ics");
  in.quest.name = QStringLiteral("Le Conseil des Ombres");
  in.quest.rawTitle = QStringLiteral("Revue de sprint avec toute l'équipe");
  in.quest.archetypeId = QStringLiteral("reunion");
  in.quest.startDate = Instant::fromDateTime(at("2025-03-18T09:00:00Z"));
  in.quest.durationMin = 90;
  in.quest.baseXp = 52;
  in.quest.threat = {3, QStringLiteral("Gobelin des tickets"), QStringLiteral("👺")};
  in.quest.biome = QStringLiteral("Forteresse");
  in.location = QStringLiteral("Salle Lovelace, 3e étage");
  in.notes = fiveKilobytesOfNotes() + QStringLiteral("\nhttps://zoom.us/j/123456");
  in.reminderMinutes = 15;
  in.recurrenceLabel = QStringLiteral("Toutes les semaines");
  in.occurrence = StoreEvent{};
  in.occurrence->url = QStringLiteral("https://linear.app/kelvara/issue/KEL-7");
  for (int i = 0; i < 20; ++i)
    in.occurrence->attendees.append({QStringLiteral("Invité %1").arg(i),
                                     QStringLiteral("mailto:p%1@a.example").arg(i), ParticipantRole::required,
                                     ParticipantStatus(i % 4)});
  in.participants = 20;
  QuestBreakdown breakdown;
  breakdown.archetypeLabel = QStringLiteral("Réunion");
  breakdown.archetypeBaseXp = 40;
  breakdown.durationMin = 90;
  breakdown.durationMult = 1.3;
  breakdown.xp = 52;
  in.breakdown = breakdown;
  return in;
}

void BM_QuestCardReadMode(benchmark::State& state) {
  offscreenApp();
  QuestStoreFixture f;
  f.make();
  f.preferences.set(TimeTravelKeys::enabled, true);
  f.preferences.set(TimeTravelKeys::zones,
                    QStringLiteral(R"([{"id":"Asia/Tokyo","label":""},{"id":"America/New_York","label":""},)"
                                   R"({"id":"Europe/London","label":"Londres"}])"));
  FakePageTitleSource titles;
  RecordingUrlOpener opener;
  FakePublicWebFetch web;
  const LinkServices links{titles, opener, web};
  QuestCard card(*f.store, f.preferences, QTimeZone("Europe/Paris"), [&f] { return f.clock.now(); });
  card.setLinkServices(&links);
  card.setOnShare([](const Quest&) {});
  card.resize(300, 2400);
  card.show();
  const QuestCardInputs inputs = everyRow();
  qint64 build = 0, lay = 0, n = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    card.showDetail(inputs);
    build += t.nsecsElapsed();
    // What the event loop does before the next paint (not timed here): the
    // new body shows, then every pending layout runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    benchmark::DoNotOptimize(card.sizeHint());
    lay += t.nsecsElapsed();
    ++n;
    state.PauseTiming();
    // The former body goes, and the screenshot's read ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  fprintf(stderr, "build %lld us, total %lld us\n", build / n / 1000, lay / n / 1000);
  QWidget* actions = card.findChild<QWidget*>(QStringLiteral("questCard.actions"));
  fprintf(stderr, "actions %d,%d %dx%d visible %d\n", actions->x(), actions->mapTo(&card, QPoint()).y(),
          actions->width(), actions->height(), actions->isVisible());
}
BENCHMARK(BM_QuestCardReadMode)->Unit(benchmark::kMillisecond);

QString hostileNotes(int kind) {
  const QString pieces[] = {QStringLiteral("!["), QStringLiteral("<img src=\"x"), QStringLiteral("![a](<b ["),
                            QStringLiteral("https://a.example/(x ")};
  const QString& piece = pieces[kind];
  return piece.repeated(1024 * 1024 / piece.size());
}

void BM_NoteLinksHostile(benchmark::State& state) {
  const QString notes = hostileNotes(int(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(QuestDetailLinks::notesWithoutImageReferences(notes));
    benchmark::DoNotOptimize(QuestDetailLinks::extractImageURLs(notes));
    benchmark::DoNotOptimize(QuestDetailLinks::httpURLs(notes));
  }
}
BENCHMARK(BM_NoteLinksHostile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_NoteLinksCardPass(benchmark::State& state) {
  QuestCardInputs inputs;
  inputs.notes = hostileNotes(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(QuestCardModel::reading(inputs));
}
BENCHMARK(BM_NoteLinksCardPass)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
