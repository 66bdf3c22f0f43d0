#include "kingdom/forge/parchment/forge_ticket_parchment_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>

#include "app/testing/window_pointer.h"
#include "app/ui/panel_button.h"
#include "app/ui/themed_text.h"
#include "kingdom/forge/parchment/forge_meta_pill.h"
#include "kingdom/forge/parchment/forge_parchment_action_bar.h"
#include "kingdom/forge/parchment/forge_parchment_comment_composer.h"
#include "kingdom/forge/parchment/forge_parchment_section_title.h"
#include "kingdom/forge/parchment/testing/fake_parchment_owner.h"
#include "rules/core/loc.h"

namespace {

std::optional<QString> opt(const char* text) {
  return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}

LinearIssue bareTicket(const char* id = "i1") {
  LinearIssue issue;
  issue.id = QString::fromUtf8(id);
  issue.identifier = QStringLiteral("ENG-7");
  issue.title = QStringLiteral("Réparer la forge");
  return issue;
}

ForgeParchmentTicket shown(LinearIssue issue, bool followed = false) {
  return {std::move(issue), QStringLiteral("La forge éteinte"), followed, false};
}

// The scrolling column read as words: section titles as written, "pill",
// "label", "description", "composer", "link" and the other blocks by kind.
QStringList outline(const ForgeTicketParchmentView& view) {
  QStringList words;
  for (QWidget* block : view.blocks()) {
    if (auto* title = qobject_cast<ForgeParchmentSectionTitle*>(block))
      words << title->text();
    else if (qobject_cast<ForgeMetaPill*>(block))
      words << QStringLiteral("pill");
    else if (qobject_cast<ForgeParchmentActionBar*>(block))
      words << QStringLiteral("menus");
    else if (qobject_cast<ForgeParchmentCommentComposer*>(block))
      words << QStringLiteral("composer");
    else if (block == view.linearLink())
      words << QStringLiteral("link");
    else
      words << QString::fromUtf8(block->metaObject()->className()).remove(QStringLiteral("ForgeParchment"));
  }
  words.removeDuplicates();  // one word per kind of block is enough to read the order
  return words;
}

TEST(ForgeTicketParchmentView, PillsShowTheFactsWithTheirFallbacks) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  const struct {
    const char* what;
    const char* assignee;
    const char* team;
    const char* state;
    const char* project;
    const char* cycle;
    QStringList texts;
  } cases[] = {
      {"nothing known", nullptr, nullptr, nullptr, nullptr, nullptr, {"Non assigné", "Sans équipe", "Sans état"}},
      {"every fact", "Léa", "Moteur", "Todo", "Forge", "Cycle 4", {"Léa", "Moteur", "Todo", "Forge", "Cycle 4"}},
      {"an empty name is shown as it is", "", "Moteur", "Todo", nullptr, "C", {"", "Moteur", "Todo", "C"}},
  };
  for (const auto& c : cases) {
    LinearIssue issue = bareTicket();
    issue.assigneeName = opt(c.assignee);
    issue.teamName = opt(c.team);
    issue.stateName = opt(c.state);
    issue.projectName = opt(c.project);
    issue.cycleName = opt(c.cycle);
    QStringList texts;
    for (const ForgeTicketParchmentView::Pill& pill : ForgeTicketParchmentView::metaPills(issue)) texts << pill.text;
    EXPECT_EQ(texts, c.texts) << c.what;
  }
}

