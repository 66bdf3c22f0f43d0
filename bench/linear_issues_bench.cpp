#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "rules/core/json.h"
#include "rules/core/testing/paris_zone.h"
#include "rules/linear/linear_graphql_answers.h"
#include "rules/linear/linear_issue_selection.h"

namespace {

const QDateTime kNow(QDate(2024, 5, 20), QTime(12, 0), Qt::UTC);

// The answers of a full refresh: 10 teams of 8 pages of 50 issues, as the
// team page document selects them, in every state and for several people.
QList<QByteArray> refreshPages() {
  static const char* states[][2] = {{"unstarted", "Todo"},
                                    {"started", "En cours"},
                                    {"completed", "Terminé"},
                                    {"canceled", "Annulé"},
                                    {"started", "Revue"}};
  QList<QByteArray> pages;
  int serial = 0;
  for (int page = 0; page < 80; ++page) {
    QJsonArray nodes;
    for (int i = 0; i < 50; ++i, ++serial) {
      const auto* state = states[serial % 5];
      nodes.append(QJsonObject{
          {QStringLiteral("id"), QStringLiteral("issue-%1").arg(serial % 3500)},
          {QStringLiteral("identifier"), QStringLiteral("ENG-%1").arg(serial)},
          {QStringLiteral("title"),
           QStringLiteral("Corriger la synchronisation des calendriers partagés %1").arg(serial)},
          {QStringLiteral("url"), QStringLiteral("https://linear.app/acme/issue/ENG-%1").arg(serial)},
          {QStringLiteral("priority"), serial % 5},
          {QStringLiteral("updatedAt"), kNow.addSecs(-serial * 397).toString(Qt::ISODateWithMs)},
          {QStringLiteral("dueDate"), serial % 3 ? QJsonValue(QStringLiteral("2024-06-01")) : QJsonValue()},
          {QStringLiteral("assignee"),
           QJsonObject{{QStringLiteral("id"), QStringLiteral("user-%1").arg(serial % 6)},
                       {QStringLiteral("name"), QStringLiteral("Personne %1").arg(serial % 6)},
                       {QStringLiteral("displayName"), QStringLiteral("p%1").arg(serial % 6)},
                       {QStringLiteral("email"), QStringLiteral("p%1@acme.io").arg(serial % 6)}}},
          {QStringLiteral("state"),
           QJsonObject{{QStringLiteral("id"), QStringLiteral("state-%1").arg(serial % 5)},
                       {QStringLiteral("name"), QString::fromUtf8(state[1])},
                       {QStringLiteral("type"), QString::fromUtf8(state[0])}}},
          {QStringLiteral("team"),
           QJsonObject{{QStringLiteral("id"), QStringLiteral("team-%1").arg(page / 8)},
                       {QStringLiteral("name"), QStringLiteral("Équipe %1").arg(page / 8)}}},
      });
    }
    const QJsonObject issues{{QStringLiteral("nodes"), nodes},
                             {QStringLiteral("pageInfo"),
                              QJsonObject{{QStringLiteral("hasNextPage"), page % 8 != 7},
                                          {QStringLiteral("endCursor"), QStringLiteral("c%1").arg(page)}}}};
    const QJsonObject answer{
        {QStringLiteral("data"),
         QJsonObject{{QStringLiteral("team"), QJsonObject{{QStringLiteral("issues"), issues}}}}}};
    pages.append(QJsonDocument(answer).toJson(QJsonDocument::Compact));
  }
  return pages;
}

// Target: at most 50 ms for the 4,000 issues of a full refresh.
void BM_LinearRefreshDecodeSelectMap(benchmark::State& state) {
  const QList<QByteArray> pages = refreshPages();
  for (auto _ : state) {
    QList<LinearIssueNode> nodes;
    for (const QByteArray& page : pages) {
      const QJsonValue answer = Json::parse(page);
      if (LinearGraphQL::firstErrorMessage(answer)) state.SkipWithError("unexpected errors");
      nodes.append(std::move(LinearGraphQL::decodeTeamIssuesPage(answer, kParis).nodes));
    }
    benchmark::DoNotOptimize(
        LinearIssueSelection::select(nodes, QStringLiteral("user-1"), std::nullopt, kNow));
  }
}
BENCHMARK(BM_LinearRefreshDecodeSelectMap)->Unit(benchmark::kMillisecond);

// Target: at most 1 ms for a 20 KB description.
void BM_LinearImageURLsOfLongDescription(benchmark::State& state) {
  QString description;
  for (int i = 0; description.size() < 20000; ++i) {
    description +=
        QStringLiteral(
            "## Étape %1\nLe rendu casse quand on ouvre https://linear.app/acme/issue/ENG-%1 puis "
            "la vue semaine. ![capture](https://uploads.linear.app/abc/%1/shot.png \"Capture\")\n"
            "<img src='https://cdn.example/%1.gif' alt=\"x\"> voir aussi https://docs.example/p/%1.\n")
            .arg(i);
  }
  LinearIssue issue;
  issue.description = description;
  for (auto _ : state) benchmark::DoNotOptimize(issue.imageURLs());
}
BENCHMARK(BM_LinearImageURLsOfLongDescription)->Unit(benchmark::kMicrosecond);

}  // namespace
