/*
 * Puts a plain-text field beside a send button and posts the draft through the owner in a
 * coroutine. updateLook() alone derives the locks, the button's look and the field's height from
 * the text and sending_, so it runs after every change to either and after a resize. send() raises
 * sending_ and starts deliver(), which lowers it once the answer is in, if the composer still
 * exists.
 */
#include "kingdom/forge/parchment/forge_parchment_comment_composer.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "kingdom/forge/parchment/forge_parchment_owner.h"
#include "kingdom/forge/parchment/forge_parchment_paint.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"

namespace {

constexpr int kInsetH = 10;
constexpr int kInsetV = 8;
constexpr int kButton = 30;

class ComposerField : public QPlainTextEdit {
 public:
  explicit ComposerField(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    // The insets lie outside the document, whose own margin is zero; updateLook() adds them to the
    // line heights by hand.
    setViewportMargins(kInsetH, kInsetV, kInsetH, kInsetV);
    document()->setDocumentMargin(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets the card show through that the composer paints behind the field.
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    setFont(Theme::body(12));
    setTabChangesFocus(true);
  }
};

class SendButton : public QAbstractButton {
 public:
  explicit SendButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(kButton, kButton);
    setCursor(Qt::PointingHandCursor);
    busy_ = ForgeParchmentPaint::busyMark(this, 16);
    // Centres the mark: (30 - 16) / 2 = 7 on each side.
    busy_->move((kButton - 16) / 2, (kButton - 16) / 2);
    busy_->hide();
  }
  void setLook(bool hasText, bool sending) {
    hasText_ = hasText;
    busy_->setVisible(sending);
    update();
  }
  // isHidden() reads the mark's own flag; isVisible() would be false as long as the window is not
  // shown.
  bool isBusyShown() const { return !busy_->isHidden(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    ForgeParchmentPaint::card(painter, rect(), 8,
                              hasText_ ? ForgeParchmentPaint::faded(Theme::primaryBright, this, 0.22)
                                       : ForgeParchmentPaint::faded(Theme::card, this, 0.70));
    if (isBusyShown()) return;
    IconCatalogue::paint(painter, QRectF(9, 9, 12, 12), QStringLiteral("paperplane.fill"),
                         Theme::color(hasText_ ? Theme::primaryBright : Theme::textFaint, this));
  }

 private:
  QWidget* busy_ = nullptr;
  bool hasText_ = false;
};

}  // namespace

ForgeParchmentCommentComposer::ForgeParchmentCommentComposer(LinearIssue issue, ForgeParchmentOwner* owner,
                                                             QWidget* parent)
    : QWidget(parent), issue_(std::move(issue)), owner_(owner) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  field_ = new ComposerField(this);
  field_->setPlaceholderText(Loc::text("Écrire un commentaire…"));
  button_ = new SendButton(this);
  button_->setToolTip(Loc::text("Envoyer le commentaire dans Linear"));
  button_->setAccessibleName(button_->toolTip());
  row->addWidget(field_, 1, Qt::AlignBottom);
  row->addWidget(button_, 0, Qt::AlignBottom);
  connect(field_, &QPlainTextEdit::textChanged, this, &ForgeParchmentCommentComposer::updateLook);
  connect(button_, &QAbstractButton::clicked, this, &ForgeParchmentCommentComposer::send);
  // Needs both children in place; it disables the button for the empty draft.
  updateLook();
}

bool ForgeParchmentCommentComposer::hasText() const {
  return !Text::trimWhitespaceAndNewlines(field_->toPlainText()).isEmpty();
}

// Counts lines after wrapping, and at least one per block, since a block not laid out yet reports
// none. Blocks of 1, 4 and 2 lines make 7, shown as 5.
int ForgeParchmentCommentComposer::shownLines() const {
  int lines = 0;
  for (QTextBlock block = field_->document()->begin(); block.isValid(); block = block.next())
    lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
  return std::clamp(lines, 1, kMostLines);
}

void ForgeParchmentCommentComposer::send() {
  const QString text = Text::trimWhitespaceAndNewlines(field_->toPlainText());
  // Holds for direct callers too, whom the disabled button does not stop.
  if (text.isEmpty() || sending_ || !owner_) return;
  // Must precede deliver(): a QCoro task runs at once up to its first wait and could finish there,
  // and a flag raised afterwards would stay up and lock the field.
  sending_ = true;
  updateLook();
  deliver(this, owner_, issue_, text);
}

// Static, with its own copies of ticket and text and a QPointer to the composer, because it may
// resume after the composer is destroyed.
QCoro::Task<> ForgeParchmentCommentComposer::deliver(QPointer<ForgeParchmentCommentComposer> self,
                                                     ForgeParchmentOwner* owner, LinearIssue issue, QString text) {
  const bool ok = co_await owner->sendComment(std::move(issue), std::move(text));
  // The parchment may have moved to another ticket meanwhile.
  if (!self) co_return;
  // Only an accepted comment empties the field. Clearing fires textChanged while sending_ is still
  // set, so the look is brought up to date again below.
  if (ok) self->field_->clear();
  self->sending_ = false;
  self->updateLook();
}

void ForgeParchmentCommentComposer::updateLook() {
  const bool ready = hasText();
  field_->setReadOnly(sending_);
  field_->setEnabled(!sending_);
  button_->setEnabled(ready && !sending_);
  // The cast holds because the constructor stores a SendButton in button_ and nothing else assigns
  // it.
  static_cast<SendButton*>(button_)->setLook(ready, sending_);
  const int lineHeight = QFontMetrics(field_->font()).lineSpacing();
  field_->setFixedHeight(shownLines() * lineHeight + 2 * kInsetV + 2);
  update();
}

void ForgeParchmentCommentComposer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new width wraps the draft differently, which changes the line count and so the height.
  updateLook();
}

void ForgeParchmentCommentComposer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  ForgeParchmentPaint::card(painter, field_->geometry(), 8, ForgeParchmentPaint::faded(Theme::card, this, 0.84),
                            ForgeParchmentPaint::faded(Theme::border, this, 0.22));
}
