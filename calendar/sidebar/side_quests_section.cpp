/*
 * Draws the side quests as one widget and turns mouse events into calls on SideQuestsModel. One
 * method, walk, lays the section out from top to bottom: with a painter it draws, without one it
 * measures, and both ways it rebuilds the list of clickable areas, so that drawing, height and
 * clicks agree. A click finds its area, passes the pointer guard and reaches activate, which calls
 * the model. The model's changed signal then leads to followModel, which drops the measured
 * heights and repaints. During a fold the section is drawn from two pictures, before and after,
 * while its height eases between them.
 */
#include "calendar/sidebar/side_quests_section.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolTip>
#include <cmath>

#include "app/ui/animation_tick.h"
#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "app/ui/title_text.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/core/loc.h"

namespace {

using Section = SideQuestsModel::Section;
using Group = SideQuestsModel::Group;
using Row = SideQuestsModel::Row;
using Target = SideQuestsSection::Target;

// primary leaves the switch for the last return, which also serves a value outside the enum.
ColorPair tintPair(SideQuestTint tint) {
  switch (tint) {
    case SideQuestTint::ember:
      return Theme::ember;
    case SideQuestTint::amber:
      return Theme::amber;
    case SideQuestTint::primaryBright:
      return Theme::primaryBright;
    case SideQuestTint::faint:
      return Theme::textFaint;
    case SideQuestTint::primary:
      break;
  }
  return Theme::primary;
}

// Sets the opacity outright and does not multiply it with the one the colour had.
QColor alpha(QColor color, qreal opacity) {
  color.setAlphaF(opacity);
  return color;
}

QFont tracked(QFont font, qreal spacing) {
  font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  return font;
}

qreal lineHeight(const QFont& font) { return QFontMetricsF(font).height(); }

// Draws a line of text from the left of `rect`, elided to its width.
void drawLine(QPainter* p, const QRectF& rect, const QFont& font, const QColor& color, const QString& text,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  // A measuring walk passes no painter: returning here saves eliding the text, and callers need no
  // check of their own.
  if (!p) return;
  p->setFont(font);
  p->setPen(color);
  const QString elided = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
  p->drawText(rect, int(align), elided);
}

}  // namespace

SideQuestsSection::SideQuestsSection(SideQuestsModel& model, QWidget* parent)
    : QWidget(parent), model_(model), guard_(model.clock()) {
  setObjectName(QStringLiteral("sideQuestsSection"));
  // Without tracking, Qt sends moves only while a button is down, and neither the hand cursor nor
  // the guard would follow the pointer.
  setMouseTracking(true);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // This flag is what makes a layout ask heightForWidth for the height.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // Runs from here on and gives the ring its angle. The 50 ms timer merely asks for repaints, 20 a
  // second, when there is no shared tick.
  spin_.start();
  spinner_.setInterval(50);
  connect(&spinner_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  connect(&model_, &SideQuestsModel::changed, this, &SideQuestsSection::followModel);
  // The model may hold groups already, and its signal will not come for them: the first height is
  // set here.
  followModel();
}

// Brings the widget in line with the model. The kept heights go first, since fitHeight would
// otherwise answer with those of the old content. The guard is told last what now lies under a
// pointer that did not move, because itemAt needs the new layout.
void SideQuestsSection::followModel() {
  heights_.clear();
  // A completing row's ring turns on the shared tick while it completes
  // (on a timer of its own without one); it stands still without motion.
  const bool spinning = !model_.completingIDs().isEmpty() && DesktopMotion::animationsEnabled();
  if (tick_) {
    if (spinning)
      tick_->subscribe(this, [this](qint64) { update(); });
    else
      tick_->unsubscribe(this);
  } else if (spinning && !spinner_.isActive()) {
    // Started when idle and not again: start() on a running QTimer begins its interval anew, so
    // frequent model changes could put off the repaint.
    spinner_.start();
  }
  if (!spinning) spinner_.stop();
  fitHeight();
  if (const auto& pointer = guard_.pointer()) guard_.laidOut(itemAt(*pointer));
  update();
}

// Moves the section to another tick. The old tick is left and the timer stopped before the new one
// is stored; followModel at the end starts the ring again on the new one if a row is completing.
void SideQuestsSection::setAnimationTick(AnimationTick* tick) {
  if (tick_) tick_->unsubscribe(this);
  spinner_.stop();
  tick_ = tick;
  delete foldEase_;
  foldEase_ = new EasedValue(tick_, kFoldMs, QEasingCurve::InOutQuad, 1, this);
  connect(foldEase_, &EasedValue::moved, this, [this] {
    // The finished fold is dropped before fitHeight, which then sets the plain height of the new
    // layout instead of an eased one.
    if (!foldEase_->moving()) fold_.reset();
    fitHeight();
    update();
  });
  followModel();
}

bool SideQuestsSection::folding() const { return fold_.has_value(); }

void SideQuestsSection::fitHeight() {
  // Laid out by the column, the width changes after the first layout: the
  // height follows it. A width narrower than any column gives it (the one a
  // layout tries before the panel has its size) counts as the usual one, so
  // that no passing height stretches the scrolled column.
  const int w = width() >= kNarrowest ? width() : sizeHint().width();
  // During a fold the height lies between the old one and the new: from 400 to 300, halfway, it is
  // 400 + (300 - 400) × 0.5 = 350.
  int h = heightForWidth(w);
  if (fold_) h = qRound(fold_->oldHeight + (h - fold_->oldHeight) * foldEase_->value());
  // The minimum is compared too, because the widget may happen to have the right height without
  // being fixed at it. Skipping an unchanged height also stops the chain of resize events that
  // setFixedHeight would start.
  if (h != height() || minimumHeight() != h) setFixedHeight(h);
  updateGeometry();
}

void SideQuestsSection::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A change of width changes where texts wrap, and so the height. Fixing the height brings a
  // further resize event, which ends once the height is the wanted one.
  if (width() >= kNarrowest && heightForWidth(width()) != height()) fitHeight();
}

