/*
 * Checks the three steps between pipeline data and the household task map: which items are kept,
 * how an item becomes a row, and which services are listed as sources. Rows are compared whole,
 * then again after parts of the item are taken away, to show what each flag and the date depend
 * on.
 */
#include "kingdom/core/kingdom_productive_projection.h"

#include <gtest/gtest.h>

namespace {

using namespace KingdomProductiveProjection;

// The defaults pass every check of taskZoneItems, so each rejected case below differs in one
// respect, which names the condition that turned it away.
IntegrationPipelineItem task(const QString& id, const QString& provider = QStringLiteral("notion"),
                             const QString& status = QStringLiteral("open"),
                             const QStringList& placements = {QStringLiteral("rpg.taskZone")},
                             const QString& kind = QStringLiteral("task")) {
  IntegrationPipelineItem item;
  item.id = id;
  item.provider = provider;
  item.providerItemId = id;
  item.kind = kind;
  item.title = QStringLiteral("Arroser les plantes");
  item.status = status;
  item.placements = placements;
  return item;
}

QStringList ids(const QList<IntegrationPipelineItem>& items) {
  QStringList out;
  for (const IntegrationPipelineItem& item : items) out.append(item.id);
  return out;
}

TEST(KingdomProductiveProjection, TaskZoneKeepsOpenPlacedTasksOfProvidersWithoutAStore) {
  const struct {
    const char* what;
    IntegrationPipelineItem item;
    bool kept;
  } cases[] = {
      {"open task placed in the zone", task("a"), true},
      {"scheduled", task("b", "asana", "scheduled"), true},
      {"another placement beside it", task("c", "notion", "open", {"rpg.taskZone", "other"}), true},
      {"todoist has its own store", task("d", "todoist"), false},
      {"status with a capital", task("e", "notion", "Open"), false},
      {"done", task("f", "notion", "done"), false},
      {"a calendar item", task("g", "notion", "open", {"rpg.taskZone"}, "calendar"), false},
      {"not placed in the zone", task("h", "notion", "open", {"calendar.sideQuests"}), false},
      {"placement in another case", task("i", "notion", "open", {"rpg.taskzone"}), false},
  };
  // The cases run one at a time, so that a failure names its case, then all together, which also
  // checks that the kept ones stay in input order: a, b, c.
  QList<IntegrationPipelineItem> all;
  QStringList expected;
  for (const auto& c : cases) {
    EXPECT_EQ(taskZoneItems({c.item}).size(), c.kept ? 1 : 0) << c.what;
    all.append(c.item);
    if (c.kept) expected.append(c.item.id);
  }
  EXPECT_EQ(ids(taskZoneItems(all)), expected);
  EXPECT_EQ(dedicatedStoreProviders(), QSet<QString>{QStringLiteral("todoist")});
}

TEST(KingdomProductiveProjection, RowOfAPipelineTask) {
  IntegrationPipelineItem item = task(QStringLiteral("abc"));
  item.placements = {QStringLiteral("rpg.taskZone"), QStringLiteral("calendar.sideQuests")};
  item.sourceLabel = QStringLiteral("Maison");
  item.rpg.xp = 30;
  item.rpg.gold = 4;
  // Start and due date differ so that the row shows which one was taken: 2 March, not 5 March.
  const QDateTime starts(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());
  const QDateTime due(QDate(2026, 3, 5), QTime(18, 0), QTimeZone::utc());
  item.startsAt = starts;
  item.dueAt = due;
  item.url = QStringLiteral("https://www.notion.so/abc");
  // "complete" comes second, so the search has to look beyond the first action.
  item.actions = {
      {QStringLiteral("open"), std::nullopt, std::nullopt, QStringLiteral("Ouvrir")},
      {QStringLiteral("complete"), QStringLiteral("POST"), std::nullopt, QStringLiteral("Terminer")}};

  const KingdomProductiveItem row = asKingdomProductiveItem(item);
  // Filled by position, in the order the struct declares its fields: moving a field there changes
  // what these values mean, and swapping xp and gold would still compile.
  const KingdomProductiveItem expected{QStringLiteral("pipeline:abc"),
                                       QStringLiteral("task"),
                                       item.placements,
                                       QStringLiteral("Arroser les plantes"),
                                       starts,
                                       30,
                                       4,
                                       QStringLiteral("notion"),
                                       QStringLiteral("Notion"),
                                       QStringLiteral("Maison"),
                                       QStringLiteral("https://www.notion.so/abc"),
                                       true,
                                       true};
  EXPECT_EQ(row, expected);

  // Without a start the due date takes over; without either, the row has no date.
  item.startsAt.reset();
  EXPECT_EQ(asKingdomProductiveItem(item).due, due);
  item.dueAt.reset();
  EXPECT_EQ(asKingdomProductiveItem(item).due, std::nullopt);

  // An action of another kind does not make the row completable, and neither does an empty list
  // below.
  item.actions = {{QStringLiteral("open"), std::nullopt, std::nullopt, QStringLiteral("Ouvrir")}};
  EXPECT_FALSE(asKingdomProductiveItem(item).canComplete);
  item.actions.clear();
  item.url.reset();
  const KingdomProductiveItem bare = asKingdomProductiveItem(item);
  EXPECT_FALSE(bare.canComplete);
  EXPECT_FALSE(bare.canOpen);
  EXPECT_EQ(bare.url, std::nullopt);
}

TEST(KingdomProductiveProjection, SourcesAreConnectedTaskServicesSortedIgnoringCase) {
  const auto status = [](const char* id, const char* label, const char* kind, bool connected) {
    IntegrationProviderStatus s;
    s.id = QString::fromUtf8(id);
    s.label = QString::fromUtf8(label);
    s.kind = QString::fromUtf8(kind);
    s.connected = connected;
    return s;
  };
  const QList<IntegrationProviderStatus> providers{
      status("notion", "Notion", "task", true),
      status("asana", "asana", "task", true),
      status("todoist", "Todoist", "task", true),
      status("google-calendar", "Google Calendar", "calendar", true),
      status("linear", "Linear", "task", false),
  };
  const QLocale french(QLocale::French, QLocale::France);
  // By plain character codes "Notion" would come before "asana", as capitals precede small
  // letters; ignoring case puts asana first.
  EXPECT_EQ(taskProviderSources(providers, french),
            (QList<KingdomTaskIntegrationSource>{{QStringLiteral("asana"), QStringLiteral("asana")},
                                                 {QStringLiteral("notion"), QStringLiteral("Notion")}}));

  // Titles equal but for case keep the providers' order.
  const QList<IntegrationProviderStatus> twins{status("b", "Tâches", "task", true),
                                               status("a", "tâches", "task", true),
                                               status("c", "Agenda", "task", true)};
  // "Agenda" moves from last to first, while "b" stays ahead of "a": the ids play no part in the
  // order.
  QStringList order;
  for (const KingdomTaskIntegrationSource& source : taskProviderSources(twins, french))
    order.append(source.id);
  EXPECT_EQ(order, (QStringList{"c", "b", "a"}));
}

}  // namespace
