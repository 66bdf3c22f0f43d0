/*
 * Pins down how completing a vault task rewrites its Markdown line, from single lines up to the
 * raw bytes of a file. The tests climb through the layers: completeLine rewrites one line,
 * nextOccurrence computes the due day it moves to, complete finds the line in decoded text, and
 * completeFile works on bytes and may refuse them. Most are tables of input and expected output,
 * run on a fixed Paris day so that the results don't depend on the clock. Both the new text and
 * the reported Change are checked, since a caller may need to tell apart outcomes that leave the
 * same text.
 */
#include "rules/calendar/vault_tasks_write.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

namespace {

using VaultTasksWrite::Change;

// Late evening makes a task due today already past as an instant. The "Feed cat" case still lands
// on 1 May when today is 1 May, which holds only if whole days are compared.
QDateTime on(int month, int day, int year = 2024) {
  return QDateTime(QDate(year, month, day), QTime(21, 30), kParis);
}
QDateTime midnight(int month, int day, int year = 2024) {
  return QDateTime(QDate(year, month, day), QTime(0, 0), kParis);
}
// The literals hold emoji and accents as UTF-8, so they must be decoded as such before comparing.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(VaultTasksWrite, OneOffLinesAreTicked) {
  // Trailing blanks go before the stamp is added, an existing ✅ date stays, and a "/" mark is kept
  // though the line is stamped. A recurrence with no due day, or with "someday" as one, is
  // completed like a one-off.
  const struct {
    const char* line;
    const char* rewritten;
  } cases[] = {
      {"- [ ] Buy bread", "- [x] Buy bread ✅ 2024-05-01"},
      {"- [ ] Buy bread   \t", "- [x] Buy bread ✅ 2024-05-01"},
      {"- [ ] Buy bread ✅ 2024-04-01", "- [x] Buy bread ✅ 2024-04-01"},
      {"- [/] Half done", "- [/] Half done ✅ 2024-05-01"},
      {"  - [ ] Indented", "  - [x] Indented ✅ 2024-05-01"},
      {"- [ ] Gym 🔁 every week", "- [x] Gym 🔁 every week ✅ 2024-05-01"},
      {"- [ ] Gym 🔁 every day 📅 someday", "- [x] Gym 🔁 every day 📅 someday ✅ 2024-05-01"},
  };
  for (const auto& c : cases) {
    const auto [line, change] = VaultTasksWrite::completeLine(u(c.line), on(5, 1), kParis);
    EXPECT_EQ(line, u(c.rewritten)) << c.line;
    // The change carries today's date even for the line that keeps its older ✅ 2024-04-01 stamp.
    EXPECT_EQ(change, Change::checked(QStringLiteral("2024-05-01"))) << c.line;
  }
}

