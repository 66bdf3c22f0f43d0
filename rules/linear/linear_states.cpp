/*
 * Maps a workflow state's type and name to what the user sees: glyph and tint, menu order, button
 * title and subtitle. Types are compared exactly, while names are lower-cased and searched by
 * substring through one shared helper. The badge and the menu glyph both try the type first but
 * fall back differently: the badge goes on to guess from the name, the menu tests only for a
 * review name. Nothing is kept between calls except the constant glyphs and the rank list.
 */
#include "rules/linear/linear_states.h"

#include <QStringList>
#include <algorithm>

#include "rules/core/loc.h"
#include "rules/core/text.h"

namespace LinearStates {
namespace {

const QString kScroll = QString::fromUtf8("\U0001F4DC");
const QString kMap = QString::fromUtf8("\U0001F5FA\uFE0F");
const QString kSwords = QString::fromUtf8("\u2694\uFE0F");
const QString kShield = QString::fromUtf8("\U0001F6E1\uFE0F");
const QString kCrown = QString::fromUtf8("\U0001F451");
const QString kHeadstone = QString::fromUtf8("\U0001FAA6");
const QString kTicket = QString::fromUtf8("\U0001F39F\uFE0F");

// An absent name becomes an empty string, which holds none of the searched words, so it fails each
// name test instead of needing its own branch.
QString folded(const std::optional<QString>& name) { return Text::lowercased(name.value_or(QString())); }

// The parts must be given in lower case, since callers pass a folded name and the search is
// case-sensitive. They are decoded as UTF-8 so that the accents of "développement" match.
bool holdsAny(const QString& name, std::initializer_list<const char*> parts) {
  for (const char* part : parts)
    if (name.contains(QString::fromUtf8(part))) return true;
  return false;
}

}  // namespace

Badge badge(const LinearIssue& issue) {
  const QString name = folded(issue.stateName);
  const QString type = issue.stateType.value_or(QString());
  if (type == QLatin1String("backlog")) return {kScroll, Tint::textFaint};
  if (type == QLatin1String("unstarted")) return {kMap, Tint::amber};
  if (type == QLatin1String("started"))
    return holdsAny(name, {"review", "revue"}) ? Badge{kShield, Tint::primaryBright}
                                               : Badge{kSwords, Tint::primary};
  if (type == QLatin1String("completed")) return {kCrown, Tint::primaryBright};
  if (type == QLatin1String("canceled")) return {kHeadstone, Tint::textFaint};
  // Reached when the type is absent or not one of the five. The order counts: "Review in progress"
  // holds words of both tests and gets the shield because this one runs first.
  if (holdsAny(name, {"review", "revue"})) return {kShield, Tint::primaryBright};
  if (holdsAny(name, {"progress", "cours"})) return {kSwords, Tint::primary};
  if (holdsAny(name, {"todo", "triage"})) return {kMap, Tint::amber};
  return {kTicket, Tint::amber};
}

QString menuGlyph(const std::optional<QString>& name, const std::optional<QString>& type) {
  const QString t = type.value_or(QString());
  if (t == QLatin1String("backlog")) return kScroll;
  if (t == QLatin1String("unstarted")) return kMap;
  if (t == QLatin1String("completed")) return kCrown;
  if (t == QLatin1String("canceled")) return kHeadstone;
  // Must come before the "started" test, or a started "Validation" would show the swords.
  if (isReview(name, type)) return kShield;
  return t == QLatin1String("started") ? kSwords : kTicket;
}

bool isReview(const std::optional<QString>& name, const std::optional<QString>&) {
  return holdsAny(folded(name), {"review", "revue", "validation"});
}

bool isProductive(const std::optional<QString>& name, const std::optional<QString>& type) {
  // An absent type compares unequal to "started". The review test acts as a veto, as "Review in
  // progress" also holds "progress".
  return type == QStringLiteral("started") &&
         holdsAny(folded(name), {"progress", "cours", "started", "développement"}) && !isReview(name, type);
}

QList<LinearWorkflowState> sortedStates(const QList<LinearWorkflowState>& states) {
  QList<LinearWorkflowState> kept;
  for (const LinearWorkflowState& state : states)
    if (Text::lowercased(state.name) != QLatin1String("duplicate")) kept.append(state);
  return LinearWorkflowState::sortedByPosition(std::move(kept));
}

QList<LinearWorkflowState> preferredStates(const QList<LinearWorkflowState>& states) {
  // Names are lower-cased before the lookup, so entries here must be lower case; their index is
  // the rank.
  static const QStringList order = {QStringLiteral("backlog"),   QStringLiteral("todo"),
                                    QStringLiteral("in progress"), QStringLiteral("in review"),
                                    QStringLiteral("done"),      QStringLiteral("canceled"),
                                    QStringLiteral("cancelled")};
  struct Ranked {
    qsizetype rank;
    double position;
    LinearWorkflowState state;
  };
  QList<Ranked> ranked;
  for (const LinearWorkflowState& state : states) {
    const QString name = Text::lowercased(state.name);
    if (name == QLatin1String("duplicate")) continue;
    const qsizetype index = order.indexOf(name);
    // An unlisted name gets rank 7, one past "cancelled" at 6. The state itself is stored
    // unchanged, so an absent position stays absent in the result.
    ranked.append({index < 0 ? order.size() : index, state.position.value_or(0), state});
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.position < b.position;
  });
  QList<LinearWorkflowState> result;
  result.reserve(ranked.size());
  for (const Ranked& r : ranked) result.append(r.state);
  return result;
}

QString buttonTitle(const LinearWorkflowState& state) {
  // The French text is also the lookup key: under English it comes out as "Accept".
  if (state.type == QStringLiteral("completed")) return Loc::text("Accepter");
  if (state.type == QStringLiteral("canceled")) return Loc::text("Annuler");
  return state.name;
}

QString subtitle(const LinearIssue& issue) {
  // Absent parts never enter the list, so the join leaves no stray separator.
  QStringList parts;
  if (issue.stateName) parts << *issue.stateName;
  if (issue.assigneeName) parts << *issue.assigneeName;
  if (issue.priority >= 1) parts << QStringLiteral("P") + QString::number(issue.priority);
  return parts.join(QStringLiteral(" · "));
}

}  // namespace LinearStates
