/*
 * Runs the model against a real service whose HTTP answers are prepared by the test bed, and
 * checks both the model's state and the requests that went out. finish() drives a task to its end;
 * a task not yet finished lets a test look at the state in mid-attempt.
 */
#include "social/worldboss/world_boss_banner_panel_model.h"

#include <gtest/gtest.h>

#include "services/testing/world_boss_test_bed.h"

namespace {

// The order of the members matters: the model holds a reference to the bed's service, and members
// are destroyed in reverse, so the model goes first. The callback captures this, so a panel must
// stay where it was built.
struct BannerPanel {
  BannerPanel() {
    bed.answer("GET", "/api/worldboss/board", 200, worldBossBoard());
    model = std::make_unique<WorldBossBannerPanelModel>(*bed.service, [this] { ++closes; });
  }
  WorldBossTestBed bed;
  int closes = 0;
  std::unique_ptr<WorldBossBannerPanelModel> model;
};

}  // namespace

TEST(WorldBossBannerPanelModel, TheFieldStartsWithTheCharactersNameAndNeedsTwoCharactersInside) {
  {
    BannerPanel panel;
    panel.bed.character.setPayload(std::nullopt);
    panel.model->setPseudo(QStringLiteral("typed before"));
    panel.model->appear();
    EXPECT_EQ(panel.model->pseudo(), "");
    EXPECT_FALSE(panel.model->canEnlist());
  }
  BannerPanel panel;
  panel.model->appear();
  EXPECT_EQ(panel.model->pseudo(), "Anne");
  // " a " and the accented letter keep one character after trimming, U+2028 counting as a line
  // break; "e" plus combining accent plus "x" keeps two.
  const struct {
    const char* pseudo;
    bool acceptable;
  } cases[] = {{" a ", false}, {"\n\té\u2028", false}, {" ab ", true}, {"\ne\u0301x\n", true}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pseudo);
    panel.model->setPseudo(QString::fromUtf8(c.pseudo));
    // With a backend and no attempt running, canEnlist() depends on the text alone.
    EXPECT_EQ(panel.model->canEnlist(), c.acceptable);
  }
}

TEST(WorldBossBannerPanelModel, AFailureStaysWhileEditingAndGoesAtTheNextAttemptWhoseSuccessCloses) {
  BannerPanel panel;
  panel.bed.answer("POST", "/api/worldboss/enlist", 429, R"({"error": "rate_limited"})");
  panel.model->setPseudo(QStringLiteral("  Lu  "));
  finish(panel.model->enlist());
  EXPECT_EQ(panel.model->errorMessage(), "Trop de tentatives — réessaie dans une heure.");
  EXPECT_FALSE(panel.model->isEnlisting());
  EXPECT_EQ(panel.model->pseudo(), "  Lu  ");
  // The field keeps the blanks as typed while the request carries the trimmed name.
  EXPECT_EQ(panel.bed.body(0).value("tovikName").toString(), "Lu");
  panel.model->setPseudo(QStringLiteral("Lune"));
  EXPECT_TRUE(panel.model->errorMessage());
  EXPECT_EQ(panel.closes, 0);

  panel.bed.answer("POST", "/api/worldboss/enlist", 200, R"({"apiKey": "wb_new", "raiderId": "r-1"})");
  // The coroutine runs up to its first wait inside this call, so the old error is already gone and
  // the flag set before finish() takes the task on.
  QCoro::Task<> attempt = panel.model->enlist();
  EXPECT_FALSE(panel.model->errorMessage());
  EXPECT_TRUE(panel.model->isEnlisting());
  EXPECT_FALSE(panel.model->canEnlist());
  finish(std::move(attempt));
  EXPECT_EQ(panel.closes, 1);
  EXPECT_FALSE(panel.model->isEnlisting());
  EXPECT_FALSE(panel.model->errorMessage());
  EXPECT_TRUE(panel.bed.service->isEnlisted());
}

TEST(WorldBossBannerPanelModel, WithoutAServerThePanelIsShutSaysWhyAndSendsNothing) {
  BannerPanel configured;
  configured.model->appear();
  EXPECT_TRUE(configured.model->canEnlist());
  EXPECT_FALSE(configured.model->noBackendLine());

  WorldBossTestBed bed;
  bed.rootOverride = QString();
  bed.make();
  int closes = 0;
  WorldBossBannerPanelModel model(*bed.service, [&] { ++closes; });
  model.appear();
  // The name is long enough, so the refusal on the next line can come only from the backend check.
  EXPECT_EQ(model.pseudo(), "Anne");
  EXPECT_FALSE(model.canEnlist());
  EXPECT_EQ(model.noBackendLine(), QStringLiteral("Nécessite un serveur Kelvara — voir le README"));
  finish(model.enlist());
  EXPECT_FALSE(model.isEnlisting());
  EXPECT_FALSE(model.errorMessage());
  EXPECT_EQ(closes, 0);
  // The attempt ended before the service was asked, so no request was logged.
  EXPECT_TRUE(bed.standin.log().isEmpty());
}
