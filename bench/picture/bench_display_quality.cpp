// How near the phone's display comes to the picture behind the calendar. Each photograph is read
// by the program's own picture readers and put behind February 2027's calendar as the road
// composes it (fitted, the calendar over it), at the screens of the phones we know. Then our
// display reduction, as the road chooses it for a month with a picture, beside ImageMagick
// (convert -dither FloydSteinberg -colors 256) and pngquant (256 --floyd=1). Every result is
// shown on the same display (each channel's top bits kept), the result and the picture are both
// blurred by a Gaussian of sigma 1 pixel, and the figure is the mean CIEDE2000 between them:
// lower is nearer. Each time is the median of the runs: ours the whole GIF file in memory, each
// peer its process from start to end (reading and writing its files).
//
// The photographs come with Debian's python3-skimage (/usr/lib/python3/dist-packages/skimage/data,
// or the folder given as the first argument): astronaut.png (Eileen Collins, NASA, public domain),
// chelsea.png (Stefan van der Walt, CC0), coffee.png (Rachel Michetti, CC0), rocket.jpg (SpaceX,
// public domain) and hubble_deep_field.jpg (NASA, public domain).
//
// `bench_display_quality --diffusions` instead compares our ditherers on the same pictures.
#include <fcntl.h>
#include <gif_lib.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gif/display_reduction.h"
#include "picture/background_picture.h"
#include "picture/calendar_picture.h"
#include "picture/color_difference.h"
#include "picture/files/picture_file.h"
#include "picture/files/picture_file_error.h"
#include "picture/gif_export.h"
#include "picture/phone_presets.h"
#include "picture/picture_target.h"
#include "picture/png_export.h"
#include "picture/year_export.h"
#include "support/timing.h"

extern char** environ;

namespace {

using tarvin::CalendarPicture;
using tarvin::DisplayBits;
using tarvin::Rgb;

constexpr const char* SkimageData = "/usr/lib/python3/dist-packages/skimage/data";
constexpr std::array<const char*, 5> Photos = {"astronaut.png", "chelsea.png", "coffee.png", "rocket.jpg",
                                               "hubble_deep_field.jpg"};

struct Screen {
  int Width;
  int Height;
  DisplayBits Bits;
};
constexpr std::array<Screen, 6> Screens = {{
    {128, 128, {4, 4, 4}},
    {128, 160, {5, 6, 5}},
    {176, 220, {5, 6, 5}},
    {176, 220, {6, 6, 6}},
    {240, 320, {6, 6, 6}},
    {101, 80, {3, 3, 2}},
}};
constexpr int Rounds = 5;

struct Run {
  bool Ran = false;
  double Milliseconds = 0;
};

// A child process with fixed arguments, no shell; its standard output into `output` when given,
// else thrown away.
Run RunProgram(const std::vector<std::string>& arguments, std::vector<std::uint8_t>* output) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int pipeEnds[2] = {-1, -1};
  if (output != nullptr && pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output != nullptr) {
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = tarvin::bench::Stopwatch::now();
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (output != nullptr) {
    close(pipeEnds[1]);
    output->clear();
    std::array<std::uint8_t, 65536> buffer{};
    for (ssize_t got = 0; spawned == 0 && (got = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;)
      output->insert(output->end(), buffer.begin(), buffer.begin() + got);
    close(pipeEnds[0]);
  }
  if (spawned != 0) return {};
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, tarvin::bench::MillisecondsSince(start)};
}

// A month of the road with the photograph behind its calendar, for the screen and its display.
tarvin::MonthExport MonthOver(const std::shared_ptr<const tarvin::BackgroundPicture>& photo, const Screen& screen) {
  tarvin::MonthExport month;
  month.Year = 2027;
  month.Month = 2;
  month.Settings.Target = tarvin::PictureTarget::OfScreen(tarvin::ScreenSize{screen.Width, screen.Height});
  month.Settings.Target.Display = screen.Bits;
  month.Background.Picture = photo;
  return month;
}

std::optional<std::vector<Rgb>> ReadGif(const std::filesystem::path& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) return std::nullopt;
  std::optional<std::vector<Rgb>> pixels;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
    const SavedImage& frame = gif->SavedImages[0];
    const ColorMapObject* table = frame.ImageDesc.ColorMap != nullptr ? frame.ImageDesc.ColorMap : gif->SColorMap;
    const auto count =
        static_cast<std::size_t>(frame.ImageDesc.Width) * static_cast<std::size_t>(frame.ImageDesc.Height);
    if (table != nullptr) {
      pixels.emplace();
      for (std::size_t i = 0; i < count; ++i) {
        const GifColorType color = table->Colors[frame.RasterBits[i] % table->ColorCount];
        pixels->push_back({color.Red, color.Green, color.Blue});
      }
    }
  }
  DGifCloseFile(gif, &error);
  return pixels;
}

