/*
 * Checks the quest board marker from its plain rules up to its live widget. The first tests feed
 * offer lists to the seen rule and fixed boards to the look and bob functions, where results are
 * exact values. The later ones build a marker in a window with a hand-moved clock, then count its
 * paints, read its pixels or click through to the panel. The widget tests share one fixture, which
 * forces motion on for as long as it lives, so what they expect of the tick does not depend on the
 * desktop's setting.
 */
#include "kingdom/panels/kingdom_quest_board_marker.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>

#include "app/testing/paint_counter.h"

#include "app/ui/animation_tick.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"
#include "data/testing/store_test_bed.h"
#include "kingdom/panels/kingdom_quest_bang_glyph.h"
#include "kingdom/panels/kingdom_quest_board_panel.h"
#include "kingdom/panels/kingdom_quest_offer_presentation.h"
#include "kingdom/panels/world_quests_mini_indicator.h"
#include "kingdom/panels/world_quests_palette.h"
#include "kingdom/stores/kingdom_giver_alias_store.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/preferences/memory_preferences.h"

namespace {

// The identifier doubles as the title and the other fields keep their defaults, so two offers made
// with the same arguments compare equal and whole lists can be checked at once.
QuestOffers::Offer markerOffer(const char* id, bool isNew) {
  QuestOffers::Offer offer;
  offer.id = QString::fromLatin1(id);
  offer.title = offer.id;
  offer.isNew = isNew;
  return offer;
}

TEST(KingdomQuestOfferPresentation, ClearsTheNewFlagOfTheNamedOffersOnly) {
  const QList<QuestOffers::Offer> offers{markerOffer("invite:a", true), markerOffer("linear:1", false),
                                         markerOffer("linear:2", true)};
  // "linear:1" is named although it was already seen: marking it again must change nothing, while
  // "linear:2", which is not named, must stay new.
  const QList<QuestOffers::Offer> shown =
      KingdomQuestOfferPresentation::markingSeen(offers, {QStringLiteral("invite:a"), QStringLiteral("linear:1")});
  EXPECT_EQ(shown, (QList<QuestOffers::Offer>{markerOffer("invite:a", false), markerOffer("linear:1", false),
                                              markerOffer("linear:2", true)}));
  EXPECT_EQ(KingdomQuestOfferPresentation::markingSeen(offers, {}), offers);
  EXPECT_TRUE(KingdomQuestOfferPresentation::markingSeen({}, {QStringLiteral("x")}).isEmpty());
}

TEST(KingdomQuestBoardMarkerState, ReportsEveryOfferOnceWhenTheBoardOpensOnSomethingNew) {
  KingdomQuestBoardMarkerState state;
  const QList<QuestOffers::Offer> allSeen{markerOffer("invite:a", false)};
  EXPECT_FALSE(state.hasNew(allSeen));
  EXPECT_TRUE(state.setShowBoard(true, allSeen).isEmpty());
  // Closed again, so that the next call goes from closed to open; the report belongs to that
  // opening.
  state.setShowBoard(false, allSeen);

  const QList<QuestOffers::Offer> oneNew{markerOffer("invite:a", false), markerOffer("linear:1", true)};
  EXPECT_TRUE(state.hasNew(oneNew));
  // One new offer is enough to report the whole list: "invite:a" was already seen and is named all
  // the same, in list order.
  EXPECT_EQ(state.setShowBoard(true, oneNew), (QStringList{"invite:a", "linear:1"}));
  // The list passed in still says "linear:1" is new. The answer changes because the state
  // remembers the identifier, which covers the time until fresh offers arrive.
  EXPECT_FALSE(state.hasNew(oneNew));
  EXPECT_FALSE(state.shownOffers(oneNew).at(1).isNew);
  EXPECT_TRUE(state.setShowBoard(false, oneNew).isEmpty());
  EXPECT_TRUE(state.setShowBoard(true, oneNew).isEmpty());

  // A new offer arriving later, accepted: seen, and the board closes.
  const QList<QuestOffers::Offer> later{markerOffer("linear:2", true)};
  // The board is still open from the last call above, so this one call has to do both things:
  // close it and count "linear:2" as seen, though no opening ever reported it.
  state.accept(later.first());
  EXPECT_FALSE(state.showBoard());
  EXPECT_FALSE(state.hasNew(later));
}

TEST(KingdomQuestBoardMarker, GlyphAndCounterLooks) {
  EXPECT_EQ(KingdomQuestBangGlyph::look(false, WorldQuestsPalette::cyan),
            (KingdomQuestBangGlyph::Look{"?", Theme::primaryBright}));
  EXPECT_EQ(KingdomQuestBangGlyph::look(true), (KingdomQuestBangGlyph::Look{"!", KingdomQuestBangGlyph::bangGold}));
  EXPECT_EQ(KingdomQuestBangGlyph::bangGold.resolve(Appearance::dark), QColor(0xFF, 0xD8, 0x5C));

  WorldQuests::DailyBoard board;
  // Three objectives with one completed give the "1/3" expected below, and leave something to do,
  // so the counter keeps its "!" and its bob.
  board.objectives.resize(3);
  board.objectives[0].completed = true;
  WorldQuestsMiniIndicator::Look look = WorldQuestsMiniIndicator::look(board);
  EXPECT_TRUE(look.showsBang);
  EXPECT_EQ(look.count, QStringLiteral("1/3"));
  EXPECT_EQ(look.countColor, WorldQuestsPalette::cyan);
  EXPECT_EQ(look.chestColor, WorldQuestsPalette::cyanDim);
  EXPECT_TRUE(look.bobs);

  // Completing all of them without crediting the chest is a state of its own: the count turns
  // amber and stops bobbing, but the chest keeps its box symbol until `chestCredited` is set.
  for (WorldQuests::Objective& objective : board.objectives) objective.completed = true;
  look = WorldQuestsMiniIndicator::look(board);
  EXPECT_FALSE(look.showsBang);
  EXPECT_EQ(look.countColor, Theme::amber);
  EXPECT_FALSE(look.bobs);
  EXPECT_EQ(look.chestSymbol, QStringLiteral("shippingbox.fill"));
  board.chestCredited = true;
  look = WorldQuestsMiniIndicator::look(board);
  EXPECT_EQ(look.chestSymbol, QStringLiteral("gift.fill"));
  EXPECT_EQ(look.chestColor, Theme::amber);

  // One full swing takes 3000 ms: rest, top at 1500, rest again. At the top the glyph stands at 1
  // - 7 = -6 and the counter at 1 - 5 = -4; a completed counter ignores the phase and stays at 1.
  EXPECT_DOUBLE_EQ(KingdomQuestBoardMarker::bobPhase(0), 0);
  EXPECT_DOUBLE_EQ(KingdomQuestBoardMarker::bobPhase(1500), 1);
  EXPECT_DOUBLE_EQ(KingdomQuestBoardMarker::bobPhase(3000), 0);
  EXPECT_DOUBLE_EQ(KingdomQuestBoardMarker::glyphOffset(1), -6);
  EXPECT_DOUBLE_EQ(KingdomQuestBoardMarker::indicatorOffset(1, false), -4);
  EXPECT_DOUBLE_EQ(KingdomQuestBoardMarker::indicatorOffset(1, true), 1);
}

// A marker's window, its stores and a tick on a clock of the test's, motion
// allowed.
struct MarkerBed {
  MarkerBed() {
    DesktopMotion::overrideForTesting(true);
    window.resize(800, 600);
  }
  // The motion override outlives the fixture unless it is cleared here, and would then reach the
  // tests that follow.
  ~MarkerBed() { DesktopMotion::overrideForTesting(std::nullopt); }

