/*
 * Puts real questions into a window with an OverlayHost and compares the answers heard with those
 * expected. Each case is asked three times, to be left by Escape, by a click outside and by its
 * first button; the list of answers is cleared between rounds.
 */
#include "calendar/card/quest_card_question.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/ui/overlay_host.h"

namespace {

// Skips hidden questions, since one that was closed may remain a child of the window until it is
// deleted.
QuestCardQuestion* shownQuestion(const QWidget& window) {
  for (QuestCardQuestion* q : window.findChildren<QuestCardQuestion*>())
    if (q->isVisible()) return q;
  return nullptr;
}

}  // namespace

TEST(QuestCardQuestion, EscapeOrAClickOutsideAnswersAsTheCancellingButtonAndAButtonAnswersOnce) {
  // For each question: the answers heard after Escape, then after a click on
  // its first button.
  struct Case {
    const char* name;
    std::function<bool(QWidget*, QStringList&)> ask;
    QStringList afterEscape;
    QStringList afterFirstButton;
  };
  // Makes a callback that writes into the caller's list, which must therefore outlive the
  // question.
  const auto span = [](QStringList& heard) {
    return [&heard](EventSpan s) { heard << (s == EventSpan::thisEvent ? "this" : "future"); };
  };
  const Case cases[] = {
      {"edit span",
       [&](QWidget* w, QStringList& h) { return QuestCardQuestion::askEditSpan(w, span(h)); },
       {},
       {"this"}},
      {"delete span",
       [&](QWidget* w, QStringList& h) { return QuestCardQuestion::askDeleteSpan(w, span(h)); },
       {},
       {"this"}},
      {"discard",
       [](QWidget* w, QStringList& h) {
         return QuestCardQuestion::askDiscard(
             w, [&h] { h << "discard"; }, [&h] { h << "keep"; });
       },
       {"keep"},
       {"discard"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.resize(800, 600);
    auto* host = new OverlayHost(&window);
    window.show();
    QStringList heard;
    ASSERT_TRUE(c.ask(&window, heard));
    ASSERT_TRUE(shownQuestion(window));
    QTest::keyClick(shownQuestion(window), Qt::Key_Escape);
    EXPECT_EQ(host->overlayCount(), 0);
    EXPECT_EQ(heard, c.afterEscape);

    // A click outside the card leaves the question as Escape does.
    heard.clear();
    ASSERT_TRUE(c.ask(&window, heard));
    // The question's parent is the layer that covers the window; (4, 4) is its corner, away from
    // the card.
    QWidget* layer = shownQuestion(window)->parentWidget();
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(host->overlayCount(), 0);
    EXPECT_EQ(heard, c.afterEscape);

    heard.clear();
    ASSERT_TRUE(c.ask(&window, heard));
    shownQuestion(window)->findChildren<QPushButton*>().first()->click();
    EXPECT_EQ(host->overlayCount(), 0);
    // Comparing the whole list also shows that closing by a button adds no cancelling answer.
    EXPECT_EQ(heard, c.afterFirstButton);
  }
}

TEST(QuestCardQuestion, AWindowWithoutOverlaysIsNotAsked) {
  QWidget window;
  EXPECT_FALSE(QuestCardQuestion::askDeleteSpan(&window, [](EventSpan) {}));
  EXPECT_FALSE(window.findChild<QuestCardQuestion*>());
}
