// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>

#include "app/testing/window_pointer.h"
#include "app/ui/animation_tick.h"
#include "app/ui/panel_button.h"
#include "app/ui/scale_effect.h"
#include "app/ui/spring_easing.h"
#include "app/ui/theme.h"
#include "kingdom/live/kingdom_live_hover_card.h"
#include "kingdom/taskmap/kingdom_task_list_tabs.h"
#include "kingdom/taskmap/kingdom_task_map_placement.h"
#include "kingdom/taskmap/kingdom_task_map_view.h"
#include "kingdom/taskmap/kingdom_task_paint.h"
#include "kingdom/taskmap/kingdom_task_panel_row.h"
#include "kingdom/taskmap/kingdom_task_profile_marker.h"
#include "kingdom/taskmap/kingdom_task_scope_panel.h"
#include "kingdom/taskmap/kingdom_task_speech_bubble.h"
#include "kingdom/taskmap/kingdom_task_zone_button.h"
#include "kingdom/taskmap/kingdom_todoist_tasks_view.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/integrations/todoist_task.h"

namespace {

// The zone is named outright instead of read from the machine, so dates and texts built from kNow
// do not depend on where the tests run.
const QTimeZone kParis("Europe/Paris");
const QDateTime kNow(QDate(2026, 3, 10), QTime(15, 0), kParis);

VaultSideQuest task(const char* id, const char* title, const char* path = "notes.md") {
  VaultSideQuest quest;
  quest.id = QString::fromUtf8(id);
  quest.title = QString::fromUtf8(title);
  quest.sourceRel = QString::fromUtf8(path);
  quest.xp = 30;
  return quest;
}

// The scheduler is built on the clock, so the clock has to be declared first. Time stands still
// until a test advances it, which lets a delay be checked to the millisecond without waiting.
struct Fixture : ::testing::Test {
  ManualClock clock{kNow, kParis};
  ManualScheduler scheduler{clock};
  RecordingUrlOpener opener;
};

using KingdomTaskSpeechBubbleTest = Fixture;

// The width is 7.1 per character of the longest line, held between 40 and 227.2, which is 32
// characters. So "abc" gives 21.3 and is raised to 40, 20 characters give 142, and 40 characters
// would give 284 and are cut to 227.2. Characters are counted as the reader sees them, not as
// UTF-16 units.
TEST_F(KingdomTaskSpeechBubbleTest, TheColumnFollowsTheLongestLine) {
  const struct {
    QString text;
    double width;
  } cases[] = {
      {"", 40},
      {"abc", 40},
      {QString(20, u'x'), 142},
      {QString(40, u'x'), 227.2},
      {"a\n" + QString(40, u'x'), 227.2},
      {QString(10, u'x') + "\n\n" + QString(3, u'y'), 71},
      // CR LF is one character and does not split.
      {QString(10, u'x') + "\r\n" + QString(9, u'y'), 20 * 7.1},
      // A letter with its accent, a flag: one character each.
      {QString::fromUtf8("e\xCC\x81\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7") + QString(5, u'x'), 7 * 7.1},
  };
  for (const auto& c : cases) {
    // The products of 7.1 are not exact in binary, so the comparison allows for the last bits of
    // rounding.
    EXPECT_DOUBLE_EQ(KingdomTaskSpeechBubble::textColumnWidth(c.text), c.width) << c.text.toStdString();
  }
}

// Unlike the width measure, the drawn text does split at CR LF. Empty lines and leading spaces are
// kept, and no more than six lines are shown: of eight, the last two are dropped.
TEST_F(KingdomTaskSpeechBubbleTest, EachLineEndStartsALineAndEveryLineIsDrawnWhole) {
  const struct {
    QString text;
    QStringList lines;
  } cases[] = {
      {"📅 Revue de fin d'année\ndans 12 min", {"📅 Revue de fin d'année", "dans 12 min"}},
      {"⚔️ Marc\n⚔️ Revue", {"⚔️ Marc", "⚔️ Revue"}},
      {"Payer\r\nle loyer", {"Payer", "le loyer"}},
      {"a\n\nb", {"a", "", "b"}},
      {"  Marc", {"  Marc"}},
      {"1\n2\n3\n4\n5\n6\n7\n8", {"1", "2", "3", "4", "5", "6"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KingdomTaskSpeechBubble(c.text, Theme::primary, false, scheduler).shownLines(), c.lines)
        << c.text.toStdString();
  }
  // A line too long for its column still wraps, losing nothing.
  const QString long_ =
      QStringLiteral("Sortir les poubelles avant ce soir sans faute, puis arroser les plantes du balcon");
  const QStringList wrapped = KingdomTaskSpeechBubble(long_, Theme::primary, false, scheduler).shownLines();
  // Wrapping breaks at spaces and drops the space at the break, so joining the pieces with one
  // space must give back the text exactly. A lost or doubled word would show here.
  EXPECT_GE(wrapped.size(), 2);
  EXPECT_EQ(wrapped.join(u' '), long_);

  // Drawn, the card holds both lines, each whole on its own row.
  const QString text = QStringLiteral("📅 Revue de fin d'année\ndans 12 min");
  KingdomTaskSpeechBubble bubble(text, Theme::primary, false, scheduler);
  QImage image(bubble.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // Only the children are drawn, without the widget's window background, so the image stays
  // transparent wherever the bubble paints nothing.
  bubble.render(&image, {}, {}, QWidget::DrawChildren);
  const QFont font = Theme::body(11, true);
  const QFontMetricsF metrics(font);
  const QRectF card = bubble.cardRect();
  // The 16 is the padding above and below the text, 8 each. The rows looked at further down start
  // from that same 8.
  EXPECT_GE(card.height(), 2 * metrics.lineSpacing() + 16);
  const int left = int(card.left()) + 10;  // the card's padding
  const int right = left + int(KingdomTaskSpeechBubble::textColumnWidth(text));
  // This pixel lies 5 inside the card's left edge, within the 10 of padding, so no letter can
  // cover it. It gives the plain card colour that the scan below compares with.
  const QRgb fill = image.pixel(int(card.left()) + 5, int(card.center().y()));
  const QStringList lines = text.split(u'\n');
  for (int row = 0; row < 2; ++row) {
    const int top = int(card.top() + 8 + row * metrics.lineSpacing());
    // The scan finds the leftmost and rightmost pixels that differ from the card's colour in this
    // row's band. With first at -1 nothing was drawn. It starts 4 pixels before the text's edge so
    // that a line drawn too far left is noticed too.
    int first = -1, last = -1;
    for (int y = top; y < top + int(metrics.lineSpacing()); ++y) {
      for (int x = left - 4; x < right; ++x) {
        if (image.pixel(x, y) == fill) continue;
        if (first < 0 || x < first) first = x;
        last = std::max(last, x);
      }
    }
    SCOPED_TRACE(lines.at(row).toStdString());
    ASSERT_GE(first, 0) << "nothing drawn on that row";
    EXPECT_NEAR(first, left, 3);
    // The span of ink is compared with the advance of the whole line, so a cut or elided line
    // comes out too short. The few pixels of tolerance cover the side bearings of the first and
    // last glyphs and the smoothing.
    EXPECT_NEAR(last + 1 - left, metrics.horizontalAdvance(lines.at(row)), 4);
  }
}

// The callback must run exactly once for a bubble's life, whichever comes first: the delay, the
// button, the switch turned off or the destructor.
TEST_F(KingdomTaskSpeechBubbleTest, ClosesOnceAfterFourSecondsOrAtRemoval) {
  int closes = 0;
  auto* bubble = new KingdomTaskSpeechBubble("Bravo", Theme::primary, true, scheduler, [&] { ++closes; });
  scheduler.advance(std::chrono::milliseconds(3999));
  EXPECT_TRUE(bubble->isShown());
  scheduler.advance(std::chrono::milliseconds(1));
  EXPECT_FALSE(bubble->isShown());
  EXPECT_EQ(closes, 1);
  // The bubble has already closed by itself, so neither this second close nor the deletion after
  // it may be told again.
  bubble->close();
  delete bubble;
  EXPECT_EQ(closes, 1);

  // Removed while waiting: that is its close, told once.
  closes = 0;
  bubble = new KingdomTaskSpeechBubble("Bravo", Theme::primary, true, scheduler, [&] { ++closes; });
  scheduler.advance(std::chrono::milliseconds(1000));
  delete bubble;
  EXPECT_EQ(closes, 1);
  // The delay would have ended during this advance. The deleted bubble must have dropped its wait,
  // or the callback would run a second time on a bubble that is gone.
  scheduler.advance(std::chrono::milliseconds(5000));
  EXPECT_EQ(closes, 1);

  // Without its own close it waits for the button; turning it off while
  // waiting closes at once.
  closes = 0;
  // Both bubbles below count into the same variable, so the expected total goes to 1 with the
  // second bubble's close and to 2 with the button of the first.
  KingdomTaskSpeechBubble stays("Bravo", Theme::primary, false, scheduler, [&] { ++closes; });
  scheduler.advance(std::chrono::milliseconds(10000));
  EXPECT_TRUE(stays.isShown());
  KingdomTaskSpeechBubble waiting("Bravo", Theme::primary, true, scheduler, [&] { ++closes; });
  waiting.setAutoCloses(false);
  EXPECT_FALSE(waiting.isShown());
  EXPECT_EQ(closes, 1);
  stays.findChild<QAbstractButton*>()->click();
  EXPECT_FALSE(stays.isShown());
  EXPECT_EQ(closes, 2);
}

// A district without tasks shows its pill only when the flag is passed, one with tasks shows it
// regardless. Either flag of the opacity is enough to raise it from 0.62 to 0.88.
TEST(KingdomTaskZoneButton, PillCardAndBadgeTexts) {
  KingdomTaskZoneSummary empty;
  empty.zone = KingdomTaskZone::board;
  EXPECT_FALSE(KingdomTaskZoneButton::showsPill(empty, false));
  EXPECT_TRUE(KingdomTaskZoneButton::showsPill(empty, true));
  EXPECT_EQ(KingdomTaskZoneButton::pillOpacity(true, false), 0.88);
  EXPECT_EQ(KingdomTaskZoneButton::pillOpacity(false, true), 0.88);
  EXPECT_EQ(KingdomTaskZoneButton::pillOpacity(false, false), 0.62);
  EXPECT_EQ(KingdomTaskZoneButton::hoverText(empty), "À répartir · 0");
  KingdomTaskZoneSummary home;
  home.zone = KingdomTaskZone::home;
  home.tasks = {task("a", "a"), task("b", "b"), task("c", "c")};
  EXPECT_TRUE(KingdomTaskZoneButton::showsPill(home, false));
  EXPECT_EQ(KingdomTaskZoneButton::accessibilityText(home), "Maison, 3 tâches");

  KingdomTaskProfile lea;
  lea.name = "Léa";
  // The badge shows the number of open tasks, but whether it appears also depends on the completed
  // ones: nothing open and nothing done gives no badge, nothing open and two done gives "0".
  EXPECT_FALSE(KingdomTaskProfileMarker::badgeText(lea).has_value());
  lea.completedCount = 2;
  EXPECT_EQ(KingdomTaskProfileMarker::badgeText(lea), "0");
  lea.taskCount = 3;
  lea.isCurrentUser = true;
  const KingdomLiveHoverCardModel card = KingdomTaskProfileMarker::hoverCard(lea);
  EXPECT_EQ(card.title, "Léa · nous");
  EXPECT_EQ(card.lines, (QStringList{"3 tâches", "2 complétées ici"}));
  EXPECT_EQ(card.tint, Theme::ember);
  EXPECT_EQ(KingdomTaskProfileMarker::helpText(lea), "Léa · 3 tâches");
}

// The id doubles as the name, and taskCount is taken from the list here because the profile holds
// both and nothing in this helper's callers sets the count again.
KingdomTaskProfile member(const char* id, const char* zoneID, QList<VaultSideQuest> tasks = {}) {
  KingdomTaskProfile profile;
  profile.id = QString::fromUtf8(id);
  profile.name = profile.id;
  profile.zoneID = QString::fromUtf8(zoneID);
  profile.tasks = tasks;
  profile.taskCount = int(tasks.size());
  return profile;
}

KingdomTaskMapViewInputs mapInputs(QList<KingdomTaskProfile> profiles) {
  KingdomTaskMapViewInputs in;
  in.model.profiles = std::move(profiles);
  // One summary is added per district, in the order of the enum's cases. The tests index both the
  // model's zones and the view's buttons by int(zone), so this order must stay that of the enum's
  // values.
  for (const KingdomTaskZone zone : allCases<KingdomTaskZone>()) {
    KingdomTaskZoneSummary summary;
    summary.zone = zone;
    in.model.zones.append(summary);
  }
  // The focus district gets one task, so that its panel, pill and hover card have something to
  // show. The other districts stay empty.
  in.model.zones[int(KingdomTaskZone::focus)].tasks = {task("f1", "Réviser")};
  in.hasNestrovaFolder = true;
  in.rowContext = {RPGMode::comic, kNow, kParis, "fr"};
  in.locale = QLocale(QLocale::French);
  return in;
}

// A panel must be open, as the pointer is not checked. The point is in the view's coordinates, the
// panel being placed as its child.
QPoint panelCentre(const KingdomTaskMapView& view) {
  return view.scopePanel()->geometry().center();
}

using KingdomTaskMapViewTest = Fixture;

TEST_F(KingdomTaskMapViewTest, PanelsOpenWhereTheirZoneSaysAndFollowTheSelection) {
  KingdomTaskMapView view(scheduler, clock, opener, QStringLiteral("sam"));
  view.resize(1000, 800);
  view.setInputs(mapInputs({member("sam", "focus", {task("f1", "Réviser")}), member("zed", "nowhere")}));
  // The focused member's panel is open at once, centred by their zone.
  ASSERT_NE(view.scopePanel(), nullptr);
  EXPECT_NEAR(panelCentre(view).x(), 620, 1);
  EXPECT_NEAR(panelCentre(view).y(), 464, 1);
  EXPECT_EQ(view.scopePanel()->rows().size(), 1);

  view.selectProfile("zed");
  EXPECT_NEAR(panelCentre(view).x(), 500, 1);

  // Member to district: the member's panel gives way to the district's.
  QPointer<KingdomTaskScopePanel> memberPanel = view.scopePanel();
  // This runs what a click on the district's button does, and so goes through the button's wiring
  // to the view instead of calling selectZone.
  view.zoneButtons()[int(KingdomTaskZone::focus)]->action();
  EXPECT_EQ(view.selectedZoneID(), "focus");
  EXPECT_FALSE(view.selectedProfileID().has_value());
  ASSERT_FALSE(memberPanel.isNull());
  // The old panel is hidden at once but destroyed later. That is why it can still be asked here,
  // and why the deferred deletions have to be sent by hand before the pointer becomes null.
  EXPECT_TRUE(memberPanel->isHidden());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(memberPanel.isNull());
  ASSERT_NE(view.scopePanel(), nullptr);
  for (const KingdomTaskProfileMarker* marker : view.markers()) EXPECT_FALSE(marker->isSelected());
  EXPECT_TRUE(view.zoneButtons()[int(KingdomTaskZone::focus)]->isSelected());

  // A rebuilt model without the selected member lets the panel go.
  view.selectProfile("zed");
  // The new model holds "sam" but not the selected "zed", so the selection has to be dropped along
  // with the panel, or it would point to a member who is not there.
  view.setInputs(mapInputs({member("sam", "focus")}));
  EXPECT_FALSE(view.selectedProfileID().has_value());
  EXPECT_EQ(view.scopePanel(), nullptr);
}

TEST_F(KingdomTaskMapViewTest, APanelThatStaysGlidesToItsNewMember) {
  qint64 nowMs = 0;
  // The tick reads its time from nowMs. Changing the variable alone moves nothing: each new time
  // has to be followed by advance().
  AnimationTick tick([&] { return nowMs; });
  // The override holds for the whole process and makes the test independent of the desktop's
  // setting. It is taken back at the end so that the next tests start from the real one.
  DesktopMotion::overrideForTesting(true);
  KingdomTaskMapView view(scheduler, clock, opener, QStringLiteral("sam"));
  view.setAnimationTick(&tick);
  view.resize(1000, 800);
  view.setInputs(mapInputs({member("sam", "focus"), member("ana", "home")}));
  const QPointer<KingdomTaskScopePanel> panel = view.scopePanel();
  const int from = panelCentre(view).x();
  view.selectProfile("ana");
  // The same panel object must serve both members. Had a new one been made, there would be nothing
  // to glide and it would stand at its new place from the start.
  EXPECT_EQ(view.scopePanel(), panel);
  EXPECT_EQ(panelCentre(view).x(), from);
  nowMs = 60;
  tick.advance();
  // At 60 ms the centre is on its way from the focus district's place, near 620, to the home
  // district's, 360, so it must lie strictly between the two.
  EXPECT_LT(panelCentre(view).x(), from);
  EXPECT_GT(panelCentre(view).x(), 360);
  nowMs = 3000;
  tick.advance();
  EXPECT_NEAR(panelCentre(view).x(), 360, 1);
  DesktopMotion::overrideForTesting(std::nullopt);
}

// The id asked for at construction matches no profile, which must leave the map without a panel
// instead of with an empty one. The missing folder is what brings up the connect panel.
TEST_F(KingdomTaskMapViewTest, AFocusedStrangerOpensNothingAndTheConnectPanelCallsTheShell) {
  KingdomTaskMapView view(scheduler, clock, opener, QStringLiteral("ghost"));
  view.resize(1000, 800);
  KingdomTaskMapViewInputs in = mapInputs({member("sam", "home")});
  in.hasNestrovaFolder = false;
  view.setInputs(in);
  EXPECT_EQ(view.scopePanel(), nullptr);
  int connects = 0;
  view.onConnect = [&] { ++connects; };
  // The view is never shown in this test, so isVisible() would be false for its children in any
  // case. isHidden() tells whether the panel itself was put away.
  ASSERT_FALSE(view.connectPanel()->isHidden());
  // The kit's button, drawn like the rest of the map's panels.
  EXPECT_TRUE(view.connectPanel()->findChildren<QPushButton*>().isEmpty());
  auto* choose = view.connectPanel()->findChild<PanelButton*>(QStringLiteral("choose-vault"));
  ASSERT_TRUE(choose);
  EXPECT_EQ(choose->text(), QStringLiteral("Choisir le coffre"));
  choose->click();
  EXPECT_EQ(connects, 1);
}

// A bubble is tied to the id of the words as well as to its owner. The same id across a rebuild
// keeps the bubble with its closed state, while a new id brings a new bubble.
TEST_F(KingdomTaskMapViewTest, AMembersWordsKeepTheirBubbleUntilNewWordsCome) {
  KingdomTaskMapView view(scheduler, clock, opener);
  view.resize(1000, 800);
  KingdomTaskProfile sam = member("sam", "home");
  sam.speechID = "e1";
  sam.speechText = "Fini !";
  view.setInputs(mapInputs({sam}));
  const QString owner = KingdomTaskMapView::profileOwnerKey("sam");
  ASSERT_NE(view.bubble(owner), nullptr);
  scheduler.advance(KingdomTaskSpeechBubble::kAutoCloseDelay);
  EXPECT_FALSE(view.bubble(owner)->isShown());
  // The same words across a rebuild: the closed bubble stays closed.
  view.setInputs(mapInputs({sam}));
  EXPECT_FALSE(view.bubble(owner)->isShown());
  // Hovering takes the bubble away; leaving brings a fresh one.
  view.markers()[0]->setHovering(true);
  EXPECT_EQ(view.bubble(owner), nullptr);
  // The words are still those of "e1", whose bubble had closed, yet the end of a hover shows them
  // again. The new bubble has its own delay, which is run out below before the next words come.
  view.markers()[0]->setHovering(false);
  EXPECT_TRUE(view.bubble(owner)->isShown());
  scheduler.advance(KingdomTaskSpeechBubble::kAutoCloseDelay);
  // The text stays "Fini !" and only the id changes, so the new bubble cannot come from a
  // comparison of texts.
  sam.speechID = "e2";
  view.setInputs(mapInputs({sam}));
  EXPECT_TRUE(view.bubble(owner)->isShown());
}

TEST_F(KingdomTaskMapViewTest, RowsOpenPagesThroughTheOpenerOnly) {
  KingdomProductiveItem item;
  item.id = "pipeline:evil";
  item.providerName = "Asana";
  item.url = "javascript:alert(1)";
  item.canOpen = true;
  item.canComplete = true;
  const KingdomTaskRowContext context{RPGMode::comic, kNow, kParis, "fr"};
  int completes = 0;
  KingdomTaskPanelRow todoist(task("todoist:42", "Appeler"), std::nullopt, Theme::primary, context, opener,
                              [&] { ++completes; });
  ASSERT_NE(todoist.openButton(), nullptr);
  todoist.openButton()->click();
  todoist.completeButton()->click();
  // The open button was clicked first, so a count of 1 also shows that opening a page does not
  // complete the task.
  EXPECT_EQ(completes, 1);
  KingdomTaskPanelRow evil(task("pipeline:evil", "Relire"), item, Theme::primary, context, opener, [] {});
  ASSERT_NE(evil.openButton(), nullptr);
  evil.openButton()->click();
  EXPECT_EQ(opener.opened(), QList<QUrl>{TodoistTask::webURL("42")});
}

// The same button calls onConnect without a folder and onRefresh with one. Both callbacks are set
// in both rounds, so a total of 1 each means that neither round called the wrong one.
TEST_F(KingdomTaskMapViewTest, TheVaultListsHeaderButtonFollowsTheFolder) {
  const KingdomTaskRowContext context{RPGMode::comic, kNow, kParis, "fr"};
  int refreshes = 0;
  int connects = 0;
  for (const bool hasFolder : {false, true}) {
    KingdomTodoistTasksView view({}, hasFolder, context, opener);
    view.onRefresh = [&] { ++refreshes; };
    view.onConnect = [&] { ++connects; };
    EXPECT_EQ(view.headerButton()->text(), hasFolder ? "Synchroniser" : "Connecter");
    ASSERT_NE(view.emptyMessage(), nullptr);
    view.headerButton()->click();
  }
  EXPECT_EQ(connects, 1);
  EXPECT_EQ(refreshes, 1);
  // One task gets a due date and the other none, which puts them in separate groups. The least
  // height is then 2 × 66 for the rows and 2 × 24 for the groups, 180 in all.
  VaultSideQuest due = task("v1", "Pain");
  due.due = kNow;
  KingdomTodoistTasksView listed({due, task("todoist:5", "Appeler")}, true, context, opener);
  ASSERT_NE(listed.list(), nullptr);
  // At least the measure of two rows in two groups, and never less than the
  // rows themselves: with five tasks or fewer nothing scrolls.
  EXPECT_GE(listed.list()->height(), 2 * 66 + 2 * 24);
  EXPECT_GE(listed.list()->height(), listed.list()->widget()->sizeHint().height());
}

TEST(KingdomTaskProfileMarker, TheHoverSpringsOnTheTickOrShowsAtOnce) {
  qint64 nowMs = 0;
  AnimationTick tick([&] { return nowMs; });
  KingdomTaskProfileMarker marker(member("sam", "home"));
  marker.setAnimationTick(&tick);
  DesktopMotion::overrideForTesting(true);
  marker.setHovering(true);
  // The hover only starts the spring. The scale is still 1.0 because no tick has passed since.
  EXPECT_EQ(marker.scale(), 1.0);
  nowMs = 40;
  tick.advance();
  EXPECT_GT(marker.scale(), 1.0);
  EXPECT_LT(marker.scale(), KingdomTaskProfileMarker::kHoverScale);
  nowMs = 2000;
  tick.advance();
  EXPECT_EQ(marker.scale(), KingdomTaskProfileMarker::kHoverScale);
  // Once the spring has landed the marker has to leave the tick, since a subscriber left behind
  // would keep frames running for a still map.
  EXPECT_EQ(tick.subscriberCount(), 0);

  // Animations off: the change applies at once, nothing ticks.
  DesktopMotion::overrideForTesting(false);
  marker.setHovering(false);
  EXPECT_EQ(marker.scale(), 1.0);
  EXPECT_EQ(tick.subscriberCount(), 0);
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST_F(KingdomTaskMapViewTest, TabsAndCompletionsRebuildThePanelUnderTheClick) {
  const KingdomTaskRowContext context{RPGMode::comic, kNow, kParis, "fr"};
  QList<VaultSideQuest> tasks = {task("v1", "Pain"), task("todoist:1", "Appeler"), task("v2", "Lait")};
  KingdomTaskScopePanel panel({"Courses", "basket.fill", Theme::primary},
                              KingdomTaskScopeModel(tasks, {}, {}, {}, QLocale(QLocale::French)), context, opener);
  ASSERT_FALSE(panel.sourceTabs()->isHidden());
  panel.sourceTabs()->tabs()[2]->click();  // "Todoist"
  EXPECT_EQ(panel.model().activeSourceID(), "todoist");
  EXPECT_EQ(panel.sourceTabs()->tabs()[2]->isSelected(), true);
  ASSERT_EQ(panel.rows().size(), 1);

  // The shell completes the task and hands the panel its tasks again at once.
  panel.onComplete = [&](const VaultSideQuest& done) {
    tasks.removeIf([&](const VaultSideQuest& t) { return t.id == done.id; });
    panel.setContent({"Courses", "basket.fill", Theme::primary}, tasks, {}, {}, {}, context);
  };
  panel.rows()[0]->completeButton()->click();
  // Todoist has no task left: a single source, no tabs, the vault's tasks.
  EXPECT_TRUE(panel.sourceTabs()->isHidden());
  EXPECT_EQ(panel.rows().size(), 2);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A coroutine that ends without waiting. QCoro starts a task as soon as it is called, so the
// completion is already over when the callback returns, and the map's wait for it cannot be what
// holds back a later click.
QCoro::Task<> ended() { co_return; }

// After the first completion the rows move up, so the pointer rests on the button of a task nobody
// chose. Each kind of second click says through "acts" whether it counts as a click of its own,
// giving two completions, or as part of the first, giving one.
TEST_F(KingdomTaskMapViewTest, ADoubleClickOnACompleteButtonCompletesOneTask) {
  for (const SecondClick& second : kSecondClicks) {
    SCOPED_TRACE(second.what);
    // Six tasks or more keep the list as high: the next one takes the place
    // of the one completed.
    QList<VaultSideQuest> tasks;
    // Seven tasks are needed: six remain after the first completion, so the list keeps its height
    // and the next button lands under the same point.
    for (const char* id : {"t0", "t1", "t2", "t3", "t4", "t5", "t6"}) tasks.append(task(id, "Ranger"));
    QStringList completed;
    KingdomTaskMapView view(scheduler, clock, opener, QStringLiteral("sam"));
    view.onCompleteTask = [&](const VaultSideQuest& done) {
      completed.append(done.id);
      // The shell's refresh hands the map its tasks without it.
      tasks.removeIf([&](const VaultSideQuest& t) { return t.id == done.id; });
      view.setInputs(mapInputs({member("sam", "focus", tasks)}));
      return ended();
    };
    view.resize(1000, 800);
    view.setInputs(mapInputs({member("sam", "focus", tasks)}));
    view.show();
    QCoreApplication::processEvents();
    const QAbstractButton* first = view.scopePanel()->rows().at(0)->completeButton();
    // The point is worked out once, in the view's coordinates, because the completion rebuilds the
    // rows and the button it was taken from must not be used after the click.
    const QPoint at = first->mapTo(&view, first->rect().center());
    WindowPointer pointer(&view, clock);
    pointer.bringTo(at);
    pointer.click(at);
    ASSERT_EQ(completed, QStringList({"t0"}));
    QCoreApplication::processEvents();  // the new rows' layout
    // Another task's complete button lies under the pointer now.
    const QList<KingdomTaskPanelRow*> rows = view.scopePanel()->rows();
    // Without this check the test could pass for the wrong reason: a second click that falls
    // beside the buttons completes nothing either.
    ASSERT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const KingdomTaskPanelRow* row) {
      return row->completeButton() == view.childAt(at);
    }));
    pointer.clickAgain(second, at, [&](int ms) { scheduler.advance(std::chrono::milliseconds(ms)); });
    EXPECT_EQ(completed.size(), second.acts ? 2 : 1);
  }
}

// A completion hands the open panel its tasks again: its tabs, made anew,
// stay on show. Escape from inside the panel then closes the whole panel.
TEST_F(KingdomTaskMapViewTest, TheTabsStayThroughACompletionAndEscapeClosesThePanel) {
  QList<VaultSideQuest> tasks = {task("v1", "Pain"), task("todoist:1", "Appeler"),
                                 task("todoist:2", "Écrire")};
  // The inputs are built anew from the current tasks at each call, so the completion callback only
  // has to shorten the list before it calls this. Naming both sources as connected gives the row
  // its three tabs.
  const auto inputs = [&] {
    KingdomTaskMapViewInputs in = mapInputs({member("sam", "focus", tasks)});
    in.connectedSources = {{"nestrova", "Nestrova"}, {"todoist", "Todoist"}};
    return in;
  };
  KingdomTaskMapView view(scheduler, clock, opener, QStringLiteral("sam"));
  view.onCompleteTask = [&](const VaultSideQuest& done) {
    tasks.removeIf([&](const VaultSideQuest& t) { return t.id == done.id; });
    view.setInputs(inputs());
    return ended();
  };
  view.resize(1000, 800);
  view.setInputs(inputs());
  view.show();
  QCoreApplication::processEvents();
  const auto shownTabs = [&] {
    int shown = 0;
    for (const KingdomTaskListTabButton* tab : view.scopePanel()->sourceTabs()->tabs()) {
      // A tab can count as visible and still have no pixel on show, for instance when it is
      // clipped or not laid out yet. The visible region tells the two apart.
      if (tab->isVisible() && !tab->visibleRegion().isEmpty()) ++shown;
    }
    return shown;
  };
  ASSERT_NE(view.scopePanel(), nullptr);
  ASSERT_EQ(shownTabs(), 3);  // "Toutes", "Nestrova", "Todoist"

  view.scopePanel()->rows().at(0)->completeButton()->click();
  ASSERT_EQ(tasks.size(), 2);
  QCoreApplication::processEvents();
  // The replaced tabs are destroyed before the count, so what is counted is what the panel keeps.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(shownTabs(), 3);
  EXPECT_EQ(view.scopePanel()->rows().size(), 2);

  QPointer<KingdomTaskScopePanel> panel = view.scopePanel();
  // The key goes to a tab, not to the view. The tab and the widgets around it must let it through
  // for the view to receive it and close the panel.
  QTest::keyClick(panel->sourceTabs()->tabs().at(1), Qt::Key_Escape);
  EXPECT_EQ(view.scopePanel(), nullptr);
  EXPECT_FALSE(view.selectedProfileID().has_value());
  ASSERT_FALSE(panel.isNull());
  EXPECT_TRUE(panel->isHidden()) << "no empty frame left behind";
  // With no panel open, Escape is the shell's.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &escape);
  // A Qt event starts out accepted, so a false here shows that the view ignored the key, which
  // lets a parent handle it.
  EXPECT_FALSE(escape.isAccepted());
}

// Ids need not be unique. Two sections share "a", so both of their tabs show as selected, and a
// click on the second reports "a", not its place in the row.
TEST(KingdomTaskListTabs, SelectsByIdAndReportsTheClickedId) {
  KingdomTaskListTabs tabs(Theme::primary);
  QStringList picked;
  tabs.onSelect = [&](const QString& id) { picked.append(id); };
  tabs.setSections({{"a", "Courses", "a", {}}, {"a", "Noël", "a", {}}, {"b", "Bricolage", "b", {}}}, QString("a"));
  const QList<KingdomTaskListTabButton*> buttons = tabs.tabs();
  ASSERT_EQ(buttons.size(), 3);
  EXPECT_TRUE(buttons[0]->isSelected());
  EXPECT_TRUE(buttons[1]->isSelected());
  EXPECT_FALSE(buttons[2]->isSelected());
  EXPECT_EQ(buttons[0]->toolTip(), "Courses · 0 élément");
  buttons[1]->click();
  EXPECT_EQ(picked, QStringList{"a"});
  tabs.setSections({}, std::nullopt);
  EXPECT_TRUE(tabs.tabs().isEmpty());
  // The row keeps its height without any tab, so emptying it does not shift what lies below.
  EXPECT_EQ(tabs.height(), KingdomTaskListTabs::kHeight);
}

}  // namespace

namespace {

// A shown map on a tick of its own, with the desktop's motion as asked.
struct MotionMap : Fixture {
  // The motion is set before the inputs arrive, as the widgets made from them consult it. "sam"
  // comes first and has words to say, so markers()[0] is the member with a bubble in the tests
  // below.
  void start(bool motion) {
    DesktopMotion::overrideForTesting(motion);
    view.setAnimationTick(&tick);
    view.resize(1000, 800);
    KingdomTaskProfile sam = member("sam", "focus");
    sam.speechID = "e1";
    sam.speechText = "Fini !";
    view.setInputs(mapInputs({sam, member("ana", "home")}));
  }
  // The override is taken back here and not at the end of each test, so it also happens when an
  // ASSERT leaves a test early.
  void TearDown() override { DesktopMotion::overrideForTesting(std::nullopt); }
  void step(int ms) {
    nowMs += ms;
    tick.advance();
  }
  // Sixty frames one after the other let the springs land as they would on a running desktop.
  // Widgets that were on their way out are destroyed afterwards, so plain pointers to them must
  // not be used after this call.
  void settle() {
    for (int i = 0; i < 60; ++i) step(AnimationTick::kIntervalMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Gives the scale and opacity a widget is drawn with. A widget at rest carries no effect, which
  // counts as full size and fully opaque.
  static std::pair<double, double> drawn(const QWidget* widget) {
    const auto* effect = qobject_cast<const ScaleEffect*>(widget->graphicsEffect());
    return effect ? std::pair(effect->scale(), effect->opacity()) : std::pair(1.0, 1.0);
  }

  // The order of these members matters: the tick reads nowMs and the view subscribes to the tick.
  // Members are destroyed in reverse, so the view goes first and never outlives the tick.
  qint64 nowMs = 0;
  AnimationTick tick{[this] { return nowMs; }};
  KingdomTaskMapView view{scheduler, clock, opener};
};

using KingdomTaskMapMotionTest = MotionMap;

TEST_F(KingdomTaskMapMotionTest, APanelPickedGrowsInFadingAndOneLetGoLeavesTheSameWay) {
  start(true);
  // The numbers of kPickSpring are written out here, so changing the spring in the view makes this
  // test fail until both agree.
  const Spring pick{0.18, 0.85};
  view.selectProfile("sam");
  KingdomTaskScopePanel* member = view.scopePanel();
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(drawn(member), std::pair(0.98, 0.0));
  step(50);
  // The springs take seconds, so the step of 50 ms is 0.05. The bounds that follow make sure the
  // spring is truly midway, otherwise the checks could pass on a panel that had jumped to its end.
  const double p = pick.value(0.05);
  ASSERT_GT(p, 0.2);
  ASSERT_LT(p, 0.9);
  // The scale covers the last 0.02 as the opacity covers its whole range: with p at 0.5 the panel
  // would be drawn at 0.99 and half opaque.
  EXPECT_NEAR(drawn(member).first, 0.98 + 0.02 * p, 1e-6);
  EXPECT_NEAR(drawn(member).second, p, 1e-6);
  settle();
  // The effect is removed at the end, not left at 1, so a panel at rest is painted directly.
  EXPECT_EQ(member->graphicsEffect(), nullptr);
  EXPECT_FALSE(tick.isRunning());

  // Member to district: the member's panel leaves as the district's comes.
  view.selectZone("focus");
  KingdomTaskScopePanel* zone = view.scopePanel();
  ASSERT_EQ(view.leavingPanels(), QList<KingdomTaskScopePanel*>{member});
  // The leaving panel still lies on the map while it fades. Letting the mouse through keeps its
  // buttons from taking clicks meant for what is beneath.
  EXPECT_TRUE(member->testAttribute(Qt::WA_TransparentForMouseEvents));
  step(50);
  EXPECT_NEAR(drawn(member).first, 1 - 0.02 * p, 1e-6);
  EXPECT_NEAR(drawn(member).second, 1 - p, 1e-6);
  EXPECT_NEAR(drawn(zone).second, p, 1e-6);
  settle();
  EXPECT_TRUE(view.leavingPanels().isEmpty());
  EXPECT_FALSE(tick.isRunning());

  // The close goes on its own spring.
  view.clearSelection();
  // The view lets go of the panel at once, while the widget goes on fading. The pointer kept from
  // before is still valid until settle() below.
  EXPECT_EQ(view.scopePanel(), nullptr);
  step(50);
  EXPECT_NEAR(drawn(zone).second, 1 - KingdomTaskMapView::kClearSpring.value(0.05), 1e-6);
  settle();
  EXPECT_TRUE(view.leavingPanels().isEmpty());
  EXPECT_FALSE(tick.isRunning());
  EXPECT_EQ(tick.subscriberCount(), 0);
}

TEST_F(KingdomTaskMapMotionTest, TheZoneCardComesDownFadingInAndGoesBackUp) {
  start(true);
  const Spring hover{0.12, 0.85};
  KingdomTaskZoneButton* button = view.zoneButtons()[int(KingdomTaskZone::focus)];
  const QPointF centre(100, 200);
  const QRectF standing = KingdomTaskZoneButton::hoverCardRect(centre, button->summary());
  // The card starts one full height above its place and comes down with its presence. At 0.25 it
  // is still three quarters of its height up: a card 40 high would be 30 above where it ends.
  EXPECT_EQ(KingdomTaskZoneButton::hoverCardRect(centre, button->summary(), 0.25),
            standing.translated(0, -0.75 * standing.height()));

  button->setHovering(true);
  EXPECT_EQ(button->hoverCardPresence(), 0);
  step(40);
  EXPECT_NEAR(button->hoverCardPresence(), hover.value(0.04), 1e-9);
  // The pill goes from 0.62 to 0.88 on the same spring as the card, hence the 0.26. Halfway it
  // would be at 0.75.
  EXPECT_NEAR(button->shownPillOpacity(), 0.62 + 0.26 * hover.value(0.04), 1e-9);
  settle();
  EXPECT_EQ(button->hoverCardPresence(), 1);
  button->setHovering(false);
  step(40);
  EXPECT_NEAR(button->hoverCardPresence(), 1 - hover.value(0.04), 1e-9);
  settle();
  EXPECT_EQ(button->hoverCardPresence(), 0);
  EXPECT_FALSE(tick.isRunning());
}

TEST_F(KingdomTaskMapMotionTest, HoveringAMemberSwitchesTheBubbleForTheCardOnTheHoverSpring) {
  start(true);
  const Spring hover{0.12, 0.85};
  const QString owner = KingdomTaskMapView::profileOwnerKey("sam");
  // Words that come with the data show at once.
  QPointer<KingdomTaskSpeechBubble> words = view.bubble(owner);
  ASSERT_FALSE(words.isNull());
  EXPECT_EQ(words->presence(), 1);
  EXPECT_FALSE(tick.isRunning());

  KingdomTaskProfileMarker* sam = view.markers()[0];
  sam->setHovering(true);
  // The view no longer counts the bubble as the member's own from the moment the hover starts,
  // though the widget lives on until its fade has ended.
  EXPECT_EQ(view.bubble(owner), nullptr);
  ASSERT_FALSE(words.isNull()) << "the bubble fades out before it goes";
  ASSERT_NE(view.markerCard(), nullptr);
  step(40);
  const double p = hover.value(0.04);
  EXPECT_NEAR(words->presence(), 1 - p, 1e-9);
  // The leaving bubble has 1 - p of its presence left, and its scale follows: at p = 0.5 it would
  // be drawn at 0.99.
  EXPECT_NEAR(drawn(words).first, 0.98 + 0.02 * (1 - p), 1e-6);
  EXPECT_NEAR(view.markerCard()->presence(), p, 1e-9);
  settle();
  EXPECT_TRUE(words.isNull());
  EXPECT_EQ(view.markerCard()->presence(), 1);

  // Leaving: the card fades where it stood and a fresh bubble grows in.
  QPointer<KingdomLiveHoverCard> card = view.markerCard();
  sam->setHovering(false);
  KingdomTaskSpeechBubble* fresh = view.bubble(owner);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->isShown());
  // As with the bubble, the view forgets the card at once, and only the pointer kept above can
  // follow it to the end of its fade.
  EXPECT_EQ(view.markerCard(), nullptr);
  step(40);
  EXPECT_NEAR(fresh->presence(), p, 1e-9);
  EXPECT_NEAR(drawn(fresh).second, p, 1e-6);
  EXPECT_NEAR(card->presence(), 1 - p, 1e-9);
  settle();
  EXPECT_TRUE(card.isNull());
  EXPECT_EQ(fresh->graphicsEffect(), nullptr);
  EXPECT_FALSE(tick.isRunning());
}

TEST_F(KingdomTaskMapMotionTest, AClosedBubbleFadesAndShrinksOnItsSpring) {
  start(true);
  int closes = 0;
  // The bubble stands on the stack but has the view as its parent. It is destroyed at the end of
  // the test, before the fixture's view, and so leaves its parent's children in time and is not
  // deleted twice.
  KingdomTaskSpeechBubble bubble("Fini !", Theme::primary, true, scheduler, [&] { ++closes; }, &view);
  bubble.setAnimationTick(&tick);
  bubble.show();
  bubble.close();
  // The close is told when the fade starts, not when it ends. The count is checked again after the
  // fade because its end must not tell it a second time.
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(bubble.isShown());
  // Closed and hidden are two states here: isShown() turns false with the close, while the widget
  // stays unhidden so that the fade can be drawn.
  EXPECT_FALSE(bubble.isHidden());
  step(50);
  const double p = 1 - KingdomTaskSpeechBubble::kCloseSpring.value(0.05);
  EXPECT_NEAR(bubble.presence(), p, 1e-9);
  EXPECT_NEAR(drawn(&bubble).first, 0.98 + 0.02 * p, 1e-6);
  EXPECT_NEAR(drawn(&bubble).second, p, 1e-6);
  settle();
  EXPECT_TRUE(bubble.isHidden());
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(tick.isRunning());
}

TEST_F(KingdomTaskMapMotionTest, WithoutMotionEverythingLandsAtOnceAndNothingTicks) {
  start(false);
  view.selectProfile("sam");
  KingdomTaskScopePanel* member = view.scopePanel();
  EXPECT_EQ(member->graphicsEffect(), nullptr);
  view.selectZone("focus");
  EXPECT_TRUE(view.leavingPanels().isEmpty());
  view.clearSelection();
  EXPECT_TRUE(view.leavingPanels().isEmpty());
  KingdomTaskZoneButton* button = view.zoneButtons()[int(KingdomTaskZone::focus)];
  button->setHovering(true);
  EXPECT_EQ(button->hoverCardPresence(), 1);
  view.markers()[0]->setHovering(true);
  EXPECT_EQ(view.markerCard()->presence(), 1);
  view.markers()[0]->setHovering(false);
  const KingdomTaskSpeechBubble* fresh = view.bubble(KingdomTaskMapView::profileOwnerKey("sam"));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->presence(), 1);
  EXPECT_EQ(fresh->graphicsEffect(), nullptr);
  // Replaced widgets may still wait for their deletion, and findChildren would count them. Sending
  // the deletions first leaves the one fresh bubble and no card.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(view.findChildren<KingdomLiveHoverCard*>().size(), 0);
  EXPECT_EQ(view.findChildren<KingdomTaskSpeechBubble*>().size(), 1);
  EXPECT_FALSE(tick.isRunning());
  EXPECT_EQ(tick.subscriberCount(), 0);
}

}  // namespace

namespace {

// This test does not use start(), because its district needs two lists of tasks, which must be in
// the model before the district is picked.
TEST_F(KingdomTaskMapMotionTest, APickedListTabTurnsOnItsQuickSpring) {
  DesktopMotion::overrideForTesting(true);
  view.setAnimationTick(&tick);
  view.resize(1000, 800);
  KingdomTaskMapViewInputs in = mapInputs({member("sam", "home")});
  KingdomTaskZoneSummary& focus = in.model.zones[int(KingdomTaskZone::focus)];
  focus.taskListSections = {{"a.md", "Courses", "a.md", {task("a1", "Pain", "a.md")}},
                            {"b.md", "Maison", "b.md", {task("b1", "Vitres", "b.md")}}};
  // The district's tasks are put together from its sections, so the two always agree: a task in a
  // section but not in this list would make the model contradict itself.
  focus.tasks = focus.taskListSections[0].tasks + focus.taskListSections[1].tasks;
  view.setInputs(in);
  view.selectZone("focus");
  // The panel's own coming in has to be over first, so that from here on it is the tabs alone that
  // keep the tick running.
  settle();
  KingdomTaskScopePanel* panel = view.scopePanel();
  const QList<KingdomTaskListTabButton*> tabs = panel->listTabs()->tabs();
  ASSERT_EQ(tabs.size(), 2);
  ASSERT_EQ(tabs[0]->selection(), 1);

  tabs[1]->click();
  // The same tabs turn in place; the rows follow at once.
  ASSERT_EQ(panel->listTabs()->tabs(), tabs);
  EXPECT_TRUE(tabs[1]->isSelected());
  // The choice is made at once, but the drawn share of it has not moved yet: isSelected() gives
  // the first, selection() the second, from 0 to 1.
  EXPECT_EQ(tabs[1]->selection(), 0);
  step(40);
  const double p = KingdomTaskListTabButton::kPickSpring.value(0.04);
  ASSERT_GT(p, 0.2);
  ASSERT_LT(p, 0.9);
  EXPECT_NEAR(tabs[1]->selection(), p, 1e-9);
  // Both tabs turn on the same spring in opposite directions, so their shares add up to 1 on the
  // way.
  EXPECT_NEAR(tabs[0]->selection(), 1 - p, 1e-9);
  settle();
  EXPECT_EQ(tabs[1]->selection(), 1);
  EXPECT_EQ(tabs[0]->selection(), 0);
  EXPECT_FALSE(tick.isRunning());

  // The setting changes while the panel stays open. The tabs already made have to follow it at the
  // next click, landing at once without asking for a frame.
  DesktopMotion::overrideForTesting(false);
  tabs[0]->click();
  EXPECT_EQ(tabs[0]->selection(), 1);
  EXPECT_EQ(tabs[1]->selection(), 0);
  EXPECT_FALSE(tick.isRunning());
}

}  // namespace
