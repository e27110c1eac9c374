#include "app/zoomed_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvin {
namespace {

// A density such as 2 may reach us as 1.9999999.
inline constexpr qreal DensityTolerance = 1e-6;

// Every pixel of `image` copied into a factor x factor block: no interpolation can blur or
// shift an edge, as a painter's scaling might.
QImage EnlargedBy(const QImage& image, int factor) {
  QImage enlarged(image.width() * factor, image.height() * factor, QImage::Format_RGB32);
  for (int y = 0; y < enlarged.height(); ++y) {
    const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(y / factor));
    auto* target = reinterpret_cast<QRgb*>(enlarged.scanLine(y));
    for (int x = 0; x < enlarged.width(); ++x) target[x] = source[x / factor];
  }
  return enlarged;
}

}  // namespace

ZoomedPicture::ZoomedPicture(QWidget* parent) : QWidget(parent) { FitSize(); }

void ZoomedPicture::SetImage(const QImage& image) {
  image_ = image.convertToFormat(QImage::Format_RGB32);
  enlarged_ = QImage();
  enlargedFactor_ = 0;
  FitSize();
  update();
}

void ZoomedPicture::SetZoom(int zoom) {
  zoom_ = zoom;
  FitSize();
  update();
}

void ZoomedPicture::FitSize() { setFixedSize(image_.width() * zoom_, image_.height() * zoom_); }

// On a screen of fractional density (1.5) the whole number of device pixels per picture pixel is
// rounded down, so the squares stay exact and the picture a little smaller than zoom times.
const QImage& ZoomedPicture::Enlarged(qreal density) {
  const int factor = std::max(1, static_cast<int>(std::floor(zoom_ * density + DensityTolerance)));
  if (factor != enlargedFactor_ || density != enlargedDensity_) {
    enlarged_ = EnlargedBy(image_, factor);
    enlarged_.setDevicePixelRatio(density);
    enlargedFactor_ = factor;
    enlargedDensity_ = density;
  }
  return enlarged_;
}

void ZoomedPicture::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Drawn at its own density, which is the screen's: device pixel onto device pixel.
  painter.drawImage(QPointF(0, 0), Enlarged(devicePixelRatioF()));
}

}  // namespace tarvin
