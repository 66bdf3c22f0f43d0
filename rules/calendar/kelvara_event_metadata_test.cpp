/*
 * Checks the metadata blocks kept in calendar-event notes, from writing them to opening the item
 * they link to. Expected blocks are spelled out by a local helper, so the writers' layout is
 * checked against literal text, while other tests pass writer output to the readers to check that
 * values survive the trip. Later tests take the linked item on its own: its JSON form and the rule
 * for which addresses may be opened.
 */
#include "rules/calendar/kelvara_event_metadata.h"

#include <gtest/gtest.h>

namespace KM = KelvaraEventMetadata;

namespace {

const QString kBegin = QStringLiteral("<!-- KELVARA-METADATA");
const QString kEnd = QStringLiteral("KELVARA-METADATA-END -->");

// Lines are joined without escaping and without a final line feed. Tests can therefore spell
// malformed values, and an exact comparison also shows that a writer adds nothing after the end
// marker.
QString block(const QStringList& fieldLines) {
  return (QStringList{kBegin} + fieldLines + QStringList{kEnd}).join('\n');
}

TEST(KelvaraEventMetadata, WritersLayOutTheirLines) {
  // The last argument controls the event_title_role line, which stands between the title and the
  // address.
  EXPECT_EQ(KM::linearTimeBlock("B", "I", "ENG-1", QStringLiteral("https://linear.app/x"),
                                QStringLiteral("Fix"), true),
            block({"kind=linear_time_block", "block_id=B", "linear_issue_id=I", "linear_identifier=ENG-1",
                   "source_title=Fix", "event_title_role=quest_name", "linear_url=https://linear.app/x"}));
  // An empty address and an absent title each drop their whole line.
  EXPECT_EQ(KM::linearTimeBlock("B", "I", "ENG-1", QString(), std::nullopt, false),
            block({"kind=linear_time_block", "block_id=B", "linear_issue_id=I", "linear_identifier=ENG-1"}));
  EXPECT_EQ(KM::todoistTimeBlock("B", "T", "Pay", std::nullopt, false),
            block({"kind=todoist_time_block", "block_id=B", "todoist_task_id=T", "todoist_title=Pay",
                   "source_title=Pay"}));
  // Here an empty title still gets its line, unlike an absent title in the Linear block.
  EXPECT_EQ(KM::externalTimeBlock("github", "7", "", QStringLiteral("https://x"), true),
            block({"kind=external_time_block", "provider=github", "item_id=7",
                   "source_title=", "event_title_role=quest_name", "url=https://x"}));
}

TEST(KelvaraEventMetadata, EscapedValuesReadBack) {
  const QString title = QStringLiteral("\\n\n");  // backslash, "n", line feed
  const QString notes = KM::linearTimeBlock("B", "I", "ENG-1", std::nullopt, title, false);
  // In the notes the backslash is doubled, the letter n stays and the line feed becomes
  // backslash-n; the final line feed ends the field. Decoding must go left to right: replacing
  // backslash-n first would take the second backslash and the letter for a line feed.
  EXPECT_TRUE(notes.contains(QStringLiteral("source_title=\\\\n\\n\n")));
  EXPECT_EQ(KM::displayTitle(notes)->realTitle, title);

  // These values bypass the writers, so they can hold escapes and line ends as foreign text might.
  // In the last row only the first "=" of the line splits key from value, and the carriage return
  // goes with the end trim while the inner tab stays.
  const struct {
    const char* written;
    const char* read;
  } cases[] = {
      {"ends\\", "ends\\"},                        // a lone trailing backslash survives
      {"a\\tb", "atb"},                            // an unknown escape keeps the character
      {"  lead and trail  ", "  lead and trail"},  // the line is trimmed, after the "=" only the end
      {"x=y\tz\r", "x=y\tz"},
  };
  for (const auto& c : cases) {
    // The spaces before the key show that a line is trimmed before its key is compared.
    const QString notes2 = block({"kind=todoist_time_block", "block_id=B", "todoist_task_id=T",
                                  QStringLiteral("  todoist_title=") + QString::fromUtf8(c.written)});
    const auto todoist = KM::todoistTimeBlock(notes2);
    ASSERT_TRUE(todoist) << c.written;
    EXPECT_EQ(todoist->title, QString::fromUtf8(c.read)) << c.written;
  }
}

TEST(KelvaraEventMetadata, ReadsTheFirstBlockAnywhereInTheNotes) {
  const QString first =
      KM::todoistTimeBlock("B1", "T1", "Premier", QStringLiteral("https://todoist.com/t/1"), true);
  const QString second = KM::todoistTimeBlock("B2", "T2", "Second", std::nullopt, false);
  const QString notes = "Avant\n" + first + "\r\nentre\n" + second + "\nAprès";
  // The text before the block and the second block must not affect the result.
  EXPECT_EQ(KM::todoistTimeBlock(notes),
            (TodoistTimeBlockMetadata{"B1", "T1", "Premier", QStringLiteral("https://todoist.com/t/1")}));
  EXPECT_EQ(KM::displayTitle(notes), (CalendarDisplayTitleMetadata{"Premier", true}));
  EXPECT_EQ(KM::linkedItem(notes)->todoistTask()->blockID, QStringLiteral("B1"));
  EXPECT_FALSE(KM::linearTimeBlock(notes));
  // Removal takes out both blocks, although the readers use only the first. The line ends around
  // each block stay, and two in a row are not reduced.
  EXPECT_EQ(KM::removingMetadataBlocks(notes), QStringLiteral("Avant\n\r\nentre\n\nAprès"));
}

TEST(KelvaraEventMetadata, ReadersGiveAbsentForMissingOrMalformedBlocks) {
  const struct {
    const char* name;
    QString notes;
    bool linear, todoist, title;
  } cases[] = {
      {"no block", "juste des notes", false, false, false},
      {"no end marker",
       kBegin + "\nkind=linear_time_block\nblock_id=B\nlinear_issue_id=I\nlinear_identifier=E\n"
                "source_title=T",
       false, false, false},
      {"linear without title", KM::linearTimeBlock("B", "I", "E", std::nullopt, QString(), true), true, false,
       false},
      {"external with empty title", KM::externalTimeBlock("p", "1", QString(), std::nullopt, false), false,
       false, false},
      {"external with title", KM::externalTimeBlock("p", "1", "T", std::nullopt, false), false, false, true},
      {"todoist without todoist_title",
       block({"kind=todoist_time_block", "block_id=B", "todoist_task_id=T", "source_title=T"}), false, false,
       true},
      {"empty source_title decides", block({"source_title=", "todoist_title=Pay"}), false, false, false},
      {"linear_title is the last fallback", block({"noise line", "linear_title=L"}), false, false, true},
      {"wrong kind",
       block({"kind=Linear_time_block", "block_id=B", "linear_issue_id=I", "linear_identifier=E"}), false,
       false, false},
      {"markers overlap", "<!-- KELVARA-METADATA-END -->", false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KM::linearTimeBlock(c.notes).has_value(), c.linear) << c.name;
    EXPECT_EQ(KM::todoistTimeBlock(c.notes).has_value(), c.todoist) << c.name;
    EXPECT_EQ(KM::linkedItem(c.notes).has_value(), c.linear || c.todoist) << c.name;
    EXPECT_EQ(KM::displayTitle(c.notes).has_value(), c.title) << c.name;
  }
  EXPECT_FALSE(KM::displayTitle(std::nullopt));
  EXPECT_FALSE(KM::linkedItem(std::nullopt));
  // The role is compared with case, so the title is read but not marked as a quest name.
  EXPECT_FALSE(
      KM::displayTitle(block({"source_title=T", "event_title_role=Quest_name"}))->eventTitleIsQuestName);
}

TEST(KelvaraEventMetadata, RemovingBlocks) {
  const QString only = KM::linearTimeBlock("B", "I", "E", std::nullopt, QStringLiteral("T"), false);
  EXPECT_EQ(KM::removingMetadataBlocks(only), QString());
  // The line feeds left at the start are trimmed, and the run of four between the two texts
  // shrinks to two.
  EXPECT_EQ(KM::removingMetadataBlocks(only + "\n\nTâche : payer\n\n\n\nLien"),
            QStringLiteral("Tâche : payer\n\nLien"));
  // A begin marker with nothing to close it stays.
  EXPECT_EQ(KM::removingMetadataBlocks("  Notes\n\n\n" + kBegin + "\nkind=x  \n"),
            QStringLiteral("Notes\n\n") + kBegin + "\nkind=x");
}

TEST(CalendarLinkedItem, JsonHasExactlyOneCase) {
  const CalendarLinkedItem linear{LinearTimeBlockMetadata{"B", "I", "ENG-1", std::nullopt}};
  const QJsonValue json = toJson(linear);
  // An absent address leaves its key out instead of writing null.
  EXPECT_EQ(json,
            QJsonValue(QJsonObject{
                {"linearIssue", QJsonObject{{"blockID", "B"}, {"issueID", "I"}, {"identifier", "ENG-1"}}}}));
  EXPECT_EQ(fromJson<CalendarLinkedItem>(json), linear);
  // On reading, a null address counts as absent and an unknown key is ignored.
  EXPECT_EQ(fromJson<CalendarLinkedItem>(Json::parse(
                R"({"todoistTask":{"blockID":"B","taskID":"T","title":"Pay","url":null},"other":1})")),
            (CalendarLinkedItem{TodoistTimeBlockMetadata{"B", "T", "Pay", std::nullopt}}));

  // Only known keys count towards the one expected: the first two inputs have none, the third has
  // two.
  for (const char* bad : {R"({})", R"({"other":{}})",
                          R"({"linearIssue":{"blockID":"B","issueID":"I","identifier":"E"},
                              "todoistTask":{"blockID":"B","taskID":"T","title":"P"}})"}) {
    try {
      fromJson<CalendarLinkedItem>(Json::parse(bad), QStringLiteral("linkedItem"));
      ADD_FAILURE() << bad;
    } catch (const DecodingError& e) {
      EXPECT_EQ(e.message, QStringLiteral("Invalid number of keys found, expected one."));
      // The error carries the path of the item itself, since no single key is at fault.
      EXPECT_EQ(e.path, QStringLiteral("linkedItem"));
    }
  }
  // Once the case is chosen its own fields are required; here taskID is missing.
  EXPECT_THROW(fromJson<CalendarLinkedItem>(Json::parse(R"({"todoistTask":{"blockID":"B","title":"P"}})")),
               DecodingError);
}

