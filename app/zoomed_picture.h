// A picture enlarged by a whole factor: each picture pixel a sharp square of zoom x zoom logical
// pixels, drawn as whole device pixels also on a high-density screen, never smoothed.
#pragma once

#include <QImage>
#include <QWidget>

namespace tarvin {

class ZoomedPicture : public QWidget {
  Q_OBJECT

 public:
  explicit ZoomedPicture(QWidget* parent);

  // The picture at 1:1; a null image shows nothing.
  void SetImage(const QImage& image);
  const QImage& Image() const { return image_; }
  void SetZoom(int zoom);
  int Zoom() const { return zoom_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void FitSize();
  // The image enlarged for a screen of `density` device pixels per logical pixel.
  const QImage& Enlarged(qreal density);

  QImage image_;
  int zoom_ = 1;
  QImage enlarged_;
  int enlargedFactor_ = 0;
  qreal enlargedDensity_ = 0;
};

}  // namespace tarvin
