// The small views of the live layer: the summary dock, the event rail, the
// reminder badge, the hand-over pulse and a person's ticket inbox.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPointer>

#include "app/ui/animation_tick.h"
#include "app/ui/spring_easing.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/live/kingdom_live_event_kind.h"
#include "kingdom/live/kingdom_live_event_rail.h"
#include "kingdom/live/kingdom_live_hover_card.h"
#include "kingdom/live/kingdom_live_person_inbox_view.h"
#include "kingdom/live/kingdom_live_pulse_view.h"
#include "kingdom/live/kingdom_live_reminder_badge.h"
#include "kingdom/live/kingdom_live_summary_dock.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/url_opener/recording_url_opener.h"

namespace {

// Every call makes a fresh ID, so two events with the same title are still different events to the
// rail. Pass std::nullopt for an event without a ticket; leaving the argument out gives it "t1".
KingdomLiveEvent liveEvent(const QString& title, std::optional<QString> ticket = QStringLiteral("t1"),
                           const QString& detail = QStringLiteral("En cours")) {
  return {QUuid::createUuid(), KingdomLiveEventKind::linearState, title, detail, std::move(ticket), QDateTime()};
}

// Delivers the event directly and at once, without a real pointer. Entering and leaving are
// independent, so a test can enter one tile before it leaves another, as overlapping events may
// arrive.
void hover(QWidget* tile, bool enter) {
  if (enter) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(tile, &event);
  } else {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(tile, &event);
  }
}

// Everything is derived from the number: 3 gives the ID "3", the identifier "ENG-3" and the title
// "Ticket 3". Type and name of the state are separate options, so either can be absent.
LinearIssue ticket(int n, std::optional<QString> stateType = QStringLiteral("unstarted"),
                   std::optional<QString> stateName = QStringLiteral("Todo")) {
  LinearIssue issue;
  issue.id = QString::number(n);
  issue.identifier = QStringLiteral("ENG-%1").arg(n);
  issue.title = QStringLiteral("Ticket %1").arg(n);
  issue.stateType = std::move(stateType);
  issue.stateName = std::move(stateName);
  issue.url = QUrl(QStringLiteral("https://linear.app/t/%1").arg(n));
  return issue;
}

// Keeps the stated count and the list of issues equal. A test that wants them to disagree changes
// the count afterwards.
KingdomLivePerson personWith(int tickets, bool isCurrentUser = false) {
  KingdomLivePerson person;
  person.id = QStringLiteral("u1");
  person.name = QStringLiteral("Ana");
  person.isCurrentUser = isCurrentUser;
  person.issueCount = tickets;
  for (int i = 0; i < tickets; ++i) person.issues << ticket(i);
  return person;
}

// Zeros must not hide a pill, and large numbers are written whole, neither shortened nor clipped.
TEST(KingdomLiveSummaryDock, FivePillsInFixedOrderWithZerosAndWholeNumbers) {
  KingdomLiveSummaryDock dock(KingdomLiveMapSummary{0, 0, 0, 0, 0});
  QStringList icons, tips, values;
  for (const KingdomLiveSummaryPill* pill : dock.pillViews()) {
    icons << pill->model().icon;
    tips << pill->toolTip();
    values << pill->model().valueText();
  }
  EXPECT_EQ(icons, (QStringList{"calendar", "checklist.checked", "bell.badge.fill", "ticket.fill",
                                "shield.lefthalf.filled"}));
  EXPECT_EQ(values, QStringList(5, QStringLiteral("0")));
  // French puts a no-break space before the colon. The comparison is exact, so an ordinary space
  // in the tooltip would fail here.
  EXPECT_EQ(tips[2], QStringLiteral("Rappels ouverts\u00A0: 0"));
  EXPECT_EQ(tips[0], QStringLiteral("Événements aujourd'hui\u00A0: 0"));

  // The width wanted for a lone "0", taken before the values change, as the measure the pill has
  // to outgrow with four digits.
  const int narrow = dock.pillViews()[3]->sizeHint().width();
  // Values are given in the order of the pills, so 1234 lands on the fourth, the tickets. The dock
  // has no parent layout to resize it, hence the adjustSize() that follows.
  dock.setSummary({9, 8, 7, 1234, 1});
  dock.adjustSize();
  const KingdomLiveSummaryPill* tickets = dock.pillViews()[3];
  EXPECT_EQ(tickets->model().valueText(), QStringLiteral("1234"));
  EXPECT_GT(tickets->width(), narrow);
  EXPECT_GE(tickets->width(), tickets->sizeHint().width());  // never cut
  EXPECT_EQ(dock.pillViews()[0]->model().value, 9);  // the order does not follow the values
}

