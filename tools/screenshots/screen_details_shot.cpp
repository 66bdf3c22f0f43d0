// screen-details-shot light|dark allday-help|booking-refresh|share-digits
// OUTPUT.png: small details of the screens, each drawn on its own:
// - allday-help: the week's all-day banner with its expand button's help
//   shown over it;
// - booking-refresh: the booking requests while the list refreshes, two
//   frames a moment apart, the spinner turned between them;
// - share-digits: two character cards side by side whose XP differ only in
//   their digits, the numbers set in figures of one width.
// The bookings come from the loopback stand-in; nothing reaches the network.
#include <QApplication>
#include <QEventLoop>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "app/ui/animation_tick.h"
#include "calendar/grid/week_calendar_view.h"
#include "calendar/openings/openings_requests_section.h"
#include "calendar/openings/openings_sheet.h"
#include "services/testing/openings_test_bed.h"
#include "social/sharecard/testing/share_card_samples.h"
#include "tools/screenshots/shot_setup.h"

namespace {

// Makes each detail in a function of its own that returns an image, and main saves the one asked
// for. The banner and the bookings are live widgets, so this wait runs an event loop for real
// milliseconds while they lay out, animate and get answers. The character cards need no waiting,
// as they are rendered straight into an image. The steps in the live parts depend on their order:
// a widget must be shown and settled before it is hovered, clicked or grabbed.
void wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Sets the start to midnight in the given zone and no duration; what makes it a whole-day quest
// for the view is the list it's passed in.
Quest allDayQuest(const QString& id, const QString& title, const QDate& day, const QTimeZone& zone) {
  Quest q;
  q.id = id;
  q.name = title;
  q.rawTitle = title;
  q.emoji = QStringLiteral("🏕️");
  q.startDate = Instant::fromDateTime(QDateTime(day, QTime(0, 0), zone));
  return q;
}

QImage allDayHelp() {
  const QTimeZone zone("Europe/Paris");
  // A fixed Wednesday, so the quests on the 17th and 18th fall on the Thursday and Friday of the
  // same week.
  const QDateTime now(QDate(2026, 12, 16), QTime(10, 0), zone);
  auto* view = new WeekCalendarView(zone, [now] { return now; });
  view->setContent({}, {allDayQuest(QStringLiteral("a"), QStringLiteral("Congés"), QDate(2026, 12, 17), zone),
                        allDayQuest(QStringLiteral("b"), QStringLiteral("Salon"), QDate(2026, 12, 18), zone)},
                   {});
  view->setGeometry(0, 0, 900, 320);
  view->show();
  // The header needs its final size before the toggle's place is worked out from its height.
  wait(200);
  auto* header = view->findChild<QWidget*>(QStringLiteral("week-header"));
  const QPoint at = view->allDayToggle(header->height()).center().toPoint();
  // Sent directly, which skips the usual hover delay and needs no pointer over the button.
  QHelpEvent help(QEvent::ToolTip, at, header->mapToGlobal(at));
  QApplication::sendEvent(header, &help);
  wait(600);
  // Taken from the screen rather than from the view, so help shown in a window of its own is in
  // the picture too. This relies on the view sitting at the screen's top left corner; the top 170
  // of its 320 rows are kept.
  return QApplication::primaryScreen()->grabWindow(0, 0, 0, 900, 170).toImage();
}

QImage bookingRefresh(bool dark) {
  OpeningsTestBed bed;
  bed.published({{QStringLiteral("op-e"), QStringLiteral("Échange"), 30}});
  const QJsonArray bookings{
      OpeningsTestBed::booking("b2", "pending", "2025-03-18T15:00:00Z", "Ana", "ana@kelvara.example",
                               "Peut-on parler du budget ?"),
      OpeningsTestBed::booking("b1", "confirmed", "2025-03-18T14:00:00Z", "Léo")};
  bed.answerBookings(QStringLiteral("op-e"), bookings);
  AnimationTick tick;
  OpeningsSheet sheet(new OpeningsSheetModel(*bed.service, {}, QTimeZone("Europe/Paris")), &tick);
  sheet.show();
  // Up to 50 waits of 100 ms, so five seconds for the first answer; the slow one is set after
  // that, so it can't hold up the first list.
  for (int i = 0; i < 50 && sheet.requests()->rowViews().isEmpty(); ++i) wait(100);
  // The next answer comes late: the list stays refreshing meanwhile.
  StandinAnswer late = StandinAnswer::json(200, QJsonObject{{QStringLiteral("bookings"), bookings}});
  // Has to outlast both grabs: up to 50 times 20 ms for the spinner, then 100 and 230 ms, make
  // about 1.3 seconds of the 4.
  late.delay = std::chrono::milliseconds(4000);
  bed.standin.answer("GET", OpeningsTestBed::bookingsPath(QStringLiteral("op-e")), late);
  sheet.requests()->refreshButton()->click();
  for (int i = 0; i < 50 && !sheet.requests()->spinnerShown(); ++i) wait(20);
  wait(100);
  const QPixmap first = sheet.requests()->grab();
  wait(230);
  const QPixmap second = sheet.requests()->grab();
  // The 12 extra rows are 5 blank, a 2 pixel line and 5 blank. With frames 200 high, the line
  // starts at 205 and the second frame at 212.
  QImage out(first.width(), first.height() * 2 + 12, QImage::Format_ARGB32);
  out.fill(Theme::color(Theme::card, &sheet));
  QPainter p(&out);
  p.drawPixmap(0, 0, first);
  p.fillRect(QRect(0, first.height() + 5, first.width(), 2), Theme::color(Theme::border, &sheet));
  p.drawPixmap(0, first.height() + 12, second);
  Q_UNUSED(dark);
  return out;
}

QImage shareDigits(bool dark) {
  using namespace ShareCardSamples;
  const Appearance appearance = dark ? Appearance::dark : Appearance::light;
  // Two cards of 360 by 640 points at scale 2 with a gap of 24: 1464 by 1280 pixels, the second
  // card starting at x 744.
  QImage out(2 * 360 * 2 + 24, 640 * 2, QImage::Format_ARGB32);
  out.fill(Theme::base.resolve(appearance));
  QPainter p(&out);
  int x = 0;
  // The same level: 349 and 888 of its 1094 XP.
  for (const qint64 xp : {2111, 2650}) {
    TovikSyncPayload payload = veteran();
    payload.totalXp = xp;
    payload.gold = xp == 2111 ? 1111 : 1888;
    ShareExploit exploit = ShareExploit::from(quest(QStringLiteral("q"), at(5, 9)), paris(), french());
    exploit.tags = {QStringLiteral("Gobelin Bavard"), QStringLiteral("En journée"), QStringLiteral("+40 XP")};
    ShareCardView view(payload, exploit, context());
    p.drawImage(QRect(x, 0, 360 * 2, 640 * 2), view.render(appearance, 2));
    x += 360 * 2 + 24;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QStringList parts = {QStringLiteral("allday-help"), QStringLiteral("booking-refresh"),
                             QStringLiteral("share-digits")};
  const char* usage = "screen-details-shot light|dark allday-help|booking-refresh|share-digits OUTPUT.png";
  // takeLook() checks the number of arguments first, so at(2) is read only when it exists. It also
  // installs the style and palette before any widget is made.
  if (!takeLook(args, 4, usage) || !parts.contains(args.at(2))) return 1;
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  const bool dark = args.at(1) == QLatin1String("dark");
  const QString part = args.at(2);
  // Chosen by position in the list of parts, so reordering that list changes which picture a word
  // gives.
  const QImage image = part == parts.at(0)   ? allDayHelp()
                       : part == parts.at(1) ? bookingRefresh(dark)
                                             : shareDigits(dark);
  return image.save(args.at(3)) ? 0 : 1;
}
