#pragma once
// The living week's model for one anchor: the week's grid of the snapshot
// and the living week over it, with who walks the map and the player's
// sprite. A crowded week's hundreds of quests take tens of milliseconds to
// split, file and meet their people, which the interface thread would wait
// for at every turn of the page: such a week is built on the pool, the
// week shown staying until the new one is built and then giving way to it
// in one step. A lighter week is built at once. One build runs at a time;
// a request made meanwhile replaces any other waiting, and a build that
// ends after a newer request was shown is dropped.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimeZone>
#include <functional>
#include <optional>

#include "kingdom/core/kingdom_realm_snapshot.h"
#include "kingdom/week/kingdom_week_calendar_map_model.h"
#include "kingdom/week/kingdom_week_live_model.h"

class KingdomWeekModelBuilds : public QObject {
 public:
  // A week of more quests than this is built on the pool.
  static constexpr qsizetype kCrowdedWeek = 200;

  struct Inputs {
    QDateTime anchor;
    KingdomRealmSnapshot snapshot;
    QTimeZone zone;
    Qt::DayOfWeek firstDayOfWeek = Qt::Monday;
    QList<KingdomWeekActorRef> actors;
    std::optional<QString> spriteAssetName;
    QDateTime now;
    // The week's grid, when one is kept for this anchor and snapshot.
    std::optional<KingdomWeekCalendarMapModel> grid;
  };
  // Gets the model on the interface thread; its base is the week's grid.
  using Deliver = std::function<void(KingdomWeekLiveModel)>;

  using QObject::QObject;

  // The living week of all scopes over the inputs. Any thread.
  static KingdomWeekLiveModel build(const Inputs& inputs);
  // Hands the model of the inputs to `deliver`: at once for a light week,
  // else once it is built on the pool (unless a newer request was shown
  // first).
  void request(Inputs inputs, Deliver deliver);
  // A crowded week is being built, or waits for the build under way.
  bool isBuilding() const { return building_; }

 private:
  struct Asked {
    quint64 ticket = 0;
    Inputs inputs;
    Deliver deliver;
  };
  void start(Asked asked);

  quint64 asked_ = 0;
  quint64 shown_ = 0;
  bool building_ = false;
  std::optional<Asked> waiting_;
};