TEST(KingdomLiveEventRail, EmptyRailIsOnlyTransparentPadding) {
  KingdomLiveEventRail rail({}, {}, {}, nullptr);
  rail.adjustSize();
  EXPECT_TRUE(rail.tiles().isEmpty());
  EXPECT_FALSE(rail.divider());
  EXPECT_FALSE(rail.clearButton());
  QImage picture(rail.size(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  rail.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
  // The picture starts transparent and is rendered without a window background, so any opacity at
  // the centre would be a backdrop drawn for an empty rail.
  EXPECT_EQ(picture.pixelColor(rail.width() / 2, rail.height() / 2).alpha(), 0);
  EXPECT_EQ(rail.size(), QSize(2 * KingdomLiveEventRail::kPadding, 2 * KingdomLiveEventRail::kPadding));
}

TEST(KingdomLiveEventRail, FiveTilesADividerAndTheClearButton) {
  QStringList opened;
  int clears = 0;
  QList<KingdomLiveEvent> events;
  // Seven events for a rail that shows five tiles, so the limit is really met.
  for (int i = 0; i < 7; ++i) events << liveEvent(QStringLiteral("ENG-%1").arg(i), QStringLiteral("t%1").arg(i));
  // Changed before the rail is built: the second event has no ticket to open and the third has no
  // detail to show.
  events[1].ticketID.reset();
  events[2].detail.clear();
  QWidget host;
  host.resize(400, 200);
  auto* rail = new KingdomLiveEventRail(
      events, [&opened](const QString& id) { opened << id; }, [&clears] { ++clears; }, nullptr, &host);
  rail->move(20, 120);
  ASSERT_EQ(rail->tiles().size(), 5);
  ASSERT_TRUE(rail->divider() && rail->clearButton());
  EXPECT_EQ(rail->clearButton()->toolTip(), QStringLiteral("Masquer les événements lus"));

  rail->tiles()[0]->click();
  // click() does nothing on a disabled button, so "t0" remains the only ticket opened.
  rail->tiles()[1]->click();  // no ticket: disabled
  rail->clearButton()->click();
  EXPECT_EQ(opened, QStringList{"t0"});
  EXPECT_EQ(clears, 1);
  EXPECT_FALSE(rail->tiles()[1]->isEnabled());

  // The leading :: is needed: the variable being declared already hides the function of the same
  // name within its own initializer.
  const QString label = ::label(KingdomLiveEventKind::linearState);
  EXPECT_EQ(rail->tiles()[0]->toolTip(),
            QStringLiteral("ENG-0 · ") + label + QStringLiteral(" · En cours — cliquer pour ouvrir le ticket"));
  EXPECT_EQ(rail->tiles()[1]->toolTip(), QStringLiteral("ENG-1 · ") + label + QStringLiteral(" · En cours"));
  EXPECT_EQ(rail->tiles()[2]->toolTip(),
            QStringLiteral("ENG-2 · ") + label + QStringLiteral(" ·  — cliquer pour ouvrir le ticket"));
  // The empty detail is dropped from the card instead of leaving a blank second line.
  EXPECT_EQ(KingdomLiveEventRail::cardModel(events[2]).lines, QStringList{label});

  // Entering B before A's exit is handled leaves B marked; the card sits above B.
  hover(rail->tiles()[0], true);
  hover(rail->tiles()[1], true);
  hover(rail->tiles()[0], false);
  // The late leave of the first tile may only clear a hover that is still its own; clearing
  // without that check would remove the mark from the second tile.
  EXPECT_EQ(rail->hoveredID(), events[1].id);
  ASSERT_TRUE(rail->hoverCard());
  // The host is never shown, so isVisible() would be false whatever the rail does. isVisibleTo()
  // asks whether the card would show along with the host.
  EXPECT_TRUE(rail->hoverCard()->isVisibleTo(&host));
  EXPECT_EQ(rail->hoverCard()->model().title, QStringLiteral("ENG-1"));
  // The card must not take the pointer, or appearing under it would pull the hover off the tile
  // and close the card again.
  EXPECT_TRUE(rail->hoverCard()->testAttribute(Qt::WA_TransparentForMouseEvents));
  // The card's rectangle is shifted by the card's position and the tile's by the rail's, which
  // brings both into the host's coordinates.
  const QRect card = rail->hoverCard()->cardRect().translated(rail->hoverCard()->pos());
  const QRect tile = rail->tiles()[1]->geometry().translated(rail->pos());
  // QRect::bottom() is the last row inside the rectangle, hence the + 1: a card whose last row is
  // 99 ends at 100, and the gap is counted from there.
  EXPECT_EQ(card.bottom() + 1 + KingdomLiveEventRail::kCardGap, tile.top());
  EXPECT_LE(std::abs(card.center().x() - tile.center().x()), 1);

  // Held by a QPointer since the card may be either deleted or merely hidden at this point; both
  // are accepted.
  QPointer<KingdomLiveHoverCard> shown = rail->hoverCard();
  hover(rail->tiles()[1], false);
  EXPECT_FALSE(rail->hoveredID());
  EXPECT_FALSE(rail->hoverCard());
  EXPECT_FALSE(shown && shown->isVisibleTo(&host));
}

// Runs the same hovers with and without motion. With it, values follow the spring from frame to
// frame; without it, they must be at their end at once.
TEST(KingdomLiveEventRail, TheOutlineAndTheCardFollowTheHoverOnItsSpring) {
  const Spring spring{0.12, 0.85};
  const QList<KingdomLiveEvent> events{liveEvent("ENG-1", "t1"), liveEvent("ENG-2", "t2")};
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion);
    // The override is global to the process. The last line of the test lifts it, so that later
    // tests do not inherit the setting.
    DesktopMotion::overrideForTesting(motion);
    qint64 nowMs = 0;
    AnimationTick tick{[&nowMs] { return nowMs; }};
    const auto step = [&](int ms) {
      nowMs += ms;
      tick.advance();
    };
    // Thirty frames carry the spring to its end, after which the values are compared exactly, not
    // approximately.
    const auto settle = [&] {
      for (int i = 0; i < 30; ++i) step(AnimationTick::kIntervalMs);
    };
    QWidget host;
    host.resize(400, 200);
    auto* rail = new KingdomLiveEventRail(events, {}, {}, &tick, &host);
    rail->move(20, 120);
    host.show();

    hover(rail->tiles()[0], true);
    QPointer<KingdomLiveHoverCard> first = rail->hoverCard();
    ASSERT_TRUE(first);
    if (motion) {
      // Hovering only starts the animation: the values stay at 0 until the first frame, then 40 ms
      // later match the spring at 0.04 s.
      EXPECT_EQ(rail->tileHover(0), 0);
      EXPECT_EQ(first->presence(), 0);
      step(40);
      EXPECT_NEAR(rail->tileHover(0), spring.value(0.04), 1e-3);
      EXPECT_NEAR(first->presence(), spring.value(0.04), 1e-3);
      settle();
    }
    EXPECT_EQ(rail->tileHover(0), 1);
    EXPECT_EQ(first->presence(), 1);
    // The tick must stop once nothing moves; a forgotten subscription would keep it delivering
    // frames for a still rail.
    EXPECT_FALSE(tick.isRunning());

    // Over to the next tile: the first card fades where it stood, a new one
    // fades in over the second tile.
    hover(rail->tiles()[1], true);
    hover(rail->tiles()[0], false);
    ASSERT_TRUE(rail->hoverCard());
    // A new card is made for the second tile instead of moving the first, which is what lets one
    // fade out while the other fades in.
    EXPECT_NE(rail->hoverCard(), first.data());
    if (motion) {
      ASSERT_TRUE(first);
      EXPECT_TRUE(first->isVisible());
      step(40);
      // Fading out mirrors fading in: the old card and tile stand at 1 minus the spring while the
      // new tile stands at the spring itself, from the same start.
      EXPECT_NEAR(first->presence(), 1 - spring.value(0.04), 1e-3);
      EXPECT_NEAR(rail->tileHover(0), 1 - spring.value(0.04), 1e-3);
      EXPECT_NEAR(rail->tileHover(1), spring.value(0.04), 1e-3);
      settle();
    }
    EXPECT_FALSE(first && first->isVisible());
    EXPECT_EQ(rail->tileHover(0), 0);
    EXPECT_EQ(rail->tileHover(1), 1);
    EXPECT_FALSE(tick.isRunning());
    // deleteLater() waits for an event loop, and none runs here. Sending the deferred deletions by
    // hand shows that the faded card is really destroyed, not just hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
  }
  DesktopMotion::overrideForTesting(std::nullopt);
}

