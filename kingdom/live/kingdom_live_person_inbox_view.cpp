/*
 * Builds a fixed-width panel for one person: a header and divider, then either an empty-state line
 * or a scrolling list of ticket rows. The constructors create the widgets once from the person
 * they were given, so new data calls for a new view. Wording, symbols and tints come from static
 * functions that depend only on their arguments, and the constructors feed the results to the
 * widgets. The display names are computed while the rows are built, from the mode, time and zone
 * passed in.
 */
#include "kingdom/live/kingdom_live_person_inbox_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "kingdom/live/kingdom_live_paint.h"
#include "app/ui/themed_text.h"
#include "platform/url_opener/url_opener.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

constexpr int kHeaderIcon = 17;
constexpr int kLinkIcon = 9;

// A text chip on a faint fill of its own tint.
class StateChip : public ThemedText {
 public:
  StateChip(const QString& text, ColorPair tint, QWidget* parent)
      : ThemedText(text, Theme::body(9, true), tint, parent), tint_(tint) {
    setContentsMargins(5, 2, 5, 2);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    {
      // The block ends this painter before ThemedText paints, since a widget can have only one
      // active painter at a time. The fill goes first so that the text lands on top of it.
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      QPainterPath shape;
      shape.addRoundedRect(QRectF(rect()), 5, 5);
      p.fillPath(shape, KingdomLivePaint::withOpacity(Theme::color(tint_, this), 0.14));
    }
    ThemedText::paintEvent(event);
  }

 private:
  ColorPair tint_;
};

// QAbstractButton leaves painting to its subclasses, so this one draws its own arrow. With no
// visible text, the title goes into the accessible name and the tooltip.
class LinkButton : public QAbstractButton {
 public:
  explicit LinkButton(QWidget* parent) : QAbstractButton(parent) {
    // The 9-pixel icon plus 6 gives a 15 by 15 button, which matches the 3-pixel inset used in
    // paintEvent.
    setFixedSize(kLinkIcon + 6, kLinkIcon + 6);
    setCursor(Qt::PointingHandCursor);
    const QString title = Loc::text("Ouvrir le ticket");
    setAccessibleName(title);
    setToolTip(title);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    IconCatalogue::paint(p, QRectF(3, 3, kLinkIcon, kLinkIcon), QStringLiteral("arrow.up.right"),
                         Theme::color(Theme::textFaint, this));
  }
};

class HeaderSymbol : public QWidget {
 public:
  HeaderSymbol(QString symbol, ColorPair tint, QWidget* parent)
      : QWidget(parent), symbol_(std::move(symbol)), tint_(tint) {
    // The 17-pixel icon plus 4 gives 21 by 21, a border of 2 pixels on each side.
    setFixedSize(kHeaderIcon + 4, kHeaderIcon + 4);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    IconCatalogue::paint(p, QRectF(2, 2, kHeaderIcon, kHeaderIcon), symbol_, Theme::color(tint_, this));
  }

 private:
  QString symbol_;
  ColorPair tint_;
};

}  // namespace

KingdomLivePersonInboxRow::KingdomLivePersonInboxRow(LinearIssue issue, const QuestDisplayTitle& title,
                                                     UrlOpener& opener, QWidget* parent)
    : QWidget(parent), issue_(std::move(issue)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(4);
  auto* top = new QHBoxLayout;
  top->setSpacing(7);
  // The member is read from here on, because the parameter was moved from in the initializer list.
  top->addWidget(new ThemedText(issue_.identifier, Theme::num(10), Theme::textFaint, this));
  chip_ = new StateChip(chipText(issue_), stateTint(issue_), this);
  top->addWidget(chip_);
  // The stretch takes the spare width, which keeps the chip beside the identifier and pushes the
  // link to the right edge.
  top->addStretch(1);
  if (issue_.url) {
    link_ = new LinkButton(this);
    // The lambda keeps its own copy of the URL but only a reference to the opener, hence the
    // lifetime rule on the constructor.
    connect(link_, &QAbstractButton::clicked, this, [&opener, url = *issue_.url] { opener.open(url); });
    top->addWidget(link_);
  }
  column->addLayout(top);
  auto* quest = new ThemedText(title.questName, Theme::body(11, true), Theme::text, this);
  quest->setWordWrap(true);
  quest->setMaximumLines(2);
  column->addWidget(quest);
  column->addWidget(new ThemedText(titleLine(issue_, title), Theme::body(9, false), Theme::textDim, this));
}

