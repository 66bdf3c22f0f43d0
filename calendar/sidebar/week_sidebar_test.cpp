/*
 * Builds the real column on in-memory data and checks it from outside: the geometry after a forced
 * layout, what the child views report, and the effect of clicks. Column gathers the store, window,
 * overlay host, state and tick that a case needs. Two sources of time are kept apart: `ms`, behind
 * the tick, moves the animations, while the fixture's scheduler moves the state's delayed changes.
 * A case has to advance the one it waits on.
 */
#include "calendar/sidebar/week_sidebar.h"

#include <gtest/gtest.h>
#include <QLayout>
#include <QMouseEvent>
#include <QSignalSpy>

#include "app/tovik_bar_view.h"
#include "app/ui/animation_tick.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/mini_month.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"
#include "calendar/screen/week_calendar_state.h"
#include "calendar/sidebar/calendars_section.h"
#include "calendar/sidebar/card_pulse.h"
#include "calendar/sidebar/guild_section.h"
#include "calendar/sidebar/sidebar_mini_cal.h"
#include "calendar/sidebar/weather_omen_pill.h"
#include "calendar/sidebar/xp_burst_label.h"
#include "data/character_source.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/keychain/memory_keychain.h"
#include "services/guild/guild_service.h"

namespace {

// Answers no title whatever it is asked, since no case here looks at titles.
DeedTitleLabel noTitles() {
  return [](const QString&, RPGMode) { return std::optional<QString>(); };
}

// A column in a window with an overlay host, a state and a tick of its own
// time.
struct Column {
  // The order of the members matters: they are destroyed from last to first, so the window, with
  // the sidebar in it, goes before the character, the tick and the store that the sidebar refers
  // to, and `ms` outlives the tick that reads it.
  QuestStoreFixture f;
  qint64 ms = 1000;
  AnimationTick tick{[this] { return ms; }};
  InMemoryCharacterSource character{InMemoryCharacterSource::newcomer()};
  QWidget window;
  OverlayHost* host = new OverlayHost(&window);
  std::unique_ptr<WeekCalendarState> state;
  WeekSidebar* sidebar = nullptr;

  explicit Column(bool withRecord = true) {
    if (!withRecord) character.setPayload(std::nullopt);
    f.make();
    state = std::make_unique<WeekCalendarState>(f.clock.now(), f.clock.timeZone());
    sidebar = new WeekSidebar(*f.store, f.preferences, character, noTitles(), *state, tick, &window);
    window.resize(900, 900);
    sidebar->setGeometry(0, 0, WeekSidebar::columnWidth, 900);
    window.show();
    // A layout normally runs on a later event; activating it now gives the children their geometry
    // for the checks.
    sidebar->layout()->activate();
  }
  // Frame by frame up to `elapsed` milliseconds later.
  void run(qint64 elapsed) {
    // `end` is fixed on entry and the last step is cut short to land on it, so run(16) moves time
    // by exactly 16 ms whatever the frame interval is.
    for (const qint64 end = ms + elapsed; ms < end;) {
      ms = std::min(end, ms + AnimationTick::kIntervalMs);
      tick.advance();
    }
  }
  static WeatherService::Now weather(qint64 code) { return {WeatherService::symbol(code), 12, code}; }
};

}  // namespace

TEST(WeekSidebar, TheFirstSectionStartsLevelWithTheToolbarOnceMeasured) {
  struct Case {
    double toolbarBottomY, safeTop, top;
  };
  // A bottom edge of 12 equals the inset and still counts as unmeasured: 12 + 28 + 44 = 84. At 13
  // it counts, giving 12 + 1 = 13.
  const Case cases[] = {{52, 28, 52}, {0, 28, 84}, {12, 28, 84}, {13, 0, 13}, {0, 0, 56}};
  for (const Case& c : cases)
    EXPECT_EQ(WeekSidebar::firstSectionTop(c.toolbarBottomY, c.safeTop), c.top)
        << c.toolbarBottomY << " " << c.safeTop;
}

