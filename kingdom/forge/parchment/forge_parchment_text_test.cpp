// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextDocument>

#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/forge/parchment/forge_markdown_text.h"
#include "kingdom/forge/parchment/forge_parchment_comments.h"
#include "kingdom/forge/parchment/forge_parchment_description.h"
#include "kingdom/forge/parchment/testing/fake_parchment_owner.h"
#include "rules/core/loc.h"

namespace {

using Look = ForgeParchmentDescription::Look;

// Every comment built here has the same id; passing `std::nullopt` gives one without an author,
// since leaving the argument out means Léa.
LinearIssueComment comment(const char* body, std::optional<QString> author = QStringLiteral("Léa"),
                           std::optional<QDateTime> at = std::nullopt) {
  return {QStringLiteral("c"), QString::fromUtf8(body), std::move(author), std::move(at)};
}

ForgeMarkdownText* markdownIn(QWidget& widget) { return widget.findChild<ForgeMarkdownText*>(); }

// The characters of the text as shown, then each bold or linked stretch.
QStringList fragments(const ForgeMarkdownText& text) {
  // A plain stretch adds nothing, and one that is both bold and linked adds two entries, bold
  // first. Comparing the whole list therefore also shows that no other picture, bold stretch or
  // link slipped in.
  QStringList out;
  for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (format.isImageFormat()) out << QStringLiteral("IMAGE");
      if (format.fontWeight() >= QFont::Bold) out << QStringLiteral("bold:") + it.fragment().text();
      if (format.isAnchor()) out << QStringLiteral("link:") + format.anchorHref();
    }
  return out;
}

// A description with visible characters wins even while loading. The loading line shows only when
// there is no comment and no attachment either; once one of them is there, a missing description
// counts as empty.
TEST(ForgeParchmentDescription, ChoosesTheTextTheLoadingLineOrTheEmptySentence) {
  const struct {
    const char* what;
    const char* description;
    bool loading;
    bool comment;
    bool attachment;
    Look look;
    const char* text;
  } cases[] = {
      {"blanks only, not loading", " \t\n \n", false, false, false, Look::empty, ""},
      {"blanks only, loading", " \t\n", true, false, false, Look::loading, ""},
      {"absent, loading with a comment", nullptr, true, true, false, Look::empty, ""},
      {"absent, loading with an attachment", nullptr, true, false, true, Look::empty, ""},
      {"present while loading", "Texte", true, false, false, Look::text, "Texte"},
      {"outer blank lines go, inner stay", "\n\n  Un\n\nDeux \n\n", false, false, false, Look::text, "Un\n\nDeux"},
  };
  for (const auto& c : cases) {
    LinearIssue issue;
    if (c.description) issue.description = QString::fromUtf8(c.description);
    if (c.comment) issue.comments = {comment("Vu")};
    if (c.attachment) issue.attachments = {{QStringLiteral("a"), QStringLiteral("x.pdf"), QUrl(QStringLiteral("https://e.org/x.pdf"))}};
    EXPECT_EQ(ForgeParchmentDescription::content(issue, c.loading),
              (ForgeParchmentDescription::Content{c.look, QString::fromUtf8(c.text)}))
        << c.what;
  }
}

TEST(ForgeParchmentDescription, SaysWhatItShowsInTheAppLanguage) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  const struct {
    bool loading;
    const char* sentence;
  } cases[] = {{true, "Chargement du ticket Linear…"}, {false, "Aucune description dans Linear."}};
  for (const auto& c : cases) {
    ForgeParchmentDescription block(LinearIssue{}, c.loading, nullptr);
    QStringList texts;
    // Collecting every themed text, rather than looking for the sentence, shows that nothing else
    // is written beside it.
    for (ThemedText* text : block.findChildren<ThemedText*>()) texts << text->text();
    EXPECT_EQ(texts, QStringList{QString::fromUtf8(c.sentence)});
  }
}

TEST(ForgeParchmentDescription, ShowsMarkdownAsFormatsAndEverythingElseAsWritten) {
  FakeParchmentOwner owner;
  LinearIssue issue;
  issue.description = QStringLiteral("# Titre\nun **mot** et [site](https://example.org)\n<img src=\"http://10.0.0.1/a.png\">");
  ForgeParchmentDescription block(issue, false, &owner.opener);
  ForgeMarkdownText* text = markdownIn(block);
  ASSERT_NE(text, nullptr);
  // Bold marks and links turn into formats, while the heading sign and the HTML tag stay as typed
  // characters. The fragments hold no IMAGE, so the tag made no picture, and the owner was asked
  // for none.
  EXPECT_EQ(text->document()->toPlainText(),
            QStringLiteral("# Titre\nun mot et site\n<img src=\"http://10.0.0.1/a.png\">"));
  EXPECT_EQ(fragments(*text), (QStringList{"bold:mot", "link:https://example.org"}));
  EXPECT_EQ(owner.fetches, 0);
}