ColorPair KingdomLivePersonInboxRow::stateTint(const LinearIssue& issue) {
  if (issue.stateType == QLatin1String("started")) return Theme::amber;
  if (issue.stateType == QLatin1String("completed")) return Theme::primary;
  if (issue.stateType == QLatin1String("canceled")) return Theme::textFaint;
  // Reached only when the type settled nothing: a "started" issue named "In Review" has already
  // returned amber, while an "unstarted" one with that name gets the bright tint. A missing name
  // is read as empty text and falls through to dim.
  if (issue.stateName.value_or(QString()).contains(QLatin1String("review"), Qt::CaseInsensitive))
    return Theme::primaryBright;
  return Theme::textDim;
}

QString KingdomLivePersonInboxRow::chipText(const LinearIssue& issue) {
  return issue.stateName ? *issue.stateName : Loc::text("Sans état");
}

QString KingdomLivePersonInboxRow::titleLine(const LinearIssue& issue, const QuestDisplayTitle& title) {
  // Without a team the title stands alone, so no separator is left hanging.
  if (!issue.teamName) return title.realName;
  return Format::format(Loc::text("%@ · %@"), {title.realName, *issue.teamName});
}

void KingdomLivePersonInboxRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 8, 8);
  // 0.18 of 255 is 45.9, cut to an alpha of 45: a faint black that darkens what lies behind the
  // row.
  p.fillPath(shape, QColor(0, 0, 0, int(0.18 * 255)));
}

KingdomLivePersonInboxView::KingdomLivePersonInboxView(KingdomLivePerson person, RPGMode mode, const QDateTime& now,
                                                       const QTimeZone& zone, UrlOpener& opener, QWidget* parent)
    : QWidget(parent), person_(std::move(person)) {
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(10);

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new HeaderSymbol(headerSymbol(person_), headerTint(person_), this), 0, Qt::AlignVCenter);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  names->addWidget(new ThemedText(nameLine(person_), Theme::body(13, true), Theme::text, this));
  names->addWidget(new ThemedText(countLine(person_), Theme::body(10, false), Theme::textDim, this));
  header->addLayout(names, 1);
  column->addLayout(header);

  auto* divider = new QWidget(this);
  divider->setFixedHeight(1);
  // A plain child widget paints no background by default, so without this the palette colour would
  // not show.
  divider->setAutoFillBackground(true);
  QPalette palette = divider->palette();
  palette.setColor(QPalette::Window, KingdomLivePaint::withOpacity(Theme::color(Theme::border, this), 0.4));
  divider->setPalette(palette);
  column->addWidget(divider);

  // Only one of the two accessors has content: without issues emptyText_ is set and rows_ stays
  // empty, otherwise the reverse. The test looks at the issue list, not at issueCount, which also
  // counts delivered tickets.
  if (person_.issues.isEmpty()) {
    emptyText_ = new ThemedText(Loc::text("Aucun ticket assigné pour ce membre."), Theme::body(11, false),
                                Theme::textDim, this);
    emptyText_->setContentsMargins(0, 12, 0, 12);
    column->addWidget(emptyText_);
    return;
  }
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setMaximumHeight(kMaxListHeight);
  scroll->viewport()->setAutoFillBackground(false);
  // Created without a parent because setWidget hands it to the scroll area, which then owns it and
  // the rows inside.
  auto* list = new QWidget;
  list->setAutoFillBackground(false);
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 2, 0, 2);
  rows->setSpacing(7);
  // The issues come most recently updated first, so the cut keeps the freshest: 25 issues give 18
  // rows, and a shorter list is taken whole.
  for (const LinearIssue& issue : person_.issues.mid(0, kMaxRows)) {
    auto* row = new KingdomLivePersonInboxRow(issue, issue.questDisplayTitle(mode, now, zone), opener, list);
    rows->addWidget(row);
    rows_.append(row);
  }
  rows->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll);
}

QString KingdomLivePersonInboxView::nameLine(const KingdomLivePerson& person) {
  if (!person.isCurrentUser) return person.name;
  return Format::format(Loc::text("%@ · nous"), {person.name});
}

QString KingdomLivePersonInboxView::countLine(const KingdomLivePerson& person) {
  // The count is used twice: to pick the singular or plural form, then to fill its placeholder.
  return Format::format(Loc::plural("live.inboxTickets", person.issueCount, "%lld ticket dans l'inbox", "%lld tickets dans l'inbox"), {person.issueCount});
}

QString KingdomLivePersonInboxView::headerSymbol(const KingdomLivePerson& person) {
  return person.isCurrentUser ? QStringLiteral("person.crop.circle.badge.checkmark")
                              : QStringLiteral("person.crop.circle");
}

ColorPair KingdomLivePersonInboxView::headerTint(const KingdomLivePerson& person) {
  return person.isCurrentUser ? Theme::ember : Theme::primaryBright;
}

void KingdomLivePersonInboxView::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), Theme::color(Theme::raised, this));
}
