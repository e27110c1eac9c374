// Qt's own texts in Russian whatever the machine's locale: Qt's Russian translations, Russian as
// Qt's default locale, and the file dialogs' size, type and date columns, which Qt would format
// in the machine's locale, in the Russian form.
#pragma once

#include <QIdentityProxyModel>

class QFileDialog;

namespace tarvin {

// Call once, after the application object is made.
void UseRussianForQt();

// "75 байт", "1 байт", "3 байта"; from 1024 bytes on in kibibytes and up ("54,83 КиБ").
QString RussianDataSize(qint64 bytes);

// The file dialog's columns in Russian: sizes as RussianDataSize, folders as "Папка", dates in
// the Russian short form. Everything else is the file system model's own.
class RussianFileColumns final : public QIdentityProxyModel {
  Q_OBJECT

 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override;
};

// Shows `dialog`'s file list through RussianFileColumns (owned by the dialog).
void ShowRussianFileColumns(QFileDialog& dialog);

}  // namespace tarvin