// Follows a rail from empty through one event, two and one again back to empty. Events are matched
// by their ID, so the copies reused here keep their tiles.
TEST(KingdomLiveEventRail, EventsComeAndGoOnTheirSpring) {
  const Spring spring = KingdomLiveEventRail::kEventsSpring;
  const KingdomLiveEvent first = liveEvent("ENG-1", "t1");
  const KingdomLiveEvent second = liveEvent("ENG-2", "t2");
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion);
    DesktopMotion::overrideForTesting(motion);
    qint64 nowMs = 0;
    AnimationTick tick{[&nowMs] { return nowMs; }};
    const auto step = [&](int ms) {
      nowMs += ms;
      tick.advance();
    };
    const auto settle = [&] {
      for (int i = 0; i < 30; ++i) step(AnimationTick::kIntervalMs);
      // Also carries out the deletions asked for at the end of a fade, so that the buttons counted
      // afterwards are those that truly remain.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Counts the direct child buttons, which include a tile on its way out. tiles() lists the
    // current events only, so the difference between the two reveals the one that is leaving.
    const auto buttons = [](const KingdomLiveEventRail& rail) {
      return rail.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly).size();
    };
    KingdomLiveEventRail rail({}, {}, {}, &tick);
    EXPECT_EQ(rail.backdrop(), 0);

    // The first event: its tile and the backdrop fade in together.
    rail.setEvents({first});
    if (motion) {
      EXPECT_EQ(rail.tilePresence(0), 0);
      EXPECT_EQ(rail.backdrop(), 0);
      step(40);
      EXPECT_NEAR(rail.tilePresence(0), spring.value(0.04), 1e-9);
      EXPECT_NEAR(rail.backdrop(), spring.value(0.04), 1e-9);
      settle();
    }
    EXPECT_EQ(rail.tilePresence(0), 1);
    EXPECT_EQ(rail.backdrop(), 1);
    EXPECT_FALSE(tick.isRunning());

    // A new one fades in beside the one that stays.
    rail.setEvents({first, second});
    // The tile that stays keeps its full presence: adding an event must not restart the fade of
    // its neighbours.
    EXPECT_EQ(rail.tilePresence(0), 1);
    EXPECT_EQ(rail.tilePresence(1), motion ? 0 : 1);
    settle();

    // The first goes: it fades out where it stood, taking no click.
    rail.setEvents({second});
    // The departing tile leaves tiles() at once, even while it is still drawn, so index 0 now
    // means the second event, already at full presence.
    ASSERT_EQ(rail.tiles().size(), 1);
    EXPECT_EQ(rail.tilePresence(0), 1);
    // Without motion it is gone by the next turn of the event loop.
    if (!motion) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With motion there are three: the second event's tile, the clear button and the first tile
    // still fading. Without it the first is already deleted, which leaves two.
    EXPECT_EQ(buttons(rail), motion ? 3 : 2) << "the tile, the clear button and the one leaving";
    settle();
    EXPECT_EQ(buttons(rail), 2);
    EXPECT_FALSE(tick.isRunning());

    // Emptied, the backdrop fades away.
    rail.setEvents({});
    if (motion) {
      step(40);
      EXPECT_NEAR(rail.backdrop(), 1 - spring.value(0.04), 1e-9);
      settle();
    }
    EXPECT_EQ(rail.backdrop(), 0);
    EXPECT_FALSE(tick.isRunning());
    // An emptied, settled rail has to leave no subscriber behind, which is stricter than the tick
    // being at rest.
    EXPECT_EQ(tick.subscriberCount(), 0);
  }
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(KingdomLiveReminderBadge, BellAloneAtZeroAndAChipAtTheCornerFromOne) {
  KingdomLiveReminderBadge badge(0);
  EXPECT_FALSE(badge.chipRect());
  // French keeps the singular for zero as well as for one; the plural starts at two.
  EXPECT_EQ(badge.toolTip(), QStringLiteral("0 rappel complété récemment"));
  EXPECT_EQ(badge.size(), QSize(30, 30));
  // The same badge takes each count in turn, so the chip has to widen with its digits while the
  // bell keeps its 30 pixels.
  for (const qint64 count : {1, 123, 123456}) {
    badge.setCount(count);
    ASSERT_TRUE(badge.chipRect()) << count;
    const QRect bell = badge.bellRect();
    const QRect chip = *badge.chipRect();
    EXPECT_EQ(bell.size(), QSize(30, 30)) << count;
    EXPECT_EQ(chip.right(), bell.right() + 8) << count;  // anchored top-trailing, shifted right
    EXPECT_EQ(chip.top(), bell.top() - 6) << count;
    // The chip reaches 8 pixels past the bell's right edge and 6 above its top. To contain it, the
    // widget has to grow beyond the bell and move the bell down, or the chip would be clipped.
    EXPECT_TRUE(badge.rect().contains(chip)) << count;
    EXPECT_EQ(badge.toolTip(), QString::number(count) + (count == 1 ? QStringLiteral(" rappel complété récemment")
                                                                     : QStringLiteral(" rappels complétés récemment")));
  }
}

