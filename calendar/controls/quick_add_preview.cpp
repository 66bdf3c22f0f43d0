/*
 * Draws the card that previews a quick-add sentence: a title or a hint that something is still
 * needed, detail rows, a conflict badge and a key hint. setContent compares the new parse with
 * what is shown and sets eased values in motion, and followRows keeps departing rows in entries_
 * until they have faded. Their moved signals lead to a new size and a repaint, so sizeHint and
 * paintEvent read the same animated values and have to add up the same heights.
 */
#include "calendar/controls/quick_add_preview.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "calendar/controls/control_card.h"
#include "calendar/controls/rolling_text.h"

namespace {

constexpr int kPad = 12;
constexpr int kSpacing = 8;
constexpr int kRowHeight = 18;
// How far a new row comes from, to the leading side.
constexpr qreal kRowSlide = 24;

const Spring& cardSpring() {
  static const Spring spring{0.34, 0.82};
  return spring;
}

// These three heights come from the font metrics and serve both sizeHint and paintEvent; a height
// worked out separately in one of them would leave the card too tall or cut off.
int titleHeight() { return QFontMetrics(Theme::body(14, true)).height(); }
int hintHeight() { return 2 + QFontMetrics(Theme::body(10)).height(); }
int badgeHeight() { return 5 + QFontMetrics(Theme::body(11, true)).height() + 5; }

}  // namespace

