// Kelvara: the desktop agenda that plays the day as a role-playing game.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kelvara"));
  QApplication::setOrganizationName(QStringLiteral("Kelvara"));
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Kelvara"));
  window.resize(1280, 800);
  window.show();
  return app.exec();
}
