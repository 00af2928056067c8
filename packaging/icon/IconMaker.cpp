// trackdesk-icon OUTDIR SIZE...: draws the application's icon, an issue
// card with a check mark on a rounded square, as OUTDIR/trackdesk.svg and
// as OUTDIR/trackdesk-SIZE.png for each SIZE. Both come from the one list
// of shapes below, drawn on a 256 by 256 canvas.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Point {
  double x, y;
};

// One drawing step, read by both Svg and Png, so the two outputs match.
struct Shape {
  enum Kind { kRoundedRect, kCircle, kLine } kind;
  std::vector<Point> points;  // rect: corner and size; circle: centre and (radius, 0); line: its points
  double radius = 0;          // corner radius of a rounded rectangle
  // A null fill or stroke means none: Svg writes fill="none", and Png sets no brush or pen.
  const char* fill = nullptr;
  const char* stroke = nullptr;
  double width = 0;
};

// Painted in order, each shape over the ones before it: the rounded square, the card, three lines
// on the card, the circle, then the check mark. All coordinates are in 256-unit canvas units.
const std::vector<Shape> kShapes = {
    {Shape::kRoundedRect, {{8, 8}, {240, 240}}, 44, "#1f6f8b"},
    {Shape::kRoundedRect, {{52, 36}, {140, 180}}, 14, "#ffffff"},
    {Shape::kLine, {{80, 78}, {164, 78}}, 0, nullptr, "#8aa4b3", 14},
    {Shape::kLine, {{80, 114}, {164, 114}}, 0, nullptr, "#8aa4b3", 14},
    {Shape::kLine, {{80, 150}, {128, 150}}, 0, nullptr, "#8aa4b3", 14},
    {Shape::kCircle, {{184, 184}, {50, 0}}, 0, "#2e9e5b", "#ffffff", 10},
    {Shape::kLine, {{160, 186}, {178, 204}, {209, 168}}, 0, nullptr, "#ffffff", 14},
};

std::string Number(double v) {
  char text[32];
  // %g drops trailing zeros: 240 prints as "240" and 14.5 as "14.5".
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string Svg() {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
  for (const Shape& s : kShapes) {
    std::string paint = std::string(" fill=\"") + (s.fill ? s.fill : "none") + "\"";
    if (s.stroke) {
      // Round caps and joins match Qt::RoundCap and Qt::RoundJoin in Png.
      paint += std::string(" stroke=\"") + s.stroke + "\" stroke-width=\"" + Number(s.width) +
               "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    }
    switch (s.kind) {
      case Shape::kRoundedRect:
        // points[1] holds the width and height, not a second corner.
        out += "  <rect x=\"" + Number(s.points[0].x) + "\" y=\"" + Number(s.points[0].y) + "\" width=\"" +
               Number(s.points[1].x) + "\" height=\"" + Number(s.points[1].y) + "\" rx=\"" + Number(s.radius) +
               "\"" + paint + "/>\n";
        break;
      case Shape::kCircle:
        out += "  <circle cx=\"" + Number(s.points[0].x) + "\" cy=\"" + Number(s.points[0].y) + "\" r=\"" +
               Number(s.points[1].x) + "\"" + paint + "/>\n";
        break;
      case Shape::kLine: {
        std::string points;
        // Example: {{80, 78}, {164, 78}} gives points="80,78 164,78".
        for (const Point& p : s.points) points += (points.empty() ? "" : " ") + Number(p.x) + "," + Number(p.y);
        out += "  <polyline points=\"" + points + "\"" + paint + "/>\n";
        break;
      }
    }
  }
  return out + "</svg>\n";
}

QImage Png(int size) {
  // Premultiplied ARGB filled with transparency, so the area outside the rounded square stays
  // see-through.
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Scales the 256-unit canvas: size 48 gives a factor of 0.1875, so the 240-wide square draws 45
  // pixels wide.
  painter.scale(size / 256.0, size / 256.0);
  for (const Shape& s : kShapes) {
    // Lines have no fill; with a brush set, drawPath would also fill the area the polyline
    // encloses.
    painter.setBrush(s.fill ? QBrush(QColor(s.fill)) : QBrush(Qt::NoBrush));
    painter.setPen(s.stroke ? QPen(QColor(s.stroke), s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                            : QPen(Qt::NoPen));
    switch (s.kind) {
      case Shape::kRoundedRect:
        painter.drawRoundedRect(QRectF(s.points[0].x, s.points[0].y, s.points[1].x, s.points[1].y), s.radius,
                                s.radius);
        break;
      case Shape::kCircle:
        // The same radius on both axes, taken from points[1].x.
        painter.drawEllipse(QPointF(s.points[0].x, s.points[0].y), s.points[1].x, s.points[1].x);
        break;
      case Shape::kLine: {
        QPainterPath path(QPointF(s.points[0].x, s.points[0].y));
        for (std::size_t i = 1; i < s.points.size(); ++i) path.lineTo(s.points[i].x, s.points[i].y);
        painter.drawPath(path);
        break;
      }
    }
  }
  // Ends painting before the image is returned.
  painter.end();
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: trackdesk-icon OUTDIR SIZE...\n");
    return 2;
  }
  const std::string dir = argv[1];
  // The folder must already exist. Only the SVG is written when no size is given.
  std::ofstream svg(dir + "/trackdesk.svg", std::ios::binary | std::ios::trunc);
  svg << Svg();
  svg.close();
  if (!svg) {
    std::fprintf(stderr, "trackdesk-icon: cannot write %s/trackdesk.svg\n", dir.c_str());
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    // atoi gives 0 for text that is not a number, which fails below and names trackdesk-0.png in
    // the error.
    const int size = std::atoi(argv[i]);
    const std::string file = dir + "/trackdesk-" + std::to_string(size) + ".png";
    // The first failure stops the run with status 1; files written before it remain.
    if (size <= 0 || !Png(size).save(QString::fromStdString(file), "PNG")) {
      std::fprintf(stderr, "trackdesk-icon: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
