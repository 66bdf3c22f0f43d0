/*
 * Shows the message in a real 320-point host and checks that it fills the layout's width, keeps
 * markup as text and grows tall enough for its wrapped lines.
 */
#include "kingdom/ui/empty_realm_message.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

namespace {

TEST(EmptyRealmMessage, ALongTextWrapsInACardThatFillsTheWidth) {
  QWidget host;
  auto* layout = new QVBoxLayout(&host);
  const QString text = QStringLiteral("<b>Aucun rappel</b> ") + QStringLiteral("pour aujourd'hui, ").repeated(20);
  auto* message = new EmptyRealmMessage(text);
  layout->addWidget(message);
  layout->addStretch(1);
  host.resize(320, 600);
  host.show();
  EXPECT_EQ(message->width(), layout->contentsRect().width());
  EXPECT_EQ(message->textFormat(), Qt::PlainText) << "markup is shown as written";
  // The message has margins of 12 on each side, so 24 comes off the width here and goes back onto
  // the height below.
  const QRect wrapped = message->fontMetrics().boundingRect(QRect(0, 0, message->width() - 24, 10000),
                                                            Qt::TextWordWrap, text);
  EXPECT_GT(wrapped.height(), 3 * message->fontMetrics().height());
  EXPECT_GE(message->height(), wrapped.height() + 24) << "every line is kept ";
  // A narrower width needs more lines, hence more height.
  EXPECT_GT(message->heightForWidth(200), message->heightForWidth(600));
}

}  // namespace
