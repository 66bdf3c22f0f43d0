#include "social/vigil/vigil_map_lobby_panel.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>

#include "app/ui/icon_catalogue.h"
#include "app/ui/overlay_host.h"
#include "app/ui/painted_accessible.h"
#include "app/ui/panel_button.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "app/ui/title_text.h"
#include "rules/core/loc.h"
#include "services/vigil/vigil_service.h"
#include "social/scourge/scourge_pen.h"
#include "social/scourge/scourge_press_places.h"
#include "social/scourge/scourge_section_label.h"
#include "social/vigil/vigil_pledge_editor.h"

namespace {

using Pen = ScourgePen;
using Model = VigilMapLobbyPanelModel;
using Target = VigilMapLobbyPanel::Target;
namespace Places = ScourgePressPlaces;

constexpr qreal kPadding = 16;
constexpr qreal kSpacing = 12;
constexpr qreal kHeaderPadding = 11;

qreal lineHeight(const QFont& font) { return QFontMetricsF(font).height(); }

QFont statusRowFont() { return Theme::body(11, true); }
QFont timerRowFont() {
  QFont font = Theme::num(15);
  font.setStyleHint(QFont::Monospace);
  return font;
}
qreal statusRowHeight() { return std::max(lineHeight(statusRowFont()), lineHeight(timerRowFont())); }
// The title's row, 5 apart from the status's, within the padding.
int headerHeight() {
  return int(std::ceil(2 * kHeaderPadding + lineHeight(Theme::display(18)) + 5 + statusRowHeight()));
}

qreal emojiWidth(const QString& text, const QFont& font) {
  return TitleText::LaidLine(text, font).naturalWidth();
}

// The header: the title with its flame, the status and its countdown under it.
class LobbyHeader : public QWidget {
 public:
  LobbyHeader(Model& model, QWidget* parent) : QWidget(parent), model_(model) {
    setFixedHeight(headerHeight());
    if (model_.inputs().onOpenVigil) {
      open_ = new PanelButton(PanelStyle{.stroke = Theme::ember, .strokeWidth = 1, .radius = 8}, this);
      open_->setObjectName(QStringLiteral("vigil-lobby-open-sheet"));
      open_->row()->setContentsMargins(6, 1, 6, 1);
      open_->add(new ThemedText(Loc::text("Voir la veillée"), Theme::body(9, true), Theme::ember, open_));
      open_->setText(Loc::text("Voir la veillée"));
      open_->setAccessibleName(Loc::text("Voir la veillée"));
      open_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
      connect(open_, &QAbstractButton::clicked, this, [this] { model_.inputs().onOpenVigil(); });
    }
  }

  PanelButton* openButton() const { return open_; }
  // The title and the status as drawn last, whole unless cut to their room.
  const QString& shownTitle() const { return shownTitle_; }
  const QString& shownStatus() const { return shownStatus_; }

 protected:
  // Two rows: the flame and the title, with the way to the sheet at its end;
  // under them the status, with its countdown at the end. On one row the
  // three of them left the title too little room ("Veillée d'a…").
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF inner = QRectF(rect()).adjusted(16, kHeaderPadding, -16, -kHeaderPadding);
    const QDateTime now = model_.service().clock().now();

    const QFont titleFont = Theme::display(18);
    const qreal titleHeight = lineHeight(titleFont);
    IconCatalogue::paint(painter, QRectF(inner.left(), inner.top() + (titleHeight - 16) / 2, 16, 16),
                         QStringLiteral("flame.fill"), Theme::color(Theme::text, this));
    const qreal textLeft = inner.left() + 16 + 6;
    qreal room = inner.right() - textLeft;
    if (open_) {
      const QSize size = open_->sizeHint();
      open_->setGeometry(QRect(
          QPoint(int(inner.right() - size.width()), int(inner.top() + (titleHeight - size.height()) / 2.0)),
          size));
      room -= size.width() + 8;
    }
    shownTitle_ = QFontMetricsF(titleFont).elidedText(Loc::text("Veillée d'armes"), Qt::ElideRight, room);
    painter.setFont(titleFont);
    painter.setPen(Theme::color(Theme::text, this));
    painter.drawText(QRectF(textLeft, inner.top(), room, titleHeight), Qt::AlignLeft | Qt::AlignTop,
                     shownTitle_);

