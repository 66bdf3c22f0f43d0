/*
 * Pins the word-level readers of QuickParse with tables of typed text and the expected result. The
 * tables climb from folding a word, through the clock, number and numeric date readers, to
 * parseDateTokens, which needs both the typed words and their folded forms. Literals pass through
 * text() as UTF-8, and clock results are compared as strings through show(). Checks inside the
 * table loops stream their input, so a failing row names itself.
 */
#include <gtest/gtest.h>

#include "rules/calendar/quick_parse.h"

using QuickParse::ClockTime;
using QuickParse::DateTokens;
using QuickParse::NumericDate;

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Minutes are not padded, so "9h5" and "9h05" both show as "9:5"; expected values in the tables
// must be written the same way. An empty result shows as "none".
std::string show(const std::optional<ClockTime>& t) {
  return t ? std::to_string(t->hour) + ":" + std::to_string(t->minute) : "none";
}

}  // namespace

TEST(QuickParseWords, NormalisationFoldsAccentsAndKeepsLettersAndDigits) {
  // Separators vanish while digits stay, so "14:30" folds to "1430" and can no longer be told from
  // a number. The mathematical capital and the ligature come out unchanged, which shows that
  // folding removes accents without replacing compatibility characters.
  const std::pair<const char*, const char*> cases[] = {
      {"Aujourd'hui", "aujourdhui"},
      {"à", "a"},
      {"14:30", "1430"},
      {"après-midi", "apresmidi"},
      {"1er", "1er"},
      {"ÉTÉ,", "ete"},
      {"Jusqu’à", "jusqua"},
      {"Δεκ.", "δεκ"},
      {"🎉", ""},
      {"Léa", "lea"},
      // Beyond the BMP, a dotted capital and a ligature.
      {"𝐀lpha-𝟗", "𝐀lpha𝟗"},
      {"İzmir", "izmir"},
      {"ﬁn", "ﬁn"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(QuickParse::norm(text(in)), text(out)) << in;
  // A lone surrogate is no character.
  EXPECT_EQ(QuickParse::norm(QString(QChar(0xD800)) + QStringLiteral("ab") + QChar(0xDC00)),
            QStringLiteral("ab"));
  // Unlike norm, cleanTime must keep the colon inside the time; just the punctuation around it
  // goes, and the H is lowered.
  EXPECT_EQ(QuickParse::cleanTime(text("(9:15)")), text("9:15"));
  EXPECT_EQ(QuickParse::cleanTime(text("14H30,")), text("14h30"));
}

TEST(QuickParseWords, ClockAndTimeReaders) {
  // The hour before the h is required and the minutes after it are optional, with one or two
  // digits. Hours end at 23 and minutes at 59, so "24h" and "9h60" give nothing.
  const std::pair<const char*, const char*> clock[] = {
      {"14h", "14:0"}, {"23h59", "23:59"}, {"9h5", "9:5"},      {"9h05", "9:5"},  {"24h", "none"},
      {"h30", "none"}, {"9h300", "none"},  {"14h-16h", "none"}, {"9h60", "none"}, {"-1h", "none"},
  };
  for (const auto& [in, out] : clock) EXPECT_EQ(show(QuickParse::parseClock(text(in))), out) << in;

  // A dot separates hours and minutes only when am or pm follows: "12.30pm" is read and "9.30" is
  // not. The suffix demands an hour from 1 to 12: "1pm" is 1 + 12 = 13, "12am" is 0, "12pm" stays
  // 12, and "0pm" and "13pm" are refused.
  const std::pair<const char*, const char*> time[] = {
      {"14:5", "14:5"},   {"24:00", "none"}, {":30", "none"},     {"12.30pm", "12:30"}, {"9:75am", "none"},
      {"noon", "12:0"},   {"minuit", "0:0"}, {"9am", "9:0"},      {"12am", "0:0"},      {"12pm", "12:0"},
      {"1pm", "13:0"},    {"0pm", "none"},   {"13pm", "none"},    {"2:30pm", "14:30"},  {"7.15am", "7:15"},
      {"14h30", "14:30"}, {"+9:05", "9:5"},  {"9:30:00", "none"}, {"pm", "none"},       {"9.30", "none"},
  };
  for (const auto& [in, out] : time) EXPECT_EQ(show(QuickParse::parseTime(text(in))), out) << in;
}

TEST(QuickParseWords, NumberReaders) {
  EXPECT_EQ(QuickParse::parseMinSuffix(u"45min"), 45);
  EXPECT_EQ(QuickParse::parseMinSuffix(u"90minutes"), 90);
  EXPECT_EQ(QuickParse::parseMinSuffix(u"5mn"), 5);
  EXPECT_FALSE(QuickParse::parseMinSuffix(u"min"));
  // Twenty nines do not fit in 64 bits; the reader must answer nothing rather than a wrapped
  // number.
  EXPECT_FALSE(QuickParse::parseMinSuffix(u"99999999999999999999min"));

  // dayNumber does not check the range of a day: 32 comes back as it is, and it is parseDateTokens
  // that refuses "le 32".
  EXPECT_EQ(QuickParse::dayNumber(u"32"), 32);
  EXPECT_EQ(QuickParse::dayNumber(u"2nd"), 2);
  EXPECT_EQ(QuickParse::dayNumber(u"21st"), 21);
  EXPECT_FALSE(QuickParse::dayNumber(u"1er"));
  EXPECT_FALSE(QuickParse::dayNumber(u"-3"));

  // Days count from Sunday = 1, which makes Tuesday 3 and Monday 2. A plural s is ignored, but "s"
  // alone must not match a day.
  EXPECT_EQ(QuickParse::weekday(text("mardis")), 3);
  EXPECT_EQ(QuickParse::weekday(text("mondays")), 2);
  EXPECT_FALSE(QuickParse::weekday(text("s")));
}

TEST(QuickParseWords, NumericDatesAreDayThenMonth) {
  // The order is fixed, not guessed: "03/04" is 3 April, and "1/13" is refused although it would
  // be a date with the month first. Years of one or two digits count from 2000, so 24 gives 2024
  // and 0 gives 2000.
  const std::pair<const char*, std::optional<NumericDate>> cases[] = {
      {"15/03,", NumericDate{15, 3, std::nullopt}},
      {"(15.3)", NumericDate{15, 3, std::nullopt}},
      {"03/04", NumericDate{3, 4, std::nullopt}},
      {"25/12/24", NumericDate{25, 12, 2024}},
      {"1.2.0", NumericDate{1, 2, 2000}},
      {"15-03-2026", NumericDate{15, 3, 2026}},
      {"2025-03-15", std::nullopt},
      {"1/13", std::nullopt},
      {"15", std::nullopt},
      {"1/2/3/4", std::nullopt},
      {"a/b", std::nullopt},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(QuickParse::numericDate(text(in)), out) << in;
}

TEST(QuickParseWords, StopWordsEndNameRuns) {
  for (const char* w :
       {"14h", "15min", "et", "demain", "mars", "lundis", "chez", "soir", "dans", "rappel", "tous"}) {
    EXPECT_TRUE(QuickParse::isStop(text(w))) << w;
  }
  for (const char* w : {"avec", "le", "the", "paul", "avant", "semaine", "cette"}) {
    EXPECT_FALSE(QuickParse::isStop(text(w))) << w;
  }
  // isUntil expects the folded word, where "jusqu'au" has lost its apostrophe, and matches it
  // whole.
  EXPECT_TRUE(QuickParse::isUntil(u"jusquau"));
  EXPECT_TRUE(QuickParse::isUntil(u"till"));
  EXPECT_FALSE(QuickParse::isUntil(u"untill"));
}

TEST(QuickParseWords, DateTokensSupplyTheYearAndRollAWholeYear) {
  const QTimeZone paris("Europe/Paris");
  // The expected years hang on this date. 10 May is already past and moves to 2026, 10 June is
  // still ahead in 2025, and 20 May itself stays in 2025 because today counts as not past.
  const QDateTime now(QDate(2025, 5, 20), QTime(15, 0), paris);
  struct Case {
    const char* words;
    qsizetype start;
    std::optional<DateTokens> expected;
  };
  // The last number of DateTokens is how many words the date used: 3 for "le 10 mai", 1 for
  // "10/05". Without a month, the current one is taken, so "le 15" rolls to May 2026 and not to
  // June. A typed year is kept even when the date is past. The last row starts beyond the final
  // word and must find nothing.
  const Case cases[] = {
      {"10 mai", 0, DateTokens{2026, 5, 10, 2}},
      {"10 juin", 0, DateTokens{2025, 6, 10, 2}},
      {"10", 0, std::nullopt},  // a bare number is no date
      {"le 10 mai", 0, DateTokens{2026, 5, 10, 3}},
      {"le 25", 0, DateTokens{2025, 5, 25, 2}},
      {"le 15", 0, DateTokens{2026, 5, 15, 2}},
      {"du 20", 0, DateTokens{2025, 5, 20, 2}},
      {"15 mai 2025", 0, DateTokens{2025, 5, 15, 3}},
      {"march 15 2024 x", 0, DateTokens{2024, 3, 15, 3}},
      {"x april 3rd", 1, DateTokens{2026, 4, 3, 2}},
      {"10/05", 0, DateTokens{2026, 5, 10, 1}},
      {"10/05/25", 0, DateTokens{2025, 5, 10, 1}},
      {"le", 0, std::nullopt},
      {"le 32", 0, std::nullopt},
      {"mai", 0, std::nullopt},
      {"le 10", 2, std::nullopt},
  };
  for (const Case& c : cases) {
    const QStringList typed = text(c.words).split(u' ');
    QStringList normalised;
    // Both lists must stay aligned by index. Folding turns "10/05" into "1005", so the numeric
    // form can be recognised only in the typed word.
    for (const QString& w : typed) normalised.append(QuickParse::norm(w));
    EXPECT_EQ(QuickParse::parseDateTokens(typed, normalised, c.start, now, paris), c.expected) << c.words;
  }
}
