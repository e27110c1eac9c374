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

// Names the PNG file. Unlike the GIF dialog it asks before replacing a file, as a new save
// dialog of this program should.
inline FileDialogOptions SavePngDialog(const std::string& fileName) {
  FileDialogOptions options;
  options.Name = "SavePngDialog";
  options.FileName = fileName;
  options.Filters = {{"PNG (*.png)", "*.png"}};
  options.DefaultExtension = "png";
  options.OverwritePrompt = true;
  return options;
}

// Names the JPEG file, for a phone that shows JPEG as its background; asks before replacing.
inline FileDialogOptions SaveJpegDialog(const std::string& fileName) {
  FileDialogOptions options;
  options.Name = "SaveJpegDialog";
  options.FileName = fileName;
  options.Filters = {{"JPEG (*.jpg)", "*.jpg"}};
  options.DefaultExtension = "jpg";
  options.OverwritePrompt = true;
  return options;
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
