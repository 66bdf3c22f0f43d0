#include "calendar/card/chronicle_search.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/color_hex.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "data/quest_store.h"
#include "rules/core/loc.h"

namespace {

// The list without rows: a turning ring over "Recherche en cours…", or the
// question mark over "Nulle trace de « … »", centred 24 points below the top.
class MessageView : public QWidget {
 public:
  explicit MessageView(QWidget* parent) : QWidget(parent) {
    timer_.setInterval(80);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      turn_ = (turn_ + 30) % 360;
      update();
    });
  }

  void showSearching() {
    searching_ = true;
    text_ = Loc::string("chronicle.searching", "Recherche en cours…");
    if (isVisible()) timer_.start();
    update();
  }
  void showNoTrace(const QString& query) {
    searching_ = false;
    text_ = ChronicleSearchText::noTraceLabel(query);
    timer_.stop();
    update();
  }
  bool searching() const { return searching_; }
  const QString& text() const { return text_; }

 protected:
  void showEvent(QShowEvent*) override {
    if (searching_) timer_.start();
  }
  void hideEvent(QHideEvent*) override { timer_.stop(); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor faint = Theme::color(Theme::textFaint, this);
    const int symbol = searching_ ? 16 : 24;
    const QRectF symbolRect((width() - symbol) / 2.0, 24, symbol, symbol);
    if (searching_) {
      p.setPen(QPen(faint, 2, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(symbolRect.adjusted(1, 1, -1, -1), -turn_ * 16, 270 * 16);
    } else {
      IconCatalogue::paint(p, symbolRect, QStringLiteral("questionmark.circle"), faint);
    }
    p.setFont(Theme::body(12));
    p.setPen(faint);
    p.drawText(QRectF(0, symbolRect.bottom() + 8, width(), height() - symbolRect.bottom() - 8),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text_);
  }

 private:
  QTimer timer_;
  bool searching_ = false;
  int turn_ = 0;
  QString text_;
};

// Every hit as one row, painted only where it shows: the tile with the
// quest's sprite in its calendar's colour (its rarity's without one), the
// name over the date, and the jump arrow.
class HitList : public QWidget {
 public:
  static constexpr int rowHeight = 38;
  static constexpr int rowSpacing = 4;

  HitList(const QuestStore& store, QTimeZone zone, std::function<QDateTime()> now,
          std::function<void(const ChronicleSearchModel::Hit&)> picked, QWidget* parent)
      : QWidget(parent),
        store_(store),
        zone_(std::move(zone)),
        now_(std::move(now)),
        picked_(std::move(picked)) {
    setCursor(Qt::PointingHandCursor);
  }

  void setHits(const QList<ChronicleSearchModel::Hit>& hits, CalendarTitleMode mode) {
    hits_ = hits;
    mode_ = mode;
    tints_.clear();
    for (const ChronicleSearchModel::Hit& hit : hits_) {
      const auto event = store_.dayEvent(hit.quest);
      tints_.append(event ? colorFromHexString(event->calendarColorHex.toOptional()) : std::nullopt);
    }
    setFixedHeight(hits_.isEmpty() ? 0 : int(hits_.size()) * (rowHeight + rowSpacing) - rowSpacing);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int step = rowHeight + rowSpacing;
    const int firstRow = qMax(0, event->rect().top() / step);
    const int lastRow = qMin(int(hits_.size()) - 1, event->rect().bottom() / step);
    const QDateTime now = now_();
    const QColor card = Theme::color(Theme::card, this);
    for (int i = firstRow; i <= lastRow; ++i) {
      const ChronicleSearchModel::Hit& hit = hits_[i];
      const QRectF row(0, i * step, width(), rowHeight);
      QColor fill = card;
      fill.setAlphaF(0.6f);
      p.setPen(Qt::NoPen);
      p.setBrush(fill);
      p.drawRoundedRect(row, 8, 8);

      const QColor tint = tints_[i].value_or(Theme::color(Theme::rarityColor(hit.quest.rarity), this));
      const QRectF tile(row.left() + 9, row.top() + 6, 26, 26);
      QColor tileFill = tint;
      tileFill.setAlphaF(0.16f);
      QColor tileLine = tint;
      tileLine.setAlphaF(0.5f);
      p.setBrush(tileFill);
      p.setPen(QPen(tileLine, 1));
      p.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
      PixelSprite::paint(p, QRectF(tile.left() + 3, tile.top() + 3, 20, 20),
                         std::optional<QString>(QStringLiteral("archetype_") + hit.quest.archetypeId),
                         hit.quest.emoji);

      const QRectF arrow(row.right() - 9 - 10, row.center().y() - 5, 10, 10);
      IconCatalogue::paint(p, arrow, QStringLiteral("arrow.uturn.right"),
                           Theme::color(Theme::textFaint, this));

      const qreal textLeft = tile.right() + 9;
      const qreal textWidth = qMax<qreal>(0, arrow.left() - 4 - textLeft);
      const QFont nameFont = Theme::body(12, true);
      const QFont dateFont = Theme::body(10);
      const QFontMetricsF nameMetrics(nameFont);
      const QFontMetricsF dateMetrics(dateFont);
      const qreal textHeight = nameMetrics.height() + 1 + dateMetrics.height();
      const qreal top = row.center().y() - textHeight / 2;
      p.setFont(nameFont);
      p.setPen(Theme::color(Theme::text, this));
      p.drawText(QRectF(textLeft, top, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                 nameMetrics.elidedText(ChronicleSearchText::name(hit, mode_), Qt::ElideRight, textWidth));
      p.setFont(dateFont);
      p.setPen(Theme::color(Theme::textDim, this));
      const QString date = ChronicleSearchText::detail(hit, mode_, now, zone_, QLocale());
      p.drawText(QRectF(textLeft, top + nameMetrics.height() + 1, textWidth, dateMetrics.height()),
                 Qt::AlignLeft | Qt::AlignVCenter, dateMetrics.elidedText(date, Qt::ElideRight, textWidth));
    }
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const int y = int(event->position().y());
    const int step = rowHeight + rowSpacing;
    const int index = y / step;
    if (y < 0 || y % step >= rowHeight || index >= hits_.size()) return;
    // A copy: the jump empties the list while the hit is still in use.
    const ChronicleSearchModel::Hit hit = hits_[index];
    picked_(hit);
  }

 private:
  const QuestStore& store_;
  QTimeZone zone_;
  std::function<QDateTime()> now_;
  std::function<void(const ChronicleSearchModel::Hit&)> picked_;
  QList<ChronicleSearchModel::Hit> hits_;
  CalendarTitleMode mode_ = CalendarTitleMode::epic;
  QList<std::optional<QColor>> tints_;
};

}  // namespace

// --- The field ---

ChronicleSearchField::ChronicleSearchField(ChronicleSearchModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
  setObjectName(QStringLiteral("chronicleSearchField"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(8);
  row->addWidget(new SymbolView(QStringLiteral("magnifyingglass"), 11, Theme::textFaint, this));
  edit_ = new QLineEdit(this);
  edit_->setFrame(false);
  edit_->setFont(Theme::body(12));
  edit_->setFixedHeight(16);
  edit_->setPlaceholderText(Loc::string("chronicle.placeholder", "Recherchez vos quêtes…"));
  edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
  edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
  edit_->installEventFilter(this);
  row->addWidget(edit_, 1);
  clear_ = new QToolButton(this);
  clear_->setAutoRaise(true);
  clear_->setCursor(Qt::ArrowCursor);
  clear_->setFocusPolicy(Qt::NoFocus);
  clear_->setFixedSize(14, 14);
  clear_->setIconSize(QSize(12, 12));
  clear_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
  row->addWidget(clear_);

  connect(edit_, &QLineEdit::textChanged, &model_, &ChronicleSearchModel::setQuery);
  connect(edit_, &QLineEdit::returnPressed, this, [this] {
    if (const auto first = model_.first()) emit submitted(*first);
  });
  connect(clear_, &QToolButton::clicked, &model_, &ChronicleSearchModel::clear);
  connect(&model_, &ChronicleSearchModel::changed, this, &ChronicleSearchField::follow);
  follow();
}

void ChronicleSearchField::focusField() { edit_->setFocus(Qt::ShortcutFocusReason); }

void ChronicleSearchField::follow() {
  // The model clears the text too (the clear button, the jump).
  if (edit_->text() != model_.query()) edit_->setText(model_.query());
  clear_->setVisible(!model_.query().isEmpty());
}

bool ChronicleSearchField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
  // Escape puts the search away, as in the desktop's search fields: the
  // next letter typed is the screen's, not the field's.
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
      model_.clear();
      edit_->clearFocus();
      emit left();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ChronicleSearchField::paintEvent(QPaintEvent*) {
  // The theme's colours follow the appearance, so they are set where the
  // field is drawn.
  QPalette palette = edit_->palette();
  const QColor text = Theme::color(Theme::text, this);
  const QColor faint = Theme::color(Theme::textFaint, this);
  if (palette.color(QPalette::Text) != text || palette.color(QPalette::PlaceholderText) != faint) {
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, faint);
    palette.setColor(QPalette::Base, Qt::transparent);
    edit_->setPalette(palette);
    clear_->setIcon(
        QIcon(IconCatalogue::pixmap(QStringLiteral("xmark.circle.fill"), faint, 12, devicePixelRatioF())));
  }
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Theme::color(Theme::card, this));
  p.setPen(QPen(Theme::color(edit_->hasFocus() ? Theme::primaryBright : Theme::border, this), 1.5));
  p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);
}

