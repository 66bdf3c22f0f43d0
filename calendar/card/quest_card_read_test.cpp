// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLayout>

#include "app/ui/overlay_host.h"
#include "app/ui/themed_text.h"
#include "calendar/card/action_row.h"
#include "calendar/card/chips_row.h"
#include "calendar/card/join_block.h"
#include "calendar/card/link_block.h"
#include "calendar/card/note_images_block.h"
#include "calendar/card/quest_card.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/core/testing/paris_zone.h"
#include "services/http/fake_page_title_source.h"
#include "services/http/fake_public_web_fetch.h"

namespace {

// The ticket, the meeting and the document stand for three kinds of link, each shown by a
// different part of the card. The meeting's query contains an & of its own, which has to survive
// being copied and being put inside a mail address.
const QUrl kTicket(QStringLiteral("https://linear.app/kelvara/issue/KEL-7"));
const QUrl kMeeting(QStringLiteral("https://zoom.us/j/123456?pwd=a&b=c"));
const QUrl kDocument(QStringLiteral("https://docs.example.org/d/1"));

// A card on its own inputs, its links through a recording opener and a
// scripted fetcher.
struct ReadCardTest : ::testing::Test {
  // links is built from the three fakes above it, so they have to be declared first. The window
  // comes after them all and is destroyed before them, taking the card along.
  QuestStoreFixture f;
  FakePageTitleSource titles;
  RecordingUrlOpener opener;
  FakePublicWebFetch web;
  LinkServices links{titles, opener, web};
  QWidget window;
  OverlayHost* host = nullptr;
  QuestCard* card = nullptr;

  // No events are loaded: the tests describe a quest by hand and pass it to showDetail(). The host
  // is created in the same window as the card, because popovers need it there.
  ReadCardTest() {
    f.make();
    window.resize(700, 900);
    host = new OverlayHost(&window);
    card = new QuestCard(
        *f.store, f.preferences, kParis, [this] { return f.clock.now(); }, &window);
    card->setGeometry(0, 0, 320, 900);
    card->setLinkServices(&links);
    window.show();
  }

