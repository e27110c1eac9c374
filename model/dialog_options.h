// The window's file dialogs and the options each opens with.
#pragma once

#include <string>

#include "model/environment.h"

namespace tarvin {

// Picks a colour scheme or a date marks file; only existing files.
inline FileDialogOptions OpenDialog1(const std::string& fileName) {
  FileDialogOptions options;
  options.Name = "OpenDialog1";
  options.FileName = fileName;
  options.Filters = {{"настройки цвета", "*.tvc"}, {"настройки цветов помеченных дат", "*.tvd"}};
  options.FileMustExist = true;
  options.NoNetworkButton = true;
  return options;
}

// Names a settings file; no filter, so a typed name is used unchanged; asks before replacing.
inline FileDialogOptions SaveDialog1(const std::string& fileName) {
  FileDialogOptions options;
  options.Name = "SaveDialog1";
  options.FileName = fileName;
  options.OverwritePrompt = true;
  options.NoNetworkButton = true;
  return options;
}

// Names the GIF file; replaces an existing file without asking. A name typed without an extension
// gets ".gif", so that the file is found again under its filter.
inline FileDialogOptions SavePictureDialog1(const std::string& fileName) {
  FileDialogOptions options;
  options.Name = "SavePictureDialog1";
  options.FileName = fileName;
  options.Filters = {{"GIF (*.gif)", "*.gif"}};
  options.DefaultExtension = "gif";
  return options;
}

// A save dialog of this program's own (not the original GIF's): it asks before replacing a file.
inline FileDialogOptions AskingSaveDialog(const char* name, const std::string& fileName, const char* filter,
                                          const char* pattern, const char* extension) {
  FileDialogOptions options;
  options.Name = name;
  options.FileName = fileName;
  options.Filters = {{filter, pattern}};
  options.DefaultExtension = extension;
  options.OverwritePrompt = true;
  return options;
}

// Names the PNG file. Unlike the GIF dialog it asks before replacing a file, as a new save
// dialog of this program should.
inline FileDialogOptions SavePngDialog(const std::string& fileName) {
  return AskingSaveDialog("SavePngDialog", fileName, "PNG (*.png)", "*.png", "png");
}

// Names the JPEG file, for a phone that shows JPEG as its background.
inline FileDialogOptions SaveJpegDialog(const std::string& fileName) {
  return AskingSaveDialog("SaveJpegDialog", fileName, "JPEG (*.jpg)", "*.jpg", "jpg");
}

// Picks a picture to stand behind the calendar; only existing files. The suggested pattern picks
// the entry of every format the program reads.
inline FileDialogOptions OpenPictureDialog() {
  FileDialogOptions options;
  options.Name = "OpenPictureDialog";
  options.FileName = "*.jpg *.jpeg *.png *.gif *.bmp *.webp";
  options.Filters = {{"картинки JPEG, PNG, GIF, BMP и WebP", options.FileName},
                     {"JPEG", "*.jpg *.jpeg"},
                     {"PNG", "*.png"},
                     {"GIF", "*.gif"},
                     {"BMP", "*.bmp"},
                     {"WebP", "*.webp"}};
  options.FileMustExist = true;
  options.NoNetworkButton = true;
  return options;
}

// Picks an iCalendar file whose dates are to be marked; only existing files.
inline FileDialogOptions OpenCalendarDialog() {
  FileDialogOptions options;
  options.Name = "OpenDialog2";
  options.FileName = "*.ics";
  options.Filters = {{"календарь iCalendar", "*.ics"}};
  options.FileMustExist = true;
  options.NoNetworkButton = true;
  return options;
}

}  // namespace tarvin