TEST(WeekSidebar, StacksTheBarWhileThereIsACharacterThenTheMonthThenTheCalendars) {
  QuestStoreFixture f;
  f.make();
  InMemoryCharacterSource character(std::nullopt);
  WeekCalendarState state(f.clock.now(), f.clock.timeZone());
  AnimationTick tick;
  WeekSidebar sidebar(*f.store, f.preferences, character, noTitles(), state, tick);
  sidebar.resize(WeekSidebar::columnWidth, 900);
  sidebar.setTopInsets(52, 28);
  sidebar.show();
  sidebar.layout()->activate();
  // A hidden bar and pill leave neither height nor spacing, so the month moves up to the toolbar's
  // level, 52.
  EXPECT_TRUE(sidebar.characterBar()->isHidden());
  EXPECT_EQ(sidebar.miniCal()->y(), 52);
  // The store clock's today is the first anchor.
  EXPECT_EQ(sidebar.miniCal()->selected(), QDate(2025, 3, 17));

  character.setPayload(InMemoryCharacterSource::newcomer());
  sidebar.layout()->activate();
  EXPECT_FALSE(sidebar.characterBar()->isHidden());
  EXPECT_EQ(sidebar.characterBar()->y(), 52);
  // bottom() is the last row inside the rectangle, hence the + 1 before the 14 points of spacing.
  // The pill is still hidden for want of a reading, so it adds nothing between the two.
  EXPECT_EQ(sidebar.miniCal()->y(),
            sidebar.characterBar()->geometry().bottom() + 1 + WeekSidebar::sectionSpacing);
  EXPECT_EQ(sidebar.calendarsSection()->y(),
            sidebar.miniCal()->geometry().bottom() + 1 + WeekSidebar::sectionSpacing);
  EXPECT_EQ(sidebar.miniCal()->width(), WeekSidebar::columnWidth - 2 * WeekSidebar::contentInset);

  QSignalSpy picked(&sidebar, &WeekSidebar::dayPicked);
  sidebar.setAnchor(QDate(2025, 5, 20));
  // May 2025 begins on a Thursday: cell 3 is the first.
  sidebar.miniCal()->clickAt(sidebar.miniCal()->cardOrigin() + MiniMonth::cellRect(3).center());
  ASSERT_EQ(picked.size(), 1);
  EXPECT_EQ(picked.at(0).at(0).toDate(), QDate(2025, 5, 1));
}

TEST(WeekSidebar, TheOmenPillShowsOnlyWithACharacterAndAReadingAndSpeaksInTheModeOfTheMoment) {
  {
    Column c(false);
    c.state->setWeather(Column::weather(61));
    EXPECT_TRUE(c.sidebar->characterBar()->isHidden());
    EXPECT_TRUE(c.sidebar->omenPill()->isHidden());
  }
  Column c;
  EXPECT_TRUE(c.sidebar->omenPill()->isHidden());
  c.state->setWeather(Column::weather(61));
  ASSERT_FALSE(c.sidebar->omenPill()->isHidden());
  EXPECT_EQ(c.sidebar->omenPill()->content()->omen,
            WeatherOmens::omen(RPGMode::heroicPapa, WeatherKind::rain));
  EXPECT_EQ(c.sidebar->omenPill()->content()->temperature, "12°");
  c.f.preferences.set(QStringLiteral("rpg_mode"), QStringLiteral("comic"));
  EXPECT_EQ(c.sidebar->omenPill()->content()->omen, WeatherOmens::omen(RPGMode::comic, WeatherKind::rain));
  // Under the card, the whole column wide.
  EXPECT_GT(c.sidebar->omenPill()->y(), c.sidebar->characterBar()->geometry().bottom());
  EXPECT_EQ(c.sidebar->omenPill()->width(), c.sidebar->characterBar()->width());
}

TEST(WeekSidebar, EveryWeatherHasASymbolAndAnOmenCloudsForACodeTheKindsLack) {
  // The range includes a negative code and the gaps between listed ones, which must also lead to
  // an icon the catalogue holds.
  for (qint64 code = -1; code <= 100; ++code)
    EXPECT_TRUE(IconCatalogue::resourcePath(WeatherService::symbol(code))) << code;
  const auto content = OmenPill::content(Column::weather(42), RPGMode::darkEpic);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->omen, WeatherOmens::omen(RPGMode::darkEpic, WeatherKind::clouds));
  EXPECT_FALSE(OmenPill::content(std::nullopt, RPGMode::darkEpic));
}

