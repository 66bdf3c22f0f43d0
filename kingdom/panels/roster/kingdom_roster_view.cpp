/*
 * Draws and drives the roster panel: real Qt widgets form the filter bar, while one custom-painted
 * widget holds all the rows. Input travels from a widget's signal to a model setter. The model's
 * changed signal then runs rebuild(), which writes the model's state back into the widgets and
 * makes the list fetch its people again. The list measures and paints with the same walk, so
 * scroll height, recorded row rectangles and pixels come from the same sums. Palette colours are
 * baked into style sheets and icons, so a palette change has to run restyle() and rebuild() again.
 */
#include "kingdom/panels/roster/kingdom_roster_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/ui/hot_spot.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "kingdom/forge/forge_choice_menu.h"
#include "kingdom/panels/archives_painter.h"

namespace {

// In logical pixels. A row is never lower than 44 + 2 * 9 = 62, and its text starts at x = 16 + 44
// + 12 = 72.
constexpr qreal kRowPadX = 16;
constexpr qreal kRowPadY = 9;
constexpr qreal kTile = 44;

// Keeps the alpha, as #AARRGGBB, which Qt style sheets understand. Plain name() would drop it and
// turn the soft borders and fills opaque.
QString hex(const QColor& c) { return c.name(QColor::HexArgb); }

}  // namespace

// The rows of `filtered`, or the empty state, painted from one walk.
class KingdomRosterList : public QWidget {
 public:
  KingdomRosterList(KingdomRosterModel& model, QWidget* parent) : QWidget(parent), model_(model) {}

  // Must run whenever the model's filtered set may have changed, as painting works from the cached
  // people_. The null painter makes the walk a pure measurement. update() is still needed, because
  // new content can have the same height as the old.
  void relayout() {
    people_ = model_.filtered();
    // Rounded up, since minimum heights are whole pixels and rounding down would clip the bottom
    // edge.
    setMinimumHeight(int(std::ceil(walk(ArchivesPainter{nullptr, this}))));
    update();
  }

