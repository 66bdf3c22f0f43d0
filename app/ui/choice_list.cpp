#include "app/ui/choice_list.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/ui/icon_catalogue.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"

namespace {

constexpr qreal kTextInset = 12;
constexpr qreal kSymbolSize = 14;
constexpr qreal kSymbolGap = 8;

QFont choiceFont() { return Theme::body(12); }
QFont headingFont() { return Theme::body(10, true); }

}  // namespace

// The painted lines, inside the scroll area.
class ChoiceList::Rows : public QWidget, public PaintedItems {
 public:
  explicit Rows(ChoiceList* list) : QWidget(list), list_(list) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    PaintedAccessible::install();
  }

  QList<Item> paintedItems() override {
    QList<Item> items;
    for (const Line& line : list_->lines_) {
      if (line.divider) continue;
      if (line.heading) {
        items.append(
            {QStringLiteral("h%1").arg(line.section), line.rect, line.text, {}, false, QAccessible::Heading});
      } else {
        const Choice& choice = list_->choices_.at(line.choice);
        items.append({QStringLiteral("c%1").arg(line.choice),
                      line.rect,
                      choice.title,
                      {},
                      choice.enabled,
                      QAccessible::StaticText});
      }
    }
    return items;
  }
  void pressPainted(const QString& key) override {
    if (key.startsWith(u'c')) list_->pick(key.mid(1).toLongLong());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool symbols = std::any_of(list_->choices_.cbegin(), list_->choices_.cend(),
                                     [](const Choice& choice) { return !choice.symbol.isEmpty(); });
    for (const Line& line : list_->lines_) {
      if (line.divider) {
        QColor rule = Theme::color(Theme::border, this);
        rule.setAlphaF(0.3f);
        p.fillRect(QRectF(kTextInset, line.rect.center().y() - 0.5, line.rect.width() - 2 * kTextInset, 1),
                   rule);
        continue;
      }
      if (line.heading) {
        p.setFont(headingFont());
        p.setPen(Theme::color(Theme::textFaint, this));
        p.drawText(line.rect.adjusted(kTextInset, 0, -kTextInset, 0), Qt::AlignLeft | Qt::AlignBottom,
                   line.text.toUpper());
        continue;
      }
      const Choice& choice = list_->choices_.at(line.choice);
      QColor ink = Theme::color(Theme::text, this);
      if (line.choice == list_->highlighted_) {
        QPainterPath path;
        path.addRoundedRect(line.rect.adjusted(2, 1, -2, -1), 6, 6);
        p.fillPath(path, Theme::color(Theme::primary, this));
        ink = Theme::color(Theme::onAccentText, this);
      } else if (!choice.enabled) {
        ink = Theme::color(Theme::textFaint, this);
      }
      QRectF text = line.rect.adjusted(kTextInset, 0, -kTextInset, 0);
      if (symbols) {
        if (!choice.symbol.isEmpty()) {
          IconCatalogue::paint(
              p, QRectF(text.left(), text.center().y() - kSymbolSize / 2, kSymbolSize, kSymbolSize),
              choice.symbol, ink);
        }
        text.setLeft(text.left() + kSymbolSize + kSymbolGap);
      }
      p.setPen(ink);
      p.setFont(choiceFont());
      p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, line.text);
    }
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const qsizetype at = choiceAt(event->position());
    if (at >= 0) list_->highlight(at);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const qsizetype at = choiceAt(event->position());
    if (at >= 0) list_->pick(at);
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(event);
      const qsizetype at = choiceAt(help->pos());
      // The whole title, only for one the list had to cut.
      if (at >= 0 && lineOf(at).text != list_->choices_.at(at).title)
        QToolTip::showText(help->globalPos(), list_->choices_.at(at).title, this);
      else
        QToolTip::hideText();
      return true;
    }
    return QWidget::event(event);
  }

 private:
  qsizetype choiceAt(QPointF point) const {
    for (const Line& line : list_->lines_)
      if (line.choice >= 0 && line.rect.contains(point)) return line.choice;
    return -1;
  }
  const Line& lineOf(qsizetype choice) const {
    for (const Line& line : list_->lines_)
      if (line.choice == choice) return line;
    return list_->lines_.first();
  }

  ChoiceList* list_;
};