int SideQuestsSection::heightForWidth(int width) const {
  // The column's layouts ask again and again for the same few widths, and
  // each answer measures every row's text: the heights are kept until the
  // model changes (the fonts are the app's own, at fixed sizes).
  if (const auto known = heights_.constFind(width); known != heights_.cend()) return *known;
  // Eight widths are kept at most; at the ninth the table is emptied and filled anew.
  if (heights_.size() >= 8) heights_.clear();
  // Rounded up, as font heights are fractional: 200.3 gives 201, where 200 would cut the last
  // line.
  const int height = int(std::ceil(walk(width, nullptr)));
  heights_.insert(width, height);
  return height;
}

// This 240 is also the width that fitHeight falls back on while the section is narrower than
// kNarrowest.
QSize SideQuestsSection::sizeHint() const { return {240, heightForWidth(240)}; }

// Returns the height of the section, with y as the running top of what comes next. Any step that
// moves y or adds a hit must do so with and without a painter, or the measured height and the
// clicks part from the drawing. Though const, it rebuilds hits_, so a pointer to a hit taken
// earlier is void after it.
qreal SideQuestsSection::walk(qreal width, QPainter* p) const {
  hits_.clear();
  const Section& s = model_.section();
  const QWidget* w = this;
  auto c = [w](ColorPair pair) { return Theme::color(pair, w); };
  auto icon = [p](const QRectF& rect, const QString& symbol, const QColor& tint) {
    if (p) IconCatalogue::paint(*p, rect, symbol, tint);
  };
  auto hit = [this](Target target, const QRectF& rect, const QString& id, const QString& help,
                    bool enabled = true) {
    // Disabled areas are listed as well: they still show their help, and activate turns their
    // clicks away.
    hits_.append({target, rect, id, help, enabled});
  };
  qreal y = 0;

  // Header: chevron, title, badge, reload.
  const QFont headerFont = tracked(Theme::body(10, true), 1.5);
  // At least 16 high, the size of the reload button that shares the line.
  const qreal headerH = std::max(lineHeight(headerFont), 16.0);
  const QColor primary = c(Theme::primary);
  icon(QRectF(0, y + (headerH - 9) / 2, 9, 9),
       s.collapsed ? QStringLiteral("chevron.right") : QStringLiteral("chevron.down"), primary);
  const QString title = Loc::string("sideQuests.title", "QUÊTES ANNEXES");
  // drawLine elides to the width it is given, so 2 pixels of slack go on top of the measured
  // title.
  const qreal titleW = QFontMetricsF(headerFont).horizontalAdvance(title) + 2;
  drawLine(p, QRectF(14, y, titleW, headerH), headerFont, primary, title);
  hit(Target::sectionToggle, QRectF(0, y, 14 + titleW, headerH), {},
      s.collapsed ? Loc::string("sideQuests.showSection", "Afficher les quêtes annexes")
                  : Loc::string("sideQuests.hideSection", "Réduire les quêtes annexes"));
  if (s.badge) {
    const QFont badgeFont = Theme::body(9, true);
    // The 12 extra pixels are 6 on each side of the text; a corner radius of half the height then
    // makes the ends round.
    const qreal bw = QFontMetricsF(badgeFont).horizontalAdvance(*s.badge) + 12;
    const qreal bh = lineHeight(badgeFont) + 2;
    const QRectF badge(14 + titleW + 6, y + (headerH - bh) / 2, bw, bh);
    if (p) {
      p->setRenderHint(QPainter::Antialiasing);
      p->setPen(Qt::NoPen);
      p->setBrush(alpha(primary, 0.14));
      p->drawRoundedRect(badge, bh / 2, bh / 2);
    }
    drawLine(p, badge, badgeFont, primary, *s.badge, Qt::AlignCenter);
  }
  if (s.reloadShown) {
    const QRectF reload(width - 16, y + (headerH - 16) / 2, 16, 16);
    icon(reload.adjusted(2, 2, -2, -2), QStringLiteral("arrow.clockwise"), c(Theme::textFaint));
    hit(Target::reload, reload, {},
        Loc::string("sideQuests.reload", "Recharger les Rappels, Nestrova, Linear, Todoist et Notion"));
  }
  y += headerH;
  // Folded, the section is its header and no more: no banner or group is drawn and none can be
  // clicked.
  if (s.collapsed) return y;
  y += 12;

  // The banner.
  if (s.banner) {
    using Kind = ExternalSideQuestStatus::Kind;
    const QColor tint = c(s.banner->kind == Kind::error ? Theme::ember : Theme::primary);
    const QFont font = Theme::body(10, true);
    // Takes off the side margins, the icon, the close button and the gaps: 240 wide leaves 240 -
    // 16 - 7 - 10 - 7 - 12 = 188. The text starts at 25 and ends at 213, 7 short of the button at
    // 220.
    const qreal textW = width - 16 - 7 - 10 - 7 - 12;
    const QRectF measured =
        QFontMetricsF(font).boundingRect(QRectF(0, 0, textW, 1000), Qt::TextWordWrap, s.banner->message);
    // The box grows with the message up to two lines and no further.
    const qreal textH = std::min(measured.height(), 2 * lineHeight(font));
    const QRectF box(0, y, width, textH + 12);
    if (p) {
      p->setRenderHint(QPainter::Antialiasing);
      p->setBrush(alpha(tint, s.banner->kind == Kind::working ? 0.10 : 0.12));
      p->setPen(QPen(alpha(tint, 0.24), 1));
      // Half a pixel in, so that the 1 pixel border falls on whole pixels and not across two.
      p->drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
      const QString symbol = s.banner->kind == Kind::working ? QStringLiteral("arrow.triangle.2.circlepath")
                             : s.banner->kind == Kind::success
                                 ? QStringLiteral("checkmark.circle.fill")
                                 : QStringLiteral("exclamationmark.triangle.fill");
      icon(QRectF(8, y + (box.height() - 10) / 2, 10, 10), symbol, tint);
      p->setFont(font);
      p->setPen(tint);
      p->drawText(QRectF(25, y + 6, textW, textH), Qt::TextWordWrap | Qt::AlignVCenter, s.banner->message);
    }
    const QRectF close(width - 8 - 12, y + (box.height() - 12) / 2, 12, 12);
    icon(close.adjusted(1.5, 1.5, -1.5, -1.5), QStringLiteral("xmark"), tint);
    hit(Target::bannerClose, close, {}, Loc::string("sideQuests.hideMessage", "Masquer ce message"));
    y += box.height() + 10;
  }

  const QColor faint = c(Theme::textFaint);
  const QColor text = c(Theme::text);
  const QFont titleFont = Theme::body(12);
  const QFont smallFont = Theme::body(9);
  for (const Group& g : s.groups) {
    if (g.header) {
      const QFont font = tracked(Theme::body(9, true), 1.2);
      const qreal h = std::max(lineHeight(font), 12.0) + 2;
      icon(QRectF(2, y + (h - 2 - 8) / 2, 8, 8),
           g.collapsed ? QStringLiteral("chevron.right") : QStringLiteral("chevron.down"), faint);
      icon(QRectF(17, y + (h - 2 - 9) / 2, 9, 9), g.icon, faint);
      drawLine(p, QRectF(31, y, width - 31, h - 2), font, faint, g.title);
      hit(Target::groupHeader, QRectF(0, y, width, h), g.id,
          g.collapsed ? Loc::string("sideQuests.showGroup", "Afficher cette intégration")
                      : Loc::string("sideQuests.foldGroup", "Réduire au nom de l'intégration"));
      y += h + 2;
      if (g.collapsed) {
        // The continue passes over the gap at the end of the loop, so a folded group adds its own
        // 10 here.
        y += 10;
        continue;
      }
    }
    // Comes after the test for a folded group, so the problem shows under an open one, whatever
    // its content.
    if (g.errorLine) {
      const QFont font = Theme::body(10, true);
      drawLine(p, QRectF(2, y, width - 2, lineHeight(font)), font, c(Theme::ember), *g.errorLine);
      y += lineHeight(font) + 2;
    }
    switch (g.content) {
      case SideQuestsModel::Content::hint: {
        const QFont font = Theme::body(11);
        // Measured with the same font, width and wrapping as it is drawn with, so that the lines
        // break alike; 1000 is merely a height the hint should not reach.
        const QRectF measured =
            QFontMetricsF(font).boundingRect(QRectF(0, 0, width - 2, 1000), Qt::TextWordWrap, g.text);
        if (p) {
          p->setFont(font);
          p->setPen(faint);
          p->drawText(QRectF(2, y, width - 2, measured.height()), Qt::TextWordWrap, g.text);
        }
        y += measured.height();
        break;
      }
      case SideQuestsModel::Content::connectLink: {
        const QFont font = Theme::body(10, true);
        const qreal h = lineHeight(font) + 10;
        icon(QRectF(8, y + (h - 10) / 2, 10, 10), QStringLiteral("plus.circle"), faint);
        drawLine(p, QRectF(23, y, width - 31, h), font, faint, g.text);
        hit(Target::groupLink, QRectF(0, y, width, h), g.id, g.help);
        y += h;
        break;
      }
      case SideQuestsModel::Content::revealButton: {
        const QFont font = Theme::body(12, true);
        const qreal h = lineHeight(font) + 16;
        const QRectF box(0, y, width, h);
        if (p) {
          p->setRenderHint(QPainter::Antialiasing);
          p->setBrush(c(Theme::card));
          p->setPen(QPen(c(Theme::border), 1.5));
          // Inset by half of the 1.5 pixel border, which would otherwise be cut at the widget's
          // edges.
          p->drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);
        }
        icon(QRectF(10, y + (h - 12) / 2, 12, 12), QStringLiteral("scroll"), primary);
        drawLine(p, QRectF(30, y, width - 40, h), font, primary, g.text);
        hit(Target::groupButton, box, g.id, g.help);
        y += h;
        break;
      }
      case SideQuestsModel::Content::rows:
        for (const Row& row : g.rows) {
          // Two layouts follow: reminders and vault quests are one clickable line of variable
          // height, the others have a fixed height and several areas to click.
          const bool external =
              row.kind != SideQuestsModel::RowKind::reminder && row.kind != SideQuestsModel::RowKind::vault;
          if (!external) {
            // The title line, then one small line for the subtitle and one for the due date if
            // they exist. The box adds 10, 5 above and 5 below.
            qreal h = lineHeight(titleFont) + 1;
            if (row.subtitle) h += lineHeight(smallFont);
            if (row.due) h += lineHeight(smallFont);
            const QRectF box(0, y, width, h + 10);
            icon(QRectF(8, y + (box.height() - 13) / 2, 13, 13), QStringLiteral("circle"), faint);
            const QFont xpFont = Theme::body(9, true);
            const qreal xpW = QFontMetricsF(xpFont).horizontalAdvance(row.xpText) + 2;
            drawLine(p, QRectF(width - 8 - xpW, y, xpW, box.height()), xpFont, primary, row.xpText);
            // The XP is measured first and the texts get the rest. At 240 wide with 40 for the XP
            // that is 155: the texts run from 29 to 184 and the XP starts at 192.
            const qreal textW = width - 8 - 13 - 8 - 8 - xpW - 8;
            qreal ty = y + 5;
            drawLine(p, QRectF(29, ty, textW, lineHeight(titleFont)), titleFont, text, row.title);
            ty += lineHeight(titleFont) + 1;
            if (row.subtitle) {
              drawLine(p, QRectF(29, ty, textW, lineHeight(smallFont)), smallFont, faint, *row.subtitle);
              ty += lineHeight(smallFont);
            }
            if (row.due)
              drawLine(p, QRectF(29, ty, textW, lineHeight(smallFont)), smallFont, faint, *row.due);
            // The whole box ticks the quest. It is disabled while the guard holds the key, from
            // the click until completeRow is done.
            hit(Target::tick, box, row.key, row.help, !guard_.holds(row.key));
            y += box.height();
            continue;
          }
          const QRectF box(0, y, width, 40);
          // Moves right past what the row has: the title starts at 8 with neither badge nor tick,
          // at 40 after a badge, at 78 after both.
          qreal x = 8;
          if (row.badge) {
            const QColor tint = c(tintPair(row.tint));
            if (p) {
              p->setRenderHint(QPainter::Antialiasing);
              p->setPen(QPen(alpha(tint, 0.28), 1));
              p->setBrush(alpha(c(Theme::card), 0.62));
              p->drawRoundedRect(box.adjusted(0.5, 2.5, -0.5, -2.5), 8, 8);
            }
            const QRectF badge(x, y + 8, 24, 24);
            if (p) {
              p->setPen(QPen(alpha(tint, 0.45), 1));
              p->setBrush(alpha(tint, 0.16));
              p->drawRoundedRect(badge.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
              QFont glyphFont = Theme::body(14);
              glyphFont.setPixelSize(14);
              // Uses the emoji font where TitleText has one for this size and the plain font
              // otherwise.
              p->setFont(TitleText::emojiFont(glyphFont).value_or(glyphFont));
              p->setPen(c(Theme::text));
              p->drawText(badge, Qt::AlignCenter, *row.badge);
            }
            hit(Target::badge, badge, row.key, row.help);
            x += 24 + 8;
          }
          if (row.canComplete) {
            const QColor tint = c(tintPair(row.tint));
            const QRectF button(x, y + 5, 30, 30);
            if (p) {
              p->setRenderHint(QPainter::Antialiasing);
              p->setPen(Qt::NoPen);
              p->setBrush(alpha(tint, row.completing ? 0.1 : 0.001));
              p->drawRoundedRect(button, 8, 8);
              const QRectF ring(button.center() - QPointF(9.5, 9.5), QSizeF(19, 19));
              if (row.completing) {
                p->setPen(QPen(tint, 2, Qt::SolidLine, Qt::RoundCap));
                p->setBrush(Qt::NoBrush);
                // One turn takes 900 ms, and drawArc counts in sixteenths of a degree: at 225 ms
                // the angle is 90, passed as 1440. It is negated below because Qt's positive
                // angles run counter-clockwise. The arc itself covers 270 degrees.
                const int start =
                    DesktopMotion::animationsEnabled() ? int(spin_.elapsed() * 360 / 900 % 360) * 16 : 0;
                p->drawArc(ring.adjusted(3, 3, -3, -3), -start, 270 * 16);
              } else {
                p->setBrush(alpha(c(Theme::card), 0.35));
                p->setPen(QPen(tint, 2));
                p->drawEllipse(ring.adjusted(1, 1, -1, -1));
              }
            }
            // Two things disable the tick: the model reporting the row as completing, and the
            // guard still holding the key of an earlier click.
            hit(Target::tick, button, row.key, row.help, !row.completing && !guard_.holds(row.key));
            x += 30 + 8;
          }
          const qreal menuX = width - 8 - 24;
          // The menu is pinned to the right and the title takes what is left: at 240 wide, from 78
          // to 200, it has 122.
          const QRectF titleBox(x, y + 5, menuX - 8 - x, 30);
          // Room for two lines is counted even when the subtitle is empty, so titles stand at the
          // same height from row to row.
          const qreal lines = lineHeight(titleFont) + 1 + lineHeight(smallFont);
          const qreal ty = y + (40 - lines) / 2;
          // A title is dimmed when there is nothing to open, except on a row with a badge, which
          // keeps the full colour.
          drawLine(p, QRectF(x, ty, titleBox.width(), lineHeight(titleFont)), titleFont,
                   row.link || row.badge ? text : alpha(text, 0.55), row.title);
          drawLine(p, QRectF(x, ty + lineHeight(titleFont) + 1, titleBox.width(), lineHeight(smallFont)),
                   smallFont, row.badge ? alpha(c(tintPair(row.tint)), 0.9) : faint,
                   row.subtitle.value_or(QString()));
          hit(Target::title, titleBox, row.key, row.linkHelp, row.link.has_value());
          const QRectF menu(menuX, y + 8, 24, 24);
          if (p) {
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            p->setBrush(alpha(primary, 0.12));
            p->drawRoundedRect(menu, 7, 7);
          }
          icon(menu.adjusted(6, 6, -6, -6), QStringLiteral("calendar.badge.clock"), primary);
          hit(Target::menu, menu, row.key, row.menuHelp);
          y += box.height();
        }
        if (g.toggle) {
          const QFont font = Theme::body(10, true);
          const qreal h = lineHeight(font) + 10;
          const bool expanded = g.expanded;
          icon(QRectF(8, y + (h - 9) / 2, 9, 9),
               expanded ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down"), faint);
          drawLine(p, QRectF(22, y, width - 30, h), font, faint, *g.toggle);
          hit(Target::toggle, QRectF(0, y, width, h), g.id,
              expanded ? Loc::string("sideQuests.fold", "Replier")
                       : Loc::string("sideQuests.seeAll", "Voir toutes les tâches du groupe"));
          y += h;
        }
        break;
    }
    y += 10;
  }
  // Takes back the gap that followed the last group.
  return y - 10;
}

void SideQuestsSection::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (fold_)
    paintFold(painter);
  else
    walk(width(), &painter);
}