TEST(WeekSidebar, ThePillTogglesTheOmensPopoverAndAClickOutsideClosesIt) {
  Column c;
  c.state->setWeather(Column::weather(0));
  c.sidebar->omenPill()->click();
  EXPECT_TRUE(c.state->showOmen());
  OmenPopover* popover = c.sidebar->omenPopover();
  ASSERT_TRUE(popover);
  EXPECT_TRUE(c.host->isShowing(popover));
  EXPECT_EQ(popover->width(), OmenPopover::kWidth);
  // Beside the pill, after its trailing edge.
  EXPECT_GT(popover->mapTo(&c.window, QPoint()).x(),
            c.sidebar->omenPill()->mapTo(&c.window, QPoint(c.sidebar->omenPill()->width(), 0)).x());
  // The omen command while it is open leaves it open.
  c.state->setShowOmen(true);
  EXPECT_EQ(c.sidebar->omenPopover(), popover);
  EXPECT_EQ(c.host->overlayCount(), 1);
  // Open, it follows a new reading and the narrative mode.
  c.state->setWeather(Column::weather(95));
  c.f.preferences.set(QStringLiteral("rpg_mode"), QStringLiteral("comic"));
  EXPECT_EQ(popover->content().omen, WeatherOmens::omen(RPGMode::comic, WeatherKind::storm));
  EXPECT_EQ(popover->content().symbol, WeatherService::symbol(95));

  // The point lies far to the right of both the 256-wide column and the 260-wide popover beside
  // it.
  QWidget* outside = c.window.childAt(800, 850);
  ASSERT_NE(outside, nullptr);
  const QPointF at = outside->mapFrom(&c.window, QPoint(800, 850));
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // As in a real click, the press names the left button as held and the release names none.
    // sendEvent delivers each at once, so the checks below need no event loop.
    QMouseEvent click(type, at, outside->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(outside, &click);
  }
  EXPECT_FALSE(c.state->showOmen());
  EXPECT_FALSE(c.sidebar->omenPopover());
  EXPECT_EQ(c.host->overlayCount(), 0);

  // The menu's command opens it, the state closes it.
  c.state->setShowOmen(true);
  ASSERT_TRUE(c.sidebar->omenPopover());
  c.state->setShowOmen(false);
  EXPECT_EQ(c.host->overlayCount(), 0);
}

TEST(WeekSidebar, ALongOmenIsCutToOneLineAndALongSentenceMakesThePopoverTallerNeverWider) {
  Column c;
  c.state->setWeather(Column::weather(0));
  const OmenPill::Content plain = *c.sidebar->omenPill()->content();
  OmenPill::Content longer = plain;
  longer.omen.name = QStringLiteral("Le ciel se déchire en mille éclats de lumière dorée sur la vallée");
  longer.omen.flavor = plain.omen.flavor.repeated(6);
  const OmenPopover shortOne(plain);
  const OmenPopover longOne(longer);
  EXPECT_EQ(longOne.width(), shortOne.width());
  EXPECT_GT(longOne.height(), shortOne.height());
  EXPECT_TRUE(longOne.shownName().endsWith(QChar(0x2026)));
  EXPECT_EQ(shortOne.shownName(), plain.omen.name);

  WeatherOmenPill pill([&longer] { return std::optional(longer); });
  // 232 is what the column leaves the pill: 256 less two insets of 12. The name has to be cut to
  // fit, and the height must not depend on how long it is.
  pill.resize(232, pill.sizeHint().height());
  EXPECT_TRUE(pill.shownName().endsWith(QChar(0x2026)));
  EXPECT_EQ(pill.sizeHint().height(),
            WeatherOmenPill([&plain] { return std::optional(plain); }).sizeHint().height());
}