QuickAddPreview::QuickAddPreview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("quick-add-preview"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void QuickAddPreview::setAnimationTick(AnimationTick* tick) {
  tick_ = tick;
  // Eased values are made as direct children of the widget, which is how those that exist already
  // are found; later ones take tick_ when they are constructed.
  for (EasedValue* value : findChildren<EasedValue*>(Qt::FindDirectChildrenOnly)) value->setTick(tick);
}

EasedValue* QuickAddPreview::cardValue(qreal value) {
  auto* eased = new EasedValue(tick_, cardSpring(), value, this);
  connect(eased, &EasedValue::moved, this, &QuickAddPreview::repaintMoved);
  return eased;
}

void QuickAddPreview::repaintMoved() {
  // The size policy is fixed and sizeHint depends on values in motion, so each step has to tell
  // the layout and resize the widget before it repaints.
  updateGeometry();
  adjustSize();
  update();
}

// 1 means the title has settled, which is also the answer when no title was ever replaced.
qreal QuickAddPreview::titleChange() const { return titleChange_ ? titleChange_->value() : 1; }
qreal QuickAddPreview::hintPresence() const { return hint_ ? hint_->value() : (title_ ? 0 : 1); }

void QuickAddPreview::setContent(const std::optional<ParsedEvent>& parsed,
                                 const std::optional<QString>& locationOverride,
                                 const std::optional<QString>& calendarName, const QList<DayEvent>& conflicts,
                                 const QDateTime& now, const QTimeZone& zone, const QLocale& locale) {
  const std::optional<QString> title = parsed ? std::optional(parsed->title) : std::nullopt;
  // Created at its target, so the first content appears without a fade; later calls animate
  // between title and hint.
  if (!hint_) hint_ = cardValue(title ? 0 : 1);
  hint_->moveTo(title ? 0 : 1);
  // Needs both an old and a new title. A title that appears or goes away is handled by the hint's
  // fade instead. The comparison has to come before title_ is overwritten below.
  if (title && title_ && *title != *title_) {
    // The new title comes in over the old one from where the old one stands.
    previousTitle_ = *title_;
    if (!titleChange_) titleChange_ = cardValue(1);
    // Restarts from 0 even when an earlier change is still running, then eases to the new title.
    titleChange_->jumpTo(0);
    titleChange_->moveTo(1);
  }
  title_ = title;
  rows_ = QuickAddPreviewRows::rows(parsed, locationOverride, now, zone, locale, calendarName);
  // Has to follow the assignment of rows_, which it compares with entries_.
  followRows();
  QStringList ids;
  for (const DayEvent& e : conflicts) ids.append(e.id);
  // The label gets the first conflict and the number of others: three conflicts pass the first one
  // and 2.
  conflict_ = parsed && !conflicts.isEmpty()
                  ? QuickAddPreviewRows::conflictLabel(conflicts.first(), conflicts.size() - 1, zone)
                  : QString();
  // conflict_ empties at once, but shownConflict_ keeps the last text so that the badge has
  // something to show while it fades out.
  if (!conflict_.isEmpty()) shownConflict_ = conflict_;
  if (!badge_) {
    // Starts at 0, unlike the hint, so a conflict present in the very first content still fades
    // in.
    badge_ = new EasedValue(tick_, cardSpring(), 0, this);
    connect(badge_, &EasedValue::moved, this, [this] {
      // Both conditions matter: the value is also 0 at the start of a fade in, when the text must
      // stay.
      if (!badge_->moving() && badge_->value() == 0) shownConflict_.clear();
      updateGeometry();
      adjustSize();
      update();
    });
  }
  badge_->moveTo(conflict_.isEmpty() ? 0 : 1);
  const QString signature = QuickAddPreviewRows::signature(parsed, rows_, ids);
  // Typing that changes nothing visible ends here without a new layout. Animations started above
  // do not depend on this, as their moved signals update the card themselves.
  if (signature == signature_) return;
  signature_ = signature;
  updateGeometry();
  adjustSize();
  update();
}

// Rebuilds entries_ from rows_ in three steps: find the entries whose id is gone, build the new
// order while reusing known entries, then put the departing ones back in. The presence pointer
// identifies an entry throughout, since it stays the same when the row's text changes.
void QuickAddPreview::followRows() {
  // A row known by its id keeps its entry; the others come in at their
  // place; the ones gone stay where they were until they have faded out.
  QList<Entry> next;
  QList<Entry> gone;
  for (const Entry& e : std::as_const(entries_)) {
    const bool kept = std::any_of(rows_.begin(), rows_.end(),
                                  [&e](const QuickAddPreviewRows::Row& r) { return r.id == e.row.id; });
    if (!kept) gone.append(e);
  }
  for (const QuickAddPreviewRows::Row& row : std::as_const(rows_)) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&row](const Entry& e) { return e.row.id == row.id; });
    if (it != entries_.end()) {
      // Takes the new row but keeps the running values. Leaving is set back to false, so a row
      // that returns while fading out rises again from the presence it had reached.
      Entry kept{row, it->presence, false, it->previous, it->change};
      if (it->row.text != row.text) {
        // The text changes in place, from the text it had.
        kept.previous = it->row.text;
        if (!kept.change) kept.change = cardValue(1);
        kept.change->jumpTo(0);
        kept.change->moveTo(1);
      }
      next.append(kept);
    } else {
      auto* presence = new EasedValue(tick_, cardSpring(), 0, this);
      // The lambda carries the pointer so that entryMoved can tell which entry has moved.
      connect(presence, &EasedValue::moved, this, [this, presence] { entryMoved(presence); });
      next.append({row, presence, false, {}, nullptr});
    }
  }
  for (Entry e : gone) {
    e.leaving = true;
    // After the row that stood before it, when it is still there.
    const qsizetype old = std::find_if(entries_.begin(), entries_.end(),
                                       [&e](const Entry& x) { return x.presence == e.presence; }) -
                          entries_.begin();
    qsizetype at = 0;
    // Walks back to the nearest earlier entry that is in the new list. With A, B, C shown and A,
    // X, C wanted, B finds A at 0 and goes in at 1, giving A, B, X, C. Neighbours that leave
    // together keep their order, because the first is already in next when the second looks for
    // it. With no such entry, the row goes to the top.
    for (qsizetype i = old - 1; i >= 0; --i) {
      const auto before = std::find_if(next.begin(), next.end(),
                                       [&](const Entry& x) { return x.presence == entries_.at(i).presence; });
      if (before != next.end()) {
        at = before - next.begin() + 1;
        break;
      }
    }
    next.insert(at, e);
  }
  // The loop below walks next and not entries_, because a moveTo that lands at once calls
  // entryMoved, which can remove from entries_.
  entries_ = next;
  // Moved after the list is in place: without motion a row lands (or goes)
  // at once, inside these calls.
  for (const Entry& e : next) e.presence->moveTo(e.leaving ? 0 : 1);
}

// Removes an entry once its fade out has come to rest at 0. The leaving flag is checked as well,
// so that a row at 0 that is due to come in is not dropped.
void QuickAddPreview::entryMoved(EasedValue* presence) {
  if (!presence->moving() && presence->value() == 0)
    for (qsizetype i = 0; i < entries_.size(); ++i)
      if (entries_.at(i).presence == presence && entries_.at(i).leaving) {
        if (EasedValue* change = entries_.at(i).change) change->deleteLater();
        entries_.removeAt(i);
        // deleteLater and not delete: this runs inside the value's own moved signal, and
        // followRows may still hold the pointer in its copy of the list.
        presence->deleteLater();
        break;
      }
  updateGeometry();
  adjustSize();
  update();
}

