// quest-card-shot light|dark card|threat|xp|companions|allday|weekdays
// OUTPUT.png [en]: the quest card in read mode with every block, or its top
// with the threat scale, the XP calculation or the companions open under
// their chip, or the card of a whole-day event or of a series on weekdays as
// the store reads them from a calendar folder, drawn into a PNG, in French
// or, with "en", in English.
//
// The app fills the card's attendees, XP breakdown and answers from the
// store only later; here the card gets them directly, with a calendar, a
// place, map tiles, page titles and a screenshot that are all made up on the
// spot: nothing is read from the network.
#include <QApplication>
#include <QEnterEvent>
#include <QEventLoop>
#include <QLayout>
#include <QPainter>
#include <QTimer>

#include "app/link_services.h"
#include "app/place_services.h"
#include "app/ui/kit_style.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"
#include "calendar/card/chips_row.h"
#include "calendar/card/note_images_block.h"
#include "calendar/card/quest_card.h"
#include "data/testing/quest_store_fixture.h"
#include "location/fake_location_service.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/calendar/time_travel_keys.h"
#include "rules/core/loc.h"
#include "rules/quest/quest_breakdown.h"
#include "rules/quest/quest_engine.h"
#include "services/http/fake_page_title_source.h"
#include "services/http/fake_public_web_fetch.h"
#include "services/places/fake_driving_routes.h"
#include "services/places/map_tiles.h"
#include "tools/screenshots/whole_days_folder.h"

namespace {

// Puts one quest card in a plain window, filled either from the inputs made here or with a quest
// the store reads back from a folder. The window starts taller than needed while the event loop
// runs and the note images load, then shrinks to the height the layout asks for at this width. For
// a chip argument a hand-made enter event opens the popover and the picture is cropped below it.
// The fakes are locals of main declared before the window, so the window and the card in it are
// destroyed first.
constexpr int kCardWidth = 340;
// Serves both as the event's location and as the key of the fake location service's place, so both
// sides must go on using this one text.
const QString kPlace = QStringLiteral("Salle Lovelace, 12 rue de la Paix, Paris");
// The same address is written out in the notes of inputs(), and the two must match for the drawn
// board to appear there. The notes' second screenshot address gets no picture here.
const QUrl kBoard(QStringLiteral("https://shots.example/sprint-42.png"));

// Every tile a pale ground crossed by two streets.
class DrawnTiles : public MapTiles {
 public:
  // The remainders shift the streets so that neighbouring tiles differ: key x 4, y 5 gives one
  // street from (0, 100) to (256, 160) and another from (150, 0) to (140, 256). The same key gives
  // the same drawing each time.
  QCoro::Task<std::optional<QByteArray>> tile(MapTileKey key) override {
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor(0xEE, 0xEA, 0xE2));
    QPainter p(&image);
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 10));
    p.drawLine(0, 60 + (key.x % 3) * 40, 256, 100 + (key.y % 3) * 30);
    p.drawLine(90 + (key.y % 2) * 60, 0, 140, 256);
    // The painter lives until the coroutine's body ends, so it has to let go of the image here,
    // before the image is encoded.
    p.end();
    co_return FakePublicWebFetch::png(image);
  }
};

// A sprint board, as a screenshot pasted into the notes.
QImage board() {
  QImage image(640, 300, QImage::Format_RGB32);
  image.fill(QColor(0xF4, 0xF5, 0xF7));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor columns[] = {QColor(0x5E, 0x6A, 0xD2), QColor(0xF2, 0x99, 0x4A), QColor(0x4C, 0xB7, 0x82)};
  // Columns start at x 20, 227 and 434, the last one ending at 624 of 640. They hold 4, 3 and 2
  // cards; the fourth card of the first column starts at y 230 and ends at 276, inside the 300
  // rows.
  for (int c = 0; c < 3; ++c) {
    p.fillRect(QRect(20 + c * 207, 20, 190, 24), columns[c]);
    for (int card = 0; card < 4 - c; ++card)
      p.fillRect(QRect(20 + c * 207, 56 + card * 58, 190, 46), QColor(0xFF, 0xFF, 0xFF));
  }
  return image;
}

