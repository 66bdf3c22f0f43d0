#pragma once
// Hands the app's stores to a roster model: the inhabitants' book, the
// Linear teams, the guild's last board and the user's sprite, again at each
// change. When the roster comes on screen it asks the Linear store for its
// teams (once loaded, never again) and, for a guild member, the guild for
// its board; their answers arrive through the stores, an error is dropped.

#include <QObject>
#include <QPointer>
#include <QCoroTask>
#include <functional>

#include "kingdom/panels/roster/kingdom_roster_model.h"

class GuildService;
class InhabitantStore;
class KingdomActorIdentityStore;
class LinearAuthStore;

class KingdomRosterFeed : public QObject {
  Q_OBJECT

 public:
  // Everything outlives the feed; the feed is the model's child.
  KingdomRosterFeed(KingdomRosterModel& model, InhabitantStore& inhabitants, LinearAuthStore& linear,
                    GuildService& guild, const KingdomActorIdentityStore& identity,
                    std::function<RPGMode()> mode);

  // The two loads of a roster coming on screen; each ends on its own.
  void start();

 private:
  void pushBook();
  void pushTeams();
  void pushGuild();
  QCoro::Task<> loadTeams();
  QCoro::Task<> fetchBoard();

  KingdomRosterModel& model_;
  InhabitantStore& inhabitants_;
  LinearAuthStore& linear_;
  GuildService& guild_;
  const KingdomActorIdentityStore& identity_;
  std::function<RPGMode()> mode_;
};
