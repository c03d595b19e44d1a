// SPDX-License-Identifier: MIT
#include "colour_spaces.h"

#include "colour_forms.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace colour {

namespace {

using Matrix = std::array<Triple, 3>;

// The matrices of CSS Color 4's sample code: through CIE XYZ, with the D65 white for sRGB,
// Display P3 and OKLab and the D50 white for Lab, converted by Bradford's method.
constexpr Matrix kLinearSrgbToXyz{{
    {506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
    {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
    {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270},
}};
// This is the inverse of the matrix above, from XYZ back to linear sRGB; every conversion into
// sRGB ends with it.
constexpr Matrix kXyzToLinearSrgb{{
    {12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {705.0 / 12673, -2585.0 / 12673, 705.0 / 667},
}};
// Linear Display P3 to XYZ uses the same D65 white, so kXyzToLinearSrgb can follow it with no
// adaptation.
constexpr Matrix kLinearP3ToXyz{{
    {608311.0 / 1250200, 189793.0 / 714400, 198249.0 / 1000160},
    {35783.0 / 156275, 247089.0 / 357200, 198249.0 / 2500400},
    {0.0, 32229.0 / 714400, 5220557.0 / 5000800},
}};
// Lab's XYZ is relative to D50, and this brings it to D65 before it meets the sRGB matrix.
constexpr Matrix kD50ToD65{{
    {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
    {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
    {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
}};
// Together with the next matrix this makes OKLab's two steps: XYZ to cone responses, a cube root,
// then to L, a and b.
constexpr Matrix kXyzToLms{{
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
}};
constexpr Matrix kLmsToOklab{{
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
}};
// This and kOklabToLms undo those two steps in reverse order, with cubing in between.
constexpr Matrix kLmsToXyz{{
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
}};
constexpr Matrix kOklabToLms{{
    {1.0, 0.3963377773761749, 0.2158037573099136},
    {1.0, -0.1055613458156586, -0.0638541728258133},
    {1.0, -0.0894841775298119, -1.2914855480194092},
}};
// The D50 white comes from chromaticity x 0.3457 and y 0.3585, scaled to Y = 1: X = x / y and Z =
// (1 − x − y) / y.
constexpr Triple kD50White{0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

// Row r of the result is the dot product of row r of m with v.
Triple Times(const Matrix& m, const Triple& v)
{
    Triple product{};
    for (std::size_t row = 0; row < 3; ++row)
        product[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
    return product;
}

// sRGB's transfer function, which Display P3 shares, extended to negative values by symmetry.
double Linear(double c)
{
    // 0.5 gives ((0.5 + 0.055) / 1.055)^2.4, about 0.214, and -0.5 gives -0.214; working on the
    // magnitude keeps pow away from a negative base, which would give NaN.
    const double magnitude = std::abs(c);
    return magnitude <= 0.04045 ? c / 12.92 : std::copysign(std::pow((magnitude + 0.055) / 1.055, 2.4), c);
}

double Encoded(double c)
{
    // This is the inverse of Linear, symmetric in the same way.
    const double magnitude = std::abs(c);
    return magnitude <= 0.0031308 ? c * 12.92 : std::copysign(1.055 * std::pow(magnitude, 1 / 2.4) - 0.055, c);
}

// v is taken by value, so the caller's triple is left unchanged.
Triple Each(Triple v, double (*f)(double))
{
    for (double& c : v)
        c = f(c);
    return v;
}

// Where each 8-bit value's range begins in linear light: value k is [limit k, limit k + 1).
const std::array<double, 257>& LinearLimits()
{
    // The table is built once, on first use. Entry k is the linear value of the encoded (k − 0.5)
    // / 255, so entry 0 lies below 0 and entry 256 above 1; a linear value in [entry k, entry k +
    // 1) encodes to a value that rounds to k.
    static const auto limits = [] {
        std::array<double, 257> l{};
        for (std::size_t k = 0; k < l.size(); ++k)
            l[k] = Linear((static_cast<double>(k) - 0.5) / 255);
        return l;
    }();
    return limits;
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

double Degrees(double y, double x)
{
    // atan2 gives -180..180, and negatives are moved into 0..360: b -1 with a 0 gives -90, so 270.
    const double degrees = std::atan2(y, x) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

Triple Polar(const Triple& lab)
{
    return {lab[0], std::hypot(lab[1], lab[2]), Degrees(lab[2], lab[1])};
}

Triple Cartesian(double lightness, double chroma, double hue)
{
    return {lightness, chroma * std::cos(Radians(hue)), chroma * std::sin(Radians(hue))};
}

// The hue of an RGB colour, in degrees, for HSL and HWB; 0 for a grey.
double HueOf(const Triple& rgb, double max, double spread)
{
    // A grey has no spread and so no hue; returning 0 also avoids dividing by zero.
    if (spread == 0)
        return 0;
    const auto [r, g, b] = rgb;
    // The hue is measured in sixths of a turn from the largest channel: red 1, green 0.5, blue 0
    // gives 0.5, so 30 degrees. Adding 6 keeps a red-led hue with green below blue from going
    // negative. Ties go to red, then green.
    const double sixths = max == r ? (g - b) / spread + (g < b ? 6 : 0)
        : max == g                 ? (b - r) / spread + 2
                                   : (r - g) / spread + 4;
    return sixths * 60;
}

// The distance in OKLab of two sRGB colours.
double DeltaEOk(const Triple& a, const Triple& b)
{
    // Both inputs are encoded sRGB, possibly outside 0..1, so they are linearised first.
    const Triple labA = OklabOf(Each(a, Linear));
    const Triple labB = OklabOf(Each(b, Linear));
    return std::hypot(labA[0] - labB[0], labA[1] - labB[1], labA[2] - labB[2]);
}

Triple Clipped(Triple srgb)
{
    for (double& c : srgb)
        c = std::clamp(c, 0.0, 1.0);
    return srgb;
}

}  // namespace

Triple SrgbOf(ColourValue colour)
{
    const auto [r, g, b] = Components(colour);
    return {r / 255.0, g / 255.0, b / 255.0};
}

Triple LinearOf(ColourValue colour)
{
    // The 256 linear values are worked out once, on first call, and then only looked up.
    static const auto linear = [] {
        std::array<double, 256> l{};
        for (std::size_t k = 0; k < l.size(); ++k)
            l[k] = Linear(static_cast<double>(k) / 255);
        return l;
    }();
    const auto [r, g, b] = Components(colour);
    return {linear[static_cast<std::size_t>(r)], linear[static_cast<std::size_t>(g)],
            linear[static_cast<std::size_t>(b)]};
}

Triple SrgbOfLinear(const Triple& linear)
{
    return Each(linear, Encoded);
}

Triple HslOf(const Triple& srgb)
{
    const double max = std::max({srgb[0], srgb[1], srgb[2]});
    const double min = std::min({srgb[0], srgb[1], srgb[2]});
    const double lightness = (max + min) / 2;
    const double spread = max - min;
    // Saturation is 0 for a grey and at lightness 0 or 1, where min(l, 1 − l) would be 0. For
    // FF8000: max 1, min 0, lightness 0.5, saturation (1 − 0.5) / 0.5 = 1.
    const double saturation
        = spread == 0 || lightness <= 0 || lightness >= 1 ? 0 : (max - lightness) / std::min(lightness, 1 - lightness);
    return {HueOf(srgb, max, spread), saturation, lightness};
}

Triple SrgbOfHsl(double hue, double saturation, double lightness)
{
    // The hue is wrapped only when it lies outside 0..360: -30 gives 330 and 360 gives 0.
    if (hue < 0 || hue >= 360) {
        hue = std::fmod(hue, 360);
        if (hue < 0)
            hue += 360;
    }
    // With hue 30, saturation 1 and lightness 0.5, a is 0.5: red's k of 1 gives 1, green's k of 9
    // gives 0.5 and blue's k of 5 gives 0.
    const auto f = [&](double n) {
        // n + hue / 30 lies below 24: taking 12 off is exact, as fmod is, and quicker.
        double k = n + hue / 30;
        if (k >= 12)
            k -= 12;
        const double a = saturation * std::min(lightness, 1 - lightness);
        return lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {f(0), f(8), f(4)};
}

Triple HwbOf(const Triple& srgb)
{
    const double max = std::max({srgb[0], srgb[1], srgb[2]});
    const double min = std::min({srgb[0], srgb[1], srgb[2]});
    return {HueOf(srgb, max, max - min), min, 1 - max};
}

Triple SrgbOfHwb(double hue, double whiteness, double blackness)
{
    // Whiteness and blackness that add up to 1 or more give a grey of their ratio, so 0.6 and 0.6
    // give 0.5; the sum is at least 1 here, so the division never meets zero.
    if (whiteness + blackness >= 1) {
        const double grey = whiteness / (whiteness + blackness);
        return {grey, grey, grey};
    }
    // Otherwise the pure hue at full saturation is squeezed into the band between whiteness and 1
    // − blackness.
    Triple rgb = SrgbOfHsl(hue, 1, 0.5);
    for (double& c : rgb)
        c = c * (1 - whiteness - blackness) + whiteness;
    return rgb;
}

Triple OklabOf(const Triple& linear)
{
    const Triple lms = Times(kXyzToLms, Times(kLinearSrgbToXyz, linear));
    // std::cbrt accepts negative values, which components outside sRGB can produce.
    return Times(kLmsToOklab, Each(lms, [](double c) { return std::cbrt(c); }));
}

Triple LinearOfOklab(const Triple& oklab)
{
    // Cubing undoes OklabOf's cube root, sign included.
    const Triple lms = Each(Times(kOklabToLms, oklab), [](double c) { return c * c * c; });
    return Times(kXyzToLinearSrgb, Times(kLmsToXyz, lms));
}

Triple OklchOf(const Triple& linear)
{
    return Polar(OklabOf(linear));
}

Triple OklabOfOklch(double lightness, double chroma, double hue)
{
    return Cartesian(lightness, chroma, hue);
}

Triple LinearOfLab(const Triple& lab)
{
    // These are CIE's constants. kappa × epsilon is 8, the lightness at which the curve turns from
    // cubic to linear. L 100 with a and b 0 gives fy 1, hence the D50 white, which comes out near
    // 1, 1, 1 after adaptation.
    constexpr double kappa = 24389.0 / 27;
    constexpr double epsilon = 216.0 / 24389;
    const double fy = (lab[0] + 16) / 116;
    const double fx = lab[1] / 500 + fy;
    const double fz = fy - lab[2] / 200;
    const auto cube = [&](double f) { return f * f * f > epsilon ? f * f * f : (116 * f - 16) / kappa; };
    const double y = lab[0] > kappa * epsilon ? fy * fy * fy : lab[0] / kappa;
    const Triple d50{cube(fx) * kD50White[0], y * kD50White[1], cube(fz) * kD50White[2]};
    return Times(kXyzToLinearSrgb, Times(kD50ToD65, d50));
}

Triple LabOfLch(double lightness, double chroma, double hue)
{
    return Cartesian(lightness, chroma, hue);
}

Triple LinearOfDisplayP3(const Triple& p3)
{
    // Display P3 shares sRGB's transfer function, so Linear serves it; the resulting linear sRGB
    // may lie outside 0..1.
    return Times(kXyzToLinearSrgb, Times(kLinearP3ToXyz, Each(p3, Linear)));
}

bool InSrgb(const Triple& srgb)
{
    // A component counts as inside when it rounds into 0..255: 1.001 (255.26) is inside, while
    // -0.002 (-0.51) is not.
    return std::ranges::all_of(srgb, [](double c) { return c * 255 >= -0.5 && c * 255 < 255.5; });
}

Triple IntoSrgb(const Triple& srgb)
{
    if (InSrgb(srgb))
        return srgb;
    // jnd is the OKLab distance below which clipping counts as unnoticed, and epsilon the chroma
    // width at which the halving stops.
    constexpr double jnd = 0.02;
    constexpr double epsilon = 0.0001;
    const Triple lch = OklchOf(Each(srgb, Linear));
    // A lightness of 1 or more gives white, and 0 or less gives black, whatever the chroma.
    if (lch[0] >= 1)
        return {1, 1, 1};
    if (lch[0] <= 0)
        return {0, 0, 0};
    const auto srgbAt
        = [&](double chroma) { return SrgbOfLinear(LinearOfOklab(OklabOfOklch(lch[0], chroma, lch[2]))); };
    // When plain clipping is already within jnd of the colour, it is used without any search.
    Triple clipped = Clipped(srgb);
    if (DeltaEOk(clipped, srgb) < jnd)
        return clipped;
    // Chroma is halved between 0 and the colour's own, at fixed lightness and hue. While every
    // chroma tried lies in sRGB, min rises. Once one lies outside, its clip decides: a clip jnd or
    // more away lowers max, a nearer one raises min, and one within epsilon of jnd ends the
    // search.
    double min = 0;
    double max = lch[1];
    bool minInGamut = true;
    while (max - min > epsilon) {
        const double chroma = (min + max) / 2;
        const Triple current = srgbAt(chroma);
        if (minInGamut && InSrgb(current)) {
            min = chroma;
            continue;
        }
        clipped = Clipped(current);
        const double e = DeltaEOk(clipped, current);
        if (e >= jnd) {
            max = chroma;
            continue;
        }
        if (jnd - e < epsilon)
            return clipped;
        minInGamut = false;
        min = chroma;
    }
    return clipped;
}

ColourValue NearestColour(const Triple& srgb)
{
    std::array<Channel, 3> channels{};
    for (std::size_t i = 0; i < 3; ++i)
        channels[i] = static_cast<Channel>(std::clamp(std::lround(std::clamp(srgb[i], -1.0, 2.0) * 255), 0L, 255L));
    return ColourOf(channels);
}

std::optional<ColourValue> NearestColourOfLinear(const Triple& linear)
{
    const auto& limits = LinearLimits();
    std::array<Channel, 3> channels{};
    for (std::size_t i = 0; i < 3; ++i) {
        // upper_bound finds the first limit above the value, and the channel is the index just
        // before it. A value below entry 0, or at or above entry 256, would round outside 0..255,
        // so none is given and the caller maps it instead.
        const auto above = std::ranges::upper_bound(limits, linear[i]);
        if (above == limits.begin() || above == limits.end())
            return std::nullopt;
        channels[i] = static_cast<Channel>(above - limits.begin() - 1);
    }
    return ColourOf(channels);
}

bool IsNearestOfLinear(const Triple& linear, ColourValue colour)
{
    const auto& limits = LinearLimits();
    const auto channels = Components(colour);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(channels[i]);
        // This applies the same limits test to the channels of a given colour, with no search; a
        // NaN fails both comparisons and gives false.
        if (!(limits[k] <= linear[i] && linear[i] < limits[k + 1]))
            return false;
    }
    return true;
}

}  // namespace colour
