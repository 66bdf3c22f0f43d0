/*
 * Builds a translucent card around one dim text, which the panel's column lays out.
 */
#include "kingdom/map/empty_realm_message.h"

#include <QBoxLayout>

#include "app/ui/theme.h"
#include "app/ui/themed_text.h"

EmptyRealmMessage::EmptyRealmMessage(QString text, QWidget* parent)
    : PanelBox({Theme::card, 0.72, std::nullopt, 1, 1, false, 8}, parent),
      text_(new ThemedText(std::move(text), Theme::body(12), Theme::textDim, this)) {
  text_->setWordWrap(true);
  // The text's own width is ignored across, so a long message wraps within the card instead of
  // widening it.
  text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column()->setContentsMargins(12, 12, 12, 12);
  column()->addWidget(text_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QString EmptyRealmMessage::text() const { return text_->text(); }
