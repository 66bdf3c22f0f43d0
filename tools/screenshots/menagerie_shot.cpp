// menagerie-shot light|dark flyby|peon OUTPUT.png: the ménagerie's stage over
// a plain 1280 × 720 backdrop in the theme's window colour, a scene held
// still: the griffon flyby 4.5 s in (mid-screen, the newcomer riding), or the
// peon 3 s in (on stage, hammering). The stage is the app's own, painted
// offscreen: the real overlay needs a compositing manager.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/overlay_stage_view.h"
#include "app/testing/theater_test_bed.h"
#include "app/ui/animation_tick.h"
#include "app/ui/localized.h"
#include "tools/screenshots/shot_setup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (!takeLook(args, 4, "menagerie-shot light|dark flyby|peon OUTPUT.png")) return 1;
  const bool flyby = args.at(2) == QLatin1String("flyby");
  if (!flyby && args.at(2) != QLatin1String("peon")) return 1;

  TheaterTestBed bed;
  AnimationTick tick([] { return qint64(0); });
  OverlayStageView stage(bed.theater, tick);
  stage.resize(1280, 720);
  // The settings' preview texts.
  const OverlayScene scene =
      flyby ? OverlayScene::griffonFlyby(localized("⚔️ Réunion budget — dans 10 min"))
            : OverlayScene::peon(localized("Encore du travail ?! Réunion budget dans 10 min, chef."));
  if (!bed.theater.play(scene)) return 1;
  using namespace std::chrono_literals;
  bed.scheduler.advance(flyby ? 4500ms : 3000ms);

  QImage image(stage.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(QApplication::palette().window().color());
  stage.render(&image, {}, {}, QWidget::RenderFlags());
  return image.save(args.at(3)) ? 0 : 1;
}