TEST(ForgeTicketParchmentView, LaysOutOnlyTheBlocksTheTicketHas) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  FakeParchmentOwner owner;
  ForgeTicketParchmentView view(&owner, owner.clock);

  view.setTicket(shown(bareTicket()));
  EXPECT_EQ(outline(view), (QStringList{"menus", "pill", "DESCRIPTION", "Description", "COMMENTAIRES", "composer"}));
  EXPECT_EQ(view.linearLink(), nullptr);

  LinearIssue full = bareTicket();
  full.url = QUrl(QStringLiteral("https://linear.app/x/issue/ENG-7"));
  for (int i = 0; i < 8; ++i)
    full.labels.append({QStringLiteral("l%1").arg(i), QStringLiteral("Label %1").arg(i), std::nullopt});
  full.attachments = {{QStringLiteral("a1"), QStringLiteral("capture"), QUrl(QStringLiteral("https://uploads.linear.app/a.png"))},
                      {QStringLiteral("a2"), QStringLiteral("plan.pdf"), QUrl(QStringLiteral("https://e.org/plan.pdf"))}};
  full.comments = {{QStringLiteral("c1"), QStringLiteral("Salut"), std::nullopt, std::nullopt}};
  view.setTicket(shown(full));
  EXPECT_EQ(outline(view), (QStringList{"menus", "pill", "PanelBox", "DESCRIPTION", "Description", "SCREENSHOTS",
                                        "Screenshots", "PIÈCES JOINTES", "Files", "COMMENTAIRES", "Comments",
                                        "composer", "link"}));
  int labelChips = 0;
  for (QWidget* block : view.blocks()) labelChips += qobject_cast<PanelBox*>(block) ? 1 : 0;
  EXPECT_EQ(labelChips, ForgeTicketParchmentView::kMostLabels);
  view.linearLink()->click();
  EXPECT_EQ(owner.opener.opened(), QList<QUrl>{*full.url});
}

TEST(ForgeTicketParchmentView, ThePinAndTheCloseButtonEachCallTheirOwnerOnce) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  FakeParchmentOwner owner;
  ForgeTicketParchmentView view(&owner, owner.clock);
  view.setTicket(shown(bareTicket(), false));
  EXPECT_EQ(view.pinButton()->toolTip(), QStringLiteral("Épingler ce ticket sur la carte"));
  view.setTicket(shown(bareTicket(), true));
  EXPECT_EQ(view.pinButton()->toolTip(), QStringLiteral("Désépingler ce ticket"));
  view.pinButton()->click();
  EXPECT_EQ(owner.calls, QStringList{"follow i1"});
  view.closeButton()->click();
  EXPECT_EQ(owner.calls, (QStringList{"follow i1", "close"}));
}

// The forge shows the pinned ticket again while the pin's click is still
// being handled.
TEST(ForgeTicketParchmentView, TheOwnerMayShowTheTicketAgainFromInsideAClick) {
  struct Rerendering : FakeParchmentOwner {
    ForgeTicketParchmentView* view = nullptr;
    void toggleFollow(const LinearIssue& issue) override {
      FakeParchmentOwner::toggleFollow(issue);
      view->setTicket(shown(issue, !view->ticket().isFollowed));
    }
  } owner;
  ForgeTicketParchmentView view(&owner, owner.clock);
  owner.view = &view;
  view.setTicket(shown(bareTicket(), false));
  QPointer<PanelButton> pressed = view.pinButton();
  pressed->click();
  EXPECT_TRUE(view.ticket().isFollowed);
  EXPECT_NE(view.pinButton(), pressed.data());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(pressed.isNull());
  view.pinButton()->click();
  EXPECT_EQ(owner.calls, (QStringList{"follow i1", "follow i1"}));
  EXPECT_FALSE(view.ticket().isFollowed);
}

TEST(ForgeTicketParchmentView, LongNamesKeepTheHeaderOnOneLine) {
  FakeParchmentOwner owner;
  ForgeTicketParchmentView view(&owner, owner.clock);
  view.resize(880, 760);
  view.setTicket(shown(bareTicket()));
  const int oneLine = view.pinButton()->parentWidget()->sizeHint().height();
  LinearIssue wordy = bareTicket();
  wordy.title = QStringLiteral("un titre très long ").repeated(20);
  view.setTicket({wordy, QStringLiteral("une quête sans fin ").repeated(20), false, false});
  EXPECT_EQ(view.pinButton()->parentWidget()->sizeHint().height(), oneLine);
}