    const QFont statusFont = statusRowFont();
    const QFont timerFont = timerRowFont();
    const QString timer = model_.timerLabel(now);
    const qreal rowHeight = statusRowHeight();
    const qreal rowTop = inner.bottom() - rowHeight;
    const qreal timerWidth = QFontMetricsF(timerFont).horizontalAdvance(timer) + 1;
    painter.setFont(timerFont);
    painter.drawText(QRectF(inner.right() - timerWidth, rowTop, timerWidth, rowHeight),
                     Qt::AlignRight | Qt::AlignVCenter, timer);
    const qreal statusRoom = inner.width() - timerWidth - 8;
    shownStatus_ = QFontMetricsF(statusFont).elidedText(model_.statusTitle(now), Qt::ElideRight, statusRoom);
    painter.setFont(statusFont);
    painter.setPen(Theme::color(Theme::ember, this));
    painter.drawText(QRectF(inner.left(), rowTop, statusRoom, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     shownStatus_);
  }

 private:
  Model& model_;
  PanelButton* open_ = nullptr;
  QString shownTitle_;
  QString shownStatus_;
};

}  // namespace

// The scrolling column: the cards and the actions, drawn in order.
// Assistive tools find the people around the fire as pictures, each named
// with its word, and the places to press as buttons.
class VigilLobbyColumn : public QWidget, public PaintedItems {
 public:
  VigilLobbyColumn(VigilMapLobbyPanel& panel, Model& model, QWidget* parent)
      : QWidget(parent), panel_(panel), model_(model) {
    PaintedAccessible::install();
    setMouseTracking(true);
  }

  QList<Item> paintedItems() override {
    QList<Item> items;
    for (qsizetype i = 0; i < people_.size(); ++i)
      items.append({QStringLiteral("person:") + QString::number(i),
                    people_.at(i).first,
                    people_.at(i).second,
                    {},
                    false});
    const auto pressable = [&](Target target, const char* key,
                               const std::function<QString(qsizetype)>& name) {
      const QList<QRectF> places = targets_.value(target);
      for (qsizetype i = 0; i < places.size(); ++i)
        if (!places.at(i).isEmpty())
          items.append({QString::fromLatin1(key) + QString::number(i), places.at(i), name(i)});
    };
    const QList<Model::CheckRow> checks = model_.checklist();
    pressable(Target::check, "check:", [&](qsizetype i) {
      for (const Model::CheckRow& row : checks)
        if (row.index == i) return row.text;
      return QString();
    });
    const QList<Model::CryButton> cries = model_.cryButtons();
    pressable(Target::cry, "cry:", [&](qsizetype i) { return cries.value(i).tooltip; });
    pressable(Target::bot, "bot:", [&](qsizetype) { return model_.botButton().title; });
    pressable(Target::pledge, "pledge:", [&](qsizetype) { return model_.pledgeButton().title; });
    pressable(Target::join, "join:", [&](qsizetype) { return model_.joinButton().title; });
    return items;
  }

  void pressPainted(const QString& key) override {
    static const std::pair<const char*, Target> kinds[] = {{"check:", Target::check},
                                                           {"cry:", Target::cry},
                                                           {"bot:", Target::bot},
                                                           {"pledge:", Target::pledge},
                                                           {"join:", Target::join}};
    for (const auto& [prefix, target] : kinds) {
      const QLatin1String start(prefix);
      if (key.startsWith(start)) return panel_.press(target, key.mid(start.size()).toLongLong());
    }
  }

  QList<QRectF> targets(Target target) const { return targets_.value(target); }

