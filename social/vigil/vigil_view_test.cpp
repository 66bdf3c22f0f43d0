// QTest first: its toString overloads must be seen before the project's.
#include <QTest>

#include "social/vigil/vigil_view.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QLineEdit>

#include "app/testing/painted_things.h"
#include "app/ui/animation_tick.h"
#include "app/ui/choice_list.h"
#include "app/ui/spring_easing.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/kingdom/world_boss_vigil.h"
#include "services/testing/vigil_test_bed.h"
#include "social/scourge/scourge_sheet_header.h"

namespace {

using Kind = VigilService::Stage::Kind;
using Target = VigilView::Target;

constexpr const char* kBurningRoom =
    R"(, "fireLevel": 4, "roster": [{"tovikName": "Toi", "candle": "lit"}, {"tovikName": "Lune", "candle": "flickering"}],
       "you": {"candle": "lit"})";

// A sheet over the test bed's service, with redraws of its own: the view's
// scheduler and tick are apart from the service's, so that what they hold
// is the view's alone.
struct ShownVigil {
  explicit ShownVigil(VigilTestBed& bed, QList<VigilSuggestionGroup> groups = {})
      : viewScheduler(bed.clock), tick([this] { return frameMs; }) {
    sheet = std::make_unique<VigilView>(
        new VigilSheetModel(*bed.vigil, bed.clock, {std::nullopt, std::move(groups), [this] { ++closes; }}),
        viewScheduler, tick);
    sheet->show();
    QCoreApplication::processEvents();
  }
  void click(Target target, qsizetype index = 0) {
    sheet->column()->repaint();
    const QList<QRectF> rects = sheet->targets(target);
    ASSERT_LT(index, rects.size());
    QTest::mouseClick(sheet->column(), Qt::LeftButton, {}, rects.at(index).center().toPoint());
  }
  QImage campfire() { return sheet->column()->grab(QRect(0, 0, sheet->column()->width(), 200)).toImage(); }

  ManualScheduler viewScheduler;
  qint64 frameMs = 0;
  AnimationTick tick;
  int closes = 0;
  std::unique_ptr<VigilView> sheet;
};

// Restored at 11:05 on a room of that phase.
void restore(VigilTestBed& bed, const char* phase, const QByteArray& extra = {}) {
  bed.clock.setNow(VigilTestBed::utc(11, 5));
  bed.room(phase, extra);
  finish(bed.vigil->restoreActiveSession());
}

// Burning at 11:05 with Toi and Lune, "Relire" and "Appeler" pledged and
// the done reports accepted.
void burnWithTwoPledges(VigilTestBed& bed) {
  VigilService::persistLines(bed.preferences, {"Relire", "Appeler"}, VigilTestBed::slot(11, 0));
  bed.preferences.set("vigil.pledge.count." + VigilTestBed::slot(11, 0), 2);
  restore(bed, "burning", kBurningRoom);
  bed.answer("POST", "/api/vigil/done", 200);
}

}  // namespace

TEST(VigilView, EscapeAndTheCloseButtonCloseTheSheetAndTheJoinButtonArms) {
  VigilTestBed bed;
  ShownVigil shown(bed);
  EXPECT_EQ(shown.sheet->size(), QSize(460, 600));
  QTest::keyClick(shown.sheet->pledgeField(0), Qt::Key_Escape);
  EXPECT_EQ(shown.closes, 1);
  shown.sheet->header()->closeButton()->click();
  EXPECT_EQ(shown.closes, 2);

  shown.click(Target::join);
  EXPECT_EQ(bed.vigil->stage(), VigilService::Stage::of(Kind::arming, VigilTestBed::slot(11, 0)));
  shown.sheet->column()->repaint();
  EXPECT_TRUE(shown.sheet->targets(Target::join).isEmpty());
  EXPECT_TRUE(shown.sheet->pledgeField(0)->isVisible());  // still editable while armed
}

