#include "kingdom/week/kingdom_week_calendar_banner.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "app/ui/eased_value.h"
#include "app/ui/hot_spot.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/mixed_color.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/week/kingdom_week_paint.h"

namespace {

// Row pieces in order: prev, today, next, title, three pills, three scope
// segments, set menu, sources, and the month's week view when it has one.
enum Piece { prev, today, next, title, pill1, pill2, pill3, scope1, scope2, scope3, setMenu, sources, weekView };

constexpr qreal kRowHeight = 26;
constexpr qreal kItemGap = 9;
constexpr Spring kScopeSpring{0.16, 0.85};

qreal textWidth(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }

}  // namespace

KingdomWeekCalendarBanner::KingdomWeekCalendarBanner(Period period, AnimationTick* tick, QWidget* parent)
    : QWidget(parent), period_(period), scopeShift_(new EasedValue(tick, kScopeSpring, 1, this)) {
  connect(scopeShift_, &EasedValue::moved, this, [this] {
    picture_.invalidate();
    update();
  });
  const QString prefix = period == Period::week ? QStringLiteral("week-") : QStringLiteral("month-");
  const bool week = period == Period::week;
  const struct {
    QString name;
    QString help;
  } spots[] = {
      {prefix + "calendar-prev", localized(week ? "Semaine précédente" : "Mois précédent")},
      {prefix + "calendar-today", {}},
      {prefix + "calendar-next", localized(week ? "Semaine suivante" : "Mois suivant")},
      {prefix + "scope-all", localized("Toutes les quêtes")},
      {prefix + "scope-personal", localized("Perso")},
      {prefix + "scope-professional", localized("Pro")},
      {prefix + "calendar-sets", localized("Portée des calendriers")},
      {prefix + "calendar-sources", localized("Afficher et filtrer les calendriers sources")},
      {prefix + "calendar-week-view", localized("Revenir à la Semaine vivante")},
  };
  for (const auto& entry : spots) {
    auto* spot = new HotSpot(entry.name, this);
    spot->setToolTip(entry.help);
    spot->setCursor(Qt::PointingHandCursor);
    spots_.append(spot);
  }
  spots_[0]->onClick = [this] {
    if (onPrevious) onPrevious();
  };
  spots_[1]->onClick = [this] {
    if (onToday) onToday();
  };
  spots_[2]->onClick = [this] {
    if (onNext) onNext();
  };
  const QList<KingdomWeekCalendarScope> scopes = KingdomWeekCalendarScopes::allCases();
  for (int i = 0; i < 3; ++i) {
    spots_[3 + i]->onClick = [this, scope = scopes[i]] {
      if (onSelectScope) onSelectScope(scope);
    };
  }
  spots_[6]->onClick = [this] { openSetMenu(); };
  sourcesSpot_ = spots_[7];
  sourcesSpot_->onClick = [this] {
    if (onToggleSources) onToggleSources();
  };
  spots_[8]->onClick = [this] {
    if (onSwitchToWeek) onSwitchToWeek();
  };
  spots_[8]->hide();
}

bool KingdomWeekCalendarBanner::showsWeekView() const { return period_ == Period::month && onSwitchToWeek; }

void KingdomWeekCalendarBanner::setContent(const QString& title, const KingdomWeekCalendarMapModel& model,
                                           KingdomWeekCalendarScope scope) {
  picture_.invalidate();
  title_ = title;
  stats_ = KingdomWeekCalendarBannerModel::stats(model, scope);
  if (hasContent_ && scope != scope_) {
    // From where the old segment is drawn now: a pick during the pass
    // starts again from the segment it left.
    fromScope_ = scope_;
    scopeShift_->jumpTo(0);
    scopeShift_->moveTo(1);
  }
  hasContent_ = true;
  scope_ = scope;
  sets_ = model.calendarSets;
  activeSetID_ = model.activeSetID;
  updateGeometry();
  relayout();
  update();
}

double KingdomWeekCalendarBanner::scopeSelection(KingdomWeekCalendarScope scope) const {
  const double shift = scopeShift_->value();
  if (scope == scope_) return shift;
  return scope == fromScope_ && scopeShift_->moving() ? 1 - shift : 0;
}

KingdomWeekCalendarBannerModel::SetMenuLabel KingdomWeekCalendarBanner::setLabel() const {
  return KingdomWeekCalendarBannerModel::setMenuLabel(sets_, activeSetID_);
}

