#include "kingdom/shell/kingdom_sheet_presenter.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QWidget>

#include "kingdom/shell/kingdom_roster_requests.h"
#include "platform/clock/manual_scheduler.h"

namespace {

// A host that shows sheets by name and runs their dismissal when one goes.
struct Bed {
  ManualClock clock{QDateTime(QDate(2026, 4, 15), QTime(10, 0), Qt::UTC), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  QHash<QWidget*, std::function<void()>> dismissals;
  QStringList shown;
  QStringList log;
  KingdomSheetPresenter presenter{{[this](QWidget* sheet, std::function<void()> onDismiss) {
                                     shown << sheet->objectName();
                                     dismissals.insert(sheet, std::move(onDismiss));
                                   },
                                   [this](QWidget* sheet) { dismiss(sheet); }},
                                  scheduler};
  QWidget parent;

  Bed() {
    for (const auto& [sheet, name] : {std::pair{KingdomSheet::campaigns, "campaigns"},
                                      std::pair{KingdomSheet::worldBoss, "worldBoss"},
                                      std::pair{KingdomSheet::archives, "archives"}}) {
      presenter.setContent(sheet, [this, name = QString::fromUtf8(name)](std::function<void()>) {
        auto* widget = new QWidget(&parent);
        widget->setObjectName(name);
        return widget;
      });
    }
  }
  void dismiss(QWidget* sheet) {
    const auto onDismiss = dismissals.take(sheet);
    shown.removeAll(sheet->objectName());
    if (onDismiss) onDismiss();
  }
  QWidget* sheetNamed(const char* name) {
    for (QWidget* sheet : dismissals.keys()) {
      if (sheet->objectName() == QLatin1String(name)) return sheet;
    }
    return nullptr;
  }
};

TEST(KingdomSheetPresenter, SheetsShowWhileTheMapIsCurrentAndAnyDismissalLowersTheirFlag) {
  Bed bed;
  bed.presenter.open(KingdomSheet::campaigns);
  EXPECT_TRUE(bed.shown.isEmpty()) << "the map is not current yet";
  bed.presenter.setMapCurrent(true);
  EXPECT_EQ(bed.shown, QStringList{"campaigns"});

  // Leaving the map hides the sheet and keeps its flag for the return.
  bed.presenter.setMapCurrent(false);
  EXPECT_TRUE(bed.shown.isEmpty());
  EXPECT_TRUE(bed.presenter.isRaised(KingdomSheet::campaigns));
  bed.presenter.setMapCurrent(true);
  EXPECT_EQ(bed.shown, QStringList{"campaigns"});

  // Escape on the host.
  bed.dismiss(bed.sheetNamed("campaigns"));
  EXPECT_FALSE(bed.presenter.isRaised(KingdomSheet::campaigns));
  EXPECT_FALSE(bed.presenter.isShown(KingdomSheet::campaigns));

  // A flag without a screen yet shows nothing and stays up.
  bed.presenter.open(KingdomSheet::rest);
  EXPECT_TRUE(bed.shown.isEmpty());
  EXPECT_TRUE(bed.presenter.isRaised(KingdomSheet::rest));
}

TEST(KingdomSheetPresenter, TheRosterOpensTheArchivesAndLeavesTheOtherFlags) {
  Bed bed;
  KingdomRosterRequests requests;
  bed.presenter.follow(requests);
  bed.presenter.setMapCurrent(true);
  bed.presenter.open(KingdomSheet::rest);
  emit requests.openRoster();
  EXPECT_TRUE(bed.presenter.isRaised(KingdomSheet::archives));
  EXPECT_TRUE(bed.presenter.isRaised(KingdomSheet::rest));
  EXPECT_FALSE(bed.presenter.isRaised(KingdomSheet::campaigns));
  EXPECT_EQ(bed.shown, QStringList{"archives"});
}

TEST(KingdomSheetPresenter, JoiningTheVigilClosesTheWorldBossSheetThenOpensTheVigilMapLater) {
  Bed bed;
  bed.presenter.setMapCurrent(true);
  bed.presenter.open(KingdomSheet::worldBoss);
  int vigilMaps = 0;
  bed.presenter.joinVigil([&vigilMaps] { ++vigilMaps; });
  EXPECT_FALSE(bed.presenter.isRaised(KingdomSheet::worldBoss));
  EXPECT_TRUE(bed.shown.isEmpty());
  bed.scheduler.advance(std::chrono::milliseconds(349));
  EXPECT_EQ(vigilMaps, 0);
  bed.scheduler.advance(std::chrono::milliseconds(1));
  EXPECT_EQ(vigilMaps, 1);
}

}  // namespace
