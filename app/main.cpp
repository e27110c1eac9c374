// Start-up: the application in Russian whatever the machine's locale (Qt's own texts translated,
// sizes and dates of the file dialogs in the Russian form), the title, and the main window for
// the phone chosen last.
#include <QApplication>
#include <QIcon>

#include "app/ini_settings_store.h"
#include "app/main_window.h"
#include "app/russian_qt.h"
#include "model/system_clock.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  tarvin::UseRussianForQt();
  QApplication::setApplicationName(QStringLiteral("tarvin"));
  // No application display name: Qt would append it to every window's title, and the main
  // window's title names the phone itself.
  QGuiApplication::setDesktopFileName(QStringLiteral("tarvin"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tarvin")));

  const tarvin::SystemClock clock;
  tarvin::IniSettingsStore settings(tarvin::IniSettingsStore::UserFile());
  tarvin::TForm1 form(clock, settings);
  form.show();
  return QApplication::exec();
}
