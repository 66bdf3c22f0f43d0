#include "app/settings/settings_view.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"

namespace {

// The tab bar of a settings window: each tab its symbol above its title, the
// open one on a soft card.
class SettingsTabBar : public QTabBar {
 public:
  explicit SettingsTabBar(QWidget* parent) : QTabBar(parent) {
    setFont(Theme::body(11));
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  QSize tabSizeHint(int index) const override {
    return {qMax(QFontMetrics(font()).horizontalAdvance(tabText(index)) + 16, 66), 50};
  }
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count(); ++i) {
      const QRectF tab = QRectF(tabRect(i)).adjusted(2, 2, -2, -2);
      const bool current = i == currentIndex();
      if (current) {
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::color(Theme::cardElevated, this));
        p.drawRoundedRect(tab, 7, 7);
      }
      const QColor tint = Theme::color(current ? Theme::primary : Theme::textDim, this);
      IconCatalogue::paint(p, QRectF(tab.center().x() - 10, tab.top() + 5, 20, 20), tabData(i).toString(),
                           tint);
      p.setPen(Theme::color(current ? Theme::text : Theme::textDim, this));
      p.drawText(QRectF(tab.left(), tab.top() + 28, tab.width(), tab.height() - 28),
                 Qt::AlignHCenter | Qt::AlignTop, tabText(i));
    }
  }
};

// The tab bar in the middle, asked of the style. Not by a style sheet: a
// style sheet fixes the palette of every widget under it, and the pages
// would then keep the colours of the appearance they were made in.
class CentredTabsStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_TabBar_Alignment) return Qt::AlignCenter;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

// One for the process, gone with the application after every window.
QStyle* centredTabsStyle() {
  static QPointer<CentredTabsStyle> style;
  if (!style) {
    style = new CentredTabsStyle;
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

class SettingsTabWidget : public QTabWidget {
 public:
  explicit SettingsTabWidget(QWidget* parent) : QTabWidget(parent) {
    setStyle(centredTabsStyle());
    setTabBar(new SettingsTabBar(this));
  }
};

}  // namespace

SettingsView::SettingsView(Preferences& preferences, const PageFactory& pages, QWidget* parent)
    : QWidget(parent), preferences_(preferences) {
  setFixedSize(kWidth, kHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  tabs_ = new SettingsTabWidget(this);
  tabs_->setDocumentMode(true);
  layout->addWidget(tabs_);
  for (const SettingsTab tab : allCases<SettingsTab>()) {
    QWidget* page = pages ? pages(tab, tabs_) : nullptr;
    if (!page) page = new QWidget(tabs_);
    page->setObjectName(toString(tab));
    const int index = tabs_->addTab(page, SettingsTabs::title(tab));
    tabs_->tabBar()->setTabData(index, SettingsTabs::symbol(tab));
  }
  showSelected();
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    const QList<SettingsTab> order = allCases<SettingsTab>();
    if (index >= 0 && index < order.size()) select(preferences_, order.at(index));
  });
  // Another screen may choose a tab while the window is open.
  connect(&preferences_, &Preferences::changed, this, [this](const QString& key) {
    if (key == QLatin1String(kSelectedTabKey)) showSelected();
  });
  // Ctrl+W closes the window, as every desktop window does.
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this), &QShortcut::activated, this,
          &QWidget::close);
}

void SettingsView::keyPressEvent(QKeyEvent* event) {
  // An Escape that nothing inside took (a field, a list, a sheet) closes the window.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && isWindow()) {
    event->accept();
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void SettingsView::select(Preferences& preferences, SettingsTab tab) {
  preferences.set(QString::fromLatin1(kSelectedTabKey), toString(tab));
}

SettingsTab SettingsView::selected(const Preferences& preferences) {
  const auto raw = preferences.stringValue(QString::fromLatin1(kSelectedTabKey));
  return fromString<SettingsTab>(raw.value_or(QString())).value_or(SettingsTab::general);
}

QWidget* SettingsView::page(SettingsTab tab) const {
  return tabs_->widget(int(allCases<SettingsTab>().indexOf(tab)));
}

void SettingsView::showSelected() {
  const int index = int(allCases<SettingsTab>().indexOf(selected(preferences_)));
  if (index == tabs_->currentIndex()) return;
  const QSignalBlocker quiet(tabs_);
  tabs_->setCurrentIndex(index);
}
