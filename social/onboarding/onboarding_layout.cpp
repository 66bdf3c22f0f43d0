/*
 * Builds the shared widgets of the steps, from single labels up to a whole scrolling page. The
 * label builders feed header, while scrollingStep stacks scrollArea, a divider and the bar filled
 * by backAndContinue. Widgets belong to the parent passed in, but the layout from header has no
 * parent, so the caller must add it to one.
 */
#include "social/onboarding/onboarding_layout.h"

#include <QBoxLayout>
#include <QScrollArea>

#include "app/ui/divider.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "social/onboarding/primary_button.h"
#include "social/onboarding/secondary_button.h"

namespace OnboardingLayout {

ThemedText* title(const QString& text, qreal size, QWidget* parent) {
  return new ThemedText(text, Theme::display(size), Theme::primary, parent);
}

ThemedText* sentence(const QString& text, qreal size, ColorPair color, int width, QWidget* parent,
                     bool centred) {
  auto* line = new ThemedText(text, Theme::body(size), color, parent);
  line->setWordWrap(true);
  line->setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
  line->setFixedWidth(width);
  // The wrapped height is measured once for this text, font and width. Without this minimum a
  // tight layout could squeeze the label and cut off its last lines.
  line->setMinimumHeight(line->heightForWidth(width));
  return line;
}

ThemedText* emoji(const QString& text, qreal size, QWidget* parent) {
  QFont font;
  font.setPixelSize(qRound(size));
  return new ThemedText(text, font, Theme::text, parent);
}

QScrollArea* scrollArea(QWidget* content, QWidget* parent) {
  auto* area = new QScrollArea(parent);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->viewport()->setAutoFillBackground(false);
  // Tab goes from control to control, never to the area itself, which
  // would show nothing of having the keyboard; it scrolls to each control.
  area->setFocusPolicy(Qt::NoFocus);
  // setWidget takes ownership of the content and turns its background fill on, so the fill must be
  // switched off after this call, not before.
  area->setWidget(content);
  // The area fills what it is given; the flow's gradient shows through.
  content->setAutoFillBackground(false);
  return area;
}

Footer backAndContinue(QBoxLayout* row, QWidget* parent, bool spread, std::function<void()> onBack,
                       std::function<void()> onContinue) {
  Footer footer;
  footer.row = row;
  row->setSpacing(12);
  footer.back = new SecondaryButton(localized("Retour"), false, parent);
  // With the parent as context, the connection ends when the parent is destroyed, so the callback
  // cannot run after that.
  QObject::connect(footer.back, &QAbstractButton::clicked, parent, std::move(onBack));
  footer.next = new PrimaryButton(localized("Continuer"), parent);
  QObject::connect(footer.next, &QAbstractButton::clicked, parent, std::move(onContinue));
  // Without spread, equal stretches at both ends centre the pair. With spread, the row holds
  // Retour at index 0, the stretch at 1 and Continuer at 2.
  if (!spread) row->addStretch(1);
  row->addWidget(footer.back);
  if (spread) row->addStretch(1);
  row->addWidget(footer.next);
  if (!spread) row->addStretch(1);
  return footer;
}

QBoxLayout* header(const QString& titleText, const QString& sentenceText, QWidget* parent) {
  auto* box = new QVBoxLayout;
  box->setSpacing(10);
  box->addWidget(title(titleText, 26, parent), 0, Qt::AlignHCenter);
  box->addWidget(sentence(sentenceText, 13, Theme::textDim, 440, parent), 0, Qt::AlignHCenter);
  return box;
}

Footer scrollingStep(QWidget* step, QWidget* content, std::function<void()> onBack,
                     std::function<void()> onContinue) {
  auto* outer = new QVBoxLayout(step);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(scrollArea(content, step), 1);
  outer->addWidget(new Divider(Qt::Horizontal, 0.4, step));
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(36, 16, 36, 16);
  // The bar joins the outer layout before it is filled; backAndContinue then adds the buttons with
  // the step as their parent.
  outer->addLayout(bar);
  return backAndContinue(bar, step, true, std::move(onBack), std::move(onContinue));
}

}  // namespace OnboardingLayout
