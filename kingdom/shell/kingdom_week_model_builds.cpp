#include "kingdom/shell/kingdom_week_model_builds.h"

#include <QFutureWatcher>

#include "kingdom/shell/kingdom_day_events.h"
#include "platform/memory/free_memory.h"
#include "platform/threads/worker_pool.h"

KingdomWeekLiveModel KingdomWeekModelBuilds::build(const Inputs& inputs) {
  KingdomWeekCalendarMapModel grid =
      inputs.grid ? *inputs.grid
                  : KingdomWeekCalendarMapModel::fromSnapshot(inputs.anchor, inputs.snapshot,
                                                              KingdomCalendarGridSpan::week, inputs.zone,
                                                              inputs.firstDayOfWeek);
  // Who comes to a quest is read from its own day's appointment.
  const KingdomRealmSnapshot& snapshot = inputs.snapshot;
  const auto dayEvent = [&snapshot](const Quest& quest) -> std::optional<DayEvent> {
    const DayEvent* event = kingdomDayEventOf(snapshot, quest);
    return event ? std::optional<DayEvent>(*event) : std::nullopt;
  };
  return KingdomWeekLiveModel(std::move(grid), KingdomWeekCalendarScope::all, dayEvent, inputs.actors,
                              inputs.spriteAssetName, inputs.now);
}

void KingdomWeekModelBuilds::request(Inputs inputs, Deliver deliver) {
  const quint64 ticket = ++asked_;
  const qsizetype quests =
      inputs.grid ? inputs.grid->personalQuests.size() + inputs.grid->professionalQuests.size()
                  : KingdomWeekCalendarMapModel::questsInGrid(inputs.anchor, inputs.snapshot,
                                                              KingdomCalendarGridSpan::week, inputs.zone,
                                                              inputs.firstDayOfWeek);
  if (quests <= kCrowdedWeek) {
    // Shown now: what waits is older.
    if (waiting_) FreeMemory::dropSoon(std::move(std::exchange(waiting_, std::nullopt)->inputs));
    shown_ = ticket;
    deliver(build(inputs));
    return;
  }
  Asked asked{ticket, std::move(inputs), std::move(deliver)};
  if (building_) {
    if (waiting_) FreeMemory::dropSoon(std::move(waiting_->inputs));
    waiting_.emplace(std::move(asked));
    return;
  }
  start(std::move(asked));
}

void KingdomWeekModelBuilds::start(Asked asked) {
  building_ = true;
  QFuture<KingdomWeekLiveModel> building =
      WorkerPool::run([inputs = std::move(asked.inputs)] { return build(inputs); });
  // Owned by this object: gone with it, it hands nothing over.
  auto* watcher = new QFutureWatcher<KingdomWeekLiveModel>(this);
  connect(watcher, &QFutureWatcherBase::finished, this,
          [this, watcher, ticket = asked.ticket, deliver = std::move(asked.deliver)] {
            watcher->deleteLater();
            building_ = false;
            QFuture<KingdomWeekLiveModel> done = watcher->future();
            if (done.resultCount() > 0) {
              KingdomWeekLiveModel model = done.takeResult();
              if (ticket > shown_) {
                shown_ = ticket;
                deliver(std::move(model));
              } else {
                FreeMemory::dropSoon(std::move(model));
              }
            }
            // Unless what it was handed asked for another build already.
            if (waiting_ && !building_) start(std::move(*std::exchange(waiting_, std::nullopt)));
          });
  watcher->setFuture(building);
}