  // Results of the latest walk, measuring or painting. Each walk rewrites them, so they are valid
  // only once relayout() has run.
  QList<QRectF> rows;
  int dividers = 0;
  bool empty = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    walk(ArchivesPainter{&painter, this});
  }
  // Row heights do not depend on the width, but the recorded rectangles span it, so a resize walks
  // again. This does not feed back into itself: neither height that walk() returns is derived from
  // the widget's own height.
  void resizeEvent(QResizeEvent*) override { setMinimumHeight(int(std::ceil(walk(ArchivesPainter{nullptr, this})))); }

 private:
  // Returns the total height needed. Two rows of height h give 6 + h + 1 + h + 6 = 2h + 13. Every
  // step of y must happen with or without a painter, or the measured height and the painted rows
  // drift apart.
  qreal walk(const ArchivesPainter& p) {
    rows.clear();
    dividers = 0;
    empty = people_.isEmpty();
    if (empty) return emptyState(p);
    qreal y = 6;
    for (qsizetype i = 0; i < people_.size(); ++i) {
      // The line goes before each row except the first, so n rows have n - 1 dividers and none
      // trails the last one.
      if (i > 0) {
        if (p.painter) p.painter->fillRect(QRectF(66, y, width() - 66, 1), p.colour(Theme::border, 0.18));
        ++dividers;
        y += 1;
      }
      // One rectangle is added per person in order, so rows[i] belongs to people_[i]. It covers
      // the full width, padding included.
      const qreal h = row(p, model_.row(people_.at(i)), y);
      rows.append(QRectF(0, y, width(), h));
      y += h;
    }
    return y + 6;
  }

  // Centres a 34 px symbol, a 10 px gap and one text line. With a 16 px line the block is 60, so
  // in a 300 px widget the symbol starts at 120 and the text at 164. The returned height is the
  // bare block, not the centred extent, which lets the widget shrink again.
  qreal emptyState(const ArchivesPainter& p) {
    const QFont font = Theme::body(13);
    const qreal block = 34 + 10 + ArchivesPainter::height(font);
    // Clamped so that in a widget shorter than the block the symbol stays at the top edge instead
    // of starting above it.
    const qreal top = std::max<qreal>(0, (height() - block) / 2);
    p.symbol(QRectF(width() / 2.0 - 17, top, 34, 34), model_.emptySymbol(), p.colour(Theme::textFaint));
    p.line(QRectF(0, top + 44, width(), ArchivesPainter::height(font)), model_.emptyText(), font,
           p.colour(Theme::textDim), Qt::AlignHCenter);
    return block;
  }

  // Returns the row's height and draws only when there is a painter. The height depends on the
  // fonts and on whether there is a guild line, not on the texts, so a long name never makes a row
  // taller.
  qreal row(const ArchivesPainter& p, const KingdomRosterRow::Row& r, qreal top) {
    const QFont nameFont = Theme::body(13, true);
    const QFont subFont = Theme::body(11, r.sublineEmphasised);
    const QFont smallBold = Theme::body(9, true);
    const QFont small = Theme::body(9);
    const qreal left = kRowPadX + kTile + 12;
    const qreal width = this->width() - left - kRowPadX;
    // This sum has to mirror the steps of y below: name + 4, subline + 4, an optional guild line +
    // 4, then tier line + 3 and the 5 px bar. With line heights 16, 13 and 11 it is 56, or 73 with
    // a guild, giving a row of 91. Change a gap in one place and it must change in the other.
    qreal text = ArchivesPainter::height(nameFont) + 4 + ArchivesPainter::height(subFont) + 4 +
                 ArchivesPainter::height(smallBold) + 3 + 5;
    if (r.guild) text += ArchivesPainter::height(smallBold) + 2 + 4;
    const qreal content = std::max(kTile, text);
    const qreal height = content + 2 * kRowPadY;
    if (!p.painter) return height;

    const QRectF tile(kRowPadX, top + (height - kTile) / 2, kTile, kTile);
    p.box(tile, 10, p.colour(Theme::cardElevated), p.colour(Theme::border), 1.5);
    p.sprite(tile.adjusted(3, 3, -3, -3), r.avatarAsset, QStringLiteral("🧙"));

    // Centred separately from the tile, so whichever of the two is lower sits in the middle of the
    // other.
    qreal y = top + (height - text) / 2;
    const QSizeF pill = ArchivesPainter::pillSize(r.role.text, smallBold, 5, 1);
    const qreal nameLine = ArchivesPainter::height(nameFont);
    // The role pill keeps its full size and the name gives way. With 300 px and a 50 px pill the
    // name gets at most 244; a name measuring 100 takes 101 and the pill follows 6 px later. The
    // extra pixel is slack for rounding.
    const qreal nameWidth = std::min(QFontMetricsF(nameFont).horizontalAdvance(r.name) + 1, width - pill.width() - 6);
    p.line(QRectF(left, y, nameWidth, nameLine), r.name, nameFont, p.colour(Theme::text));
    p.pill(QPointF(left + nameWidth + 6, y + (nameLine - pill.height()) / 2), r.role.text, smallBold,
           p.colour(r.role.textColor), p.colour(r.role.fill, r.role.fillOpacity), 5, 1);
    y += nameLine + 4;
    p.line(QRectF(left, y, width, ArchivesPainter::height(subFont)), r.subline, subFont,
           p.colour(r.sublineEmphasised ? Theme::amber : Theme::textDim));
    y += ArchivesPainter::height(subFont) + 4;
    if (r.guild) {
      const QSizeF member = ArchivesPainter::pillSize(r.guild->memberText, smallBold, 5, 1);
      // The pill size already counts 5 px of padding on both sides; the added 11 is the 8 px
      // shield and a 3 px gap. Hence the text starts at 5 + 8 + 3 = 16 and is the pill's width
      // less 10, leaving 5 px on the right.
      const QRectF capsule(QPointF(left, y), QSizeF(member.width() + 11, member.height()));
      p.box(capsule, capsule.height() / 2, p.colour(Theme::primary, 0.16));
      p.symbol(QRectF(left + 5, y + (capsule.height() - 8) / 2, 8, 8), QStringLiteral("shield.lefthalf.filled"),
               p.colour(Theme::primary));
      p.line(QRectF(left + 16, y + 1, member.width() - 10, member.height() - 2), r.guild->memberText, smallBold,
             p.colour(Theme::primary));
      if (r.guild->levelText)
        p.pill(QPointF(capsule.right() + 6, y), *r.guild->levelText, smallBold, p.colour(Theme::amber),
               p.colour(Theme::amber, 0.16), 5, 1);
      y += capsule.height() + 4;
    }
    const KingdomRosterRow::ReputationBar& bar = r.reputation;
    const QColor tier = p.colour(bar.tierColor);
    const qreal head = ArchivesPainter::height(smallBold);
    // A copy, so the letter spacing affects the tier name alone and not the figures measured and
    // drawn in smallBold.
    QFont tracked = smallBold;
    tracked.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    p.line(QRectF(left, y, width / 2, head), bar.tierName, tracked, tier);
    // At the top tier the figures are bold, tier-coloured and measured, because the crown sits 3
    // px to the left of their first character. Otherwise they are right-aligned in the right half
    // and need no measuring.
    if (bar.topTier) {
      const qreal w = QFontMetricsF(smallBold).horizontalAdvance(bar.figures) + 1;
      p.line(QRectF(left + width - w, y, w, head), bar.figures, smallBold, tier, Qt::AlignRight);
      p.symbol(QRectF(left + width - w - 13, y + (head - 10) / 2, 10, 10), QStringLiteral("crown.fill"), tier);
    } else {
      p.line(QRectF(left + width / 2, y, width / 2, head), bar.figures, small, p.colour(Theme::textFaint),
             Qt::AlignRight);
    }
    y += head + 3;
    const QRectF track(left, y, width, 5);
    p.box(track, 2.5, p.colour(Theme::card));
    // The gradient spans the whole track, not the filled part, so a bar at one half stops at the
    // middle shade and the full tier colour is reached only at the far end.
    QLinearGradient gradient(track.topLeft(), track.topRight());
    gradient.setColorAt(0, tier.lighter(115));
    gradient.setColorAt(1, tier);
    p.box(QRectF(track.topLeft(), QSizeF(std::max(3.0, track.width() * bar.fill), 5)), 2.5, QColor());
    if (p.painter) {
      QPainterPath path;
      // At least 3 px wide, so zero progress still shows a stub: a 300 px track gives 150 at 0.5
      // and 3 at 0. There is no upper clamp, so bar.fill has to stay at or below 1 to remain
      // inside the track.
      path.addRoundedRect(QRectF(track.topLeft(), QSizeF(std::max(3.0, track.width() * bar.fill), 5)), 2.5, 2.5);
      p.painter->fillPath(path, gradient);
    }
    // Drawn last so that the outline lies over the end of the fill.
    p.box(track, 2.5, QColor(), p.colour(Theme::border, 0.5), 1);
    return height;
  }

  KingdomRosterModel& model_;
  // Cached so that a repaint does not filter and sort again; the row contents are still asked of
  // the model on each walk.
  QList<Inhabitant> people_;
};

