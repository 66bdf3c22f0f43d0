/*
 * Pins each of the eight documents by its opening words, its number of lines and its size in UTF-8
 * bytes, so that a stray edit of the text shows up as a wrong number. The same loop checks the
 * layout line by line, and a last comparison holds the two update mutations to one shared
 * selection of issue fields.
 */
#include "services/linear/linear_graphql_documents.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using namespace LinearGraphQLDocuments;

TEST(LinearGraphQLDocuments, HaveTheirLinesAndBytes) {
  const struct {
    const QString& text;
    const char* operation;
    qsizetype lines;
    qsizetype bytes;
  } documents[] = {
      {viewer(), "query KelvaraLinearViewer {", 6, 60},
      {issueTeams(), "query KelvaraLinearIssueTeams(", 14, 202},
      {teamOpenIssues(), "query KelvaraLinearTeamOpenIssues(", 19, 443},
      {teams(), "query KelvaraLinearTeams {", 17, 399},
      {issueDetail(), "query KelvaraLinearIssueDetail(", 37, 708},
      {updateIssueState(), "mutation KelvaraUpdateIssueState(", 40, 860},
      {updateIssueAssignee(), "mutation KelvaraUpdateIssueAssignee(", 40, 871},
      {createComment(), "mutation KelvaraCreateComment(", 5, 111},
  };
  for (const auto& d : documents) {
    // split() keeps empty pieces, so a line feed after the last brace would add an empty last line
    // and fail both the count and the check for "}".
    const QStringList lines = d.text.split(QLatin1Char('\n'));
    EXPECT_TRUE(d.text.startsWith(QString::fromLatin1(d.operation))) << d.operation;
    EXPECT_EQ(lines.size(), d.lines) << d.operation;
    EXPECT_EQ(d.text.toUtf8().size(), d.bytes) << d.operation;
    EXPECT_EQ(lines.last(), QStringLiteral("}")) << d.operation;
    for (const QString& line : lines) {
      // trimmed() cuts both ends, so the difference is the indent only when nothing trails: four
      // spaces and "id" give 6 - 2 = 4. The check for a trailing space below covers the other end.
      const qsizetype indent = line.size() - line.trimmed().size();
      EXPECT_TRUE(indent % 2 == 0 && !line.endsWith(QLatin1Char(' ')) && !line.contains(QLatin1Char('\t')))
          << d.operation << " " << qPrintable(line);
    }
  }
  // The two updates read the same issue back.
  EXPECT_EQ(updateIssueState().split(QLatin1Char('\n')).mid(2),
            updateIssueAssignee().split(QLatin1Char('\n')).mid(2));
}

}  // namespace
