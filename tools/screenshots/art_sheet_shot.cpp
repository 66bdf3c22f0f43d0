// art-sheet-shot light|dark characters|mounts-markers|buildings|bosses|maps OUTPUT.png:
// one family of the game's pictures, each at twice its size without
// smoothing under its name, found through the one sprite lookup as the
// screens find them (a missing one is a red frame).
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <functional>

#include "app/ui/sprite_resources.h"
#include "app/ui/theme.h"
#include "kingdom/map/kingdom_map_route_table.h"
#include "rules/quest/tovik_sprites.h"
#include "tools/artgen/art_catalogue.h"
#include "tools/screenshots/shot_setup.h"

namespace {

// Drawn over a picture in its own pixels (the places screens put things).
using Trace = std::function<void(QPainter&)>;

// One picture of a sheet. Folders default to the app's sprite folders, and an entry of the
// catalogue brings its own.
struct Item {
  QString name;
  QStringList folders = SpriteResources::spriteFolders();
  QString label = {};  // the name when empty
  // Called after the picture is drawn, with the painter clipped to it and scaled so that
  // coordinates are the picture's own pixels.
  Trace trace = {};
};

// A titled grid. The column count also limits the picture size: 8 columns make cells of (1600 -
// 32) / 8 = 196 pixels, and wider pictures are shrunk to fit.
struct Section {
  QString title;
  QList<Item> items;
  int columns = 8;
};

constexpr int kScale = 2;
constexpr int kMargin = 16;
constexpr int kGap = 10;
constexpr int kLabel = 14;
// The width is fixed; the height comes from the measuring pass of layOut.
constexpr int kWidth = 1600;

// The pictures of one family of the catalogue, labelled with their names
// less `prefix`.
QList<Item> items(ArtCatalogue::Family family, const QString& prefix = {}) {
  // The prefix is cut by length, without checking that the name starts with it: "archetype_" takes
  // off ten characters. With no prefix the label stays empty and layOut falls back to the name.
  QList<Item> out;
  for (const ArtCatalogue::Entry& entry : ArtCatalogue::entries(family))
    out << Item{entry.name, entry.folders, prefix.isEmpty() ? QString() : entry.name.mid(prefix.size())};
  return out;
}

QList<Section> characters() {
  using F = ArtCatalogue::Family;
  // With 2 columns a cell is 784 wide, so a sheet of 432 × 192, doubled to 864 × 384, is shrunk to
  // 780 × 346.
  Section sheets{
      QStringLiteral("Walk sheets, 432 × 192: rows down, left, right, up; column 0 standing"), {}, 2};
  const QList<RPGMode> modes{RPGMode::heroicPapa, RPGMode::darkEpic, RPGMode::mythological, RPGMode::donjon};
  // Pairs the first mode with the first role, the second with the second and so on: four sheets
  // that show each listed mode once, not all combinations. It relies on allCases giving at least
  // four roles.
  for (qsizetype i = 0; i < modes.size(); ++i)
    sheets.items << Item{TovikSprites::assetName(modes.at(i), allCases<VocationRole>().at(i)) +
                         QStringLiteral("_walk_4dir")};
  return {{QStringLiteral("Characters, 48 × 48: six modes × four roles"), items(F::character), 8},
          sheets,
          {QStringLiteral("Ménagerie, 64 × 64: each mode's mount on the wing, the griffon, the peon"),
           items(F::menagerie), 10}};
}

QList<Section> mountsAndMarkers() {
  using F = ArtCatalogue::Family;
  return {
      {QStringLiteral("Cosmetics, 48 × 48"), items(F::cosmetic), 11},
      {QStringLiteral("Mount walk sheets, 192 × 192: rows down, left, right, up"), items(F::mountSheet), 4},
      {QStringLiteral("Markers, 48 × 48, and decorations, 32 × 32"), items(F::marker), 11},
      {QStringLiteral("Archetypes, 32 × 32"), items(F::archetype, QStringLiteral("archetype_")), 10},
      {QStringLiteral("The vigil"), items(F::vigil), 4}};
}

QList<Section> buildings() {
  using F = ArtCatalogue::Family;
  return {{QStringLiteral("Realm buildings, 128 × 128: six realms × five stages"), items(F::building), 5},
          {QStringLiteral("Expedition backdrops, 480 × 270"), items(F::expedition), 3}};
}

QList<Section> bosses() {
  const QList<Item> stills = items(ArtCatalogue::Family::boss);
  QList<Section> out{{QStringLiteral("Bosses, 64 × 64: the world's six, the guilds' eight"), stills, 7}};
  // Relies on the catalogue's order: the world's six bosses fill indexes 0 to 5, so index 6 is the
  // first guild boss. Both picks need the list to hold at least seven.
  for (const Item& boss : {stills.first(), stills.at(6)}) {
    Section idle{QStringLiteral("Idle frames of ") + boss.name, {}, 8};
    // items returns the frames of the whole family with labels cut to this boss's prefix length,
    // so the labels only make sense for the names that pass the test below. A kept frame is
    // labelled from "idle_" on.
    for (const Item& frame : items(ArtCatalogue::Family::bossFrame, boss.name + QStringLiteral("_")))
      if (frame.name.startsWith(boss.name + QStringLiteral("_idle_"))) idle.items << frame;
    out << idle;
  }
  return out;
}

// Radius and outline are in picture pixels, so they shrink with the map. The pen and brush stay
// changed afterwards, so shapes drawn after a mark must set their own.
void mark(QPainter& p, QPointF at, const QColor& colour) {
  p.setPen(QPen(Qt::black, 3));
  p.setBrush(colour);
  p.drawEllipse(at, 9, 9);
}

// The live map's walking paths, realm anchors, building squares, hotspot
// rectangles, marker anchors, ticket buildings and bridge.
void traceLiveMap(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(220, 30, 60), 4));
  // Counts through the enum by value, so it needs enumerators without gaps from 0, and one added
  // after remindersToDeadlines would not be drawn.
  for (int array = 0; array <= int(KingdomMapPointArray::remindersToDeadlines); ++array)
    p.drawPolyline(QPolygonF(kingdomMapPoints(KingdomMapPointArray(array))));
  p.setPen(QPen(QColor(0, 200, 255), 4));
  // These rectangles carry a centre and a side, not a corner and a size; the height is unused. The
  // first, centre (379, 557) and side 562, is drawn from (98, 276).
  for (const QRectF& square :
       {QRectF(379, 557, 562, 0), QRectF(400, 121, 432, 0), QRectF(826, 129, 416, 0),
        QRectF(836, 697, 496, 0), QRectF(1334, 477, 496, 0), QRectF(1341, 181, 448, 0)}) {
    const double side = square.width();
    p.drawRect(QRectF(square.x() - side / 2, square.y() - side / 2, side, side));
  }
  p.setPen(QPen(QColor(255, 210, 0), 4, Qt::DashLine));
  // Unlike the squares above, these are plain rectangles given by top left corner and size.
  for (const QRectF& hotspot :
       {QRectF(145, 480, 475, 315), QRectF(300, 125, 250, 205), QRectF(640, 70, 410, 260),
        QRectF(640, 700, 360, 190), QRectF(1110, 430, 450, 260), QRectF(1195, 80, 355, 300),
        QRectF(1340, 680, 270, 210)})
    p.drawRect(hotspot);
  // The anchors come from the app's own table, so they follow it when it changes, while the points
  // below are written out here.
  for (const KingdomRealmID realm : allCases<KingdomRealmID>()) mark(p, kingdomRealmAnchor(realm), Qt::white);
  for (const QPointF at :
       {QPointF(430, 860), QPointF(1070, 560), QPointF(150, 730), QPointF(836, 470), QPointF(836, 164),
        QPointF(600, 405), QPointF(1090, 360), QPointF(610, 790), QPointF(1150, 715)})
    mark(p, at, QColor(255, 0, 200));
  for (const QPointF at : {QPointF(1120, 649), QPointF(1271, 649), QPointF(1404, 659), QPointF(1505, 678)})
    mark(p, at, QColor(255, 140, 0));
}