TEST(ForgeTicketParchmentView, TheHeaderStandsOnTheFirstBaselineOfItsTexts) {
  FakeParchmentOwner owner;
  ForgeTicketParchmentView view(&owner, owner.clock);
  view.resize(880, 760);
  view.setTicket(shown(bareTicket()));
  view.show();
  QWidget* header = view.pinButton()->parentWidget();
  header->layout()->activate();
  // Each text's baseline in the header: it is drawn centred in its box.
  const auto baseline = [header](const ThemedText* text) {
    const QFontMetrics metrics(text->textFont());
    return text->mapTo(header, QPoint(0, 0)).y() + (text->height() - metrics.height()) / 2 + metrics.ascent();
  };
  QHash<QString, int> baselines;
  for (const ThemedText* text : header->findChildren<ThemedText*>()) baselines.insert(text->text(), baseline(text));
  const int questName = baselines.value(QStringLiteral("La forge éteinte"));
  EXPECT_EQ(baselines.value(QStringLiteral("ENG-7")), questName);
  EXPECT_EQ(baselines.value(QStringLiteral("Réparer la forge")), questName);
  EXPECT_EQ(baselines.value(Loc::text("Épingler")), questName);
  // The close symbol sits on the line.
  EXPECT_EQ(view.closeButton()->geometry().bottom() + 1, questName);
  // The tallest text keeps the row's top padding.
  EXPECT_EQ(header->findChildren<ThemedText*>().size(), 4);
  EXPECT_GE(questName, 12);
}

TEST(ForgeTicketParchmentView, TheDraftStaysWithItsTicketOnly) {
  FakeParchmentOwner owner;
  ForgeTicketParchmentView view(&owner, owner.clock);
  view.setTicket(shown(bareTicket("i1")));
  view.composer()->field()->setPlainText(QStringLiteral("à moitié écrit"));
  LinearIssue moved = bareTicket("i1");
  moved.stateName = QStringLiteral("Done");
  view.setTicket(shown(moved));
  EXPECT_EQ(view.composer()->field()->toPlainText(), QStringLiteral("à moitié écrit"));
  view.setTicket(shown(bareTicket("i2")));
  EXPECT_EQ(view.composer()->field()->toPlainText(), QString());
}

// The menus are the deadlines realm's; what the parchment adds is how it
// hands them its owner and its loading flag.
TEST(ForgeParchmentActionBar, OffersStatesInWalkingOrderAndFollowsTheOwnersLoadingFlag) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  FakeParchmentOwner owner;
  LinearIssue issue = bareTicket();
  const auto state = [](const char* id, const char* name, const char* type, std::optional<double> position) {
    return LinearWorkflowState{QString::fromUtf8(id), QString::fromUtf8(name), opt(type), position};
  };
  issue.workflowStates = {state("d", "Done", "completed", 1),   state("t", "Todo", "unstarted", 2),
                          state("b", "Backlog", "backlog", 3),  state("r", "In Review", "started", 4),
                          state("c", "Canceled", "canceled", 5), state("p", "In Progress", "started", 6),
                          state("x", "DUPLICATE", "canceled", 7), state("y", "Doublon", "duplicate", 8),
                          state("u3", "Zeta", "Completed", 3),   state("u1", "Alpha", nullptr, 1),
                          state("u0", "Sans rang", nullptr, std::nullopt), state("uh", "Demi", nullptr, 0.5)};
  issue.stateID = QStringLiteral("t");
  ForgeTicketParchmentView view(&owner, owner.clock);
  view.setTicket(shown(issue));
  QStringList titles;
  QStringList enabled;
  for (QAction* action : view.actionBar()->stateMenu()->actions()) {
    titles << action->text();
    if (action->isEnabled()) enabled << action->text();
  }
  EXPECT_EQ(titles, (QStringList{"Backlog", "Todo", "In Progress", "In Review", "Accepter", "Annuler", "Sans rang",
                                 "Demi", "Alpha", "Zeta", "Doublon"}));
  EXPECT_FALSE(enabled.contains(QStringLiteral("Todo")));
  EXPECT_EQ(view.actionBar()->preferredStates().size(), 11);

  owner.loading = true;
  view.setLinearLoading(true);
  for (QAction* action : view.actionBar()->stateMenu()->actions()) EXPECT_FALSE(action->isEnabled());
  const QList<QAction*> people = view.actionBar()->assigneeMenu()->actions();
  ASSERT_EQ(people.size(), 3);
  EXPECT_TRUE(people[0]->isEnabled());
  EXPECT_EQ(people[2]->text(), QStringLiteral("Membres indisponibles"));
  people[0]->trigger();
  EXPECT_EQ(owner.calls, QStringList{"assign i1 -"});
}

