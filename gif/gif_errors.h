// The GIF module's errors: its own class GIFException and every fixed English text the module
// raises or warns with, each defined here once. A text always travels with the one error type
// listed above it, so that a caller who catches that type sees every failure of the kind.
#pragma once

#include "platform/errors.h"

namespace tarvin {

class GIFException : public EInvalidGraphic {
 public:
  using EInvalidGraphic::EInvalidGraphic;
};

// Raised as GIFException.
inline constexpr const char* InvalidDimensionsText = "Invalid image dimensions";
inline constexpr const char* UnsupportedPixelFormatText = "Unsupported PixelFormat";
inline constexpr const char* NoDIBText = "Image has no DIB";
inline constexpr const char* NotSupportedText = "Object type not supported for operation";
inline constexpr const char* ColorTableOverflowText = "Color table overflow";
inline constexpr const char* InvalidColorIndexText = "Invalid color index";  // also a warning
inline constexpr const char* ColorTableEmptyText = "Color table is empty";
inline constexpr const char* PrematureEndText = "Premature end of data";
inline constexpr const char* UnsupportedVersionText = "Unsupported GIF version";
inline constexpr const char* ColorNotInTableText = "Color not in color table";
// Also warnings, when a frame grows the logical screen.
inline constexpr const char* WidthTooSmallText = "Image width too small for contained frames";
inline constexpr const char* HeightTooSmallText = "Image height too small for contained frames";
// Asked of the encoders or the string table against their contract; the program never does.
inline constexpr const char* TooManyBitsText = "GIF frames have at most 8 bits per pixel";
inline constexpr const char* UnknownEncoderText = "Unknown GIF encoder kind";
inline constexpr const char* StringTableFullText = "LZW string table full";

// A warning only.
inline constexpr const char* ExceedsScreenText = "Image exceeds Logical Screen size";

// The platform's errors, raised by our stand-ins for the platform's raster and streams.
// EInvalidGraphicOperation: a row the raster does not have.
inline constexpr const char* ScanLineRangeText = "Scan line index out of range";
// EInvalidGraphic: a BMP image that cannot be read.
inline constexpr const char* InvalidBitmapText = "Bitmap image is not valid";
// EOutOfMemory: no memory for the reduced raster.
inline constexpr const char* NoDIBMemoryText = "Failed to allocate memory for GIF DIB";
// EStreamError: reading or seeking a block stream.
inline constexpr const char* InvalidStreamOperationText = "Invalid stream operation";

}  // namespace tarvin
