// What the page says of the long jobs it runs in a worker off its thread (a calendar or picture file read,
// the year's files, a large picture's preview): while one runs, and when its worker could not
// start (its files could not be fetched, with no connection and the page not yet kept for use
// offline) or stopped (the browser ended it).
#pragma once

#include <string>

namespace tarvin::web {

// "Сохранение года 2025 в GIF...", "Подготовка просмотра GIF..."
std::string SavingYearText(int year);
std::string PreparingPreviewText();
// "Чтение картинки «дача.jpg»..."
std::string ReadingPictureText(const std::string& name);

// "Не удалось прочитать календарь «дни.ics»: …", and the same for the year's files and the preview.
std::string ReaderFailedText(const std::string& name);
std::string PictureReaderFailedText(const std::string& name);
std::string YearWorkFailedText();
std::string PreviewWorkFailedText();

}  // namespace tarvin::web