QList<QuickAddPreview::ShownRow> QuickAddPreview::shownRows() const {
  QList<ShownRow> out;
  for (const Entry& e : entries_)
    out.append({e.row, e.presence->value(), e.leaving, e.previous, e.change ? e.change->value() : 1});
  return out;
}

qreal QuickAddPreview::badgePresence() const { return badge_ ? badge_->value() : 0; }

// Adds up the heights in the same order as paintEvent. Without a title, one row for the hint takes
// the place of title, rule, rows and badge.
QSize QuickAddPreview::sizeHint() const {
  int h = kPad;
  if (title_) {
    h += titleHeight() + kSpacing + 1;
    qreal rows = 0;
    // A full row takes 8 + 18 = 26 pixels, so one at half presence takes 13. The sum stays
    // fractional and is rounded once, as in paintEvent, which keeps rounding errors from piling up
    // row by row.
    for (const Entry& e : entries_) rows += std::clamp<qreal>(e.presence->value(), 0, 1) * (kSpacing + kRowHeight);
    h += qRound(rows);
    if (!shownConflict_.isEmpty())
      h += qRound(std::clamp<qreal>(badgePresence(), 0, 1) * (kSpacing + badgeHeight()));
  } else {
    h += kRowHeight;
  }
  h += kSpacing + hintHeight() + kPad;
  return {cardWidth, h};
}

void QuickAddPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPainterPath shape = fillControlCard(p, this);
  strokeControlCard(p, this, shape);

  const int left = kPad;
  const int width = cardWidth - 2 * kPad;
  int y = kPad;
  // Draws one icon with its text at the current y, which it captures by reference and never
  // advances; the caller does that. The text starts at 12 + 16 + 8 = 36 pixels from the card's
  // left edge.
  const auto line = [&](const QString& icon, const QString& text, const QFont& font, const QColor& iconColour,
                        const QColor& textColour, int height, int iconSize) {
    IconCatalogue::paint(p, QRectF(left, y + (height - iconSize) / 2.0, 16, iconSize), icon, iconColour);
    p.setFont(font);
    p.setPen(textColour);
    const QFontMetrics fm(font);
    p.drawText(QRect(left + 16 + kSpacing, y, width - 16 - kSpacing, height),
               Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(text, Qt::ElideRight, width - 16 - kSpacing));
  };

  const qreal hint = std::clamp<qreal>(hintPresence(), 0, 1);
  const QColor faintText = Theme::color(Theme::textFaint, this);
  if (title_) {
    // A new title comes in over the old one; the request for a date that it
    // replaces fades out where it stood.
    const qreal change = std::clamp<qreal>(titleChange(), 0, 1);
    const QFont titleFont = Theme::body(14, true);
    const QColor titleColour = Theme::color(Theme::text, this);
    p.save();
    p.setOpacity(1 - hint);
    // While the title changes, this call draws just the icon, and the two texts are drawn below
    // with opacities of their own. At a change of 0.25 and no hint, the old title has 0.75 and the
    // new one 0.25.
    line(QStringLiteral("scroll.fill"), change < 1 ? QString() : *title_, titleFont,
         Theme::color(Theme::primary, this), titleColour, titleHeight(), 12);
    if (change < 1) {
      const QRect box(left + 16 + kSpacing, y, width - 16 - kSpacing, titleHeight());
      const QFontMetrics fm(titleFont);
      p.setFont(titleFont);
      p.setPen(titleColour);
      p.setOpacity((1 - hint) * (1 - change));
      p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(previousTitle_, Qt::ElideRight, box.width()));
      p.setOpacity((1 - hint) * change);
      p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(*title_, Qt::ElideRight, box.width()));
    }
    p.restore();
    // The hint fades over the title at the same y, so it takes no extra room while a title exists.
    if (hint > 0) {
      p.save();
      p.setOpacity(hint);
      line(QStringLiteral("clock.badge.questionmark"), QuickAddPreviewRows::incompleteHint(), Theme::body(12),
           faintText, faintText, kRowHeight, 12);
      p.restore();
    }
    y += titleHeight() + kSpacing;
    QColor rule = Theme::color(Theme::border, this);
    rule.setAlphaF(0.4f);
    p.fillRect(QRect(left, y, width, 1), rule);
    y += 1;
    qreal rowsTop = y;
    for (const Entry& e : entries_) {
      // The raw presence drives the slide and the clamped one the opacity and the height. At 0.5
      // an incoming row is half opaque and 12 pixels towards the leading side, which is the right
      // in a right-to-left layout.
      const qreal presence = e.presence->value();
      const qreal shown = std::clamp<qreal>(presence, 0, 1);
      if (shown <= 0) continue;
      y = qRound(rowsTop) + kSpacing;
      p.save();
      p.setOpacity(shown);
      // Coming in, the row slides from the leading edge; going, it only fades.
      if (!e.leaving) p.translate((presence - 1) * kRowSlide * (layoutDirection() == Qt::RightToLeft ? -1 : 1), 0);
      // The text is left empty here because paintRowText draws it, with the change from the
      // previous text.
      line(e.row.icon, QString(), Theme::body(12), Theme::color(Theme::primary, this),
           Theme::color(Theme::textDim, this), kRowHeight, 11);
      paintRowText(p, e, QRect(left + 16 + kSpacing, y, width - 16 - kSpacing, kRowHeight));
      p.restore();
      // Advances by the visible share of the row, so the rows below glide up or down instead of
      // jumping.
      rowsTop += shown * (kSpacing + kRowHeight);
    }
    y = qRound(rowsTop);
    if (const qreal badgeShown = std::clamp<qreal>(badgePresence(), 0, 1);
        !shownConflict_.isEmpty() && badgeShown > 0) {
      p.save();
      p.setOpacity(badgeShown);
      const int badgeTop = y;
      y += kSpacing;
      const QColor ember = Theme::color(Theme::ember, this);
      QPainterPath badge;
      // The inset of 0.75 is half the pen's width of 1.5, which keeps the outline inside the
      // badge's box.
      badge.addRoundedRect(QRectF(left + 0.75, y + 0.75, width - 1.5, badgeHeight() - 1.5), 8, 8);
      QColor wash = ember;
      wash.setAlphaF(0.12f);
      p.fillPath(badge, wash);
      p.setPen(QPen(ember, 1.5));
      p.drawPath(badge);
      const QFont font = Theme::body(11, true);
      IconCatalogue::paint(p, QRectF(left + 9, y + (badgeHeight() - 10) / 2.0, 10, 10),
                           QStringLiteral("exclamationmark.triangle.fill"), ember);
      p.setFont(font);
      p.setPen(ember);
      // The icon starts 9 pixels in, is 10 wide and has a gap of 7 after it; the text box ends 9
      // pixels before the right edge to match.
      const int textX = left + 9 + 10 + 7;
      p.drawText(QRect(textX, y, left + width - 9 - textX, badgeHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                 QFontMetrics(font).elidedText(shownConflict_, Qt::ElideRight, left + width - 9 - textX));
      p.restore();
      // It makes its room as it comes in.
      y = badgeTop + qRound(badgeShown * (kSpacing + badgeHeight()));
    }
  } else {
    p.save();
    p.setOpacity(hint);
    line(QStringLiteral("clock.badge.questionmark"), QuickAddPreviewRows::incompleteHint(), Theme::body(12),
         faintText, faintText, kRowHeight, 12);
    p.restore();
    y += kRowHeight;
  }
  // The extra 2 pixels are the ones hintHeight includes, so the bottom padding comes out as
  // sizeHint counted it.
  y += kSpacing + 2;
  const QColor faint = Theme::color(Theme::textFaint, this);
  const QFont hintFont = Theme::body(10);
  const int hintH = QFontMetrics(hintFont).height();
  IconCatalogue::paint(p, QRectF(left, y + (hintH - 9) / 2.0, 9, 9), QStringLiteral("return"), faint);
  p.setFont(hintFont);
  p.setPen(faint);
  p.drawText(QRect(left + 9 + 5, y, width - 14, hintH), Qt::AlignLeft | Qt::AlignVCenter,
             QuickAddPreviewRows::keyHint());
}

void QuickAddPreview::paintRowText(QPainter& p, const Entry& entry, const QRect& box) const {
  p.save();
  p.setFont(Theme::body(12));
  p.setPen(Theme::color(Theme::textDim, this));
  // A row whose text never changed has no change value and counts as settled at 1.
  const qreal change = entry.change ? entry.change->value() : 1;
  const int flags = Qt::AlignLeft | Qt::AlignVCenter;
  if (entry.row.rolls)
    RollingText::drawRolling(p, box, flags, entry.previous, entry.row.text, change);
  else
    RollingText::drawCrossFade(p, box, flags, entry.previous, entry.row.text, change);
  p.restore();
}
