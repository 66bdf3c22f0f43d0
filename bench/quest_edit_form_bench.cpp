// The quest card's edit form.
//
// - BM_QuestEditFormEveryField: the form seeded from an event with every
//   field (a place, a meeting link, a link, 2 KB of notes with companions,
//   three reminders, a repetition, three calendars) and twelve invitees
//   found again in the invitation registry, built and laid out offscreen
//   300 points wide. Budget: 12 ms.
// - BM_QuestEditFormAllDayToggle: all day switched on or off from its
//   panel, the form built again and laid out. Budget: 8 ms.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QLayout>

#include "app/ui/overlay_host.h"
#include "bench/offscreen_app.h"
#include "calendar/card/quest_card.h"
#include "data/invite_registry.h"
#include "data/testing/quest_store_fixture.h"
#include "data/testing/store_test_bed.h"

namespace {

// The id after its quest_ prefix, work/a.ics, is the same path FormBench gives the invitation
// registry; it is written out in both places, so the two must change together.
QuestCardInputs everyField() {
  QuestCardInputs in;
  in.quest.id = QStringLiteral("quest_work/a.ics");
  in.quest.name = QStringLiteral("Le Conseil des Ombres");
  in.quest.rawTitle = QStringLiteral("Revue de sprint");
  in.quest.startDate = Instant::fromDateTime(at("2025-03-18T09:00:00Z"));
  in.quest.durationMin = 90;
  in.location = QStringLiteral("Salle Lovelace, 3e étage");
  in.initialMeetingURL = QStringLiteral("https://meet.google.com/abc-defg-hij");
  in.eventURL = QStringLiteral("https://docs.example.org/d/1");
  // The size counts UTF-16 units, not bytes, and the last line is added whole: 46 lines of 45
  // units give 2070, before the companions are appended.
  QString notes;
  while (notes.size() < 2048) notes += QStringLiteral("Point sur l'avancement du sprint et la démo.\n");
  in.notes = notes + QStringLiteral("👥 Léa, Marc, Inès");
  in.reminderOffsets = QList<qint64>{5, 15, 60};
  in.initialRecurs = true;
  in.initialRecurrence =
      ParsedRecurrence{ParsedRecurrence::Frequency::weekly, 1, {3}, std::nullopt, std::nullopt};
  for (const char* id : {"travail", "maison", "sport"})
    in.calendars.append(StoreCalendar{QString::fromLatin1(id), QString::fromLatin1(id), std::nullopt});
  return in;
}

// Member order matters here. The registry is built from the bed, and members go in reverse order,
// so the window and the card it parents are destroyed before the registry and the store the card
// was given.
struct FormBench {
  QuestStoreFixture f;
  StoreTestBed bed;
  InviteRegistry registry{bed.folders, bed.clock};
  QWidget window;
  QuestCard* card = nullptr;
  QuestCardInputs inputs = everyField();

  FormBench() {
    f.make();
    QList<SentInvitee> sent;
    for (int i = 0; i < 12; ++i)
      sent.append({QStringLiteral("p%1@a.example").arg(i), QStringLiteral("Invité %1").arg(i)});
    // The fallback key comes from the same title and start as the inputs, so the record and the
    // quest shown cannot drift apart on either.
    registry.upsert(
        QStringLiteral("uid"), QStringLiteral("t"), QStringLiteral("work/a.ics"), inputs.quest.rawTitle,
        InviteRecord::fallbackKeyFor(inputs.quest.rawTitle, inputs.quest.startDate.toDateTime()), sent, 0);
    new OverlayHost(&window);
    card = new QuestCard(
        *f.store, f.preferences, QTimeZone("Europe/Paris"), [this] { return f.clock.now(); }, &window);
    QuestEditServices services;
    services.invitations = &registry;
    card->setEditServices(services);
    window.resize(300, 2400);
    card->setGeometry(0, 0, 300, 2400);
    window.show();
  }
  // Queued calls go first because they can ask for a new layout, which the second pass then runs.
  // Both passes serve every receiver, since none is named.
  void layOut() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    benchmark::DoNotOptimize(card->sizeHint());
  }
  // Objects released with deleteLater need this explicit pass, because processEvents alone does
  // not deliver deferred deletes. Without it, widgets of earlier rounds would pile up in the
  // window.
  static void sweep() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

void BM_QuestEditFormEveryField(benchmark::State& state) {
  offscreenApp();
  FormBench b;
  for (auto _ : state) {
    b.card->showDetail(b.inputs);
    b.card->beginEditing();
    b.layOut();
    state.PauseTiming();
    // Checked while the clock is stopped: a form built without its twelve invitees would be a
    // lighter one, and its time would mean nothing.
    if (b.card->fields().invitees.size() != 12) state.SkipWithError("the invitees were not found again");
    b.card->endEditing();
    FormBench::sweep();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_QuestEditFormEveryField)->Unit(benchmark::kMillisecond);

void BM_QuestEditFormAllDayToggle(benchmark::State& state) {
  offscreenApp();
  FormBench b;
  b.card->showDetail(b.inputs);
  b.card->beginEditing();
  b.layOut();
  FormBench::sweep();
  // The seeded event has hours, so the first round picks "Jour entier", the second "Désactivé",
  // and so on; each click is then a real change.
  bool on = true;
  for (auto _ : state) {
    state.PauseTiming();
    b.card->findChild<QAbstractButton*>(QStringLiteral("questCard.allDay"))->click();
    QString wanted = on ? QStringLiteral("Jour entier") : QStringLiteral("Désactivé");
    QAbstractButton* row = nullptr;
    // The search covers the whole window, not just the card, and tells the rows apart by their
    // title property, which must equal the label exactly, accents included.
    for (QAbstractButton* c : b.window.findChildren<QAbstractButton*>(QStringLiteral("questEdit.choice")))
      if (c->property("title").toString() == wanted) row = c;
    state.ResumeTiming();
    // Only the choice itself is timed, with the rebuild and layout it causes; opening the panel
    // and finding the row happen while the clock is stopped.
    row->click();
    b.layOut();
    state.PauseTiming();
    on = !on;
    FormBench::sweep();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_QuestEditFormAllDayToggle)->Unit(benchmark::kMillisecond);

}  // namespace