TEST(ForgeParchmentActionBar, WithoutDetailTheChipsAndMenusSaySo) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  FakeParchmentOwner owner;
  ForgeTicketParchmentView view(&owner, owner.clock);
  view.setTicket({bareTicket(), QString(), false, true});
  EXPECT_EQ(view.actionBar()->stateChip()->title(), QStringLiteral("Statut"));
  EXPECT_EQ(view.actionBar()->assigneeChip()->title(), QStringLiteral("Assigné"));
  const QList<QAction*> states = view.actionBar()->stateMenu()->actions();
  ASSERT_EQ(states.size(), 1);
  EXPECT_EQ(states[0]->text(), QStringLiteral("États indisponibles"));
}

TEST(ForgeParchmentActionBar, AStateMenuThatOpenedUnderThePointerWaitsForAMoveOrForTime) {
  for (const SecondClick& second : kSecondClicks) {
    SCOPED_TRACE(second.what);
    FakeParchmentOwner owner;
    LinearIssue issue = bareTicket();
    issue.workflowStates = {{QStringLiteral("t"), QStringLiteral("Todo"), opt("unstarted"), 1},
                            {QStringLiteral("p"), QStringLiteral("In Progress"), opt("started"), 2},
                            {QStringLiteral("r"), QStringLiteral("In Review"), opt("started"), 3},
                            {QStringLiteral("d"), QStringLiteral("Done"), opt("completed"), 4}};
    issue.stateID = QStringLiteral("t");
    ForgeTicketParchmentView view(&owner, owner.clock);
    view.resize(600, 400);
    view.setTicket(shown(issue));
    view.show();
    QCoreApplication::processEvents();
    // Near the screen's bottom edge the menu cannot drop below its chip: it
    // rises over it, one of its entries under the pointer.
    QWidget* chip = view.actionBar()->stateChip();
    const QPoint at = chip->mapTo(&view, chip->rect().center());
    view.move(view.x(), view.screen()->geometry().bottom() - 12 - at.y());
    QCoreApplication::processEvents();
    WindowPointer pointer(&view, owner.clock);
    pointer.bringTo(at);
    pointer.click(at);
    QMenu* menu = view.actionBar()->stateMenu();
    ASSERT_TRUE(menu->isVisible());
    const QPoint global = view.mapToGlobal(at);
    ASSERT_TRUE(menu->geometry().contains(global));
    const QAction* under = menu->actionAt(menu->mapFromGlobal(global));
    ASSERT_TRUE(under && under->isEnabled());
    pointer.clickAgain(second, at, [&](int ms) { owner.clock.advance(std::chrono::milliseconds(ms)); });
    FakeParchmentOwner::settle();
    EXPECT_EQ(owner.calls.size(), second.acts ? 1 : 0) << owner.calls.join(QLatin1Char('|')).toStdString();
    menu->hide();
  }
}

}  // namespace
