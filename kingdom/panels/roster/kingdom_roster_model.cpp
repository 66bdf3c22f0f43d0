/*
 * Holds the roster's inputs and the user's filters, and derives the visible list and its rows on
 * request. Setters store and emit changed(); a listener then calls filtered() for the people to
 * show and row() for each one's display data. Nothing derived is stored except the search texts,
 * which are built at the first search and dropped with the book. People are tied to Linear teams
 * by their linearMember aliases and to the guild by their email aliases.
 */
#include "kingdom/panels/roster/kingdom_roster_model.h"

#include <QLocale>
#include <algorithm>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "rules/kingdom/kingdom_linear_sprite_resolver.h"
#include "rules/kingdom/reputation.h"
#include "rules/quest/tovik_sprites.h"

namespace {

// Applied to the query and to the searched text alike; a match depends on both having gone through
// the same folding.
QString folded(const QString& text) { return Text::trimWhitespaceAndNewlines(Text::fold(text)); }

// The name, the pseudo and every alias value, aliases by kind then value.
QString searchedText(const Inhabitant& person) {
  // Sorts pointers to spare copying the keys; they point into person.aliases and are used within
  // this call. The sort makes the text independent of the order in which the aliases are stored.
  QList<const AliasKey*> keys;
  keys.reserve(person.aliases.size());
  for (const AliasKey& key : person.aliases) keys.append(&key);
  std::sort(keys.begin(), keys.end(), [](const AliasKey* a, const AliasKey* b) {
    return a->kind != b->kind ? a->kind < b->kind : Text::scalarLess(a->value, b->value);
  });
  // All parts form one string, so a query can also match across a joint, such as the end of a name
  // and the start of the pseudo.
  QString text = person.displayName + u' ' + person.pseudo.value_or(QString());
  for (const AliasKey* key : keys) text += u' ' + key->value;
  return folded(text);
}

bool admits(KingdomRosterModel::KindFilter filter, Inhabitant::Kind kind) {
  // The user's own entry, of kind current, passes under "all" alone; each of the other filters
  // hides it.
  switch (filter) {
    case KingdomRosterModel::KindFilter::all:
      return true;
    case KingdomRosterModel::KindFilter::colleague:
      return kind == Inhabitant::Kind::colleague;
    case KingdomRosterModel::KindFilter::family:
      return kind == Inhabitant::Kind::family;
    case KingdomRosterModel::KindFilter::external:
      return kind == Inhabitant::Kind::external;
  }
  return false;
}

}  // namespace

const QList<KingdomRosterModel::KindFilter>& KingdomRosterModel::kindFilters() {
  // Built once and returned by reference, which stays valid for the rest of the program.
  static const QList<KindFilter> filters = {KindFilter::all, KindFilter::colleague, KindFilter::family,
                                            KindFilter::external};
  return filters;
}