TEST(VaultTasksWrite, RecurringLinesMoveTheirDueDay) {
  // The new day is the first step after the due day that is not before today: from 1 May by 3
  // days, on 10 May, the steps are 4, 7 and 10 May, and 10 is taken. Months step from the clamped
  // day, so 31 January gives 29 February and then 29 March, not 31. An old ✅ stamp is dropped and
  // the box is emptied.
  const struct {
    const char* line;
    QDateTime today;
    const char* rewritten;
    const char* next;
  } cases[] = {
      {"- [ ] Water plants 📅 2024-05-01 🔁 every 3 days", on(5, 1),
       "- [ ] Water plants 📅 2024-05-04 🔁 every 3 days", "2024-05-04"},
      {"- [ ] Water plants 📅 2024-05-01 🔁 every 3 days", on(5, 10),
       "- [ ] Water plants 📅 2024-05-10 🔁 every 3 days", "2024-05-10"},
      {"- [ ] Feed cat 📅 2024-04-30 🔁 every day", on(5, 1), "- [ ] Feed cat 📅 2024-05-01 🔁 every day",
       "2024-05-01"},
      {"- [ ] Rent 📅 2024-01-31 🔁 every month", on(1, 31), "- [ ] Rent 📅 2024-02-29 🔁 every month",
       "2024-02-29"},
      {"- [ ] Rent 📅 2024-02-29 🔁 every month", on(2, 29), "- [ ] Rent 📅 2024-03-29 🔁 every month",
       "2024-03-29"},
      {"- [ ] Rent 📅 2024-01-31 🔁 every month", on(3, 15), "- [ ] Rent 📅 2024-03-29 🔁 every month",
       "2024-03-29"},
      {"- [ ] Sport 📅2024-05-01 🔁 every 2 weeks ✅ 2024-04-17", on(5, 1),
       "- [ ] Sport 📅 2024-05-15 🔁 every 2 weeks", "2024-05-15"},
      {"- [X] Sport 📅 2024-05-01 🔁 Every Week", on(5, 1), "- [ ] Sport 📅 2024-05-08 🔁 Every Week",
       "2024-05-08"},
      {"- [ ] Bins 📅\uFE0F 2024-05-01 🔁\uFE0F every weeks!", on(5, 1),
       "- [ ] Bins 📅\uFE0F 2024-05-08 🔁\uFE0F every weeks!", "2024-05-08"},
      {"- [ ] Leap 📅 2024-02-30 🔁 every day", on(5, 1), "- [ ] Leap 📅 2024-02-30 🔁 every day", "2024-02-30"},
      {"- [ ] Never 📅 2024-04-01 🔁 every 0 days", on(5, 1), "- [ ] Never 📅 2024-04-01 🔁 every 0 days",
       "2024-04-01"},
  };
  for (const auto& c : cases) {
    const auto [line, change] = VaultTasksWrite::completeLine(u(c.line), c.today, kParis);
    EXPECT_EQ(line, u(c.rewritten)) << c.line;
    // An impossible day such as 2024-02-30, or a step of 0 days, still counts as advanced, with
    // the old day as the next one.
    EXPECT_EQ(change, Change::advanced(u(c.next))) << c.line;
  }
}

TEST(VaultTasksWrite, RecurrencesThatCannotBeComputedLeaveTheLineAlone) {
  // A due day written 2024-5-1 lands here too, though its "every day" is a known rule: it is
  // neither stepped nor ticked as a one-off.
  const struct {
    const char* line;
    const char* recurrence;
  } cases[] = {
      {"- [ ] Work 📅 2024-05-01 🔁 every weekday", "every weekday"},
      {"- [ ] Taxes 📅 2024-05-01 🔁 every year", "every year"},
      {"- [ ] Bins 📅 2024-05-01 🔁 every other week", "every other week"},
      {"- [ ] Odd 📅 2024-5-1 🔁 every day", "every day"},
  };
  for (const auto& c : cases) {
    const auto [line, change] = VaultTasksWrite::completeLine(u(c.line), on(5, 1), kParis);
    EXPECT_EQ(line, u(c.line));
    // The change quotes the recurrence without its 🔁, so a message can name the rule that was not
    // understood.
    EXPECT_EQ(change, Change::unsupportedRecurrence(u(c.recurrence))) << c.line;
  }
}