TEST(VigilView, TheChecklistTheCriesAndTheVigilsCloseReachTheService) {
  VigilTestBed bed;
  burnWithTwoPledges(bed);
  bed.answer("POST", "/api/vigil/cry", 200);
  ShownVigil shown(bed);
  EXPECT_FALSE(shown.sheet->pledgeField(0)->isVisible());
  ASSERT_EQ(shown.sheet->targets(Target::check).size(), 2);
  shown.click(Target::check, 1);
  EXPECT_EQ(bed.vigil->doneChecks(), (QList<bool>{false, true}));

  ASSERT_EQ(shown.sheet->targets(Target::cry).size(), 6);
  shown.click(Target::cry, 2);
  ASSERT_TRUE(bed.vigil->cryCooldownUntil().has_value());
  shown.click(Target::cry, 3);  // cooling down: nothing more
  bed.settle();
  ASSERT_EQ(bed.bodies("/api/vigil/cry").size(), 1);
  EXPECT_EQ(bed.bodies("/api/vigil/cry").at(0)["key"], WorldBossVigil::cries().at(2).key);

  bed.room("resolved", R"(, "you": {"held": true, "reward": 40})");
  bed.play(VigilTestBed::utc(11, 6));
  ASSERT_TRUE(bed.vigil->stage().is(Kind::resolved));
  shown.click(Target::closeVigil);
  EXPECT_TRUE(bed.vigil->stage().is(Kind::idle));
  EXPECT_EQ(shown.closes, 0);  // the sheet stays, on the next vigil
  shown.sheet->column()->repaint();
  EXPECT_EQ(shown.sheet->targets(Target::join).size(), 1);
}

TEST(VigilView, ThePledgeMenuAndTheFieldsWriteTheLines) {
  VigilTestBed bed;
  ShownVigil shown(bed, {{"Agenda du jour", {"Point & bilan", "Relire"}}});
  QTest::keyClicks(shown.sheet->pledgeField(1), QStringLiteral("   "));
  EXPECT_EQ(VigilService::persistedLines(bed.preferences, bed.vigil->pledgeSlot()),
            (QStringList{"", "   ", ""}));

  ChoiceList* list = shown.sheet->openPledgeMenu(1);
  ASSERT_NE(list, nullptr);
  // A title's ampersand is shown as written; the line of spaces can be
  // cleared.
  EXPECT_EQ(list->shownTexts(),
            (QStringList{"Agenda du jour", "Point & bilan", "Relire", "Effacer la ligne"}));
  list->pick(0);
  EXPECT_EQ(bed.vigil->pledgeLines(), (QStringList{"", "Point & bilan", ""}));
  EXPECT_EQ(shown.sheet->pledgeField(1)->text(), "Point & bilan");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  list = shown.sheet->openPledgeMenu(1);
  ASSERT_NE(list, nullptr);
  list->pick(list->choiceCount() - 1);
  EXPECT_EQ(bed.vigil->pledgeLines(), (QStringList{"", "", ""}));
}

// The list of the day's items fits the sheet and cuts a title too long for
// it, its whole text in the tooltip: four groups of 110-character titles.
TEST(VigilView, ThePledgeListFitsItsWindowAndCutsLongTitles) {
  VigilTestBed bed;
  QList<VigilSuggestionGroup> groups;
  for (const char* label : {"Agenda du jour", "Rappels", "Tâches", "Tickets"}) {
    VigilSuggestionGroup group{QString::fromUtf8(label), {}};
    for (int i = 0; i < 10; ++i)
      group.titles.append(group.label + QStringLiteral(" %1 ").arg(i) + QString(100, u'x'));
    groups.append(group);
  }
  ShownVigil shown(bed, groups);
  shown.sheet->resize(460, 600);
  ChoiceList* list = shown.sheet->openPledgeMenu(0);
  ASSERT_NE(list, nullptr);
  EXPECT_LE(list->height(), shown.sheet->height() - 2 * ChoiceList::kWindowMargin);
  EXPECT_LE(list->width(), ChoiceList::kWidth + 20);
  const QStringList texts = list->shownTexts();
  ASSERT_EQ(texts.size(), 4 + 4 * 6);  // four headings, six titles a group
  EXPECT_TRUE(texts.at(1).endsWith(QChar(0x2026))) << texts.at(1).toStdString();
  EXPECT_LT(texts.at(1).size(), 110);
  EXPECT_GE(list->choiceTitle(0).size(), 110);
}

TEST(VigilView, RedrawsRunOnlyWhileTheSheetIsShown) {
  VigilTestBed bed;
  restore(bed, "burning", kBurningRoom);
  ShownVigil shown(bed);
  EXPECT_TRUE(shown.sheet->redrawsEverySecond());
  EXPECT_TRUE(shown.sheet->redrawsPlaces());
  EXPECT_TRUE(shown.viewScheduler.nextDue().has_value());

  shown.sheet->hide();
  EXPECT_FALSE(shown.sheet->redrawsEverySecond());
  EXPECT_FALSE(shown.sheet->redrawsPlaces());
  EXPECT_FALSE(shown.sheet->followsAnimationTick());
  EXPECT_FALSE(shown.viewScheduler.nextDue().has_value());
  EXPECT_EQ(shown.tick.subscriberCount(), 0);
  // A change of the service while hidden starts nothing.
  bed.vigil->leave();
  EXPECT_FALSE(shown.viewScheduler.nextDue().has_value());

  // Shown again on an idle vigil: its countdown ticks; no places to redraw.
  shown.sheet->show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(shown.sheet->redrawsEverySecond());
  EXPECT_FALSE(shown.sheet->redrawsPlaces());
}

