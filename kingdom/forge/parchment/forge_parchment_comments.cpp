/*
 * Builds a card for each comment in one column, which sits in the widget itself or, from six
 * comments on, in a scroll area. The constructor makes that choice once; afterwards resizeEvent()
 * only fits the scroll area's height to the cards at the new width.
 */
#include "kingdom/forge/parchment/forge_parchment_comments.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/forge/parchment/forge_markdown_text.h"
#include "kingdom/forge/parchment/forge_parchment_paint.h"
#include "rules/core/loc.h"

namespace {

class CommentCard : public QWidget {
 public:
  CommentCard(const LinearIssueComment& comment, UrlOpener* opener, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->addWidget(
        new ThemedText(ForgeParchmentComments::authorText(comment), Theme::body(11, true), Theme::text, this));
    header->addStretch();
    // A comment without a date shows its author alone.
    if (comment.createdAt)
      header->addWidget(new ThemedText(
          ForgeParchmentComments::dateText(*comment.createdAt, QTimeZone::systemTimeZone()), Theme::body(10),
          Theme::textFaint, this));
    column->addLayout(header);
    column->addWidget(new ForgeMarkdownText(comment.body, Theme::body(11), Theme::textDim, 0, opener, this));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    ForgeParchmentPaint::card(painter, rect(), 8, ForgeParchmentPaint::faded(Theme::card, this, 0.78));
  }
};

}  // namespace

// The same instant can fall on another day: 22:30 UTC reads 00:30 the next day in a zone two hours
// ahead.
QString ForgeParchmentComments::dateText(const QDateTime& createdAt, const QTimeZone& zone) {
  return QLocale(Loc::currentLanguage()).toString(createdAt.toTimeZone(zone), QLocale::ShortFormat);
}

QString ForgeParchmentComments::authorText(const LinearIssueComment& comment) {
  // Only an absent name falls back; a present but empty one is shown as it is.
  return comment.authorName ? *comment.authorName : QStringLiteral("Linear");
}

ForgeParchmentComments::ForgeParchmentComments(const QList<LinearIssueComment>& comments, UrlOpener* opener,
                                               QWidget* parent)
    : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The parent of the cards: this widget for up to five, the scroll area's inner widget for more.
  QWidget* list = this;
  if (comments.size() >= kScrollFrom) {
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setMaximumHeight(kMostScrollHeight);
    // Made without a parent, as setWidget() takes ownership of it.
    list = new QWidget;
    list->setAttribute(Qt::WA_TranslucentBackground);
    scrollArea_->viewport()->setAutoFillBackground(false);
    scrollArea_->setWidget(list);
    // Has to follow setWidget(), which turns the background filling on.
    list->setAutoFillBackground(false);
    outer->addWidget(scrollArea_);
  }
  // A widget holds one layout, so the short list reuses the outer one.
  auto* column = list == this ? outer : new QVBoxLayout(list);
  if (list != this) column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  for (const LinearIssueComment& comment : comments) {
    auto* card = new CommentCard(comment, opener, list);
    cards_.append(card);
    column->addWidget(card);
  }
}

void ForgeParchmentComments::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!scrollArea_ || !scrollArea_->widget()) return;
  // As tall as the cards, up to the cap.
  const int inner = std::max(0, width() - scrollArea_->verticalScrollBar()->sizeHint().width());
  const int wanted = scrollArea_->widget()->layout()->totalHeightForWidth(inner);
  // Wanted 300 gives 300, 900 gives 622, and a negative answer from the layout becomes 0.
  scrollArea_->setFixedHeight(std::min(kMostScrollHeight, std::max(wanted, 0)));
}
