// link-title, run as a separate program.
#include <gtest/gtest.h>

#include "tools/kelvara-dev/dev_run.h"

namespace {

TEST(LinkTitleCommand, TheChipsTextsFromTheLinkAndAGivenTitle) {
  const QString report = QStringLiteral("https://www.example.com/files/mon-rapport-final.pdf");
  const struct {
    QStringList arguments;
    QByteArray out;
  } cases[] = {
      {{report}, R"({"badge":"E","host":"example.com","title":"mon rapport final"})"},
      {{QStringLiteral("--metadata-title"), QStringLiteral("  Rapport annuel  "), report},
       R"({"badge":"E","host":"example.com","title":"Rapport annuel"})"},
      {{QStringLiteral("--metadata-title"), QStringLiteral(" "), report},
       R"({"badge":"E","host":"example.com","title":"mon rapport final"})"},
      {{QStringLiteral("https://www.google.com/")},
       R"({"badge":"G","host":"google.com","title":"Google Calendar"})"},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome r = dev_run::run(QStringList{QStringLiteral("link-title")} + c.arguments);
    EXPECT_EQ(r.status, 0) << r.err.constData();
    EXPECT_EQ(r.out, c.out + "\n") << c.arguments.join(u' ').toStdString();
  }
  // Both a missing link and a text that is not a web address are refused.
  EXPECT_EQ(dev_run::run({QStringLiteral("link-title")}).status, 1);
  EXPECT_EQ(dev_run::run({QStringLiteral("link-title"), QStringLiteral("pas/une/adresse")}).status, 1);
}

}  // namespace