// Builds all widgets, then connects them, then styles and fills them. restyle() and rebuild() use
// almost every member set here, so they have to stay at the end.
KingdomRosterView::KingdomRosterView(KingdomRosterModel* model, bool embedded, QWidget* parent)
    : QWidget(parent), model_(model), embedded_(embedded) {
  // The model must be non-null and allocated with new, since the view deletes it along with its
  // other children.
  model_->setParent(this);
  auto* column = new QVBoxLayout(this);
  // The standalone form leaves 16 + 34 + 12 = 62 px free at the top. No widget but the close
  // button lies there; paintEvent() draws the rest.
  column->setContentsMargins(0, embedded ? 0 : kHeaderHeight, 0, 0);
  column->setSpacing(0);
  if (!embedded) {
    setFixedSize(KingdomRosterModel::kWidth, KingdomRosterModel::kHeight);
    close_ = new HotSpot(QStringLiteral("roster-close"), this);
    close_->setToolTip(KingdomRosterModel::closeLabel());
    close_->setAccessibleName(KingdomRosterModel::closeLabel());
    close_->setCursor(Qt::PointingHandCursor);
    // Relies on the fixed size set above, because width() is read at once. At 460 wide the button
    // lies at x = 418, y = 20, so its centre is at y = 33, level with the 34 px tile that starts
    // at 16.
    close_->setGeometry(width() - 16 - 26, 16 + 4, 26, 26);
    // dismiss is looked up at click time, so it can be assigned or replaced after construction.
    close_->onClick = [this] {
      if (dismiss) {
        dismiss();
      } else {
        window()->close();
      }
    };
  }

  filters_ = new QWidget(this);
  auto* bar = new QVBoxLayout(filters_);
  bar->setContentsMargins(16, 0, 16, 12);
  bar->setSpacing(10);

  auto* field = new QWidget(filters_);
  field->setObjectName(QStringLiteral("roster-search-box"));
  auto* fieldRow = new QHBoxLayout(field);
  fieldRow->setContentsMargins(10, 8, 10, 8);
  fieldRow->setSpacing(8);
  auto* glass = new QToolButton(field);
  glass->setObjectName(QStringLiteral("roster-search-glass"));
  // Disabled because it only carries an icon and must not take clicks or focus.
  glass->setEnabled(false);
  search_ = new QLineEdit(field);
  search_->setObjectName(QStringLiteral("roster-search"));
  search_->setPlaceholderText(KingdomRosterModel::searchPlaceholder());
  search_->setFrame(false);
  search_->setFont(Theme::body(13));
  clear_ = new QToolButton(field);
  clear_->setObjectName(QStringLiteral("roster-search-clear"));
  clear_->setCursor(Qt::PointingHandCursor);
  clear_->hide();
  fieldRow->addWidget(glass);
  fieldRow->addWidget(search_, 1);
  fieldRow->addWidget(clear_);
  bar->addWidget(field);

  auto* teamRow = new QHBoxLayout();
  teamRow->setSpacing(8);
  teams_ = new ForgeMenuLabel({12, Theme::textFaint, Theme::body(12), 7, Theme::textDim}, filters_);
  teams_->setObjectName(QStringLiteral("roster-team-filter"));
  teams_->setAccessibleName(KingdomRosterModel::teamFilterLabel());
  sort_ = new QToolButton(filters_);
  sort_->setObjectName(QStringLiteral("roster-sort-toggle"));
  sort_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  sort_->setFont(Theme::body(11, true));
  sort_->setCursor(Qt::PointingHandCursor);
  teamRow->addWidget(teams_);
  // The stretch pushes the sort toggle to the right edge, and the fixed spacing keeps a gap when a
  // long team name uses up the stretch.
  teamRow->addStretch(1);
  teamRow->addSpacing(8);
  teamRow->addWidget(sort_);
  bar->addLayout(teamRow);

  auto* kindRow = new QHBoxLayout();
  kindRow->setSpacing(0);
  kinds_.setExclusive(true);
  for (KingdomRosterModel::KindFilter filter : KingdomRosterModel::kindFilters()) {
    auto* segment = new QToolButton(filters_);
    segment->setObjectName(QStringLiteral("roster-kind"));
    segment->setText(KingdomRosterModel::kindLabel(filter));
    segment->setCheckable(true);
    segment->setFont(Theme::body(11));
    segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    segment->setChecked(filter == model_->kindFilter());
    // The button's id is the enum value itself. The click handler casts it back and rebuild()
    // finds the segment to check by it, so both depend on this numbering.
    kinds_.addButton(segment, int(filter));
    kindRow->addWidget(segment);
  }
  bar->addLayout(kindRow);
  column->addWidget(filters_);

  auto* rule = new QWidget(this);
  rule->setObjectName(QStringLiteral("roster-rule"));
  rule->setFixedHeight(1);
  column->addWidget(rule);

  list_ = new KingdomRosterList(*model_, this);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The list is stretched to the viewport but never below its minimum height. That is why
  // relayout() sets a minimum: tall lists scroll, and a short or empty one fills the viewport,
  // where the empty state can centre itself.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setWidget(list_);
  column->addWidget(scroll_, 1);

  connect(search_, &QLineEdit::textChanged, model_, &KingdomRosterModel::setSearch);
  // Clears the field rather than the model; textChanged then carries the empty string to setSearch
  // like any typed edit.
  connect(clear_, &QToolButton::clicked, this, [this] { search_->clear(); });
  connect(sort_, &QToolButton::clicked, model_, &KingdomRosterModel::toggleSortMode);
  // idClicked comes from user clicks only, so the setChecked() call in rebuild() does not come
  // back here.
  connect(&kinds_, &QButtonGroup::idClicked, this,
          [this](int id) { model_->setKindFilter(KingdomRosterModel::KindFilter(id)); });
  connect(model_, &KingdomRosterModel::changed, this, &KingdomRosterView::rebuild);
  restyle();
  rebuild();
}