TEST(WeekSidebar, ARewardRisesOverTheCardAndPulsesIt) {
  Column c;
  c.state->fireXP(25, c.f.scheduler);
  XPBurstLabel* label = c.sidebar->xpBurstLabel();
  EXPECT_FALSE(label->isHidden());
  EXPECT_EQ(label->text(), "+25 XP");
  EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents));
  // Centred on the card's top.
  const QRect bar = c.sidebar->characterBar()->geometry();
  EXPECT_NEAR(label->geometry().center().x(), bar.center().x(), 1);
  // No time has passed yet, so this is the first frame: full opacity, 4 points below the resting
  // place.
  EXPECT_EQ(label->current()->opacity, 1);
  // Part of the way: still visible, and already above its resting place, which the offset 4 - 34t
  // passes once t exceeds 2/17.
  c.run(500);
  EXPECT_GT(label->current()->opacity, 0);
  EXPECT_LT(label->current()->offsetY, 0);
  c.run(450);
  // 950 ms after the start the rise is over: t is 1, so the opacity is 1 - 1 = 0 and the offset 4
  // - 34 = -30.
  EXPECT_EQ(label->current()->opacity, 0);
  EXPECT_EQ(label->current()->offsetY, -30);

  // A second burst replaces it and plays from the start.
  const int first = *label->burstID();
  c.state->fireXP(40, c.f.scheduler);
  EXPECT_NE(*label->burstID(), first);
  EXPECT_EQ(label->text(), "+40 XP");
  EXPECT_EQ(label->current()->opacity, 1);

  // Without a character card nothing rises.
  Column none(false);
  none.state->fireXP(25, none.f.scheduler);
  EXPECT_TRUE(none.sidebar->xpBurstLabel()->isHidden());
}

TEST(WeekSidebar, TheCardGrowsToItsPulseAndSettlesBack) {
  Column c;
  EXPECT_EQ(c.sidebar->cardPulse().scale(), 1);
  c.state->fireXP(25, c.f.scheduler);
  double peak = 1;
  // Sampled after each frame, because the greatest scale may fall on any of them. The scheduler
  // stands still meanwhile, so the state keeps its pulse on through all 20 × 16 = 320 ms.
  for (int i = 0; i < 20; ++i) {  // the pulse's 0.32 s
    c.run(16);
    peak = std::max(peak, c.sidebar->cardPulse().scale());
  }
  EXPECT_NEAR(peak, CardPulse::kScale, 0.02);
  // Ends the state's pulse, which waits on the scheduler and not on the tick; the 2000 ms that
  // follow let the card shrink back.
  c.f.scheduler.advance(std::chrono::milliseconds(320));
  EXPECT_FALSE(c.state->tovikPulse());
  c.run(2000);
  EXPECT_EQ(c.sidebar->cardPulse().scale(), 1);
  // Neither the pulse nor the burst label, long past its rise by now, may keep a subscription to
  // the tick.
  EXPECT_EQ(c.tick.subscriberCount(), 0);
}

TEST(WeekSidebar, TheGuildComesLastAndAClickGoesWhereTheMembershipSays) {
  Column c;
  MemoryKeychain keychain;
  HttpTransport transport;
  GuildService guild({keychain, c.f.preferences, c.f.cloud, transport, c.f.clock, c.character, nullptr, {}},
                     SecretCalls::Run::inPlace);
  int halls = 0;
  QStringList settingsTabs;
  // The second action reads the preference at the moment it is called, so the list proves that the
  // tab was written before the settings open and not after.
  c.sidebar->addGuild(
      guild, {[&] { ++halls; },
              [&] {
                settingsTabs.append(c.f.preferences.stringValue("settings.selectedTab").value_or(QString()));
              }});
  QCoreApplication::processEvents();  // shown in the shown column
  c.sidebar->layout()->activate();
  GuildSectionView* section = c.sidebar->guildSection();
  ASSERT_TRUE(section);
  EXPECT_GT(section->y(), c.sidebar->calendarsSection()->geometry().bottom());
  EXPECT_EQ(section->title(), "Rejoindre ma guilde");
  EXPECT_EQ(section->toolTip(), "Rejoindre la guilde de ton entreprise avec ton adresse pro");

  // Anyone else: "guild" is written before the settings open.
  section->click();
  EXPECT_EQ(settingsTabs, QStringList{"guild"});
  EXPECT_EQ(halls, 0);

  // A member without a known guild name is still invited, and goes to the hall.
  keychain.set(QStringLiteral("gk_1"), QStringLiteral("guild.apiKey"));
  // The service has to read the keychain again to notice the new key; waitFor runs the event loop
  // until that coroutine has finished.
  QCoro::waitFor(guild.refreshMembership());
  EXPECT_EQ(section->title(), "Rejoindre ma guilde");
  EXPECT_EQ(section->toolTip(), "Ouvrir la salle de guilde (boss de la semaine, classement, trophées)");
  section->click();
  EXPECT_EQ(halls, 1);
  EXPECT_EQ(settingsTabs.size(), 1);
}
