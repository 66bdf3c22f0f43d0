#include "app/ui/title_text.h"

#include <unicode/uchar.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <optional>

namespace {

constexpr char32_t kVariationSelector16 = 0xFE0F;
constexpr char32_t kKeycap = 0x20E3;

bool isEmojiCluster(QStringView cluster) {
  // Walked in place: long texts have thousands of clusters.
  bool first = true;
  for (qsizetype i = 0; i < cluster.size(); ++i) {
    char32_t c = cluster[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < cluster.size() && cluster[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(cluster[i], cluster[i + 1]);
      ++i;
    }
    if (c == kVariationSelector16 || c == kKeycap) return true;
    if (c >= 0x1F1E6 && c <= 0x1F1FF) return true;  // regional indicators: flags
    if (first && c >= 0x80 && u_hasBinaryProperty(UChar32(c), UCHAR_EMOJI_PRESENTATION)) return true;
    first = false;
  }
  return false;
}

}  // namespace

namespace TitleText {

QString withLineSeparators(QString text) {
  text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  text.replace(QLatin1Char('\r'), QChar::LineSeparator);
  return text;
}

std::optional<QFont> emojiFont(const QFont& font) {
  static const bool installed = QFontDatabase::hasFamily(QStringLiteral("Noto Color Emoji"));
  if (!installed) return std::nullopt;
  QFont emoji(QStringLiteral("Noto Color Emoji"));
  if (font.pixelSize() > 0)
    emoji.setPixelSize(font.pixelSize());
  else
    emoji.setPointSizeF(font.pointSizeF());
  emoji.setStyleStrategy(QFont::NoFontMerging);
  return emoji;
}

bool isEmoji(const QString& text) {
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  while (clusters.toNextBoundary() != -1) {
    if (!isEmojiCluster(QStringView(text).mid(start, clusters.position() - start))) return false;
    start = clusters.position();
  }
  return !text.isEmpty();
}

QList<QTextLayout::FormatRange> emojiFormats(const QString& text, const QFont& font) {
  QList<QTextLayout::FormatRange> out;
  const auto emoji = emojiFont(font);
  if (!emoji) return out;
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  while (clusters.toNextBoundary() != -1) {
    const qsizetype end = clusters.position();
    if (isEmojiCluster(QStringView(text).mid(start, end - start))) {
      if (!out.isEmpty() && out.last().start + out.last().length == start) {
        out.last().length += end - start;
      } else {
        QTextLayout::FormatRange range;
        range.start = int(start);
        range.length = int(end - start);
        range.format.setFont(*emoji);
        out.append(range);
      }
    }
    start = end;
  }
  return out;
}

QString oneLine(const QString& text) {
  QString line = withLineSeparators(text).trimmed();
  line.replace(QChar::LineSeparator, QLatin1Char(' '));
  return line;
}

QStringList lines(const QString& text, const QFont& font, double firstWidth, double width, int maxLines) {
  // One line is the whole text cut to its width: nothing to break, nor to
  // shape but for eliding.
  if (maxLines == 1 && !text.isEmpty())
    return {QFontMetricsF(font).elidedText(oneLine(text), Qt::ElideRight, firstWidth)};
  const QString prepared = withLineSeparators(text);
  QTextLayout layout(prepared, font);
  layout.setFormats(emojiFormats(prepared, font));
  QTextOption option;
  // Lines break between words only: a word longer than its line stays whole
  // on it, to be elided there, so that no line ever shows part of a word.
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  const QFontMetricsF metrics(font);
  QStringList out;
  layout.beginLayout();
  qsizetype rest = -1;
  for (int i = 0;; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    if (maxLines > 0 && i == maxLines - 1) {
      rest = line.textStart();
      break;
    }
    const double lineWidth = std::max(1.0, i == 0 ? firstWidth : width);
    line.setLineWidth(lineWidth);
    QString text = prepared.mid(line.textStart(), line.textLength()).trimmed();
    if (line.naturalTextWidth() > lineWidth) text = metrics.elidedText(text, Qt::ElideRight, lineWidth);
    out.append(text);
  }
  layout.endLayout();
  if (rest >= 0) {
    // The last line takes what is left, cut to its width.
    QString left = prepared.mid(rest).trimmed();
    left.replace(QChar::LineSeparator, QLatin1Char(' '));
    out.append(metrics.elidedText(left, Qt::ElideRight, maxLines == 1 ? firstWidth : width));
  }
  for (QString& line : out) line.replace(QChar::LineSeparator, QLatin1Char(' '));
  return out;
}

void drawLine(QPainter& p, const QPointF& topLeft, const QString& line, const QFont& font) {
  LaidLine(line, font).draw(p, topLeft);
}

LaidLine::LaidLine(const QString& line, const QFont& font) : layout_(line, font) {
  // Otherwise the layout drops its glyphs at endLayout() and shapes the line
  // again at each draw.
  layout_.setCacheEnabled(true);
  layout_.setFormats(emojiFormats(line, font));
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout_.setTextOption(option);
  layout_.beginLayout();
  QTextLine l = layout_.createLine();
  layout_.endLayout();
  if (!l.isValid()) return;
  valid_ = true;
  width_ = l.naturalTextWidth();
  // On the text face's baseline, even where an emoji makes the line taller.
  lift_ = l.ascent() - QFontMetricsF(font).ascent();
}

void LaidLine::draw(QPainter& p, const QPointF& topLeft) const {
  if (valid_) layout_.draw(&p, topLeft - QPointF(0, lift_));
}

}  // namespace TitleText
