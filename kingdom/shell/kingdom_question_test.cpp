#include "kingdom/shell/kingdom_question.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "app/ui/overlay_host.h"

namespace {

enum class Answer { confirm, keep, dismiss };

TEST(KingdomQuestion, EachAnswerRunsExactlyOneChoiceAndTakesTheQuestionDown) {
  const struct {
    Answer answer;
    int confirms;
    int keeps;
  } cases[] = {{Answer::confirm, 1, 0}, {Answer::keep, 0, 1}, {Answer::dismiss, 0, 1}};
  for (const auto& c : cases) {
    QWidget window;
    window.resize(800, 600);
    auto* host = new OverlayHost(&window);
    window.show();
    int confirms = 0;
    int keeps = 0;
    KingdomQuestion::ask(*host, QStringLiteral("Clore ?"), QStringLiteral("Message"), QStringLiteral("Clore"),
                         QStringLiteral("Garder"), [&] { ++confirms; }, [&] { ++keeps; });
    ASSERT_EQ(host->overlayCount(), 1);
    const char* button = c.answer == Answer::confirm ? "kingdom-question-confirm" : "kingdom-question-keep";
    if (c.answer == Answer::dismiss) {
      host->closeAll();
    } else {
      window.findChild<QAbstractButton*>(QLatin1String(button))->click();
    }
    EXPECT_EQ(confirms, c.confirms) << int(c.answer);
    EXPECT_EQ(keeps, c.keeps) << int(c.answer);
    EXPECT_EQ(host->overlayCount(), 0) << int(c.answer);
  }
}

}  // namespace
