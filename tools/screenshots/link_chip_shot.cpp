// link-chip-shot light|dark OUTPUT.png: the quest card's link block twice,
// for a page served with a title and for a bare link, drawn into a PNG.
//
// The app reads no page on this machine, so the served page comes from a
// loopback stand-in under a made-up name whose exact origin this program,
// like a test, lets the fetcher reach; the bare link's host resolves to
// nothing, so it reads nothing and keeps the title derived from the link.
#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "app/link_services.h"
#include "app/ui/theme.h"
#include "calendar/card/link_block.h"
#include "calendar/card/link_preview_view.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/http/direct_public_web_fetch.h"
#include "services/http/fake_host_resolver.h"
#include "services/http/page_title_read.h"
#include "tools/backend_standin/backend_standin.h"
#include "tools/screenshots/shot_setup.h"

namespace {

class CardBackground : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::color(Theme::card, this)); }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (!takeLook(args, 3, "link-chip-shot light|dark OUTPUT.png")) return 1;

  BackendStandin pages;
  if (!pages.listen()) return 1;
  pages.answer(
      "GET", QStringLiteral("/quetes/rapport-annuel"),
      StandinAnswer::text(200,
                          "<!doctype html><html><head><meta charset=\"utf-8\">"
                          "<title>Rapport annuel 2026 &mdash; bilan des qu&ecirc;tes du royaume</title>"
                          "<meta property=\"og:title\" content=\"Rapport annuel 2026 &mdash; "
                          "le bilan des qu&ecirc;tes du royaume et de ses guildes\"></head><body>",
                          "text/html; charset=utf-8"));
  // The page under a name of its own, resolved to the stand-in.
  QUrl served = pages.root();
  served.setHost(QStringLiteral("chroniques.royaume.example"));
  served.setPath(QStringLiteral("/quetes/rapport-annuel"));
  auto resolver = std::make_shared<FakeHostResolver>();
  resolver->add(served.host(), {QStringLiteral("127.0.0.1")});
  const QUrl bare(QStringLiteral("https://www.example.com/files/mon-rapport-final.pdf"));

  DirectPublicWebFetch::Options options;
  options.resolver = resolver;
  options.allowedOrigins = {served.adjusted(QUrl::RemovePath)};
  DirectPublicWebFetch fetch(std::move(options));
  PageTitleRead titles(fetch);
  RecordingUrlOpener opener;
  const LinkServices services{titles, opener, fetch};

  CardBackground card;
  auto* column = new QVBoxLayout(&card);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  auto* titled = new LinkBlock(served, services, &card);
  auto* plain = new LinkBlock(bare, services, &card);
  column->addWidget(titled);
  column->addWidget(plain);
  card.setFixedWidth(320);
  // Both reads end before the picture is taken (five seconds at most).
  QEventLoop reads;
  int pending = 2;
  for (LinkBlock* block : {titled, plain}) {
    QObject::connect(block->chip(), &LinkPreviewView::titleRead, &reads, [&pending, &reads] {
      if (--pending == 0) reads.quit();
    });
  }
  QTimer::singleShot(5000, &reads, &QEventLoop::quit);
  card.show();
  reads.exec();
  card.adjustSize();
  QApplication::processEvents();
  return card.grab().save(args.at(2)) ? 0 : 1;
}
