#pragma once
// The day's weather under the character card: the weather's symbol, the
// temperature and the omen's name, the weather told in the voice of the
// narrative mode. A click opens (or closes) the omen's longer sentence in a
// popover. Nothing shows while the weather is not known.
//
// The omen is computed at each paint from the reading and the narrative mode
// of that moment: a new mode speaks at the next paint, without a new reading.

#include <QAbstractButton>
#include <functional>
#include <optional>

#include "rules/quest/rpg_mode.h"
#include "rules/quest/weather_omens.h"
#include "services/weather/weather_service.h"

namespace OmenPill {

struct Content {
  QString symbol;       // the icon catalogue's name for the weather
  QString temperature;  // "12°"
  WeatherOmens::Omen omen;
  bool operator==(const Content&) const = default;
};

// None without a reading; a weather code the kinds do not list speaks as clouds.
std::optional<Content> content(const std::optional<WeatherService::Now>& weather, RPGMode mode);

}  // namespace OmenPill

class WeatherOmenPill : public QAbstractButton {
  Q_OBJECT

 public:
  using Read = std::function<std::optional<OmenPill::Content>()>;

  // `read` gives what to show now; the pill hides itself while it gives none.
  explicit WeatherOmenPill(Read read, QWidget* parent = nullptr);

  // Reads again: shows, hides or repaints.
  void refresh();
  std::optional<OmenPill::Content> content() const { return read_(); }
  // The omen's name as drawn on the pill's one line (cut with an ellipsis).
  QString shownName() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Read read_;
};

// The popover's content: "PRÉSAGE DU JOUR", the omen's name and the
// temperature over the omen's sentence, 260 wide; a long sentence makes it
// taller, never wider.
class OmenPopover : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 260;

  explicit OmenPopover(OmenPill::Content content, QWidget* parent = nullptr);

  const OmenPill::Content& content() const { return content_; }
  // A new reading or another narrative mode while it is open.
  void setContent(OmenPill::Content content);
  // The omen's name as drawn on its one line (cut with an ellipsis).
  QString shownName() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int flavorHeight() const;

  OmenPill::Content content_;
};
