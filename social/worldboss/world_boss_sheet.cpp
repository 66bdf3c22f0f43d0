#include "social/worldboss/world_boss_sheet.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include "app/ui/icon_catalogue.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "rules/core/loc.h"
#include "social/scourge/scourge_card.h"
#include "social/scourge/scourge_pen.h"
#include "social/scourge/scourge_section_label.h"
#include "social/scourge/scourge_sheet_frame.h"
#include "social/scourge/scourge_sheet_header.h"

namespace {

constexpr qreal kMargin = 16;
constexpr qreal kGap = 16;
using Pen = ScourgePen;

}  // namespace

// The scrolling column: every card of the layout in effect.
class WorldBossColumn : public QWidget {
 public:
  WorldBossColumn(WorldBossSheetModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    field_ = new QLineEdit(this);
    field_->setFrame(false);
    field_->setPlaceholderText(Loc::text("Pseudo"));
    field_->setFont(Theme::body(13));
    field_->setAttribute(Qt::WA_TranslucentBackground);
    field_->setStyleSheet(QStringLiteral("background: transparent;"));
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) { model_.setPseudo(text); });
  }

  QLineEdit* field() const { return field_; }
  QRectF bannerHeader() const { return bannerHeader_; }
  QRectF enlistButton() const { return enlistButton_; }
  QRectF vigilLine() const { return vigilLine_; }

  int layoutHeight() {
    Pen measure(nullptr, this);
    return int(std::ceil(walk(measure)));
  }
  void relayout() {
    if (field_->text() != model_.pseudo()) field_->setText(model_.pseudo());
    setMinimumHeight(layoutHeight());
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Pen pen(&painter, this);
    walk(pen);
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPointF at = event->position();
    if (bannerHeader_.contains(at) && model_.bannerHeaderEnabled()) {
      model_.toggleRoster();
    } else if (enlistButton_.contains(at)) {
      model_.enlist();
    } else if (vigilLine_.contains(at)) {
      model_.openVigil();
    }
  }

 private:
  // Lays out (and, with a painter, draws) the column; its full height.
  qreal walk(const Pen& pen) {
    bannerHeader_ = {};
    enlistButton_ = {};
    vigilLine_ = {};
    const qreal left = kMargin;
    const qreal width = this->width() - 2 * kMargin;
    qreal y = kMargin;
    if (const std::optional<QString> status = model_.storeStatus()) {
      y += pen.text(QRectF(left, y, width, 0), *status, Theme::body(10, true), Theme::ember) + kGap;
    }
    field_->setVisible(model_.layout() == WorldBossSheetModel::Layout::enlisting);
    field_->setEnabled(!model_.noBackendLine());
    switch (model_.layout()) {
      case WorldBossSheetModel::Layout::enlisting:
        y += enlistCard(pen, y, left, width);
        break;
      case WorldBossSheetModel::Layout::loading:
        y += pen.card(y, left, width, ScourgeCard::neutral(this), [](const Pen& p, const QRectF& area) {
          const QFont font = Theme::body(11);
          const qreal line = QFontMetricsF(font).height();
          p.spinner(QRectF(area.left(), area.top() + (line - 14) / 2, 14, 14));
          return p.text(area.adjusted(22, 0, 0, 0), Loc::text("On rassemble les héros au front…"), font,
                        Theme::textDim);
        });
        break;
      case WorldBossSheetModel::Layout::fight: {
        const WorldBossBoard board = *model_.displayedBoard();
        y += vitals(pen, y, left, width, board.boss) + 12;
        y += damageBanner(pen, y, left, width) + kGap;
        if (model_.showsVigilLine()) y += vigilLineCard(pen, y, left, width) + kGap;
        y += bannerSection(pen, y, left, width);
        if (!board.chronicle.isEmpty()) {
          y += kGap;
          y += chronicle(pen, y, left, width);
        }
        break;
      }
    }
    return y + kMargin;
  }

  qreal vitals(const Pen& pen, qreal y, qreal left, qreal width, const WorldBossBoard::Boss& boss) {
    const auto hp = WorldBossSheetModel::hitPoints(boss);
    const auto rage = WorldBossSheetModel::rage(boss);
    return pen.card(y, left, width, ScourgeCard::neutral(this), [&](const Pen& p, const QRectF& area) {
      qreal at = area.top();
      const QFont bold11 = Theme::body(11, true);
      const qreal line = QFontMetricsF(bold11).height();
      p.text(QRectF(area.left(), at, area.width(), 0), hp.title, bold11, Theme::text);
      p.text(QRectF(area.left(), at, area.width(), 0), hp.figure, bold11, Theme::textDim, 1,
             Qt::AlignRight | Qt::AlignTop);
      at += line + 6;
      p.capsule(QRectF(area.left(), at, area.width(), 10), Pen::faded(p.color(Theme::base), 0.6));
      p.capsule(QRectF(area.left(), at, area.width() * hp.fraction, 10),
                p.color(hp.slain ? Theme::amber : Theme::ember));
      at += 10 + 6;
      const QFont bold10 = Theme::body(10, true);
      const qreal small = QFontMetricsF(bold10).height();
      p.symbol(QRectF(area.left(), at + (small - 10) / 2, 12, 10), QStringLiteral("person.3.fill"),
               Theme::textDim);
      at += p.text(QRectF(area.left() + 17, at, area.width() - 17, 0), hp.heroes, bold10, Theme::textDim);
      at += 12;
      p.divider(area.left(), area.right(), at, 0.3);
      at += 1 + 12;
      p.symbol(QRectF(area.left(), at + (line - 11) / 2, 11, 11), QStringLiteral("flame.fill"), Theme::ember);
      p.text(QRectF(area.left() + 17, at, area.width() - 17, 0), Loc::text("Rage du Fléau"), bold11,
             Theme::text);
      p.text(QRectF(area.left(), at, area.width(), 0), rage.figure, bold11,
             rage.hot ? Theme::ember : Theme::textDim, 1, Qt::AlignRight | Qt::AlignTop);
      at += line + 6;
      const qreal segment = (area.width() - 3 * 4) / 4;
      for (int i = 0; i < 4; ++i) {
        const bool lit = i < rage.litSegments;
        p.capsule(QRectF(area.left() + i * (segment + 4), at, segment, 8),
                  lit ? p.color(Theme::ember) : Pen::faded(p.color(Theme::base), 0.6));
      }
      at += 8 + 6;
      at += p.text(QRectF(area.left(), at, area.width(), 0), WorldBossSheetModel::rageNote(), Theme::body(10),
                   Theme::textFaint);
      return at - area.top();
    });
  }

  qreal damageBanner(const Pen& pen, qreal y, qreal left, qreal width) {
    return pen.card(
        y, left, width, ScourgeCard::tinted(pen.color(Theme::amber)), [&](const Pen& p, const QRectF& area) {
          const qreal column = 25;
          const qreal label = ScourgeSectionLabel::height();
          if (p.drawing())
            ScourgeSectionLabel::paint(*p.painter(),
                                       QRectF(area.left() + column, area.top(), area.width() - column, 0),
                                       Loc::text("Tes dégâts du jour"), this);
          const qreal figure =
              p.text(QRectF(area.left() + column, area.top() + label + 1, area.width() - column, 0),
                     model_.myDamageText(), Theme::display(13), Theme::amber);
          const qreal height = label + 1 + figure;
          p.symbol(QRectF(area.left(), area.top() + (height - 15) / 2, 15, 15), QStringLiteral("bolt.fill"),
                   Theme::amber);
          return height;
        });
  }

  qreal bannerSection(const Pen& pen, qreal y, qreal left, qreal width) {
    const QList<WorldBossSheetModel::Row> rows = model_.visibleRows();
    const qsizetype members = model_.roster().size();
    return pen.card(y, left, width, ScourgeCard::neutral(this), [&](const Pen& p, const QRectF& area) {
      const QFont titleFont = Theme::display(15);
      const qreal header = QFontMetricsF(titleFont).height();
      p.symbol(QRectF(area.left(), area.top() + (header - 12) / 2, 12, 12), QStringLiteral("flag.fill"),
               Theme::primary);
      qreal trailing = 0;
      if (members > 0) {
        const QRectF chevron(area.right() - 10, area.top() + (header - 10) / 2, 10, 10);
        if (p.drawing()) {
          QPainter& painter = *p.painter();
          painter.save();
          painter.translate(chevron.center());
          if (!model_.rosterExpanded()) painter.rotate(-90);
          IconCatalogue::paint(painter, QRectF(-5, -5, 10, 10), QStringLiteral("chevron.down"),
                               p.color(Theme::textFaint));
          painter.restore();
        }
        const QFont countFont = Theme::body(10, true);
        const QString count = QString::number(members);
        const qreal countWidth = QFontMetricsF(countFont).horizontalAdvance(count);
        p.text(QRectF(chevron.left() - 6 - countWidth,
                      area.top() + (header - QFontMetricsF(countFont).height()) / 2, countWidth + 1, 0),
               count, countFont, Theme::textFaint, 1, Qt::AlignLeft | Qt::AlignTop);
        trailing = 10 + 6 + countWidth + 6;
      }
      const QString title = QFontMetricsF(titleFont).elidedText(model_.bannerTitle(), Qt::ElideRight,
                                                                area.width() - 18 - trailing);
      p.text(QRectF(area.left() + 18, area.top(), area.width() - 18 - trailing, 0), title, titleFont,
             Theme::text, 1, Qt::AlignLeft | Qt::AlignTop);
      if (p.drawing()) bannerHeader_ = QRectF(area.left(), area.top(), area.width(), header);
      qreal at = area.top() + header;
      if (members == 0) {
        at += 10 + p.text(QRectF(area.left(), at + 10, area.width(), 0),
                          WorldBossSheetModel::emptyRosterText(), Theme::body(11), Theme::textDim);
      } else if (!rows.isEmpty()) {
        at += 10;
        for (qsizetype i = 0; i < rows.size(); ++i) {
          if (i > 0) {
            p.divider(area.left(), area.right(), at, 0.25);
            at += 1;
          }
          at += rosterRow(p, QRectF(area.left(), at, area.width(), 0), rows.at(i));
        }
      }
      return at - area.top();
    });
  }

  qreal rosterRow(const Pen& p, const QRectF& area, const WorldBossSheetModel::Row& row) {
    constexpr qreal height = 7 + 32 + 7;
    const QRectF box(area.left(), area.top(), area.width(), height);
    if (row.member.isYou) p.rounded(box, 8, Pen::faded(p.color(Theme::primary), 0.1));
    const QRectF inner = box.adjusted(6, 7, -6, -7);
    QFont rankFont(QStringLiteral("monospace"));
    rankFont.setStyleHint(QFont::Monospace);
    rankFont.setPixelSize(12);
    p.text(QRectF(inner.left(), inner.top() + (32 - QFontMetricsF(rankFont).height()) / 2, 20, 0),
           QString::number(row.rank), rankFont, Theme::textFaint, 1, Qt::AlignRight | Qt::AlignTop);
    const QRectF tile(inner.left() + 30, inner.top(), 32, 32);
    p.rounded(tile, 8, p.color(Theme::cardElevated), p.color(Theme::border), 1.5);
    if (p.drawing())
      PixelSprite::paint(*p.painter(), QRectF(tile.center() - QPointF(13, 13), QSizeF(26, 26)), row.assetName,
                         QStringLiteral("🧙"));
    const QFont damageFont = Theme::num(13);
    const qreal damageWidth = QFontMetricsF(damageFont).horizontalAdvance(row.damage) + 1;
    const qreal nameLeft = tile.right() + 10;
    const qreal nameWidth = inner.right() - damageWidth - 6 - nameLeft;
    const QFont nameFont = Theme::display(13);
    const QFont badgeFont = Theme::body(9, true);
    const QString badge = Loc::text("toi");
    const qreal badgeWidth =
        row.member.isYou ? QFontMetricsF(badgeFont).horizontalAdvance(badge) + 10 + 5 : 0;
    const QString name = QFontMetricsF(nameFont).elidedText(row.member.tovikName, Qt::ElideRight,
                                                            std::max<qreal>(nameWidth - badgeWidth, 10));
    const qreal nameHeight = QFontMetricsF(nameFont).height();
    const qreal vocationHeight = row.vocationLine ? 1 + QFontMetricsF(Theme::body(9)).height() : 0;
    const qreal top = inner.top() + (32 - nameHeight - vocationHeight) / 2;
    p.text(QRectF(nameLeft, top, nameWidth, 0), name, nameFont, Theme::text, 1, Qt::AlignLeft | Qt::AlignTop);
    if (row.member.isYou) {
      const qreal x = nameLeft + QFontMetricsF(nameFont).horizontalAdvance(name) + 5;
      const qreal badgeHeight = QFontMetricsF(badgeFont).height() + 2;
      const QRectF pill(x, top + (nameHeight - badgeHeight) / 2, badgeWidth - 5, badgeHeight);
      p.capsule(pill, Pen::faded(p.color(Theme::primary), 0.14));
      p.text(pill.adjusted(5, 1, -5, -1), badge, badgeFont, Theme::primary, 1, Qt::AlignLeft | Qt::AlignTop);
    }
    if (row.vocationLine)
      p.text(QRectF(nameLeft, top + nameHeight + 1, nameWidth, 0), *row.vocationLine, Theme::body(9),
             Theme::textFaint, 1, Qt::AlignLeft | Qt::AlignTop);
    p.text(QRectF(inner.right() - damageWidth, inner.top() + (32 - QFontMetricsF(damageFont).height()) / 2,
                  damageWidth, 0),
           row.damage, damageFont, Theme::text, 1, Qt::AlignRight | Qt::AlignTop);
    return height;
  }

  qreal chronicle(const Pen& pen, qreal y, qreal left, qreal width) {
    const QStringList messages = model_.chronicle();
    return pen.card(y, left, width, ScourgeCard::neutral(this), [&](const Pen& p, const QRectF& area) {
      qreal at = area.top();
      if (p.drawing())
        ScourgeSectionLabel::paint(*p.painter(), QRectF(area.left(), at, area.width(), 0),
                                   Loc::text("Chronique du Fléau"), this);
      at += ScourgeSectionLabel::height();
      for (const QString& message : messages) {
        at += 10;
        p.symbol(QRectF(area.left() + 2, at + 1 + 2, 11, 11), QStringLiteral("flame.fill"), Theme::ember);
        at += p.text(QRectF(area.left() + 24, at, area.width() - 24, 0), message, Theme::body(11),
                     Theme::textDim);
      }
      return at - area.top();
    });
  }

  // The vigil's way in from the fight: its name, and the action on the right.
  qreal vigilLineCard(const Pen& pen, qreal y, qreal left, qreal width) {
    return pen.card(y, left, width, ScourgeCard::neutral(this), [&](const Pen& p, const QRectF& area) {
      const QFont titleFont = Theme::body(11, true);
      const QFont actionFont = Theme::body(11, true);
      const qreal line = QFontMetricsF(titleFont).height();
      p.symbol(QRectF(area.left(), area.top() + (line - 12) / 2, 12, 12), QStringLiteral("flame.fill"),
               Theme::ember);
      p.text(QRectF(area.left() + 18, area.top(), area.width() - 18, 0), WorldBossSheetModel::vigilLineTitle(),
             titleFont, Theme::text);
      const QString action = WorldBossSheetModel::vigilLineAction() + QStringLiteral(" ›");
      const qreal actionWidth = QFontMetricsF(actionFont).horizontalAdvance(action) + 2;
      p.text(QRectF(area.right() - actionWidth, area.top(), actionWidth, 0), action, actionFont, Theme::ember,
             1, Qt::AlignRight | Qt::AlignTop);
      if (p.drawing()) vigilLine_ = QRectF(area.left(), area.top(), area.width(), line);
      return line;
    });
  }

  qreal enlistCard(const Pen& pen, qreal y, qreal left, qreal width) {
    return pen.card(y, left, width, ScourgeCard::neutral(this), [&](const Pen& p, const QRectF& area) {
      qreal at = area.top();
      const QFont titleFont = Theme::display(17);
      const qreal titleHeight = QFontMetricsF(titleFont).height();
      p.symbol(QRectF(area.left(), at + (titleHeight - 16) / 2, 16, 16), QStringLiteral("burst.fill"),
               Theme::ember);
      at += p.text(QRectF(area.left() + 24, at, area.width() - 24, 0), Loc::text("Hisser sa bannière"),
                   titleFont, Theme::text);
      at += 6;
      at += p.text(
          QRectF(area.left(), at, area.width(), 0),
          Loc::text("Chaque semaine, un Fléau colossal menace le Royaume de tous les joueurs Kelvara. "
                    "Rejoins une Bannière d'inconnus : vos vraies journées accomplies lui infligent des "
                    "dégâts. Terrassé avant dimanche soir → or et titre « Fléautueur »."),
          Theme::body(11), Theme::textDim);
      at += 14;
      if (p.drawing())
        ScourgeSectionLabel::paint(*p.painter(), QRectF(area.left(), at, area.width(), 0),
                                   Loc::text("Ton pseudo"), this);
      at += ScourgeSectionLabel::height() + 5;
      const qreal fieldHeight = QFontMetricsF(Theme::body(13)).height() + 16;
      const QRectF fieldBox(area.left(), at, area.width(), fieldHeight);
      p.rounded(fieldBox, 8, p.color(Theme::cardElevated), p.color(Theme::border), 1.5);
      if (p.drawing()) field_->setGeometry(fieldBox.adjusted(10, 8, -10, -8).toAlignedRect());
      at += fieldHeight + 14;

      const QFont noteFont = Theme::body(10);
      const QString note = Loc::text(
          "Seuls des agrégats montent, jamais ton calendrier. Aucun email, aucun titre d'événement — juste "
          "ton "
          "pseudo et tes points du jour.");
      const qreal noteHeight =
          Pen(nullptr, this).text(QRectF(0, 0, area.width() - 20 - 19, 0), note, noteFont, Theme::textDim);
      const QRectF noteBox(area.left(), at, area.width(), noteHeight + 20);
      p.rounded(noteBox, 9, Pen::faded(p.color(Theme::primary), 0.08));
      p.symbol(QRectF(noteBox.left() + 10, noteBox.top() + 10 + 1, 12, 12),
               QStringLiteral("lock.shield.fill"), Theme::primary);
      p.text(QRectF(noteBox.left() + 10 + 19, noteBox.top() + 10, area.width() - 20 - 19, 0), note, noteFont,
             Theme::textDim);
      at += noteBox.height();
      if (const std::optional<QString> error = model_.errorMessage()) {
        at += 14;
        at += p.text(QRectF(area.left(), at, area.width(), 0), *error, Theme::body(10, true), Theme::ember);
      }
      at += 14;
      const QFont buttonFont = Theme::display(14);
      const qreal buttonHeight = QFontMetricsF(buttonFont).height() + 20;
      const QRectF button(area.left(), at, area.width(), buttonHeight);
      const qreal alpha = model_.canEnlist() || model_.enlisting() ? 1.0 : 0.45;
      p.rounded(button, 10, Pen::faded(p.color(Theme::ember), alpha));
      const QString label = Loc::text("Hisser ma bannière");
      const qreal labelWidth = QFontMetricsF(buttonFont).horizontalAdvance(label);
      const qreal spin = model_.enlisting() ? 14 + 7 : 0;
      const qreal start = button.center().x() - (labelWidth + spin) / 2;
      if (model_.enlisting()) p.spinner(QRectF(start, button.center().y() - 7, 14, 14));
      p.text(QRectF(start + spin, button.top() + 10, labelWidth + 2, 0), label, buttonFont,
             Theme::onAccentText, 1, Qt::AlignLeft | Qt::AlignTop);
      if (p.drawing()) enlistButton_ = button;
      at += buttonHeight;
      if (const std::optional<QString> why = model_.noBackendLine()) {
        at += 10;
        at += p.text(QRectF(area.left(), at, area.width(), 0), *why, Theme::body(10), Theme::textDim);
      }
      return at - area.top();
    });
  }

  WorldBossSheetModel& model_;
  QLineEdit* field_;
  QRectF bannerHeader_;
  QRectF enlistButton_;
  QRectF vigilLine_;
};

