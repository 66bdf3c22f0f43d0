#include "kingdom/forge/parchment/forge_markdown_text.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

#include "app/ui/theme.h"
#include "platform/url_opener/url_opener.h"
#include "rules/core/inline_markdown.h"

ForgeMarkdownText::ForgeMarkdownText(QString text, QFont font, ColorPair color, qreal lineSpacing, UrlOpener* opener,
                                     QWidget* parent)
    : QTextBrowser(parent), markdown_(std::move(text)), color_(color), lineSpacing_(lineSpacing) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByMouse);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setContextMenuPolicy(Qt::NoContextMenu);
  setAttribute(Qt::WA_TranslucentBackground);
  viewport()->setAutoFillBackground(false);
  document()->setDocumentMargin(0);
  document()->setDefaultFont(font);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  connect(this, &QTextBrowser::anchorClicked, this, [opener](const QUrl& url) {
    if (opener) opener->open(url);
  });
  render();
}

void ForgeMarkdownText::render() {
  document()->clear();
  QTextCursor cursor(document());
  QTextBlockFormat block;
  if (lineSpacing_ > 0) block.setLineHeight(lineSpacing_, QTextBlockFormat::LineDistanceHeight);
  cursor.setBlockFormat(block);
  const QColor ink = Theme::color(color_, this);
  const QColor linkInk = Theme::color(Theme::primaryBright, this);
  for (const InlineMarkdown::Run& run : InlineMarkdown::runs(markdown_)) {
    QTextCharFormat format;
    format.setForeground(ink);
    if (run.strong) format.setFontWeight(QFont::Bold);
    if (run.emphasis) format.setFontItalic(true);
    if (run.strike) format.setFontStrikeOut(true);
    if (run.code) {
      format.setFontFamilies({QStringLiteral("monospace")});
      format.setFontFixedPitch(true);
    }
    if (run.link) {
      format.setAnchor(true);
      format.setAnchorHref(*run.link);
      format.setForeground(linkInk);
      format.setFontUnderline(true);
    }
    // insertText turns line breaks into paragraphs, which keep the format.
    cursor.insertText(run.text, format);
  }
  updateGeometry();
}

int ForgeMarkdownText::heightForWidth(int width) const {
  QTextDocument* doc = document();
  const qreal previous = doc->textWidth();
  doc->setTextWidth(std::max(1, width));
  const int height = int(std::ceil(doc->size().height()));
  doc->setTextWidth(previous);
  return height;
}

QSize ForgeMarkdownText::sizeHint() const {
  const int width = std::max(this->width(), 200);
  return QSize(width, heightForWidth(width));
}

QSize ForgeMarkdownText::minimumSizeHint() const { return QSize(50, heightForWidth(std::max(width(), 50))); }

QVariant ForgeMarkdownText::loadResource(int, const QUrl&) { return QVariant(); }

void ForgeMarkdownText::changeEvent(QEvent* event) {
  QTextBrowser::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) render();
}

void ForgeMarkdownText::resizeEvent(QResizeEvent* event) {
  QTextBrowser::resizeEvent(event);
  document()->setTextWidth(viewport()->width());
  const int wanted = heightForWidth(width());
  if (height() != wanted) setFixedHeight(wanted);
}
