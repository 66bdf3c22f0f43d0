/*
 * Builds a summary button and a two-field editor in one column and shows one of them at a time.
 * The preferences hold the only lasting copy of name and address: keystrokes are written there,
 * the change signal leads to refresh(), and refresh() brings both faces in line with the stored
 * values. Focus changes of the whole application go through focusChanged(), which updates the
 * model, reports editing, refreshes, and then starts the fold. A fold pins the section's height
 * frame by frame, so it has to end in endFold(), which releases it.
 */
#include "social/invitations/invite_identity_section.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "app/ui/animation_tick.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "platform/preferences/preferences.h"

namespace {

using Model = InviteIdentityModel;

// The card behind a summary or a field: radius 9, the card colour, the border
// at 1.5.
void paintCard(QPainter& p, const QWidget* w) {
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The inset of 0.75 is half the pen's 1.5, so the whole stroke falls inside the widget instead
  // of being clipped at its edge.
  shape.addRoundedRect(QRectF(w->rect()).adjusted(0.75, 0.75, -0.75, -0.75), 9, 9);
  p.fillPath(shape, Theme::color(Theme::card, w));
  p.setPen(QPen(Theme::color(Theme::border, w), 1.5));
  p.drawPath(shape);
}

class CardRow : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintCard(p, this);
  }
};

