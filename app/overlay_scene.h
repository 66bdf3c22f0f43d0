#pragma once
// A short scene played over the desktop by the ménagerie: the griffon
// crossing the screen with a banner, or the peon rising from the bottom edge.
// Callers that only need to ask for a scene (the menu-bar clock, the settings'
// previews) hold an OverlayStage; the overlay theater is the one that plays.

#include <QString>

struct OverlayScene {
  enum class Kind { griffonFlyby, peon };

  Kind kind = Kind::griffonFlyby;
  QString message;

  static OverlayScene griffonFlyby(QString message) { return {Kind::griffonFlyby, std::move(message)}; }
  static OverlayScene peon(QString message) { return {Kind::peon, std::move(message)}; }

  friend bool operator==(const OverlayScene&, const OverlayScene&) = default;
};

class OverlayStage {
 public:
  virtual ~OverlayStage() = default;
  // True when the scene started; false when it was refused (the ménagerie is
  // off, a scene is playing, no overlay can be shown). Callers may ignore it.
  virtual bool play(const OverlayScene& scene) = 0;
};
