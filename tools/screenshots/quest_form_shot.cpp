// quest-form-shot light|dark new|recurring|times|reminders|place|weekdays|calendars
// OUTPUT.png: the quest card's edit form for a new quest or an existing
// repeating one, or with its time list, its reminder panel, its place
// suggestions or its calendar picker open, or the form of a series on weekdays read from a calendar
// folder, its rule kept in words, drawn into a PNG. The invitation registry, the address book and the
// place suggestions are made up on the spot: nothing is read from the
// network.
#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLayout>
#include <QLineEdit>
#include <QTimer>

#include "app/place_services.h"
#include "app/ui/kit_style.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"
#include "calendar/card/quest_card.h"
#include "data/contact_suggest.h"
#include "data/invite_registry.h"
#include "data/testing/quest_store_fixture.h"
#include "data/testing/store_test_bed.h"
#include "location/fake_location_service.h"
#include "platform/contacts/memory_contact_store.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/places/fake_driving_routes.h"
#include "services/places/map_tiles.h"
#include "tools/screenshots/typed_keys.h"
#include "tools/screenshots/whole_days_folder.h"

namespace {

// Opens the card's edit form in one of three ways: on a blank quest, on the made-up repeating
// quest, or on a quest loaded from the calendar folder. The window is shown and made active, then
// sized to the form, and only then is a field typed into or a button clicked, so that panels open
// over a form already in place. Fixed pauses between the steps let the widgets catch up. The
// invitation and contact services are given to the card before the editor opens.
constexpr int kCardWidth = 340;

// Answers each tile request with nothing at once, so the form is drawn without map pictures.
class NoTiles : public MapTiles {
 public:
  QCoro::Task<std::optional<QByteArray>> tile(MapTileKey) override { co_return std::nullopt; }
};

// Waits a fixed 150 ms of real time rather than for a condition, then makes a few more passes for
// events posted by the last ones handled.
void settle() {
  QEventLoop loop;
  QTimer::singleShot(150, &loop, &QEventLoop::quit);
  loop.exec();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Fills the quest's fields by hand instead of deriving them from an event, so name, title and
// archetype are exactly those written here. The title and start also go into the invitation's key
// in main.
QuestCardInputs recurring() {
  QuestCardInputs in;
  in.quest.id = QStringLiteral("quest_travail/revue.ics");
  in.quest.name = QStringLiteral("Le Conseil des Ombres");
  in.quest.rawTitle = QStringLiteral("Revue de sprint");
  in.quest.archetypeId = QStringLiteral("reunion");
  in.quest.startDate = Instant::fromDateTime(at("2025-03-18T09:00:00Z"));
  in.quest.durationMin = 90;
  in.location = QStringLiteral("Salle Lovelace, 3e étage");
  in.initialMeetingURL = QStringLiteral("https://meet.google.com/abc-defg-hij");
  in.eventURL = QStringLiteral("https://docs.example.org/d/1");
  in.notes = QStringLiteral("Ordre du jour : démo, rétro, priorités.\n👥 Léa, Marc");
  in.reminderOffsets = QList<qint64>{10, 60};
  in.initialRecurs = true;
  in.initialRecurrence =
      ParsedRecurrence{ParsedRecurrence::Frequency::weekly, 1, {3}, std::nullopt, std::nullopt};
  // A synced folder names its calendars by identifiers; the form shows
  // their titles and colours.
  in.calendars = {StoreCalendar{QStringLiteral("8f3a2c1e-5b7d-4e9a-a1c2-0d6e4f8b9a71"), QStringLiteral("Maison"),
                                QStringLiteral("#E07A3B")},
                  StoreCalendar{QStringLiteral("2b9e47d0-c3a1-4f68-9e25-7a1d0c5b3e84"), QStringLiteral("Travail"),
                                QStringLiteral("#3B7DD8")}};
  return in;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QStringList parts = {QStringLiteral("new"),   QStringLiteral("recurring"),
                             QStringLiteral("times"), QStringLiteral("reminders"),
                             QStringLiteral("place"), QStringLiteral("weekdays"),
                             QStringLiteral("calendars")};
  // The number of arguments is tested before any is read, since at() needs a valid index.
  if (args.size() != 4 || (args.at(1) != QLatin1String("light") && args.at(1) != QLatin1String("dark")) ||
      !parts.contains(args.at(2))) {
    qWarning("usage: quest-form-shot light|dark new|recurring|times|reminders|place|weekdays|calendars OUTPUT.png");
    return 1;
  }
  const QString part = args.at(2);
  KitStyle::install();
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  Theme::registerFontsIfNeeded();
  QApplication::setPalette(
      Theme::palette(args.at(1) == QLatin1String("dark") ? Appearance::dark : Appearance::light));

  // Outlives the store over it.
  WholeDaysFolder folder;
  QuestStoreFixture f;
  const bool weekdays = part == QLatin1String("weekdays");
  // The weekdays form alone reads the folder; the other parts use the fixture's own store.
  QuestStore& store = weekdays ? f.make(*folder.calendars) : f.make();
  // Separate from the quest store's fixture: it lends the registry its folders and clock, and is
  // declared first so that it outlives the registry.
  StoreTestBed bed;
  InviteRegistry registry(bed.folders, bed.clock);
  // Built once and used both for the invitation below and for the card, so the two agree on title
  // and start.
  const QuestCardInputs existing = recurring();
  // The key is worked out from the title and start of the quest on the card, as the uid given here
  // isn't that quest's id. One of the two invitees has no name, just an address.
  registry.upsert(
      QStringLiteral("uid"), QStringLiteral("t"), std::nullopt, existing.quest.rawTitle,
      InviteRecord::fallbackKeyFor(existing.quest.rawTitle, existing.quest.startDate.toDateTime()),
      {{QStringLiteral("lea@kelvara.example"), QStringLiteral("Léa Martin")},
       {QStringLiteral("salle.lovelace@kelvara.example"), std::nullopt}},
      0);
  MemoryContactStore contacts;
  // Both first names begin with "Sa", so the letters typed for the "new" part fit two people.
  contacts.setContacts(
      {{QStringLiteral("Salomé"), QStringLiteral("Roux"), {QStringLiteral("salome@kelvara.example")}},
       {QStringLiteral("Sami"), QStringLiteral("Benali"), {QStringLiteral("sami@kelvara.example")}}});
  ContactSuggest suggest(contacts);

  FakeLocationService location;
  FakeDrivingRoutes routes;
  NoTiles tiles;
  RecordingUrlOpener opener;
  const PlaceServices places{location, routes, tiles, opener, f.preferences};

  QWidget window;
  auto* overlays = new OverlayHost(&window);
  const QTimeZone zone("Europe/Paris");
  auto* card = new QuestCard(
      store, f.preferences, zone, [&f] { return f.clock.now(); }, &window);
  card->setPlaceServices(&places);
  QuestEditServices services;
  services.invitations = &registry;
  services.contacts = &suggest;
  // Handed over before showEditor or beginEditing, so the form has its invitations and contacts
  // from the moment it opens.
  card->setEditServices(services);
  if (part == QLatin1String("new")) {
    EditorMode mode;
    mode.kind = EditorMode::Kind::create;
    // 13:00 UTC, which is 14:00 in the zone given to the card.
    mode.start = at("2025-03-18T13:00:00Z");
    card->showEditor(mode);
  } else if (weekdays) {
    // The store has to hold the week before a quest can be looked up in it; with no match the
    // program ends with 1 instead of reading an empty optional.
    f.loadWeek();
    const std::optional<Quest> quest = WholeDaysFolder::quest(store, QStringLiteral("Point d'équipe"));
    if (!quest) return 1;
    card->showDetail(QuestCardModel::inputsFor(store, *quest, zone));
    card->beginEditing();
  } else {
    // The detail comes first, because beginEditing() takes no quest and works from the one the
    // card shows.
    card->showDetail(existing);
    card->beginEditing();
  }
  window.resize(kCardWidth, 1400);
  card->setGeometry(0, 0, kCardWidth, 1400);
  window.show();
  window.activateWindow();
  // A widget receives the keyboard focus only in an active window, and the typing below relies on
  // that focus even where no window manager activates the window.
  QApplication::setActiveWindow(&window);
  overlays->raise();
  settle();
  // A form of 700 gets a window of 900, one of 1100 keeps its 1100. What opens inside the window
  // is cut at its edge, so a short form needs the spare room.
  const int height = std::max(card->layout()->totalHeightForWidth(kCardWidth), 900);
  window.resize(kCardWidth, height);
  card->setGeometry(0, 0, kCardWidth, height);
  settle();

  // Looks the button up by object name and gives the form time to react. A name that matches no
  // button changes nothing, and the picture then shows the plain form.
  const auto click = [card](const char* name) {
    if (auto* b = card->findChild<QAbstractButton*>(QString::fromLatin1(name))) b->click();
    settle();
  };
  if (part == QLatin1String("new")) {
    // Someone being typed into the people's field.
    auto* people = card->findChild<QLineEdit*>(QStringLiteral("inviteeField.text"));
    people->setFocus();
    typeInto(people, QStringLiteral("sa"));
    settle();
  } else if (part == QLatin1String("times")) {
    click("questCard.start");
  } else if (part == QLatin1String("reminders")) {
    click("questCard.addReminder");
  } else if (part == QLatin1String("calendars")) {
    click("questCard.calendar");
  } else if (part == QLatin1String("place")) {
    auto* place = card->findChild<QLineEdit*>(QStringLiteral("questCard.location"));
    place->setFocus();
    // The quest already has a location, so the field is emptied first; otherwise the new text
    // would join the old.
    place->clear();
    typeInto(place, QStringLiteral("Gare"));
    // The fixture's scheduler is moved on by hand so that work delayed by the typing falls due;
    // settle() lets real time pass but doesn't move this one.
    f.scheduler.advance(std::chrono::milliseconds(220));
    // The list is in place before the signal goes out, because the signal carries no data and its
    // receivers have to read the suggestions from the service.
    location.suggestions = {
        PlaceCompletion{QStringLiteral("Gare de Lyon"), QStringLiteral("Place Louis-Armand, Paris"), {}},
        PlaceCompletion{QStringLiteral("Gare du Nord"), QStringLiteral("18 rue de Dunkerque, Paris"), {}},
        PlaceCompletion{
            QStringLiteral("Gare de l'Est"), QStringLiteral("Place du 11 Novembre 1918, Paris"), {}},
        PlaceCompletion{
            QStringLiteral("Gare Montparnasse"), QStringLiteral("17 boulevard de Vaugirard, Paris"), {}},
        PlaceCompletion{QStringLiteral("Gare Saint-Lazare"), QStringLiteral("13 rue d'Amsterdam, Paris"), {}},
        PlaceCompletion{
            QStringLiteral("Gare d'Austerlitz"), QStringLiteral("85 quai d'Austerlitz, Paris"), {}}};
    emit location.completionsChanged();
    settle();
    // Measured again because the open suggestions may ask for more height than the form had
    // before.
    const int taller = std::max(card->layout()->totalHeightForWidth(kCardWidth), 900);
    window.resize(kCardWidth, taller);
    card->setGeometry(0, 0, kCardWidth, taller);
    settle();
  }
  // The "recurring" and "weekdays" parts arrive here with nothing clicked: their picture is the
  // form as it opened. A failed save gives exit code 1.
  return window.grab(window.rect()).save(args.at(3)) ? 0 : 1;
}