// The cast holds because the constructor puts nothing but QToolButtons into the group. They come
// in the order they were added, that of kindFilters().
QList<QToolButton*> KingdomRosterView::kindButtons() const {
  QList<QToolButton*> out;
  for (QAbstractButton* b : kinds_.buttons()) out.append(static_cast<QToolButton*>(b));
  return out;
}

QList<QRectF> KingdomRosterView::rowRects() const { return list_->rows; }
int KingdomRosterView::dividerCount() const { return list_->dividers; }
bool KingdomRosterView::showsEmptyState() const { return list_->empty; }

// Brings every widget in line with the model. It runs on each change, including those the widgets
// caused themselves, so it must not set off another change when nothing differs.
void KingdomRosterView::rebuild() {
  // While the user types, the texts already match and the field is left alone. Setting it anyway
  // would move the cursor to the end of the text.
  if (search_->text() != model_->search()) search_->setText(model_->search());
  clear_->setVisible(model_->showsClearButton());

  // The menu: all teams, then the store's teams in order; the choice kept by id.
  QString title = KingdomRosterModel::allTeamsLabel();
  for (const LinearTeamContext& team : model_->teams())
    if (model_->selectedTeamID() == team.id) title = team.name;
  teams_->set(QStringLiteral("person.2.badge.gearshape"), title, [this] {
    const std::optional<QString> selected = model_->selectedTeamID();
    // A selected id that is no longer among the teams counts as no choice: with "t9" selected and
    // only "t1" present, the all-teams entry gets the tick, in step with the title above. The
    // model's selection is not touched.
    const bool known = std::any_of(model_->teams().cbegin(), model_->teams().cend(),
                                   [&](const LinearTeamContext& team) { return selected == team.id; });
    QList<ForgeMenuChoice> choices{
        {KingdomRosterModel::allTeamsLabel(), !known, [this] { model_->setSelectedTeamID(std::nullopt); }}};
    // Each action copies the id, since the loop's team reference is gone by the time an entry is
    // picked.
    for (const LinearTeamContext& team : model_->teams())
      choices.append(
          {team.name, selected == team.id, [this, id = team.id] { model_->setSelectedTeamID(id); }});
    return choices;
  });

  const KingdomRosterModel::SortMode mode = model_->sortMode();
  const QColor tint = Theme::color(KingdomRosterModel::sortColor(mode), this);
  sort_->setText(KingdomRosterModel::sortLabel(mode));
  // Tint and pixel ratio are fixed in the pixmap, so the icon is made anew for each mode and each
  // palette.
  sort_->setIcon(IconCatalogue::pixmap(KingdomRosterModel::sortSymbol(mode), tint, 11, devicePixelRatioF()));
  sort_->setToolTip(KingdomRosterModel::sortHelp(mode));
  // Sets the colour only; background, border and padding still come from the sheet that restyle()
  // puts on the filter bar.
  sort_->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(hex(tint)));
  // button() gives null when the model's filter has no segment, and the checked one then stays as
  // it was.
  if (QAbstractButton* kind = kinds_.button(int(model_->kindFilter()))) kind->setChecked(true);
  list_->relayout();
  // The count in the standalone header is painted by the view itself, so it needs its own repaint
  // besides the list's.
  update();
}

