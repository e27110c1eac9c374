/*
 * Builds a preset's captions from its name, model, size and display bits, and the caption over the
 * shown picture, chosen by whether the target has a display.
 */
#include "picture/phone_captions.h"

#include "model/counted_words.h"

namespace tarvin {

std::string PhoneSizeText(const PhonePreset& phone) { return ScreenSizeText({phone.Width, phone.Height}); }

std::string PhoneColorsText(const PhonePreset& phone) {
  const DisplayBits& bits = phone.Bits;
  // DisplayColors is 2 to the sum of the bits, so 5:6:5 gives 1 << 16 = 65536.
  return CountedText(bits.DisplayColors(), ColorsNoun) + " (" + std::to_string(bits.Red) + ":" +
         std::to_string(bits.Green) + ":" + std::to_string(bits.Blue) + ")";
}

std::string PhoneModelCaption(const PhonePreset& phone) {
  return std::string(phone.Model) + " — " + PhoneSizeText(phone);
}

std::string PhoneCaption(const PhonePreset& phone) { return phone.Name() + " — " + PhoneSizeText(phone); }

std::string PhoneListLine(const PhonePreset& phone) {
  return phone.Name() + "  " + PhoneSizeText(phone) + "  " + PhoneColorsText(phone);
}

std::string ShownPictureCaption(const PictureTarget& target) {
  // Without a display, the screen's size is named instead.
  if (target.Display) return OnPhoneScreenCaption;
  return "Дисплей экрана " + ScreenSizeText(target.Screen()) + " неизвестен: картинка такая, как в GIF";
}

}  // namespace tarvin