TEST(KingdomLivePulseView, TheTokenGlidesOnTheTickAndRestsAtTheEnd) {
  qint64 nowMs = 1000;
  AnimationTick tick{[&nowMs] { return nowMs; }};
  DesktopMotion::overrideForTesting(true);
  const KingdomLivePulse pulse{QUuid::createUuid(), QStringLiteral("i1"), QStringLiteral("ENG-7")};
  KingdomLivePulseView view(pulse, QPointF(10, 20), QPointF(110, 220), &tick);
  EXPECT_EQ(view.currentPoint(), QPointF(10, 20));
  EXPECT_EQ(view.accessibleName(), QStringLiteral("ENG-7 réassigné"));
  // After 625 ms the token is halfway: x goes from 10 to 110 and stands at 60, y goes from 20 to
  // 220 and stands at 120.
  nowMs += 625;
  tick.advance();
  EXPECT_NEAR(view.currentPoint().x(), 60, 0.5);
  EXPECT_NEAR(view.currentPoint().y(), 120, 0.5);
  // Far beyond the end of the glide, the token must rest exactly on its end instead of
  // overshooting.
  nowMs += 5000;
  tick.advance();
  EXPECT_EQ(view.currentPoint(), QPointF(110, 220));

  // Both ends are the same point, so the distance is zero; the token has to stay there, also in
  // the middle of the glide.
  KingdomLivePulseView still(pulse, QPointF(50, 50), QPointF(50, 50), &tick);
  nowMs += 300;
  tick.advance();
  EXPECT_EQ(still.currentPoint(), QPointF(50, 50));

  DesktopMotion::overrideForTesting(false);
  // Without motion the token is at its end from construction on, before any frame.
  EXPECT_EQ(KingdomLivePulseView(pulse, QPointF(0, 0), QPointF(8, 8), &tick).currentPoint(), QPointF(8, 8));
  DesktopMotion::overrideForTesting(std::nullopt);
}