std::optional<std::vector<Rgb>> ReadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) return std::nullopt;
  std::vector<Rgb> pixels;
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
  return pixels;
}

// Each channel of a picture blurred by a Gaussian of sigma 1 (reach 3), the edges repeated.
std::vector<std::array<double, 3>> Blurred(const std::vector<Rgb>& pixels, int width, int height) {
  std::array<double, 7> kernel{};
  double sum = 0;
  for (int d = -3; d <= 3; ++d) sum += kernel[static_cast<std::size_t>(d + 3)] = std::exp(-0.5 * d * d);
  for (double& weight : kernel) weight /= sum;
  const auto index = [width](int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  };
  std::vector<std::array<double, 3>> across(pixels.size());
  std::vector<std::array<double, 3>> result(pixels.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::array<double, 3> value{};
      for (int d = -3; d <= 3; ++d) {
        const Rgb pixel = pixels[index(std::clamp(x + d, 0, width - 1), y)];
        const double weight = kernel[static_cast<std::size_t>(d + 3)];
        value[0] += weight * pixel.Red;
        value[1] += weight * pixel.Green;
        value[2] += weight * pixel.Blue;
      }
      across[index(x, y)] = value;
    }
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::array<double, 3> value{};
      for (int d = -3; d <= 3; ++d) {
        const std::array<double, 3>& from = across[index(x, std::clamp(y + d, 0, height - 1))];
        for (std::size_t c = 0; c < 3; ++c) value[c] += kernel[static_cast<std::size_t>(d + 3)] * from[c];
      }
      result[index(x, y)] = value;
    }
  }
  return result;
}

// The mean CIEDE2000 between the picture and the result as the display shows it, both blurred.
double MeanDifference(const CalendarPicture& picture, const std::vector<Rgb>& result, DisplayBits bits) {
  std::vector<Rgb> shown;
  for (const Rgb color : result) shown.push_back(tarvin::AsDisplayShows(color, bits));
  const auto wanted = Blurred(picture.Pixels(), picture.Width(), picture.Height());
  const auto got = Blurred(shown, picture.Width(), picture.Height());
  double sum = 0;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    sum += tarvin::Ciede2000(tarvin::LabOfSrgb(wanted[i][0], wanted[i][1], wanted[i][2]),
                             tarvin::LabOfSrgb(got[i][0], got[i][1], got[i][2]));
  }
  return sum / static_cast<double>(wanted.size());
}

std::vector<Rgb> FramePixels(const tarvin::GifPictureColors& frame) {
  std::vector<Rgb> pixels;
  for (const std::uint8_t index : frame.Indices) pixels.push_back(frame.Table.at(index));
  return pixels;
}

struct Measured {
  std::optional<double> Difference;
  double Milliseconds = 0;
};

// The file the road writes for the month, with the reduction it chooses for a month with a picture.
Measured Ours(const tarvin::MonthExport& month, const CalendarPicture& picture, DisplayBits bits) {
  const tarvin::GifReductionOptions options = tarvin::ReductionOf(month);
  tarvin::EncodedGif encoded;
  const double spent =
      tarvin::bench::MedianMilliseconds(Rounds, [&] { encoded = tarvin::EncodeCalendarGifAndFrame(picture, options); });
  return {MeanDifference(picture, FramePixels(encoded.Frame), bits), spent};
}

