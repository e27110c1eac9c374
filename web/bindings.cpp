// The page's script sees the core through these embind declarations and nothing else: the
// page's module, which reads no calendar file (calendar_reader.js does, with reader_bindings.cpp's
// module and the zone database). Byte arrays cross as JS typed-array copies; what a command says,
// and the text of a core exception, come back as {text} and {error} (the page shows them in its
// message box), so no C++ exception object reaches JS.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "model/calendar_model.h"
#include "model/day_grid.h"
#include "picture/calendar_background.h"
#include "picture/phone_captions.h"
#include "picture/phone_presets.h"
#include "session/calendar_read.h"
#include "web/page_session.h"
#include "web/page_values.h"
#include "web/page_work_texts.h"

namespace tarvin::web {
namespace {

// Gives a PageFile the {name, bytes, warnings} shape. saveColors, saveMarks, monthFile and
// yearFiles all return it, so the page treats every file it offers for download the same way.
emscripten::val FileValue(const PageFile& file) {
  emscripten::val value = emscripten::val::object();
  value.set("name", file.Name);
  value.set("bytes", Bytes(file.Bytes));
  value.set("warnings", file.Warnings);
  return value;
}

// Builds one object per cell in the order session.Cells() gives them, so array index k is cell k +
// 1. That is the same numbering the "cells" places from captions use, where cell 1 comes first.
emscripten::val Cells(const PageSession& session) {
  emscripten::val cells = emscripten::val::array();
  for (const PageCell& cell : session.Cells()) {
    emscripten::val value = emscripten::val::object();
    value.set("text", cell.Text);
    value.set("selected", cell.Selected);
    value.set("back", cell.Back);
    value.set("fore", cell.Fore);
    cells.call<void>("push", value);
  }
  return cells;
}

// Builds the phone list from PhonePresets() in its own order. Each entry pairs the preset's Name()
// with its caption, its maker and its width and height.
emscripten::val Phones() {
  emscripten::val phones = emscripten::val::array();
  for (const PhonePreset& phone : PhonePresets()) {
    emscripten::val value = emscripten::val::object();
    value.set("name", phone.Name());
    value.set("caption", PhoneCaption(phone));
    // Maker is wrapped in std::string so it crosses to JS as a string, as the captions and place
    // names below are.
    value.set("maker", std::string(phone.Maker));
    value.set("width", phone.Width);
    value.set("height", phone.Height);
    phones.call<void>("push", value);
  }
  return phones;
}

// One {row, column} pair for Captions' cell list.
emscripten::val Place(int row, int column) {
  emscripten::val place = emscripten::val::object();
  place.set("row", row);
  place.set("column", column);
  return place;
}

// The role captions ("цифры", ...) in the .tvc's order, the weekday column's captions and the
// item for a size typed by hand; and where each of the 42 day cells stands, cell 1 first: its
// weekday row 1..7 and its week column 1..6.
emscripten::val Captions() {
  emscripten::val captions = emscripten::val::object();
  emscripten::val roles = emscripten::val::array();
  // Captions are pushed in AllColorRoles' order, so a caption's index in "roles" is that role's
  // position in the .tvc's order.
  for (tarvin::ColorRole role : tarvin::AllColorRoles) roles.call<void>("push", std::string(tarvin::RoleCaption(role)));
  emscripten::val weekdays = emscripten::val::array();
  for (const char* caption : tarvin::WeekdayCaptions) weekdays.call<void>("push", std::string(caption));
  emscripten::val cells = emscripten::val::array();
  // Counts n from 1 through DayCellCount inclusive, because WeekdayRowOf and WeekColumnOf take a
  // cell's 1-based number.
  for (int n = 1; n <= tarvin::DayCellCount; ++n) {
    cells.call<void>("push", Place(tarvin::WeekdayRowOf(n), tarvin::WeekColumnOf(n)));
  }
  captions.set("roles", roles);
  captions.set("weekdays", weekdays);
  captions.set("cells", cells);
  captions.set("otherScreen", std::string(tarvin::OtherScreenCaption));
  return captions;
}

// The calendar's places over a picture, [{name, caption}], in the window's menu's order.
emscripten::val CalendarPlaces() {
  // Name and Caption are copied into owned strings for each entry of CalendarPlaceNames.
  emscripten::val places = emscripten::val::array();
  for (const tarvin::CalendarPlaceName& place : tarvin::CalendarPlaceNames) {
    emscripten::val value = emscripten::val::object();
    value.set("name", std::string(place.Name));
    value.set("caption", std::string(place.Caption));
    places.call<void>("push", value);
  }
  return places;
}

// The help's sources as [{caption, address}].
emscripten::val HelpLinks() {
  emscripten::val links = emscripten::val::array();
  for (const PageLink& source : HelpSources()) {
    emscripten::val value = emscripten::val::object();
    value.set("caption", source.Caption);
    value.set("address", source.Address);
    links.call<void>("push", value);
  }
  return links;
}

// What a command said: {text: message} and/or {error: message}; {} when it said nothing.
emscripten::val SaidValue(const PageSaid& said) {
  // An empty Text or Error adds no key, so the page tests for a key's presence rather than for an
  // empty string. A PageSaid with both parts gives both keys.
  emscripten::val value = emscripten::val::object();
  if (!said.Text.empty()) value.set("text", said.Text);
  if (!said.Error.empty()) value.set("error", said.Error);
  return value;
}

}  // namespace
}  // namespace tarvin::web

