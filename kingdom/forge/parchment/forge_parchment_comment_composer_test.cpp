/*
 * Drives the composer against a fake owner that records the comments and can hold a send open
 * until told its result. The tests cover what is sent, how tall the field gets, what is locked
 * meanwhile, and a composer destroyed before the answer.
 */
#include "kingdom/forge/parchment/forge_parchment_comment_composer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "kingdom/forge/parchment/testing/fake_parchment_owner.h"

namespace {

LinearIssue commentedTicket() {
  LinearIssue issue;
  issue.id = QStringLiteral("i1");
  return issue;
}

// A null `sent` means that nothing may reach the owner and the draft must stay as typed, blanks
// included.
TEST(ForgeParchmentCommentComposer, SendsTheTrimmedDraftOnlyWhenThereIsOne) {
  const struct {
    const char* draft;
    bool ready;
    const char* sent;
  } cases[] = {
      {"", false, nullptr},
      {" \n\t \n", false, nullptr},
      {" bonjour ", true, "bonjour"},
      {"\nligne 1\n\nligne 2\n", true, "ligne 1\n\nligne 2"},
  };
  for (const auto& c : cases) {
    FakeParchmentOwner owner;
    ForgeParchmentCommentComposer composer(commentedTicket(), &owner);
    composer.field()->setPlainText(QString::fromUtf8(c.draft));
    EXPECT_EQ(composer.sendButton()->isEnabled(), c.ready) << c.draft;
    // Called directly even where the button is disabled, so the blank drafts test the guard inside
    // send() itself.
    composer.send();
    FakeParchmentOwner::settle();
    EXPECT_EQ(owner.comments, c.sent ? QStringList{QString::fromUtf8(c.sent)} : QStringList()) << c.draft;
    EXPECT_EQ(composer.field()->toPlainText(), c.sent ? QString() : QString::fromUtf8(c.draft));
  }
}

TEST(ForgeParchmentCommentComposer, ShowsAtMostFiveLines) {
  FakeParchmentOwner owner;
  ForgeParchmentCommentComposer composer(commentedTicket(), &owner);
  composer.field()->setPlainText(QStringLiteral("a\nb"));
  EXPECT_EQ(composer.shownLines(), 2);
  const int twoLines = composer.field()->height();
  // Eight lines are capped at five, still taller than the two measured before.
  composer.field()->setPlainText(QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh"));
  EXPECT_EQ(composer.shownLines(), ForgeParchmentCommentComposer::kMostLines);
  EXPECT_GT(composer.field()->height(), twoLines);
}

TEST(ForgeParchmentCommentComposer, LocksWhileSendingAndKeepsTheDraftWhenLinearRefuses) {
  FakeParchmentOwner owner;
  owner.holdSends = true;
  ForgeParchmentCommentComposer composer(commentedTicket(), &owner);
  composer.field()->setPlainText(QStringLiteral(" oups "));
  composer.sendButton()->click();
  EXPECT_TRUE(composer.isSending());
  EXPECT_FALSE(composer.field()->isEnabled());
  EXPECT_FALSE(composer.sendButton()->isEnabled());
  const QList<QWidget*> turning = composer.sendButton()->findChildren<QWidget*>();
  // The busy mark is the button's only child widget; the assertion also protects the index used
  // below.
  ASSERT_EQ(turning.size(), 1);
  // The composer is never shown here, so isVisible() would be false in any case.
  EXPECT_FALSE(turning[0]->isHidden());
  composer.send();  // a second press while the first goes
  // Still one entry: the second call was dropped, not queued.
  EXPECT_EQ(owner.comments, QStringList{"oups"});

  owner.finishSend(false);
  EXPECT_FALSE(composer.isSending());
  EXPECT_TRUE(composer.field()->isEnabled());
  EXPECT_FALSE(composer.field()->isReadOnly());
  EXPECT_TRUE(composer.sendButton()->isEnabled());
  // The owner got the trimmed "oups", but the refused draft keeps its outer spaces.
  EXPECT_EQ(composer.field()->toPlainText(), QStringLiteral(" oups "));
  EXPECT_TRUE(turning[0]->isHidden());
}

TEST(ForgeParchmentCommentComposer, ASendOutlivesItsComposer) {
  FakeParchmentOwner owner;
  owner.holdSends = true;
  auto composer = std::make_unique<ForgeParchmentCommentComposer>(commentedTicket(), &owner);
  composer->field()->setPlainText(QStringLiteral("envoyé quand même"));
  composer->send();
  // Destroyed while the send is held. finishSend() then resumes deliver(), which finds its
  // QPointer null and must return without touching the field.
  composer.reset();
  owner.finishSend(true);
  EXPECT_EQ(owner.comments, QStringList{"envoyé quand même"});
}

}  // namespace
