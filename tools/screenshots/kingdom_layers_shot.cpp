// kingdom-layers-shot light|dark rage|weather|buildings|hover|zones OUTPUT.png:
// the painted layers of the kingdom map side by side, each panel a map of
// 560 × 315 points drawn as the map view draws it, under a caption: the
// Scourge at rage 0, 2 and 4; each kind of weather; the buildings at levels
// 1, 10 and 25; the guild's hover card with its boss; the five zone maps
// with their art and as their gradients.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "app/ui/theme.h"
#include "kingdom/map/kingdom_map_building_hover_label.h"
#include "kingdom/map/kingdom_map_layers_view.h"
#include "kingdom/map/kingdom_zone_map_background.h"
#include "kingdom/map/kingdom_zone_map_image_cache.h"
#include "rules/kingdom/world_boss.h"
#include "tools/screenshots/shot_setup.h"

namespace {

constexpr QSize kPanel{560, 315};
constexpr int kMargin = 16;
constexpr int kCaption = 22;
constexpr int kColumns = 3;
// A moment when the storm's first flash lights the sky (seconds since 2001).
constexpr double kMoment = 600000000.0;

using Paint = std::function<void(QPainter&, const QRectF&)>;

struct Panel {
  QString caption;
  Paint paint;
};

QList<KingdomMapBuildingHotspot::Spot> spots() {
  return {{KingdomRealmID::family, 5, 2},   {KingdomRealmID::personal, 3, 3},
          {KingdomRealmID::factions, 1, 0}, {KingdomRealmID::reminders, 0, 0},
          {KingdomRealmID::tickets, 12, 4}, {KingdomRealmID::deadlines, 2, 0}};
}

// A map view of the panel's size, set up by `setUp`, painted at kMoment.
Paint map(const std::function<void(KingdomMapLayersView&)>& setUp) {
  return [setUp](QPainter& painter, const QRectF& frame) {
    static AnimationTick tick;
    KingdomMapLayersView view(tick, [] { return kMoment; });
    view.resize(frame.size().toSize());
    view.setProgressiveBuildings(KingdomMapLayersView::progressiveBuildingsAvailable());
    view.setAnimated(false);
    view.setSpots(spots(), KingdomRealmID::family);
    setUp(view);
    painter.save();
    painter.translate(frame.topLeft());
    painter.setClipRect(QRectF(QPointF(), frame.size()));
    view.paintLayers(painter, kMoment);
    painter.restore();
  };
}

QList<Panel> rage() {
  QList<Panel> panels;
  for (const qint64 level : {0, 2, 4})
    panels << Panel{QStringLiteral("Rage %1").arg(level), map([level](KingdomMapLayersView& view) {
                      view.setLevel(12);
                      view.setScourge(level, WorldBoss::scourgeEffects(level));
                    })};
  return panels;
}

QList<Panel> weather() {
  QList<Panel> panels;
  const struct {
    qint64 code;
    const char* name;
  } kinds[] = {{0, "clear (0)"},  {3, "clouds (3)"}, {45, "fog (45)"},
               {61, "rain (61)"}, {71, "snow (71)"}, {95, "storm (95), the first flash"}};
  for (const auto& kind : kinds)
    panels << Panel{QString::fromLatin1(kind.name), map([code = kind.code](KingdomMapLayersView& view) {
                      view.setLevel(12);
                      view.setAnimated(true);
                      view.setWeather(WeatherService::Now{WeatherService::symbol(code), 8, code});
                    })};
  return panels;
}

QList<Panel> buildings() {
  QList<Panel> panels;
  for (const qint64 level : {1, 10, 25})
    panels << Panel{QStringLiteral("Level %1").arg(level),
                    map([level](KingdomMapLayersView& view) { view.setLevel(level); })};
  return panels;
}

QList<Panel> hover() {
  GuildBoard::Season season;
  season.boss.nameFR = QStringLiteral("Golem de la Procrastination");
  season.boss.nameEN = QStringLiteral("Procrastination Golem");
  season.boss.hp = 12000;
  season.boss.hpLeft = 7420;
  QList<Panel> panels;
  for (const KingdomRealmID realm : {KingdomRealmID::factions, KingdomRealmID::tickets}) {
    panels << Panel{realm == KingdomRealmID::factions ? QStringLiteral("Guild hall, its boss")
                                                      : QStringLiteral("Ticket workshop"),
                    [realm, season](QPainter& painter, const QRectF& frame) {
                      map([](KingdomMapLayersView& view) { view.setLevel(25); })(painter, frame);
                      const auto hotspot = KingdomMapBuildingHotspot::hotspots({{realm, 3, 1}}).first();
                      painter.save();
                      painter.translate(frame.topLeft());
                      KingdomMapBuildingHoverLabel{hotspot, frame.size(),
                                                   realm == KingdomRealmID::factions
                                                       ? std::optional<GuildBoard::Season>(season)
                                                       : std::nullopt,
                                                   QStringLiteral("fr")}
                          .paint(painter, Theme::appearanceOf(nullptr));
                      painter.restore();
                    }};
  }
  return panels;
}

QList<Panel> zones() {
  QList<Panel> panels;
  const QList<KingdomZoneMapBackground> all{
      KingdomZoneMapBackground::ticketForge(), KingdomZoneMapBackground::deadlines(),
      KingdomZoneMapBackground::reminders(), KingdomZoneMapBackground::taskMap(),
      KingdomZoneMapBackground::monthCalendar()};
  for (const bool art : {true, false}) {
    for (const KingdomZoneMapBackground& zone : all) {
      panels << Panel{zone.asset + (art ? QString() : QStringLiteral(", gradient")),
                      [zone, art](QPainter& painter, const QRectF& frame) {
                        static KingdomZoneMapImageCache none([](const QString&) { return std::nullopt; });
                        painter.save();
                        painter.setClipRect(frame);
                        zone.paint(painter, frame, Theme::appearanceOf(nullptr),
                                   art ? KingdomZoneMapImageCache::shared() : none);
                        painter.restore();
                      }};
    }
    if (all.size() % kColumns) panels << Panel{};  // each row of its own
  }
  return panels;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4, "kingdom-layers-shot light|dark rage|weather|buildings|hover|zones OUTPUT.png"))
    return 2;
  const QString scene = args.at(2);
  QList<Panel> panels;
  if (scene == QLatin1String("rage"))
    panels = rage();
  else if (scene == QLatin1String("weather"))
    panels = weather();
  else if (scene == QLatin1String("buildings"))
    panels = buildings();
  else if (scene == QLatin1String("hover"))
    panels = hover();
  else if (scene == QLatin1String("zones"))
    panels = zones();
  else {
    qWarning("unknown scene %s", qPrintable(scene));
    return 2;
  }
  const int columns = std::min<int>(kColumns, int(panels.size()));
  const int rows = int((panels.size() + kColumns - 1) / kColumns);
  QImage sheet(kMargin + columns * (kPanel.width() + kMargin),
               kMargin + rows * (kPanel.height() + kCaption + kMargin), QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Theme::color(Theme::base, nullptr));
  QPainter painter(&sheet);
  painter.setFont(Theme::body(13, true));
  for (qsizetype i = 0; i < panels.size(); ++i) {
    if (!panels[i].paint) continue;
    const int column = int(i % kColumns), row = int(i / kColumns);
    const QRectF frame(kMargin + column * (kPanel.width() + kMargin),
                       kMargin + row * (kPanel.height() + kCaption + kMargin), kPanel.width(),
                       kPanel.height());
    panels[i].paint(painter, frame);
    painter.setPen(Theme::color(Theme::text, nullptr));
    painter.drawText(QRectF(frame.left(), frame.bottom() + 2, frame.width(), kCaption),
                     Qt::AlignLeft | Qt::AlignVCenter, panels[i].caption);
  }
  painter.end();
  return sheet.save(args.at(3)) ? 0 : 1;
}