TEST(VigilView, TheFireBreathesOnTheTickUnlessMotionIsReduced) {
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion);
    DesktopMotion::overrideForTesting(motion);
    VigilTestBed bed;
    restore(bed, "burning", kBurningRoom);
    ShownVigil shown(bed);
    EXPECT_EQ(shown.sheet->followsAnimationTick(), motion);
    EXPECT_EQ(shown.tick.subscriberCount(), motion ? 1 : 0);
    EXPECT_FALSE(shown.tick.isRunningEveryFrame());  // woken for the fire's and candles' next frames
    const QImage still = shown.campfire();
    shown.frameMs = 500;  // sin(1.5): the fire 2 % larger
    EXPECT_EQ(shown.campfire() != still, motion);
  }
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(VigilView, TheLiveGoldCountsUpOnItsSpringAndLandsAtOnceWithoutMotion) {
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion);
    DesktopMotion::overrideForTesting(motion);
    VigilTestBed bed;
    burnWithTwoPledges(bed);
    ShownVigil shown(bed);
    // The first figure is drawn as it is.
    EXPECT_EQ(shown.sheet->shownGold(), 40);
    EXPECT_FALSE(shown.sheet->goldCounts());

    shown.frameMs = 1000;
    shown.click(Target::check, 0);  // a pledge kept: 10 more
    ASSERT_EQ(bed.vigil->doneChecks(), (QList<bool>{true, false}));
    if (!motion) {
      EXPECT_EQ(shown.sheet->shownGold(), 50);
      EXPECT_FALSE(shown.sheet->goldCounts());
      continue;
    }
    EXPECT_TRUE(shown.sheet->goldCounts());
    EXPECT_EQ(shown.sheet->shownGold(), 40);
    // A tenth of a second on: on the spring of response 0.5 s, damping 0.85.
    shown.frameMs = 1100;
    const qint64 midway = std::llround(40 + 10 * Spring{0.5, 0.85}.value(0.1));
    ASSERT_GT(midway, 40);
    ASSERT_LT(midway, 50);
    EXPECT_EQ(shown.sheet->shownGold(), midway);
    shown.frameMs = 1000 + qint64(std::ceil(Spring{0.5, 0.85}.settlingDuration(0.001) * 1000));
    shown.tick.advance();
    EXPECT_EQ(shown.sheet->shownGold(), 50);
    EXPECT_FALSE(shown.sheet->goldCounts());
  }
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(VigilView, AssistiveToolsReadTheSceneAndPressItsPlaces) {
  VigilTestBed bed;
  burnWithTwoPledges(bed);
  ShownVigil shown(bed);
  const PaintedThings things(shown.sheet->column());
  QStringList expected = {"Feu de camp, intensité 4 sur 4",
                          "Toi, bougie allumée",
                          "Lune, bougie vacillante",
                          "Place libre autour du feu",
                          "Place libre autour du feu",
                          "Or en jeu\u00A0: 40, estimation",
                          "Relire",
                          "Appeler"};
  for (const WorldBossVigil::Cry& cry : WorldBossVigil::cries()) expected.append(cry.localizedMessage());
  EXPECT_EQ(things.names(), expected);
  // The fire, the places and the gold are pictures; the rest is pressed.
  const QList<QAccessibleInterface*> all = things.all();
  for (qsizetype i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(all.at(i)->role(), i < 6 ? QAccessible::Graphic : QAccessible::Button);
    const QRect rect = all.at(i)->rect();
    EXPECT_TRUE(shown.sheet->column()->rect().contains(
        QRect(shown.sheet->column()->mapFromGlobal(rect.topLeft()), rect.size())));
  }

  // A press works as a click; the figure follows the pledge kept.
  things.press(QStringLiteral("Appeler"));
  EXPECT_EQ(bed.vigil->doneChecks(), (QList<bool>{false, true}));
  EXPECT_TRUE(things.named(QStringLiteral("Or en jeu\u00A0: 50, estimation")));

  // Resolved: the scene and its places are gone, the close is a button.
  bed.room("resolved", R"(, "you": {"held": true, "reward": 40})");
  bed.play(VigilTestBed::utc(11, 6));
  ASSERT_TRUE(bed.vigil->stage().is(Kind::resolved));
  EXPECT_EQ(things.names(), QStringList{"Fermer la veillée"});
  things.press(QStringLiteral("Fermer la veillée"));
  EXPECT_TRUE(bed.vigil->stage().is(Kind::idle));
}
