#include "social/guild/guild_room_view.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

#include "app/ui/overlay_host.h"
#include "app/ui/panel_button.h"
#include "services/testing/guild_test_bed.h"

namespace {

// A window holding the view, with the answers for joining, verifying and stats already registered.
struct Pane {
  explicit Pane(bool member = false) : bed(member) {
    bed.answer("POST", "/api/guilds/join", 200, "{}");
    bed.answer("POST", "/api/guilds/verify", 200,
               R"({"memberId": "m1", "apiKey": "gk_new", "guild": {"domain": "acme.fr", "name": "Acme"}})");
    bed.answer("POST", "/api/guilds/stats", 200, "{}");
    // Stored before the view is built, because a non-member's view asks for the address to be
    // prefilled in its constructor.
    bed.cloud.set("guild_join_email", QStringLiteral("anne@acme.fr"));
    view = new GuildRoomView(new GuildRoomModel(*bed.guild, bed.cloud, {}), &window);
    window.resize(560, 540);
    view->resize(window.size());
    // The window must really be shown: isVisible is false for children of a hidden window, and
    // refresh asks the leave question only when the view is visible.
    window.show();
  }
  // Declared before the window so that it is destroyed after it. The window deletes the view and
  // with it the model, which was built on the guild and cloud of this bed.
  GuildTestBed bed;
  QWidget window;
  GuildRoomView* view;
};

// Runs until the stand-in has answered `count` requests and the model is idle.
void settle(Pane& pane, qsizetype count) {
  // Both conditions are needed, as a request can be logged before the model has handled its
  // answer. The count is a lower bound, so the tests compare the exact size themselves where extra
  // requests matter.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return pane.bed.standin.log().size() >= count && !pane.view->model().busy(); }, 10000));
}

}  // namespace

TEST(GuildRoomView, TheJoinFormWalksFromTheAddressToTheCodeAndReturnNeverOverlaps) {
  Pane pane;
  EXPECT_EQ(pane.view->currentWidget(), pane.view->joinPage());
  // The last address used fills the empty field.
  EXPECT_EQ(pane.view->emailField()->text(), "anne@acme.fr");
  EXPECT_FALSE(pane.view->codeField()->isVisible());
  EXPECT_EQ(pane.view->defaultButton()->text(), "Recevoir mon code");
  EXPECT_TRUE(pane.view->defaultButton()->isEnabled());

  QTest::keyClick(pane.view->emailField(), Qt::Key_Return);
  // Checked before the event loop runs again, while the request is still under way.
  EXPECT_TRUE(pane.view->spinner()->isVisible());
  EXPECT_FALSE(pane.view->defaultButton()->isEnabled());
  settle(pane, 1);
  EXPECT_FALSE(pane.view->spinner()->isVisible());
  EXPECT_TRUE(pane.view->codeField()->isVisible());
  EXPECT_TRUE(pane.view->emailField()->isReadOnly());
  EXPECT_TRUE(pane.view->changeAddressButton()->isVisible());
  EXPECT_EQ(pane.view->defaultButton()->text(), "Rejoindre la guilde");

  // Five digits: neither the button nor Return sends anything.
  QTest::keyClicks(pane.view->codeField(), QStringLiteral("12345"));
  EXPECT_FALSE(pane.view->defaultButton()->isEnabled());
  QTest::keyClick(pane.view->codeField(), Qt::Key_Return);
  EXPECT_FALSE(pane.view->model().busy());
  EXPECT_EQ(pane.bed.standin.log().size(), 1);

  QTest::keyClicks(pane.view->codeField(), QStringLiteral("6"));
  QTest::keyClick(pane.view->codeField(), Qt::Key_Return);
  QTest::keyClick(pane.view->codeField(), Qt::Key_Return);  // under way: ignored
  // Three in total: the join request from the first step, the verification and the stats.
  settle(pane, 3);
  EXPECT_EQ(pane.bed.standin.log().size(), 3);  // one verification, then the first stats line
  EXPECT_EQ(pane.view->currentWidget(), pane.view->membershipPage());
}

TEST(GuildRoomView, LeavingIsAskedOnTheWindowsQuestionSheet) {
  Pane pane(true);
  pane.bed.answer("DELETE", "/api/guilds/member", 200, "{}");
  EXPECT_EQ(pane.view->currentWidget(), pane.view->membershipPage());
  auto* share = pane.view->findChild<QAbstractButton*>("guild-share-identity");
  ASSERT_TRUE(share);
  EXPECT_TRUE(share->isChecked());
  share->click();
  EXPECT_EQ(pane.bed.preferences.boolValue("guild.shareIdentity"), false);

  pane.view->findChild<QAbstractButton*>("guild-leave")->click();
  ASSERT_TRUE(pane.view->leaveQuestion());
  pane.view->leaveQuestion()->findChild<QAbstractButton*>("guild-leave-cancel")->click();
  EXPECT_FALSE(pane.view->leaveQuestion());
  // Switching the identity, asking to leave and cancelling have logged no request so far.
  EXPECT_TRUE(pane.bed.standin.log().isEmpty());

  // Asking a second time also proves that cancelling cleared the previous question.
  pane.view->findChild<QAbstractButton*>("guild-leave")->click();
  ASSERT_TRUE(pane.view->leaveQuestion());
  pane.view->leaveQuestion()->findChild<QAbstractButton*>("guild-leave-confirm")->click();
  settle(pane, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !pane.view->model().isMember(); }, 10000));
  EXPECT_EQ(pane.view->currentWidget(), pane.view->joinPage());
  // The stored address is filled in again on the return to the join page.
  EXPECT_EQ(pane.view->emailField()->text(), "anne@acme.fr");
}
