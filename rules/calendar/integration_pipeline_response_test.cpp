#include "rules/calendar/integration_pipeline_response.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject object(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

QJsonObject item() {
  return object(R"({
    "id": "g1", "provider": "google-calendar", "providerItemId": "ev1", "kind": "calendar",
    "title": "Standup", "status": "scheduled", "priority": 2, "labels": ["a", "b"], "sourceLabel": "Work",
    "automationScore": 0, "placements": ["calendar.grid"],
    "rpg": {"realm": "forge", "sprite": "knight", "threat": "low", "xp": 10, "gold": 3},
    "actions": [{"kind": "delete", "method": "DELETE", "href": "/api/items/g1", "label": "Supprimer"}]
  })");
}

QJsonObject answer(const QJsonArray& items) {
  QJsonObject out = object(R"({
    "providers": [{"id": "linear", "label": "Linear", "kind": "task", "connected": true,
                   "accountLabel": "Acme", "connectionCount": 2, "syncedAt": "2025-03-04T08:00:00.250Z"},
                  {"id": "notion", "label": "Notion", "kind": "task", "connected": false,
                   "accountLabel": null, "connectionCount": null, "syncedAt": null}],
    "errors": [{"provider": "notion", "error": "token expiré"}],
    "summary": {"total": 1, "open": 1, "dueSoon": 0, "overdue": 0, "highThreat": 0},
    "syncedAt": "2025-03-04T09:00:00Z"
  })");
  out.insert(QStringLiteral("items"), items);
  return out;
}

IntegrationPipelineResponse decoded(const QJsonObject& json) {
  return IntegrationPipelineResponse::decode(json, QString(), kParis);
}

QDateTime utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toUTC();
}

TEST(IntegrationPipelineResponse, AnEmptyAnswerIsAnEmptyPipeline) {
  const IntegrationPipelineResponse empty = decoded(object(R"({
    "providers": [], "items": [], "errors": [],
    "summary": {"total": 0, "open": 0, "dueSoon": 0, "overdue": 0, "highThreat": 0},
    "syncedAt": "2025-03-04"})"));
  EXPECT_TRUE(empty.providers.isEmpty() && empty.items.isEmpty() && empty.errors.isEmpty());
  EXPECT_EQ(empty.summary, IntegrationPipelineSummary{});
  EXPECT_EQ(empty.syncedAt, utc("2025-03-03T23:00:00Z")) << "a bare day is local midnight";
}

TEST(IntegrationPipelineResponse, DecodesEveryRecordAndWritesItBack) {
  const IntegrationPipelineResponse read = decoded(answer({item()}));
  ASSERT_EQ(read.providers.size(), 2);
  EXPECT_EQ(
      read.providers.at(0),
      (IntegrationProviderStatus{QStringLiteral("linear"), QStringLiteral("Linear"), QStringLiteral("task"),
                                 true, QStringLiteral("Acme"), 2, utc("2025-03-04T08:00:00.250Z")}));
  EXPECT_EQ(
      read.providers.at(1),
      (IntegrationProviderStatus{QStringLiteral("notion"), QStringLiteral("Notion"), QStringLiteral("task"),
                                 false, std::nullopt, std::nullopt, std::nullopt}));
  EXPECT_EQ(read.errors,
            (QList<IntegrationPipelineError>{{QStringLiteral("notion"), QString::fromUtf8("token expiré")}}));
  EXPECT_EQ(read.summary, (IntegrationPipelineSummary{1, 1, 0, 0, 0}));
  EXPECT_EQ(read.syncedAt, utc("2025-03-04T09:00:00Z"));
  ASSERT_EQ(read.items.size(), 1);
  EXPECT_EQ(read.items.first().id, QStringLiteral("g1"));

  const QJsonObject written = toJson(read).toObject();
  EXPECT_EQ(decoded(written), read);
  const QJsonObject notion = written.value(QLatin1String("providers")).toArray().at(1).toObject();
  EXPECT_EQ(notion.keys(), (QStringList{QStringLiteral("connected"), QStringLiteral("id"),
                                        QStringLiteral("kind"), QStringLiteral("label")}));
  const QJsonObject first = written.value(QLatin1String("items")).toArray().first().toObject();
  EXPECT_FALSE(first.contains(QLatin1String("notes")));
  EXPECT_FALSE(first.contains(QLatin1String("calendarEvent")));
}

TEST(IntegrationPipelineResponse, AnItemWithEveryOptionalAbsentOrNullDecodes) {
  const char* optionals[] = {"notes",        "url",          "dueAt",       "startsAt",
                             "endsAt",       "durationMin",  "projectName", "sectionName",
                             "teamName",     "assigneeName", "updatedAt",   "platformSupport",
                             "calendarEvent"};
  QJsonObject nulls = item();
  for (const char* key : optionals) nulls.insert(QString::fromLatin1(key), QJsonValue::Null);
  const IntegrationPipelineResponse read = decoded(answer({item(), nulls}));
  ASSERT_EQ(read.items.size(), 2);
  EXPECT_EQ(read.items.at(0), read.items.at(1));
  const IntegrationPipelineItem& absent = read.items.at(0);
  EXPECT_FALSE(absent.notes || absent.url || absent.dueAt || absent.startsAt || absent.endsAt ||
               absent.durationMin || absent.projectName || absent.sectionName || absent.teamName ||
               absent.assigneeName || absent.updatedAt || absent.platformSupport || absent.calendarEvent);
}

TEST(IntegrationPipelineResponse, ItemsDifferingInLabelOrderAreNotEqual) {
  QJsonObject swapped = item();
  swapped.insert(QStringLiteral("labels"), QJsonArray{QStringLiteral("b"), QStringLiteral("a")});
  const IntegrationPipelineResponse read = decoded(answer({item(), swapped}));
  EXPECT_NE(read.items.at(0), read.items.at(1));
}

TEST(IntegrationPipelineResponse, ABrokenRecordAnywhereFailsTheWholeAnswer) {
  auto without = [](const char* key) {
    QJsonObject out = answer({item()});
    out.remove(QString::fromLatin1(key));
    return out;
  };
  auto withItem = [](const char* key, const QJsonValue& value) {
    QJsonObject broken = item();
    broken.insert(QString::fromLatin1(key), value);
    return answer({item(), broken});
  };
  QJsonObject badProvider = answer({item()});
  badProvider.insert(QStringLiteral("providers"),
                     QJsonArray{object(R"({"id": "x", "label": "X", "kind": "task"})")});
  const struct {
    QJsonObject json;
    const char* path;
    const char* message;  // nullptr: any
  } cases[] = {
      {without("summary"), "summary", nullptr},
      {without("errors"), "errors", nullptr},
      {without("syncedAt"), "syncedAt", nullptr},
      {withItem("dueAt", QStringLiteral("04/03/2025")), "items[1].dueAt",
       "Invalid integration date: 04/03/2025"},
      {withItem("rpg", QJsonValue::Null), "items[1].rpg", nullptr},
      {withItem("sourceLabel", QJsonValue::Null), "items[1].sourceLabel", nullptr},
      {badProvider, "providers[0].connected", nullptr},
  };
  for (const auto& c : cases) {
    try {
      decoded(c.json);
      ADD_FAILURE() << c.path;
    } catch (const DecodingError& e) {
      EXPECT_EQ(e.path, QString::fromLatin1(c.path));
      if (c.message) {
        EXPECT_EQ(e.message, QString::fromLatin1(c.message));
      }
    }
  }
}

}  // namespace