TEST(VaultTasksWrite, NextOccurrenceRefusesWhatItCannotStep) {
  // A refusal gives back the due text exactly as it came, even "2024-5-01". A count too large for
  // 64 bits is taken as 1, hence 2 May, while one that fits but steps too far is refused: 3000000
  // days from 2024 would pass the year 9999.
  const struct {
    const char* due;
    const char* recurrence;
    const char* next;
  } cases[] = {
      {"2024-05-01", "  EVERY 2 DAYS\n", "2024-05-03"},
      {"2024-05-01", "every days", "2024-05-02"},
      {"2024-05-01", "every fortnight", "2024-05-01"},
      {"2024-5-01", "every day", "2024-5-01"},
      {"2024-02-30", "every day", "2024-02-30"},
      {"2024-05-01", "every 99999999999999999999 days", "2024-05-02"},
      {"2024-05-01", "every 9223372036854775807 weeks", "2024-05-01"},
      {"2024-05-01", "every 3000000 days", "2024-05-01"},
      {"2024-05-01", "every 4000000000 months", "2024-05-01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VaultTasksWrite::nextOccurrence(u(c.due), u(c.recurrence), on(5, 1), kParis), u(c.next))
        << c.due << " " << c.recurrence;
  }
}

TEST(VaultTasksWrite, CompleteFindsTheLineAndKeepsEveryOtherByte) {
  const QString file =
      u("# Chores\r\n"
        "* [ ] Bins\r\n"
        "- [x] Bins\r\n"
        "\r\n"
        "- [ ] Bins 📅 2024-05-02\r\n"
        "- [ ] Bins 📅 2024-05-01 🔁 every week\r\n"
        "- [ ] Bins 📅 2024-05-01\r\n"
        "- [ ] Bins\r\n");
  VaultTask wanted{u("Bins")};
  wanted.due = midnight(5, 1);
  const auto dated = VaultTasksWrite::complete(file, wanted, on(5, 1), kParis);
  ASSERT_TRUE(dated.has_value());
  EXPECT_EQ(dated->lineIndex, 5);
  EXPECT_EQ(dated->change, Change::advanced(u("2024-05-08")));
  QString expected = file;
  // The 🔁 in the pattern limits the replacement to the recurring line; the plain one due the same
  // day must stay as it was.
  expected.replace(u("📅 2024-05-01 🔁"), u("📅 2024-05-08 🔁"));
  EXPECT_EQ(dated->contents, expected);

  const auto undated = VaultTasksWrite::complete(file, VaultTask{u("Bins")}, on(5, 1), kParis);
  ASSERT_TRUE(undated.has_value());
  // With no due day wanted, the three dated lines are passed over and only the last line fits.
  EXPECT_EQ(undated->lineIndex, 7);
  // The 12 characters cut are "- [ ] Bins" and its CR LF, which must come back after the stamp.
  EXPECT_EQ(undated->contents, file.left(file.size() - 12) + u("- [x] Bins ✅ 2024-05-01\r\n"));

  // Of two identical lines just the first is ticked, and bare LF line ends stay bare.
  const QString lf = u("a\n- [ ] Bins\n- [ ] Bins\n");
  EXPECT_EQ(VaultTasksWrite::complete(lf, VaultTask{u("Bins")}, on(5, 1), kParis)->contents,
            u("a\n- [x] Bins ✅ 2024-05-01\n- [ ] Bins\n"));
}

TEST(VaultTasksWrite, CompleteMatchesTitleCanonicallyAndDueByDay) {
  // The file spells é as an e followed by a combining accent; canonically equal titles must match.
  const QString file = u("- [ ] Cafe\u0301 📅 2024-05-01\n");
  VaultTask wanted{u("Café")};
  // The wanted time is 17:00 while the line holds only a day, so the hour must not count.
  wanted.due = QDateTime(QDate(2024, 5, 1), QTime(17, 0), kParis);
  EXPECT_TRUE(VaultTasksWrite::complete(file, wanted, on(5, 1), kParis).has_value());

  // Matching keeps letter case, and a task without a due day does not match a dated line.
  const struct {
    const char* name;
    VaultTask wanted;
  } misses[] = {
      {"other case", VaultTask{u("café"), false, midnight(5, 1)}},
      {"no due", VaultTask{u("Café")}},
      {"other day", VaultTask{u("Café"), false, midnight(5, 2)}},
  };
  for (const auto& m : misses)
    EXPECT_FALSE(VaultTasksWrite::complete(file, m.wanted, on(5, 1), kParis).has_value()) << m.name;

  const auto starred =
      VaultTasksWrite::complete(u("* [ ] Starred\n"), VaultTask{u("Starred")}, on(5, 1), kParis);
  EXPECT_FALSE(starred.has_value());
}

TEST(VaultTasksWrite, UnsupportedRecurrenceIsReportedWithTheFileUnchanged) {
  const QString file = u("- [ ] Work 📅 2024-05-01 🔁 every weekday\r\n");
  VaultTask wanted{u("Work")};
  wanted.due = midnight(5, 1);
  const auto rewrite = VaultTasksWrite::complete(file, wanted, on(5, 1), kParis);
  // A value is present although nothing changed: the line was found, which differs from finding no
  // match.
  ASSERT_TRUE(rewrite.has_value());
  EXPECT_EQ(*rewrite, (VaultTasksWrite::Rewrite{file, 0, Change::unsupportedRecurrence(u("every weekday"))}));
}

// The vault service reads and writes the file's bytes: the byte-order mark,
// a U+FEFF inside a line, a noncharacter and every line end come back as they
// were, and only the completed line changes.
TEST(VaultTasksWrite, CompleteFileReplacesOnlyTheCompletedLinesBytes) {
  const QByteArray file =
      "\xEF\xBB\xBF# Courses\r\n"
      "- [ ] Pain\r\n"
      "caf\xC3\xA9 \xEF\xBB\xBF \xEF\xBF\xBE\n"
      "- [ ] Lait";
  // The byte-order mark and the odd characters on the next line must survive the trip through
  // QString, and the last line must not gain a line end.
  const auto second = VaultTasksWrite::completeFile(file, VaultTask{u("Pain")}, on(5, 1), kParis);
  const QByteArray ticked = "- [x] Pain \xE2\x9C\x85 2024-05-01\r\n";
  EXPECT_EQ(second,
            VaultTasksWrite::FileCompletion(VaultTasksWrite::FileRewrite{
                QByteArray(file).replace("- [ ] Pain\r\n", ticked), 1, Change::checked(u("2024-05-01"))}));

  // Here the mark stands right before the task; it must not hide the "- [ ]" from the matcher, nor
  // be lost.
  const QByteArray last = "\xEF\xBB\xBF- [ ] Lait\n- [ ] Pain";
  const auto first = VaultTasksWrite::completeFile(last, VaultTask{u("Lait")}, on(5, 1), kParis);
  ASSERT_TRUE(std::holds_alternative<VaultTasksWrite::FileRewrite>(first));
  EXPECT_EQ(std::get<VaultTasksWrite::FileRewrite>(first).contents,
            QByteArray("\xEF\xBB\xBF- [x] Lait \xE2\x9C\x85 2024-05-01\n- [ ] Pain"));

  EXPECT_EQ(VaultTasksWrite::completeFile(file, VaultTask{u("Beurre")}, on(5, 1), kParis),
            VaultTasksWrite::FileCompletion(VaultTasksWrite::NoMatchingLine{}));
}

TEST(VaultTasksWrite, AFileThatIsNotUtf8IsRefusedWhole) {
  const QByteArray file =
      "\xEF\xBB\xBF# Courses\n"
      "- [ ] Pain\n"
      "caf\xE9\n"
      "\xFF\xFE odd\n";
  // The good "Pain" line comes before the bad byte, yet nothing is rewritten. Line and byte offset
  // count from 0, the mark included: 3 + 10 + 11 + 3 = 27.
  EXPECT_EQ(VaultTasksWrite::completeFile(file, VaultTask{u("Pain")}, on(5, 1), kParis),
            VaultTasksWrite::FileCompletion(VaultTasksWrite::NotUtf8{2, 27}));
  EXPECT_EQ(VaultTasksWrite::fileText("ok\n\xFF\xFE"),
            (std::variant<QString, VaultTasksWrite::NotUtf8>(VaultTasksWrite::NotUtf8{1, 3})));
  // Only the first mark is taken off; a second one is text. The literal is split because "\xBFa"
  // would read as one longer hex escape.
  EXPECT_EQ(VaultTasksWrite::fileText("\xEF\xBB\xBF\xEF\xBB\xBF"
                                      "a"),
            (std::variant<QString, VaultTasksWrite::NotUtf8>(QString(QChar(0xFEFF)) + u'a')));
}

}  // namespace
