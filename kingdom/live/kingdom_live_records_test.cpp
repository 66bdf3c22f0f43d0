#include <gtest/gtest.h>

#include <QSet>

#include "app/ui/icon_catalogue.h"
#include "kingdom/live/kingdom_live_event_kind.h"
#include "kingdom/live/kingdom_live_linear_memory.h"

namespace {

TEST(KingdomLiveRecords, TheCommentCountIsKnownOnlyWhenTheDetailWasRead) {
  LinearIssue light;
  light.id = QStringLiteral("i1");
  light.identifier = QStringLiteral("ENG-1");
  light.assigneeID = QStringLiteral("u1");
  light.stateType = QStringLiteral("started");
  LinearIssue labelled = light;
  labelled.labels = {LinearIssueLabel{}};
  LinearIssue discussed = light;
  discussed.comments = {LinearIssueComment{}, LinearIssueComment{}};
  LinearIssue staffed = light;
  staffed.teamMembers = {LinearTeamMember{}};
  const struct {
    const char* what;
    LinearIssue issue;
    qint64 count;
    bool known;
  } cases[] = {
      {"all five lists empty", light, 0, false},
      {"labels, no comments", labelled, 0, true},
      {"two comments", discussed, 2, true},
      {"team members only", staffed, 0, true},
  };
  for (const auto& c : cases) {
    const KingdomLiveLinearMemory memory = KingdomLiveLinearMemory::fromIssue(c.issue);
    EXPECT_EQ(memory.commentCount, c.count) << c.what;
    EXPECT_EQ(memory.commentsKnown, c.known) << c.what;
    EXPECT_EQ(memory.assigneeID, QStringLiteral("u1")) << c.what;
    EXPECT_EQ(memory.stateType, QStringLiteral("started")) << c.what;
  }
}

TEST(KingdomLiveRecords, KindsComeOnlyFromTheirRawValues) {
  EXPECT_EQ(fromString<KingdomLiveEventKind>(QStringLiteral("linearClosed")), KingdomLiveEventKind::linearClosed);
  for (const char* raw : {"Terminé", "LinearClosed", " linearClosed", ""})
    EXPECT_FALSE(fromString<KingdomLiveEventKind>(QString::fromUtf8(raw))) << raw;
  for (const KingdomLiveEventKind kind : allCases<KingdomLiveEventKind>())
    EXPECT_EQ(fromString<KingdomLiveEventKind>(toString(kind)), kind);
}

TEST(KingdomLiveRecords, FourKindsReadDoneWithTheirOwnSymbolAndColour) {
  QSet<QString> symbols;
  QList<ColorPair> colors;
  for (const KingdomLiveEventKind kind :
       {KingdomLiveEventKind::linearClosed, KingdomLiveEventKind::todoistCompleted,
        KingdomLiveEventKind::notionCompleted, KingdomLiveEventKind::pipelineCompleted}) {
    EXPECT_EQ(label(kind), QStringLiteral("Terminé"));
    symbols.insert(symbol(kind));
    EXPECT_FALSE(colors.contains(color(kind)));
    colors.append(color(kind));
  }
  EXPECT_EQ(symbols.size(), 4);
  // Bright on the dark background, deeper on the light one.
  EXPECT_EQ(color(KingdomLiveEventKind::todoistCompleted), (ColorPair{0xD5B14A, 0xF1CF72}));
  EXPECT_EQ(color(KingdomLiveEventKind::reminderCompleted), (ColorPair{0x8A58B6, 0xC69DFF}));

  QSet<QString> labels;
  for (const KingdomLiveEventKind kind : allCases<KingdomLiveEventKind>()) {
    labels.insert(label(kind));
    EXPECT_TRUE(IconCatalogue::resourcePath(symbol(kind))) << symbol(kind).toStdString();
  }
  EXPECT_EQ(labels.size(), 7);
}

}  // namespace