// Draws the section as it is now into an image of its own. The image is sized in device pixels, so
// a width of 240 at ratio 2 gives 480, while the ratio set on it lets walk keep its usual
// coordinates. The height is at least 1, as a painter cannot open on an empty image.
QImage SideQuestsSection::picture(int height) const {
  const qreal ratio = devicePixelRatioF();
  QImage image(QSize(width(), qMax(1, height)) * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  walk(width(), &painter);
  return image;
}

// Must be called before the model changes, since it pictures the section as it still is. Without a
// tick it does nothing and the new layout simply appears.
void SideQuestsSection::beginFold(qreal line, bool above) {
  if (!foldEase_ || !tick_) return;
  // A fold during a fold starts from the section as it is drawn now.
  Fold next{fold_ ? grab().toImage() : picture(height()), line, qreal(height()), above};
  next.before.setDevicePixelRatio(devicePixelRatioF());
  foldEase_->jumpTo(0);  // ends the fold before, if any
  // Stored after the jump: the slot on moved resets fold_ whenever the ease stands still, and
  // would drop a fold stored earlier.
  fold_ = std::move(next);
  // Without motion this lands at once and the fold is over.
  foldEase_->moveTo(1);
}

// Puts the frame together from three strips. Growing from 300 to 400 with the line at 100,
// halfway: the top 100 as they are, 50 of the new rows, then the new picture from 200 on, drawn at
// 150. That makes 350, the height fitHeight has set.
void SideQuestsSection::paintFold(QPainter& painter) {
  // Above the line the section is as it is now; under it the band that
  // comes (from the new picture) or goes (from the old), as far as the fold
  // has come; below the band, the rest as it is now.
  const int newHeight = heightForWidth(width());
  // Pictured again at each paint, so that changes made while the fold runs, such as the turning
  // ring, are seen.
  const QImage after = picture(newHeight);
  const qreal ratio = devicePixelRatioF();
  // Negative when the section shrinks. From 300 to 200 with a toggle at 280 it is -100, and the
  // line moves up to 180, where the toggle stands in the new layout.
  const qreal change = newHeight - fold_->oldHeight;
  // Rows that go from above a line (a capped group's toggle) went from
  // above where it stands now.
  const qreal line = fold_->above && change < 0 ? fold_->line + change : fold_->line;
  const qreal t = foldEase_->value();
  const qreal band = change >= 0 ? change * t : -change * (1 - t);
  const auto part = [&](const QImage& from, qreal top, qreal height, qreal at) {
    // The band is empty at one end of the fold, and there is nothing to copy then.
    if (height <= 0) return;
    painter.drawImage(QRectF(0, at, width(), height),
                      from, QRectF(0, top * ratio, width() * ratio, height * ratio));
  };
  part(after, 0, line, 0);
  // When shrinking, the rows that go exist in the old picture alone.
  part(change >= 0 ? after : fold_->before, line, band, line);
  const qreal below = line + qMax<qreal>(change, 0);
  part(after, below, newHeight - below, line + band);
}

// Returns the first area that holds the point, disabled ones included, or null. The pointer leads
// into hits_ and must not be kept past the next walk.
const SideQuestsSection::Hit* SideQuestsSection::hitAt(const QPointF& point) const {
  walk(width(), nullptr);  // a layout may have measured another width since the paint
  for (const Hit& h : hits_)
    if (h.rect.contains(point)) return &h;
  return nullptr;
}

QString SideQuestsSection::itemAt(const QPointF& point) const {
  const Hit* h = hitAt(point);
  return h ? itemOf(*h) : QString();
}

// Names an area in a way that outlives a new layout, unlike its rectangle. The target is part of
// it because the tick, title and menu of a row share one key.
QString SideQuestsSection::itemOf(const Hit& hit) {
  return QString::number(int(hit.target)) + QLatin1Char(':') + hit.id;
}

void SideQuestsSection::mouseMoveEvent(QMouseEvent* event) {
  // Over a disabled area the plain arrow stays, though the guard is told of the item all the same.
  const Hit* h = hitAt(event->position());
  setCursor(h && h->enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  guard_.pointerMoved(event->position(), h ? itemOf(*h) : QString());
}

void SideQuestsSection::mousePressEvent(QMouseEvent* event) {
  // A press where no move was seen still tells where the pointer went.
  guard_.pointerMoved(event->position(), itemAt(event->position()));
  QWidget::mousePressEvent(event);
}

void SideQuestsSection::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const Hit* h = hitAt(event->position());
  // Acts on release, and then only if the guard admits a click on this item at this place.
  if (h && guard_.admits(itemOf(*h), event->position())) activate(*h, event->globalPosition().toPoint());
}

void SideQuestsSection::enterEvent(QEnterEvent* event) {
  // Also sent when a menu over the section closes, the pointer still.
  guard_.pointerArrived(event->position(), itemAt(event->position()));
  QWidget::enterEvent(event);
}

void SideQuestsSection::leaveEvent(QEvent* event) {
  guard_.pointerLeft();
  QWidget::leaveEvent(event);
}

void SideQuestsSection::contextMenuEvent(QContextMenuEvent* event) {
  const Hit* h = hitAt(event->pos());
  // The vault's header is the one place with a context menu.
  if (!h || h->target != Target::groupHeader || h->id != QLatin1String("vault")) return;
  QMenu* menu = vaultMenu(this);
  // popup returns at once, so the menu has to delete itself on closing; otherwise it would stay as
  // a child of the section.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

bool SideQuestsSection::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const Hit* h = hitAt(help->pos());
    if (h && !h->help.isEmpty())
      QToolTip::showText(help->globalPos(), h->help, this, h->rect.toRect());
    else
      QToolTip::hideText();
    return true;
  }
  return QWidget::event(event);
}