// The summary: the envelope, the name over the address, the pencil.
class SummaryButton : public QAbstractButton {
 public:
  using Lines = std::function<QStringList()>;
  // The lines are asked for at each measure and each paint, not stored. The button therefore
  // cannot tell when they change, and refresh() has to request new geometry and a repaint.
  SummaryButton(Lines lines, QWidget* parent) : QAbstractButton(parent), lines_(std::move(lines)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override {
    const bool named = lines_().size() > 1;
    const int text = QFontMetrics(Theme::body(11)).height() +
                     (named ? 1 + QFontMetrics(Theme::body(12, true)).height() : 0);
    // A width of 0 leaves the width to the expanding policy. The height is the text block, or the
    // 10-point icon if that is taller, with 6 above and below.
    return {0, 6 + std::max(10, text) + 6};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintCard(p, this);
    const QStringList lines = lines_();
    const double mid = height() / 2.0;
    IconCatalogue::paint(p, QRectF(9, mid - 5, 10, 10), QStringLiteral("envelope.fill"),
                         Theme::color(Theme::primary, this));
    IconCatalogue::paint(p, QRectF(width() - 9 - 10, mid - 5, 10, 10), QStringLiteral("pencil"),
                         Theme::color(Theme::textDim, this));
    const double left = 9 + 10 + 8;
    // What remains between the two icons: at a width of 268, 268 - 9 - 10 - 4 - 27 = 218.
    const int textW = int(width() - 9 - 10 - 4 - left);
    const QFontMetrics nameM(Theme::body(12, true));
    const QFontMetrics mailM(Theme::body(11));
    // Centres the block of one or two lines: with line heights of 14 and 15 the block is 14 + 15 +
    // 1 = 30, so it starts 15 above the middle.
    double top = mid - (mailM.height() + (lines.size() > 1 ? nameM.height() + 1 : 0)) / 2.0;
    if (lines.size() > 1) {
      p.setFont(Theme::body(12, true));
      p.setPen(Theme::color(Theme::text, this));
      p.drawText(QRectF(left, top, textW, nameM.height()), Qt::AlignLeft | Qt::AlignVCenter,
                 nameM.elidedText(lines.first(), Qt::ElideRight, textW));
      top += nameM.height() + 1;
    }
    p.setFont(Theme::body(11));
    p.setPen(Theme::color(Theme::textDim, this));
    // A long address keeps both its ends.
    p.drawText(QRectF(left, top, textW, mailM.height()), Qt::AlignLeft | Qt::AlignVCenter,
               mailM.elidedText(lines.last(), Qt::ElideMiddle, textW));
  }

 private:
  Lines lines_;
};

class DoneButton : public QAbstractButton {
 public:
  explicit DoneButton(QWidget* parent) : QAbstractButton(parent) {
    setText(localized("Terminé"));
    setCursor(Qt::PointingHandCursor);
    // Without a focus policy a click leaves the keyboard in the field, so the click handler still
    // finds the field that has to give it up.
    setFocusPolicy(Qt::NoFocus);
  }
  QSize sizeHint() const override {
    // The extra 2 and 1 match the left and top offsets in paintEvent(); change them together or
    // the label is clipped.
    const QFontMetrics fm(Theme::body(11, true));
    return {2 + fm.horizontalAdvance(text()), 1 + fm.height()};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(Theme::body(11, true));
    p.setPen(Theme::color(Theme::primary, this));
    p.drawText(rect().adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
  }
};

// Returns only the line edit; the card row around it belongs to the parent through Qt's ownership.
// The edit itself is frameless and transparent so that the painted card shows through.
QLineEdit* fieldRow(const QString& icon, const QString& placeholder, QWidget* parent, QVBoxLayout* column) {
  auto* row = new CardRow(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(9, 6, 9, 6);
  line->setSpacing(6);
  line->addWidget(new SymbolView(icon, 10, Theme::primary, row));
  auto* edit = new QLineEdit(row);
  edit->setFrame(false);
  edit->setFont(Theme::body(12));
  edit->setPlaceholderText(placeholder);
  edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
  line->addWidget(edit, 1);
  column->addWidget(row);
  return edit;
}

}  // namespace

InviteIdentitySection::InviteIdentitySection(Preferences& preferences, std::function<void(bool)> onEditing,
                                             QWidget* parent)
    : QWidget(parent), preferences_(preferences), onEditing_(std::move(onEditing)) {
  setObjectName(QStringLiteral("invite-identity"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* title = new ThemedText(localized("INVITATIONS"), Theme::body(9, true), Theme::textFaint, this);
  title->setTracking(1.5);
  title->setContentsMargins(2, 0, 0, 0);
  column->addWidget(title);

  summary_ = new SummaryButton([this] { return summaryLines(); }, this);
  summary_->setObjectName(QStringLiteral("invite-identity-summary"));
  summary_->setToolTip(localized("Modifier ton identité d'organisateur"));
  column->addWidget(summary_);
  connect(summary_, &QAbstractButton::clicked, this, [this] {
    // A click can land while the fold is still running. The pinned height and the fade have to go
    // first, or the editor would open inside a shrunken section.
    endFold();
    model_.openEditor();
    refresh();
    // Once the editor is laid out, the address takes the keys.
    QPointer<QLineEdit> field(email_);
    // The zero timer runs after the current event, and having the section as its context drops it
    // if the section is destroyed first.
    QTimer::singleShot(0, this, [field] {
      if (field) field->setFocus(Qt::OtherFocusReason);
    });
  });

  editor_ = new QWidget(this);
  auto* fields = new QVBoxLayout(editor_);
  fields->setContentsMargins(0, 0, 0, 0);
  fields->setSpacing(6);
  name_ = fieldRow(QStringLiteral("person.crop.circle"), localized("Ton nom (optionnel)"), editor_, fields);
  name_->setObjectName(QStringLiteral("invite-identity-name"));
  email_ = fieldRow(QStringLiteral("envelope"), localized("Ton e-mail (organisateur)"), editor_, fields);
  email_->setObjectName(QStringLiteral("invite-identity-email"));
  email_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText);
  hint_ = new ThemedText(QString(), Theme::body(9), Theme::textFaint, editor_);
  hint_->setWordWrap(true);
  hint_->setContentsMargins(2, 0, 0, 0);
  fields->addWidget(hint_);
  done_ = new DoneButton(editor_);
  done_->setObjectName(QStringLiteral("invite-identity-done"));
  fields->addWidget(done_, 0, Qt::AlignLeft);
  column->addWidget(editor_);
  // While the section folds it is taller than what it shows: the room goes
  // below.
  column->setAlignment(Qt::AlignTop);
  // Leaving both fields folds the editor when the address is usable.
  connect(done_, &QAbstractButton::clicked, this, [this] {
    // Giving up focus is all this does: the application's focusChanged signal then runs the same
    // path as leaving the fields in any other way.
    if (QWidget* focused = QApplication::focusWidget(); focused == name_ || focused == email_)
      focused->clearFocus();
  });

  // setText() does not emit textEdited, so filling the fields here or in refresh() writes nothing
  // back to the preferences.
  name_->setText(name());
  email_->setText(email());
  // Written at every keystroke, exactly as typed.
  connect(name_, &QLineEdit::textEdited, this,
          [this](const QString& text) { preferences_.set(QString::fromLatin1(Model::kNameKey), text); });
  connect(email_, &QLineEdit::textEdited, this,
          [this](const QString& text) { preferences_.set(QString::fromLatin1(Model::kEmailKey), text); });
  // Serves both the section's own keystrokes, which update the hint and the done button, and
  // changes made to these two keys elsewhere.
  connect(&preferences_, &Preferences::changed, this, [this](const QString& key) {
    if (key == QLatin1String(Model::kEmailKey) || key == QLatin1String(Model::kNameKey)) refresh();
  });
  focusWatch_ =
      connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });

  // For an unusable address this sets expanded_, which keeps the editor open while typing.
  // Otherwise the section would flip to the summary at the keystroke that makes the address
  // usable.
  model_.appear(email());
  refresh();
}

// Qt would drop this connection only in the QObject destructor, after the members used by the
// handler are gone, while destroying a focused child can still change the focus.
InviteIdentitySection::~InviteIdentitySection() {
  // The application outlives the section: it must not call back into it.
  disconnect(focusWatch_);
}

void InviteIdentitySection::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  model_.appear(email());
  refresh();
}

