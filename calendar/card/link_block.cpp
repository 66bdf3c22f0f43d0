#include "calendar/card/link_block.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "calendar/card/link_preview_view.h"
#include "rules/core/loc.h"

namespace {

constexpr int kMostHeight = 220;
constexpr qreal kRadius = 8;

// The chip's click area: the whole rounded rectangle.
class ChipButton : public QAbstractButton {
 public:
  explicit ChipButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMaximumHeight(kMostHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {}
};

// The outline drawn over the chip, letting the clicks through.
class Outline : public QWidget {
 public:
  explicit Outline(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor stroke = Theme::color(Theme::border, this);
    stroke.setAlphaF(0.5);
    p.setPen(QPen(stroke, 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  }
};

// Keeps the outline over the chip's whole area.
class OutlineFollower : public QObject {
 public:
  OutlineFollower(QWidget* area, QWidget* outline) : QObject(area), outline_(outline) {
    area->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
      outline_->setGeometry(static_cast<QWidget*>(watched)->rect());
      outline_->raise();
    }
    return false;
  }

 private:
  QWidget* outline_;
};

}  // namespace

LinkBlock::LinkBlock(const QUrl& url, const LinkServices& services, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("questCard.link"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(5);
  column->addWidget(new ThemedText(Loc::string("questCard.linkHeader", "LIEN"), Theme::display(11),
                                   Theme::textFaint, this));

  button_ = new ChipButton(this);
  button_->setObjectName(QStringLiteral("questCard.linkOpen"));
  button_->setToolTip(url.toString(QUrl::FullyEncoded));
  auto* inside = new QVBoxLayout(button_);
  inside->setContentsMargins(0, 0, 0, 0);
  chip_ = new LinkPreviewView(url, services.pageTitles, button_);
  // The chip paints, the button takes the clicks.
  chip_->setAttribute(Qt::WA_TransparentForMouseEvents);
  inside->addWidget(chip_);
  new OutlineFollower(button_, new Outline(button_));
  UrlOpener& opener = services.urlOpener;
  connect(button_, &QAbstractButton::clicked, this, [this, &opener] { opener.open(chip_->url()); });
  column->addWidget(button_);
}
