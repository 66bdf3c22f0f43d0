// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QImageReader>
#include <QThreadPool>
#include <memory>

#include "calendar/card/note_images_block.h"
#include "platform/threads/worker_pool.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/http/fake_page_title_source.h"
#include "services/http/fake_public_web_fetch.h"
#include "services/http/testing/solid_png.h"

namespace {

QUrl shot(int i) { return QUrl(QStringLiteral("https://shots.example/%1.png").arg(i)); }

struct NoteImagesBlockTest : ::testing::Test {
  // `count` pictures of the notes, each answered once the test releases it.
  QList<QUrl> heldPictures(int count) {
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QList<QUrl> urls;
    for (int i = 0; i < count; ++i) {
      urls.append(shot(i));
      web.picture(shot(i), picture);
      web.hold(shot(i));
    }
    return urls;
  }

  FakePageTitleSource titles;
  RecordingUrlOpener opener;
  FakePublicWebFetch web;
  LinkServices links{titles, opener, web};
};

TEST_F(NoteImagesBlockTest, EightPicturesAreReadTwoAtATimeAndTheRestAreLinks) {
  const QList<QUrl> urls = heldPictures(11);
  NoteImagesBlock block(urls, links);
  const QList<NoteImageCell*> cells = block.cells();
  ASSERT_EQ(cells.size(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cells[i]->url(), urls[i]);
  const QList<QAbstractButton*> more = block.links();
  ASSERT_EQ(more.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(more[i]->text(), urls[8 + i].toString());
    EXPECT_EQ(more[i]->toolTip(), urls[8 + i].toString());
  }
  more[1]->click();
  EXPECT_EQ(opener.opened(), QList<QUrl>{urls[9]});

  EXPECT_EQ(web.requests().size(), 2);
  for (int i = 0; i < 8; ++i) {
    web.release(urls[i]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cells[i]->phase() != NoteImageCell::Phase::loading; }, 10000));
    EXPECT_EQ(cells[i]->phase(), NoteImageCell::Phase::loaded);
    // The next waiting picture starts as this one ends, never more.
    EXPECT_EQ(web.requests().size(), qMin(i + 3, 8)) << i;
  }
  for (const PublicWebRequest& request : web.requests()) EXPECT_LT(urls.indexOf(request.url), 8);
}

TEST_F(NoteImagesBlockTest, ThePicturesAndTheReadsNotStartedGoWithTheBlock) {
  const QList<QUrl> urls = heldPictures(8);
  auto block = std::make_unique<NoteImagesBlock>(urls, links);
  ASSERT_EQ(web.requests().size(), 2);
  block.reset();
  // The two reads under way end without a cell to show them: each step of
  // theirs (the answer, the decoding on a worker, the result) goes through
  // the event loop, and none starts another read.
  for (const QUrl& url : urls) web.release(url);
  for (int step = 0; step < 5; ++step) {
    QCoreApplication::processEvents();
    WorkerPool::waitForDone();
    QThreadPool::globalInstance()->waitForDone();
  }
  EXPECT_EQ(web.requests().size(), 2);
}

TEST_F(NoteImagesBlockTest, APictureDeclaringAHugeSizeIsReadScaledToTheBound) {
  // Read whole, this picture would take 244 MiB: more than decoders may have.
  const int before = QImageReader::allocationLimit();
  QImageReader::setAllocationLimit(64);
  web.page(shot(0), SolidPng{8000, 8000, 2}.bytes(), "image/png");
  NoteImagesBlock block({shot(0)}, links);
  NoteImageCell* cell = block.cells().value(0);
  ASSERT_TRUE(cell);
  EXPECT_TRUE(QTest::qWaitFor([&] { return cell->phase() != NoteImageCell::Phase::loading; }, 30000));
  QImageReader::setAllocationLimit(before);
  ASSERT_EQ(cell->phase(), NoteImageCell::Phase::loaded);
  EXPECT_EQ(cell->image().size(), QSize(2048, 2048));
}

}  // namespace
