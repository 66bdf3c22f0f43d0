/*
 * Lays out the sheet once in the constructor, then changes register by replacing the single widget
 * inside holder_. Sidebar clicks and openRoster both go through setSection, which records the
 * choice in section_ and lets showSection swap the content. The subtitle, the checked button and
 * the colours are all derived from section_, so they are refreshed together. showSection needs
 * subtitle_, buttons_ and holder_ to be in place, so the constructor calls it last.
 */
#include "kingdom/panels/kingdom_archives_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/ui/divider.h"
#include "app/ui/localized.h"
#include "app/ui/panel_button.h"
#include "app/ui/round_icon_button.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/shell/kingdom_roster_requests.h"

namespace {

using Section = KingdomArchivesView::Section;

// Gives the order of the sidebar. The values also index buttons_, which has two slots, and the
// helpers below treat whatever isn't inhabitants as treasures, so a third section would need
// changes in all of these places.
constexpr Section kSections[] = {Section::inhabitants, Section::treasures};

QString symbol(Section section) {
  return section == Section::inhabitants ? QStringLiteral("person.3.fill") : QStringLiteral("crown.fill");
}

// Object names, kept apart from the localised titles so that a lookup by name works in any
// language.
QString identifier(Section section) {
  return section == Section::inhabitants ? QStringLiteral("archives-inhabitants")
                                         : QStringLiteral("archives-treasures");
}

// Used when a button is created and again at each restyle, so both states are defined here alone.
// The radius is the same in both, so only colours and the stroke change with the selection.
PanelStyle sectionStyle(bool selected) {
  return selected ? PanelStyle{.fill = Theme::primary,
                               .fillOpacity = 0.14,
                               .stroke = Theme::primary,
                               .strokeOpacity = 0.7,
                               .strokeWidth = 1.5,
                               .radius = 9}
                  : PanelStyle{.fill = Theme::card,
                               .fillOpacity = 0.55,
                               .stroke = Theme::border,
                               .strokeOpacity = 0.35,
                               .strokeWidth = 1,
                               .radius = 9};
}

// The sidebar's backing.
class SidebarPane : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // The colour is resolved at each paint, so a change of appearance shows at the next repaint. At
  // 0.45 alpha the base colour painted by the sheet shows through.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QColor fill = Theme::color(Theme::raised, this);
    fill.setAlphaF(0.45);
    painter.fillRect(rect(), fill);
  }
};

}  // namespace

QString KingdomArchivesView::title(Section section) {
  return section == Section::inhabitants ? localized("Habitants") : localized("Trésors");
}

QString KingdomArchivesView::subtitle(Section section) {
  return section == Section::inhabitants ? localized("Le peuple connu du royaume")
                                         : localized("Ce que ton héros a gagné");
}

// Follows section_, so it must be read after a change of section, as showSection does.
QString KingdomArchivesView::subtitle() const { return subtitle(section_); }

