/*
 * Holds extract() to a slow but plain reference on random texts, then feeds it long unclosed
 * input. The reference runs three regular expressions in extract()'s own order and passes each
 * match through the same normalizedCandidate() and isLikelyImage(), so a difference points to the
 * scanning and not to the clean-up.
 */
#include "rules/calendar/image_references.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <random>

namespace {

using namespace ImageReferences;

QStringList addresses(const QList<QUrl>& urls) {
  QStringList out;
  for (const QUrl& u : urls) out.append(u.toString(QUrl::FullyEncoded));
  return out;
}

// The scanners of markdown and HTML images stand in for two regular
// expressions that take quadratic time on hostile notes: on random texts
// built from the characters that matter, both give the same addresses.
TEST(ImageReferences, TheScannersAgreeWithTheirExpressions) {
  const QRegularExpression::PatternOptions options =
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;
  // The order is part of the result: addresses are compared as a list, Markdown first, then HTML,
  // then bare. The first two expressions capture the address in group 1; for the third the whole
  // match is the address.
  const QList<QRegularExpression> patterns = {
      QRegularExpression(
          QStringLiteral(
              R"re(!\[[^\]]*\]\(\s*(<[^>]+>|[^\s)]+)(?:\s+(?:"[^"]*"|'[^']*'|\([^)]*\)))?\s*\))re"),
          options),
      QRegularExpression(QStringLiteral(R"re(<img\b[^>]*\bsrc\s*=\s*["']([^"']+)["'][^>]*>)re"), options),
      QRegularExpression(QStringLiteral(R"re(https?://[^\s<>)"']+)re"), options),
  };
  const auto expected = [&](const QString& notes) {
    QList<QUrl> out;
    for (int i = 0; i < patterns.size(); ++i) {
      for (auto it = patterns[i].globalMatch(notes); it.hasNext();) {
        const auto m = it.next();
        const auto candidate = normalizedCandidate(i < 2 ? m.captured(1) : m.captured(0));
        if (!candidate || (i == 2 && !isLikelyImage(*candidate))) continue;
        out.append(*candidate);
      }
    }
    return out;
  };
  // The near misses matter as much as the real pieces: "xsrc=" has no word boundary before src,
  // and "srcset" has letters between src and any "=".
  const QStringList pieces = {
      "![",    "]",     "](",        "(",          ")",     "<",    ">",      " ",
      "\n",    "\"",    "'",         "a",          "b.png", "<img", "<IMG ",  "src",
      " src=", "xsrc=", " SRC = \"", "src='c.png", "=",     "x",    "srcset", "https://x.example/p.png"};
  // A fixed seed and plain remainders draw the same texts on each run, so a failing round can be
  // repeated.
  std::mt19937 draw(20251217);
  for (int round = 0; round < 20000; ++round) {
    QString notes;
    const int length = int(draw() % 32);
    for (int i = 0; i < length; ++i) notes += pieces[int(draw() % pieces.size())];
    ASSERT_EQ(addresses(extract(notes)).join(u' '), addresses(expected(notes)).join(u' '))
        << notes.toStdString();
  }
}

TEST(ImageReferences, HostileTextTakesOnePass) {
  // Quadratic scanners would take minutes here; these take milliseconds.
  for (const QString& piece : {QStringLiteral("!["), QStringLiteral("![a](<"), QStringLiteral("<img src=\"x"),
                               QStringLiteral("![](a \""), QStringLiteral("<img ")}) {
    const QString hostile = piece.repeated(200000 / piece.size());
    // None of the pieces holds a ">" or a ")", so no image is ever completed here.
    EXPECT_TRUE(extract(hostile).size() <= 1) << piece.toStdString();
  }
}

}  // namespace