// The forge's stations, its people's spots and its lanes' crossing.
void traceForge(QPainter& p) {
  // The colours differ in meaning from the section's title here: blue for the stations, pink for
  // the people's spots, yellow for the crossing.
  for (const QPointF at : {QPointF(401, 659), QPointF(635, 358), QPointF(1070, 329), QPointF(1304, 555)})
    mark(p, at, QColor(0, 200, 255));
  for (const QPointF at : {QPointF(519, 677), QPointF(753, 440), QPointF(952, 417), QPointF(1392, 318)})
    mark(p, at, QColor(255, 0, 200));
  mark(p, QPointF(869, 546), QColor(255, 210, 0));
}

// Districts given as fractions of the map.
Trace traceDistricts(QList<QRectF> fractions) {
  // The list is captured by value because the returned function runs in layOut, long after this
  // call has ended.
  return [fractions](QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 210, 0), 5, Qt::DashLine));
    // Fractions are scaled by the map size of 1672 × 941: {0.15, 0.09, 0.27, 0.28} starts at about
    // (251, 85) and measures about 451 × 263.
    for (const QRectF& f : fractions)
      p.drawRect(QRectF(f.x() * 1672, f.y() * 941, f.width() * 1672, f.height() * 941));
  };
}

QList<Section> maps() {
  Section traced{
      QStringLiteral("Traced: paths (red), squares (blue), hotspots and districts (yellow), markers (pink), "
                     "ticket buildings (orange), anchors (white)"),
      {},
      2};
  // The empty braces are the label, so the name is shown. The fields are given by position, which
  // is why the default folders are spelled out before the trace.
  traced.items << Item{QStringLiteral("kingdom_live_map_no_buildings"),
                       SpriteResources::spriteFolders(),
                       {},
                       traceLiveMap}
               << Item{QStringLiteral("kingdom_ticket_forge_map"),
                       SpriteResources::spriteFolders(),
                       {},
                       traceForge}
               << Item{QStringLiteral("kingdom_deadlines_map"),
                       SpriteResources::spriteFolders(),
                       {},
                       traceDistricts({{0.15, 0.09, 0.27, 0.28},
                                       {0.58, 0.08, 0.23, 0.30},
                                       {0.16, 0.51, 0.25, 0.28},
                                       {0.63, 0.52, 0.25, 0.30}})}
               << Item{QStringLiteral("kingdom_reminders_map"),
                       SpriteResources::spriteFolders(),
                       {},
                       traceDistricts({{0.16, 0.10, 0.26, 0.35},
                                       {0.57, 0.10, 0.30, 0.34},
                                       {0.14, 0.56, 0.29, 0.31},
                                       {0.58, 0.55, 0.29, 0.32}})}
               << Item{QStringLiteral("kingdom_task_map"),
                       SpriteResources::spriteFolders(),
                       {},
                       traceDistricts({{0.09, 0.09, 0.27, 0.30},
                                       {0.35, 0.10, 0.23, 0.23},
                                       {0.63, 0.12, 0.26, 0.30},
                                       {0.08, 0.50, 0.27, 0.28},
                                       {0.63, 0.54, 0.29, 0.27},
                                       {0.41, 0.38, 0.20, 0.20}})};
  const Section maps{QStringLiteral("Maps, 1672 × 941"), items(ArtCatalogue::Family::map), 3};
  const Section plates{QStringLiteral("Sky plates, 1672 × 330"), items(ArtCatalogue::Family::skyPlate), 2};
  return {traced, maps, plates};
}