QuestCardInputs inputs(QuestStore& store, const QTimeZone& zone) {
  DayEvent event;
  event.id = QStringLiteral("travail/revue.ics");
  event.title = QStringLiteral("Revue de sprint avec l'équipe produit");
  event.location = kPlace;
  // 09:00 UTC is 10:00 in Paris on that day, before summer time starts; with the 90 minutes added
  // below the event ends at 11:30 there.
  event.startDate = Instant::fromDateTime(at("2025-03-18T09:00:00Z"));
  event.endDate = event.startDate.addingSeconds(90 * 60);
  // Five without the card's owner: the list further down has six people, one of them at the
  // address given in ownAddresses.
  event.attendees = 5;
  event.notes = QStringLiteral(
      "Ordre du jour : démo, rétro, priorités du prochain sprint.\n"
      "Visio : https://meet.google.com/abc-defg-hij\n"
      "Screenshots:\n"
      "https://shots.example/sprint-42.png\n"
      "https://shots.example/retro.png\n"
      "\n"
      "👥 Léa, Marc");
  const RPGMode mode = store.syncedMode();
  QuestCardInputs in;
  // The quest and its breakdown come from the same event, mode and zone, so the calculation shown
  // under the XP chip belongs to the quest on the card.
  in.quest = QuestEngine::eventToQuest(event, mode, zone);
  in.breakdown = QuestEngine::breakdown(event, mode, zone);
  in.location = event.location;
  in.notes = event.notes;
  in.reminderMinutes = 15;
  in.recurrenceLabel = Loc::string("questCard.recurrence.weekly", "Toutes les semaines");
  in.participants = event.attendees;
  in.ownAddresses = {QStringLiteral("moi@kelvara.example")};
  // A blank event goes in first, because the lines below write through the arrow and need an
  // object there.
  in.occurrence = StoreEvent{};
  in.occurrence->url = QStringLiteral("https://linear.app/kelvara/issue/KEL-42");
  // Between them the entries use the accepted, tentative, declined and pending answers, and one
  // has an empty name, so its address is all there is to show for it.
  const struct {
    const char* name;
    const char* address;
    ParticipantStatus status;
  } people[] = {{"Moi", "mailto:moi@kelvara.example", ParticipantStatus::accepted},
                {"Léa Martin", "mailto:lea@kelvara.example", ParticipantStatus::accepted},
                {"Marc Dubois", "mailto:marc@kelvara.example", ParticipantStatus::tentative},
                {"", "mailto:zoe@kelvara.example", ParticipantStatus::declined},
                {"Noé Laurent", "mailto:noe@kelvara.example", ParticipantStatus::pending},
                {"Inès Moreau", "mailto:ines@kelvara.example", ParticipantStatus::accepted}};
  for (const auto& person : people)
    in.occurrence->attendees.append({QString::fromUtf8(person.name), QString::fromUtf8(person.address),
                                     ParticipantRole::required, person.status});
  return in;
}

