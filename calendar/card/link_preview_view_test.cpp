// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "calendar/card/link_preview_view.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "calendar/card/link_block.h"
#include "calendar/card/quest_card.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/http/direct_public_web_fetch.h"
#include "services/http/fake_page_title_source.h"
#include "services/http/fake_public_web_fetch.h"
#include "services/http/page_title_read.h"
#include "services/testing/standin_test_bed.h"

namespace {

const QUrl kReport(QStringLiteral("https://www.example.com/files/mon-rapport-final.pdf"));
const QUrl kAgenda(QStringLiteral("https://calendar.google.com/calendar/event?eid=abc"));

// A chip in a shown window, reading its titles from `titles`.
struct ShownChip {
  explicit ShownChip(PageTitleSource& titles, const QUrl& url = kReport)
      : chip(new LinkPreviewView(url, titles, &window)), read(chip, &LinkPreviewView::titleRead) {
    window.resize(320, 120);
    chip->setGeometry(0, 0, 300, 80);
    window.show();
  }
  // Until a read of the chip's link has ended (at once for a source that
  // answers at once).
  void settle() {
    if (read.isEmpty() && !read.wait(5000)) ADD_FAILURE() << "no title read";
    read.clear();
  }

  QWidget window;
  LinkPreviewView* chip;
  QSignalSpy read;
};

TEST(LinkPreviewView, ShowsTheDerivedTitleUntilThePageGivesOne) {
  FakePageTitleSource titles;
  titles.setTitle(kReport, QStringLiteral("  Rapport annuel \n"));
  titles.hold(kReport);
  ShownChip shown(titles);
  EXPECT_EQ(titles.asked(), QList<QUrl>{kReport});
  EXPECT_EQ(shown.chip->displayTitle(), QStringLiteral("mon rapport final"));
  EXPECT_EQ(shown.chip->hostLabel(), QStringLiteral("example.com"));
  EXPECT_EQ(shown.chip->badgeLetter(), QStringLiteral("E"));
  titles.release(kReport);
  shown.settle();
  EXPECT_EQ(shown.chip->displayTitle(), QStringLiteral("Rapport annuel"));

  // Shown again: read again, the derived title meanwhile.
  titles.hold(kReport);
  shown.window.hide();
  shown.window.show();
  EXPECT_EQ(titles.asked().size(), 2);
  EXPECT_EQ(shown.chip->displayTitle(), QStringLiteral("mon rapport final"));
}

TEST(LinkPreviewView, ABlankOrMissingPageTitleKeepsTheDerivedOne) {
  FakePageTitleSource titles;
  titles.setTitle(kReport, QStringLiteral(" \n\t "));
  ShownChip blank(titles);
  blank.settle();
  EXPECT_EQ(blank.chip->metadataTitle(), std::nullopt);
  EXPECT_EQ(blank.chip->displayTitle(), QStringLiteral("mon rapport final"));

  ShownChip agenda(titles, kAgenda);
  agenda.settle();
  EXPECT_EQ(agenda.chip->displayTitle(), QStringLiteral("Google Calendar"));
  titles.setTitle(kAgenda, QStringLiteral("Point d'équipe"));
  ShownChip titled(titles, kAgenda);
  titled.settle();
  EXPECT_EQ(titled.chip->displayTitle(), QStringLiteral("Point d'équipe"));
}

TEST(LinkPreviewView, ALateTitleOfAFormerLinkNeverShows) {
  FakePageTitleSource titles;
  titles.setTitle(kReport, QStringLiteral("Ancien titre"));
  titles.setTitle(kAgenda, QStringLiteral("Nouveau titre"));
  titles.hold(kReport);
  ShownChip shown(titles);
  shown.chip->setUrl(kAgenda);
  shown.settle();
  EXPECT_EQ(shown.chip->displayTitle(), QStringLiteral("Nouveau titre"));
  titles.release(kReport);
  QCoreApplication::processEvents();
  EXPECT_EQ(shown.chip->displayTitle(), QStringLiteral("Nouveau titre"));
  EXPECT_EQ(titles.asked(), (QList<QUrl>{kReport, kAgenda}));
}

TEST(LinkPreviewView, ALongTitleTakesTwoLinesAndALongHostIsShortenedInItsMiddle) {
  FakePageTitleSource titles;
  const QString longTitle = QStringLiteral(
      "Un titre de page qui ne tient ni sur une ligne ni sur deux, tant il "
      "s'étend, s'étire et s'allonge sans jamais finir");
  const QUrl longHost(
      QStringLiteral("https://un-sous-domaine-tres-long.une-organisation-interminable.example/"));
  titles.setTitle(longHost, longTitle);
  titles.hold(longHost);
  ShownChip shown(titles, longHost);
  const int shortHeight = shown.chip->heightForWidth(300);
  titles.release(longHost);
  shown.settle();
  const QStringList lines = shown.chip->titleLines(300);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines.last().endsWith(u'…'));
  EXPECT_GT(shown.chip->heightForWidth(300), shortHeight);
  const QString host = shown.chip->hostLine(300);
  EXPECT_TRUE(host.startsWith(QStringLiteral("un-sous"))) << host.toStdString();
  EXPECT_TRUE(host.endsWith(QStringLiteral(".example"))) << host.toStdString();
  EXPECT_TRUE(host.contains(u'…'));
}