void SideQuestsSection::activate(const Hit& target, const QPoint& globalPos) {
  if (!target.enabled) return;
  // A copy: a fold lays the section out again, and the hits with it.
  const Hit hit = target;
  const Section& s = model_.section();
  switch (hit.target) {
    case Target::sectionToggle:
      // Taken at the bottom of the header, so the header stays in place and what is under it
      // moves. The same holds for a group's header below.
      beginFold(hit.rect.bottom());
      model_.setSectionCollapsed(!s.collapsed);
      break;
    case Target::reload:
      model_.reload();
      break;
    case Target::bannerClose:
      model_.dismissBanner();
      break;
    case Target::groupHeader:
      beginFold(hit.rect.bottom());
      model_.toggleGroupCollapsed(hit.id);
      break;
    case Target::groupLink:
      if (hit.id == QLatin1String("vault"))
        model_.connectVault();
      else
        model_.connectTodoist();
      break;
    case Target::groupButton:
      model_.reveal();
      break;
    case Target::tick:
      // The returned task is not waited for: completeRow goes on by itself after the click.
      if (!guard_.holds(hit.id)) completeRow(hit.id);
      break;
    case Target::badge: {
      QMenu* menu = linearMenu(hit.id, this);
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->popup(globalPos);
      break;
    }
    case Target::title:
      model_.openLink(hit.id);
      break;
    case Target::menu: {
      QMenu* menu = timeBlockMenu(hit.id, this);
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->popup(globalPos);
      break;
    }
    case Target::toggle:
      // The rows come and go above the toggle.
      beginFold(hit.rect.top(), true);
      model_.toggleGroupExpanded(hit.id);
      break;
    case Target::none:
      break;
  }
}

