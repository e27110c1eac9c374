// The page's address fragment: what a picture is made of, so that a copied link opens the same
// picture. "month=2025-02&phone=sony-ericsson-t610&holidays=ru&colors=clBlack,clWhite,...&
// marks=3.clRed.,31..$00C08040"; keys and colour texts as tarvin-cli and the .tvc files spell them.
#pragma once

#include <string>
#include <vector>

#include "model/calendar_model.h"
#include "picture/phone_presets.h"

namespace tarvin::web {

// A date mark: the day, and its background and text colours as colour texts ("" for no mark).
struct FragmentMark {
  int Day = 0;
  std::string Back;
  std::string Text;
};

struct PageFragment {
  int Year = 0;  // 0: no month given
  int Month = 0;
  std::string Phone;   // as --phone takes it, "" for none
  int Width = 0;       // screen=WxH, 0 for none
  int Height = 0;
  bool Holidays = false;
  std::vector<std::string> Colors;  // the eight role colours in the .tvc's order, or none
  std::vector<FragmentMark> Marks;
};

// Throws std::invalid_argument with a Russian reason for a fragment that means nothing.
PageFragment ParseFragment(const std::string& text);
std::string FormatFragment(const PageFragment& fragment);

// The phone's name as --phone takes it: "sony-ericsson-t610".
std::string FragmentPhoneName(const PhonePreset& phone);

// The colours and marks go through the readers of the .tvc and .tvd files, so a link's colour is
// checked as a file's is (and fails with the same message).
void ApplyFragmentColors(CalendarModel& model, const std::vector<std::string>& colors);
void ApplyFragmentMarks(CalendarModel& model, const std::vector<FragmentMark>& marks);

}  // namespace tarvin::web
