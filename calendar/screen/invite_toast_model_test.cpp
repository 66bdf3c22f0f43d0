/*
 * Checks the toast from its text to its drawing: which words give the error look, when the store's
 * text is cleared, and how the overlay and its card present it. Time comes from the fixture's
 * scheduler, moved by hand, so the waits are exact to the millisecond and nothing sleeps.
 */
#include "calendar/screen/invite_toast_model.h"

#include <gtest/gtest.h>

#include "app/ui/toast_view.h"
#include "calendar/screen/invite_toast_overlay.h"
#include "data/testing/quest_store_fixture.h"

namespace {

using namespace std::chrono_literals;

TEST(InviteToastModel, TheLookFollowsTheText) {
  const struct {
    const char* text;
    bool failure;
  } cases[] = {
      {"Invitation envoyée à ann@example.org.", false},
      {"Invitations envoyées à 3 personnes.", false},
      {"Échec de l'envoi de l'invitation : HTTP 500 — boom", true},
      {"Invitation non envoyée : configure ton e-mail et le serveur d'envoi dans les Réglages.", true},
      {"Invitation non envoyée. Les invitations par e-mail ne sont pas disponibles dans cette version.",
       true},
      {"Invitation non envoyée : renseigne ton e-mail dans la section « INVITATIONS » du panneau (touche "
       "\\).",
       true},
      {"ÉCHEC de l'envoi", true},
      {"Erreur réseau", true},
      {"Adresse invalide", true},
      {"Sending failed", true},
      {"Network ERROR", true},
      {"Invitation not sent", true},
      {"uninvalidated", true},  // a fragment inside a word counts
      {"Invitation envoyée à a@b.fr.", false},
  };
  // The literals hold accented letters, so they are decoded as UTF-8 before matching.
  for (const auto& c : cases)
    EXPECT_EQ(InviteToastModel::isError(QString::fromUtf8(c.text)), c.failure) << c.text;
  EXPECT_EQ(InviteToastModel::top(28), 80);
}

TEST(InviteToastModel, TheToastLeavesFourAndAHalfSecondsAfterItShows) {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  InviteToastModel model(store);
  int changes = 0;
  QObject::connect(&model, &InviteToastModel::changed, [&] { ++changes; });

  store.setInviteToast(QStringLiteral("Invitation envoyée à ann@example.org."));
  // One millisecond short of 4500 the text must still stand; the next one clears it.
  f.scheduler.advance(4499ms);
  EXPECT_TRUE(model.text());
  f.scheduler.advance(1ms);
  EXPECT_FALSE(model.text());
  // One change for the text being set and one for its clearing.
  EXPECT_EQ(changes, 2);

  // A new text starts the wait again.
  store.setInviteToast(QStringLiteral("A"));
  f.scheduler.advance(3s);
  store.setInviteToast(QStringLiteral("B"));
  // A's wait would have ended 4.5 s after A, which is 1.5 s into this step, so B still standing
  // proves that the old wait was cancelled.
  f.scheduler.advance(3s);
  EXPECT_EQ(model.text(), QStringLiteral("B"));
  // B has now stood for 3000 + 1500 = 4500 ms.
  f.scheduler.advance(1500ms);
  EXPECT_FALSE(model.text());

  // Away from the screen nothing is cleared; back, the wait starts afresh.
  store.setInviteToast(QStringLiteral("C"));
  model.setActive(false);
  // Longer than the whole wait, so one left running would have cleared C.
  f.scheduler.advance(10s);
  EXPECT_EQ(model.text(), QStringLiteral("C"));
  model.setActive(true);
  f.scheduler.advance(4500ms);
  EXPECT_FALSE(model.text());
}

TEST(InviteToastOverlay, ShowsTheStoresTextAtTheTop) {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  QWidget page;
  page.resize(900, 600);
  InviteToastModel model(store);
  InviteToastOverlay overlay(model, &page);
  // The page itself is never shown, so isVisible() would be false throughout; isHidden() tells
  // whether the overlay was shown or hidden by its own calls.
  EXPECT_TRUE(overlay.isHidden());
  store.setInviteToast(QStringLiteral("Échec de l'envoi de l'invitation : HTTP 500 — boom"));
  EXPECT_FALSE(overlay.isHidden());
  EXPECT_TRUE(overlay.toast()->isError());
  EXPECT_EQ(overlay.toast()->symbol(), "exclamationmark.triangle.fill");
  EXPECT_EQ(overlay.toast()->text(), QStringLiteral("Échec de l'envoi de l'invitation : HTTP 500 — boom"));
}

TEST(InviteToastOverlay, TheCardHoldsTwoLinesAtMostAndNeverGrowsWiderThan420) {
  ToastView toast(nullptr, ToastView::Look::card);
  toast.setMessage(QStringLiteral("Invitation envoyée à a@b.fr."), false);
  EXPECT_EQ(toast.symbol(), "paperplane.fill");
  EXPECT_EQ(toast.shownLines(), QStringList{"Invitation envoyée à a@b.fr."});
  // Six repeats make the text too long for two lines, which forces the cut with an ellipsis
  // (0x2026) checked below.
  const QString longText = QStringLiteral("Échec de l'envoi de l'invitation : ") +
                           QStringLiteral("le serveur d'envoi a refusé la connexion ").repeated(6);
  toast.setMessage(longText, InviteToastModel::isError(longText));
  // No layout manages the toast, so it is given its preferred size by hand after each message.
  toast.resize(toast.sizeHint());
  const QStringList lines = toast.shownLines();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
  EXPECT_LE(toast.cardRect().width(), ToastView::kCardMaxWidth);
  // Without a place to break, the text is cut where the card ends.
  toast.setMessage(QStringLiteral("invalid:") + QString(300, u'x'), true);
  toast.resize(toast.sizeHint());
  EXPECT_LE(toast.cardRect().width(), ToastView::kCardMaxWidth);
  // The unbroken run must also fill the card: a width within 20 px of the limit shows it was cut
  // at the edge and not far before it.
  EXPECT_GT(toast.cardRect().width(), ToastView::kCardMaxWidth - 20);
  EXPECT_EQ(toast.shownLines().size(), 2);
}

}  // namespace