// Holds the row's key from the click until the model is done, so that a second click does not
// complete it twice. The key is taken by value, because the hit it came from does not last as long
// as the wait.
QCoro::Task<> SideQuestsSection::completeRow(QString key) {
  QPointer<SideQuestsSection> self(this);
  guard_.hold(key);
  update();
  co_await model_.complete(key);
  // The section may have been destroyed during the wait; no member may be touched before this
  // check.
  if (!self) co_return;
  guard_.release(key);
  update();
}

// Builds the menu for one row and leaves showing it to the caller. The actions keep a copy of the
// key and have the section as context, so they do not fire once it is gone.
QMenu* SideQuestsSection::timeBlockMenu(const QString& key, QWidget* parent) {
  auto* menu = new QMenu(parent);
  const struct {
    const char* key;
    const char* label;
    qint64 minutes;
  } blocks[] = {{"sideQuests.block30", "30 min", 30},
                {"sideQuests.block60", "1 h", 60},
                {"sideQuests.block90", "1 h 30", 90},
                {"sideQuests.block120", "2 h", 120}};
  for (const auto& b : blocks) {
    // Copied out of the table, which is local to this method and gone when an entry is chosen.
    const qint64 minutes = b.minutes;
    menu->addAction(Loc::string(b.key, b.label), this,
                    [this, key, minutes] { model_.timeBlock(key, minutes); });
  }
  for (const Group& g : model_.section().groups)
    for (const Row& row : g.rows)
      if (row.key == key && !row.openEntry.isEmpty()) {
        // Found by key among the rows shown now; a row without an entry for opening gets the
        // durations alone.
        menu->addSeparator();
        menu->addAction(row.openEntry, this, [this, key] { model_.openLink(key); });
      }
  return menu;
}