KingdomRosterModel::KingdomRosterModel(QObject* parent)
    : QObject(parent), collator_(QLocale(Loc::currentLanguage())) {
  // Names differing in case alone compare as equal, so the stable sort leaves them in book order.
  // The collation language is the one in force when the model is built.
  collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

QList<Inhabitant> KingdomRosterModel::withoutTheUsersOtherEntries(
    QList<Inhabitant> book, const KingdomActorIdentity& identity,
    const std::optional<QString>& linearViewerName) {
  // An entry is taken for the user in three ways: an email among the identity's aliases, the
  // identity's Linear member ID, or a Linear member whose name equals the viewer's. The entry of
  // kind current is kept in every case, so the user stays in the list once.
  const QString viewer = KingdomActorIdentity::normalized(linearViewerName.value_or(QString()));
  const auto isTheUser = [&](const Inhabitant& person) {
    if (person.kind == Inhabitant::Kind::current) return false;
    bool linearMember = false;
    for (const AliasKey& key : person.aliases) {
      if (key.kind == AliasKey::Kind::email &&
          identity.emailAliases.contains(KingdomActorIdentity::normalized(key.value)))
        return true;
      if (key.kind != AliasKey::Kind::linearMember) continue;
      // IDs are compared exactly, unlike emails and names, which are normalised first.
      if (identity.linearMemberID && key.value == *identity.linearMemberID) return true;
      linearMember = true;
    }
    // A name alone is weak evidence, so it counts for Linear members only: a family member with
    // the viewer's name stays. An empty viewer name is ruled out, or it would match an entry whose
    // name normalises to nothing.
    return linearMember && !viewer.isEmpty() &&
           KingdomActorIdentity::normalized(person.displayName) == viewer;
  };
  book.removeIf(isTheUser);
  return book;
}

void KingdomRosterModel::setBook(QList<Inhabitant> book) {
  book_ = std::move(book);
  // Must happen here: filtered() notices stale texts by their number alone, so a new book of the
  // same size would be searched with the old one's texts.
  searched_.clear();
  emit changed();
}

void KingdomRosterModel::setTeams(QList<LinearTeamContext> teams) {
  teams_ = std::move(teams);
  emit changed();
}

void KingdomRosterModel::setGuild(MemberLookup memberLookup, QList<KingdomLinearSpriteProfile> spriteProfiles) {
  // The lookup is kept and called for each row built, so its answers are as fresh as the row.
  memberLookup_ = std::move(memberLookup);
  spriteProfiles_ = std::move(spriteProfiles);
  emit changed();
}

void KingdomRosterModel::setPlayer(RPGMode mode, std::optional<QString> vocation) {
  mode_ = mode;
  vocation_ = std::move(vocation);
  emit changed();
}

void KingdomRosterModel::setSearch(const QString& text) {
  // The setters for the user's choices stay silent on an unchanged value, while those for the data
  // emit each time.
  if (text == search_) return;
  search_ = text;
  emit changed();
}

void KingdomRosterModel::setSelectedTeamID(const std::optional<QString>& id) {
  if (id == selectedTeamID_) return;
  selectedTeamID_ = id;
  emit changed();
}

void KingdomRosterModel::setKindFilter(KindFilter filter) {
  if (filter == kindFilter_) return;
  kindFilter_ = filter;
  emit changed();
}

void KingdomRosterModel::toggleSortMode() {
  sortMode_ = sortMode_ == SortMode::alpha ? SortMode::reputation : SortMode::alpha;
  emit changed();
}

QList<Inhabitant> KingdomRosterModel::filtered() const {
  const QString query = folded(search_);
  // Three cases are kept apart. Unset means no team filter, which also covers a selected ID that
  // is not among the teams. A set but empty value means a team without members, which hides
  // everybody.
  std::optional<QSet<QString>> teamMembers;
  if (selectedTeamID_) {
    for (const LinearTeamContext& team : teams_) {
      if (team.id != *selectedTeamID_) continue;
      teamMembers.emplace();
      for (const LinearTeamMember& member : team.members) teamMembers->insert(member.id);
      break;
    }
  }
  // Built on the first search and reused at each further keystroke. Entry i belongs to book_ entry
  // i, which is why the loop below runs by index over the whole book.
  if (!query.isEmpty() && searched_.size() != book_.size()) {
    searched_.clear();
    searched_.reserve(book_.size());
    for (const Inhabitant& person : book_) searched_.append(searchedText(person));
  }
  QList<Inhabitant> kept;
  for (qsizetype i = 0; i < book_.size(); ++i) {
    const Inhabitant& person = book_.at(i);
    if (!admits(kindFilter_, person.kind)) continue;
    if (teamMembers && !linearMemberIDs(person).intersects(*teamMembers)) continue;
    if (!query.isEmpty() && !searched_.at(i).contains(query)) continue;
    kept.append(person);
  }
  const bool byReputation = sortMode_ == SortMode::reputation;
  // The user comes first in both modes. By reputation, more points come first and equal points
  // fall back to the name: with 30, 10 and 10 points, the 30 leads and the other two are in name
  // order. People still equal keep their book order.
  std::stable_sort(kept.begin(), kept.end(), [&](const Inhabitant& a, const Inhabitant& b) {
    const bool aIsUser = a.kind == Inhabitant::Kind::current;
    if (aIsUser != (b.kind == Inhabitant::Kind::current)) return aIsUser;
    if (byReputation) {
      const qint64 pa = Reputation::points(a.links);
      const qint64 pb = Reputation::points(b.links);
      if (pa != pb) return pa > pb;
    }
    return collator_.compare(a.displayName, b.displayName) < 0;
  });
  return kept;
}

QString KingdomRosterModel::countLabel() const {
  // Counts the whole book, not the filtered list, so the number stays put while the user searches.
  const qint64 n = book_.size();
  if (n == 1) return localized("1 habitant");
  return Format::format(localized("%lld habitants"), {n});
}

QSet<QString> KingdomRosterModel::linearMemberIDs(const Inhabitant& person) const {
  QSet<QString> ids;
  for (const AliasKey& key : person.aliases) {
    if (key.kind == AliasKey::Kind::linearMember) ids.insert(key.value);
  }
  return ids;
}

QStringList KingdomRosterModel::teamNames(const Inhabitant& person) const {
  const QSet<QString> ids = linearMemberIDs(person);
  QStringList names;
  // People without a Linear alias can be in no team, so the walk through all members is skipped.
  if (ids.isEmpty()) return names;
  for (const LinearTeamContext& team : teams_) {
    if (std::any_of(team.members.cbegin(), team.members.cend(),
                    [&](const LinearTeamMember& member) { return ids.contains(member.id); }))
      names.append(team.name);
  }
  return names;
}

QString KingdomRosterModel::shownName(const Inhabitant& person) const {
  const QSet<QString> ids = linearMemberIDs(person);
  // The first team, in the teams' order, whose member entry has a shown name decides. An entry
  // without one does not end the search; the book's name is the last resort.
  for (const LinearTeamContext& team : teams_) {
    for (const LinearTeamMember& member : team.members) {
      if (!ids.contains(member.id)) continue;
      if (const std::optional<QString> shown = member.shownName()) return *shown;
    }
  }
  return person.displayName;
}

QStringList KingdomRosterModel::emails(const Inhabitant& person) const {
  QStringList addresses;
  for (const AliasKey& key : person.aliases) {
    if (key.kind == AliasKey::Kind::email) addresses.append(key.value);
  }
  // Sorted so that the first address, which serves as the primary one, is the same at each call.
  std::sort(addresses.begin(), addresses.end(), Text::scalarLess);
  return addresses;
}

std::optional<QString> KingdomRosterModel::primaryEmail(const Inhabitant& person) const {
  const QStringList addresses = emails(person);
  if (addresses.isEmpty()) return std::nullopt;
  return addresses.first();
}

QString KingdomRosterModel::spriteAsset(const Inhabitant& person) const {
  // The sources are tried in turn: the person's own asset, the user's sprite from mode and
  // vocation, a matching Linear profile, then the fallback. A source that yields no name passes on
  // to the next, so a profile without a sprite still leads to the fallback. That last one takes
  // the ID and name as its key, so a renamed person may get another sprite.
  if (person.spriteAssetName) return *person.spriteAssetName;
  const bool isUser = person.kind == Inhabitant::Kind::current;
  if (isUser) {
    if (const std::optional<QString> own = TovikSprites::assetName(mode_, vocation_)) return *own;
  }
  if (const std::optional<KingdomLinearSpriteProfile> profile = KingdomLinearSpriteResolver::matchingProfile(
          person.displayName, primaryEmail(person), isUser, spriteProfiles_)) {
    if (const std::optional<QString> name = profile->spriteAssetName()) return *name;
  }
  return KingdomLinearSpriteResolver::fallbackSpriteAssetName(person.id + u'|' + person.displayName);
}

KingdomRosterRow::Row KingdomRosterModel::row(const Inhabitant& person) const {
  const QStringList addresses = emails(person);
  std::optional<GuildMemberProfile> member;
  // The lookup is empty until setGuild has been called, and calling an empty function throws.
  // People without an address are not looked up at all.
  if (!addresses.isEmpty() && memberLookup_) member = memberLookup_(addresses);

  KingdomRosterRow::Row row;
  row.id = person.id;
  row.accessibilityID = QStringLiteral("roster-row-") + person.id;
  // A guild member's sprite wins over everything in spriteAsset(), even an asset set on the
  // person.
  row.avatarAsset = member && member->spriteAssetName ? *member->spriteAssetName : spriteAsset(person);
  const QString name = shownName(person);
  row.name = member ? member->tovikName : name;
  row.role = KingdomRosterRow::rolePill(person.kind);
  // Receives the Linear or book name even when the row's title is the member's tovikName, so the
  // ordinary name is not lost. The address is the first of the sorted list, the same one
  // primaryEmail() gives.
  row.subline = KingdomRosterRow::subline(name, member, teamNames(person),
                                          addresses.isEmpty() ? std::nullopt : std::optional(addresses.first()));
  row.sublineEmphasised = member && member->isPseudonymAmbiguous;
  if (member) row.guild = KingdomRosterRow::guildStrip(*member);
  row.reputation = KingdomRosterRow::reputationBar(person.links);
  return row;
}

QString KingdomRosterModel::title() { return localized("Annuaire du Royaume"); }
QString KingdomRosterModel::searchPlaceholder() { return localized("Rechercher un habitant"); }
QString KingdomRosterModel::allTeamsLabel() { return localized("Toutes les équipes"); }
QString KingdomRosterModel::teamFilterLabel() { return localized("Filtrer par équipe"); }
QString KingdomRosterModel::closeLabel() { return localized("Fermer"); }

QString KingdomRosterModel::kindLabel(KindFilter filter) {
  switch (filter) {
    case KindFilter::all:
      return localized("Tous");
    case KindFilter::colleague:
      return localized("Collègues");
    case KindFilter::family:
      return localized("Famille");
    case KindFilter::external:
      // Leaves the switch so that the last return serves this case and also gives the function a
      // value on every path.
      break;
  }
  return localized("Externes");
}

QString KingdomRosterModel::sortLabel(SortMode mode) {
  return mode == SortMode::alpha ? localized("Alphabétique") : localized("Réputation");
}

QString KingdomRosterModel::sortSymbol(SortMode mode) {
  return mode == SortMode::alpha ? QStringLiteral("textformat.abc") : QStringLiteral("shield.lefthalf.filled");
}

ColorPair KingdomRosterModel::sortColor(SortMode mode) { return mode == SortMode::alpha ? Theme::textDim : Theme::amber; }

QString KingdomRosterModel::sortHelp(SortMode mode) {
  // Names the mode that a click leads to, whereas sortLabel() names the current one: in
  // alphabetical mode the help offers sorting by reputation.
  return mode == SortMode::alpha ? localized("Trier par réputation") : localized("Trier par nom");
}

QString KingdomRosterModel::emptyText() const {
  // Meant for an empty list: it tells a book with nobody in it from filters that match nobody.
  // emptySymbol() makes the same distinction, so the two must change together.
  return book_.isEmpty() ? localized("Aucun habitant à afficher") : localized("Aucun habitant ne correspond");
}

QString KingdomRosterModel::emptySymbol() const {
  return book_.isEmpty() ? QStringLiteral("person.crop.circle.badge.questionmark") : QStringLiteral("magnifyingglass");
}

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_kingdom_roster_model.cpp"