// --- The results ---

ChronicleSearchResults::ChronicleSearchResults(ChronicleSearchModel& model, const QuestStore& store,
                                               QTimeZone zone, std::function<QDateTime()> now,
                                               QWidget* parent)
    : QWidget(parent), model_(model) {
  setObjectName(QStringLiteral("chronicleSearchResults"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 12, 16, 0);
  outer->setSpacing(0);
  stack_ = new QStackedLayout;
  outer->addLayout(stack_, 1);

  message_ = new MessageView(this);
  stack_->addWidget(message_);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  hitsColumn_ = scroll;
  auto* column = new QWidget;
  column->setAutoFillBackground(false);
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(0, 0, 0, 12);
  columnLayout->setSpacing(4);
  count_ = new ThemedText(QString(), Theme::body(9, true), Theme::textFaint, column);
  count_->setTracking(1);
  columnLayout->addWidget(count_);
  columnLayout->addSpacing(2);
  list_ = new HitList(
      store, std::move(zone), std::move(now),
      [this](const ChronicleSearchModel::Hit& hit) { emit picked(hit); }, column);
  columnLayout->addWidget(list_);
  columnLayout->addStretch(1);
  scroll->setWidget(column);
  column->setAutoFillBackground(false);  // the panel's own colour shows through
  stack_->addWidget(scroll);

  connect(&model_, &ChronicleSearchModel::changed, this, &ChronicleSearchResults::follow);
  follow();
}

void ChronicleSearchResults::follow() {
  using Shown = ChronicleSearchModel::Shown;
  auto* message = static_cast<MessageView*>(message_);
  switch (model_.shown()) {
    case Shown::sections:
    case Shown::hits:
      count_->setText(ChronicleSearchText::countLabel(model_.hits().size()));
      static_cast<HitList*>(list_)->setHits(model_.hits(), model_.titleMode());
      stack_->setCurrentWidget(hitsColumn_);
      break;
    case Shown::searching:
      message->showSearching();
      stack_->setCurrentWidget(message_);
      break;
    case Shown::noTrace:
      message->showNoTrace(model_.query());
      stack_->setCurrentWidget(message_);
      break;
  }
}
