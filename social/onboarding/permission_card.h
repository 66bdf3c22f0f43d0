#pragma once
// One thing the app needs of the desktop on the first run: its symbol,
// title and use, a badge with its state, and while it is missing the two
// small buttons that grant it and open where it is set.

#include <functional>

#include "app/ui/color_pair.h"
#include "app/ui/panel_button.h"

class PermissionCard : public PanelBox {
  Q_OBJECT

 public:
  struct Content {
    QString symbol;
    QString title;     // shown as given
    QString subtitle;  // shown as given; wraps
    bool granted = false;
    bool optional = false;
    std::function<void()> onAuthorize;
    // None: no "Ouvrir Réglages" (nothing installed to open).
    std::function<void()> onOpenSettings;
  };
  struct Badge {
    QString text;
    ColorPair color;
  };

  // The column of the permissions step, less its side padding.
  static constexpr int kWidth = 468;

  explicit PermissionCard(Content content, QWidget* parent = nullptr);

  static Badge badge(bool granted, bool optional);
};