void KingdomRosterView::restyle() {
  const QColor card = Theme::color(Theme::card, this);
  const QColor border = Theme::color(Theme::border, this);
  QColor faintBorder = border;
  faintBorder.setAlphaF(0.28);
  QColor rule = border;
  rule.setAlphaF(0.4);
  const QColor text = Theme::color(Theme::text, this);
  const QColor dim = Theme::color(Theme::textDim, this);
  const QColor faint = Theme::color(Theme::textFaint, this);
  const QColor primary = Theme::color(Theme::primary, this);
  QColor primarySoft = primary;
  primarySoft.setAlphaF(0.18);
  // The numbered places follow the order of the arguments: card, faint border, text, dim, primary,
  // soft primary. The id selectors outrank the plain QToolButton rule, which is how the toggle and
  // the segments keep a border while the two search icons have none.
  filters_->setStyleSheet(
      QStringLiteral("#roster-search-box { background: %1; border: 1px solid %2; border-radius: 9px; }"
                     "QLineEdit { background: transparent; color: %3; border: none; }"
                     "QToolButton { border: none; background: transparent; }"
                     "#roster-sort-toggle { background: %1; border: 1px solid %2; border-radius: 8px;"
                     " padding: 6px 9px; }"
                     "#roster-kind { background: %1; color: %4; border: 1px solid %2; padding: 4px; }"
                     "#roster-kind:checked { background: %6; color: %5; border-color: %5; }")
          .arg(hex(card), hex(faintBorder), hex(text), hex(dim), hex(primary), hex(primarySoft)));
  // Looked up by object name and used directly, here and for the glass below, so the names must
  // match those set in the constructor.
  findChild<QWidget*>(QStringLiteral("roster-rule"))->setStyleSheet(QStringLiteral("background: %1;").arg(hex(rule)));
  const qreal ratio = devicePixelRatioF();
  findChild<QToolButton*>(QStringLiteral("roster-search-glass"))
      ->setIcon(IconCatalogue::pixmap(QStringLiteral("magnifyingglass"), faint, 12, ratio));
  clear_->setIcon(IconCatalogue::pixmap(QStringLiteral("xmark.circle.fill"), faint, 12, ratio));
}

