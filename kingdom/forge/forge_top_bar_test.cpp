/*
 * Drives the forge's top bar, inbox panel, person markers and map view against a real model fed by
 * fakes. TopBarBed supplies that model along with a clock and scheduler that move only by hand, so
 * nothing waits for real time. Menus are compared as one line of text, where ✓ marks the current
 * choice and | parts the sections. The bar must be refreshed by the test after a pick, whereas the
 * map view is expected to follow the model by itself.
 */
#include "kingdom/forge/forge_top_bar.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "app/ui/directional_pixel_sprite.h"
#include "app/ui/theme.h"
#include "kingdom/forge/forge_board_panel.h"
#include "kingdom/forge/forge_choice_menu.h"
#include "kingdom/forge/forge_person_inbox_panel.h"
#include "kingdom/forge/forge_person_marker.h"
#include "kingdom/taskmap/kingdom_task_speech_bubble.h"
#include "kingdom/forge/kingdom_ticket_forge_map_view.h"
#include "kingdom/forge/testing/fake_forge_linear.h"
#include "kingdom/forge/testing/forge_menu_text.h"
#include "kingdom/forge/testing/forge_test_person.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/url_opener/recording_url_opener.h"

namespace {

using Model = KingdomTicketForgeModel;

// The state's type is "started" and its name stays unset; the tickets land in the active column,
// as the map checks below show.
LinearIssue teamTicket(const char* id, const char* assignee, const char* team) {
  LinearIssue issue;
  issue.id = QString::fromUtf8(id);
  issue.identifier = QStringLiteral("ENG-") + issue.id;
  issue.title = QStringLiteral("Title ") + issue.id;
  issue.stateID = issue.stateType = QStringLiteral("started");
  issue.teamName = QString::fromUtf8(team);
  issue.assigneeID = QString::fromUtf8(assignee);
  return issue;
}

KingdomLivePerson named(const char* id, const char* name, QList<LinearIssue> issues, bool currentUser = false) {
  KingdomLivePerson person = forgeTestPerson(id, std::move(issues), currentUser);
  person.name = QString::fromUtf8(name);
  return person;
}

// Members are destroyed in reverse order, so the model goes before the scheduler, the Linear fake
// and the opener it was given. Keep it declared last.
struct TopBarBed {
  ManualClock clock{QDateTime(QDate(2026, 5, 4), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc()};
  ManualScheduler scheduler{clock};
  FakeForgeLinear linear;
  RecordingUrlOpener opener;
  std::unique_ptr<Model> model;

  explicit TopBarBed(QList<KingdomLivePerson> people, QString workspace = QStringLiteral("Acme")) {
    model = std::make_unique<Model>(
        Model::Inputs{std::move(people), {}, std::nullopt, std::nullopt, std::nullopt, std::move(workspace)}, linear,
        scheduler, opener, Model::Callbacks{});
    model->appear();
  }
};

// Runs the choice whose title matches in full. An unknown title picks nothing, and the mistake
// shows only in the expectation that follows.
void pick(ForgeMenuLabel* label, const QString& title) {
  for (const ChoiceList::Section& section : label->menuSections())
    for (const ChoiceList::Choice& choice : section.choices)
      if (choice.title == title) choice.pick();
}

// Five tickets: 1, 2 and 5 are Core's, 3 and 4 are Web's. Bob stands before Zoé, the current user,
// so a menu that puts her first must have sorted.
QList<KingdomLivePerson> forgeTeam() {
  return {
      named("bob", "Bob", {teamTicket("4", "bob", "Web"), teamTicket("5", "bob", "Core")}),
      named("zoe", "Zoé",
            {teamTicket("1", "zoe", "Core"), teamTicket("2", "zoe", "Core"), teamTicket("3", "zoe", "Web")},
            true)};
}

}  // namespace

TEST(ForgeTopBar, FiltersTargetsCountsAndThePin) {
  TopBarBed bed(forgeTeam());
  ForgeTopBar bar(*bed.model);
  // Refreshes first, then joins counts, team, member and pin, so one comparison covers the whole
  // bar after each pick.
  const auto refreshed = [&] {
    bar.refresh();
    return QStringLiteral("%1 | %2 | %3 | %4")
        .arg(bar.countsText(), bar.teamMenu()->title(), bar.memberMenu()->title(), bar.pinnedText());
  };
  EXPECT_EQ(bar.workspaceText(), QStringLiteral("Acme"));
  // Zoé, the current user, is the target from the start, and the empty last part means that no
  // ticket is pinned.
  EXPECT_EQ(refreshed(), QStringLiteral("2 membres · 5 tickets | Toutes | Zoé | "));
  EXPECT_EQ(forgeMenuText(bar.teamMenu()->menuSections()), QStringLiteral("✓Toutes les équipes | Core Web"));
  EXPECT_EQ(forgeMenuText(bar.memberMenu()->menuSections()),
            QStringLiteral("Toute l'équipe | ✓Zoé · moi — 3 Bob — 2"));

  // Web leaves ticket 4 to Bob and 3 to Zoé: the tickets fall from 5 to 2 and both members' counts
  // to 1, while the target stays Zoé.
  pick(bar.teamMenu(), QStringLiteral("Web"));
  EXPECT_EQ(refreshed(), QStringLiteral("2 membres · 2 tickets | Web | Zoé | "));
  EXPECT_EQ(forgeMenuText(bar.teamMenu()->menuSections()), QStringLiteral("Toutes les équipes | Core ✓Web"));
  EXPECT_EQ(forgeMenuText(bar.memberMenu()->menuSections()),
            QStringLiteral("Toute l'équipe | ✓Zoé · moi — 1 Bob — 1"));

  pick(bar.memberMenu(), QStringLiteral("Toute l'équipe"));
  EXPECT_EQ(refreshed(), QStringLiteral("2 membres · 2 tickets | Web | Toute l'équipe | "));
  EXPECT_EQ(forgeMenuText(bar.memberMenu()->menuSections()),
            QStringLiteral("✓Toute l'équipe | Zoé · moi — 1 Bob — 1"));
  // A member's choice carries the count in its title, and the Web filter still holds, hence "Bob —
  // 1" and not 2.
  pick(bar.memberMenu(), QStringLiteral("Bob — 1"));
  refreshed();
  EXPECT_EQ(bar.memberMenu()->title(), QStringLiteral("Bob"));

  bed.model->toggleFollow(bed.model->visibleIssues().first());
  // Section 3, counted from 0, is the pin's part of the joined text.
  EXPECT_EQ(refreshed().section(QStringLiteral(" | "), 3), bed.model->visibleIssues().first().identifier);
  bed.model->toggleFollow(bed.model->visibleIssues().first());
  EXPECT_EQ(refreshed().section(QStringLiteral(" | "), 3), QString());

  TopBarBed nobody({}, QStringLiteral("A workspace whose name runs on and on and never seems to end at all"));
  ForgeTopBar empty(*nobody.model);
  EXPECT_EQ(empty.memberMenu()->title(), QStringLiteral("Membres"));
  EXPECT_EQ(forgeMenuText(empty.memberMenu()->menuSections()), QStringLiteral("Toute l'équipe |"));
  // 14 is the margin of 7 above and below the row, and 2 is slack for rounding; a second line of
  // text would go past it.
  EXPECT_LE(empty.sizeHint().height(), QFontMetricsF(Theme::body(12, true)).height() + 14 + 2)
      << "a long workspace name stays on one line";
  EXPECT_LT(empty.sizeHint().width(), 700) << "and is cut rather than widening the bar";
}

// "membres" counts the team's members, who walk the forge only while they
// carry a ticket: Ana of the web team and Lou of the core team have none;
// the unassigned tickets' holder is no member.
TEST(ForgeTopBar, TheMembersCountedAreTheTeamsTheyWithoutATicketToo) {
  QList<KingdomLivePerson> people = forgeTeam();
  people[0].teams = {QStringLiteral("Web"), QStringLiteral("Core")};
  people[1].teams = {QStringLiteral("Core")};
  // Ana and Lou have a team but no ticket, so they can enter the count only as members.
  KingdomLivePerson ana = named("ana", "Ana", {});
  ana.teams = {QStringLiteral("Web")};
  KingdomLivePerson lou = named("lou", "Lou", {});
  lou.teams = {QStringLiteral("Core")};
  KingdomLivePerson nobody = named("unassigned", "Non assigné", {teamTicket("6", "", "Core")});
  people << ana << lou << nobody;
  TopBarBed bed(people);
  ForgeTopBar bar(*bed.model);
  // Core's tickets are 1, 2, 5 and the unassigned 6. Web's three members are Bob, Ana and Zoé: she
  // belongs to Core alone but carries ticket 3 of Web.
  const struct {
    std::optional<QString> team;
    const char* counts;
  } cases[] = {{std::nullopt, "4 membres · 6 tickets"},
               {QStringLiteral("Web"), "3 membres · 2 tickets"},
               {QStringLiteral("Core"), "3 membres · 4 tickets"}};
  for (const auto& c : cases) {
    bed.model->selectTeam(c.team);
    bar.refresh();
    EXPECT_EQ(bar.countsText().toStdString(), c.counts)
        << c.team.value_or(QStringLiteral("all")).toStdString();
  }
  bed.model->selectTeam(std::nullopt);
  // The three are Bob, Zoé and the holder of the unassigned ticket, who walks the forge though the
  // bar does not count that entry as a member.
  EXPECT_EQ(bed.model->visiblePeople().size(), 3) << "Ana and Lou do not walk the forge";
}

TEST(ForgePersonInboxPanel, NameRuleAndTheFirstFourTicketsCutToWidth) {
  ForgePersonInboxPanel panel;
  panel.setPerson(named("zoe", "Zoé", {}, true));
  EXPECT_EQ(panel.heading(), QStringLiteral("Zoé · moi"));
  EXPECT_EQ(panel.ticketTexts(), QStringList{QStringLiteral("Aucun ticket ouvert")});

  QList<LinearIssue> six;
  for (const char* id : {"1", "2", "3", "4", "5", "6"}) six.append(teamTicket(id, "bob", "Core"));
  // Two hundred wide letters cannot fit the panel, so the second line has to be cut.
  six[1].title = QString(200, QLatin1Char('w'));
  panel.setPerson(named("bob", "Bob", six));
  EXPECT_EQ(panel.heading(), QStringLiteral("Bob"));
  const QStringList texts = panel.ticketTexts();
  // Six tickets are given and the first four are listed, in the order given.
  ASSERT_EQ(texts.size(), 4);
  EXPECT_EQ(texts[0], QStringLiteral("ENG-1 Title 1"));
  EXPECT_EQ(texts[3], QStringLiteral("ENG-4 Title 4"));
  // The cut shows as the single ellipsis character, not three dots, and the shortened line must
  // still fit in 212.
  EXPECT_TRUE(texts[1].endsWith(QChar(0x2026)));
  EXPECT_LE(panel.ticketWidths()[1], 212);
}

TEST(KingdomTicketForgeMapView, PanelsShowAsTheForgeSaysAndTheBoardClosesClean) {
  qint64 now = 0;
  AnimationTick tick([&now] { return now; });
  TopBarBed bed(forgeTeam());
  KingdomTicketForgeMapView view(*bed.model, tick, bed.scheduler, bed.clock, {}, [] { return false; });
  view.resize(1440, 900);
  view.show();
  EXPECT_TRUE(view.inbox()->isVisibleTo(&view));
  EXPECT_EQ(view.inbox()->heading(), QStringLiteral("Zoé · moi"));
  // Taken before the board opens, as the picture to measure its shadow against.
  const QImage withoutBoard = view.grab().toImage();
  // The inbox's centre sits 72 above the bottom edge, and the top bar is centred at half the width
  // of 1440.
  EXPECT_EQ(view.inbox()->geometry().center().y(), 900 - 72);
  EXPECT_FALSE(view.board()->isVisibleTo(&view));
  EXPECT_EQ(view.topBar()->geometry().center(), QPoint(720, 34));

  bed.model->openBoard(ForgeBoardScope::team(), QStringLiteral("active"));
  EXPECT_FALSE(view.inbox()->isVisibleTo(&view));
  ASSERT_TRUE(view.board()->isVisibleTo(&view));
  EXPECT_EQ(view.board()->inputs().scopeTitle, QStringLiteral("Toute l'équipe"));
  EXPECT_EQ(view.board()->geometry().width(), 330);
  // The board may take at most 76% of the height, here 684.
  EXPECT_LE(view.board()->height(), 0.76 * 900);
  // A width of 330 centred on 191 puts the left edge near 26; the tolerance covers the rounding of
  // whole pixels.
  EXPECT_NEAR(view.board()->geometry().center().x(), 191, 1);
  EXPECT_EQ(view.board()->ticketChips().size(), 5);
  // The board casts its shadow downwards, no farther than its blur.
  const QImage withBoard = view.grab().toImage();
  const QRect board = view.board()->geometry();
  // How much darker the map becomes at a point this far below the board's lower edge, once the
  // board is open.
  const auto darkening = [&](int below) {
    const QPoint at(board.center().x(), board.bottom() + below);
    return withoutBoard.pixelColor(at).lightness() - withBoard.pixelColor(at).lightness();
  };
  EXPECT_GT(darkening(6), 3);
  // At 50 below, the two pictures must match exactly, so anything else that changes the map there
  // between the two grabs would fail this too.
  EXPECT_EQ(darkening(50), 0);

  // Opening for a person while the team's board is up replaces the scope in place, without a close
  // between.
  bed.model->openBoard(ForgeBoardScope::person(QStringLiteral("zoe")), QStringLiteral("active"));
  EXPECT_EQ(view.board()->inputs().scopeTitle, QStringLiteral("Zoé · moi"));
  view.board()->pressClose();
  // Closing must clear scope and column together; the inbox, hidden while the board was open, then
  // returns.
  EXPECT_FALSE(bed.model->boardScope());
  EXPECT_FALSE(bed.model->boardColumnID());
  EXPECT_FALSE(view.board()->isVisibleTo(&view));
  EXPECT_TRUE(view.inbox()->isVisibleTo(&view));
}

// Being selected outranks being the current user: the third case has both and gets the selected
// ring, with the larger sprite and frame.
TEST(ForgePersonMarker, RingsSizesBadgeAndWords) {
  const struct {
    bool currentUser, selected;
    ForgePersonMarker::Ring ring;
    double sprite, frame;
  } cases[] = {
      {false, false, ForgePersonMarker::Ring::none, 33, 38},
      {true, false, ForgePersonMarker::Ring::user, 33, 38},
      {true, true, ForgePersonMarker::Ring::selected, 38, 44},
      {false, true, ForgePersonMarker::Ring::selected, 38, 44},
  };
  for (const auto& c : cases) {
    const ForgePersonMarker marker{named("zoe", "Zoé", {}, c.currentUser), c.selected};
    EXPECT_EQ(marker.ring(), c.ring) << c.currentUser << c.selected;
    EXPECT_EQ(marker.spriteSize(), c.sprite);
    EXPECT_EQ(marker.frameSize(), c.frame);
    const QRectF frame = marker.frame({100, 100});
    // The badge hangs from the frame's top right corner, 8 to the right and 6 up, whichever of the
    // two sizes the frame has.
    EXPECT_EQ(marker.badge({100, 100}).topRight(), frame.topRight() + QPointF(8, -6)) << "the badge keeps its corner";
    EXPECT_EQ(marker.speechTint(), c.currentUser ? Theme::ember : Theme::primaryBright);
  }
  ForgePersonMarker bob{named("bob", "Bob", {}), false};

  // Without a walk sheet the stand-in face fills the sprite's square.
  AnimationTick tick([] { return qint64(0); });
  DirectionalPixelSprite sprite(tick);
  sprite.setAssetName(std::nullopt, ForgePersonMarker::kStandIn);
  QPixmap face(8, 8);
  face.fill(Qt::red);
  for (const bool selected : {false, true}) {
    const ForgePersonMarker marker{bob.person, selected};
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    marker.paintSprite(painter, {50, 50}, sprite, face);
    // The painter has to finish before the image's pixels are read.
    painter.end();
    // The sizes 33 and 38 give 16 and 19. Pixels 65 and 68 must then be red, while 67 and 70, just
    // past the edge, stay clear.
    const int half = int(marker.spriteSize() / 2);
    EXPECT_EQ(image.pixelColor(50 + half - 1, 50), QColor(Qt::red)) << selected;
    EXPECT_EQ(image.pixelColor(50 + half + 1, 50).alpha(), 0) << selected;
  }

  EXPECT_EQ(bob.badgeText(), QStringLiteral("0"));
  EXPECT_EQ(bob.toolTip(), QStringLiteral("Bob · 0 ticket"));
  EXPECT_EQ(bob.accessibleName(), QStringLiteral("Bob, 0 ticket"));
  // Without words there is no key. The words alone serve as one, and a speech id takes their place
  // once it is set.
  EXPECT_FALSE(bob.speechKey());
  bob.person.speechText = QStringLiteral("Livré !");
  EXPECT_EQ(bob.speechKey(), QStringLiteral("Livré !"));
  bob.person.speechID = QStringLiteral("linear-done|bob");
  EXPECT_EQ(bob.speechKey(), QStringLiteral("linear-done|bob"));
}

TEST(KingdomTicketForgeMapView, ABubbleStaysClosedForTheSameWordsAndTakesNoPressFromThePerson) {
  qint64 now = 0;
  AnimationTick tick([&now] { return now; });
  QList<KingdomLivePerson> people = forgeTeam();
  people[0].speechText = QStringLiteral("Deux tickets livrés");
  TopBarBed bed(people);
  KingdomTicketForgeMapView view(*bed.model, tick, bed.scheduler, bed.clock, {}, [] { return false; });
  view.resize(1440, 900);
  view.show();
  // Bob has something to say and gets a bubble; Zoé has not, so asking for hers gives null.
  KingdomTaskSpeechBubble* first = view.bubble(QStringLiteral("bob"));
  ASSERT_TRUE(first);
  EXPECT_FALSE(view.bubble(QStringLiteral("zoe")));
  EXPECT_TRUE(first->isShown());
  // The hand-moved clock jumps by the whole delay, which is what closes the bubble.
  bed.scheduler.advance(KingdomTaskSpeechBubble::kAutoCloseDelay);
  EXPECT_FALSE(first->isShown());

  // The people are handed over again unchanged: the same bubble object must remain, and remain
  // closed.
  bed.model->setPeople(people, {});
  EXPECT_EQ(view.bubble(QStringLiteral("bob")), first);
  EXPECT_FALSE(first->isShown()) << "the same words do not reopen a closed bubble";

  people[0].speechText = QStringLiteral("Un ticket de plus");
  bed.model->setPeople(people, {});
  // Asked for again, since new words may bring a new bubble; the earlier pointer is not used after
  // this.
  KingdomTaskSpeechBubble* second = view.bubble(QStringLiteral("bob"));
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->isShown());

