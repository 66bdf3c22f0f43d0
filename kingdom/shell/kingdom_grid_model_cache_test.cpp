/*
 * Checks when the grid cache calls its builder and what its key looks like, then the order of the
 * connected task sources. The builder counts its own calls, so a reuse shows as an unchanged
 * count.
 */
#include "kingdom/shell/kingdom_grid_model_cache.h"

#include <gtest/gtest.h>

#include "kingdom/shell/kingdom_connected_task_sources.h"

namespace {

using Span = KingdomCalendarGridSpan;

struct Built {
  QString key;
};

TEST(KingdomGridModelCache, BuildsAgainOnlyForANewAnchorSnapshotOrSpan) {
  int builds = 0;
  KingdomGridModelCache<Built> cache([&](const QDateTime& anchor, const KingdomRealmSnapshot& snap, Span span) {
    ++builds;
    return Built{anchor.toString(Qt::ISODate) + QString::number(snap.revision) + KingdomCalendarGridSpans::name(span)};
  });
  const QDateTime anchor(QDate(2025, 3, 4), QTime(9, 0, 0, 500), QTimeZone::utc());
  KingdomRealmSnapshot snap;
  snap.revision = 4;
  // The address is kept to show that the next call returns the same object. It holds only until
  // another model is kept, which destroys this one.
  const Built* first = &cache.model(anchor, snap, Span::week);
  EXPECT_EQ(&cache.model(anchor, snap, Span::week), first);
  EXPECT_EQ(builds, 1);
  cache.model(anchor, snap, Span::month);
  // The month model has replaced the week's, so going back to the week builds again: one, two,
  // then three builds.
  cache.model(anchor, snap, Span::week);
  EXPECT_EQ(builds, 3);
  snap.revision = 5;  // rebuilt, even with the same content
  cache.model(anchor, snap, Span::week);
  // One millisecond is enough to change the key, because the anchor enters it with its fraction of
  // a second.
  cache.model(anchor.addMSecs(1), snap, Span::week);
  EXPECT_EQ(builds, 5);
  // From 1 January 2001 to 4 March 2025 is 8828 days, or 762739200 seconds; 9 hours add 32400, and
  // the 500 milliseconds give the .5.
  EXPECT_EQ(KingdomGridModelCache<Built>::keyOf(anchor, snap, Span::month),
            QStringLiteral("762771600.5|5|month"));
  EXPECT_EQ(KingdomCalendarGridSpans::fromStyle(QStringLiteral("month")), Span::month);
  // Style names match by exact case, and "Month" falls back to the week.
  EXPECT_EQ(KingdomCalendarGridSpans::fromStyle(QStringLiteral("Month")), Span::week);
}

TEST(KingdomConnectedTaskSources, TheVaultThenTodoistThenThePipelineProviders) {
  EXPECT_TRUE(connectedTaskSources(false, false, {}, QLocale::c()).isEmpty());
  IntegrationProviderStatus asana;
  asana.id = QStringLiteral("asana");
  asana.label = QStringLiteral("Asana");
  asana.kind = QStringLiteral("task");
  asana.connected = true;
  IntegrationProviderStatus notion = asana;
  notion.id = QStringLiteral("notion");
  notion.label = QStringLiteral("Notion");
  // Notion is passed before Asana, yet Asana is expected first: the order given does not decide
  // the order of the tabs.
  const auto sources = connectedTaskSources(true, true, {notion, asana}, QLocale::c());
  QStringList ids;
  for (const auto& source : sources) ids << source.id;
  EXPECT_EQ(ids, (QStringList{"nestrova", "todoist", "asana", "notion"}));
  EXPECT_EQ(sources.first().title, QStringLiteral("Nestrova"));
  EXPECT_EQ(connectedTaskSources(false, true, {}, QLocale::c()).size(), 1);
}

}  // namespace
