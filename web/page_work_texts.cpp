/*
 * Builds the page's Russian status texts and failure texts for the jobs it runs in a worker. Each
 * failure text passes a phrase for its job through FailedText, which adds one shared explanation.
 * Only the picture texts are passed through ShortenedQuotes; the calendar reader's failure text is
 * returned unchanged.
 */
#include "web/page_work_texts.h"

#include "web/page_session.h"

namespace tarvin::web {
namespace {

// Why a worker failed, said the same way for each job.
std::string FailedText(const std::string& what) {
  // For example, FailedText("сделать файлы года") gives "Не удалось сделать файлы года: " followed
  // by the shared reason.
  return "Не удалось " + what +
         ": делающая это часть страницы не загрузилась (для этого нужна связь с сервером страницы) или "
         "остановилась.";
}

}  // namespace

std::string SavingYearText(int year) { return "Сохранение года " + std::to_string(year) + " в GIF..."; }

std::string PreparingPreviewText() { return "Подготовка просмотра GIF..."; }

std::string ReadingPictureText(const std::string& name) { return ShortenedQuotes("Чтение картинки «" + name + "»..."); }

std::string ReaderFailedText(const std::string& name) { return FailedText("прочитать календарь «" + name + "»"); }

std::string PictureReaderFailedText(const std::string& name) {
  // ShortenedQuotes is applied to the whole sentence once FailedText has built it, not to the name
  // alone.
  return ShortenedQuotes(FailedText("прочитать картинку «" + name + "»"));
}

std::string YearWorkFailedText() { return FailedText("сделать файлы года"); }

std::string PreviewWorkFailedText() { return FailedText("показать просмотр GIF"); }

}  // namespace tarvin::web
