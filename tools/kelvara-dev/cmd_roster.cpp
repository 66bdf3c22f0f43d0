// roster [--search TEXT] [--kind all|colleague|family|external]
//        [--sort alpha|reputation] [--team ID]:
// the kingdom's directory over standard input
// {"inhabitants":[Inhabitant…],"teams":[LinearTeamContext…]} (each optional),
// with the filter bar set as asked. Prints
// {"countLabel","rows":[{"id","tier","into","span"}…]} in list order: the
// tier's name key, the points into it and its width (absent at the top tier).
#include <QJsonArray>
#include <QJsonObject>

#include "kingdom/panels/roster/kingdom_roster_model.h"
#include "rules/kingdom/reputation.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {
namespace {

// Runs the directory model on inhabitants and teams read as JSON and prints the rows its filters
// let through. The kind and sort options are checked before standard input is read, then the model
// is filled, then the filters are set, and only then are the rows and the count label asked for.
// Each row adds the standing computed from the person's links.
KingdomRosterModel::KindFilter kindOption(const std::optional<QString>& text) {
  // No option and "all" mean the same. Other words are matched exactly, so "Family" with a capital
  // is refused.
  if (!text || *text == QLatin1String("all")) return KingdomRosterModel::KindFilter::all;
  if (*text == QLatin1String("colleague")) return KingdomRosterModel::KindFilter::colleague;
  if (*text == QLatin1String("family")) return KingdomRosterModel::KindFilter::family;
  if (*text == QLatin1String("external")) return KingdomRosterModel::KindFilter::external;
  throw UsageError(QStringLiteral("--kind takes all, colleague, family or external"));
}

int runRoster(Invocation& call) {
  const KingdomRosterModel::KindFilter kind = kindOption(call.optionalOption(QStringLiteral("kind")));
  const std::optional<QString> sort = call.optionalOption(QStringLiteral("sort"));
  if (sort && *sort != QLatin1String("alpha") && *sort != QLatin1String("reputation"))
    throw UsageError(QStringLiteral("--sort takes alpha or reputation"));

  KingdomRosterModel model;
  try {
    const QByteArray input = call.readStdinBytes();
    // Blank input counts as an empty object, which leaves the model with no inhabitants and no
    // teams.
    const Json::Reader r(Json::parse(input.trimmed().isEmpty() ? QByteArray("{}") : input), QString());
    model.setBook(r.optList(QStringLiteral("inhabitants"), fromJson<Inhabitant>).value_or(QList<Inhabitant>()));
    model.setTeams(
        r.optList(QStringLiteral("teams"), fromJson<LinearTeamContext>).value_or(QList<LinearTeamContext>()));
  } catch (const DecodingError& e) {
    // The path of the faulty value goes into the message, so that one bad entry in a long list can
    // be found.
    throw UsageError(QStringLiteral("standard input: %1: %2").arg(e.path, e.message));
  }
  model.setSearch(call.optionalOption(QStringLiteral("search")).value_or(QString()));
  model.setKindFilter(kind);
  model.setSelectedTeamID(call.optionalOption(QStringLiteral("team")));
  // This is a toggle and not a setter, so it counts on a new model starting in alpha order and
  // must run at most once. Without the option the comparison is false and the starting order
  // stays.
  if (sort == QLatin1String("reputation")) model.toggleSortMode();

  QJsonArray rows;
  for (const Inhabitant& person : model.filtered()) {
    const Reputation::Progress progress = Reputation::progress(person.links);
    QJsonObject row{{QStringLiteral("id"), person.id},
                    {QStringLiteral("tier"), progress.current.nameKey},
                    {QStringLiteral("into"), progress.into}};
    // A tier without a width gets no "span" key at all, not a null, so readers must test for the
    // key.
    if (progress.span) row.insert(QStringLiteral("span"), *progress.span);
    rows.append(row);
  }
  call.printJson(QJsonObject{{QStringLiteral("countLabel"), model.countLabel()}, {QStringLiteral("rows"), rows}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("roster",
                    "roster [--search TEXT] [--kind all|colleague|family|external] [--sort alpha|reputation] "
                    "[--team ID]",
                    runRoster)

}  // namespace kelvara_dev
