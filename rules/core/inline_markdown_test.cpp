/*
 * Checks runs() by flattening its result into one readable string and comparing that with a table
 * of expected strings. The first test fixes how spans, nesting, links, escapes and unclosed
 * markers are read. The second feeds long repetitions of opening markers and looks only at the
 * text that comes back.
 */
#include "rules/core/inline_markdown.h"

#include <gtest/gtest.h>

namespace {

// Runs written as "text{flags}" joined by "|": S strong, E emphasis, X struck,
// C code, L:target a link.
QString describe(const QList<InlineMarkdown::Run>& runs) {
  // Builds one part per run, with the flags in the fixed order S, E, X, C, L, so a strong link to
  // t reads "label{SL:t}". Separators and braces inside the text are not escaped.
  QStringList parts;
  for (const InlineMarkdown::Run& run : runs) {
    QString flags;
    if (run.strong) flags += u'S';
    if (run.emphasis) flags += u'E';
    if (run.strike) flags += u'X';
    if (run.code) flags += u'C';
    if (run.link) flags += QStringLiteral("L:") + *run.link;
    // A run without formatting is written bare, so "un **mot** fort" becomes "un |mot{S}| fort"
    // and the spaces stay with the plain runs.
    parts.append(flags.isEmpty() ? run.text : run.text + u'{' + flags + u'}');
  }
  return parts.join(u'|');
}

TEST(InlineMarkdown, ReadsTheSpansInsideALineAndLeavesTheRestAsWritten) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"un **mot** fort", "un |mot{S}| fort"},
      {"un *mot* et _un autre_", "un |mot{E}| et |un autre{E}"},
      {"***les deux***", "les deux{SE}"},
      {"**gras *et penché***", "gras {S}|et penché{SE}"},
      {"~~barré~~ ~5 min ~~~non~~~", "barré{X}| ~5 min ~~~non~~~"},
      {"du `code **brut**` ici", "du |code **brut**{C}| ici"},
      {"`` a ` b ``", "a ` b{C}"},
      {"[site](https://example.org)", "site{L:https://example.org}"},
      {"[**fort**](https://e.org/a_(b)) après", "fort{SL:https://e.org/a_(b)}| après"},
      {"**[lien](https://e.org)**", "lien{SL:https://e.org}"},
      {"[titré](https://e.org \"Titre\")", "titré{L:https://e.org}"},
      {"[pointu](<https://e.org/a b>)", "pointu{L:https://e.org/a b}"},
      {"[vide](https://e.org", "[vide](https://e.org"},
      {"[sans cible]", "[sans cible]"},
      {"![capture](https://e.org/a.png)", "![capture](https://e.org/a.png)"},
      {"\\*pas penché\\*", "*pas penché*"},
      {"snake_case_name et 2 * 3 * 4", "snake_case_name et 2 * 3 * 4"},
      {"**non fermé", "**non fermé"},
      {"`non fermé", "`non fermé"},
      {"# Titre\n- puce\n> citation", "# Titre\n- puce\n> citation"},
      {"<img src=\"http://10.0.0.1/a.png\">", "<img src=\"http://10.0.0.1/a.png\">"},
      {"ligne  1\n\n  ligne 2 ", "ligne  1\n\n  ligne 2 "},
      {"*penché\nsur deux lignes*", "penché\nsur deux lignes{E}"},
  };
  // The strings go through fromUtf8() because the table holds accented letters; the input is
  // printed on failure to tell which row broke.
  for (const auto& c : cases)
    EXPECT_EQ(describe(InlineMarkdown::runs(QString::fromUtf8(c.in))), QString::fromUtf8(c.out)) << c.in;
}

TEST(InlineMarkdown, KeepsEveryCharacterOfHostileText) {
  // Whatever is not markup comes out unchanged: nothing is lost or doubled.
  const struct {
    const char* unit;
    const char* plain;  // what one unit reads as
  } cases[] = {
      {"[[[", "[[["},
      {"](", "]("},
      {"[a](", "[a]("},
      {"** ", "** "},
  };
  for (const auto& c : cases) {
    // 500 copies leave up to 1,500 brackets open at once, with nothing that closes them.
    const QString text = QString::fromUtf8(c.unit).repeated(500);
    // Joining drops the flags and the run boundaries, so this test does not depend on how the text
    // was split.
    QString joined;
    for (const InlineMarkdown::Run& run : InlineMarkdown::runs(text)) joined += run.text;
    EXPECT_EQ(joined, QString::fromUtf8(c.plain).repeated(500)) << c.unit;
  }
}

}  // namespace
