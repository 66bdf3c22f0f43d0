/*
 * Copies data from the stores into the roster model, in one direction. Each store signal is tied
 * to a push that reads the current state in full and sets it on the model, so pushes can repeat or
 * come in any order. start() merely asks for fresh data; what arrives comes back through the same
 * signals.
 */
#include "kingdom/panels/roster/kingdom_roster_feed.h"

#include "data/inhabitant_store.h"
#include "data/kingdom_actor_identity_store.h"
#include "services/guild/guild_service.h"
#include "services/linear/linear_auth_store.h"

KingdomRosterFeed::KingdomRosterFeed(KingdomRosterModel& model, InhabitantStore& inhabitants,
                                     LinearAuthStore& linear, GuildService& guild,
                                     const KingdomActorIdentityStore& identity, std::function<RPGMode()> mode)
    : QObject(&model),
      model_(model),
      inhabitants_(inhabitants),
      linear_(linear),
      guild_(guild),
      identity_(identity),
      mode_(std::move(mode)) {
  // The book depends on three sources, as the user's identity and Linear name decide which entries
  // are left out. The pushes after the connections give the model its first state without waiting
  // for a signal.
  connect(&inhabitants_, &InhabitantStore::bookChanged, this, &KingdomRosterFeed::pushBook);
  connect(&identity_, &KingdomActorIdentityStore::changed, this, &KingdomRosterFeed::pushBook);
  connect(&linear_, &LinearAuthStore::viewerNameChanged, this, &KingdomRosterFeed::pushBook);
  connect(&linear_, &LinearAuthStore::teamsChanged, this, &KingdomRosterFeed::pushTeams);
  connect(&guild_, &GuildService::changed, this, &KingdomRosterFeed::pushGuild);
  pushBook();
  pushTeams();
  pushGuild();
}

void KingdomRosterFeed::pushBook() {
  // Filters the full book anew each time, so an entry left out earlier returns once the identity
  // no longer matches it.
  model_.setBook(KingdomRosterModel::withoutTheUsersOtherEntries(inhabitants_.book(), identity_.identity(),
                                                                 linear_.viewerName()));
}

void KingdomRosterFeed::pushTeams() { model_.setTeams(linear_.teams()); }

void KingdomRosterFeed::pushGuild() {
  // The model keeps this lookup and calls it later, so it holds a guarded pointer: once the
  // service is gone, the lookup answers that there is no member.
  QPointer<GuildService> guild(&guild_);
  model_.setGuild(
      [guild](const QStringList& emails) {
        return guild ? guild->memberProfile(emails) : std::optional<GuildMemberProfile>();
      },
      guild_.linearSpriteProfiles());
  const std::optional<TovikSyncPayload> record = guild_.currentPayload();
  // The mode has no signal of its own here and is read again with each guild push. Without a mode
  // function it falls back to heroicPapa, and without a payload the vocation is empty.
  model_.setPlayer(mode_ ? mode_() : RPGMode::heroicPapa, record ? record->vocation : std::nullopt);
}

// Neither task is awaited, so the board does not wait for the teams. That is also why each one
// catches its own exceptions: no caller is there to receive them.
void KingdomRosterFeed::start() {
  loadTeams();
  if (guild_.isMember()) fetchBoard();
}

QCoro::Task<> KingdomRosterFeed::loadTeams() {
  try {
    co_await linear_.loadTeamContextsIfNeeded(false);
  } catch (...) {
    // The Linear store says what went wrong on its own status line.
  }
}

QCoro::Task<> KingdomRosterFeed::fetchBoard() {
  try {
    co_await guild_.fetchBoard();
  } catch (...) {
    // The last board stays; the next time the roster opens tries again.
  }
}
