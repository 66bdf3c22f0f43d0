#include "kingdom/shell/kingdom_sheet_presenter.h"

#include <QWidget>

#include "kingdom/shell/kingdom_roster_requests.h"

KingdomSheetPresenter::KingdomSheetPresenter(Host host, Scheduler& scheduler, QObject* parent)
    : QObject(parent), host_(std::move(host)), scheduler_(scheduler) {}

void KingdomSheetPresenter::setContent(KingdomSheet sheet, Content content) {
  contents_[index(sheet)] = std::move(content);
  present();
}

void KingdomSheetPresenter::open(KingdomSheet sheet) {
  flags_[index(sheet)] = true;
  present();
  emit flagsChanged();
}

void KingdomSheetPresenter::close(KingdomSheet sheet) {
  const int i = index(sheet);
  flags_[i] = false;
  if (QWidget* widget = shown_[i]) {
    shown_[i] = nullptr;
    host_.close(widget);
  }
  emit flagsChanged();
}

void KingdomSheetPresenter::setMapCurrent(bool current) {
  if (mapCurrent_ == current) return;
  mapCurrent_ = current;
  if (current) return present();
  // The sheets go with the map; their flags stay for its return.
  hiding_ = true;
  for (QPointer<QWidget>& widget : shown_) {
    if (QWidget* sheet = widget) {
      widget = nullptr;
      host_.close(sheet);
    }
  }
  hiding_ = false;
}

void KingdomSheetPresenter::present() {
  if (!mapCurrent_) return;
  for (int i = 0; i < kKingdomSheetCount; ++i) {
    if (!flags_[i] || shown_[i] || !contents_[i]) continue;
    const auto sheet = static_cast<KingdomSheet>(i);
    QWidget* widget = contents_[i]([this, sheet] { close(sheet); });
    if (!widget) continue;
    shown_[i] = widget;
    host_.show(widget, [this, i, widget] {
      if (hiding_) return;
      // Dismissed by the host (Escape, its own close): the flag goes down.
      if (shown_[i] == widget) shown_[i] = nullptr;
      if (!flags_[i]) return;
      flags_[i] = false;
      emit flagsChanged();
    });
  }
}

void KingdomSheetPresenter::joinVigil(std::function<void()> openVigilMap) {
  close(KingdomSheet::worldBoss);
  scheduler_.after(kVigilHandOver, this, std::move(openVigilMap));
}

void KingdomSheetPresenter::follow(KingdomRosterRequests& requests) {
  connect(&requests, &KingdomRosterRequests::openRoster, this, [this] { open(KingdomSheet::archives); });
}
