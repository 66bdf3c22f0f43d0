/*
 * Sends requests through the test bed's channel to canned answers and checks that each ends as a
 * body or as a BackendHttpError. The helper folds both endings into one Outcome, so the table loop
 * can assert on either without a try block of its own.
 */
#include "services/backend/backend_status.h"

#include <gtest/gtest.h>

#include <optional>

#include "services/testing/standin_test_bed.h"

namespace {

// Once perform returns, exactly one of body and status is set.
struct Outcome {
  std::optional<QByteArray> body;  // on success
  std::optional<int> status;       // of the BackendHttpError
  QString message, description;
};

// Catches BackendHttpError only: another exception, such as a transport failure, escapes and fails
// the test.
Outcome perform(StandinTestBed& bed, const QString& path) {
  BackendRequest request;
  request.path = BackendPath(path);
  Outcome out;
  try {
    out.body = finish(bed.channel.perform(std::move(request)));
  } catch (const BackendHttpError& e) {
    out.status = e.status();
    out.message = e.message();
    out.description = e.description();
  }
  return out;
}

TEST(BackendStatus, PassesTwoHundredsAndTurnsEverythingElseIntoTheHttpError) {
  StandinTestBed bed;
  // A second listening server gives the 302 case a target that could really be reached.
  BackendStandin elsewhere;
  ASSERT_TRUE(elsewhere.listen());
  QUrl moved = elsewhere.root();
  moved.setPath(QStringLiteral("/api/take"));

  const struct {
    const char* path;
    StandinAnswer answer;
    const char* body;  // nullptr: fails
    int status;
    const char* description;
  } cases[] = {
      {"/no-content", StandinAnswer::empty(204), "", 0, nullptr},
      {"/edge", StandinAnswer::text(299, "ok", "text/plain"), "ok", 0, nullptr},
      {"/multiple", StandinAnswer::empty(300), nullptr, 300, "Backend Kelvara HTTP 300 (300)"},
      {"/moved", StandinAnswer::redirect(302, moved), nullptr, 302, "Backend Kelvara HTTP 302 (302)"},
      {"/key", StandinAnswer::json(401, QByteArray(R"({"error":"invalid key"})")), nullptr, 401,
       "invalid key (401)"},
      {"/crash", StandinAnswer::text(500, "<html><body>Oups</body></html>", "text/html"), nullptr, 500,
       "Backend Kelvara HTTP 500 (500)"},
      {"/empty-error", StandinAnswer::json(400, QByteArray(R"({"error":""})")), nullptr, 400, " (400)"},
      {"/odd-error", StandinAnswer::json(422, QByteArray(R"({"error":42})")), nullptr, 422,
       "Backend Kelvara HTTP 422 (422)"},
  };
  for (const auto& c : cases) {
    const QString path = QString::fromLatin1(c.path);
    bed.standin.answer("GET", path, c.answer);
    const Outcome out = perform(bed, path);
    // A null body marks a failing case; "" is a success with an empty body, as for the 204.
    if (c.body) {
      ASSERT_TRUE(out.body) << c.path << ": " << out.description.toStdString();
      EXPECT_EQ(*out.body, QByteArray(c.body)) << c.path;
    } else {
      EXPECT_FALSE(out.body) << c.path;
      // An unset status equals no number, so a missing exception fails here as well.
      EXPECT_EQ(out.status, c.status) << c.path;
      // The description is the message followed by the status: "invalid key" with 401 gives
      // "invalid key (401)", and an empty message leaves " (400)".
      EXPECT_EQ(out.description, QString::fromLatin1(c.description)) << c.path;
    }
  }
  EXPECT_TRUE(elsewhere.log().isEmpty()) << "a redirect was followed with the key";
}

}  // namespace