// A task list as Linear writes it: the empty box keeps a space the face
// draws wide enough to read ("[ ]", not "[]"), and copies as typed.
TEST(ForgeMarkdownText, AnEmptyTaskBoxReadsAsABoxAndCopiesAsTyped) {
  const QString typed = QStringLiteral("Étapes :\n- [ ] reproduire\n- [x] lire les journaux");
  ForgeMarkdownText text(typed, Theme::body(13), Theme::text, 2, nullptr);
  // Only the empty box changes: its space becomes U+2007, a space as wide as a digit.
  EXPECT_EQ(text.document()->toPlainText(),
            QStringLiteral("Étapes :\n- [\u2007] reproduire\n- [x] lire les journaux"));
  // The same font as the text is given, since the widths of another face would prove nothing here.
  const QFontMetricsF metrics(Theme::body(13));
  EXPECT_GE(metrics.horizontalAdvance(QStringLiteral("[\u2007]")),
            metrics.horizontalAdvance(QStringLiteral("[x]")));
  // Selecting all must give back the ordinary space, not the wide one the document holds.
  QTest::keyClick(&text, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(text.selectedText(), typed);
}

TEST(ForgeMarkdownText, OpensOnlyTheLinksTheOpenerAllows) {
  FakeParchmentOwner owner;
  const struct {
    const char* source;
    bool opens;
  } cases[] = {
      {"[site](https://example.org)", true},
      {"[x](file:///etc/passwd)", false},
      {"[x](javascript:alert(1))", false},
      {"[x](inconnu:truc)", false},
  };
  for (const auto& c : cases) {
    ForgeMarkdownText text(QString::fromUtf8(c.source), QFont(), {}, 0, &owner.opener);
    const QStringList shown = fragments(text);
    // A refused address still renders as one link, so the refusal comes when the link is
    // activated, not when the text is read.
    ASSERT_EQ(shown.size(), 1) << c.source;
    // The opener is shared by all the cases and its list keeps growing, so each case looks at the
    // difference.
    const qsizetype before = owner.opener.opened().size();
    // Drops the five characters of "link:" to get the bare address.
    text.activateLink(shown[0].mid(5));
    EXPECT_EQ(owner.opener.opened().size() - before, c.opens ? 1 : 0) << c.source;
  }
  ForgeMarkdownText text(QStringLiteral("x"), QFont(), {}, 0, &owner.opener);
  // Asked for a local image, the document gives back no data, so a file on disk does not become a
  // picture this way.
  EXPECT_FALSE(text.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/passwd"))).isValid());
}

TEST(ForgeMarkdownText, AClickOnALinkOpensItADragSelectsInstead) {
  FakeParchmentOwner owner;
  ForgeMarkdownText text(QStringLiteral("[site](https://example.org) et la suite"), QFont(), {}, 0, &owner.opener);
  text.resize(400, text.heightForWidth(400));
  // Near the left edge, at half the height of the only line, so inside the word "site".
  const QPointF onLink(5, text.height() / 2.0);
  const auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    // `held` is the set of buttons down once the event has happened: a release passes none,
    // although the left button caused it.
    QMouseEvent event(type, at, at, Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&text, &event);
  };
  mouse(QEvent::MouseButtonPress, onLink, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, onLink, Qt::NoButton);
  EXPECT_EQ(owner.opener.opened(), QList<QUrl>{QUrl(QStringLiteral("https://example.org"))});

  mouse(QEvent::MouseButtonPress, onLink, Qt::LeftButton);
  mouse(QEvent::MouseMove, QPointF(390, text.height() / 2.0), Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, QPointF(390, text.height() / 2.0), Qt::NoButton);
  EXPECT_EQ(owner.opener.opened().size(), 1);
  // The press at x = 5 falls past the middle of the first letter, so the selection starts with the
  // second. The count above stays at 1 because a release after a drag opens nothing.
  EXPECT_TRUE(text.selectedText().startsWith(QStringLiteral("ite et la suite"))) << text.selectedText().toStdString();
}

TEST(ForgeParchmentComments, ScrollsFromSixCommentsOn) {
  for (int count : {5, 6}) {
    // Five comments are laid out directly, six go into a scroll area of limited height; every
    // comment gets its card in both cases, although all share one id.
    QList<LinearIssueComment> comments;
    for (int i = 0; i < count; ++i) comments.append(comment("Un commentaire"));
    ForgeParchmentComments list(comments, nullptr);
    list.resize(600, 900);
    EXPECT_EQ(list.cards().size(), count);
    if (count < ForgeParchmentComments::kScrollFrom) {
      EXPECT_EQ(list.scrollArea(), nullptr);
      continue;
    }
    ASSERT_NE(list.scrollArea(), nullptr);
    EXPECT_LE(list.scrollArea()->maximumHeight(), 622);
    EXPECT_EQ(list.scrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  }
}

TEST(ForgeParchmentComments, ACardShowsItsAuthorItsDateAndItsWholeText) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  // 13:05 UTC is 14:05 in Paris in early March, before summer time; the checks leave open what
  // stands between the day and the hour.
  const QDateTime at(QDate(2025, 3, 5), QTime(13, 5), QTimeZone::utc());
  EXPECT_EQ(ForgeParchmentComments::authorText(comment("x", std::nullopt)), QStringLiteral("Linear"));
  const QString date = ForgeParchmentComments::dateText(at, QTimeZone("Europe/Paris"));
  EXPECT_TRUE(date.startsWith(QStringLiteral("05/03/2025"))) << date.toStdString();
  EXPECT_TRUE(date.contains(QStringLiteral("14:05"))) << date.toStdString();

  ForgeParchmentComments undated({comment("**mot**", std::nullopt)}, nullptr);
  QStringList header;
  for (ThemedText* text : undated.findChildren<ThemedText*>()) header << text->text();
  // Without a date the author stands alone, with no empty text kept in the date's place.
  EXPECT_EQ(header, QStringList{"Linear"});
  EXPECT_EQ(fragments(*markdownIn(undated)), QStringList{"bold:mot"});

  // 1,600 characters in a narrow card: the body must ask for more than 20 lines of height, so a
  // long comment is not cut short.
  ForgeParchmentComments wordy({comment(QByteArray("mot ").repeated(400).constData())}, nullptr);
  wordy.resize(300, 100);
  ForgeMarkdownText* body = markdownIn(wordy);
  const int lineHeight = QFontMetrics(body->document()->defaultFont()).height();
  EXPECT_GT(body->heightForWidth(280), 20 * lineHeight);
}

}  // namespace
