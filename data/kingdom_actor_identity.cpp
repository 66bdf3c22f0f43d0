/*
 * Decides whether a household profile or a Linear member is the user, from what the user declared,
 * and finds the label of the declared member. E-mails and names pass through normalized() before
 * they are compared, while ids are compared as they stand. The alias set is searched with a
 * normalised address, so it must hold normalised aliases, as parseEmailAliases() gives them.
 */
#include "data/kingdom_actor_identity.h"

#include <algorithm>

#include "rules/core/canonical_order.h"
#include "rules/core/text.h"
#include "rules/kingdom/kingdom_linear_sprite_resolver.h"

namespace {

// An empty text counts as undeclared, so a blank id neither matches a member nor hides the
// fallback profile.
bool isSet(const std::optional<QString>& value) { return value && !value->isEmpty(); }

// The pointer leads into the caller's list, so it holds only while that list lives unchanged; null
// when no member has the id.
const LinearTeamMember* findMember(const QList<LinearTeamMember>& members, const QString& id) {
  const auto it = std::find_if(members.cbegin(), members.cend(),
                               [&](const LinearTeamMember& member) { return member.id == id; });
  return it == members.cend() ? nullptr : &*it;
}

}  // namespace

QString KingdomActorIdentity::normalized(const QString& text) {
  return Text::fold(Text::trimWhitespaceAndNewlines(text));
}

QStringList KingdomActorIdentity::emailAliasList(const QString& text) {
  QStringList aliases;
  QString piece;
  const auto flush = [&] {
    const QString alias = normalized(piece);
    if (!alias.isEmpty() && alias.contains(u'@') && !aliases.contains(alias)) aliases.append(alias);
    piece.clear();
  };
  for (const char32_t scalar : Text::scalars(text)) {
    // Any line break separates, CR LF included.
    if (scalar == U',' || scalar == U';' || scalar == U' ' || Text::isNewline(scalar)) {
      flush();
    } else {
      piece += Text::fromScalar(scalar);
    }
  }
  flush();
  return aliases;
}

QSet<QString> KingdomActorIdentity::parseEmailAliases(const QString& text) {
  const QStringList aliases = emailAliasList(text);
  return QSet<QString>(aliases.cbegin(), aliases.cend());
}

bool KingdomActorIdentity::namesMatch(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  return a == b || KingdomLinearSpriteResolver::firstTokenMatches(a, b);
}

std::optional<QString> KingdomActorIdentity::primaryEmail() const {
  if (emailAliases.isEmpty()) return std::nullopt;
  // A hash set has no order to rely on; the minimum gives the same address for the same aliases.
  // The range is not empty here, so the dereference holds.
  return *std::min_element(emailAliases.cbegin(), emailAliases.cend(), Text::canonicalLess);
}

bool KingdomActorIdentity::isCurrentFamilyProfile(
    const QString& id, const std::optional<QString>& fallbackCreditProfileID) const {
  if (isSet(familyProfileID)) return id == *familyProfileID;
  return fallbackCreditProfileID && id == *fallbackCreditProfileID;
}

bool KingdomActorIdentity::isCurrentLinearMember(const QString& id, const QString& name,
                                                 const std::optional<QString>& email,
                                                 const std::optional<QString>& fallbackViewerName,
                                                 const std::optional<QString>& selectedMemberLabel) const {
  if (isSet(linearMemberID) && *linearMemberID == id) return true;
  const QString mail = normalized(email.value_or(QString()));
  if (!mail.isEmpty() && emailAliases.contains(mail)) return true;
  const QString person = normalized(name);
  const auto matches = [&](const std::optional<QString>& other) {
    return other && namesMatch(person, normalized(*other));
  };
  return matches(displayName) || matches(selectedMemberLabel) || matches(fallbackViewerName);
}

std::optional<QString> KingdomActorIdentity::selectedMemberLabel(const std::optional<LinearIssue>& including,
                                                                 const QList<LinearTeamContext>& teams,
                                                                 const QList<LinearIssue>& issues) const {
  if (!isSet(linearMemberID)) return std::nullopt;
  const QString& id = *linearMemberID;
  const LinearTeamMember* member = including ? findMember(including->teamMembers, id) : nullptr;
  // Both loops run only while no member is found, so the first place that lists the id gives the
  // label, even where a later one has a fuller name.
  for (qsizetype i = 0; !member && i < teams.size(); ++i) member = findMember(teams.at(i).members, id);
  for (qsizetype i = 0; !member && i < issues.size(); ++i) member = findMember(issues.at(i).teamMembers, id);
  if (!member) return std::nullopt;
  return member->label();
}