// The rows are capped at 18, but the header still tells the full number: 25 tickets give 18 rows
// and a line that says 25.
TEST(KingdomLivePersonInbox, HeaderCountsAndEighteenRowsAtMost) {
  RecordingUrlOpener opener;
  const QDateTime now(QDate(2026, 3, 4), QTime(10, 0), QTimeZone::utc());
  KingdomLivePersonInboxView full(personWith(25), RPGMode::heroicPapa, now, QTimeZone::utc(), opener);
  EXPECT_EQ(full.rows().size(), 18);
  EXPECT_EQ(KingdomLivePersonInboxView::countLine(personWith(25)), QStringLiteral("25 tickets dans l'inbox"));
  EXPECT_EQ(KingdomLivePersonInboxView::nameLine(personWith(1)), QStringLiteral("Ana"));
  EXPECT_EQ(KingdomLivePersonInboxView::headerTint(personWith(1)), Theme::primaryBright);
  // The current user is marked in three places at once: a suffix to the name, another tint and
  // another symbol.
  const KingdomLivePerson me = personWith(1, true);
  EXPECT_EQ(KingdomLivePersonInboxView::nameLine(me), QStringLiteral("Ana · nous"));
  EXPECT_EQ(KingdomLivePersonInboxView::headerTint(me), Theme::ember);
  EXPECT_EQ(KingdomLivePersonInboxView::headerSymbol(me), QStringLiteral("person.crop.circle.badge.checkmark"));

  KingdomLivePerson none = personWith(0);
  // The count claims four tickets but the list is empty. The empty text must follow the list, or
  // the view would show neither rows nor an explanation.
  none.issueCount = 4;  // whatever the count
  KingdomLivePersonInboxView empty(none, RPGMode::heroicPapa, now, QTimeZone::utc(), opener);
  EXPECT_TRUE(empty.rows().isEmpty());
  ASSERT_TRUE(empty.emptyText());
  EXPECT_EQ(empty.emptyText()->text(), QStringLiteral("Aucun ticket assigné pour ce membre."));
}