QList<QRectF> KingdomWeekCalendarBanner::pieces() const {
  const QFont bold = Theme::body(11, true);
  const QString scopeLabel[3] = {
      period_ == Period::week ? localized(KingdomWeekCalendarScopes::label(KingdomWeekCalendarScope::all))
                              : KingdomWeekCalendarScopes::label(KingdomWeekCalendarScope::all),
      localized("Perso"), localized("Pro")};
  const auto label = setLabel();
  QList<qreal> widths = {26,
                         20 + textWidth(bold, localized("Aujourd'hui")),
                         26,
                         8 + textWidth(Theme::display(period_ == Period::week ? 19 : 21), title_),
                         14 + 13 + textWidth(Theme::num(10), stats_.questCount),
                         14 + 13 + textWidth(Theme::num(10), stats_.personalTime),
                         14 + 13 + textWidth(Theme::num(10), stats_.professionalTime)};
  for (const QString& text : scopeLabel) widths.append(18 + 14 + textWidth(bold, text));
  widths.append(18 + 16 + textWidth(bold, label.name) + 12);
  widths.append(KingdomWeekPaint::chipWidth(localized("Sources"), true));
  if (showsWeekView()) widths.append(KingdomWeekPaint::chipWidth(localized("Vue semaine"), true));
  qreal total = 24;
  for (int i = 0; i < widths.size(); ++i) total += widths[i] + (i + 1 < widths.size() ? kItemGap : 0);
  total += 4 - 2 * kItemGap;  // the scope picker's segments sit 3 apart inside its 2-point pad
  const qreal left = std::max<qreal>(0, (width() - total) / 2);
  QList<QRectF> rects;
  qreal x = left + 12;
  for (int i = 0; i < widths.size(); ++i) {
    const bool segment = i >= scope1 && i <= scope3;
    const qreal h = segment ? 22 : (i >= pill1 && i <= pill3 ? 20 : kRowHeight);
    if (i == scope1) x += 2;
    rects.append(QRectF(x, 7 + (kRowHeight - h) / 2, widths[i], h));
    x += widths[i] + (i >= scope1 && i < scope3 ? 3 : kItemGap);
    if (i == scope3) x += 2 - kItemGap + kItemGap;
  }
  return rects;
}

QSize KingdomWeekCalendarBanner::sizeHint() const {
  const QList<QRectF> rects = pieces();
  const qreal width = rects.isEmpty() ? 0 : rects.last().right() - rects.first().left() + 24;
  return {int(std::ceil(width)), int(kRowHeight + 14)};
}

void KingdomWeekCalendarBanner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void KingdomWeekCalendarBanner::relayout() {
  const QList<QRectF> rects = pieces();
  const int map[] = {prev, today, next, scope1, scope2, scope3, setMenu, sources, weekView};
  for (int i = 0; i < spots_.size(); ++i) {
    if (map[i] < rects.size()) spots_[i]->setGeometry(rects[map[i]].toRect());
  }
  spots_[8]->setVisible(showsWeekView());
}

QList<ChoiceList::Section> KingdomWeekCalendarBanner::setMenuSections() {
  QList<ChoiceList::Section> sections{{}};
  const QList<KingdomWeekCalendarBannerModel::SetMenuItem> items =
      KingdomWeekCalendarBannerModel::setMenuItems(sets_, activeSetID_);
  for (int i = 0; i < items.size(); ++i) {
    const KingdomWeekCalendarBannerModel::SetMenuItem& item = items[i];
    if (i == 1) sections.append(ChoiceList::Section{});
    sections.last().choices.append({item.title,
                                    [this, id = item.setID] {
                                      if (onActivateSet) onActivateSet(id);
                                    },
                                    item.checked ? QStringLiteral("checkmark") : QString()});
  }
  return sections;
}

ChoiceList* KingdomWeekCalendarBanner::openSetMenu() {
  return ChoiceList::popOver(spots_[6], setMenuSections());
}

void KingdomWeekCalendarBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  picture_.paint(painter, this, [this](QPainter& picture) { paintPicture(picture); });
}