// rebuild() follows restyle() because the sort toggle's tint and icon are made there.
void KingdomRosterView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) {
    restyle();
    rebuild();
  }
}

// Both forms get the base fill. The header needs close_, which is null when embedded, so the early
// return must come before it.
void KingdomRosterView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ArchivesPainter p{&painter, this};
  painter.fillRect(rect(), p.colour(Theme::base));
  if (embedded_) return;
  const QRectF tile(16, 16, 34, 34);
  p.box(tile, 9, p.colour(Theme::cardElevated), p.colour(Theme::border), 1.5);
  p.symbol(tile.adjusted(8, 8, -8, -8), QStringLiteral("person.3.fill"), p.colour(Theme::primaryBright));
  const QFont titleFont = Theme::display(19);
  const QFont countFont = Theme::body(11);
  const qreal title = ArchivesPainter::height(titleFont);
  const qreal count = ArchivesPainter::height(countFont);
  const qreal left = tile.right() + 11;
  // The text runs from 11 px after the tile to 11 px before the button: from x = 61 to 407 at a
  // width of 460, which is 346 px.
  const qreal textWidth = close_->geometry().left() - 11 - left;
  // Centres the two lines, 1 px apart, on the tile's middle at y = 33; line heights of 24 and 14
  // put the top at 13.5.
  const qreal top = tile.center().y() - (title + 1 + count) / 2;
  p.line(QRectF(left, top, textWidth, title), KingdomRosterModel::title(), titleFont, p.colour(Theme::text));
  p.line(QRectF(left, top + title + 1, textWidth, count), model_->countLabel(), countFont, p.colour(Theme::textDim));
  // Taken from the button's own geometry, so the drawn box and the clickable area cannot part. The
  // 7 px inset leaves a 12 px glyph.
  const QRectF close = close_->geometry();
  p.box(close, 7, p.colour(Theme::card));
  p.symbol(close.adjusted(7, 7, -7, -7), QStringLiteral("xmark"), p.colour(Theme::textDim));
}