// Runs the event loop until `done` holds, five seconds at most.
template <typename Done>
void settle(Done done) {
  // The condition is first tested after 20 ms, then at each further tick. Reaching the limit ends
  // the wait in the same way, without telling the caller, so code after it can't assume that the
  // condition holds.
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start(20);
  // The loop is the timer's context object: when the wait ends early, the loop is destroyed on
  // return and the pending quit goes with it.
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  loop.exec();
  // Handling one event can post others, such as a layout request that leads to a repaint, hence
  // several passes.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QHash<QString, ChipHover> popovers = {{QStringLiteral("threat"), ChipHover::threat},
                                              {QStringLiteral("xp"), ChipHover::xp},
                                              {QStringLiteral("companions"), ChipHover::companions}};
  // Cards read from a calendar folder, by the title of their event.
  const QHash<QString, QString> folderCards = {
      {QStringLiteral("allday"), QStringLiteral("Salon du livre")},
      {QStringLiteral("weekdays"), QStringLiteral("Point d'équipe")}};
  const bool english = args.size() == 5 && args.at(4) == QLatin1String("en");
  // The size is tested first because at() needs a valid index. With "en" there are five entries,
  // counting the program's own name; five entries with another last word end in the usage line.
  if ((args.size() != 4 && !english) ||
      (args.at(1) != QLatin1String("light") && args.at(1) != QLatin1String("dark")) ||
      (args.at(2) != QLatin1String("card") && !popovers.contains(args.at(2)) &&
       !folderCards.contains(args.at(2)))) {
    qWarning("usage: quest-card-shot light|dark card|threat|xp|companions|allday|weekdays OUTPUT.png [en]");
    return 1;
  }
  KitStyle::install();
  if (english) Loc::setAppLanguage(QStringLiteral("en"));
  // The strings and the locale are set separately, and before any widget exists, since a default
  // locale applies to the QLocale objects made after it.
  QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                              : QLocale(QLocale::French, QLocale::France));
  Theme::registerFontsIfNeeded();
  QApplication::setPalette(
      Theme::palette(args.at(1) == QLatin1String("dark") ? Appearance::dark : Appearance::light));

  // Outlives the store over it.
  WholeDaysFolder folder;
  QuestStoreFixture f;
  // An argument missing from the table gives an empty title, which from here on means a card
  // filled by inputs() over the plain store.
  const QString folderCard = folderCards.value(args.at(2));
  QuestStore& store = folderCard.isEmpty() ? f.make() : f.make(*folder.calendars);
  f.preferences.set(TimeTravelKeys::enabled, true);
  f.preferences.set(TimeTravelKeys::zones,
                    QStringLiteral(R"([{"id":"America/New_York","label":""},{"id":"Asia/Tokyo","label":""},)"
                                   R"({"id":"Europe/London","label":"Londres"}])"));

  FakeLocationService location;
  location.status = LocationAuthorization::authorizedAlways;
  location.position = GeoCoordinate{48.8566, 2.3522};
  location.places.insert(kPlace, Place{QUuid::createUuid(), QStringLiteral("Salle Lovelace"),
                                       QStringLiteral("12 rue de la Paix, Paris"), 48.8690, 2.3315});
  FakeDrivingRoutes routes;
  routes.seconds = 14 * 60;
  DrawnTiles tiles;
  RecordingUrlOpener opener;
  const PlaceServices places{location, routes, tiles, opener, f.preferences};
  FakePageTitleSource titles;
  FakePublicWebFetch web;
  // The picture is registered before the card exists, so it's there when the notes ask for it.
  web.picture(kBoard, board());
  const LinkServices links{titles, opener, web};

  QWidget window;
  auto* overlays = new OverlayHost(&window);
  const QTimeZone zone("Europe/Paris");
  // The card takes its time from the fixture's clock, so the picture doesn't depend on the day
  // it's taken. The window is its parent and deletes it.
  auto* card = new QuestCard(
      store, f.preferences, zone, [&f] { return f.clock.now(); }, &window);
  card->setPlaceServices(&places);
  card->setLinkServices(&links);
  card->setOnShare([](const Quest&) {});
  if (folderCard.isEmpty()) {
    card->showDetail(inputs(store, zone));
  } else {
    // The week is loaded before the lookup, which searches what the store holds. If no quest has
    // that title, the program ends with 1 and writes no picture.
    f.loadWeek();
    const std::optional<Quest> quest = WholeDaysFolder::quest(store, folderCard);
    if (!quest) return 1;
    card->showDetail(QuestCardModel::inputsFor(store, *quest, zone));
  }
  window.resize(kCardWidth, 1800);
  card->setGeometry(0, 0, kCardWidth, 1800);
  window.show();
  // The card was made after the overlay host and so lies above it among the window's children;
  // without this the popover would be hidden behind the card.
  overlays->raise();
  // The cells are looked up afresh at each tick, so those created meanwhile count too. Notes
  // without images pass at the first tick.
  settle([card] {
    for (NoteImageCell* cell : card->findChildren<NoteImageCell*>())
      if (cell->phase() == NoteImageCell::Phase::loading) return false;
    return true;
  });
  // As tall as the card's content.
  const int height = card->layout()->totalHeightForWidth(kCardWidth);
  window.resize(kCardWidth, height);
  card->setGeometry(0, 0, kCardWidth, height);
  settle([] { return true; });

  QRect shot = window.rect();
  if (popovers.contains(args.at(2))) {
    ChipView* chip = nullptr;
    for (ChipView* c : card->findChildren<ChipView*>())
      if (c->chip().hover == popovers.value(args.at(2))) chip = c;
    if (!chip) return 1;
    const QPointF inside(4, 4);
    // Sent straight to the chip, so the real pointer's position plays no part. The three points
    // are the same spot seen from the chip, the window and the screen.
    QEnterEvent enter(inside, chip->mapTo(&window, inside), chip->mapToGlobal(inside));
    QApplication::sendEvent(chip, &enter);
    settle([] { return true; });
    if (!chip->popover()) return 1;
    // The card's top down to a little below the popover.
    const QRect popover(chip->popover()->mapTo(&window, QPoint(0, 0)), chip->popover()->size());
    // bottom() is the last row inside the rectangle: a popover at y 200 and 150 high has its
    // bottom at 349, so the picture is 373 high, or the card's height if that is less.
    shot = QRect(0, 0, kCardWidth, qMin(height, popover.bottom() + 24));
  }
  return window.grab(shot).save(args.at(3)) ? 0 : 1;
}
