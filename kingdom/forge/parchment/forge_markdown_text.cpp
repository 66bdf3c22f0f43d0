/*
 * Turns a Markdown string into one formatted QTextDocument, then measures, paints and hit-tests
 * that document directly. render() rebuilds it at construction and on a palette change, and drops
 * the selection and the cached heights with it. The document has a single text width shared by
 * measuring, painting and mouse handling, so each of them sets the width it needs through layOut()
 * first. Press, move and release share the selection, the pressed link and the drag flag to tell a
 * click on a link from a selection.
 */
#include "kingdom/forge/parchment/forge_markdown_text.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>

#include "app/ui/theme.h"
#include "platform/url_opener/url_opener.h"
#include "rules/core/inline_markdown.h"

namespace {

// A document that never fetches what it refers to.
class InertDocument : public QTextDocument {
 public:
  using QTextDocument::QTextDocument;

 protected:
  // The base class can read local files for a name it is asked for; an invalid variant for every
  // request leaves nothing to load or show.
  QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

}  // namespace

ForgeMarkdownText::ForgeMarkdownText(QString text, QFont font, ColorPair color, qreal lineSpacing, UrlOpener* opener,
                                     QWidget* parent)
    : QWidget(parent),
      markdown_(std::move(text)),
      color_(color),
      lineSpacing_(lineSpacing),
      opener_(opener),
      document_(new InertDocument(this)) {
  // Qt's default margin would move the text in from the widget's edges and add to each measured
  // height.
  document_->setDocumentMargin(0);
  document_->setDefaultFont(font);
  document_->setUndoRedoEnabled(false);
  setFont(font);
  setFocusPolicy(Qt::ClickFocus);
  setCursor(Qt::IBeamCursor);
  setMouseTracking(true);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  render();
}

QString ForgeMarkdownText::withVisibleBoxes(QString text) {
  // The face's space is narrow: an empty task box "[ ]" read as "[]". A
  // figure space is a digit wide, and copies back as the space it stands for.
  return text.replace(QStringLiteral("[ ]"), QStringLiteral("[\u2007]"));
}

// Colours are resolved here and stored in the character formats, so a new palette shows only after
// another run.
void ForgeMarkdownText::render() {
  document_->clear();
  QTextCursor cursor(document_);
  QTextBlockFormat block;
  if (lineSpacing_ > 0) block.setLineHeight(lineSpacing_, QTextBlockFormat::LineDistanceHeight);
  cursor.setBlockFormat(block);
  const QColor ink = Theme::color(color_, this);
  const QColor linkInk = Theme::color(Theme::primaryBright, this);
  for (const InlineMarkdown::Run& run : InlineMarkdown::runs(withVisibleBoxes(markdown_))) {
    QTextCharFormat format;
    format.setForeground(ink);
    if (run.strong) format.setFontWeight(QFont::Bold);
    if (run.emphasis) format.setFontItalic(true);
    if (run.strike) format.setFontStrikeOut(true);
    if (run.code) {
      format.setFontFamilies({QStringLiteral("monospace")});
      format.setFontFixedPitch(true);
    }
    // Comes after the plain ink so that the link's colour replaces it; the other styles add up,
    // and a bold link stays bold.
    if (run.link) {
      format.setAnchor(true);
      format.setAnchorHref(*run.link);
      format.setForeground(linkInk);
      format.setFontUnderline(true);
    }
    // Plain text only: line breaks become paragraphs, which keep the format.
    cursor.insertText(run.text, format);
  }
  // The rebuilt text starts with nothing selected. The heights must go before updateGeometry(),
  // which makes layouts ask for them again.
  selection_ = QTextCursor(document_);
  heights_.clear();
  updateGeometry();
  update();
}

// Const for its callers, yet it changes the document's width. Setting a width lays the text out
// again, hence the test.
void ForgeMarkdownText::layOut(int width) const {
  if (document_->textWidth() != width) document_->setTextWidth(width);
}

int ForgeMarkdownText::heightForWidth(int width) const {
  width = std::max(1, width);
  // Layouts ask again and again for the same few widths; each answer lays
  // the whole text out.
  if (const auto known = heights_.constFind(width); known != heights_.cend()) return *known;
  layOut(width);
  // Rounded up so the last line is not cut: 40.2 becomes 41.
  const int height = int(std::ceil(document_->size().height()));
  heights_.insert(width, height);
  return height;
}

// Never narrower than 200: a widget 120 wide hints 200 and the height the text has at 200.
QSize ForgeMarkdownText::sizeHint() const {
  const int width = std::max(this->width(), 200);
  return QSize(width, heightForWidth(width));
}

// The height belongs to the current width, not to the 50 returned; otherwise the minimum would be
// the tall column that 50 wraps to.
QSize ForgeMarkdownText::minimumSizeHint() const { return QSize(50, heightForWidth(std::max(width(), 50))); }

// QTextCursor separates paragraphs with U+2029, which becomes a newline here. Every figure space
// turns into a plain space, undoing withVisibleBoxes().
QString ForgeMarkdownText::selectedText() const {
  return selection_.selectedText().replace(QChar::ParagraphSeparator, u'\n').replace(QChar(0x2007), u' ');
}

void ForgeMarkdownText::activateLink(const QString& href) {
  // Without an opener a click on a link does nothing.
  if (opener_) opener_->open(QUrl(href));
}

int ForgeMarkdownText::positionAt(const QPointF& point) const {
  layOut(width());
  return document_->documentLayout()->hitTest(point, Qt::FuzzyHit);
}

void ForgeMarkdownText::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) render();
}

