#include "app/kept_aside_notice_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/kept_aside_notices.h"
#include "app/ui/theme.h"

namespace {
constexpr int kTextWidth = 380;
}  // namespace

KeptAsideNoticeView::KeptAsideNoticeView(const KeptAside& copy, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("kept-aside-notice"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 18, 20, 18);
  column->setSpacing(10);
  auto* heading = new QLabel(KeptAsideNotices::title(copy), this);
  heading->setFont(Theme::body(13, true));
  column->addWidget(heading);
  // A path has no spaces to wrap at: it keeps its line, whole, to be copied,
  // and the message wraps to its width.
  path_ = new QLabel(copy.keptAs, this);
  path_->setTextFormat(Qt::PlainText);
  path_->setFont(Theme::body(12, true));
  path_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  const int width = std::max(kTextWidth, path_->sizeHint().width());
  message_ = new QLabel(KeptAsideNotices::message(copy), this);
  message_->setTextFormat(Qt::PlainText);
  message_->setFont(Theme::body(12));
  message_->setWordWrap(true);
  message_->setFixedWidth(width);
  // The sheet is sized from its hint, which leaves wrapped lines no room.
  message_->setMinimumHeight(message_->heightForWidth(width));
  column->addWidget(message_);
  column->addWidget(path_);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  close_ = new QPushButton(KeptAsideNotices::closeLabel(), this);
  close_->setDefault(true);
  buttons->addWidget(close_);
  column->addLayout(buttons);
  connect(close_, &QPushButton::clicked, this, &KeptAsideNoticeView::closeRequested);
}

QString KeptAsideNoticeView::message() const { return message_->text(); }

QString KeptAsideNoticeView::keptAs() const { return path_->text(); }