TEST(CalendarLinkedItem, OnlyHttpsAddressesOnTheServiceHostAreOpenable) {
  const struct {
    bool linear;
    const char* url;
    bool openable;
  } cases[] = {
      {true, "https://linear.app/team/issue/ENG-1", true},
      {false, "https://app.todoist.com/app/task/1", true},
      {false, "https://todoist.com/showTask?id=1", true},
      {true, "http://linear.app/team/issue/ENG-1", false},
      {true, "https://linear.app.evil.example/x", false},
      {true, "https://evil-linear.app/x", false},
      {true, "https://user@linear.app/x", false},
      {true, "https://todoist.com/x", false},
      {false, "file:///etc/passwd", false},
      {false, "javascript:alert(1)", false},
  };
  for (const auto& c : cases) {
    const QString url = QString::fromUtf8(c.url);
    const CalendarLinkedItem item = c.linear
                                        ? CalendarLinkedItem{LinearTimeBlockMetadata{"B", "I", "E", url}}
                                        : CalendarLinkedItem{TodoistTimeBlockMetadata{"B", "T", "P", url}};
    EXPECT_EQ(item.openableUrl().has_value(), c.openable) << c.url;
    // The stored address comes back unchanged even when it may not be opened.
    EXPECT_EQ(item.url(), url);
  }
  EXPECT_FALSE((CalendarLinkedItem{LinearTimeBlockMetadata{"B", "I", "E", std::nullopt}}.openableUrl()));
}

}  // namespace
