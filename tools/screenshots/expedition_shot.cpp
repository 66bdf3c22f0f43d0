// expedition-shot light|dark picker|focus|victory|retreat OUTPUT.png [en]:
// one expedition screen, drawn as the kingdom shows it. "picker": the sheet
// with three targets, one selected, and a custom length of 181 minutes (out
// of range); "focus": a 25-minute run, 11 minutes in; "victory": 4 seconds
// into the walk home after the deadline; "retreat": 5 seconds after falling
// back, at the first halt.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include "app/ui/animation_tick.h"
#include "app/ui/localized.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/preferences/memory_preferences.h"
#include "social/expeditions/expedition_candidate_row.h"
#include "social/expeditions/expedition_focus_view.h"
#include "social/expeditions/expedition_picker_view.h"
#include "social/expeditions/expedition_result_view.h"
#include "tools/screenshots/shot_setup.h"
#include "tools/screenshots/typed_keys.h"

namespace {

// 09:00 UTC is 10:00 in Paris in December. The times of the focus and result screens are counted
// from here.
const QDateTime kStart(QDate(2026, 12, 16), QTime(9, 0), QTimeZone::utc());
const QString kHero = QStringLiteral("tovik_comic_gardien");

// Shared by the picker's first candidate and by the expedition of the other screens, so they show
// the same target.
ExpeditionTarget ticket() {
  return {ExpeditionTarget::Kind::linearTicket,
          QStringLiteral("iss-42"),
          QStringLiteral("ENG-42 · Réparer la synchronisation des calendriers"),
          {100, 35}};
}

// The row's title and the target's title are separate fields: the task has a long one in its row
// and "Ranger le garage" in its target. The first id is the one that main selects.
QList<ExpeditionCandidate> candidates() {
  return {{QStringLiteral("linear:iss-42"), ExpeditionCandidate::Kind::linear, QStringLiteral("ENG-42"),
           QStringLiteral("Réparer la synchronisation des calendriers"), ticket()},
          {QStringLiteral("task:garage"),
           ExpeditionCandidate::Kind::task,
           localized("Tâche"),
           QStringLiteral("Ranger le garage avant l'arrivée de l'hiver et trier les cartons du grenier"),
           {ExpeditionTarget::Kind::vaultTask,
            QStringLiteral("garage"),
            QStringLiteral("Ranger le garage"),
            {30, 8}}},
          {QStringLiteral("calendar:revue"),
           ExpeditionCandidate::Kind::calendar,
           localized("Agenda"),
           QStringLiteral("Revue de sprint"),
           {ExpeditionTarget::Kind::calendarEvent,
            QStringLiteral("revue"),
            QStringLiteral("Revue de sprint"),
            {60, 15}}}};
}

// A run of 25 minutes from kStart. The issue alone decides the phase: without one the run is still
// focused, with one it is resolved. The callers pass the issue and its time together or leave both
// empty.
ExpeditionState expedition(std::optional<ExpeditionIssue> issue, std::optional<QDateTime> resolvedAt) {
  std::optional<Instant> at;
  if (resolvedAt) at = Instant::fromDateTime(*resolvedAt);
  return {QStringLiteral("RUN"),
          ticket(),
          Instant::fromDateTime(kStart),
          25,
          issue ? ExpeditionPhase::resolved : ExpeditionPhase::focused,
          issue,
          at};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4, "expedition-shot light|dark picker|focus|victory|retreat OUTPUT.png [en]")) return 1;
  const QString screen = args.at(2);

  // This clock is set by hand, so the moment shown does not depend on when or how fast the tool
  // runs.
  ManualClock clock(kStart, QTimeZone("Europe/Paris"));
  ManualScheduler scheduler(clock);
  AnimationTick tick;
  MemoryPreferences preferences;
  // Declared last so that it is destroyed first, before the clock, scheduler, tick and preferences
  // that its view was built with.
  std::unique_ptr<QWidget> view;
  if (screen == QLatin1String("picker")) {
    auto* picker = new ExpeditionPickerView(new ExpeditionPickerModel(candidates(), preferences, {}));
    // The pointer is handed over at once, and `picker` stays only to reach the members of the
    // concrete type.
    view.reset(picker);
    picker->model().select(QStringLiteral("linear:iss-42"));
    picker->show();
    // This button and the field below are found by object name, so a rename in the view must be
    // repeated here.
    picker->findChild<QAbstractButton*>(QStringLiteral("segment0"))->click();
    auto* field = picker->findChild<QLineEdit*>(QStringLiteral("customMinutes"));
    // With the text selected, typing replaces it; otherwise 181 would be added to what the field
    // already holds.
    field->selectAll();
    typeInto(field, QStringLiteral("181"));
  } else if (screen == QLatin1String("focus")) {
    // 700 seconds into a run of 1500, which leaves 13 minutes 20.
    clock.setNow(kStart.addSecs(11 * 60 + 40));
    view = std::make_unique<ExpeditionFocusView>(
        ExpeditionFocusView::Setup{expedition({}, {}), kHero, {}, {}, false}, tick, clock, scheduler);
  } else if (screen == QLatin1String("victory") || screen == QLatin1String("retreat")) {
    const bool victory = screen == QLatin1String("victory");
    // Victory is resolved exactly at the 25-minute deadline, retreat after 9 minutes. With the 4
    // or 5 seconds added below, the clock reads 10:25:04 or 10:09:05 in Paris.
    const QDateTime resolved = victory ? kStart.addSecs(25 * 60) : kStart.addSecs(9 * 60);
    clock.setNow(resolved.addSecs(victory ? 4 : 5));
    view = std::make_unique<ExpeditionResultView>(
        ExpeditionResultView::Setup{
            expedition(victory ? ExpeditionIssue::defeated : ExpeditionIssue::retreated, resolved),
            kHero,
            {},
            false},
        tick, clock);
  } else {
    qWarning("unknown screen: %s", qPrintable(screen));
    return 1;
  }
  // The picker keeps its own size; the other screens are given the size of a window.
  if (screen != QLatin1String("picker")) view->resize(1280, 800);
  view->show();
  QApplication::processEvents();
  return view->grab().save(args.at(3)) ? 0 : 1;
}
