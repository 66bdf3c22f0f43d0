#pragma once
// The seven sheets of the realm map: campaign creation, campaigns, weekly
// boss, world boss, vigil, rest and archives. Each has a flag; a sheet is
// shown while its flag is up and the realm map is the current surface. A
// flag raised elsewhere keeps until the map returns, which shows its sheet
// at once; leaving the map hides the sheets but keeps their flags. Any
// dismissal of a sheet lowers its flag.
//
// Each sheet's screen is handed in as a content factory when it exists; a
// raised flag without one shows nothing. Main thread only.

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

#include "platform/clock/scheduler.h"

class KingdomRosterRequests;

enum class KingdomSheet { campaignCreation, campaigns, weeklyBoss, worldBoss, vigil, rest, archives };
inline constexpr int kKingdomSheetCount = 7;

class KingdomSheetPresenter : public QObject {
  Q_OBJECT

 public:
  // The world-boss sheet leaves before the vigil's arena comes.
  static constexpr std::chrono::milliseconds kVigilHandOver{350};

  // Builds the sheet's screen; `close` lowers its flag.
  using Content = std::function<QWidget*(std::function<void()> close)>;
  // Where sheets are shown (the overlay host's sheet): `show` runs
  // `onDismiss` when the sheet goes, whoever closes it; `close` takes it down.
  struct Host {
    std::function<void(QWidget* sheet, std::function<void()> onDismiss)> show;
    std::function<void(QWidget* sheet)> close;
  };

  KingdomSheetPresenter(Host host, Scheduler& scheduler, QObject* parent = nullptr);

  void setContent(KingdomSheet sheet, Content content);
  bool isRaised(KingdomSheet sheet) const { return flags_[index(sheet)]; }
  bool isShown(KingdomSheet sheet) const { return !shown_[index(sheet)].isNull(); }

  void open(KingdomSheet sheet);
  void close(KingdomSheet sheet);
  void setMapCurrent(bool current);

  // Closes the world-boss sheet, then opens the vigil's arena 0.35 s later.
  void joinVigil(std::function<void()> openVigilMap);
  // Every ask for the roster raises the archives.
  void follow(KingdomRosterRequests& requests);

 signals:
  void flagsChanged();

 private:
  static int index(KingdomSheet sheet) { return static_cast<int>(sheet); }
  void present();

  Host host_;
  Scheduler& scheduler_;
  bool mapCurrent_ = false;
  bool hiding_ = false;
  std::array<bool, kKingdomSheetCount> flags_{};
  std::array<Content, kKingdomSheetCount> contents_;
  std::array<QPointer<QWidget>, kKingdomSheetCount> shown_;
};
