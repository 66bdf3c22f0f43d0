/*
 * Lays the help model out as a page: a section of links, the notification settings button with its
 * note, and the credit line. What is shown is decided once, at construction; clicks go back to the
 * model held by the page.
 */
#include "app/settings/help_settings_tab.h"

#include <QAbstractButton>
#include <QPainter>

#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"

namespace {

// A whole row that opens something: its symbol and title on the left, an
// arrow at the right, no button chrome.
class LinkButton : public QAbstractButton {
 public:
  LinkButton(QString symbol, const QString& title, QString trailing, QWidget* parent)
      : QAbstractButton(parent), symbol_(std::move(symbol)), trailing_(std::move(trailing)) {
    setText(title);
    setAccessibleName(title);
    setFont(Theme::body(13));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  // Tall enough for the text or the 16-pixel symbol, whichever is greater, plus 2: a font 19 high
  // gives 21, one 12 high gives 18.
  QSize sizeHint() const override { return {200, qMax(QFontMetrics(font()).height(), 16) + 2}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so the symbol, text and arrow all dim while the button is
    // pressed.
    if (isDown()) p.setOpacity(0.6);
    const qreal middle = height() / 2.0;
    IconCatalogue::paint(p, QRectF(0, middle - 8, 16, 16), symbol_, Theme::color(Theme::primary, this));
    p.setPen(Theme::color(Theme::text, this));
    // The text starts after the 16-pixel symbol and a gap of 8, and ends 8 before the 12-pixel
    // arrow. In a row 200 wide it spans 24 to 180, and the arrow starts at 188.
    p.drawText(QRect(24, 0, width() - 44, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (!trailing_.isEmpty())
      IconCatalogue::paint(p, QRectF(width() - 12, middle - 6, 12, 12), trailing_,
                           Theme::color(Theme::textFaint, this));
    if (hasFocus()) {
      p.setPen(QPen(Theme::color(Theme::glow, this), 1));
      p.setBrush(Qt::NoBrush);
      // Inset by half a pixel, so the one-pixel outline lies inside the widget instead of being
      // cut at its edge.
      p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
  }

 private:
  QString symbol_;
  QString trailing_;
};

}  // namespace

HelpSettingsTab::HelpSettingsTab(HelpSettingsModel model, QWidget* parent)
    : SettingsForm::Page(parent), model_(std::move(model)) {
  // Reads `model_`, because the `model` parameter has been moved from.
  const QList<HelpSettingsModel::LinkRow> links = model_.linkRows();
  if (!links.isEmpty()) {
    SettingsForm::Section* section = addSection();
    for (const auto& link : links) {
      auto* button = new LinkButton(link.symbol, link.title, QStringLiteral("arrow.up.right"), section);
      section->addRow(button);
      // `link` is captured by copy; the list it comes from ends with the constructor.
      connect(button, &QAbstractButton::clicked, this, [this, link] { model_.open(link); });
    }
  }

  // Created even without a settings program, because the footer is shown either way.
  SettingsForm::Section* notifications = addSection();
  if (model_.showsNotificationSettings()) {
    auto* button = new LinkButton(QStringLiteral("bell.badge"), localized("Réglages de notifications…"),
                                  QString(), notifications);
    button->setObjectName(QStringLiteral("notificationSettings"));
    notifications->addRow(button);
    connect(button, &QAbstractButton::clicked, this, [this] { model_.openNotificationSettings(); });
  }
  notifications->setFooter(HelpSettingsModel::notificationsFooter());

  SettingsForm::Section* credit = addSection();
  credit->setFooter(HelpSettingsModel::creditLine());
  finish();
}
