#include "calendar/sidebar/linear_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/ui/title_text.h"
#include "rules/linear/linear_issue.h"

namespace LinearSheet {
namespace {

// A glyph centred on a rounded square of its tint.
class GlyphTile : public QWidget {
 public:
  GlyphTile(QString glyph, ColorPair tint, QWidget* parent)
      : QWidget(parent), glyph_(std::move(glyph)), tint_(tint) {
    setFixedSize(42, 42);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = Theme::color(tint_, this);
    fill.setAlphaF(0.16);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    QFont font = Theme::body(24);
    font.setPixelSize(24);
    p.setFont(TitleText::emojiFont(font).value_or(font));
    p.setPen(Theme::color(Theme::text, this));
    p.drawText(rect(), Qt::AlignCenter, glyph_);
  }

 private:
  QString glyph_;
  ColorPair tint_;
};

}  // namespace

QLabel* label(const QString& text, const QFont& font, ColorPair color, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setFont(font);
  l->setTextFormat(Qt::PlainText);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, Theme::color(color, parent));
  l->setPalette(pal);
  return l;
}

void addHeader(QVBoxLayout* column, const QString& glyph, ColorPair tint, const QString& title,
               const LinearIssue& issue, const LinearWorkflowState& state, QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  row->addWidget(new GlyphTile(glyph, tint, parent), 0, Qt::AlignVCenter);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(3);
  titles->addWidget(label(title, Theme::display(20), Theme::text, parent));
  titles->addWidget(label(issue.identifier + QStringLiteral(" · ") + state.name, Theme::body(11, true),
                          Theme::textDim, parent));
  row->addLayout(titles);
  row->addStretch(1);
  column->addLayout(row);
  QLabel* name = label(issue.title, Theme::body(13, true), Theme::text, parent);
  name->setWordWrap(true);
  column->addWidget(name);
}

QVBoxLayout* column(QWidget* sheet) {
  sheet->setFixedWidth(kWidth);
  auto* c = new QVBoxLayout(sheet);
  c->setContentsMargins(20, 20, 20, 20);
  c->setSpacing(16);
  return c;
}

void paintBackground(QWidget& sheet) {
  QPainter p(&sheet);
  p.fillRect(sheet.rect(), Theme::color(Theme::raised, &sheet));
}

}  // namespace LinearSheet