// Registers everything the module exports, under camelCase JS names for the C++ ones.
EMSCRIPTEN_BINDINGS(tarvin_page) {
  using namespace tarvin::web;
  using emscripten::val;
  // The free functions need no session: lists for the menus and the texts the page shows while a
  // worker reads or saves.
  emscripten::function("phones", &Phones);
  emscripten::function("captions", &Captions);
  emscripten::function("readingCalendarText", &tarvin::ReadingCalendarText);
  emscripten::function("helpSources", &HelpLinks);
  emscripten::function("droppedFileKind", &DroppedFileKind);
  emscripten::function("droppedFileRefusal", &DroppedFileRefusal);
  emscripten::function("calendarPlaces", &CalendarPlaces);
  emscripten::function("readingPictureText", &ReadingPictureText);
  emscripten::function("pictureReaderFailedText", &PictureReaderFailedText);
  // Binding PictureMissingText through emscripten::function requires it to be a static member, so
  // the page can call it without a session.
  emscripten::function("pictureMissingText", &PageSession::PictureMissingText);
  emscripten::function("readerFailedText", &ReaderFailedText);
  emscripten::function("yearWorkFailedText", &YearWorkFailedText);
  emscripten::function("previewWorkFailedText", &PreviewWorkFailedText);
  emscripten::function("savingYearText", &SavingYearText);
  emscripten::function("preparingPreviewText", &PreparingPreviewText);
  // The constructor takes today's year, month and day, as the tests' PageSession{2025, 2, 14}
  // does. Plain getters and setters are bound directly. Commands that can speak or fail go through
  // captureless lambdas, where the unary + turns each into a function pointer and SaidValue turns
  // the PageSaid into its object. Lambdas taking const PageSession& only read the session.
  emscripten::class_<PageSession>("PageSession")
      .constructor<int, int, int>()
      .function("year", &PageSession::Year)
      .function("month", &PageSession::Month)
      .function("title", &PageSession::Title)
      .function(
          "cells", +[](const PageSession& s) { return Cells(s); })
      .function("roleColor", &PageSession::RoleColor)
      .function(
          "navigate", +[](PageSession& s, std::string where) { return SaidValue(s.Navigate(where)); })
      .function("selectCell", &PageSession::SelectCell)
      .function("pressGridKey", &PageSession::PressGridKey)
      .function(
          "setRoleColor", +[](PageSession& s, int role, int rgb) { return SaidValue(s.SetRoleColor(role, rgb)); })
      .function(
          "setSelectedBackColor", +[](PageSession& s, int rgb) { return SaidValue(s.SetSelectedBackColor(rgb)); })
      .function(
          "setSelectedTextColor", +[](PageSession& s, int rgb) { return SaidValue(s.SetSelectedTextColor(rgb)); })
      .function(
          "resetSelectedMark", +[](PageSession& s) { return SaidValue(s.ResetSelectedMark()); })
      .function(
          "resetAllMarks", +[](PageSession& s) { return SaidValue(s.ResetAllMarks()); })
      .function(
          "fitColors", +[](PageSession& s) { return SaidValue(s.FitColors()); })
      .function(
          "showHelp", +[](PageSession& s) { return SaidValue(s.ShowHelp()); })
      .function(
          "showAbout", +[](PageSession& s) { return SaidValue(s.ShowAbout()); })
      .function("canUndo", &PageSession::CanUndo)
      .function("canRedo", &PageSession::CanRedo)
      .function("undoName", &PageSession::UndoName)
      .function("redoName", &PageSession::RedoName)
      .function("undoCaption", &PageSession::UndoCaption)
      .function("redoCaption", &PageSession::RedoCaption)
      .function("undo", &PageSession::Undo)
      .function("redo", &PageSession::Redo)
      .function(
          "setPhone", +[](PageSession& s, std::string name) { return SaidValue(s.SetPhone(name)); })
      .function(
          "setScreen", +[](PageSession& s, int w, int h) { return SaidValue(s.SetScreen(w, h)); })
      .function("phoneName", &PageSession::PhoneName)
      .function("width", &PageSession::Width)
      .function("height", &PageSession::Height)
      .function(
          "setHolidays", +[](PageSession& s, bool on) { return SaidValue(s.SetHolidays(on)); })
      .function("holidays", &PageSession::Holidays)
      .function("holidaysNote", &PageSession::HolidaysNote)
      .function(
          "useCalendar", +[](PageSession& s, std::string name,
                             val year) { return SaidValue(s.UseCalendar(name, CalendarYearOf(year))); })
      .function("neededCalendarYear", &PageSession::NeededCalendarYear)
      .function(
          "addCalendarYear", +[](PageSession& s, val year) { s.AddCalendarYear(CalendarYearOf(year)); })
      .function(
          "dropCalendar", +[](PageSession& s) { return SaidValue(s.DropCalendar()); })
      .function("hasDisplay", &PageSession::HasDisplay)
      .function("shownCaption", &PageSession::ShownCaption)
      .function("colorReport", &PageSession::ColorReport)
      .function("calendarName", &PageSession::CalendarName)
      .function(
          "loadColors",
          +[](PageSession& s, val bytes, std::string name) { return SaidValue(s.LoadColors(BytesOf(bytes), name)); })
      .function(
          "loadMarks",
          +[](PageSession& s, val bytes, std::string name) { return SaidValue(s.LoadMarks(BytesOf(bytes), name)); })
      .function(
          "saveColors", +[](const PageSession& s) { return FileValue(s.SaveColors()); })
      .function(
          "saveMarks", +[](const PageSession& s) { return FileValue(s.SaveMarks()); })
      .function(
          "pictureRgba", +[](const PageSession& s) { return Guarded([&] { return Bytes(s.PictureRgba()); }); })
      .function(
          "monthFile", +[](const PageSession& s, std::string format,
                           bool asPhone) { return Guarded([&] { return FileValue(s.MonthFile(format, asPhone)); }); })
      .function(
          "yearFiles",
          +[](const PageSession& s) {
            // YearFiles is called and every file converted inside the one Guarded call, so an
            // exception from any step yields Guarded's result instead of a partly filled array.
            return Guarded([&] {
              val files = val::array();
              for (const PageFile& file : s.YearFiles()) files.call<void>("push", FileValue(file));
              return files;
            });
          })
      .function(
          "usePicture",
          +[](PageSession& s, std::string name, int width, int height, val rgba) {
            // convertJSArrayToNumberVector copies the script's RGBA array element by element into
            // a vector. UsePicture refuses bytes that do not fit the size given: the tests pass
            // 4800 bytes for 40 × 30 pixels (40 × 30 × 4), and claiming 40 × 31 is refused with
            // the session left as it was.
            return SaidValue(
                s.UsePicture(name, width, height, emscripten::convertJSArrayToNumberVector<std::uint8_t>(rgba)));
          })
      .function(
          "removePicture", +[](PageSession& s) { return SaidValue(s.RemovePicture()); })
      .function("hasBackground", &PageSession::HasBackground)
      .function("backgroundName", &PageSession::BackgroundName)
      .function(
          "setPictureWhole", +[](PageSession& s, bool whole) { return SaidValue(s.SetPictureWhole(whole)); })
      .function("pictureWhole", &PageSession::PictureWhole)
      .function(
          "setPictureFocus", +[](PageSession& s, int x, int y) { return SaidValue(s.SetPictureFocus(x, y)); })
      .function("focusX", &PageSession::FocusX)
      .function("focusY", &PageSession::FocusY)
      .function("beginFocusDrag", &PageSession::BeginFocusDrag)
      .function("dragFocus", &PageSession::DragFocus)
      .function("endFocusDrag", &PageSession::EndFocusDrag)
      .function(
          "setCalendarPlace", +[](PageSession& s, std::string name) { return SaidValue(s.SetCalendarPlace(name)); })
      .function("calendarAt", &PageSession::CalendarAt)
      .function(
          "setCalendarScale", +[](PageSession& s, int scale) { return SaidValue(s.SetCalendarScale(scale)); })
      .function("calendarScale", &PageSession::CalendarScale)
      .function("largestCalendarScale", &PageSession::LargestCalendarScale)
      .function(
          "setShowsPicture",
          +[](PageSession& s, int role, bool shows) { return SaidValue(s.SetShowsPicture(role, shows)); })
      .function("showsPicture", &PageSession::ShowsPicture)
      .function("pictureMissing", &PageSession::PictureMissing)
      .function("fragment", &PageSession::Fragment)
      .function(
          "applyFragment",
          +[](PageSession& s, std::string text, bool record) { return SaidValue(s.ApplyFragment(text, record)); });
}