WorldBossSheet::WorldBossSheet(WorldBossSheetModel* model, QWidget* parent) : QWidget(parent), model_(model) {
  model_->setParent(this);
  setFixedSize(WorldBossSheetModel::kWidth, WorldBossSheetModel::kHeight);
  setFocusPolicy(Qt::StrongFocus);
  header_ = new ScourgeSheetHeader(
      model_->title(), WorldBossSheetModel::subtitle(), [this] { model_->close(); }, 54, {}, this);
  column_ = new WorldBossColumn(*model_, this);
  scroll_ = ScourgeSheetFrame::build(this, header_, column_);
  connect(model_, &WorldBossSheetModel::changed, this, &WorldBossSheet::refresh);
  refresh();
}

QLineEdit* WorldBossSheet::pseudoField() const { return column_->field(); }
QRectF WorldBossSheet::bannerHeaderRect() const { return column_->bannerHeader(); }
QRectF WorldBossSheet::enlistButtonRect() const { return column_->enlistButton(); }
QRectF WorldBossSheet::vigilLineRect() const { return column_->vigilLine(); }
QWidget* WorldBossSheet::column() const { return column_; }
int WorldBossSheet::columnHeight() const { return column_->layoutHeight(); }

void WorldBossSheet::refresh() {
  header_->setTitle(model_->title());
  const QString sprite = model_->spriteName();
  const QString emoji = model_->fallbackEmoji();
  header_->setIcon([sprite, emoji](QPainter& painter, const QRectF& tile) {
    PixelSprite::paint(painter, QRectF(tile.center() - QPointF(24, 24), QSizeF(48, 48)), sprite, emoji);
  });
  column_->relayout();
}

void WorldBossSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  model_->appear();
}

void WorldBossSheet::keyPressEvent(QKeyEvent* event) {
  if (!ScourgeSheetFrame::closeOnEscape(event, header_)) QWidget::keyPressEvent(event);
}

void WorldBossSheet::paintEvent(QPaintEvent*) { ScourgeSheetFrame::paint(this, header_); }