QString InviteIdentitySection::email() const {
  // A key that was never set reads as an empty address, which leads to the missing hint.
  return preferences_.stringValue(QString::fromLatin1(Model::kEmailKey)).value_or(QString());
}

QString InviteIdentitySection::name() const {
  return preferences_.stringValue(QString::fromLatin1(Model::kNameKey)).value_or(QString());
}

InviteIdentityModel::Face InviteIdentitySection::face() const { return model_.face(email()); }

// The address is appended even when empty, so there is at least one line, and the first() and
// last() calls in the summary's painting rely on that.
QStringList InviteIdentitySection::summaryLines() const {
  QStringList lines;
  if (!name().isEmpty()) lines.append(name());
  lines.append(email());
  return lines;
}

void InviteIdentitySection::focusChanged(QWidget* now) {
  std::optional<Model::Field> field;
  if (now == name_) field = Model::Field::name;
  if (now == email_) field = Model::Field::email;
  // The signal covers the whole application; moves between widgets outside the section leave both
  // values empty and stop here.
  if (field == focused_) return;
  const bool wasEditing = focused_.has_value();
  focused_ = field;
  // Face and height are taken before the model and refresh() change them, since the fold starts
  // from the editor's height.
  const bool wasEditor = face() == Model::Face::editor;
  const int editorHeight = height();
  const bool editing = model_.focusMoved(field, email());
  // From one field to the other the section is still being edited.
  if (editing != wasEditing && onEditing_) onEditing_(editing);
  refresh();
  // Comes after refresh(), so that the summary is already the visible face when the first frame
  // measures the height to reach.
  if (wasEditor && face() == Model::Face::summary) fold(editorHeight);
}

void InviteIdentitySection::fold(int fromHeight) {
  // Without a tick, or off screen, the switch made by refresh() stands as it is and takes effect
  // at once.
  if (!tick_ || !isVisible()) return;
  folding_ = true;
  foldFrom_ = fromHeight;
  foldStartMs_ = tick_->now();
  if (!summaryFade_) {
    summaryFade_ = new QGraphicsOpacityEffect(summary_);
    summary_->setGraphicsEffect(summaryFade_);
  }
  tick_->subscribe(this, [this](qint64 nowMs) { foldFrame(nowMs); });
  // The first frame is applied immediately at progress 0, pinning the editor's height and a
  // transparent summary before the next tick.
  foldFrame(foldStartMs_);
}

void InviteIdentitySection::foldFrame(qint64 nowMs) {
  const double t = double(nowMs - foldStartMs_) / kFoldMs;
  // The address can become unusable during the fold; the editor is then the face again and the
  // fold is given up.
  if (t >= 1 || face() != Model::Face::summary) {
    endFold();
    return;
  }
  // The height shrinks from the editor's to the summary's as the summary
  // fades in, easing in and out.
  const double eased = QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(t);
  // Hidden widgets do not count in the layout's hint, so this is the summary's height. Folding
  // from 120 to 40, the frame at 75 ms has t = 0.5, eased 0.5, and a height of 80.
  const int to = layout()->sizeHint().height();
  setFixedHeight(int(std::lround(foldFrom_ + (to - foldFrom_) * eased)));
  if (summaryFade_) summaryFade_->setOpacity(eased);
}

void InviteIdentitySection::endFold() {
  // Calls outside a fold do nothing, so callers need not check first.
  if (!folding_) return;
  folding_ = false;
  if (tick_) tick_->unsubscribe(this);
  // setFixedHeight() set both the minimum and the maximum; both are released so that the layout
  // decides the height again.
  setMinimumHeight(0);
  setMaximumHeight(QWIDGETSIZE_MAX);
  summary_->setGraphicsEffect(nullptr);  // deletes the fade
}

void InviteIdentitySection::refresh() {
  const QString mail = email();
  // Text is replaced only when it differs: setText() moves the cursor to the end, which would
  // disturb typing in the middle of a field.
  if (name_->text() != name()) name_->setText(name());
  if (email_->text() != mail) email_->setText(mail);
  const bool summary = model_.face(mail) == Model::Face::summary;
  summary_->setVisible(summary);
  editor_->setVisible(!summary);
  const Model::Hint hint = Model::hint(mail);
  hint_->setText(Model::hintText(hint));
  hint_->setColor(hint == Model::Hint::invalid ? Theme::ember : Theme::textFaint);
  hint_->setVisible(hint != Model::Hint::none);
  done_->setVisible(Model::offersDone(mail));
  // The size hint depends on whether there is a name, so the layout has to ask again.
  summary_->updateGeometry();
  summary_->update();
}