void KingdomWeekCalendarBanner::paintPicture(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  const QList<QRectF> rects = pieces();
  const QRectF plateRect(rects.first().left() - 12, 0.75, rects.last().right() - rects.first().left() + 24,
                         kRowHeight + 14 - 1.5);
  const QColor border = Theme::color(Theme::border, this);
  const QColor text = Theme::color(Theme::text, this);
  const QColor amber = Theme::color(Theme::amber, this);
  const QColor raised = KingdomWeekPaint::faded(Theme::color(Theme::cardElevated, this), 0.92);
  KingdomWeekPaint::plate(painter, plateRect, 10, KingdomWeekPaint::faded(Theme::color(Theme::card, this), 0.92), border, 1.5);
  KingdomWeekPaint::plate(painter, plateRect.adjusted(2, 2, -2, -2), 8, Qt::transparent,
                          KingdomWeekPaint::faded(Theme::color(Theme::glow, this), 0.14), 1);

  for (const int chevron : {prev, next}) {
    KingdomWeekPaint::plate(painter, rects[chevron], 6, raised, border, 1);
    IconCatalogue::paint(painter, rects[chevron].adjusted(8, 8, -8, -8),
                         chevron == prev ? QStringLiteral("chevron.left") : QStringLiteral("chevron.right"), text);
  }
  KingdomWeekPaint::plate(painter, rects[today], 6, raised, border, 1);
  painter.setFont(Theme::body(11, true));
  painter.setPen(amber);
  painter.drawText(rects[today], Qt::AlignCenter, localized("Aujourd'hui"));

  painter.setFont(Theme::display(period_ == Period::week ? 19 : 21));
  painter.setPen(text);
  painter.drawText(rects[title].adjusted(4, -6, -4, 6), Qt::AlignVCenter | Qt::AlignLeft, title_);

  const struct {
    int piece;
    const char* symbol;
    QString text;
    QColor tint;
  } pills[] = {
      {pill1, "calendar", stats_.questCount, amber},
      {pill2, "house.fill", stats_.personalTime,
       Theme::color(KingdomWeekCalendarScopes::kPersonalGreen, this)},
      {pill3, "briefcase.fill", stats_.professionalTime, Theme::color(Theme::primaryBright, this)},
  };
  for (const auto& pill : pills) {
    const QRectF r = rects[pill.piece];
    KingdomWeekPaint::plate(painter, r, 6, KingdomWeekPaint::faded(Theme::color(Theme::card, this), 0.85), KingdomWeekPaint::faded(pill.tint, 0.4), 1);
    IconCatalogue::paint(painter, QRectF(r.left() + 7, r.center().y() - 4.5, 9, 9), QString::fromLatin1(pill.symbol),
                         pill.tint);
    painter.setFont(Theme::num(10));
    painter.setPen(text);
    painter.drawText(r.adjusted(20, 0, -7, 0), Qt::AlignVCenter | Qt::AlignLeft, pill.text);
  }

  const QRectF picker = rects[scope1].united(rects[scope3]).adjusted(-2, -2, 2, 2);
  KingdomWeekPaint::plate(painter, picker, 7, KingdomWeekPaint::faded(Theme::color(Theme::card, this), 0.85), border, 1);
  const QList<KingdomWeekCalendarScope> scopes = KingdomWeekCalendarScopes::allCases();
  for (int i = 0; i < 3; ++i) {
    const KingdomWeekCalendarScope scope = scopes[i];
    const QRectF r = rects[scope1 + i];
    const QColor tint = Theme::color(KingdomWeekCalendarScopes::tint(scope), this);
    const double selected = std::clamp(scopeSelection(scope), 0.0, 1.0);
    if (selected > 0) KingdomWeekPaint::plate(painter, r, 5, KingdomWeekPaint::faded(tint, selected), Qt::transparent, 0);
    const QColor accent = Theme::color(Theme::onAccentText, this);
    const QColor foreground = mixedColor(tint, accent, selected);
    IconCatalogue::paint(painter, QRectF(r.left() + 9, r.center().y() - 4.5, 9, 9),
                         KingdomWeekCalendarScopes::symbolName(scope), foreground);
    const QString label = scope == KingdomWeekCalendarScope::all && period_ == Period::month
                              ? KingdomWeekCalendarScopes::label(scope)
                              : localized(KingdomWeekCalendarScopes::label(scope));
    painter.setFont(Theme::body(11, true));
    painter.setPen(foreground);
    painter.drawText(r.adjusted(23, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
  }

  const QRectF menu = rects[setMenu];
  KingdomWeekPaint::plate(painter, menu, 6, raised, border, 1);
  const auto label = setLabel();
  QFont emoji = painter.font();
  emoji.setPixelSize(11);
  painter.setFont(emoji);
  KingdomWeekPaint::textPicture(painter, QRectF(menu.left() + 9, menu.top(), 14, menu.height()), Qt::AlignCenter,
                                label.emoji);
  painter.setFont(Theme::body(11, true));
  painter.setPen(amber);
  painter.drawText(menu.adjusted(27, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft, label.name);
  IconCatalogue::paint(painter, QRectF(menu.right() - 16, menu.center().y() - 3.5, 7, 7),
                       QStringLiteral("chevron.down"), amber);

  KingdomWeekPaint::chip(painter, rects[sources], QStringLiteral("circle.grid.2x2.fill"), localized("Sources"),
                         Theme::color(Theme::textDim, this), this);
  if (showsWeekView()) {
    KingdomWeekPaint::chip(painter, rects[weekView], QStringLiteral("calendar.day.timeline.left"),
                           localized("Vue semaine"), amber, this);
  }
}
