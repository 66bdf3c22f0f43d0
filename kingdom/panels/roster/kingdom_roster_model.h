#pragma once
// "Annuaire du Royaume": every person the kingdom has met, the user
// included, searched by name, pseudo or any alias, filtered by Linear team
// and kind, sorted by name or reputation. It reads the book, the teams and
// the guild's last board as the host hands them in, and edits nothing.
//
// Orders are fixed so that every run gives the same answer: aliases enter
// the searched text by kind then value, e-mail addresses go by code point,
// names sort with one case-insensitive collator of the app's language,
// stably, the user first.

#include <QCollator>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "data/kingdom_actor_identity.h"
#include "kingdom/panels/roster/kingdom_roster_row.h"
#include "rules/kingdom/inhabitant.h"
#include "rules/kingdom/kingdom_linear_sprite_profile.h"
#include "rules/linear/linear_team_context.h"
#include "rules/quest/rpg_mode.h"
#include "services/guild/guild_member_profile.h"

class KingdomRosterModel : public QObject {
  Q_OBJECT

 public:
  static constexpr int kWidth = 460;
  static constexpr int kHeight = 600;

  enum class KindFilter { all, colleague, family, external };
  enum class SortMode { alpha, reputation };
  static const QList<KindFilter>& kindFilters();

  // The colleague of the first address the guild's last board knows.
  using MemberLookup = std::function<std::optional<GuildMemberProfile>(const QStringList& emails)>;

  explicit KingdomRosterModel(QObject* parent = nullptr);

  // The book without the user's other entries: the user is listed once, as
  // themself, never as a colleague. An entry other than the user's own is
  // the user's when it holds one of their declared addresses or their
  // declared Linear member, or is the Linear member named as the account the
  // app reads Linear with.
  static QList<Inhabitant> withoutTheUsersOtherEntries(QList<Inhabitant> book,
                                                       const KingdomActorIdentity& identity,
                                                       const std::optional<QString>& linearViewerName);

  // What the roster reads; each change is said once.
  void setBook(QList<Inhabitant> book);
  void setTeams(QList<LinearTeamContext> teams);
  // The guild's last board: its member lookup and its sprite profiles.
  void setGuild(MemberLookup memberLookup, QList<KingdomLinearSpriteProfile> spriteProfiles);
  // The user's own sprite: the synced narrative mode and the character's vocation.
  void setPlayer(RPGMode mode, std::optional<QString> vocation);

  const QList<Inhabitant>& book() const { return book_; }
  const QList<LinearTeamContext>& teams() const { return teams_; }

  // The filter bar's state.
  const QString& search() const { return search_; }
  void setSearch(const QString& text);
  const std::optional<QString>& selectedTeamID() const { return selectedTeamID_; }
  void setSelectedTeamID(const std::optional<QString>& id);
  KindFilter kindFilter() const { return kindFilter_; }
  void setKindFilter(KindFilter filter);
  SortMode sortMode() const { return sortMode_; }
  void toggleSortMode();

  // The book's people the filters admit, in display order.
  QList<Inhabitant> filtered() const;
  // The whole book's count, whatever the filters show.
  QString countLabel() const;

  // The lookups of one person.
  QSet<QString> linearMemberIDs(const Inhabitant& person) const;
  QStringList teamNames(const Inhabitant& person) const;
  // The name the map gives the person: a Linear colleague the teams know by
  // their full name, whatever name they were first met under (often their
  // handle); anyone else by their display name.
  QString shownName(const Inhabitant& person) const;
  std::optional<QString> primaryEmail(const Inhabitant& person) const;
  QStringList emails(const Inhabitant& person) const;  // by code point
  QString spriteAsset(const Inhabitant& person) const;

  // A row as drawn; the board is asked only for a person with an address.
  KingdomRosterRow::Row row(const Inhabitant& person) const;

  // The filter bar's and the empty state's texts.
  static QString title();
  static QString searchPlaceholder();
  static QString allTeamsLabel();
  static QString teamFilterLabel();
  static QString closeLabel();
  static QString kindLabel(KindFilter filter);
  static QString sortLabel(SortMode mode);
  static QString sortSymbol(SortMode mode);
  static ColorPair sortColor(SortMode mode);
  static QString sortHelp(SortMode mode);  // what a click will do
  bool showsClearButton() const { return !search_.isEmpty(); }
  QString emptyText() const;
  QString emptySymbol() const;

 signals:
  void changed();

 private:
  QList<Inhabitant> book_;
  QList<LinearTeamContext> teams_;
  MemberLookup memberLookup_;
  QList<KingdomLinearSpriteProfile> spriteProfiles_;
  RPGMode mode_ = RPGMode::heroicPapa;
  std::optional<QString> vocation_;
  QString search_;
  std::optional<QString> selectedTeamID_;
  KindFilter kindFilter_ = KindFilter::all;
  SortMode sortMode_ = SortMode::alpha;
  QCollator collator_;
  // The folded searched text of each person of the book, made at the first
  // search after the book changed.
  mutable QStringList searched_;
};
