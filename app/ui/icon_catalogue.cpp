#include "app/ui/icon_catalogue.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace IconCatalogue {
namespace {

struct Entry {
  const char* symbol;
  const char* file;  // under :/kelvara/icons/
  bool filled;
};

// Symbol names of the screens -> the bundled drawing with the same role.
constexpr Entry kEntries[] = {
    {"magnifyingglass", "search", false},
    {"plus.circle", "circle-plus", false},
    {"plus.square.fill", "square-plus", false},
    {"pencil", "pencil", false},
    {"trash", "trash-2", false},
    {"square.and.arrow.up", "share", false},
    {"person.2", "users", false},
    {"flag", "flag", false},
    {"flag.fill", "flag", true},
    {"sparkles", "sparkles", false},
    {"info.circle", "info", false},
    {"smallcircle.filled.circle", "circle-dot", false},
    {"chevron.left", "chevron-left", false},
    {"chevron.right", "chevron-right", false},
    {"chevron.down", "chevron-down", false},
    {"chevron.up", "chevron-up", false},
    {"calendar.day.timeline.left", "calendar-clock", false},
    {"calendar", "calendar", false},
    {"list.bullet", "list", false},
    {"sidebar.left", "panel-left", false},
    {"sidebar.right", "panel-right", false},
    {"cloud.sun", "cloud-sun", false},
    {"circle.lefthalf.filled", "contrast", false},
    {"sun.max", "sun", false},
    {"moon", "moon", false},
    {"quote.bubble", "message-square-quote", false},
    {"circle.fill", "circle", true},
    {"flame.fill", "flame", true},
    {"checkmark", "check", false},
    {"circle", "circle", false},
    {"globe", "globe", false},
    {"exclamationmark.circle", "circle-alert", false},
    {"plus", "plus", false},
    {"wand.and.stars", "wand-sparkles", false},
    {"textformat", "type", false},
    {"textformat.size", "a-large-small", false},
    {"text.append", "list-plus", false},
    {"video.fill", "video", true},
    {"arrow.up.right", "arrow-up-right", false},
    {"list.bullet.rectangle.portrait", "clipboard-list", false},
    {"clock", "clock", false},
    {"clock.fill", "clock", false},
    {"mappin.and.ellipse", "map-pin", false},
    {"map", "map", false},
    {"map.fill", "map", true},
    {"note.text", "notebook-text", false},
    {"bell.fill", "bell", true},
    {"repeat", "repeat", false},
    {"xmark", "x", false},
    {"arrow.right", "arrow-right", false},
    // Drawn as an outline, as xmark.circle.fill: a filled disc would swallow its arrow.
    {"arrow.right.circle.fill", "circle-arrow-right", false},
    {"rectangle.portrait.and.arrow.right", "arrow-right", false},
    // Drawn as an outline: a disc filled with the tint would swallow its cross.
    {"xmark.circle.fill", "circle-x", false},
    {"questionmark.circle", "circle-help", false},
    {"arrow.uturn.right", "redo-2", false},
    {"arrow.triangle.turn.up.right.diamond.fill", "navigation", true},
    {"hourglass", "hourglass", false},
    {"checkmark.seal", "badge-check", false},
    {"xmark.seal", "badge-x", false},
    {"calendar.badge.checkmark", "calendar-check", false},
    {"xmark.circle", "circle-x", false},
    // Drawn as an outline, as xmark.circle.fill: on the accent fill of a button.
    {"checkmark.circle.fill", "circle-check", false},
    {"arrow.clockwise", "rotate-cw", false},
    {"doc.on.doc", "copy", false},
    // The browser's symbol: a compass.
    {"safari", "compass", false},
    // The settings window.
    {"gearshape", "settings", false},
    {"person.crop.circle", "circle-user", false},
    // Drawn as an outline: a filled disc would swallow the face.
    {"person.crop.circle.fill", "circle-user", false},
    // The reviewer already assigned.
    {"person.crop.circle.badge.checkmark", "user-check", false},
    {"shield.checkered", "shield", false},
    {"point.3.connected.trianglepath.dotted", "waypoints", false},
    {"power", "power", false},
    {"hammer", "hammer", false},
    {"hammer.fill", "hammer", false},
    {"leaf.fill", "leaf", false},
    {"keyboard", "keyboard", false},
    {"folder", "folder", false},
    {"pawprint", "paw-print", false},
    {"figure.walk", "footprints", false},
    {"speaker.wave.2", "volume-2", false},
    {"moon.stars", "moon-star", false},
    // The kingdom's rest sheet and its campfire: the load gauge and the
    // sanctuary; outlines where a fill would hide the inner lines.
    {"moon.stars.fill", "moon-star", false},
    {"moon.zzz", "moon", false},
    {"moon.zzz.fill", "moon", true},
    {"gauge.medium", "gauge-medium", false},
    {"gauge.high", "gauge-high", false},
    {"arrow.down.circle.fill", "circle-arrow-down", false},
    {"arrow.uturn.backward", "undo", false},
    // The contract board: offers, givers and the day's chest.
    {"map.fill", "map", false},
    {"gift.fill", "gift", false},
    {"shippingbox.fill", "package", false},
    {"person.crop.circle.badge.plus", "user-plus", false},
    {"person.crop.circle.badge.xmark", "user-x", false},
    {"person.crop.square.filled.and.at.rectangle.fill", "id-card", false},
    {"theatermasks", "drama", false},
    {"person.3.sequence", "users-round", false},
    {"wind", "wind", false},
    {"person.text.rectangle", "id-card", false},
    {"shield.lefthalf.filled", "shield-half", false},
    // Drawn as an outline, as xmark.circle.fill.
    {"minus.circle.fill", "circle-minus", false},
    {"cursorarrow.rays", "mouse-pointer-click", false},
    {"briefcase", "briefcase", false},
    {"briefcase.fill", "briefcase", true},
    {"hand.raised", "hand", false},
    {"envelope", "mail", false},
    // The invitation waiting for an answer, and the seal once answered
    // (drawn as an outline, as xmark.circle.fill).
    {"envelope.badge", "mail-dot", false},
    {"checkmark.seal.fill", "badge-check", false},
    // The campaigns and the day's journey.
    {"flag.checkered", "flag", false},
    {"seal", "badge-check", false},
    {"seal.fill", "badge-check", true},
    {"pause.circle", "circle-pause", false},
    {"circle.dotted", "circle-dashed", false},
    {"hand.raised.fill", "hand", true},
    {"location.north.circle.fill", "navigation", true},
    {"ellipsis.circle", "circle-ellipsis", false},
    {"arrow.triangle.swap", "arrow-left-right", false},
    {"list.bullet.rectangle", "clipboard-list", false},
    {"bell.badge", "bell-dot", false},
    {"bell.badge.fill", "bell-dot", false},
    {"chevron.up.chevron.down", "chevrons-up-down", false},
    {"ticket.fill", "ticket", true},
    {"photo", "image", false},
    {"person.fill", "user", true},
    // The realm buildings of the kingdom map.
    {"house.fill", "house", true},
    {"figure.run", "footprints", false},
    {"flag.2.crossed.fill", "flag", true},
    {"bell.badge.fill", "bell-dot", true},
    // Drawn as an outline, as xmark.circle.fill.
    {"questionmark.circle.fill", "circle-help", false},
    // The integrations tab.
    {"ticket", "ticket", false},
    {"checklist", "list-checks", false},
    {"doc.richtext", "file-text", false},
    {"doc.richtext.fill", "file-text", false},
    {"checkmark.square", "square-check", false},
    {"checkmark.rectangle.stack.fill", "square-check", false},
    {"square.stack.3d.up.fill", "copy", false},
    {"rectangle.grid.1x2", "list", false},
    {"square.grid.2x2", "grid-2x2", false},
    {"circle.hexagongrid", "hexagon", false},
    {"exclamationmark.triangle", "triangle-alert", false},
    // The quick-add card and its place suggestions.
    {"exclamationmark.triangle.fill", "triangle-alert", false},
    {"scroll.fill", "file-text", false},
    // The archives' header.
    {"book.closed.fill", "book", false},
    {"person.2.fill", "users", false},
    {"tray.full.fill", "folder", false},
    {"mappin.circle.fill", "map-pin", false},
    {"clock.badge.questionmark", "circle-help", false},
    {"return", "keyboard", false},
    {"arrow.triangle.2.circlepath", "refresh-cw", false},
    // The side quests of the inspector.
    {"checklist.checked", "list-todo", false},
    {"externaldrive", "hard-drive", false},
    {"tray.full", "inbox", false},
    {"scroll", "scroll", false},
    {"calendar.badge.clock", "calendar-clock", false},
    // The reminders tower: the overdue zone, a row without date, its
    // details mark and the detail card's rows and link.
    {"bell.and.waves.left.and.right.fill", "bell", true},
    {"calendar.badge.exclamationmark", "circle-alert", false},
    {"info.circle.fill", "info", false},
    {"doc.text.magnifyingglass", "file-text", false},
    {"list.bullet.rectangle", "list", false},
    {"play.circle", "circle-arrow-right", false},
    {"clock.arrow.circlepath", "rotate-cw", false},
    {"arrow.up.right.square", "arrow-up-right", false},
    // Drawn as an outline, as xmark.circle.fill.
    {"exclamationmark.triangle.fill", "triangle-alert", false},
    // The first run: the privacy note, the demo's arrow and its sample die.
    {"lock.fill", "lock", false},
    {"arrow.down", "arrow-down", false},
    {"dice", "dice-5", false},
    // The week sidebar: the weather of the omen pill (as outlines), the
    // connected calendars, the organiser identity, the invitation toast and
    // the booking link.
    {"sun.max.fill", "sun", false},
    {"cloud.sun.fill", "cloud-sun", false},
    {"cloud.fog.fill", "cloud-fog", false},
    {"cloud.drizzle.fill", "cloud-drizzle", false},
    {"cloud.rain.fill", "cloud-rain", false},
    {"cloud.snow.fill", "cloud-snow", false},
    {"cloud.heavyrain.fill", "cloud-rain-wind", false},
    {"cloud.bolt.fill", "cloud-lightning", false},
    {"cloud.bolt.rain.fill", "cloud-lightning", false},
    {"cloud.fill", "cloud", false},
    {"cloud", "cloud", false},
    {"envelope.fill", "mail", false},
    {"paperplane.fill", "send", false},
    {"link.badge.plus", "link", false},
    // The Scourge's sheet: the heroes at the front, today's damage, the
    // enlisting card and its privacy note.
    {"person.3.fill", "users-round", true},
    {"bolt.fill", "bolt", true},
    {"burst.fill", "burst", true},
    // The weekly boss's victory (its band stroked under the filled crown).
    {"crown.fill", "crown", true},
    {"lock.shield.fill", "shield", true},
    // The guild hall: the XP badge (bars as strokes: filling would add
    // nothing) and the week card's trend.
    {"chart.bar.fill", "chart-no-axes-column", false},
    {"arrow.down.right", "arrow-down-right", false},
    // The vigil's sheet: the card without a banner, the checklist's boxes
    // (the ticked one as an outline: a filled box would swallow its tick),
    // the belfry's strip (its windows need the outline too) and a free
    // place's flame.
    {"flag.slash", "flag-slash", false},
    {"checkmark.square.fill", "square-check", false},
    {"square", "square", false},
    {"building.2.fill", "building", false},
    {"flame", "flame", false},
    // The vigil's lobby on the arena: joining the vigil.
    {"person.badge.plus", "user-plus", false},
    // The household task map: the districts (as outlines where a fill would
    // swallow the drawing), the member panels, the vault's connect panel and
    // the rows' open button and undated label.
    {"basket.fill", "clipboard-list", false},
    {"doc.text.fill", "file-text", false},
    {"pin.fill", "map-pin", false},
    {"figure.2.and.child.holdinghands", "users-round", false},
    {"externaldrive.badge.plus", "hard-drive", false},
    {"arrow.up.right.square", "arrow-up-right", false},
    {"calendar.badge.exclamationmark", "circle-alert", false},
    // The kingdom's archives: the directory's sort toggle, team menu and
    // empty book; the treasury's titles and collection tabs and its unworn
    // title rows.
    {"textformat.abc", "a-large-small", false},
    {"person.2.badge.gearshape", "users", false},
    {"person.crop.circle.badge.questionmark", "circle-help", false},
    {"rosette", "badge-check", false},
    {"pawprint.fill", "paw-print", true},
    {"seal", "circle", false},
};

// Every icon of every paint asks: a table built once, where the first entry
// of a name wins.
const Entry* find(const QString& symbol) {
  static const QHash<QString, const Entry*> bySymbol = [] {
    QHash<QString, const Entry*> out;
    for (const Entry& e : kEntries) {
      const QString name = QString::fromLatin1(e.symbol);
      if (!out.contains(name)) out.insert(name, &e);
    }
    return out;
  }();
  return bySymbol.value(symbol, nullptr);
}

// One kept rendering: the drawing, its tint (8 bits a channel), its size and
// pixel ratio.
struct Rendering {
  const Entry* entry;
  QRgb tint;
  int size;
  qreal ratio;
  bool operator==(const Rendering&) const = default;
};

size_t qHash(const Rendering& r, size_t seed = 0) {
  return qHashMulti(seed, quintptr(r.entry), r.tint, r.size, r.ratio);
}

QString pathOf(const Entry& e) { return QStringLiteral(":/kelvara/icons/%1.svg").arg(QLatin1String(e.file)); }

// The SVG text with the tint in place of the current colour.
QByteArray tinted(const Entry& e, const QColor& tint) {
  static QHash<QString, QByteArray> sources;
  auto it = sources.find(QLatin1String(e.file));
  if (it == sources.end()) {
    QFile file(pathOf(e));
    it =
        sources.insert(QLatin1String(e.file), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
  }
  QByteArray svg = *it;
  const QByteArray hex = tint.name(QColor::HexRgb).toLatin1();
  svg.replace("currentColor", hex);
  if (e.filled) svg.replace("fill=\"none\"", "fill=\"" + hex + "\"");
  if (tint.alpha() < 255) {
    svg.replace("<svg", "<svg opacity=\"" + QByteArray::number(tint.alphaF()) + "\"");
  }
  return svg;
}

}  // namespace

std::optional<QString> resourcePath(const QString& symbol) {
  const Entry* e = find(symbol);
  if (!e) return std::nullopt;
  return pathOf(*e);
}

QStringList symbols() {
  QStringList out;
  for (const Entry& e : kEntries) out << QLatin1String(e.symbol);
  return out;
}

QPixmap pixmap(const QString& symbol, const QColor& tint, int size, qreal devicePixelRatio) {
  const Entry* e = find(symbol);
  if (!e || size <= 0) return {};
  static QHash<Rendering, QPixmap> cache;
  const Rendering key{e, tint.rgba(), size, devicePixelRatio};
  if (const auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  const int px = qMax(1, qRound(size * devicePixelRatio));
  QPixmap out(px, px);
  out.fill(Qt::transparent);
  QSvgRenderer renderer(tinted(*e, tint));
  {
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(0, 0, px, px));
  }
  out.setDevicePixelRatio(devicePixelRatio);
  cache.insert(key, out);
  return out;
}

void paint(QPainter& painter, const QRectF& rect, const QString& symbol, const QColor& tint) {
  const qreal side = qMin(rect.width(), rect.height());
  if (side <= 0) return;
  const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QPixmap pm = pixmap(symbol, tint, qCeil(side), dpr);
  if (pm.isNull()) return;
  const QRectF target(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
  painter.drawPixmap(target, pm, QRectF(pm.rect()));
}

}  // namespace IconCatalogue
