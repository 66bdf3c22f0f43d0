#include "app/settings/map_identity_section.h"

#include <QLineEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include "app/ui/localized.h"

namespace {

// The e-mail field: two lines tall, growing with its wrapped text up to four.
class EmailField : public QPlainTextEdit {
 public:
  explicit EmailField(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    // Once the text is laid out again at the field's width.
    connect(document(), &QTextDocument::contentsChanged, this,
            [this] { QTimer::singleShot(0, this, &EmailField::fit); });
    fit();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QPlainTextEdit::resizeEvent(event);
    fit();
  }

 private:
  void fit() {
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
      lines += qMax(1, block.layout() ? block.layout()->lineCount() : 1);
    const int shown = qBound(2, lines, 4);
    const QMargins margins = contentsMargins();
    const int height = shown * fontMetrics().lineSpacing() + int(2 * document()->documentMargin()) +
                       2 * frameWidth() + margins.top() + margins.bottom();
    if (height != this->height()) setFixedHeight(height);
  }
};

}  // namespace

MapIdentitySection::MapIdentitySection(KingdomActorIdentityStore& identity, QWidget* parent)
    : SettingsForm::Section(localized("Identité carte"), parent), identity_(identity) {
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("displayName"));
  name_->setMinimumWidth(240);
  addRow(QString(), localized("Nom principal"), name_);

  emails_ = new EmailField(this);
  emails_->setObjectName(QStringLiteral("emailAliases"));
  emails_->setMinimumWidth(240);
  addRow(QString(), localized("E-mails connus"), emails_);

  meetings_ = new SettingsForm::Switch(this);
  meetings_->setObjectName(QStringLiteral("animateMeetings"));
  meetings_->setAccessibleName(localized("Animer les RDV où je ne suis pas invité"));
  addRow(QString(), localized("Animer les RDV où je ne suis pas invité"), meetings_);

  setFooter(
      localized("Utilisé pour fusionner Nestrova, Linear, Guilde et les futurs connecteurs en un seul "
                "personnage sur la carte. Les e-mails peuvent être séparés par virgule, espace ou retour "
                "ligne. Si les RDV externes sont désactivés, seuls les rendez-vous contenant un de ces "
                "e-mails déplacent les sprites."));

  connect(name_, &QLineEdit::textEdited, &identity_, &KingdomActorIdentityStore::setDisplayName);
  connect(emails_, &QPlainTextEdit::textChanged, this,
          [this] { identity_.setEmailAliasesText(emails_->toPlainText()); });
  connect(meetings_, &SettingsForm::Switch::clicked, &identity_,
          &KingdomActorIdentityStore::setAnimateCalendarMeetingsWithoutCurrentUser);
  connect(&identity_, &KingdomActorIdentityStore::changed, this, &MapIdentitySection::refresh);
  refresh();
}

void MapIdentitySection::refresh() {
  // Only a value changed elsewhere is put back: rewriting the field being
  // typed in would move its cursor.
  if (name_->text() != identity_.displayName()) name_->setText(identity_.displayName());
  if (emails_->toPlainText() != identity_.emailAliasesText()) {
    const QSignalBlocker quiet(emails_);
    emails_->setPlainText(identity_.emailAliasesText());
  }
  meetings_->setChecked(identity_.animateCalendarMeetingsWithoutCurrentUser());
}