ChoiceList::ChoiceList(QList<Section> sections, QWidget* parent)
    : QWidget(parent), sections_(std::move(sections)) {
  setObjectName(QStringLiteral("choice-list"));
  setFocusPolicy(Qt::StrongFocus);
  for (const Section& section : sections_) choices_.append(section.choices);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(false);
  scroll_->viewport()->setAutoFillBackground(false);
  rows_ = new Rows(this);
  scroll_->setWidget(rows_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, kPadding, 0, kPadding);
  column->addWidget(scroll_);
  layOut();
  highlighted_ = takeable(0, 1);
}

ChoiceList* ChoiceList::popOver(QWidget* anchor, QList<Section> sections) {
  QWidget* window = anchor->window();
  OverlayHost* host = window->findChild<OverlayHost*>();
  if (!host) host = new OverlayHost(window);
  auto* list = new ChoiceList(std::move(sections));
  list->fitHeight(window->height() - 2 * kWindowMargin);
  QPointer<OverlayHost> shownOn(host);
  connect(list, &ChoiceList::picked, host, [shownOn, list] {
    if (shownOn) shownOn->close(list);
  });
  host->showPopover(list, anchor);
  return list;
}

void ChoiceList::layOut() {
  lines_.clear();
  const QFontMetricsF metrics(choiceFont());
  const bool symbols = std::any_of(choices_.cbegin(), choices_.cend(),
                                   [](const Choice& choice) { return !choice.symbol.isEmpty(); });
  const qreal textWidth = kWidth - 2 * kTextInset - (symbols ? kSymbolSize + kSymbolGap : 0);
  qreal y = 0;
  qsizetype choice = 0;
  for (qsizetype s = 0; s < sections_.size(); ++s) {
    const Section& section = sections_.at(s);
    if (!section.heading.isEmpty()) {
      lines_.append({true, false, s, -1, section.heading, QRectF(0, y, kWidth, kHeadingHeight)});
      y += kHeadingHeight;
    } else if (y > 0 && !section.choices.isEmpty()) {
      lines_.append({false, true, s, -1, {}, QRectF(0, y, kWidth, kDividerHeight)});
      y += kDividerHeight;
    }
    for (const Choice& item : section.choices) {
      const QString shown = metrics.elidedText(item.title, Qt::ElideRight, textWidth);
      lines_.append({false, false, s, choice++, shown, QRectF(0, y, kWidth, kRowHeight)});
      y += kRowHeight;
    }
  }
  rows_->setFixedSize(kWidth, int(std::ceil(y)));
  updateGeometry();
}

QSize ChoiceList::sizeHint() const {
  const int content = rows_->height() + 2 * kPadding;
  return {kWidth + (content > maxHeight_ ? scroll_->verticalScrollBar()->sizeHint().width() : 0),
          std::min(content, maxHeight_)};
}

void ChoiceList::fitHeight(int available) {
  maxHeight_ = std::clamp(available, kRowHeight + 2 * kPadding, int(kMaxHeight));
  setFixedSize(sizeHint());
}

QStringList ChoiceList::shownTexts() const {
  QStringList texts;
  for (const Line& line : lines_)
    if (!line.divider) texts.append(line.text);
  return texts;
}

qsizetype ChoiceList::choiceCount() const { return choices_.size(); }

QString ChoiceList::choiceTitle(qsizetype index) const {
  return index >= 0 && index < choices_.size() ? choices_.at(index).title : QString();
}

void ChoiceList::pick(qsizetype index) {
  if (index < 0 || index >= choices_.size() || !choices_.at(index).enabled) return;
  const std::function<void()> chosen = choices_.at(index).pick;
  // Said first: the host may close (and delete) the list on it.
  QPointer<ChoiceList> self(this);
  if (chosen) chosen();
  if (self) emit picked();
}

qsizetype ChoiceList::takeable(qsizetype index, int step) const {
  for (; index >= 0 && index < choices_.size(); index += step)
    if (choices_.at(index).enabled) return index;
  return -1;
}

void ChoiceList::highlight(qsizetype index) {
  if (index == highlighted_ || index < 0 || index >= choices_.size() || !choices_.at(index).enabled) return;
  highlighted_ = index;
  for (const Line& line : lines_)
    if (line.choice == index)
      scroll_->ensureVisible(0, int(line.rect.center().y()), 0, int(line.rect.height()));
  rows_->update();
}

void ChoiceList::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Down:
      highlight(takeable(highlighted_ + 1, 1));
      return;
    case Qt::Key_Up:
      highlight(takeable(highlighted_ - 1, -1));
      return;
    case Qt::Key_Home:
      highlight(takeable(0, 1));
      return;
    case Qt::Key_End:
      highlight(takeable(choices_.size() - 1, -1));
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      pick(highlighted_);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}
