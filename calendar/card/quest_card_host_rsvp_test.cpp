#include <gtest/gtest.h>

#include "app/ui/overlay_host.h"
#include "app/ui/themed_text.h"
#include "calendar/card/inspector_panel.h"
#include "calendar/card/quest_card.h"
#include "calendar/card/quest_card_host.h"
#include "calendar/screen/week_calendar_state.h"
#include "data/invite_registry.h"
#include "data/testing/fake_invitation_relay.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/paths/temporary_app_folders.h"

// The invitees' answers of the quest whose detail shows: fetched once per
// quest shown, in the inspector and in the floating card alike, and again on
// demand from the card.

namespace {

struct DetailAnswers : ::testing::Test {
  QuestStoreFixture f;
  TemporaryAppFolders folders;
  std::unique_ptr<InviteRegistry> registry = std::make_unique<InviteRegistry>(folders, f.clock);
  FakeInvitationRelay relay;
  QWidget window;
  WeekCalendarState* state = nullptr;
  InspectorPanel* panel = nullptr;
  QuestCardHost* host = nullptr;
  QList<QString> accepted, shared;

  DetailAnswers() {
    f.calendars->setEvents({storeEvent(QStringLiteral("work/a.ics"), QStringLiteral("Réunion"),
                                       "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z"),
                            storeEvent(QStringLiteral("work/b.ics"), QStringLiteral("Déjeuner"),
                                       "2025-03-18T12:00:00Z", "2025-03-18T13:00:00Z")});
    f.wire = [this](QuestStore::Services& services) {
      services.invitations = registry.get();
      services.invitationRelay = &relay;
    };
    f.make();
    f.loadWeek();
    window.resize(1000, 700);
    new OverlayHost(&window);
    state = new WeekCalendarState(f.clock.now(), f.clock.timeZone(), &window);
    panel = new InspectorPanel(
        *f.store, f.preferences, f.clock.timeZone(), [this] { return f.clock.now(); }, &window);
    panel->setGeometry(700, 0, 300, 700);
    host = new QuestCardHost(*state, *f.store, f.preferences, panel, nullptr, &window);
    host->setDetailActions([this](const Quest& q) { accepted.append(q.id); },
                           [this](const Quest& q) { shared.append(q.id); });
    window.show();
  }

  // A record of an invitation this app sent for the quest titled so, at
  // that start, fetched `secondsAgo` ago when given.
  void sent(const QString& uid, const QString& title, const char* start, std::optional<qint64> secondsAgo) {
    const QString key = title + QLatin1Char('|') + QString::fromLatin1(start);
    registry->upsert(uid, QStringLiteral("tok") + uid, std::nullopt, title, key,
                     {{QStringLiteral("ann@example.org"), std::nullopt}}, 0);
    if (secondsAgo) registry->applyRSVP(uid, {}, 0, f.clock.now().addSecs(-*secondsAgo));
  }
  Quest quest(int i) const { return f.store->quests().at(i); }
  void settle() {
    f.idle();
    f.idle();
  }
};

}  // namespace

TEST_F(DetailAnswers, EachShownQuestIsFetchedOnceInBothHosts) {
  sent(QStringLiteral("ua"), QStringLiteral("Réunion"), "2025-03-18T09:00:00Z", std::nullopt);
  sent(QStringLiteral("ub"), QStringLiteral("Déjeuner"), "2025-03-18T12:00:00Z", std::nullopt);
  for (const bool inspector : {true, false}) {
    relay.fetches.clear();
    state->setShowInspector(inspector);
    state->setPlusAnchor(QPointF(100, 40));
    f.clock.advance(std::chrono::minutes(5));  // the store's own minute has passed
    state->performSelect(quest(0), std::nullopt);
    settle();
    state->performSelect(quest(1), std::nullopt);
    settle();
    // A reload of the same quests fetches nothing more.
    f.loadWeek();
    settle();
    EXPECT_EQ(relay.fetches, (QStringList{"ua", "ub"})) << inspector;
    state->dismissEditor();
    state->setSelected(std::nullopt);
    settle();
  }
}

TEST_F(DetailAnswers, ARecentFetchIsNotRepeatedButTheCardsRefreshIsForced) {
  sent(QStringLiteral("ua"), QStringLiteral("Réunion"), "2025-03-18T09:00:00Z", 30);
  state->performSelect(quest(0), std::nullopt);
  settle();
  EXPECT_TRUE(relay.fetches.isEmpty());
  QuestCard* card = panel->card();
  ASSERT_TRUE(card->onRefreshRSVP());
  // The answer fetched reaches the card's list at once.
  RSVPEntry ann;
  ann.email = QStringLiteral("ann@example.org");
  ann.status = RSVPStatus::accepted;
  relay.answers.insert(QStringLiteral("ua"), RSVPRecord{QStringLiteral("ua"), 0, {ann}});
  card->onRefreshRSVP()();
  settle();
  EXPECT_EQ(relay.fetches, QStringList{"ua"});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the list drawn before
  const auto* answer = card->findChild<ThemedText*>(QStringLiteral("questCard.inviteeAnswer"));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->text(), QStringLiteral("a accepté"));

  // Without an invitation sent by this app there is nothing to refresh; the
  // answer and the share are there for every quest, bound to it.
  state->performSelect(quest(1), std::nullopt);
  settle();
  EXPECT_FALSE(card->onRefreshRSVP());
  ASSERT_TRUE(card->onAccept() && card->onShare());
  card->onAccept()();
  card->onShare()();
  EXPECT_EQ(accepted, QStringList{quest(1).id});
  EXPECT_EQ(shared, QStringList{quest(1).id});
}
