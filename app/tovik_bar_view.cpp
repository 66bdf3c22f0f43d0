#include "app/tovik_bar_view.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/overlay_host.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"

namespace {

// The gold of coins: not a theme pair, the same in both appearances.
const QColor kGoldTint(216, 168, 48);

QFont systemFont(int size, bool bold = false) {
  QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  f.setPixelSize(size);
  f.setBold(bold);
  return f;
}

void strokeRounded(QPainter& p, const QRectF& r, qreal radius, const QColor& fill, const QColor& stroke,
                   qreal width) {
  QPainterPath path;
  const qreal inset = width / 2;
  path.addRoundedRect(r.adjusted(inset, inset, -inset, -inset), radius, radius);
  p.fillPath(path, fill);
  p.setPen(QPen(stroke, width));
  p.drawPath(path);
}

// A button drawn by a function: the plain style of the bar's controls.
class PaintedButton : public QAbstractButton {
 public:
  PaintedButton(QSize size, std::function<void(QPainter&, const QWidget*)> paint, QWidget* parent)
      : QAbstractButton(parent), size_(size), paint_(std::move(paint)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(size_);
  }
  QSize sizeHint() const override { return size_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paint_(p, this);
  }

 private:
  QSize size_;
  std::function<void(QPainter&, const QWidget*)> paint_;
};

// The framed avatar: the sprite at 34 in a 38 frame.
class AvatarFrame : public QWidget {
 public:
  AvatarFrame(std::optional<QString> asset, QString emoji, QWidget* parent)
      : QWidget(parent), asset_(std::move(asset)), emoji_(std::move(emoji)) {
    setFixedSize(38, 38);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    strokeRounded(p, rect(), 10, Theme::color(Theme::cardElevated, this), Theme::color(Theme::border, this),
                  1.5);
    PixelSprite::paint(p, QRectF(2, 2, 34, 34), asset_, emoji_);
  }

