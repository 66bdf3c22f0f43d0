// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "calendar/openings/week_openings.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>

#include "app/ui/overlay_host.h"
#include "calendar/openings/openings_booking_row_view.h"
#include "calendar/openings/openings_requests_section.h"
#include "calendar/openings/openings_sheet.h"
#include "calendar/screen/week_calendar_page.h"
#include "calendar/screen/week_calendar_state.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/testing/openings_test_bed.h"

namespace {

// Running out of the ten seconds is not a failure here: the function just returns, and the
// caller's own checks have to notice.
template <class F>
void until(F done) {
  const QDeadlineTimer deadline(10000);
  while (!done() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// The week screen in a window with its overlay host, the booking links over
// the stand-in, on the same calendars as the quest store.
struct Screen {
  // The fixture, the bed and the opener come before the window, so they are destroyed after it and
  // the page inside it.
  QuestStoreFixture f;
  OpeningsTestBed bed;
  RecordingUrlOpener opener;
  QWidget window;
  // WeekOpenings looks the host up among the window's children; without one, setting the flag
  // would open nothing.
  OverlayHost* host = new OverlayHost(&window);
  WeekCalendarPage* page;
  std::unique_ptr<OpeningsService> service =
      std::make_unique<OpeningsService>(bed.preferences, bed.keychain, bed.transport, *f.calendars, f.clock,
                                        BackendSettings{bed.standin.root().toString(), {}});

  Screen() {
    // The store must be made before the page, which is given a reference to it.
    f.make();
    page = new WeekCalendarPage(*f.store, f.preferences, &window);
    window.resize(1200, 800);
    page->resize(window.size());
    window.show();
    f.idle();
  }
  OpeningsSheet* sheet() const { return page->openings()->sheet(); }
};

TEST(WeekOpenings, TheCommandOpensTheSheetOnceAndItsCloseButtonShutsIt) {
  Screen s;
  s.page->attachOpenings(*s.service, s.opener);
  WeekCalendarState& state = s.page->state();
  s.page->handleMenuCommand(MenuCommand::plain(MenuCommand::Kind::convokeAlly));
  // The repeat must neither close the sheet nor add a second: the flag stays true and one overlay
  // is counted.
  s.page->handleMenuCommand(MenuCommand::plain(MenuCommand::Kind::convokeAlly));
  EXPECT_TRUE(state.showOpenings());
  ASSERT_TRUE(s.sheet());
  EXPECT_TRUE(s.host->isShowing(s.sheet()));
  EXPECT_EQ(s.host->overlayCount(), 1);
  EXPECT_EQ(s.sheet()->size(), QSize(520, 680));

  // The click only sets the flag false; the overlay goes because follow() answers the change.
  s.sheet()->closeButton()->click();
  EXPECT_FALSE(state.showOpenings());
  EXPECT_EQ(s.host->overlayCount(), 0);
  // Closing sets it false whatever it held; opening again starts afresh.
  state.setShowOpenings(false);
  EXPECT_FALSE(state.showOpenings());
  // The flag goes from false to true again, so follow() builds a new sheet.
  state.setShowOpenings(true);
  ASSERT_TRUE(s.sheet());
  EXPECT_EQ(s.sheet()->titleField()->text(), QStringLiteral("Échange"));
}

TEST(WeekOpenings, TheScreenImportsConfirmedBookingsAndTheSheetListsThem) {
  Screen s;
  s.bed.published({{QStringLiteral("op-e"), QStringLiteral("Échange"), 30}});
  s.bed.answerBookings(QStringLiteral("op-e"),
                       QJsonArray{OpeningsTestBed::booking("b1", "confirmed", "2025-03-18T14:00:00Z", "Léo"),
                                  OpeningsTestBed::booking("b2", "pending", "2025-03-18T15:00:00Z", "Ana")});
  s.page->attachOpenings(*s.service, s.opener);
  // importThenRefresh refreshes the requests after the import, so once requests are there the
  // import is done. The reload of the week comes later still, hence the separate idle() below.
  until([&s] { return !s.bed.logged("GET").isEmpty() && !s.service->bookingRequests().isEmpty(); });
  s.f.idle();
  // Only the confirmed booking becomes an event; the pending one stays a request.
  EXPECT_EQ(s.bed.imported(), QStringList{"b1"});
  // The import is read back into the week at once.
  EXPECT_TRUE(QuestStoreFixture::titles(s.f.store->quests()).contains(QStringLiteral("Échange — Léo")));

  s.page->state().setShowOpenings(true);
  ASSERT_TRUE(s.sheet());
  until([&s] { return s.sheet()->requests()->rowViews().size() == 2; });
  const auto rows = s.sheet()->requests()->rowViews();
  // If the wait above timed out, this stops the test before the rows are indexed.
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows[0]->approveButton());  // pending first
  // Léo's booking is already confirmed, so its row offers nothing to approve.
  EXPECT_FALSE(rows[1]->approveButton());
  EXPECT_FALSE(s.sheet()->requests()->emptyShown());
  // isHidden reads the widget's own flag, whatever the visibility of its ancestors.
  EXPECT_TRUE(s.sheet()->requests()->errorText()->isHidden());
}

TEST(WeekOpenings, WithoutAnAccountThePublishButtonIsDisabled) {
  Screen s;
  auto unconfigured = s.bed.make(QString());
  s.page->attachOpenings(*unconfigured, s.opener);
  // The sheet still opens; publishing and the link are what is held back, and the requests section
  // shows its empty state.
  s.page->state().setShowOpenings(true);
  ASSERT_TRUE(s.sheet());
  EXPECT_FALSE(s.sheet()->publishButton()->isEnabled());
  EXPECT_TRUE(s.sheet()->linkBlock()->isHidden());
  EXPECT_TRUE(s.sheet()->requests()->emptyShown());
}

}  // namespace
