#include "kingdom/forge/forge_person_inbox_panel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/theme.h"
#include "kingdom/forge/forge_choice_menu.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

constexpr double kSides = 12;
constexpr double kTicketGap = 8;
constexpr double kRuleHeight = 18;

QColor faded(QColor color, double opacity) {
  color.setAlphaF(color.alphaF() * opacity);
  return color;
}

}  // namespace

ForgePersonInboxPanel::ForgePersonInboxPanel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ForgePersonInboxPanel::setPerson(const KingdomLivePerson& person) {
  if (person == person_ && !texts_.isEmpty()) return;
  person_ = person;
  texts_.clear();
  const QFontMetricsF metrics(Theme::body(11));
  if (person_.issues.isEmpty()) {
    texts_.append(Loc::text("Aucun ticket ouvert"));
  } else {
    for (const LinearIssue& issue : person_.issues.mid(0, kTicketsShown)) {
      const QString text = Format::format(Loc::text("%@ %@"), {issue.identifier, issue.title});
      texts_.append(metrics.elidedText(text, Qt::ElideRight, kTicketWidth));
    }
  }
  setAccessibleName(heading());
  updateGeometry();
  resize(sizeHint());
  update();
}

QString ForgePersonInboxPanel::heading() const { return ForgeChoiceMenu::memberTitle(person_); }

QStringList ForgePersonInboxPanel::ticketTexts() const { return texts_; }

QList<double> ForgePersonInboxPanel::ticketWidths() const {
  QList<double> widths;
  const QFontMetricsF metrics(Theme::body(11));
  for (const QString& text : texts_) widths.append(metrics.horizontalAdvance(text));
  return widths;
}

QSize ForgePersonInboxPanel::sizeHint() const {
  const QFontMetricsF head(Theme::body(12, true));
  double width = kSides + head.horizontalAdvance(heading()) + kTicketGap + 1;
  for (const double ticket : ticketWidths()) width += kTicketGap + ticket;
  const double height = std::max({head.height(), QFontMetricsF(Theme::body(11)).height(), kRuleHeight}) + 18;
  return QSizeF(width + kSides, height).toSize() + QSize(1, 0);
}

void ForgePersonInboxPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  painter.fillPath(shape, faded(Theme::color(Theme::cardElevated, this), 0.94));
  painter.setPen(QPen(faded(Theme::color(Theme::border, this), 0.28), 1));
  painter.drawPath(shape);

  const double mid = height() / 2.0;
  double x = kSides;
  painter.setFont(Theme::body(12, true));
  painter.setPen(Theme::color(Theme::text, this));
  const double headWidth = QFontMetricsF(painter.font()).horizontalAdvance(heading());
  painter.drawText(QRectF(x, 0, headWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, heading());
  x += headWidth + kTicketGap;
  painter.fillRect(QRectF(x, mid - kRuleHeight / 2, 1, kRuleHeight), faded(Theme::color(Theme::border, this), 0.55));
  x += 1;
  painter.setFont(Theme::body(11));
  painter.setPen(Theme::color(Theme::textDim, this));
  const QList<double> widths = ticketWidths();
  for (qsizetype i = 0; i < texts_.size(); ++i) {
    x += kTicketGap;
    painter.drawText(QRectF(x, 0, widths[i] + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, texts_[i]);
    x += widths[i];
  }
}