// Lays the sections out top to bottom; paints when `painter` is given.
int layOut(const QList<Section>& sections, QPainter* painter, const QPalette& palette) {
  // Runs twice with the same sections: without a painter to learn the height, then with one to
  // draw. Whatever moves y or rowHeight must therefore stay outside the painter checks, or the
  // image would be too short or too tall for what is drawn.
  int y = kMargin;
  const QFont titleFont = Theme::body(15, true);
  const QFont labelFont = Theme::body(10);
  for (const Section& section : sections) {
    if (painter) {
      painter->setFont(titleFont);
      painter->setPen(palette.windowText().color());
      painter->drawText(QRect(kMargin, y, kWidth - 2 * kMargin, 22), Qt::AlignLeft | Qt::AlignVCenter,
                        section.title);
    }
    y += 28;
    // Whole-number division: 11 columns give 142 pixels each, and the 6 left over stay empty on
    // the right.
    const int cellWidth = (kWidth - 2 * kMargin) / section.columns;
    int rowHeight = 0;
    for (qsizetype i = 0; i < section.items.size(); ++i) {
      const Item& item = section.items.at(i);
      const int column = int(i % section.columns);
      // A new row starts below the tallest cell of the row before. The first item is left out
      // because y already stands under the title.
      if (column == 0 && i > 0) {
        y += rowHeight + kGap;
        rowHeight = 0;
      }
      // A name that is not found and a file that cannot be read both end as a null image, which
      // keeps a place of 96 × 96 for the red frame.
      const auto path = SpriteResources::find(item.name, item.folders);
      const QImage image = path ? QImage(*path) : QImage();
      QSize size = image.isNull() ? QSize(48, 48) * kScale : image.size() * kScale;
      // The height bound of 10000 is large enough that the width decides. A backdrop of 480 × 270
      // doubles to 960 × 540 and, in a cell of 522, becomes 518 × 291.
      if (size.width() > cellWidth - 4) size = size.scaled(cellWidth - 4, 10000, Qt::KeepAspectRatio);
      // Counts the label line as well, and has to come before the measuring pass leaves the loop
      // body.
      rowHeight = std::max(rowHeight, size.height() + kLabel + 4);
      if (!painter) continue;
      const QRect target(kMargin + column * cellWidth + (cellWidth - size.width()) / 2, y, size.width(),
                         size.height());
      if (image.isNull()) {
        painter->setPen(QPen(Qt::red, 2));
        painter->drawRect(target);
      } else {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawImage(target, image);
        if (item.trace) {
          // Without save and restore the clip, the scaling and the antialiasing would carry over
          // to the label and the pictures after it.
          painter->save();
          painter->setClipRect(target);
          // Moves before it scales, so the offset counts in sheet pixels.
          painter->translate(target.topLeft());
          // Each axis has its own factor because the shrunken size is rounded to whole pixels: a
          // map drawn at 780 × 438 has 0.4665 across and 0.4655 down.
          painter->scale(double(target.width()) / image.width(), double(target.height()) / image.height());
          painter->setRenderHint(QPainter::Antialiasing);
          item.trace(*painter);
          painter->restore();
        }
      }
      painter->setFont(labelFont);
      painter->setPen(palette.placeholderText().color());
      const QString label = item.label.isEmpty() ? item.name : item.label;
      // The label has the full cell width, not the picture's, and loses its middle when too long,
      // so the start and end of a name stay readable.
      painter->drawText(QRect(kMargin + column * cellWidth, target.bottom() + 2, cellWidth, kLabel),
                        Qt::AlignHCenter | Qt::AlignTop,
                        QFontMetrics(labelFont).elidedText(label, Qt::ElideMiddle, cellWidth - 4));
    }
    // Closes the last row, which the loop leaves open. After the last section these 20 pixels are
    // the bottom margin.
    y += rowHeight + 2 * kGap;
  }
  return y;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (!takeLook(args, 4,
                "art-sheet-shot light|dark characters|mounts-markers|buildings|bosses|maps OUTPUT.png"))
    return 1;
  const QString family = args.at(2);
  QList<Section> sections;
  if (family == u"characters")
    sections = characters();
  else if (family == u"mounts-markers")
    sections = mountsAndMarkers();
  else if (family == u"buildings")
    sections = buildings();
  else if (family == u"bosses")
    sections = bosses();
  else if (family == u"maps")
    sections = maps();
  else
    return 1;

  const QPalette palette = QApplication::palette();
  // The measuring pass runs while the image is being constructed, as its result is the image's
  // height.
  QImage image(kWidth, layOut(sections, nullptr, palette), QImage::Format_ARGB32_Premultiplied);
  image.fill(palette.window().color());
  {
    // The inner block ends the painter before the image is saved.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    layOut(sections, &painter, palette);
  }
  return image.save(args.at(3)) ? 0 : 1;
}
