#pragma once
// Paints the side-quests section of the inspector from its model: the header
// with its count and reload, the status banner, each group with its header,
// rows, hint, link or button, and the toggle under a capped group. One
// widget draws it all; a click, a hover's tooltip or a menu is found from
// the same layout the paint walked.
//
// A tick is one deliberate act: a row that came under a still pointer (the
// list closed up after a completion, a fold opened, a menu closed over it)
// takes no click until the pointer moves or a moment has passed, and a row
// being completed takes no further click on its tick.
//
// A fold (the section, a group, a capped group's toggle) eases over 0.18 s:
// the content that comes or goes is unrolled or rolled up under the line it
// hangs from, and what lies below slides with it.

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <optional>
#include <QList>
#include <QRectF>
#include <QTimer>
#include <QWidget>

#include "app/ui/click_guard.h"
#include "calendar/sidebar/side_quests_model.h"

class AnimationTick;
class EasedValue;
class QMenu;

class SideQuestsSection : public QWidget {
  Q_OBJECT

 public:
  // The inspector's column is about 240 wide; below this the section is
  // measured at its usual width.
  static constexpr int kNarrowest = 180;

  static constexpr int kFoldMs = 180;

  explicit SideQuestsSection(SideQuestsModel& model, QWidget* parent = nullptr);
  // The folds ease on `tick` (none: they land at once); it must outlive the
  // section.
  void setAnimationTick(AnimationTick* tick);
  // A fold is on its way.
  bool folding() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

  // What a point of the section does, for tests and for the events below.
  enum class Target {
    none,
    sectionToggle,
    reload,
    bannerClose,
    groupHeader,
    groupLink,
    groupButton,
    tick,
    badge,
    title,
    menu,
    toggle
  };
  struct Hit {
    Target target = Target::none;
    QRectF rect;
    QString id;  // the group's id, or the row's key
    QString help;
    bool enabled = true;
  };
  const QList<Hit>& hits() const { return hits_; }
  // Acts as a click on the hit would; the menus open at `globalPos`.
  void activate(const Hit& hit, const QPoint& globalPos);
  // The row's time-block menu and the vault header's menu, as they open.
  QMenu* timeBlockMenu(const QString& key, QWidget* parent);
  // A Linear ticket's badge menu: its states (or "Charger les options"),
  // "Time blocker…" and "Ouvrir Linear".
  QMenu* linearMenu(const QString& key, QWidget* parent);
  QMenu* vaultMenu(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Lays the section out at `width`, painting it when given a painter, and
  // answers its height; the hits are kept.
  qreal walk(qreal width, QPainter* painter) const;
  const Hit* hitAt(const QPointF& point) const;
  // What the guard knows a point by: the target and the row or group there.
  QString itemAt(const QPointF& point) const;
  static QString itemOf(const Hit& hit);
  // Completes the row; its tick takes no click until the completion ends.
  QCoro::Task<> completeRow(QString key);
  void followModel();
  // As high as the section laid out at the width it has now (during a
  // fold, as high as the fold has come).
  void fitHeight();
  // Keeps the picture before a fold that hangs from `line` (or, `above`,
  // that stands on it), then eases.
  void beginFold(qreal line, bool above = false);
  void paintFold(QPainter& painter);
  QImage picture(int height) const;

  struct Fold {
    QImage before;  // the section as it was, for what a fold rolls up
    qreal line = 0;
    qreal oldHeight = 0;
    bool above = false;  // the rows come and go above the line
  };

  SideQuestsModel& model_;
  ClickGuard guard_;
  mutable QList<Hit> hits_;
  mutable QHash<int, int> heights_;  // by width, for the model as it is
  QElapsedTimer spin_;
  QTimer spinner_;
  AnimationTick* tick_ = nullptr;
  std::optional<Fold> fold_;
  EasedValue* foldEase_ = nullptr;
};