  // A plain quest without link, place, notes or occurrence. Each test adds just the field it is
  // about, so a block that appears can be traced to that field.
  QuestCardInputs inputs() const {
    QuestCardInputs in;
    in.quest.id = QStringLiteral("quest_work/a.ics");
    in.quest.name = QStringLiteral("Le Conseil des Ombres");
    in.quest.rawTitle = QStringLiteral("Réunion");
    in.quest.archetypeId = QStringLiteral("reunion");
    in.quest.startDate = Instant::fromDateTime(at("2025-03-18T09:00:00Z"));
    in.quest.durationMin = 60;
    in.quest.baseXp = 52;
    in.quest.threat = {3, QStringLiteral("Gobelin"), QStringLiteral("👺")};
    return in;
  }
  // Showing may replace blocks through deleteLater(). Sending those deletions at once keeps the
  // lookups below from finding widgets of the previous showing.
  void show(const QuestCardInputs& in) {
    card->showDetail(in);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // Finds a widget by object name and type, or gives null. Tests look widgets up again after a new
  // show(), since the earlier pointers may be stale.
  template <typename T>
  T* find(const char* name) const {
    return card->findChild<T*>(QString::fromLatin1(name));
  }
  QAbstractButton* button(const char* name) const { return find<QAbstractButton>(name); }
  // The label must match exactly, including an emoji or a plus sign.
  ChipView* chip(const QString& label) const {
    for (ChipView* c : card->findChildren<ChipView*>())
      if (c->chip().label == label) return c;
    return nullptr;
  }
  // Sends the enter or leave event straight to the widget, so the real pointer's position plays no
  // part. Deferred deletions are sent afterwards, so a popover dropped on leaving is really gone.
  void hover(QWidget* w, bool in) {
    if (in) {
      QEnterEvent enter(QPointF(2, 2), w->mapTo(&window, QPointF(2, 2)), w->mapToGlobal(QPointF(2, 2)));
      QCoreApplication::sendEvent(w, &enter);
    } else {
      QEvent leave(QEvent::Leave);
      QCoreApplication::sendEvent(w, &leave);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// Each click must hand over exactly the address that was entered. The event's address is a ticket
// and gets its own button, while the place holds the meeting and gets the join button.
TEST_F(ReadCardTest, LinksLeaveUnchangedThroughTheOpener) {
  QuestCardInputs in = inputs();
  in.occurrence = StoreEvent{};
  in.occurrence->url = kTicket.toString();
  in.location = kMeeting.toString();
  show(in);
  ASSERT_TRUE(button("questCard.linear"));
  EXPECT_EQ(button("questCard.linear")->toolTip(), kTicket.toString());
  EXPECT_FALSE(find<LinkBlock>("questCard.link"));  // the ticket is not shown twice
  button("questCard.linear")->click();
  button("questCard.joinMeeting")->click();
  // The opener records in click order, so the ticket comes before the meeting.
  EXPECT_EQ(opener.opened(), (QList<QUrl>{kTicket, kMeeting}));

  in = inputs();
  // The space in front of the address has to be trimmed, since the opened address is compared with
  // kDocument itself.
  in.eventURL = QStringLiteral(" ") + kDocument.toString();
  show(in);
  ASSERT_TRUE(find<LinkBlock>("questCard.link"));
  find<LinkBlock>("questCard.link")->opener()->click();
  EXPECT_EQ(opener.opened().last(), kDocument);

  // Other schemes make no block to click.
  in = inputs();
  in.eventURL = QStringLiteral("javascript:alert(1)");
  in.notes = QStringLiteral(
      "![a](file:///etc/passwd)\n![b](smb://serveur/partage/c.png)\n<img src=\"javascript:x.png\">");
  show(in);
  EXPECT_FALSE(find<LinkBlock>("questCard.link"));
  EXPECT_FALSE(find<NoteImagesBlock>("questCard.screenshots"));
  // The refused picture addresses are not even passed to the fetcher.
  EXPECT_TRUE(web.requests().isEmpty());
}

// Finds a call address first in the notes and then in the place, and checks that the button names
// the right service.
TEST_F(ReadCardTest, TheJoinAndShareButtons) {
  QuestCardInputs in = inputs();
  in.notes = QStringLiteral("Appel : facetime:+33612345678");
  show(in);
  auto* join = find<JoinBlock>("questCard.join");
  ASSERT_TRUE(join);
  EXPECT_EQ(join->joinButton()->text(), QStringLiteral("Rejoindre FaceTime"));

  // The notes are emptied so that the FaceTime address can't compete with the one in the place.
  in.notes.reset();
  in.location = kMeeting.toString();
  show(in);
  join = find<JoinBlock>("questCard.join");
  EXPECT_EQ(join->joinButton()->text(), QStringLiteral("Rejoindre Zoom"));
  EXPECT_EQ(join->toolTip(), kMeeting.toString(QUrl::FullyEncoded));
  // A known text goes in first, so a meeting address left on the clipboard by something else can't
  // make the check pass.
  QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
  join->copyButton()->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), kMeeting.toString(QUrl::FullyEncoded));
  // No share sheet here: a new mail carries the address.
  join->shareButton()->click();
  ASSERT_FALSE(opener.opened().isEmpty());
  const QUrl mail = opener.opened().last();
  EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
  // mid(5) drops the "body=" in front of the text. Decoding the rest once must give back the full
  // address, including its own pwd=a&b=c.
  EXPECT_EQ(QUrl::fromPercentEncoding(mail.query(QUrl::FullyEncoded).mid(5).toLatin1()),
            kMeeting.toString(QUrl::FullyEncoded));

  EXPECT_FALSE(button("questCard.share"));
  QList<QString> shared;
  // Setting the handler is enough to bring up the share button: the quest is not shown again.
  card->setOnShare([&shared](const Quest& quest) { shared.append(quest.id); });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(button("questCard.share"));
  EXPECT_EQ(button("questCard.share")->toolTip(), QStringLiteral("Partager une carte de cet exploit"));
  button("questCard.share")->click();
  EXPECT_EQ(shared, QList<QString>{QStringLiteral("quest_work/a.ics")});
}

// Checks both arrangements at fixed widths, then sweeps a range, because the width at which the
// row switches depends on the font.
TEST_F(ReadCardTest, TheActionButtonsStackOnANarrowCard) {
  show(inputs());
  auto* row = find<ActionRow>("questCard.actions");
  ASSERT_TRUE(row);
  // Resizes the card and forces its layout to run, so the returned rectangles belong to the new
  // width and not to the previous one.
  const auto frames = [&](int cardWidth) {
    card->resize(cardWidth, 900);
    card->layout()->activate();
    QCoreApplication::processEvents();
    return std::pair{button("questCard.edit")->geometry(), button("questCard.delete")->geometry()};
  };
  auto [edit, remove] = frames(240);
  EXPECT_TRUE(row->stacksAt(row->width()));
  // QRect::bottom() is top + height - 1, hence the extra -1. With a bottom of 31 and the next top
  // at 40, the gap is 40 - 31 - 1 = 8.
  EXPECT_EQ(remove.top() - edit.bottom() - 1, 8);
  EXPECT_EQ(edit.width(), row->width());
  EXPECT_EQ(remove.width(), row->width());
  std::tie(edit, remove) = frames(420);
  EXPECT_EQ(edit.top(), remove.top());
  // right() is one short in the same way, so this is a true gap of 10 pixels.
  EXPECT_EQ(remove.left() - edit.right() - 1, 10);
  // Side by side, neither title is cut: "Supprimer" with its key beside
  // "Éditer" needs more than half of a row both would fill together.
  for (int width = 240; width <= 520; width += 5) {
    std::tie(edit, remove) = frames(width);
    // A stacked row gives each button the full width, so only the side-by-side widths are of
    // interest.
    if (row->stacksAt(row->width())) continue;
    EXPECT_GE(edit.width(), button("questCard.edit")->sizeHint().width()) << width;
    EXPECT_GE(remove.width(), button("questCard.delete")->sizeHint().width()) << width;
  }
}

// With an edit handler set, the card leaves editing to its host. The list ends up with a single
// id, so beginEditing() did not call the handler and only the button did.
TEST_F(ReadCardTest, AHostThatEditsItselfKeepsTheCardInReadMode) {
  QList<QString> edited;
  card->setOnEdit([&edited](const Quest& quest) { edited.append(quest.id); });
  show(inputs());
  card->beginEditing();
  EXPECT_FALSE(card->isEditing());
  button("questCard.edit")->click();
  EXPECT_EQ(edited, QList<QString>{QStringLiteral("quest_work/a.ics")});
  EXPECT_FALSE(card->isEditing());
  EXPECT_TRUE(button("questCard.delete"));
}

// Follows one pointer across two chips: the first popover must close when the pointer moves on,
// and the second must close when the card is shown again.
TEST_F(ReadCardTest, ChipsOpenTheirPopoversBelowThemWhileThePointerRests) {
  QuestCardInputs in = inputs();
  in.notes = QStringLiteral("👥 Léa, Marc");
  // The numbers agree with each other and with the quest: 40 XP × 1.3 for one hour is 52, the same
  // as baseXp and the "+52 XP" chip.
  QuestBreakdown breakdown;
  breakdown.archetypeLabel = QStringLiteral("Réunion");
  breakdown.archetypeBaseXp = 40;
  breakdown.durationMin = 60;
  breakdown.durationMult = 1.3;
  breakdown.xp = 52;
  in.breakdown = breakdown;
  show(in);
  for (const char* name : {"👥 Léa", "👥 Marc"}) {
    ASSERT_TRUE(chip(QString::fromUtf8(name))) << name;
    EXPECT_EQ(chip(QString::fromUtf8(name))->toolTip(),
              QStringLiteral("Compagnon — aucune invitation envoyée"));
  }

  ChipView* threat = chip(QStringLiteral("Gobelin"));
  ChipView* xp = chip(QStringLiteral("+52 XP"));
  ASSERT_TRUE(threat && xp);
  hover(threat, true);
  QWidget* scale = threat->popover();
  ASSERT_TRUE(scale);
  EXPECT_TRUE(host->isShowing(scale));
  // A popover leaves the window usable beneath it, unlike a question, so the host must not count
  // as covering.
  EXPECT_FALSE(host->isCovering());
  // Both points are mapped to the window because the chip and its popover have different parents.
  // The popover's top has to lie under the chip's bottom edge.
  EXPECT_GT(scale->mapTo(&window, QPoint(0, 0)).y(), threat->mapTo(&window, QPoint(0, threat->height())).y());
  EXPECT_EQ(scale->width(), 240);

  hover(threat, false);
  hover(xp, true);
  EXPECT_FALSE(host->isShowing(scale));
  ASSERT_TRUE(xp->popover());
  EXPECT_EQ(xp->popover()->width(), 250);
  QStringList texts;
  for (ThemedText* t : xp->popover()->findChildren<ThemedText*>()) texts.append(t->text());
  EXPECT_TRUE(texts.contains(QStringLiteral("Réunion · 40 XP"))) << texts.join(u'|').toStdString();
  // The multiplier is shown with a decimal comma, and 60 minutes as one hour.
  EXPECT_TRUE(texts.contains(QStringLiteral("1 h → ×1,3")));
  EXPECT_TRUE(texts.contains(QStringLiteral("52 XP")));

  // A new showing closes what was open over the old one.
  QPointer<QWidget> open = xp->popover();
  show(in);
  // The QPointer is null only once the popover is deleted, so this asks for more than hiding it.
  EXPECT_FALSE(open);
  EXPECT_EQ(host->overlayCount(), 0);

  // In the form the named companions go; the other chips stay.
  button("questCard.edit")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(chip(QStringLiteral("👥 Léa")));
  EXPECT_TRUE(chip(QStringLiteral("Gobelin")));
}

// Gives each address in the notes a different outcome and checks that a picture which can't be
// loaded still leaves a usable link.
TEST_F(ReadCardTest, ScreenshotsLoadOrLeaveTheirLink) {
  const auto address = [](const char* path) { return QUrl(QStringLiteral("https://shots.example") + path); };
  const QUrl http(QStringLiteral("http://shots.example/clair.png"));
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  web.picture(address("/ok.png"), picture);
  // 11 MiB is one more than the 10 MiB each request allows, so the size alone makes this one fail.
  web.page(address("/lourd.png"), QByteArray(11 * 1024 * 1024, 'x'), "image/png");
  web.fail(address("/geant.png"), PublicWebFetchError::Kind::imageTooLarge);
  web.fail(address("/prive.png"), PublicWebFetchError::Kind::refused);
  // These are valid PNG bytes, but no image type is given with them as it is for the heavy
  // picture, and the cell is expected to fail.
  web.page(address("/page.png"), FakePublicWebFetch::png(picture));

  QuestCardInputs in = inputs();
  in.notes = QStringLiteral(
      "Screenshots:\n"
      "https://shots.example/ok.png\nhttps://shots.example/lourd.png\nhttps://shots.example/geant.png\n"
      "https://shots.example/prive.png\nhttps://shots.example/page.png\nhttps://shots.example/absent.png\n"
      "http://shots.example/clair.png\n");
  show(in);
  auto* block = find<NoteImagesBlock>("questCard.screenshots");
  ASSERT_TRUE(block);
  const QList<NoteImageCell*> cells = block->cells();
  // One cell per address, in the order of the notes: the good picture comes first and the http
  // address last. absent.png has no scripted answer.
  ASSERT_EQ(cells.size(), 7);
  // The cells finish in their own time, so wait until none is loading, for at most 10 seconds.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        for (NoteImageCell* c : cells)
          if (c->phase() == NoteImageCell::Phase::loading) return false;
        return true;
      },
      10000));
  EXPECT_EQ(cells[0]->phase(), NoteImageCell::Phase::loaded);
  // The card's width, the height in proportion.
  card->layout()->activate();
  // The loaded picture changes the height its cell wants. The pending layout requests are sent so
  // that the sizes below are final.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  EXPECT_EQ(cells[0]->width(), block->width());
  EXPECT_EQ(cells[0]->height(), cells[0]->heightForWidth(cells[0]->width()));
  // The picture is 40 by 20, so a width of 288 gives 288 × 20 / 40 = 144.
  EXPECT_EQ(cells[0]->heightForWidth(288), 144);
  for (qsizetype i = 1; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i]->phase(), NoteImageCell::Phase::failed) << cells[i]->url().toString().toStdString();
    ASSERT_TRUE(cells[i]->failureLink());
    auto* link = static_cast<QAbstractButton*>(cells[i]->failureLink());
    EXPECT_EQ(link->text(), QStringLiteral("Screenshot indisponible"));
    EXPECT_GT(cells[i]->height(), 0);
    EXPECT_TRUE(link->isVisible());
  }
  // The card doesn't load the http picture itself, but a click may still hand its address to the
  // opener.
  static_cast<QAbstractButton*>(cells.last()->failureLink())->click();
  EXPECT_EQ(opener.opened(), QList<QUrl>{http});

  // Each read: https only, 3 redirects, 10 MiB, 15 seconds.
  ASSERT_EQ(web.requests().size(), 7);
  // Seven requests for seven cells: even the http address goes to the fetcher, with allowHttp
  // false, and no cell asked twice during the layout passes.
  for (const PublicWebRequest& r : web.requests()) {
    EXPECT_FALSE(r.allowHttp);
    EXPECT_EQ(r.maxRedirects, 3);
    EXPECT_EQ(r.maxBytes, 10 * 1024 * 1024);
    EXPECT_EQ(r.timeout, std::chrono::seconds(15));
  }
}

}  // namespace
