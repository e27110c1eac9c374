/*
 * Maps an errno value to the Russian reason that follows a path in the program's file error
 * messages. CreateErrorText words a missing path as a missing folder and passes every other code
 * to SystemErrorText.
 */
#include "platform/system_error_text.h"

#include <cerrno>

namespace tarvin {

std::string SystemErrorText(int error) {
  switch (error) {
    case ENOENT: return "нет такого файла или папки";
    case ENOTDIR: return "часть пути — не папка";
    case EISDIR: return "это папка";
    // EACCES and EPERM share one text, as do EMFILE and ENFILE, EBUSY and ETXTBSY, and ENXIO and
    // ENODEV.
    case EACCES:
    case EPERM: return "нет прав доступа";
    case EROFS: return "диск только для чтения";
    case ENOSPC: return "на диске нет места";
    case EDQUOT: return "превышена квота на диске";
    case EFBIG: return "файл слишком велик";
    case ENAMETOOLONG: return "слишком длинное имя";
    case ELOOP: return "слишком много символических ссылок подряд";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case EEXIST: return "такой файл уже есть";
    case EBUSY:
    case ETXTBSY: return "файл занят";
    case EIO: return "ошибка ввода-вывода";
    case ENXIO:
    case ENODEV: return "нет такого устройства";
    case EXDEV: return "файл нельзя перенести на другой диск";
    case EINVAL: return "недопустимое имя или действие";
    case EPIPE: return "обрыв канала";
    // Any code not listed is shown by its number, so 9999 gives "системная ошибка 9999".
    default: return "системная ошибка " + std::to_string(error);
  }
}

std::string CreateErrorText(int error) { return error == ENOENT ? "нет такой папки" : SystemErrorText(error); }

}  // namespace tarvin
