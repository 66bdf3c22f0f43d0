#pragma once
// The sheet in which the user sets off: one target among the candidates, a
// duration (25 or 50 minutes, or a number of their own from 5 to 180), and
// whether the focus hooks run with the expedition. The picker starts
// nothing itself: "Partir" hands the choice to the host and closes.
//
// The state starts afresh at every presentation (25 minutes, 30 for a
// custom length, nothing selected); the focus switch is the preference
// "expedition.focusModeAutomation.enabled", written at each flip.

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

#include "app/ui/color_pair.h"
#include "platform/preferences/preferences.h"
#include "rules/kingdom/expedition_candidate.h"

class ExpeditionPickerModel : public QObject {
  Q_OBJECT

 public:
  // The chosen candidate, minutes within 5…180, and the focus switch.
  using OnStart = std::function<void(const ExpeditionCandidate& candidate, qint64 minutes, bool focus)>;

  static constexpr qint64 kCustomChoice = 0;
  static constexpr qint64 kInitialChoice = 25;
  static constexpr qint64 kInitialCustomMinutes = 30;

  ExpeditionPickerModel(QList<ExpeditionCandidate> candidates, Preferences& preferences, OnStart onStart,
                        QObject* parent = nullptr);

  // The host's list, shown as given; a selection it no longer holds stays.
  void setCandidates(QList<ExpeditionCandidate> candidates);
  const QList<ExpeditionCandidate>& candidates() const { return candidates_; }

  const std::optional<QString>& selectionID() const { return selectionID_; }
  bool isSelected(const ExpeditionCandidate& candidate) const { return selectionID_ == candidate.id; }
  void select(const QString& id);

  // The segments: "25 min", "50 min", "Personnalisée", with their values.
  static QList<std::pair<QString, qint64>> durationChoices();
  qint64 durationChoice() const { return durationChoice_; }
  void setDurationChoice(qint64 choice);
  bool showsCustomMinutes() const { return durationChoice_ == kCustomChoice; }
  qint64 customMinutes() const { return customMinutes_; }
  // Kept as entered, never corrected.
  void setCustomMinutes(qint64 minutes);
  qint64 durationMinutes() const {
    return durationChoice_ == kCustomChoice ? customMinutes_ : durationChoice_;
  }
  bool durationInRange() const;
  // "De 5 à 180 minutes": dim within the range, ember outside it.
  ColorPair hintColor() const;

  bool enablesFocusMode() const;
  void setEnablesFocusMode(bool on);

  // "Partir" is enabled with a selection and a duration in range.
  bool canStart() const;
  // Hands the choice to the host; false, with nothing called, when the
  // selection is gone from the list or the duration is out of range. True:
  // the sheet closes.
  bool start();

 signals:
  void changed();

 private:
  QList<ExpeditionCandidate> candidates_;
  Preferences& preferences_;
  OnStart onStart_;
  std::optional<QString> selectionID_;
  qint64 durationChoice_ = kInitialChoice;
  qint64 customMinutes_ = kInitialCustomMinutes;
};