  void relayout() {
    setMinimumHeight(int(std::ceil(walk(Pen(nullptr, this)))));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    walk(Pen(&painter, this));
  }

  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    relayout();
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (const auto place = Places::hit(targets_, event->position()))
      panel_.press(place->first, place->second);
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    Places::followPointer(this, Places::hit(targets_, event->position()).has_value());
  }

  bool event(QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const QList<Model::CryButton> buttons = model_.cryButtons();
    if (Places::showTip(this, static_cast<QHelpEvent*>(event), targets_.value(Target::cry),
                        [&](qsizetype i) { return buttons.value(i).tooltip; }))
      return true;
    return Places::noTip(event);
  }

 private:
  qreal walk(const Pen& pen) {
    measuring_ = !pen.drawing();
    if (measuring_) {
      targets_.clear();
      people_.clear();
    }
    const qreal left = kPadding;
    const qreal width = this->width() - 2 * kPadding;
    qreal y = kPadding;
    switch (model_.lootCard()) {
      case Model::LootCard::final:
        y += finalCard(pen, y, left, width, *model_.finalReward());
        break;
      case Model::LootCard::resolution:
        y += resolutionCard(pen, y, left, width);
        break;
      case Model::LootCard::stake:
        y += stakeCard(pen, y, left, width);
        break;
    }
    y += kSpacing + card(pen, y + kSpacing, left, width,
                         [this](const Pen& p, const QRectF& a) { return participants(p, a); });
    if (model_.isBurning())
      y += kSpacing + card(pen, y + kSpacing, left, width,
                           [this](const Pen& p, const QRectF& a) { return checklist(p, a); });
    y += kSpacing +
         card(pen, y + kSpacing, left, width, [this](const Pen& p, const QRectF& a) { return cryBar(p, a); });
    y += kSpacing + button(pen, y + kSpacing, left, width, model_.botButton(), Target::bot, false);
    y += kSpacing + button(pen, y + kSpacing, left, width, model_.pledgeButton(), Target::pledge, false);
    y += kSpacing + button(pen, y + kSpacing, left, width, model_.joinButton(), Target::join, true);
    return y + kPadding;
  }

  template <class F>
  qreal card(const Pen& pen, qreal top, qreal left, qreal width, F&& content) {
    return pen.card(top, left, width, ScourgeCard::neutral(this), content);
  }

  void record(const Pen& p, Target target, const QRectF& rect) {
    if (measuring_ && !p.drawing()) targets_[target].append(rect);
  }

  qreal stakeCard(const Pen& pen, qreal top, qreal left, qreal width) {
    return pen.card(top, left, width, ScourgeCard::neutral(this), [&](const Pen& p, const QRectF& area) {
      qreal at = area.top();
      at += p.label(area, Loc::text("Butin de la veillée")) + 7;
      const QFont stakeFont = Theme::display(16);
      const QFont capFont = Theme::num(10);
      const qreal row = std::max(lineHeight(stakeFont), lineHeight(capFont));
      p.line(QPointF(area.left(), at + (row - lineHeight(stakeFont)) / 2), Model::stakeText(model_.stake()),
             stakeFont, p.color(Theme::amber));
      p.text(QRectF(area.left(), at + (row - lineHeight(capFont)) / 2, area.width(), 0), Model::capText(),
             capFont, Theme::textDim, 1, Qt::AlignRight | Qt::AlignTop);
      at += row + 7;
      at += p.text(QRectF(area.left(), at, area.width(), 0),
                   Loc::text("Le montant augmente avec les héros présents et les tâches tenues."),
                   Theme::body(10), Theme::textDim);
      return at - area.top();
    });
  }

  qreal resolutionCard(const Pen& pen, qreal top, qreal left, qreal width) {
    return pen.card(
        top, left, width, ScourgeCard::tinted(pen.color(Theme::ember)),
        [&](const Pen& p, const QRectF& area) {
          const qreal textLeft = area.left() + 18 + 10;
          const qreal textWidth = area.right() - textLeft;
          const Pen measure = p.measuring();
          const QString caption = Loc::text("Le feu se scelle, le butin arrive dans un instant.");
          const qreal title = measure.text(QRectF(0, 0, textWidth, 0), Loc::text("Veillée terminée"),
                                           Theme::body(12, true), Theme::text);
          const qreal height =
              title + 2 + measure.text(QRectF(0, 0, textWidth, 0), caption, Theme::body(10), Theme::textDim);
          p.spinner(QRectF(area.left(), area.top() + (height - 18) / 2, 18, 18));
          p.text(QRectF(textLeft, area.top(), textWidth, 0), Loc::text("Veillée terminée"),
                 Theme::body(12, true), Theme::text);
          p.text(QRectF(textLeft, area.top() + title + 2, textWidth, 0), caption, Theme::body(10),
                 Theme::textDim);
          return height;
        });
  }

  qreal finalCard(const Pen& pen, qreal top, qreal left, qreal width, qint64 reward) {
    return pen.card(top, left, width, ScourgeCard::tinted(pen.color(Theme::amber)),
                    [&](const Pen& p, const QRectF& area) {
                      const QFont figureFont = Theme::display(17);
                      const QString figure = Model::finalText(reward);
                      const qreal figureWidth = QFontMetricsF(figureFont).horizontalAdvance(figure) + 1;
                      const qreal textWidth = area.width() - figureWidth - 8;
                      const qreal label =
                          p.measuring().label(QRectF(0, 0, textWidth, 0), Loc::text("Butin de la veillée"));
                      const QFont sealedFont = Theme::body(10, true);
                      const qreal stack = label + 3 + lineHeight(sealedFont);
                      const qreal height = std::max(stack, lineHeight(figureFont));
                      const qreal stackTop = area.top() + (height - stack) / 2;
                      p.label(QRectF(area.left(), stackTop, textWidth, 0), Loc::text("Butin de la veillée"));
                      p.text(QRectF(area.left(), stackTop + label + 3, textWidth, 0),
                             Loc::text("Veillée scellée"), sealedFont, Theme::textDim);
                      p.text(QRectF(area.right() - figureWidth,
                                    area.top() + (height - lineHeight(figureFont)) / 2, figureWidth, 0),
                             figure, figureFont, Theme::amber, 1, Qt::AlignRight | Qt::AlignTop);
                      return height;
                    });
  }

  qreal participants(const Pen& p, const QRectF& area) {
    qreal at = area.top();
    at += p.label(area, Loc::text("Autour du feu"));
    const Model::Participants block = model_.participants();
    if (block.waiting) {
      at += 8;
      at += p.text(QRectF(area.left(), at, area.width(), 0),
                   Loc::text("Le cercle attend les premiers héros."), Theme::body(11), Theme::textDim);
    }
    for (const Model::Participant& row : block.rows) {
      at += 8;
      at += participant(p, at, area, row);
    }
    if (block.sentinel) {
      at += 8;
      const QFont robotFont = Theme::body(24);
      const QFont textFont = Theme::body(11, true);
      const qreal height = std::max(lineHeight(robotFont), lineHeight(textFont));
      const qreal robot = p.line(QPointF(area.left(), at + (height - lineHeight(robotFont)) / 2),
                                 QStringLiteral("🤖"), robotFont, p.color(Theme::text));
      p.text(QRectF(area.left() + robot + 8, at + (height - lineHeight(textFont)) / 2,
                    area.width() - robot - 8 - 14 - 8, 0),
             Loc::text("Sentinelle du feu · veille activement"), textFont, Theme::text);
      p.symbol(QRectF(area.right() - 14, at + (height - 14) / 2, 14, 14), QStringLiteral("flame.fill"),
               Theme::amber);
      if (measuring_ && !p.drawing())
        people_.append({QRectF(area.left(), at, area.width(), height),
                        Loc::text("Sentinelle du feu · veille activement")});
      at += height;
    }
    return at - area.top();
  }

  qreal participant(const Pen& p, qreal top, const QRectF& area, const Model::Participant& row) {
    const bool bot = row.kind == Model::Participant::Kind::bot;
    const QFont nameFont = Theme::body(11, row.bold);
    const QFont wordFont = bot ? Theme::body(9) : Theme::body(10, true);
    const qreal textHeight = bot ? lineHeight(nameFont) + 1 + lineHeight(wordFont) : lineHeight(nameFont);
    const qreal height = std::max(row.spriteSize, textHeight);
    if (measuring_ && !p.drawing())
      people_.append(
          {QRectF(area.left(), top, area.width(), height), row.name + QStringLiteral(", ") + row.word});
    if (p.drawing())
      PixelSprite::paint(
          *p.painter(),
          QRectF(area.left(), top + (height - row.spriteSize) / 2, row.spriteSize, row.spriteSize),
          row.sprite, row.fallback);
    const qreal textLeft = area.left() + row.spriteSize + 8;
    if (bot) {
      const qreal textTop = top + (height - textHeight) / 2;
      p.text(QRectF(textLeft, textTop, area.right() - textLeft - 22, 0), row.name, nameFont, Theme::text);
      p.text(QRectF(textLeft, textTop + lineHeight(nameFont) + 1, area.right() - textLeft - 22, 0), row.word,
             wordFont, row.wordColor);
      p.symbol(QRectF(area.right() - 14, top + (height - 14) / 2, 14, 14), QStringLiteral("flame.fill"),
               Theme::amber);
      return height;
    }
    const qreal wordWidth = QFontMetricsF(wordFont).horizontalAdvance(row.word) + 1;
    const qreal nameRoom = area.right() - wordWidth - 8 - textLeft;
    p.text(QRectF(textLeft, top + (height - lineHeight(nameFont)) / 2, nameRoom, 0),
           QFontMetricsF(nameFont).elidedText(row.name, Qt::ElideRight, nameRoom), nameFont, Theme::text, 1,
           Qt::AlignLeft | Qt::AlignTop);
    p.text(QRectF(area.right() - wordWidth, top + (height - lineHeight(wordFont)) / 2, wordWidth, 0),
           row.word, wordFont, row.wordColor, 1, Qt::AlignRight | Qt::AlignTop);
    return height;
  }

  qreal checklist(const Pen& p, const QRectF& area) {
    qreal at = area.top();
    at += p.label(area, Loc::text("Tâches de ta veillée"));
    const QFont font = Theme::body(11);
    for (const Model::CheckRow& row : model_.checklist()) {
      at += 8;
      const qreal height = std::max<qreal>(15, lineHeight(font));
      const QRectF box(area.left(), at, area.width(), height);
      p.symbol(QRectF(box.left(), box.top() + (height - 15) / 2, 15, 15),
               row.ticked ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
               row.ticked ? Theme::amber : Theme::textDim);
      const qreal textLeft = box.left() + 15 + 8;
      p.text(QRectF(textLeft, box.top() + (height - lineHeight(font)) / 2, box.right() - textLeft, 0),
             QFontMetricsF(font).elidedText(row.text, Qt::ElideRight, box.right() - textLeft), font,
             Theme::text, 1, Qt::AlignLeft | Qt::AlignTop);
      // Pressing a row passes its line's own index.
      if (measuring_ && !p.drawing()) {
        QList<QRectF>& checks = targets_[Target::check];
        while (checks.size() < row.index) checks.append(QRectF());
        checks.append(box);
      }
      at += height;
    }
    return at - area.top();
  }

  qreal cryBar(const Pen& p, const QRectF& area) {
    qreal at = area.top();
    at += p.label(area, Loc::text("Parler au cercle")) + 8;
    const QList<Model::CryButton> buttons = model_.cryButtons();
    const QFont emojiFont = Theme::body(18);
    const qreal height = lineHeight(emojiFont) + 14;
    const qreal count = qreal(buttons.size());
    const qreal width = (area.width() - 7 * (count - 1)) / count;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
      const QRectF box(area.left() + qreal(i) * (width + 7), at, width, height);
      if (p.drawing()) {
        QPainter& painter = *p.painter();
        painter.save();
        painter.setOpacity(buttons.at(i).opacity);
        p.rounded(box, 7, p.color(Theme::cardElevated));
        p.line(QPointF(box.center().x() - emojiWidth(buttons.at(i).emoji, emojiFont) / 2, box.top() + 7),
               buttons.at(i).emoji, emojiFont, p.color(Theme::text));
        painter.restore();
      }
      record(p, Target::cry, box);
    }
    return at + height - area.top();
  }

  qreal button(const Pen& p, qreal top, qreal left, qreal width, const Model::Button& button, Target target,
               bool filled) {
    const QFont font = Theme::body(filled ? 12 : 11, true);
    const qreal padding = filled ? 10 : 7;
    const QRectF box(left, top, width, lineHeight(font) + 2 * padding);
    const qreal alpha = button.enabled ? 1.0 : 0.5;
    const ColorPair ink = filled ? Theme::onAccentText : button.tint;
    if (p.drawing()) {
      const QColor tint = p.color(button.tint);
      if (filled)
        p.rounded(box, 9, Pen::faded(tint, alpha));
      else
        p.rounded(box, 7, Pen::faded(tint, 0.14 * alpha), Pen::faded(tint, 0.45 * alpha), 1);
    }
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(button.title) + 1;
    const qreal content = 14 + 6 + textWidth;
    const qreal x = box.center().x() - content / 2;
    p.symbol(QRectF(x, box.center().y() - 7, 14, 14), button.symbol, ink, alpha);
    p.text(QRectF(x + 20, box.top() + padding, textWidth, 0), button.title, font, ink, alpha,
           Qt::AlignLeft | Qt::AlignTop);
    record(p, target, box);
    return box.height();
  }

  VigilMapLobbyPanel& panel_;
  Model& model_;
  bool measuring_ = false;
  QHash<Target, QList<QRectF>> targets_;
  QList<std::pair<QRectF, QString>> people_;  // each row around the fire and its name
};

