// A fresh process that opens a quest card whose notes hold 60 pictures, as
// an invitation from anyone may: each a PNG of about 140 KB that decodes to
// 130 MB (5700 × 5700 pixels of one colour, with alpha), served by a
// scripted fetcher. It waits until every picture shown has been read, then
// closes the card. It writes "shown_kb closed_kb pictures links" (the
// resident size with the pictures shown, and once the card is closed and
// its memory given back; the cells and the links of the block) to the report
// file, and ends. Its largest resident size is its parent's to read.
//
// usage: kelvara_note_pictures_probe REPORT
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThreadPool>

#include "bench/resident_size.h"
#include "calendar/card/note_images_block.h"
#include "calendar/card/quest_card.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/memory/free_memory.h"
#include "platform/threads/worker_pool.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/http/fake_page_title_source.h"
#include "services/http/fake_public_web_fetch.h"
#include "services/http/testing/solid_png.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  // As in the app.
  FreeMemory::keepLargeBlocksApart();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  constexpr int kPictures = 60;
  const QByteArray picture = SolidPng{5700, 5700, 6}.bytes();
  FakePageTitleSource titles;
  RecordingUrlOpener opener;
  FakePublicWebFetch web;
  const LinkServices links{titles, opener, web};
  QString notes = QStringLiteral("Screenshots:\n");
  for (int i = 0; i < kPictures; ++i) {
    const QUrl url(QStringLiteral("https://shots.example/%1.png").arg(i));
    web.page(url, picture, "image/png");
    notes += url.toString() + u'\n';
  }

  QuestStoreFixture f;
  f.make();
  QuestCard card(*f.store, f.preferences, QTimeZone("Europe/Paris"), [&f] { return f.clock.now(); });
  card.setLinkServices(&links);
  card.resize(320, 900);
  card.show();
  QuestCardInputs in;
  in.quest.id = QStringLiteral("quest_work/a.ics");
  in.quest.name = QStringLiteral("Le Conseil des Ombres");
  in.quest.rawTitle = QStringLiteral("Réunion");
  in.quest.archetypeId = QStringLiteral("reunion");
  in.quest.startDate = Instant::fromDateTime(f.clock.now().addDays(1));
  in.quest.durationMin = 60;
  in.notes = notes;
  card.showDetail(in);

  auto* block = card.findChild<NoteImagesBlock*>(QStringLiteral("questCard.screenshots"));
  if (!block) return 1;
  const QList<NoteImageCell*> cells = block->cells();
  const qsizetype linkCount = block->links().size();
  const QDeadlineTimer deadline(300'000);
  auto loading = [&cells] {
    for (NoteImageCell* cell : cells)
      if (cell->phase() == NoteImageCell::Phase::loading) return true;
    return false;
  };
  while (loading() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  if (loading()) return 1;
  const qint64 shown = residentKb();

  card.clear();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  WorkerPool::waitForDone();
    QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
  FreeMemory::release();
  const qint64 closed = residentKb();

  QFile report(QString::fromLocal8Bit(argv[1]));
  if (!report.open(QIODevice::WriteOnly)) return 1;
  report.write(QByteArray::number(shown) + ' ' + QByteArray::number(closed) + ' ' +
               QByteArray::number(cells.size()) + ' ' + QByteArray::number(linkCount) + '\n');
  return 0;
}
