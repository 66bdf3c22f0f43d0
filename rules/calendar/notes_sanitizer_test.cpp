#include "rules/calendar/notes_sanitizer.h"

#include <gtest/gtest.h>

namespace {

QString clean(const char* notes) { return NotesSanitizer::sanitizedForDisplay(QString::fromUtf8(notes)); }

const char* const kBlock = "<!-- KELVARA-METADATA\nkind: linear\nid: 42\nKELVARA-METADATA-END -->";

struct Case {
  const char* name;
  std::string notes;
  const char* cleaned;
};

void check(const std::vector<Case>& cases) {
  for (const auto& c : cases) EXPECT_EQ(clean(c.notes.c_str()), QString::fromUtf8(c.cleaned)) << c.name;
}

TEST(NotesSanitizer, NothingLeftGivesTheEmptyText) {
  EXPECT_EQ(NotesSanitizer::sanitizedForDisplay(std::nullopt), QString());
  check({{"empty", "", ""},
         {"only a block", std::string("\n ") + kBlock + "\n\n", ""},
         {"blank", " \n\t\n", ""}});
}

TEST(NotesSanitizer, MetadataBlocksAreCut) {
  check({
      {"two blocks", std::string("Agenda") + kBlock + "\nbetween\n" + kBlock + "end", "Agenda\nbetween\nend"},
      {"no end marker: the tag rule eats up to the next >", "keep <!-- KELVARA-METADATA\nid: 1\n--> after",
       "keep  after"},
      {"end marker before begin", "KELVARA-METADATA-END --> x <!-- KELVARA-METADATA y",
       "KELVARA-METADATA-END --> x <!-- KELVARA-METADATA y"},
  });
}

TEST(NotesSanitizer, HtmlBecomesText) {
  check({
      {"breaks and blocks", "<p>One<br>Two<BR />Three</p><div>Four</div>", "One\nTwo\nThree\nFour"},
      {"angle brackets go even in plain text", "Write to Ann <ann@example.com> today", "Write to Ann  today"},
      {"entities after tags", "&lt;b&gt; &amp; &quot;q&quot; &#39;a&apos; wait&hellip; x&nbsp;y",
       "<b> & \"q\" 'a' wait\u2026 x y"},
      {"double encoding decodes once", "&amp;lt;", "&lt;"},
      {"unknown entity stays", "&copy; 2024", "&copy; 2024"},
      {"spaces before line ends and blank runs", "a  \t\nb\n\n\n\n\nc", "a\nb\n\nc"},
  });
}

TEST(NotesSanitizer, CarriageReturnsAreLineEndsOfTheirOwn) {
  check({{"CR LF doubles lines", "one\r\ntwo\r\nthree", "one\n\ntwo\n\nthree"}});
}

TEST(NotesSanitizer, SeparatorFramesAreCut) {
  check({
      {"Teams frame",
       "Weekly sync\n\n________________________________________________________________________________\n"
       "Microsoft Teams meeting\nJoin on your computer\nhttps://teams.example/l/meetup-join/abc\n"
       "________________________________________________________________________________\nBring the numbers",
       "Weekly sync\n\nBring the numbers"},
      {"one separator cuts to the end",
       "Notes first\n-::~:~::~:~::~:~::~:~::~:~::~:~::~:~::~:-\nJoin with Google Meet\nmeet", "Notes first"},
      {"three separators: first to last", "a\n======\nb\n------\nc\n~~~~~~\nd", "a\nd"},
      {"five hyphens are no separator", "a\n-----\nb", "a\n-----\nb"},
      {"em dashes are no separator", "a\n\u2014\u2014\u2014\u2014\u2014\u2014\nb",
       "a\n\u2014\u2014\u2014\u2014\u2014\u2014\nb"},
      {"indented separator", "a\n\t  ______  \nb", "a"},
  });
}

TEST(NotesSanitizer, BoilerplateAndDotLinesAreDropped) {
  check({
      {"prefixes, exact case",
       "x\n   Join Zoom Meeting\njoin zoom meeting\nMore phone numbers: https://tel.meet/abc?pin=1\n"
       "Learn more about Meet at: https://support.example\nPlease do not edit this section.\nJoin with "
       "Google Meet – "
       "https://meet.example/abc\nJoin Microsoft Teams Meeting\ny",
       "x\njoin zoom meeting\ny"},
      {"dots and ellipses", "a\n...\n \u2026\u2026 \n.\u2026.\n. . .\n\nb", "a\n. . .\n\nb"},
  });
}

TEST(NotesSanitizer, RostersOfDatedOccurrencesAreDropped) {
  check({
      {"three alike", "Before\n12/05/2024 Standup\n19/05/2024 Standup\n2024-05-26 Standup\nAfter",
       "Before\nAfter"},
      {"two alike stay", "12/05/2024 Standup\n19/05/2024 Standup", "12/05/2024 Standup\n19/05/2024 Standup"},
      {"three different stay", "1/2/2024 A\n1-3-2024 B\n1/4-2024 C", "1/2/2024 A\n1-3-2024 B\n1/4-2024 C"},
      {"five with one pair stay whole", "1/1/2024 A\n1/2/2024 B\n1/3/2024 A\n1/4/2024 C\n1/5/2024 D",
       "1/1/2024 A\n1/2/2024 B\n1/3/2024 A\n1/4/2024 C\n1/5/2024 D"},
      {"run broken by a plain line", "1/1/2024 A\n1/2/2024 A\nbreak\n1/3/2024 A",
       "1/1/2024 A\n1/2/2024 A\nbreak\n1/3/2024 A"},
      {"a date alone is not date-led", "1/1/2024 A\n1/2/2024\n1/3/2024 A\n1/4/2024 A\n1/5/2024 A",
       "1/1/2024 A\n1/2/2024"},
      {"indented and padded", "  2024-01-08  Sync  \n\t2024-01-15 Sync\n2024-01-22 Sync", ""},
  });
}

}  // namespace
