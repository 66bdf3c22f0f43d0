/*
 * Checks how a `QuestCard`, used here without its host, lets the user answer an invitation and
 * lists the invitees of one that was sent. The fixture wires the answering service, with a fake
 * client behind it, into the store the card reads; a quest's id decides whether the card can
 * answer by itself or has to call the accept callback. A test shows a quest, clicks, lets the
 * queued events run and looks the widgets up again by object name, because the blocks are rebuilt
 * as the answer proceeds. The last two tests build the invitees' section alone, with a refresh
 * action and a clock of their own.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>

#include "app/ui/animation_tick.h"
#include "app/ui/themed_text.h"
#include "calendar/card/app_invitees_model.h"
#include "calendar/card/app_invitees_section.h"
#include "calendar/card/chips_row.h"
#include "calendar/card/quest_card.h"
#include "calendar/card/spinning_angle.h"
#include "data/fake_google_calendar_rsvp_client.h"
#include "data/invite_rsvp_service.h"
#include "data/testing/quest_store_fixture.h"
#include "rules/quest/invite_rsvp_lore.h"
#include "services/testing/held_calls.h"

// The card's invitation blocks: the pending invitation answered from the
// card, and the invitees of the invitation this app sent, in their places
// under the chips.

namespace {

// What the fixture's resolver returns for quests whose id begins with "google"; the others resolve
// to nothing.
const GoogleCalendarEventTarget kTarget{QStringLiteral("primary"), QStringLiteral("evt-1")};

// An empty `name` is allowed: the section then shows the address in its place.
RSVPEntry invitee(const char* email, const char* name, RSVPStatus status) {
  RSVPEntry e;
  e.email = QString::fromLatin1(email);
  e.name = QString::fromUtf8(name);
  e.status = status;
  return e;
}

// Searches all descendants, not just direct children; callers compare the result as an ordered
// list, so a row out of place fails too.
QStringList texts(const QWidget* in, const char* name) {
  QStringList out;
  for (const ThemedText* t : in->findChildren<ThemedText*>(QString::fromLatin1(name))) out.append(t->text());
  return out;
}

// `window` is declared after the service and its client, so it is destroyed before them and takes
// the card along while both still exist.
struct InvitationCardTest : ::testing::Test {
  QuestStoreFixture f;
  FakeGoogleCalendarRSVPClient client;
  std::unique_ptr<InviteRSVPService> answers;
  QWidget window;
  QuestCard* card = nullptr;
  QList<QString> acceptedInHost;

  InvitationCardTest() {
    answers =
        std::make_unique<InviteRSVPService>(client, f.preferences, f.clock, *f.calendars, f.integrations);
    // Must be set before `f.make()`, which builds the store with these services, and after
    // `answers` is created, since the pointer is read from it.
    f.wire = [this](QuestStore::Services& services) {
      services.invitationAnswers = answers.get();
      services.googleTargetResolver = [](const Quest& q) -> std::optional<GoogleCalendarEventTarget> {
        if (q.id.startsWith(QLatin1String("google"))) return kTarget;
        return std::nullopt;
      };
    };
    f.make();
    window.resize(400, 900);
    card = new QuestCard(
        *f.store, f.preferences, f.clock.timeZone(), [this] { return f.clock.now(); }, &window);
    card->setGeometry(0, 0, 320, 900);
    card->setOnAccept([this](const Quest& q) { acceptedInHost.append(q.id); });
    window.show();
  }

  // Goes through the same `showDetail` for each case, so a second call on the same card also tests
  // what the first one left behind.
  void show(const QString& id, bool pending, const QList<RSVPEntry>& invitees = {}) {
    QuestCardInputs in;
    in.quest = questAt(id, "2025-03-18T09:00:00Z", 60);
    in.needsResponse = pending;
    in.appInvitees = invitees;
    card->showDetail(in);
    settle();
  }
  // One turn is not enough, as a finished call can queue further events and deletions. Deferred
  // deletes are sent explicitly because `processEvents` alone may leave them waiting, and
  // `findChild` would still find the replaced widgets.
  static void settle() {
    for (int turn = 0; turn < 20; ++turn) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
  }
  QAbstractButton* button(const char* name) const {
    return card->findChild<QAbstractButton*>(QString::fromLatin1(name));
  }
  QWidget* block(const char* name) const { return card->findChild<QWidget*>(QString::fromLatin1(name)); }
};

TEST_F(InvitationCardTest, AGoogleInvitationIsAnsweredFromTheCard) {
  // Held before the click, so that the state between the question and its answer can be observed.
  client.setHolding(true);
  show(QStringLiteral("google-1"), true, {invitee("ann@example.org", "Ann", RSVPStatus::accepted)});
  // Under the chips, above the invitees.
  QWidget* pending = block("questCard.pendingInvite");
  ASSERT_TRUE(pending);
  ASSERT_TRUE(block("questCard.appInvitees"));
  // Positions are mapped to the card because each block's own `y()` is relative to its direct
  // parent.
  const int chipsY = card->findChild<ChipsRow*>()->mapTo(card, QPoint()).y();
  EXPECT_LT(chipsY, pending->mapTo(card, QPoint()).y());
  EXPECT_LT(pending->mapTo(card, QPoint()).y(), block("questCard.appInvitees")->mapTo(card, QPoint()).y());

  const char* answerButtons[] = {"questCard.rsvpAccept", "questCard.rsvpTentative", "questCard.rsvpDecline"};
  for (const char* name : answerButtons) ASSERT_TRUE(button(name)) << name;
  EXPECT_FALSE(button("questCard.rsvpInCalendar"));
  button("questCard.rsvpAccept")->click();
  settle();
  // All three are locked while the answer is under way, not just the one clicked, so no second
  // answer can be sent; `held()` confirms that one call is waiting.
  for (const char* name : answerButtons) EXPECT_FALSE(button(name)->isEnabled()) << name;
  ASSERT_EQ(client.held(), 1);

  client.answerNext(true);
  settle();
  EXPECT_FALSE(button("questCard.rsvpAccept"));
  ASSERT_TRUE(block("questCard.rsvpConfirmation"));
  const QStringList lines = [&] {
    QStringList out;
    for (const ThemedText* t : block("questCard.rsvpConfirmation")->findChildren<ThemedText*>())
      out.append(t->text());
    return out;
  }();
  // Compared with the rules' own text for the store's mode, so a change of wording there does not
  // break the test. The whole list must match: one line, nothing beside it.
  EXPECT_EQ(lines, QStringList{InviteRSVPLore::strings(f.store->syncedMode()).accepted});
  // A successful answer asks for exactly one refresh, with `true`.
  EXPECT_EQ(f.integrations.refreshes, QList<bool>{true});
}

TEST_F(InvitationCardTest, OtherwiseTheHostAnswersAndARefusedAnswerHandsOverToIt) {
  // The id does not begin with "google", so there is no target to answer to and the card offers
  // only the button that calls `onAccept`.
  show(QStringLiteral("quest_other"), true);
  EXPECT_FALSE(button("questCard.rsvpAccept"));
  ASSERT_TRUE(button("questCard.rsvpInCalendar"));
  EXPECT_EQ(button("questCard.rsvpInCalendar")->toolTip(),
            QStringLiteral("Afficher la quête dans le calendrier pour y répondre"));
  button("questCard.rsvpInCalendar")->click();
  EXPECT_EQ(acceptedInHost, QStringList{QStringLiteral("quest_other")});

  // Here a target exists, so the answer buttons are offered first; the refusal then replaces them
  // with the hand-over button and a message.
  client.setRefuseAll(true);
  show(QStringLiteral("google-2"), true);
  button("questCard.rsvpDecline")->click();
  settle();
  EXPECT_FALSE(button("questCard.rsvpDecline"));
  ASSERT_TRUE(button("questCard.rsvpInCalendar"));
  EXPECT_TRUE(card->findChild<ThemedText*>(QStringLiteral("questCard.rsvpFailed")));
  EXPECT_EQ(card->findChild<ThemedText*>(QStringLiteral("questCard.rsvpFailed"))->text(),
            QStringLiteral("⚠️ Le sceau a résisté. Réponds depuis ton calendrier."));

  // No invitation waiting: no block, and its states go with it.
  show(QStringLiteral("google-2"), false);
  EXPECT_FALSE(block("questCard.pendingInvite"));
  EXPECT_FALSE(card->pendingInviteModel());
}

TEST(AppInviteesSectionView, ListsEachInviteeWithTheAnswerAndARefreshOnlyWhenThereIsOne) {
  // A refusal counts as an answer: accepted and declined make 2 of 3, and `needsAction` is the one
  // still waiting. Bob has no name, so his address is expected in the list.
  const QList<RSVPEntry> entries = {invitee("ann@example.org", "Ann", RSVPStatus::accepted),
                                    invitee("bob@example.org", "", RSVPStatus::declined),
                                    invitee("cy@example.org", "Cy", RSVPStatus::needsAction)};
  for (const bool withAction : {false, true}) {
    SCOPED_TRACE(withAction);
    RSVPRefresh refresh;
    // The action does nothing; its presence alone must bring the refresh button.
    if (withAction) refresh.setAction([]() -> QCoro::Task<> { co_return; });
    AppInviteesSection section(entries, refresh, nullptr);
    EXPECT_EQ(texts(&section, "questCard.rsvpCount"), QStringList{QStringLiteral("2/3 ont répondu")});
    EXPECT_EQ(texts(&section, "questCard.inviteeName"),
              (QStringList{QStringLiteral("Ann"), QStringLiteral("bob@example.org"), QStringLiteral("Cy")}));
    EXPECT_EQ(
        texts(&section, "questCard.inviteeAnswer"),
        (QStringList{QStringLiteral("a accepté"), QStringLiteral("a refusé"), QStringLiteral("en attente")}));
    EXPECT_EQ(bool(section.findChild<QAbstractButton*>(QStringLiteral("questCard.refreshRSVP"))), withAction);
  }
}

TEST(AppInviteesSectionView, TheArrowSpinsOnTheTickUntilTheRefreshItStartedReturns) {
  // Time moves only when the test changes `now` and calls `advance()`, which makes the angles
  // exact.
  qint64 now = 0;
  AnimationTick tick([&now] { return now; });
  HeldCalls calls;
  calls.hold = true;
  int started = 0;
  RSVPRefresh refresh;
  refresh.setAction([&]() -> QCoro::Task<> {
    ++started;
    co_await calls.wait();
  });
  AppInviteesSection section({invitee("ann@example.org", "Ann", RSVPStatus::needsAction)}, refresh, &tick);
  auto* arrow = section.findChild<QAbstractButton*>(QStringLiteral("questCard.refreshRSVP"));
  auto* angle = section.findChild<SpinningAngle*>();
  ASSERT_TRUE(arrow && angle);
  arrow->click();
  // The first refresh is still held, so this click must not start another, although the arrow
  // stays enabled.
  arrow->click();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(arrow->isEnabled());
  // A quarter of a period is a quarter turn: 360 / 4 = 90 degrees.
  now = SpinningAngle::kPeriodMs / 4;
  tick.advance();
  EXPECT_NEAR(angle->degrees(), 90, 1e-6);
  calls.release();
  // The spin ends as soon as the refresh returns, but the arrow still has to settle: only after
  // `kSettleMs` is it back at 0 and the tick stopped.
  EXPECT_FALSE(angle->isRunning());
  now += SpinningAngle::kSettleMs;
  tick.advance();
  EXPECT_EQ(angle->degrees(), 0);
  EXPECT_FALSE(tick.isRunning());
}

}  // namespace
