/*
 * Sets Russian as Qt's locale and translation, and reformats the file dialog's size, type and date
 * columns through a proxy model over the dialog's file system model. RussianDataSize and BytesWord
 * serve the size column.
 */
#include "app/russian_qt.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <array>
#include <memory>

namespace tarvin {
namespace {

inline constexpr qint64 Kibibyte = 1024;

// The file system model's columns.
enum FileColumn { NameColumn, SizeColumn, TypeColumn, DateColumn };

// Russian counts of bytes: 1, 21 "байт"; 2–4, 22–24 "байта"; 5–20, 25–30 "байт".
const char* BytesWord(qint64 count) {
  const qint64 lastTwo = count % 100;
  const qint64 last = count % 10;
  // 22 ends in 2 and its last two digits are 22, so "байта"; 12 ends in 2 but lies in 12–14, so
  // "байт".
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return "байта";
  return "байт";
}

}  // namespace

void UseRussianForQt() {
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  // The application owns the translator and removes it when it goes.
  auto translator = std::make_unique<QTranslator>(qApp);
  // If the translation cannot be loaded, the unique_ptr deletes the translator and Qt's texts stay
  // untranslated.
  if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator.release());
  }
}

QString RussianDataSize(qint64 bytes) {
  if (bytes < Kibibyte) return QString::number(bytes) + QLatin1Char(' ') + QString::fromUtf8(BytesWord(bytes));
  // Qt's own data sizes keep the English unit names.
  static constexpr std::array<const char*, 6> Units = {"КиБ", "МиБ", "ГиБ", "ТиБ", "ПиБ", "ЭиБ"};
  double value = static_cast<double>(bytes);
  std::size_t unit = 0;
  // Divides by 1024 once, then again for each unit while the value stays at 1024 or more, stopping
  // at the last unit: 56146 bytes give "54,83 КиБ".
  for (value /= Kibibyte; value >= Kibibyte && unit + 1 < Units.size(); value /= Kibibyte) ++unit;
  return QLocale(QLocale::Russian, QLocale::Russia).toString(value, 'f', 2) + QLatin1Char(' ') +
         QString::fromUtf8(Units[unit]);
}

QVariant RussianFileColumns::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  // Other source models, other roles and invalid indexes keep the proxied data.
  if (files == nullptr || role != Qt::DisplayRole || !index.isValid()) return QIdentityProxyModel::data(index, role);
  const QModelIndex source = mapToSource(index);
  switch (index.column()) {
    // Folders show an empty size.
    case SizeColumn: return files->isDir(source) ? QVariant(QString()) : QVariant(RussianDataSize(files->size(source)));
    case TypeColumn:
      return files->isDir(source) ? QVariant(QStringLiteral("Папка")) : QIdentityProxyModel::data(index, role);
    case DateColumn:
      return QLocale(QLocale::Russian, QLocale::Russia).toString(files->lastModified(source), QLocale::ShortFormat);
    default: return QIdentityProxyModel::data(index, role);
  }
}

void ShowRussianFileColumns(QFileDialog& dialog) {
  dialog.setProxyModel(std::make_unique<RussianFileColumns>(&dialog).release());
}

}  // namespace tarvin
