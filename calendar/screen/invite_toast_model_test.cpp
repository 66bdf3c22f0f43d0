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
  };
  for (const auto& c : cases)
    EXPECT_EQ(InviteToastModel::isFailure(QString::fromUtf8(c.text)), c.failure) << c.text;
  EXPECT_EQ(InviteToastModel::top(28), 80);
}

TEST(InviteToastModel, TheToastLeavesFourAndAHalfSecondsAfterItShows) {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  InviteToastModel model(store);
  int changes = 0;
  QObject::connect(&model, &InviteToastModel::changed, [&] { ++changes; });

  store.setInviteToast(QStringLiteral("Invitation envoyée à ann@example.org."));
  f.scheduler.advance(4499ms);
  EXPECT_TRUE(model.text());
  f.scheduler.advance(1ms);
  EXPECT_FALSE(model.text());
  EXPECT_EQ(changes, 2);

  // A new text starts the wait again.
  store.setInviteToast(QStringLiteral("A"));
  f.scheduler.advance(3s);
  store.setInviteToast(QStringLiteral("B"));
  f.scheduler.advance(3s);
  EXPECT_EQ(model.text(), QStringLiteral("B"));
  f.scheduler.advance(1500ms);
  EXPECT_FALSE(model.text());

  // Away from the screen nothing is cleared; back, the wait starts afresh.
  store.setInviteToast(QStringLiteral("C"));
  model.setActive(false);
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
  EXPECT_TRUE(overlay.isHidden());
  store.setInviteToast(QStringLiteral("Échec de l'envoi de l'invitation : HTTP 500 — boom"));
  EXPECT_FALSE(overlay.isHidden());
  EXPECT_TRUE(overlay.toast()->isError());
  EXPECT_EQ(overlay.toast()->text(), QStringLiteral("Échec de l'envoi de l'invitation : HTTP 500 — boom"));
}

}  // namespace