// A peer run Rounds times on the picture's PNG; the figure from its last output.
template <class Read>
Measured Peer(const std::vector<std::string>& arguments, const std::filesystem::path& output, Read&& read,
              const CalendarPicture& picture, DisplayBits bits) {
  std::vector<double> spent;
  for (int round = 0; round < Rounds; ++round) {
    const Run run = RunProgram(arguments, nullptr);
    if (!run.Ran) return {};
    spent.push_back(run.Milliseconds);
  }
  const std::optional<std::vector<Rgb>> pixels = read(output);
  if (!pixels || pixels->size() != picture.Pixels().size()) return {};
  return {MeanDifference(picture, *pixels, bits), tarvin::bench::Median(spent)};
}

bool Available(const std::vector<std::string>& probe) { return RunProgram(probe, nullptr).Ran; }

std::string Bits(DisplayBits bits) {
  return std::to_string(bits.Red) + ":" + std::to_string(bits.Green) + ":" + std::to_string(bits.Blue);
}

std::string Figure(const Measured& measured) {
  if (!measured.Difference) return "     -              ";
  char text[64];
  std::snprintf(text, sizeof text, "%6.3f %8.1f ms", *measured.Difference, measured.Milliseconds);
  return text;
}

// Our ditherers side by side: the mean CIEDE2000 over every photograph and screen, and each screen's.
void CompareDiffusions(const std::vector<std::pair<std::string, CalendarPicture>>& pictures,
                       const std::vector<Screen>& screens) {
  struct Named {
    const char* Name;
    tarvin::TDisplayDiffusion Diffusion;
  };
  const std::array<Named, 8> diffusions = {{
      {"none", tarvin::DiffusionOf(tarvin::DitherNone)},
      {"floyd-steinberg", tarvin::DiffusionOf(tarvin::DitherFloydSteinberg, false)},
      {"floyd-steinberg serpentine", tarvin::DiffusionOf(tarvin::DitherFloydSteinberg, true)},
      {"sierra", tarvin::DiffusionOf(tarvin::DitherSierra, false)},
      {"sierra serpentine", tarvin::DiffusionOf(tarvin::DitherSierra, true)},
      {"atkinson", tarvin::AtkinsonDiffusion(false)},
      {"atkinson serpentine", tarvin::AtkinsonDiffusion(true)},
      {"stucki serpentine", tarvin::DiffusionOf(tarvin::DitherStucki, true)},
  }};
  std::printf("%-28s %8s", "ditherer", "mean");
  for (const Screen& screen : screens)
    std::printf("  %3dx%-3d %s", screen.Width, screen.Height, Bits(screen.Bits).c_str());
  std::printf("\n");
  for (const Named& named : diffusions) {
    double total = 0;
    std::vector<double> perScreen;
    for (std::size_t s = 0; s < screens.size(); ++s) {
      double sum = 0;
      int count = 0;
      for (const auto& [name, picture] : pictures) {
        if (picture.Width() != screens[s].Width || picture.Height() != screens[s].Height) continue;
        std::vector<std::uint8_t> rgb;
        for (const Rgb pixel : picture.Pixels()) rgb.insert(rgb.end(), {pixel.Red, pixel.Green, pixel.Blue});
        const DisplayBits bits = screens[s].Bits;
        const tarvin::TDisplayReduction reduced = tarvin::ReduceForDisplay(
            rgb, picture.Width(), picture.Height(), {bits.Red, bits.Green, bits.Blue}, named.Diffusion);
        std::vector<Rgb> pixels;
        for (const std::uint8_t index : reduced.Indices) {
          const tarvin::TRGBTriple color = reduced.Palette[index];
          pixels.push_back({color.Red, color.Green, color.Blue});
        }
        sum += MeanDifference(picture, pixels, bits);
        ++count;
      }
      perScreen.push_back(sum / count);
      total += sum / count;
    }
    std::printf("%-28s %8.4f", named.Name, total / static_cast<double>(screens.size()));
    for (const double figure : perScreen) std::printf("  %15.4f", figure);
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool diffusions = argc > 1 && std::strcmp(argv[1], "--diffusions") == 0;
  const int folderArgument = diffusions ? 2 : 1;
  const std::filesystem::path folder = argc > folderArgument ? argv[folderArgument] : SkimageData;
  const bool magick = Available({"convert", "-version"});
  if (!magick) std::printf("ImageMagick's convert is missing: its column is left out\n");
  const bool pngquant = Available({"pngquant", "--version"});
  if (!pngquant) std::printf("pngquant is missing: its column is left out\n");

  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("bench_display_quality." + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  const std::filesystem::path input = scratch / "in.png";
  const std::filesystem::path magickOut = scratch / "magick.gif";
  const std::filesystem::path quantOut = scratch / "pngquant.png";

  struct Composed {
    std::string Photo;
    Screen Size;
    tarvin::MonthExport Month;
    CalendarPicture Picture;
  };
  std::vector<Composed> composed;
  std::vector<std::pair<std::string, CalendarPicture>> pictures;
  for (const char* photo : Photos) {
    std::optional<tarvin::BackgroundPicture> decoded;
    try {
      decoded = tarvin::ReadPictureFile(folder / photo);
    } catch (const tarvin::PictureFileError& error) {
      std::printf("%s: %s, left out\n", photo, error.what());
      continue;
    }
    const auto shared = std::make_shared<const tarvin::BackgroundPicture>(*decoded);
    for (const Screen& screen : Screens) {
      const tarvin::MonthExport month = MonthOver(shared, screen);
      CalendarPicture picture;
      tarvin::ComposeExportedMonth(month, picture);
      composed.push_back({photo, screen, month, picture});
      pictures.emplace_back(photo, picture);
    }
  }
  if (diffusions) {
    CompareDiffusions(pictures, {Screens.begin(), Screens.end()});
    std::filesystem::remove_all(scratch);
    return 0;
  }

  std::printf("mean CIEDE2000 after a Gaussian blur of sigma 1, as the display shows it (lower is nearer)\n");
  std::printf("%-22s %-9s %-7s %-20s %-20s %-20s\n", "photo", "screen", "display", "ours", "ImageMagick", "pngquant");
  int oursBest = 0;
  int oursFastest = 0;
  int cases = 0;
  for (const auto& [photo, screen, month, picture] : composed) {
    const std::vector<std::uint8_t> png = tarvin::EncodeCalendarPng(picture);
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const Measured ours = Ours(month, picture, screen.Bits);
    const Measured magickRun =
        magick ? Peer({"convert", input.string(), "-dither", "FloydSteinberg", "-colors", "256", magickOut.string()},
                      magickOut, ReadGif, picture, screen.Bits)
               : Measured{};
    const Measured quant =
        pngquant ? Peer({"pngquant", "256", "--floyd=1", "--force", "--output", quantOut.string(), input.string()},
                        quantOut, ReadPng, picture, screen.Bits)
                 : Measured{};
    const std::string size = std::to_string(screen.Width) + "x" + std::to_string(screen.Height);
    std::printf("%-22s %-9s %-7s %-20s %-20s %-20s\n", photo.c_str(), size.c_str(), Bits(screen.Bits).c_str(),
                Figure(ours).c_str(), Figure(magickRun).c_str(), Figure(quant).c_str());
    ++cases;
    const auto beats = [&](const Measured& peer) { return !peer.Difference || *ours.Difference < *peer.Difference; };
    const auto faster = [&](const Measured& peer) { return !peer.Difference || ours.Milliseconds < peer.Milliseconds; };
    if (beats(magickRun) && beats(quant)) ++oursBest;
    if (faster(magickRun) && faster(quant)) ++oursFastest;
  }
  std::printf("ours nearest in %d of %d, fastest in %d of %d\n", oursBest, cases, oursFastest, cases);
  std::filesystem::remove_all(scratch);
  return 0;
}