QMenu* SideQuestsSection::linearMenu(const QString& key, QWidget* parent) {
  auto* menu = new QMenu(parent);
  const QList<SideQuestsModel::LinearChoice> choices = model_.linearChoices(key);
  // The menu is filled once, when built: after loading, the states appear the next time it is
  // opened.
  if (choices.isEmpty())
    menu->addAction(Loc::string("sideQuests.loadOptions", "Charger les options"), this,
                    [this, key] { model_.loadLinearOptions(key); });
  for (const SideQuestsModel::LinearChoice& choice : choices) {
    // A copy for the action, as the list of choices ends with this method.
    const LinearWorkflowState state = choice.state;
    QAction* action =
        menu->addAction(choice.label, this, [this, key, state] { model_.selectLinearState(key, state); });
    // The model decides which states can be chosen; the ticket's present one comes back disabled.
    action->setEnabled(choice.enabled);
  }
  menu->addSeparator();
  menu->addAction(Loc::string("sideQuests.planBlock", "Time blocker…"), this,
                  [this, key] { model_.planLinearBlock(key); });
  menu->addAction(Loc::string("sideQuests.openLinear", "Ouvrir Linear"), this,
                  [this, key] { model_.openLink(key); });
  return menu;
}

QMenu* SideQuestsSection::vaultMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  QMenu* credit = menu->addMenu(Loc::string("sideQuests.creditTo", "Créditer les XP à"));
  // An action group is exclusive by default, so ticking one profile unticks the other. As a child
  // of the submenu it goes with it.
  auto* choices = new QActionGroup(credit);
  const std::optional<QString> current = model_.creditProfile();
  for (const auto& [id, name] : model_.creditChoices()) {
    QAction* action = credit->addAction(name);
    action->setCheckable(true);
    action->setChecked(id == current);
    choices->addAction(action);
    const std::optional<QString> chosen = id;
    // Listens to triggered, which setChecked does not emit, so building the menu does not set the
    // profile.
    connect(action, &QAction::triggered, this, [this, chosen] { model_.setCreditProfile(chosen); });
  }
  menu->addSeparator();
  menu->addAction(Loc::string("sideQuests.changeFolder", "Changer de dossier…"), this,
                  [this] { model_.connectVault(); });
  menu->addAction(Loc::string("sideQuests.disconnectVault", "Déconnecter Nestrova"), this,
                  [this] { model_.disconnectVault(); });
  return menu;
}
