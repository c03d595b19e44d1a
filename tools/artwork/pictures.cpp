// SPDX-License-Identifier: MIT
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace artwork {

namespace {

// Named colours on a 0–255 scale per channel.
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kDarkRed{128, 0, 0};
constexpr Rgb kDarkYellow{128, 128, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kPurple{128, 0, 128};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kNavy{0, 0, 128};
constexpr Rgb kLime{0, 255, 0};
constexpr Rgb kGreen{0, 128, 0};

double Clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

// Light from the upper left, on a sphere of radius 1 seen from the front.
double Lit(double x, double y)
{
    // z is the height of the sphere at (x, y), held at 0 outside the unit disc. The result is the
    // normal dotted with the normalised light direction (-0.45, -0.55, 0.70), where negative y is
    // up. At the centre this gives 0.70 / 0.9975 ≈ 0.70.
    const double z = std::sqrt(std::max(0.0, 1.0 - x * x - y * y));
    return Clamp01((-0.45 * x - 0.55 * y + 0.70 * z) / std::sqrt(0.45 * 0.45 + 0.55 * 0.55 + 0.70 * 0.70));
}

using Outline = std::vector<std::pair<double, double>>;

bool Inside(const Outline& outline, double px, double py)
{
    bool inside = false;
    // Even–odd ray casting: each edge that crosses the horizontal line through the point, to its
    // right, flips the result. j trails i, so the last vertex closes the outline onto the first.
    // The straddle test also skips horizontal edges before they could be divided by.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const auto [xi, yi] = outline[i];
        const auto [xj, yj] = outline[j];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

// Coastlines as (longitude, latitude), much simplified.
const Outline kNorthAmerica{{-166, 68}, {-156, 71}, {-140, 70}, {-115, 73}, {-95, 72},  {-82, 69},  {-66, 60},
                            {-56, 52},  {-66, 45},  {-70, 42},  {-76, 35},  {-81, 31},  {-80, 25},  {-84, 30},
                            {-90, 29},  {-97, 26},  {-97, 21},  {-92, 18},  {-87, 21},  {-88, 16},  {-83, 10},
                            {-78, 8},   {-80, 7},   {-86, 11},  {-92, 14},  {-105, 20}, {-110, 24}, {-117, 33},
                            {-124, 40}, {-124, 48}, {-132, 55}, {-140, 60}, {-152, 59}, {-158, 57}, {-165, 60}};
const Outline kSouthAmerica{{-78, 8},   {-72, 12},  {-62, 10},  {-52, 5},   {-45, -1},  {-35, -6},
                            {-39, -15}, {-41, -22}, {-48, -26}, {-53, -33}, {-58, -38}, {-62, -40},
                            {-65, -46}, {-68, -52}, {-72, -54}, {-75, -50}, {-73, -40}, {-71, -30},
                            {-70, -18}, {-76, -14}, {-81, -6},  {-80, 0},   {-77, 4}};

// Returns below 1 inside the ellipse and 1 on its edge: 0 at (cx, cy), 1 at (cx + rx, cy).
double Ellipse(double x, double y, double cx, double cy, double rx, double ry)
{
    const double dx = (x - cx) / rx;
    const double dy = (y - cy) / ry;
    return dx * dx + dy * dy;
}

}  // namespace

Shader Star(int size)
{
    // One pixel in shader units, taking the picture to span 2 units across size pixels.
    const double pixel = 2.0 / size;
    const double halfSide = 0.70;  // the squares' corners reach 0.99 from the centre
    // One more band for every 16 pixels: 2 bands at 16, 3 at 32, 4 at 48.
    const int bands = size / 16 + 1;
    const double ballRadius = 0.40;
    // The purple ring is at least one pixel wide and widens beyond 24 pixels: 2 pixels at 48.
    const double rim = std::max(1.0, size / 24.0) * pixel;
    return [=](double x, double y) -> std::optional<Rgb> {
        const double ball = std::hypot(x, y);
        if (ball < ballRadius) {
            if (ball > ballRadius - rim)
                return kPurple;
            return Mix(kGrey, kYellow, 0.35 + 0.65 * Lit(x / ballRadius, y / ballRadius));
        }
        // The star is an upright square joined with one turned 45°. The max measures the first,
        // (|x| + |y|) / √2 measures the second, and the min is within 1 when the point is inside
        // either.
        const double square = std::max(std::abs(x), std::abs(y));
        const double diamond = (std::abs(x) + std::abs(y)) / std::numbers::sqrt2;
        const double reach = std::min(square, diamond) / halfSide;  // 1 on the star's edge
        if (reach > 1)
            return std::nullopt;
        // A dark red edge about 1.2 pixels deep. At 16 pixels the threshold is 1 - 0.15 / 0.70 ≈
        // 0.786.
        if (reach > 1 - 1.2 * pixel / halfSide)
            return kDarkRed;
        // Maps reach from the ball's edge (0.40 / 0.70 ≈ 0.571) up to 1 onto 0..bands, with even
        // bands red. At size 32, reach 0.8 gives (0.229 / 0.429) * 3 ≈ 1.6, which floors to 1:
        // dark yellow.
        const double band = (reach - ballRadius / halfSide) / (1 - ballRadius / halfSide) * bands;
        return static_cast<int>(std::floor(band)) % 2 == 0 ? kRed : kDarkYellow;
    };
}

Shader Globe(int size, bool rim)
{
    const double pixel = 2.0 / size;
    constexpr double kCentreLongitude = -75;
    constexpr double kTilt = 12 * std::numbers::pi / 180;  // the north a little towards the viewer
    return [=](double x, double y) -> std::optional<Rgb> {
        const double distance = std::hypot(x, y);
        if (distance > 1)
            return rim ? std::nullopt : std::optional<Rgb>(kBlack);
        if (rim && distance > 1 - pixel)
            return kBlack;
        const double z = std::sqrt(1 - distance * distance);
        // Rotates the front-hemisphere point about the x axis by kTilt. y is negated because
        // picture y runs downward.
        const double up = -y * std::cos(kTilt) + z * std::sin(kTilt);
        const double forward = z * std::cos(kTilt) + y * std::sin(kTilt);
        // up is clamped against rounding just past ±1. The longitude is offset so that the centre
        // of the disc faces -75.
        const double latitude = std::asin(std::clamp(up, -1.0, 1.0)) * 180 / std::numbers::pi;
        const double longitude = kCentreLongitude + std::atan2(x, forward) * 180 / std::numbers::pi;
        const double light = Lit(x, y);
        // Points are tested as (longitude, latitude), in the outlines' own order. The light term
        // never falls below 0.25, so the dark side stays coloured.
        if (Inside(kNorthAmerica, longitude, latitude) || Inside(kSouthAmerica, longitude, latitude))
            return Mix(kGreen, kLime, 0.25 + 0.75 * light);
        return Mix(kNavy, kBlue, 0.25 + 0.75 * light);
    };
}

Shader Portrait()
{
    // In the picture's own proportions: u across 0..1, v down 0..1 (42 x 55 pixels).
    return [](double x, double y) -> std::optional<Rgb> {
        // Maps -1..1 onto 0..1 on both axes.
        const double u = (x + 1) / 2;
        const double v = (y + 1) / 2;
        const auto grey = [](double level) { return Rgb{level, level, level}; };
        const double head = Ellipse(u, v, 0.5, 0.35, 0.25, 0.27);
        const double hair = Ellipse(u, v, 0.5, 0.31, 0.27, 0.26);
        // Positive below a curve that lies at v 0.70 in the middle and sinks to 0.90 at the sides.
        const double shoulders = v - (0.70 + 0.8 * (u - 0.5) * (u - 0.5));
        if (shoulders > 0) {
            // A wedge 0.10 half-wide at v 0.69 that narrows by 0.45 per unit down, to about 0.05
            // at v 0.8. A dark strip 0.02 half-wide runs down its middle below v 0.74.
            const bool shirt = std::abs(u - 0.5) < 0.10 - (v - 0.69) * 0.45;
            if (shirt)
                return grey(std::abs(u - 0.5) < 0.02 && v > 0.74 ? 70 : 235);
            // 60 at the edges, rising to 80 at the middle.
            return grey(60 + 40 * Clamp01(0.5 - std::abs(u - 0.5)));
        }
        // The tests run in order and the first match wins. This column therefore covers the lower
        // head, darkening from 165 to 125 between v 0.58 and about 0.705.
        if (std::abs(u - 0.5) < 0.10 && v > 0.55)
            return grey(165 - 40 * Clamp01((v - 0.58) * 8));
        // Two small ellipses just beyond the head's sides at u 0.25 and 0.75.
        if (Ellipse(u, v, 0.245, 0.37, 0.035, 0.065) < 1 || Ellipse(u, v, 0.755, 0.37, 0.035, 0.065) < 1)
            return grey(160);
        // Hair shows above v 0.23 everywhere and, lower down, only outside the head, so it frames
        // the face.
        if (hair < 1 && (v < 0.23 || head >= 1))
            return grey(45);
        if (head < 1) {
            // Inside the head: two dark ellipses at v 0.36, two fainter ones at 0.32, a wide one
            // at 0.51, and a thin upright strip. What remains is shaded.
            if (Ellipse(u, v, 0.40, 0.36, 0.045, 0.02) < 1 || Ellipse(u, v, 0.60, 0.36, 0.045, 0.02) < 1)
                return grey(50);
            if (Ellipse(u, v, 0.40, 0.32, 0.055, 0.011) < 1 || Ellipse(u, v, 0.60, 0.32, 0.055, 0.011) < 1)
                return grey(80);
            if (Ellipse(u, v, 0.5, 0.51, 0.075, 0.014) < 1)
                return grey(115);
            if (std::abs(u - 0.515) < 0.014 && v > 0.38 && v < 0.46)
                return grey(145);
            // Darker towards the right and the head's edge. Since head < 1, the second term takes
            // at most 10. At (0.5, 0.35) the value is 205 - 45 * 0.375 ≈ 188.
            return grey(205 - 45 * Clamp01((u - 0.35) / 0.4) - 25 * Clamp01(head - 0.6));
        }
        // Everything else is white.
        return grey(255);
    };
}

}  // namespace artwork