  StoreTestBed files;
  MemoryPreferences prefs;
  // Built from `files` and `prefs`, so it has to be declared after both.
  KingdomGiverAliasStore aliases{files.folders, files.clock, prefs};
  qint64 now = 0;
  // Reads `now` through the fixture, so a test moves time by writing to that field.
  AnimationTick tick{[this] { return now; }};
  // Declared last and so destroyed first: the markers parented to it go while the alias store they
  // hold by reference still exists.
  QWidget window;
};

TEST(KingdomQuestBoardMarker, TheBobAsksForAFrameOnlyWhenAPartReachesAnotherPixel) {
  // Drawn on the device's pixels: whole points at 1×, half points at 2×.
  using Offsets = KingdomQuestBoardMarker::Offsets;
  EXPECT_EQ(KingdomQuestBoardMarker::shownOffsets(0, false, 1), (Offsets{1, 1}));
  // Halfway up, the exact offsets are 1 - 3.5 = -2.5 and 1 - 2.5 = -1.5. A ratio of 1 has no half
  // points, so they land on -3 and -2; a ratio of 2 can show them as they are.
  EXPECT_EQ(KingdomQuestBoardMarker::shownOffsets(0.5, false, 1), (Offsets{-3, -2}));
  EXPECT_EQ(KingdomQuestBoardMarker::shownOffsets(0.5, false, 2), (Offsets{-2.5, -1.5}));
  EXPECT_EQ(KingdomQuestBoardMarker::shownOffsets(0.5, true, 2), (Offsets{-2.5, 1}));

  MarkerBed bed;
  qint64& now = bed.now;
  AnimationTick& tick = bed.tick;
  KingdomQuestBoardMarker::Inputs inputs;
  inputs.offers = {markerOffer("invite:a", true)};
  inputs.worldQuestsBoard = WorldQuests::DailyBoard{};
  // Two unfinished objectives keep the counter bobbing beside the new offer's glyph, so both parts
  // take part in the count of paints.
  inputs.worldQuestsBoard->objectives = {WorldQuests::Objective{}, WorldQuests::Objective{}};
  auto* marker = new KingdomQuestBoardMarker(inputs, bed.aliases, nullptr, &tick, &bed.window);
  bed.window.show();
  QApplication::processEvents();
  PaintCounter counter(marker);
  // Lets the paints caused by showing the window pass first, or they would be counted as frames of
  // the bob.
  counter.paintsOver(3);  // the window's first picture
  EXPECT_FALSE(tick.isRunningEveryFrame());
  // A whole swing up and down, looked at every millisecond: the glyph's 14
  // pixels and the counter's 10, two of them at once, against 188 frames
  // of the frame tick.
  EXPECT_EQ(counter.paintsWhileTicking(tick, now, 3000), 22);

  // All done and nothing offered: the counter stands still, nothing is asked.
  for (WorldQuests::Objective& objective : inputs.worldQuestsBoard->objectives) objective.completed = true;
  inputs.offers.clear();
  // The window stays visible here, so the tick has to stop because of the new inputs alone and not
  // because of a hide event.
  marker->setInputs(inputs);
  EXPECT_FALSE(tick.isRunning());
}

TEST(KingdomQuestBoardMarker, TheCounterChipIsTheCardsColourWhateverTheBoardDrewBeforeIt) {
  MarkerBed bed;
  KingdomQuestBoardMarker::Inputs inputs;
  inputs.worldQuestsBoard = WorldQuests::DailyBoard{};
  inputs.worldQuestsBoard->objectives = {WorldQuests::Objective{}};
  inputs.worldQuestsBoard->objectives[0].completed = true;  // no cyan "!": the chip alone, centred
  auto* marker = new KingdomQuestBoardMarker(inputs, bed.aliases, nullptr, &bed.tick, &bed.window);
  const WorldQuestsMiniIndicator::Look look = WorldQuestsMiniIndicator::look(*inputs.worldQuestsBoard);
  const QSizeF chip = WorldQuestsMiniIndicator::size(look);
  // Over the board's sprite (48 high, 8 from the bottom), 2 above it, one
  // point down at rest.
  const QPointF centre(marker->width() / 2.0, marker->height() - 8 - 48 - 2 - chip.height() / 2 + 1);
  const QImage picture = marker->grab().toImage();
  // Samples 3 points inside the chip's left edge at mid-height, to read its background and not its
  // text.
  const QColor inside = picture.pixelColor((centre - QPointF(chip.width() / 2 - 3, 0)).toPoint());
  const QColor card = Theme::color(Theme::card, marker);
  // Compares lightness alone, on a scale of 0 to 255, with room for a small difference.
  EXPECT_NEAR(inside.lightness(), card.lightness(), 12);
}

TEST(KingdomQuestBoardMarker, AcceptingPassesTheOfferAsShownAndClosesThePopover) {
  MarkerBed bed;
  KingdomGiverAliasStore& aliases = bed.aliases;
  AnimationTick& tick = bed.tick;
  QWidget& window = bed.window;
  auto* host = new OverlayHost(&window);
  QStringList seen;
  QList<QuestOffers::Offer> accepted;
  KingdomQuestBoardMarker::Inputs inputs;
  inputs.offers = {markerOffer("invite:a", true), markerOffer("linear:1", false)};
  inputs.onSeen = [&](const QStringList& ids) { seen += ids; };
  inputs.onAccept = [&](const QuestOffers::Offer& offer) { accepted.append(offer); };
  auto* marker = new KingdomQuestBoardMarker(inputs, aliases, host, &tick, &window);
  window.show();
  // Showing the window is what starts the tick, as an offer is new and motion is allowed.
  EXPECT_TRUE(tick.isRunning());

  marker->click();
  ASSERT_TRUE(marker->panel());
  EXPECT_EQ(seen, (QStringList{"invite:a", "linear:1"}));
  marker->panel()->findChild<QAbstractButton*>(QStringLiteral("quest-offer-accept-invite:a"))->click();
  // The input said this offer was new. Opening the board marked it seen, and the callback gets the
  // offer as the panel showed it, with the flag cleared.
  EXPECT_EQ(accepted, QList<QuestOffers::Offer>{markerOffer("invite:a", false)});
  EXPECT_FALSE(marker->state().showBoard());
  EXPECT_FALSE(host->isShowing(marker->panel()));

  // The marker still holds its first inputs, with "invite:a" marked new. Reopening must report
  // nothing more, so `seen` keeps its two entries.
  marker->click();
  marker->closeBoard();
  EXPECT_FALSE(marker->state().showBoard());
  EXPECT_EQ(seen.size(), 2);

  // Hiding the window has to release the tick, so that an unseen marker asks for no frames.
  window.hide();
  EXPECT_FALSE(tick.isRunning());
}

}  // namespace
