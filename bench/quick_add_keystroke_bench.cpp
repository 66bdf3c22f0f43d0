// One keystroke in the quick-add field with a 120-character sentence: the
// sentence coloured in the field (parse and layout formats) and the preview
// card's rows made again. The field and the card live in an offscreen
// application; each iteration types one more character or takes it away.
#include <benchmark/benchmark.h>

#include <QTextCursor>

#include "bench/offscreen_app.h"
#include "calendar/controls/nl_quick_field.h"
#include "calendar/controls/quick_add_preview.h"
#include "rules/calendar/quick_parse.h"

namespace {

void BM_QuickAddKeystroke(benchmark::State& state) {
  offscreenApp();
  const QTimeZone zone("Europe/Paris");
  const QDateTime now(QDate(2025, 5, 21), QTime(10, 0), zone);
  const QString sentence = QString::fromUtf8(
      "Déjeuner d'équipe avec Marie et Paul à Lyon Part-Dieu le 30 juin 12h30 pendant 90 min rappel 15 min "
      "/Travail chaque jour");
  NLQuickField field([&] { return now; }, zone, false);
  QuickAddPreview preview;
  field.setText(sentence);
  bool longer = false;
  for (auto _ : state) {
    QTextCursor end(field.document());
    end.movePosition(QTextCursor::End);
    if (longer) {
      end.deletePreviousChar();
    } else {
      end.insertText(QStringLiteral("s"));
    }
    longer = !longer;
    const QString typed = QuickParse::trimmedOfBlanks(field.text());
    preview.setContent(QuickParse::parse(typed, now, zone), std::nullopt, QStringLiteral("Travail"), {}, now,
                       zone);
    benchmark::DoNotOptimize(preview.rows());
  }
  state.counters["chars"] = double(sentence.size());
}
BENCHMARK(BM_QuickAddKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
