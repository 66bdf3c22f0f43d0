/*
 * Builds the card's widgets once, in the constructor, and from then on changes them in one place,
 * refresh(). Typing and clicking go to the model; the model's changed() signal comes back to
 * refresh(), which reads the whole state again and sets texts, visibility and enabled flags from
 * it. The widgets hold no state of their own beyond what the field shows, so a new piece of state
 * needs a line in refresh() and a changed() from the model. Showing the panel makes the model fill
 * the field afresh.
 */
#include "social/worldboss/world_boss_banner_panel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/ui/panel_button.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "rules/core/loc.h"
#include "social/scourge/scourge_section_label.h"

namespace {

// The section label above the field.
class SectionLabel : public QWidget {
 public:
  SectionLabel(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
    // Widget heights are whole pixels, so a fractional label height is rounded up; cutting it down
    // could clip the text.
    setFixedHeight(int(std::ceil(ScourgeSectionLabel::height())));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    ScourgeSectionLabel::paint(p, rect(), text_, this);
  }

 private:
  QString text_;
};

// A small ring turning nowhere: something is under way.
class Spinner : public QWidget {
 public:
  explicit Spinner(QWidget* parent) : QWidget(parent) {
    setFixedSize(14, 14);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = Theme::color(Theme::onAccentText, this);
    QColor faint = ink;
    faint.setAlphaF(0.3);
    // Keeps the 2-wide stroke inside the 14 by 14 box: the ring runs from 1.5 to 12.5, and half
    // the pen on either side takes it from 0.5 to 13.5.
    const QRectF ring = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(faint, 2));
    p.drawEllipse(ring);
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. 90 *
    // 16 starts at the top and the negative span runs 120 degrees clockwise, to four o'clock.
    p.drawArc(ring, 90 * 16, -120 * 16);
  }
};

}  // namespace

WorldBossBannerPanel::WorldBossBannerPanel(WorldBossBannerPanelModel* model, QWidget* parent)
    : QWidget(parent), model_(model) {
  // The panel owns the model from here on and destroys it with itself, even in the middle of an
  // enlistment; enlist() has to reckon with that after each wait.
  model_->setParent(this);
  setObjectName(QStringLiteral("worldboss-banner-panel"));
  setAttribute(Qt::WA_TranslucentBackground);
  // The extra 4 are the transparent 2 on each side that paintEvent() leaves around the card;
  // sizeHint() uses the same sum.
  setFixedWidth(kCardWidth + 4);
  auto* column = new QVBoxLayout(this);
  // 2 for the transparent edge and 16 inside the card.
  column->setContentsMargins(18, 18, 18, 18);
  column->setSpacing(14);

  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  header->addWidget(new PixelSpriteView(QStringLiteral("world_boss_banner"), QStringLiteral("🚩"), 58, this),
                    0, Qt::AlignVCenter);
  auto* words = new QVBoxLayout;
  words->setSpacing(3);
  words->addWidget(new ThemedText(Loc::text("Hisser sa bannière"), Theme::display(17), Theme::text, this));
  auto* subtitle = new ThemedText(
      Loc::text("Rejoins une Bannière d'inconnus et frappe le Fléau avec tes journées accomplies."),
      Theme::body(11), Theme::textDim, this);
  subtitle->setWordWrap(true);
  // An ignored horizontal hint keeps a long sentence from asking for its one-line width; it wraps
  // in the room the layout gives it.
  subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  words->addWidget(subtitle);
  header->addLayout(words, 1);
  column->addLayout(header);

  auto* fieldColumn = new QVBoxLayout;
  fieldColumn->setSpacing(5);
  fieldColumn->addWidget(new SectionLabel(Loc::text("Ton pseudo"), this));
  auto* box = new PanelBox({Theme::cardElevated, 1.0, Theme::border, 1.0, 1.5, false, 8, false}, this);
  box->column()->setContentsMargins(10, 8, 10, 8);
  field_ = new QLineEdit(box);
  field_->setObjectName(QStringLiteral("worldboss-banner-pseudo"));
  field_->setFrame(false);
  field_->setPlaceholderText(Loc::text("Pseudo"));
  field_->setFont(Theme::body(13));
  field_->setAttribute(Qt::WA_TranslucentBackground);
  field_->setStyleSheet(QStringLiteral("background: transparent;"));
  box->column()->addWidget(field_);
  fieldColumn->addWidget(box);
  column->addLayout(fieldColumn);

  error_ = new ThemedText(QString(), Theme::body(10, true), Theme::ember, this);
  error_->setWordWrap(true);
  error_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addWidget(error_);

  button_ = new PanelButton({Theme::ember, 1.0, std::nullopt, 1.0, 0, false, 10, false}, this);
  button_->setObjectName(QStringLiteral("worldboss-banner-enlist"));
  button_->setAccessibleName(Loc::text("Hisser ma bannière"));
  button_->row()->setContentsMargins(10, 10, 10, 10);
  button_->row()->setSpacing(7);
  // With the stretch at the end, this centres spinner and label as one group. A hidden spinner
  // takes no room, so the label then stands centred alone.
  button_->row()->addStretch(1);
  spinner_ = new Spinner(button_);
  button_->add(spinner_);
  button_->add(new ThemedText(Loc::text("Hisser ma bannière"), Theme::display(14), Theme::onAccentText, button_));
  button_->row()->addStretch(1);
  column->addWidget(button_);

  noBackend_ = new ThemedText(QString(), Theme::body(10), Theme::textDim, this);
  noBackend_->setWordWrap(true);
  noBackend_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addWidget(noBackend_);

  // textEdited fires for the user's edits only, not for setText(), so a refresh that writes the
  // field does not call back into the model.
  connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) { model_->setPseudo(text); });
  // The returned task is dropped: a QCoro task starts at once and runs on without its handle. The
  // outcome arrives through changed().
  connect(button_, &QAbstractButton::clicked, this, [this] { model_->enlist(); });
  connect(model_, &WorldBossBannerPanelModel::changed, this, &WorldBossBannerPanel::refresh);
  // No signal has fired yet, so this first call hides the spinner and the empty lines and sets the
  // button's state.
  refresh();
}

void WorldBossBannerPanel::refresh() {
  // setText() moves the cursor to the end. While the user types, both texts are already equal, and
  // skipping the call keeps the cursor where it was.
  if (field_->text() != model_->pseudo()) field_->setText(model_->pseudo());
  error_->setText(model_->errorMessage().value_or(QString()));
  error_->setVisible(model_->errorMessage().has_value());
  spinner_->setVisible(model_->isEnlisting());
  button_->setEnabled(model_->canEnlist());
  const std::optional<QString> noBackend = model_->noBackendLine();
  field_->setEnabled(!noBackend);
  noBackend_->setText(noBackend.value_or(QString()));
  noBackend_->setVisible(noBackend.has_value());
  // Lines that appear or vanish change the card's height, so the surrounding layout must ask for
  // sizeHint() again.
  updateGeometry();
}

QSize WorldBossBannerPanel::sizeHint() const {
  const int width = kCardWidth + 4;
  // Wrapped texts have a height only for a given width, so the layout is asked for its height at
  // the fixed one.
  return {width, layout()->totalHeightForWidth(width)};
}

void WorldBossBannerPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  model_->appear();
}

void WorldBossBannerPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 14, 14);
  p.fillPath(card, Theme::color(Theme::base, this));
}