 private:
  std::optional<QString> asset_;
  QString emoji_;
};

class XpBar : public QWidget {
 public:
  XpBar(const TovikBarModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setFixedHeight(7);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = rect();
    QPainterPath track;
    track.addRoundedRect(bar, 3.5, 3.5);
    p.fillPath(track, Theme::color(Theme::card, this));
    QPainterPath fill;
    fill.addRoundedRect(QRectF(0, 0, model_.xpFillWidth(bar.width()), bar.height()), 3.5, 3.5);
    p.fillPath(fill, Theme::color(Theme::primary, this));
    QPainterPath outline;
    outline.addRoundedRect(bar.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(QPen(Theme::color(Theme::border, this), 1));
    p.drawPath(outline);
  }

 private:
  TovikBarModel model_;
};

// An icon in a fixed tint, then its value: gold and streak.
class IconValue : public QWidget {
 public:
  IconValue(QString symbol, std::function<QColor(const QWidget*)> tint, QString text, QWidget* parent)
      : QWidget(parent), symbol_(std::move(symbol)), tint_(std::move(tint)), text_(std::move(text)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override {
    const QFontMetrics fm(Theme::body(10, true));
    return {9 + 4 + fm.horizontalAdvance(text_) + 1, fm.height()};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    IconCatalogue::paint(p, QRectF(0, (height() - 9) / 2.0, 9, 9), symbol_, tint_(this));
    p.setFont(Theme::body(10, true));
    p.setPen(Theme::color(Theme::textDim, this));
    p.drawText(QRect(13, 0, width() - 13, height()), Qt::AlignLeft | Qt::AlignVCenter, text_);
  }

 private:
  QString symbol_;
  std::function<QColor(const QWidget*)> tint_;
  QString text_;
};

}  // namespace

TovikBarView::TovikBarView(Callbacks callbacks, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks)) {
  setObjectName(QStringLiteral("character-bar"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(11, 11, 11, 11);
}

void TovikBarView::setContent(const CharacterSnapshot& payload, const LevelInfo& level, RPGMode mode,
                              DeedTitleLabel titleLabel) {
  model_.emplace(payload, level, mode, std::move(titleLabel),
                 TovikBarModel::Options{bool(callbacks_.onShare), bool(callbacks_.onPickTitle),
                                        bool(callbacks_.onSetTagline)});
  rebuild();
}

OverlayHost* TovikBarView::overlayHost() const { return window()->findChild<OverlayHost*>(); }

void TovikBarView::rebuild() {
  // Later: a rebuild can come from inside one of the old controls' clicks.
  if (content_) {
    layout()->removeWidget(content_);
    content_->hide();
    content_->deleteLater();
  }
  content_ = new QWidget(this);
  static_cast<QVBoxLayout*>(layout())->addWidget(content_);
  if (!model_) return;
  const TovikBarModel& m = *model_;
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  // Row A: identity.
  auto* identity = new QHBoxLayout;
  identity->setSpacing(9);
  identity->addWidget(new AvatarFrame(m.avatarAssetName(), m.avatarFallback(), content_), 0,
                      Qt::AlignVCenter);
  auto* names = new QVBoxLayout;
  names->setSpacing(1);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(5);
  nameRow->addWidget(new ThemedText(m.payload().name, Theme::display(14), Theme::text, content_));
  const QString classEmoji = m.classButtonEmoji();
  auto* classButton = new PaintedButton(
      QSize(QFontMetrics(systemFont(14)).horizontalAdvance(classEmoji) + 4, 18),
      [classEmoji](QPainter& p, const QWidget* w) {
        p.setFont(systemFont(14));
        p.drawText(w->rect(), Qt::AlignCenter, classEmoji);
      },
      content_);
  classButton->setToolTip(localized("Ta classe"));
  connect(classButton, &QAbstractButton::clicked, this, &TovikBarView::openClassPopover);
  nameRow->addWidget(classButton);
  nameRow->addStretch();
  names->addLayout(nameRow);

  // The title: plain text, or the face of the title menu.
  const QString title = m.displayedTitle();
  if (m.options().canPickTitle) {
    const QFont f = Theme::body(10, true);
    auto* titleButton = new PaintedButton(
        QSize(QFontMetrics(f).horizontalAdvance(title) + 3 + 8, QFontMetrics(f).height()),
        [title, f](QPainter& p, const QWidget* w) {
          p.setFont(f);
          p.setPen(Theme::color(Theme::textDim, w));
          const int tw = QFontMetrics(f).horizontalAdvance(title);
          p.drawText(QRect(0, 0, tw + 1, w->height()), Qt::AlignLeft | Qt::AlignVCenter, title);
          IconCatalogue::paint(p, QRectF(tw + 3, (w->height() - 7) / 2.0, 7, 7),
                               QStringLiteral("chevron.down"), Theme::color(Theme::textFaint, w));
        },
        content_);
    titleButton->setToolTip(localized("Choisir le titre affiché sur la carte"));
    connect(titleButton, &QAbstractButton::clicked, this,
            [this, titleButton] { showTitleMenu(titleButton); });
    names->addWidget(titleButton);
  } else {
    names->addWidget(new ThemedText(title, Theme::body(10, true), Theme::textDim, content_));
  }

  // The motto.
  switch (m.taglineFace()) {
    case TovikBarModel::TaglineFace::none:
      break;
    case TovikBarModel::TaglineFace::motto:
    case TovikBarModel::TaglineFace::placeholder: {
      const bool motto = m.taglineFace() == TovikBarModel::TaglineFace::motto;
      QFont f = Theme::body(9);
      f.setItalic(motto);
      const QString text = motto ? m.taglineText() : localized("bulle");
      if (!m.options().canSetTagline) {
        auto* label = new ThemedText(text, f, Theme::textFaint, content_);
        names->addWidget(label);
        break;
      }
      const int iconWidth = motto ? 0 : 9 + 4;
      auto* button = new PaintedButton(
          QSize(iconWidth + QFontMetrics(f).horizontalAdvance(text) + 1, QFontMetrics(f).height()),
          [text, f, iconWidth](QPainter& p, const QWidget* w) {
            const QColor faint = Theme::color(Theme::textFaint, w);
            if (iconWidth > 0)
              IconCatalogue::paint(p, QRectF(0, (w->height() - 9) / 2.0, 9, 9),
                                   QStringLiteral("quote.bubble"), faint);
            p.setFont(f);
            p.setPen(faint);
            p.drawText(w->rect().adjusted(iconWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetrics(f).elidedText(text, Qt::ElideRight, w->width() - iconWidth));
          },
          content_);
      button->setMaximumWidth(QWIDGETSIZE_MAX);
      button->setMinimumWidth(0);
      connect(button, &QAbstractButton::clicked, this, &TovikBarView::openTaglineEditor);
      names->addWidget(button);
      break;
    }
  }
  identity->addLayout(names, 1);
  if (m.options().canShare) {
    auto* share = new PaintedButton(
        QSize(26, 26),
        [](QPainter& p, const QWidget* w) {
          strokeRounded(p, w->rect(), 8, Theme::color(Theme::cardElevated, w), Theme::color(Theme::border, w),
                        1.5);
          IconCatalogue::paint(p, QRectF(7, 7, 12, 12), QStringLiteral("square.and.arrow.up"),
                               Theme::color(Theme::primary, w));
        },
        content_);
    share->setToolTip(localized("Partager ma légende"));
    share->setAccessibleName(localized("Partager ma légende"));
    connect(share, &QAbstractButton::clicked, this, [this] {
      if (callbacks_.onShare) callbacks_.onShare();
    });
    identity->addWidget(share, 0, Qt::AlignVCenter);
  }
  column->addLayout(identity);

  // Row B: level.
  auto* levelBox = new QWidget(content_);
  levelBox->setAccessibleName(localized("Expérience"));
  levelBox->setAccessibleDescription(m.experienceValue());
  auto* levelColumn = new QVBoxLayout(levelBox);
  levelColumn->setContentsMargins(0, 0, 0, 0);
  levelColumn->setSpacing(3);
  auto* levelRow = new QHBoxLayout;
  auto* levelText = new ThemedText(m.levelText(), Theme::body(9, true), Theme::primary, levelBox);
  levelText->setTracking(1);
  levelRow->addWidget(levelText);
  levelRow->addStretch();
  levelRow->addWidget(new ThemedText(m.xpText(), Theme::body(9), Theme::textFaint, levelBox));
  levelColumn->addLayout(levelRow);
  levelColumn->addWidget(new XpBar(m, levelBox));
  column->addWidget(levelBox);

  // Row C: wealth.
  auto* wealth = new QHBoxLayout;
  wealth->setSpacing(12);
  auto* gold = new IconValue(
      QStringLiteral("circle.fill"), [](const QWidget*) { return kGoldTint; }, m.goldText(), content_);
  gold->setAccessibleName(m.goldAccessibility());
  wealth->addWidget(gold);
  if (const auto streak = m.streakText()) {
    auto* flame = new IconValue(
        QStringLiteral("flame.fill"), [](const QWidget* w) { return Theme::color(Theme::ember, w); }, *streak,
        content_);
    flame->setAccessibleName(m.streakAccessibility());
    wealth->addWidget(flame);
  }
  wealth->addStretch();
  column->addLayout(wealth);
  content_->show();
}

void TovikBarView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  strokeRounded(p, rect(), 14, Theme::color(Theme::raised, this), Theme::color(Theme::border, this), 2);
}

void TovikBarView::openClassPopover() {
  OverlayHost* host = overlayHost();
  if (!host || !model_ || classPopover_) return;
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(8);
  auto* head = new QHBoxLayout;
  head->setSpacing(9);
  auto* emoji = new ThemedText(model_->classPopoverEmoji(), systemFont(26), Theme::text, content);
  head->addWidget(emoji, 0, Qt::AlignVCenter);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  names->addWidget(new ThemedText(model_->vocationName(), Theme::body(14, true), Theme::primary, content));
  if (model_->payload().pronoun)
    names->addWidget(new ThemedText(*model_->payload().pronoun, Theme::body(10), Theme::textFaint, content));
  head->addLayout(names);
  head->addStretch();
  column->addLayout(head);
  if (const auto tagline = model_->vocationTagline()) {
    auto* text = new ThemedText(*tagline, Theme::body(11), Theme::textDim, content);
    text->setMaximumWidth(240);
    text->setWordWrap(true);
    column->addWidget(text);
  }
  classPopover_ = content;
  host->showPopover(content, this, [this] { classPopover_ = nullptr; });
}

void TovikBarView::openTaglineEditor() {
  OverlayHost* host = overlayHost();
  if (!host || !model_ || !callbacks_.onSetTagline || tagEditor_) return;
  tagDraft_ = model_->taglineDraftOnOpen();
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);
  column->addWidget(new ThemedText(localized("Bulle de perso"), Theme::body(11, true), Theme::text, content));
  auto* field = new QLineEdit(tagDraft_, content);
  field->setObjectName(QStringLiteral("tagline-field"));
  field->setPlaceholderText(localized("Ta devise…"));
  field->setFixedWidth(220);
  connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { tagDraft_ = text; });
  column->addWidget(field);
  auto* buttons = new QHBoxLayout;
  auto* clear = new QPushButton(localized("Effacer"), content);
  auto* save = new QPushButton(localized("Enregistrer"), content);
  save->setObjectName(QStringLiteral("tagline-save"));
  clear->setObjectName(QStringLiteral("tagline-clear"));
  save->setDefault(true);
  buttons->addWidget(clear);
  buttons->addStretch();
  buttons->addWidget(save);
  column->addLayout(buttons);
  const auto close = [host, content] { host->close(content); };
  connect(clear, &QPushButton::clicked, this, [this, close] {
    // Nothing clears the motto; then the editor goes.
    auto callback = callbacks_.onSetTagline;
    callback(std::nullopt);
    close();
  });
  const auto commit = [this, close] {
    auto callback = callbacks_.onSetTagline;
    callback(tagDraft_);  // exactly as typed
    close();
  };
  connect(save, &QPushButton::clicked, this, commit);
  connect(field, &QLineEdit::returnPressed, this, commit);
  tagEditor_ = content;
  host->showPopover(content, this, [this] { tagEditor_ = nullptr; });
}

void TovikBarView::showTitleMenu(QWidget* anchor) {
  if (!model_ || !callbacks_.onPickTitle) return;
  QMenu menu(this);
  for (const auto& entry : model_->titleMenu()) {
    if (entry.kind == TovikBarModel::TitleEntry::Kind::divider) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(entry.label);
    action->setEnabled(entry.enabled);
    const auto id = entry.deedId;
    connect(action, &QAction::triggered, this, [this, id] {
      auto callback = callbacks_.onPickTitle;
      callback(id);
    });
  }
  menu.exec(anchor->mapToGlobal(QPoint(0, anchor->height())));
}
