// inline-markdown, run as a separate program.
#include <gtest/gtest.h>

#include "tools/kelvara-dev/dev_run.h"

TEST(InlineMarkdownCommand, PrintsEachRunWithOnlyTheFormatsItCarries) {
  // A format that does not apply has no key at all, rather than false. The line feed ending the
  // second input comes back as its own run, so input is not trimmed. In the third, nested markers
  // collapse into one run carrying all four formats, and the quote in the link is escaped for
  // JSON.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", "[]\n"},
      {"un **mot** et `x`\n", "[{\"text\":\"un \"},{\"text\":\"mot\",\"strong\":true},{\"text\":\" et \"},"
                              "{\"text\":\"x\",\"code\":true},{\"text\":\"\\n\"}]\n"},
      {"***~~[é](https://e.org/\"q)~~***",
       "[{\"text\":\"é\",\"strong\":true,\"emphasis\":true,\"strike\":true,\"link\":\"https://e.org/\\\"q\"}]\n"},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome back = dev_run::run({"inline-markdown"}, c.in);
    EXPECT_EQ(back.status, 0) << back.err.toStdString();
    EXPECT_EQ(back.out, QByteArray(c.out)) << c.in;
  }
}
