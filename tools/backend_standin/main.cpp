// backend-standin: the maker's backend played on this machine, for trying
// the app without the network. Prints its root, then one line per request
// with every secret masked: keys, sign-up values, OAuth codes, states, PKCE
// verifiers and tokens.
//
//   backend-standin [--port N] [--script FILE]
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "rules/core/json.h"
#include "tools/backend_standin/backend_standin.h"
#include "tools/backend_standin/standin_script.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("backend-standin"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Loopback stand-in of the Kelvara backend."));
  parser.addHelpOption();
  const QCommandLineOption portOption(QStringLiteral("port"),
                                      QStringLiteral("Port on 127.0.0.1 (0: any free)."), QStringLiteral("N"),
                                      QStringLiteral("0"));
  const QCommandLineOption scriptOption(QStringLiteral("script"),
                                        QStringLiteral("JSON script of answers (default: the built-in one)."),
                                        QStringLiteral("FILE"));
  parser.addOption(portOption);
  parser.addOption(scriptOption);
  parser.process(app);

  QTextStream out(stdout);
  QTextStream err(stderr);
  bool portOk = false;
  const uint port = parser.value(portOption).toUInt(&portOk);
  if (!portOk || port > 65535) {
    err << "backend-standin: --port takes a number from 0 to 65535\n";
    return 1;
  }
  BackendStandin standin;
  if (!standin.listen(quint16(port))) {
    err << "backend-standin: cannot listen on 127.0.0.1:" << port << '\n';
    return 1;
  }
  QByteArray script = StandinScript::defaultScript();
  if (parser.isSet(scriptOption)) {
    QFile file(parser.value(scriptOption));
    if (!file.open(QIODevice::ReadOnly)) {
      err << "backend-standin: cannot read " << parser.value(scriptOption) << '\n';
      return 1;
    }
    script = file.readAll();
  }
  try {
    StandinScript::load(script, standin);
  } catch (const DecodingError& e) {
    err << "backend-standin: invalid script: " << e.what() << '\n';
    return 1;
  }
  QObject::connect(&standin, &BackendStandin::requestLogged, &app, [&out](const StandinRequest& request) {
    out << request.maskedLine() << '\n';
    out.flush();
  });
  out << "backend-standin: " << standin.root().toString() << '\n';
  out.flush();
  return app.exec();
}
