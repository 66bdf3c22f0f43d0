/*
 * Keeps the list of received bookings in step with the model. The constructor builds the fixed
 * parts, and sync() runs at its end and at each `changed` signal to set the spinner, the refresh
 * button, the error and the empty text, and to rebuild the row views when the rows differ. Clicks
 * go the other way, to the model's refreshRequests(), approve() and decline().
 */
#include "calendar/openings/openings_requests_section.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "calendar/openings/openings_booking_row_view.h"
#include "calendar/openings/openings_sheet_parts.h"

OpeningsRequestsSection::OpeningsRequestsSection(OpeningsSheetModel& model, AnimationTick* tick,
                                                 QWidget* parent)
    : QWidget(parent), model_(model), tick_(tick) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(OpeningsSheetParts::sectionTitle(localized("DEMANDES REÇUES"), this), 0,
                    Qt::AlignVCenter);
  header->addStretch(1);
  spinner_ = new OpeningsSheetParts::Spinner(tick_, this);
  header->addWidget(spinner_, 0, Qt::AlignVCenter);
  refresh_ = new OpeningsSheetParts::SheetButton(
      localized("Rafraîchir"), {QStringLiteral("arrow.clockwise"), Theme::body(11, true), Theme::primary},
      this);
  connect(refresh_, &QAbstractButton::clicked, &model_, &OpeningsSheetModel::refreshRequests);
  header->addWidget(refresh_, 0, Qt::AlignVCenter);
  column->addLayout(header);

  error_ = OpeningsSheetParts::text(QString(), Theme::body(12), Theme::ember, this);
  error_->setWordWrap(true);
  column->addWidget(error_);
  auto* emptyText = OpeningsSheetParts::text(localized("Aucune réservation reçue pour tes liens publiés."),
                                             Theme::body(12), Theme::textFaint, nullptr);
  emptyText->setWordWrap(true);
  empty_ = new OpeningsSheetParts::FramedBox(emptyText, this);
  column->addWidget(empty_);
  rowsLayout_ = new QVBoxLayout;
  rowsLayout_->setSpacing(8);
  column->addLayout(rowsLayout_);

  connect(&model_, &OpeningsSheetModel::changed, this, &OpeningsRequestsSection::sync);
  // The signal tells only of later changes, so the state the model already has is fetched here.
  sync();
}

// isHidden() reflects what sync() set on the spinner itself; isVisible() would also be false
// whenever the section is not on screen.
bool OpeningsRequestsSection::spinnerShown() const { return !spinner_->isHidden(); }

qreal OpeningsRequestsSection::spinnerDegrees() const { return spinner_->degrees(); }

bool OpeningsRequestsSection::emptyShown() const { return !empty_->isHidden(); }

void OpeningsRequestsSection::sync() {
  const bool refreshing = model_.isRefreshing();
  spinner_->setVisible(refreshing);
  spinner_->setSpinning(refreshing);
  refresh_->setEnabled(!refreshing);

  const auto content = model_.requestsContent();
  error_->setVisible(content == OpeningsSheetModel::RequestsContent::error);
  error_->setText(model_.requestsError().value_or(QString()));
  empty_->setVisible(content == OpeningsSheetModel::RequestsContent::empty);

  const QList<OpeningsBookingRow> rows = model_.rows();
  // Equal rows keep their views, so a `changed` about something else does not replace a button
  // under the pointer.
  if (rows == shownRows_) return;
  shownRows_ = rows;
  // A row may be the one whose button is being clicked: it goes once the
  // click is over.
  for (OpeningsBookingRowView* view : std::as_const(rowViews_)) {
    // Deletion waits for the event loop, so the old view is hidden now, or it would show together
    // with the new ones until then.
    view->hide();
    view->deleteLater();
  }
  rowViews_.clear();
  for (const OpeningsBookingRow& row : rows) {
    // Copied into the callbacks, which run when `rows` and the reference into it are long gone.
    const BookingRequest request = row.request;
    auto* view = new OpeningsBookingRowView(
        row, [this, request] { model_.approve(request); }, [this, request] { model_.decline(request); },
        tick_, this);
    rowsLayout_->addWidget(view);
    rowViews_.append(view);
  }
}
