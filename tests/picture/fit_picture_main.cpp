// Fits a raw picture as the program fits a picture behind the calendar, for the comparison with
// Pillow's box filter (box_filter_peer.py). Input: "WIDTH HEIGHT\n" then 8-bit RGBA rows from the
// top; output: the screen's 8-bit RGB rows.
// usage: fit_picture IN OUT WIDTH HEIGHT cover|contain FOCUS_X FOCUS_Y
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "picture/background_fit.h"

int main(int argc, char** argv) {
  if (argc != 8) {
    std::cerr << "usage: fit_picture IN OUT WIDTH HEIGHT cover|contain FOCUS_X FOCUS_Y\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  tarvin::BackgroundPicture picture;
  picture.Name = argv[1];
  in >> picture.Width >> picture.Height;
  in.get();
  picture.Rgba.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const tarvin::BackgroundFit fit =
      std::string(argv[5]) == "contain" ? tarvin::BackgroundFit::Contain : tarvin::BackgroundFit::Cover;
  const tarvin::CalendarPicture fitted =
      tarvin::FitBackground(picture, std::stoi(argv[3]), std::stoi(argv[4]), fit,
                            {std::stoi(argv[6]), std::stoi(argv[7])}, tarvin::Rgb{0, 0, 0});
  std::ofstream out(argv[2], std::ios::binary);
  for (const tarvin::Rgb pixel : fitted.Pixels()) {
    out.put(static_cast<char>(pixel.Red));
    out.put(static_cast<char>(pixel.Green));
    out.put(static_cast<char>(pixel.Blue));
  }
  return out ? 0 : 1;
}