VigilMapLobbyPanel::VigilMapLobbyPanel(VigilMapLobbyPanelModel* model, Scheduler& scheduler,
                                       OverlayHost* overlay, QWidget* parent)
    : QWidget(parent), model_(model), scheduler_(scheduler), overlay_(overlay) {
  setObjectName(QStringLiteral("vigil-lobby-panel"));
  model_->setParent(this);
  setFixedSize(Model::kWidth, Model::kHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  header_ = new LobbyHeader(*model_, this);
  layout->addWidget(header_);
  layout->addSpacing(1);  // the hairline
  column_ = new VigilLobbyColumn(*this, *model_, this);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidget(column_);
  scroll_->viewport()->setAutoFillBackground(false);
  // Tab walks the column's painted buttons, not the scroll area as a whole.
  scroll_->setFocusPolicy(Qt::NoFocus);
  column_->setFocusPolicy(Qt::TabFocus);
  column_->setAutoFillBackground(false);
  layout->addWidget(scroll_, 1);
  pledgeAnchor_ = new QWidget(column_);
  pledgeAnchor_->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(model_, &VigilMapLobbyPanelModel::changed, this, &VigilMapLobbyPanel::refresh);
  refresh();
}

VigilMapLobbyPanel::~VigilMapLobbyPanel() {
  stopRedraws();
  // The editor works on this panel's model: it goes with it.
  if (overlay_ && editor_) overlay_->close(editor_);
}

QWidget* VigilMapLobbyPanel::column() const { return column_; }

QList<QRectF> VigilMapLobbyPanel::targets(Target target) const { return column_->targets(target); }

void VigilMapLobbyPanel::press(Target target, qsizetype index) {
  switch (target) {
    case Target::check:
      model_->toggleDone(index);
      return;
    case Target::cry: {
      const QList<VigilMapLobbyPanelModel::CryButton> buttons = model_->cryButtons();
      if (index >= 0 && index < buttons.size() && buttons.at(index).enabled)
        model_->cry(buttons.at(index).key);
      return;
    }
    case Target::bot:
      if (model_->botButton().enabled) model_->inviteBot();
      return;
    case Target::pledge:
      openPledgeEditor();
      return;
    case Target::join:
      model_->join();
      return;
  }
}

void VigilMapLobbyPanel::openPledgeEditor() {
  if (!overlay_ || (editor_ && overlay_->isShowing(editor_))) return;
  const QList<QRectF> pledge = column_->targets(Target::pledge);
  if (!pledge.isEmpty()) pledgeAnchor_->setGeometry(pledge.first().toAlignedRect());
  editor_ = new VigilPledgeEditor(*model_);
  overlay_->showPopover(editor_, pledgeAnchor_);
}

QString VigilMapLobbyPanel::headerTitle() const { return static_cast<LobbyHeader*>(header_)->shownTitle(); }
QString VigilMapLobbyPanel::headerStatus() const { return static_cast<LobbyHeader*>(header_)->shownStatus(); }

void VigilMapLobbyPanel::refresh() {
  column_->relayout();
  header_->update();
}

void VigilMapLobbyPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  model_->appear();
  refresh();
  if (!second_)
    second_ = scheduler_.every(std::chrono::seconds(1), this, [this] {
      header_->update();
      column_->relayout();
    });
}

void VigilMapLobbyPanel::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  stopRedraws();
  // The editor works on this panel's model: it goes with it.
  if (overlay_ && editor_) overlay_->close(editor_);
}

void VigilMapLobbyPanel::stopRedraws() {
  if (second_) scheduler_.cancel(*second_);
  second_.reset();
}

void VigilMapLobbyPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Its own card: the base colour under a thin outline.
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(card, Theme::color(Theme::base, this));
  painter.strokePath(card, QPen(ScourgePen::faded(Theme::color(Theme::border, this), 0.35), 1));
  painter.fillRect(QRectF(0, header_->height(), width(), 1),
                   ScourgePen::faded(Theme::color(Theme::border, this), 0.35));
}
