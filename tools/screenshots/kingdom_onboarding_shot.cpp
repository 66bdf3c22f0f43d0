// kingdom-onboarding-shot light|dark welcome|family OUTPUT.png: the connect
// panel over a dimmed stand-in of the map: the welcome while nothing is
// connected, or the household zone with Microsoft connected.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/ui/theme.h"
#include "kingdom/onboarding/kingdom_zone_onboarding_panel.h"
#include "tools/screenshots/shot_setup.h"

namespace {

// The map's place: its base colour with a few zone-like patches.
class MapStandIn : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::color(Theme::base, this));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::color(Theme::raised, this));
    painter.drawEllipse(QRectF(80, 90, 260, 180));
    painter.drawEllipse(QRectF(560, 380, 280, 200));
    painter.setBrush(Theme::color(Theme::card, this));
    painter.drawEllipse(QRectF(520, 60, 240, 170));
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4, "kingdom-onboarding-shot light|dark welcome|family OUTPUT.png")) return 2;
  const bool welcome = args.at(2) == QLatin1String("welcome");
  KingdomZoneConnections connections;
  connections.microsoftConnected = !welcome;
  MapStandIn map;
  map.resize(900, 720);
  auto* overlay = new KingdomZoneOnboardingOverlay(
      welcome ? KingdomZoneOnboardingContext::welcome()
              : KingdomZoneOnboardingContext::realm(KingdomRealmID::family),
      connections, {}, [] {}, &map);
  overlay->setGeometry(map.rect());
  map.show();
  QApplication::processEvents();
  QImage image(map.size() * 2, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  map.render(&image);
  return image.save(args.at(3)) ? 0 : 1;
}
