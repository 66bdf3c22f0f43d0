#include "calendar/controls/quick_add_preview.h"

#include <QPainter>
#include <QPainterPath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "calendar/controls/control_card.h"

namespace {

constexpr int kPad = 12;
constexpr int kSpacing = 8;
constexpr int kRowHeight = 18;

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

void QuickAddPreview::setContent(const std::optional<ParsedEvent>& parsed,
                                 const std::optional<QString>& locationOverride,
                                 const std::optional<QString>& calendarName, const QList<DayEvent>& conflicts,
                                 const QDateTime& now, const QTimeZone& zone, const QLocale& locale) {
  title_ = parsed ? std::optional(parsed->title) : std::nullopt;
  rows_ = QuickAddPreviewRows::rows(parsed, locationOverride, now, zone, locale, calendarName);
  QStringList ids;
  for (const DayEvent& e : conflicts) ids.append(e.id);
  conflict_ = parsed && !conflicts.isEmpty()
                  ? QuickAddPreviewRows::conflictLabel(conflicts.first(), conflicts.size() - 1, zone)
                  : QString();
  const QString signature = QuickAddPreviewRows::signature(parsed, rows_, ids);
  if (signature == signature_) return;
  signature_ = signature;
  updateGeometry();
  adjustSize();
  update();
}

QSize QuickAddPreview::sizeHint() const {
  int h = kPad;
  if (title_) {
    h += titleHeight() + kSpacing + 1;
    h += int(rows_.size()) * (kSpacing + kRowHeight);
    if (!conflict_.isEmpty()) h += kSpacing + badgeHeight();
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
  const auto line = [&](const QString& icon, const QString& text, const QFont& font, const QColor& iconColour,
                        const QColor& textColour, int height, int iconSize) {
    IconCatalogue::paint(p, QRectF(left, y + (height - iconSize) / 2.0, 16, iconSize), icon, iconColour);
    p.setFont(font);
    p.setPen(textColour);
    const QFontMetrics fm(font);
    p.drawText(QRect(left + 16 + kSpacing, y, width - 16 - kSpacing, height),
               Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(text, Qt::ElideRight, width - 16 - kSpacing));
  };

  if (title_) {
    line(QStringLiteral("scroll.fill"), *title_, Theme::body(14, true), Theme::color(Theme::primary, this),
         Theme::color(Theme::text, this), titleHeight(), 12);
    y += titleHeight() + kSpacing;
    QColor rule = Theme::color(Theme::border, this);
    rule.setAlphaF(0.4f);
    p.fillRect(QRect(left, y, width, 1), rule);
    y += 1;
    for (const auto& row : rows_) {
      y += kSpacing;
      line(row.icon, row.text, Theme::body(12), Theme::color(Theme::primary, this),
           Theme::color(Theme::textDim, this), kRowHeight, 11);
      y += kRowHeight;
    }
    if (!conflict_.isEmpty()) {
      y += kSpacing;
      const QColor ember = Theme::color(Theme::ember, this);
      QPainterPath badge;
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
      const int textX = left + 9 + 10 + 7;
      p.drawText(QRect(textX, y, left + width - 9 - textX, badgeHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                 QFontMetrics(font).elidedText(conflict_, Qt::ElideRight, left + width - 9 - textX));
      y += badgeHeight();
    }
  } else {
    const QColor faint = Theme::color(Theme::textFaint, this);
    line(QStringLiteral("clock.badge.questionmark"), QuickAddPreviewRows::incompleteHint(), Theme::body(12),
         faint, faint, kRowHeight, 12);
    y += kRowHeight;
  }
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
