// kingdom-route, run as a separate program.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "tools/kelvara-dev/dev_run.h"

namespace {

// The command name has to come first, because main takes the first argument as the command and
// reads the rest as options.
QStringList args(const QStringList& words) { return QStringList{QStringLiteral("kingdom-route")} + words; }

}  // namespace

TEST(KingdomRouteCommand, PrintsTheWalkAsPairsOrNull) {
  const dev_run::Outcome back = dev_run::run(args({"--from", "personal", "--to", "family"}));
  ASSERT_EQ(back.status, 0) << back.err.toStdString();
  const QJsonArray pairs = QJsonDocument::fromJson(back.out).array();
  // A null or unreadable output parses to an empty array, so the size check stops the test before
  // the first and last points are compared.
  ASSERT_EQ(pairs.size(), 16);
  EXPECT_EQ(pairs.first().toArray(), (QJsonArray{378, 263}));
  EXPECT_EQ(pairs.last().toArray(), (QJsonArray{373, 625}));
  // The raw bytes are checked too, since a parsed comparison would not notice added spaces or line
  // breaks.
  EXPECT_TRUE(back.out.startsWith("[[378,263],[385,296],")) << back.out.toStdString();

  // In the signal form, --signal-from and --signal-to stand in the place of --to.
  const dev_run::Outcome played =
      dev_run::run(args({"--from", "family", "--signal-from", "tickets", "--signal-to", "deadlines"}));
  ASSERT_EQ(played.status, 0) << played.err.toStdString();
  const QJsonArray walked = QJsonDocument::fromJson(played.out).array();
  ASSERT_EQ(walked.size(), 16);  // the family realm's own path, not the signal's
  EXPECT_EQ(walked.first().toArray(), (QJsonArray{376, 650}));
  EXPECT_EQ(walked.last().toArray(), (QJsonArray{1275, 236}));

  // Two known realms without a walk between them are an answer and not an error: status 0 and the
  // JSON null.
  const dev_run::Outcome none = dev_run::run(args({"--from", "family", "--to", "reminders"}));
  ASSERT_EQ(none.status, 0) << none.err.toStdString();
  EXPECT_EQ(none.out, "null\n");
}

TEST(KingdomRouteCommand, RefusesUnknownRealmsAndMixedForms) {
  // Status 2 goes with an unknown realm and an exact message; names are case-sensitive, so
  // "Personal" is refused, and an empty one is reported as such. Status 1 goes with options that
  // do not form a valid set, where a null error leaves the wording unchecked.
  const struct {
    QStringList words;
    int status;
    const char* error;
  } cases[] = {
      {{"--from", "castle", "--to", "family"}, 2, "unknown realm: castle\n"},
      {{"--from", "family", "--to", "Personal"}, 2, "unknown realm: Personal\n"},
      {{"--from", "family", "--signal-from", "tickets", "--signal-to", ""}, 2, "unknown realm: \n"},
      {{"--from", "family"}, 1, nullptr},
      {{"--from", "family", "--to", "personal", "--signal-to", "deadlines"}, 1, nullptr},
      {{"--to", "family"}, 1, nullptr},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome refused = dev_run::run(args(c.words));
    EXPECT_EQ(refused.status, c.status) << args(c.words).join(u' ').toStdString();
    EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
    if (c.error) {
      EXPECT_EQ(refused.err, c.error);
    }
  }
}
