/*
 * Draws the guild row and sends its click to the guild hall or to the settings. Nothing shown is
 * cached except the tooltip: painting reads the name, emblem and season from the guild service
 * each time, and the service's change signal only renews the tooltip and asks for a repaint.
 * Becoming visible also asks the service to refresh a stale season.
 */
#include "calendar/sidebar/guild_section.h"

#include <QPainter>

#include "app/settings/settings_view.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "calendar/sidebar/guild_section_model.h"
#include "platform/preferences/preferences.h"
#include "rules/core/loc.h"
#include "services/guild/guild_service.h"

namespace {

constexpr int kSpacing = 6;
constexpr int kRowSpacing = 8;
constexpr int kEmblem = 16;

QFont headerFont() {
  QFont f = Theme::body(10, true);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  return f;
}

QFont emblemFont() {
  QFont f;
  f.setPixelSize(kEmblem);
  return f;
}

// The taller of the emblem and the two lines of text. It serves without a guild name as well, so
// the row keeps its height when one arrives.
int rowHeight() {
  return std::max({QFontMetrics(emblemFont()).height(),
                   QFontMetrics(Theme::body(12, true)).height() + QFontMetrics(Theme::body(10)).height()});
}

}  // namespace

GuildSectionView::GuildSectionView(GuildService& guild, Preferences& preferences, Actions actions,
                                   QWidget* parent)
    : QAbstractButton(parent), guild_(guild), preferences_(preferences), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("guild-section"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(Loc::string("Salle de guilde", "Salle de guilde"));
  connect(this, &QAbstractButton::clicked, this, &GuildSectionView::open);
  connect(&guild_, &GuildService::changed, this, &GuildSectionView::refresh);
  refresh();
}

QString GuildSectionView::title() const {
  return guild_.guildName().value_or(Loc::string("Rejoindre ma guilde", "Rejoindre ma guilde"));
}

QString GuildSectionView::subtitle() const {
  if (!guild_.guildName()) return {};
  return GuildSection::subtitle(guild_.currentSeason(), Loc::currentLanguage());
}

// Needed even when only the name or season changed: those are read while painting, so update() is
// what brings them to the screen.
void GuildSectionView::refresh() {
  setToolTip(GuildSection::tooltip(guild_.isMember()));
  update();
}

void GuildSectionView::open() {
  // What a click does follows the membership; what the row shows follows the
  // guild's name.
  if (guild_.isMember()) {
    // Either action may be left empty, and is then skipped.
    if (actions_.openHall) actions_.openHall();
    return;
  }
  // The tab is stored before the settings are opened, so that they can find it on opening.
  preferences_.set(QString::fromLatin1(SettingsView::kSelectedTabKey), QStringLiteral("guild"));
  if (actions_.openSettings) actions_.openSettings();
}

void GuildSectionView::showEvent(QShowEvent* event) {
  QAbstractButton::showEvent(event);
  guild_.refreshSeasonIfStale();
}

// The height must add up as paintEvent() lays things out, or the row is cut; the width is left to
// the expanding size policy.
QSize GuildSectionView::sizeHint() const {
  return {0, QFontMetrics(headerFont()).height() + kSpacing + rowHeight()};
}

void GuildSectionView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int headerH = QFontMetrics(headerFont()).height();
  p.setFont(headerFont());
  p.setPen(Theme::color(Theme::primary, this));
  p.drawText(QRectF(0, 0, width(), headerH), Qt::AlignLeft | Qt::AlignVCenter,
             Loc::string("GUILDE", "GUILDE"));

  const QRectF row(0, headerH + kSpacing, width(), rowHeight());
  p.setFont(emblemFont());
  const QString emblem = guild_.guildEmblem().value_or(QStringLiteral("🏰"));
  // Measured rather than assumed, because emblems differ in width and the text starts after them.
  const int emblemW = QFontMetrics(emblemFont()).horizontalAdvance(emblem);
  p.drawText(QRectF(row.left(), row.top(), emblemW, row.height()), Qt::AlignCenter, emblem);

  const QRectF chevron(row.right() - 9, row.center().y() - 4.5, 9, 9);
  IconCatalogue::paint(p, chevron, QStringLiteral("chevron.right"), Theme::color(Theme::textFaint, this));

  const double left = row.left() + emblemW + kRowSpacing;
  // What remains between emblem and chevron, less a gap on both sides: in a 240 px row with a 16
  // px emblem, the text starts at 24, the chevron at 231, and 199 px are left.
  const double textW = chevron.left() - kRowSpacing - left;
  if (guild_.guildName()) {
    const QFontMetrics nameM(Theme::body(12, true));
    const QFontMetrics subM(Theme::body(10));
    // Centres the two lines as one block, so a taller emblem leaves equal space above and below
    // them.
    const double top = row.center().y() - (nameM.height() + subM.height()) / 2.0;
    p.setFont(Theme::body(12, true));
    p.setPen(Theme::color(Theme::text, this));
    p.drawText(QRectF(left, top, textW, nameM.height()), Qt::AlignLeft | Qt::AlignVCenter,
               nameM.elidedText(title(), Qt::ElideRight, int(textW)));
    p.setFont(Theme::body(10));
    p.setPen(Theme::color(Theme::textFaint, this));
    p.drawText(QRectF(left, top + nameM.height(), textW, subM.height()), Qt::AlignLeft | Qt::AlignVCenter,
               subM.elidedText(subtitle(), Qt::ElideRight, int(textW)));
  } else {
    p.setFont(Theme::body(12));
    p.setPen(Theme::color(Theme::text, this));
    p.drawText(QRectF(left, row.top(), textW, row.height()), Qt::AlignLeft | Qt::AlignVCenter, title());
  }
}