  const QPoint inside = second->rect().center();
  QMouseEvent press(QEvent::MouseButtonPress, inside, second->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // Sent straight to the bubble, to see whether the press passes through to the person behind it.
  QApplication::sendEvent(second, &press);
  EXPECT_NE(bed.model->selectedPersonID(), QStringLiteral("bob")) << "a press on the words selects nobody";
  const QPointF bob = *view.personPoint(QStringLiteral("bob"));
  // A little below Bob's point still counts as a press on him, which shows that the bubble alone
  // kept the earlier one away.
  view.pressAt(bob + QPointF(0, 15));
  EXPECT_EQ(bed.model->selectedPersonID(), QStringLiteral("bob"));
  EXPECT_EQ(view.toolTipAt(bob), QStringLiteral("Bob · 2 tickets"));

  // Once the person leaves, the bubble must go too, though its words had not changed.
  people.removeFirst();
  bed.model->setPeople(people, {});
  EXPECT_FALSE(view.bubble(QStringLiteral("bob")));
}

TEST(KingdomTicketForgeMapView, AssistiveToolsFindWhatTheMapPaints) {
  qint64 now = 0;
  AnimationTick tick([&now] { return now; });
  QList<KingdomLivePerson> people = forgeTeam();
  TopBarBed bed(people);
  bed.model->toggleFollow(people[1].issues.first());
  KingdomTicketForgeMapView view(*bed.model, tick, bed.scheduler, bed.clock, {}, [] { return false; });
  view.resize(1440, 900);
  view.show();
  QAccessibleInterface* map = QAccessible::queryAccessibleInterface(&view);
  ASSERT_TRUE(map);
  QHash<QString, QAccessibleInterface*> byName;
  const auto painted = [&] {
    QStringList names;
    // The map's children change with the people and the follow, so the pointers of an earlier pass
    // are dropped before new ones are gathered.
    byName.clear();
    for (int i = 0; i < map->childCount(); ++i) {
      QAccessibleInterface* child = map->child(i);
      EXPECT_EQ(map->indexOfChild(child), i);
      // A child with an object behind it is a real widget, such as the bar; what remains is what
      // the map paints itself.
      if (child->object()) continue;
      names.append(child->text(QAccessible::Name));
      byName.insert(names.last(), child);
    }
    return names;
  };
  // The stacks in column order with their chips, then the pin and the people.
  QStringList names = painted();
  // Three tickets and not five: Zoé is the target, so the active stack lists hers. ENG-1 is
  // followed, so its box offers to unpin.
  EXPECT_EQ(names.mid(0, 4), QStringList({"Backlog, 0 ticket", "En cours, 3 tickets", "Désépingler ENG-1",
                                          "Ouvrir ENG-1"}));
  EXPECT_EQ(names.mid(names.size() - 5), QStringList({"Review, 0 ticket", "Livré, 0 ticket",
                                                      "Ticket suivi ENG-1, état sans état", "Bob, 2 tickets",
                                                      "Zoé, 3 tickets"}));
  // The pin is announced as a picture, unlike the marker below, which is a button that can be
  // pressed.
  EXPECT_EQ(byName.value(QStringLiteral("Ticket suivi ENG-1, état sans état"))->role(), QAccessible::Graphic);

  // Pinning ENG-2 moves the follow off ENG-1, as one ticket is followed at a time.
  byName.value(QStringLiteral("Épingler ENG-2"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(bed.model->followedTicketID(), QStringLiteral("2"));
  byName.value(QStringLiteral("En cours, 3 tickets"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(bed.model->boardColumnID(), QStringLiteral("active"));
  bed.model->closeBoard();

  // childAt() takes screen coordinates, so the person's point in the view has to be mapped first.
  const QPoint bob = view.mapToGlobal(view.personPoint(QStringLiteral("bob"))->toPoint());
  QAccessibleInterface* marker = map->childAt(bob.x(), bob.y());
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->role(), QAccessible::Button);
  EXPECT_EQ(marker->text(QAccessible::Name), QStringLiteral("Bob, 2 tickets"));
  marker->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(bed.model->selectedPersonID(), QStringLiteral("bob"));

  people.removeFirst();
  bed.model->setPeople(people, {});
  // The pointer is still usable after Bob has left, but reports itself invalid; a tool that kept
  // it can tell that he is gone.
  EXPECT_FALSE(marker->isValid());
  EXPECT_FALSE(painted().contains(QStringLiteral("Bob, 2 tickets")));
}