// Both factories and onClose are kept for the life of the sheet. requests may be null, in which
// case only the sidebar changes the register.
KingdomArchivesView::KingdomArchivesView(Registers registers, std::function<void()> onClose,
                                         KingdomRosterRequests* requests, QWidget* parent)
    : QWidget(parent), registers_(std::move(registers)), onClose_(std::move(onClose)) {
  setObjectName(QStringLiteral("kingdom-archives"));
  setMinimumSize(kMinimumSize);
  // Lets the sheet itself take the keyboard focus, by click or by Tab, so that keyPressEvent can
  // see Escape.
  setFocusPolicy(Qt::StrongFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(18, 14, 18, 14);
  header->setSpacing(12);
  auto* tile = new PanelBox(PanelStyle{.fill = Theme::primary,
                                       .fillOpacity = 0.16,
                                       .stroke = Theme::primary,
                                       .strokeOpacity = 0.55,
                                       .strokeWidth = 1,
                                       .radius = 9},
                            this);
  tile->setFixedSize(36, 36);
  tile->column()->setContentsMargins(0, 0, 0, 0);
  tile->column()->addWidget(new SymbolView(QStringLiteral("book.closed.fill"), 18, Theme::primaryBright, tile), 0,
                            Qt::AlignCenter);
  header->addWidget(tile);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  titles->addWidget(new ThemedText(localized("Archives du Royaume"), Theme::display(20), Theme::text, this));
  // section_ already holds its default here, so the first text is that of the inhabitants.
  subtitle_ = new ThemedText(subtitle(), Theme::body(11), Theme::textDim, this);
  subtitle_->setObjectName(QStringLiteral("archives-subtitle"));
  titles->addWidget(subtitle_);
  header->addLayout(titles);
  header->addStretch(1);
  auto* close = new RoundIconButton(QStringLiteral("xmark"), {Theme::card, Theme::textDim, 12}, this);
  close->setObjectName(QStringLiteral("archives-close"));
  close->setToolTip(localized("Fermer les archives"));
  // The sheet doesn't close itself: it only tells the host, and an empty onClose makes the button
  // do nothing.
  connect(close, &QAbstractButton::clicked, this, [this] {
    if (onClose_) onClose_();
  });
  header->addWidget(close);
  column->addLayout(header);
  column->addWidget(new Divider(Qt::Horizontal, 0.7, this));

  auto* body = new QHBoxLayout;
  body->setSpacing(0);
  auto* sidebar = new SidebarPane(this);
  sidebar->setFixedWidth(184);
  auto* side = new QVBoxLayout(sidebar);
  side->setContentsMargins(14, 14, 14, 14);
  side->setSpacing(8);
  auto* registersLabel =
      new ThemedText(localized("Registres").toUpper(), Theme::body(10, true), Theme::textFaint, sidebar);
  registersLabel->setTracking(0.8);
  registersLabel->setContentsMargins(10, 0, 10, 4);
  side->addWidget(registersLabel);
  for (Section section : kSections) {
    auto* button = new PanelButton(sectionStyle(section == section_), sidebar);
    button->setObjectName(identifier(section));
    button->setAccessibleName(title(section));
    // Qt toggles a checkable button before it emits clicked, so clicking the current register
    // unchecks it. setSection restyles even when the section is unchanged, which checks it again.
    button->setCheckable(true);
    button->row()->setContentsMargins(10, 10, 10, 10);
    button->row()->setSpacing(10);
    auto* icon = new SymbolView(symbol(section), 13, Theme::textDim, button);
    icon->setFixedWidth(20);
    button->add(icon);
    auto* texts = new QWidget(button);
    auto* stack = new QVBoxLayout(texts);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);
    auto* name = new ThemedText(title(section), Theme::body(12, true), Theme::textDim, texts);
    stack->addWidget(name);
    auto* sub = new ThemedText(subtitle(section), Theme::body(9), Theme::textFaint, texts);
    sub->setWordWrap(true);
    sub->setMaximumLines(2);
    // With the width ignored, a long sentence can't widen the button and wraps instead. Of the
    // sidebar's 184, the margins take 28, the row's margins 20, the icon 20 and the spacing 10,
    // which leaves at most 106 for the text.
    sub->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    stack->addWidget(sub);
    button->add(texts, 1);
    // section is captured by value, because the loop variable is gone by the time of a click.
    connect(button, &QAbstractButton::clicked, this, [this, section] { setSection(section); });
    // Stored by the enum's value, the same index styleButtons reads.
    buttons_[static_cast<int>(section)] = {button, icon, name, sub};
    side->addWidget(button);
  }
  side->addStretch(1);
  body->addWidget(sidebar);
  body->addWidget(new Divider(Qt::Vertical, 0.45, this));
  // Stays for the life of the sheet, so a new register always lands in the same place and takes
  // the width left by the sidebar.
  holder_ = new QWidget(this);
  auto* holderLayout = new QVBoxLayout(holder_);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  body->addWidget(holder_, 1);
  column->addLayout(body, 1);

  // With this as the context object, the connection ends when either side is destroyed.
  if (requests)
    connect(requests, &KingdomRosterRequests::openRoster, this, [this] { setSection(Section::inhabitants); });
  showSection();
}

void KingdomArchivesView::setSection(Section section) {
  // The register shown keeps its state when chosen again.
  if (section == section_ && content_) return styleButtons();
  // Set before showSection, which reads it for the subtitle, the buttons and the choice of
  // factory.
  section_ = section;
  showSection();
}

// Always rebuilds the content. A caller that wants to keep the current register's state must go
// through setSection.
void KingdomArchivesView::showSection() {
  subtitle_->setText(subtitle());
  styleButtons();
  // Deleting a widget also takes it out of its parent and layout, so holder_ never shows two
  // registers. On the first call the pointer is null and nothing happens.
  delete content_;
  const Register& make = section_ == Section::inhabitants ? registers_.inhabitants : registers_.treasures;
  // A missing factory gives a blank widget, so the layout still receives something to show.
  content_ = make ? make(holder_) : new QWidget(holder_);
  holder_->layout()->addWidget(content_);
}

// Goes over both buttons each time, so the one left behind loses its checked state and tint in the
// same pass.
void KingdomArchivesView::styleButtons() {
  for (Section section : kSections) {
    const SectionButton& entry = buttons_[static_cast<int>(section)];
    const bool selected = section == section_;
    entry.button->setChecked(selected);
    entry.button->setPanelStyle(sectionStyle(selected));
    const ColorPair tint = selected ? Theme::primary : Theme::textDim;
    entry.icon->setSymbol(symbol(section), tint);
    entry.title->setColor(tint);
    // At rest the subtitle is fainter than the icon and title; when selected all three share the
    // primary colour.
    entry.subtitle->setColor(selected ? Theme::primary : Theme::textFaint);
  }
}

// Escape stops here, even with an empty onClose. Other keys go to the base class, which lets them
// pass on to the parent. A focused child sees a key first, so Escape arrives only if that child
// leaves it.
void KingdomArchivesView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (onClose_) onClose_();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Fills the whole sheet, which gives the translucent sidebar something to blend with.
void KingdomArchivesView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Theme::color(Theme::base, this));
}
