// Start-up: the application with Qt's own texts in Russian, the title, and the main window.
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/main_window.h"
#include "model/system_date_locale.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QTranslator qtTexts;
  if (qtTexts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexts);
  }
  QApplication::setApplicationName(QStringLiteral("tarvin"));
  QApplication::setApplicationDisplayName(QString::fromUtf8(tarvin::ApplicationTitle));
  QGuiApplication::setDesktopFileName(QStringLiteral("tarvin"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tarvin")));

  const tarvin::SystemDateLocale locale;
  tarvin::TForm1 form(locale);
  form.show();
  return QApplication::exec();
}