void ForgeMarkdownText::paintEvent(QPaintEvent* event) {
  // A heightForWidth() call for another width may have left the document wrapped differently.
  layOut(width());
  QPainter painter(this);
  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = event->rect();
  context.palette = palette();
  if (selection_.hasSelection()) {
    QAbstractTextDocumentLayout::Selection selected;
    selected.cursor = selection_;
    selected.format.setBackground(palette().brush(QPalette::Highlight));
    selected.format.setForeground(palette().brush(QPalette::HighlightedText));
    context.selections.append(selected);
  }
  document_->documentLayout()->draw(&painter, context);
}

void ForgeMarkdownText::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  layOut(width());
  pressedLink_ = document_->documentLayout()->anchorAt(event->position());
  dragged_ = false;
  const int at = positionAt(event->position());
  // Moves the anchor too, which ends the old selection and fixes the start of a new one; a miss
  // (-1) counts as position 0.
  selection_.setPosition(std::max(0, at));
  update();
}

void ForgeMarkdownText::mouseMoveEvent(QMouseEvent* event) {
  // Mouse tracking also delivers moves with no button held; these only change the cursor's shape.
  if (!(event->buttons() & Qt::LeftButton)) {
    layOut(width());
    setCursor(document_->documentLayout()->anchorAt(event->position()).isEmpty() ? Qt::IBeamCursor
                                                                                 : Qt::PointingHandCursor);
    return;
  }
  const int at = positionAt(event->position());
  if (at < 0) return;
  // Set by any move with the button held that hits a position, even if no character gets selected;
  // the release then opens no link.
  dragged_ = true;
  selection_.setPosition(at, QTextCursor::KeepAnchor);
  update();
}

void ForgeMarkdownText::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  layOut(width());
  const QString link = document_->documentLayout()->anchorAt(event->position());
  // Press and release must be on the same address with no drag between them.
  if (!dragged_ && !link.isEmpty() && link == pressedLink_) activateLink(link);
  pressedLink_.clear();
}

void ForgeMarkdownText::keyPressEvent(QKeyEvent* event) {
  // With nothing selected, Copy goes on to the base class and the clipboard keeps its content.
  if (event->matches(QKeySequence::Copy) && selection_.hasSelection()) {
    QGuiApplication::clipboard()->setText(selectedText());
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    selection_.select(QTextCursor::Document);
    update();
    return;
  }
  QWidget::keyPressEvent(event);
}