TEST(LinkPreviewView, WithNoOriginAllowedNothingIsAskedAndTheDerivedTitleStays) {
  BackendStandin pages;
  ASSERT_TRUE(pages.listen());
  pages.answer("GET", QStringLiteral("/files/mon-rapport-final.html"),
               StandinAnswer::text(200, "<title>Rapport</title>", "text/html"));
  QUrl url = pages.root();
  url.setPath(QStringLiteral("/files/mon-rapport-final.html"));
  DirectPublicWebFetch fetch;  // as the app makes it
  PageTitleRead read(fetch);
  ShownChip shown(read, url);
  shown.settle();
  EXPECT_EQ(shown.chip->displayTitle(), QStringLiteral("mon rapport final"));
  EXPECT_TRUE(pages.log().isEmpty());
}

TEST(LinkBlock, AClickOpensTheLinkUnchangedAndTheTooltipIsItsAddress) {
  FakePageTitleSource titles;
  RecordingUrlOpener opener;
  FakePublicWebFetch web;
  const LinkServices services{titles, opener, web};
  const QUrl url(QStringLiteral("https://example.com/a%20b?q=1#part"));
  LinkBlock block(url, services);
  block.resize(300, 120);
  block.show();
  EXPECT_EQ(block.opener()->toolTip(), QStringLiteral("https://example.com/a%20b?q=1#part"));
  QTest::mouseClick(block.opener(), Qt::LeftButton, {}, block.chip()->geometry().center());
  EXPECT_EQ(opener.opened(), QList<QUrl>{url});
  EXPECT_LE(block.opener()->maximumHeight(), 220);
}

TEST(QuestCardLink, TheEventsWebLinkShowsInTheLinkBlock) {
  QuestStoreFixture f;
  auto linked = [](const char* file, const char* title, const char* start, std::optional<QString> url) {
    StoreEvent e = storeEvent(QString::fromLatin1(file), QString::fromUtf8(title), start, start);
    e.end = at(start).addSecs(3600);
    e.url = std::move(url);
    return e;
  };
  f.calendars->setEvents({
      linked("work/r.ics", "Revue", "2025-03-18T09:00:00Z", QStringLiteral(" https://example.com/revue ")),
      linked("work/v.ics", "Visio", "2025-03-18T11:00:00Z",
             QStringLiteral("https://meet.google.com/abc-defg-hij")),
      linked("work/m.ics", "Mail", "2025-03-18T13:00:00Z", QStringLiteral("mailto:lea@example.com")),
      linked("work/l.ics", "Ticket", "2025-03-18T14:00:00Z",
             QStringLiteral("https://linear.app/kv/issue/ENG-42")),
      linked("work/n.ics", "Rien", "2025-03-18T15:00:00Z", std::nullopt),
  });
  f.make();
  f.loadWeek();
  FakePageTitleSource titles;
  RecordingUrlOpener opener;
  FakePublicWebFetch web;
  const LinkServices services{titles, opener, web};
  QWidget window;
  auto* card = new QuestCard(
      *f.store, f.preferences, QTimeZone("Europe/Paris"), [&f] { return f.clock.now(); }, &window);
  card->setGeometry(0, 0, 320, 900);
  window.show();
  auto shown = [&](const char* title) -> LinkBlock* {
    for (const Quest& q : f.store->quests()) {
      if (q.rawTitle == QString::fromUtf8(title)) card->showQuest(q);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return card->findChild<LinkBlock*>();
  };
  EXPECT_FALSE(shown("Revue"));  // no services, no block
  card->setLinkServices(&services);
  LinkBlock* block = shown("Revue");
  ASSERT_TRUE(block);
  EXPECT_EQ(block->chip()->url(), QUrl(QStringLiteral("https://example.com/revue")));
  for (const char* title : {"Visio", "Mail", "Ticket", "Rien"}) EXPECT_FALSE(shown(title)) << title;
}

}  // namespace