// The tint depends on the state's type and can fall back on its name, while the chip shows the
// name as it is written.
TEST(KingdomLivePersonInbox, StateChipsAndLinks) {
  const struct {
    std::optional<QString> type;
    std::optional<QString> name;
    ColorPair tint;
    const char* chip;
  } cases[] = {
      {QStringLiteral("started"), QStringLiteral("In review"), Theme::amber, "In review"},
      {std::nullopt, QStringLiteral("REVIEW"), Theme::primaryBright, "REVIEW"},
      {QStringLiteral("backlog"), QStringLiteral("Backlog"), Theme::textDim, "Backlog"},
      {QStringLiteral("unstarted"), QStringLiteral("Needs Review"), Theme::primaryBright, "Needs Review"},
      {QStringLiteral("completed"), QStringLiteral("Done"), Theme::primary, "Done"},
      {QStringLiteral("canceled"), std::nullopt, Theme::textFaint, "Sans état"},
      {std::nullopt, std::nullopt, Theme::textDim, "Sans état"},
  };
  for (const auto& c : cases) {
    const LinearIssue issue = ticket(1, c.type, c.name);
    EXPECT_EQ(KingdomLivePersonInboxRow::stateTint(issue), c.tint) << c.chip;
    EXPECT_EQ(KingdomLivePersonInboxRow::chipText(issue), QString::fromUtf8(c.chip));
  }

  const QuestDisplayTitle title{QStringLiteral("La quête"), QStringLiteral("ENG-1 Ticket 1")};
  LinearIssue issue = ticket(1);
  // The line is built from the second of the two titles, not from the quest's name, and the team
  // is added after it only when there is one.
  EXPECT_EQ(KingdomLivePersonInboxRow::titleLine(issue, title), QStringLiteral("ENG-1 Ticket 1"));
  issue.teamName = QStringLiteral("Core");
  EXPECT_EQ(KingdomLivePersonInboxRow::titleLine(issue, title), QStringLiteral("ENG-1 Ticket 1 · Core"));

  RecordingUrlOpener opener;
  // A row offers a link as soon as the ticket has a URL, but of these schemes only https reaches
  // the opener: clicking a file or javascript URL must do nothing.
  const struct {
    std::optional<QUrl> url;
    bool hasLink;
    bool opens;
  } links[] = {
      {QUrl(QStringLiteral("https://linear.app/t/1")), true, true},
      {std::nullopt, false, false},
      {QUrl(QStringLiteral("file:///etc/passwd")), true, false},
      {QUrl(QStringLiteral("javascript:alert(1)")), true, false},
  };
  for (const auto& l : links) {
    issue.url = l.url;
    KingdomLivePersonInboxRow row(issue, title, opener);
    ASSERT_EQ(row.link() != nullptr, l.hasLink);
    if (!row.link()) continue;
    // The opener is shared by all the rows and keeps everything it was given, so each click is
    // judged by what it adds.
    const qsizetype before = opener.opened().size();
    row.link()->click();
    EXPECT_EQ(opener.opened().size() - before, l.opens ? 1 : 0) << l.url->toString().toStdString();
  }
}

}  // namespace
