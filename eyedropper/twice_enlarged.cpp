// SPDX-License-Identifier: MIT
#include "twice_enlarged.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <span>
#include <utility>

namespace eyedropper {

namespace {

// Pixels around the area are found too: a pixel is pinned down by its neighbours.
constexpr int kMargin = 4;
// Steps of the search for values that give the enlarged picture back, before it gives up.
constexpr int kMostSteps = 20'000;
// How far from a pixel the sums are followed to find that it cannot take another value:
// beyond, a sum seldom rules out what the near ones allow, and leaving it out can only make
// the doubt larger.
constexpr int kDoubtReach = 2;

// Floor and ceiling of a quotient by a positive divisor.
int FloorDivided(int numerator, int divisor)
{
    return numerator >= 0 ? numerator / divisor : -((-numerator + divisor - 1) / divisor);
}
int CeilDivided(int numerator, int divisor)
{
    return -FloorDivided(-numerator, divisor);
}

// One enlarged pixel: its source pixels' weighted sum lies from low to high.
struct Sum
{
    struct Term
    {
        std::size_t pixel = 0;
        int weight = 0;
    };
    std::array<Term, 4> terms{};
    std::size_t count = 0;
    int low = 0;
    int high = 0;
    int x = 0;  // of the source pixel weighed most
    int y = 0;

    std::span<const Term> Terms() const { return {terms.data(), count}; }

    void Add(std::size_t pixel, int weight)
    {
        for (Term& term : std::span(terms.data(), count))
            if (term.pixel == pixel) {
                term.weight += weight;  // the same pixel, repeated beyond the edge
                return;
            }
        terms[count++] = {pixel, weight};
    }
};

// What each pixel of the region may still be.
struct Ranges
{
    std::vector<int> low;
    std::vector<int> high;
};

class Problem
{
public:
    Problem(const std::function<int(int, int)>& enlarged, int sourceWidth, int sourceHeight, SourceArea region)
        : region_(region)
        , sumsOf_(Pixels())
    {
        const auto clampX = [&](int x) { return std::clamp(x, 0, sourceWidth - 1); };
        const auto clampY = [&](int y) { return std::clamp(y, 0, sourceHeight - 1); };
        for (int ey = 2 * region.top; ey < 2 * (region.top + region.height); ++ey)
            for (int ex = 2 * region.left; ex < 2 * (region.left + region.width); ++ex) {
                const int x = ex / 2;
                const int y = ey / 2;
                const int nx = clampX(x + (ex % 2 ? 1 : -1));
                const int ny = clampY(y + (ey % 2 ? 1 : -1));
                if (!region.Contains(nx, y) || !region.Contains(x, ny))
                    continue;  // mixes in what is not solved here
                Sum sum;
                sum.x = x;
                sum.y = y;
                sum.Add(Index(x, y), 9);
                sum.Add(Index(nx, y), 3);
                sum.Add(Index(x, ny), 3);
                sum.Add(Index(nx, ny), 1);
                sum.low = 16 * enlarged(ex, ey);
                sum.high = sum.low + 15;
                for (const Sum::Term& term : sum.Terms())
                    sumsOf_[term.pixel].push_back(sums_.size());
                sums_.push_back(sum);
            }
    }

    std::size_t Index(int x, int y) const
    {
        return std::size_t((y - region_.top) * region_.width + (x - region_.left));
    }
    std::size_t Pixels() const { return std::size_t(region_.width * region_.height); }

    Ranges Everything() const { return {std::vector<int>(Pixels(), 0), std::vector<int>(Pixels(), 255)}; }

    // A pixel whose value is being tried, and so the sums worth following.
    struct Near
    {
        int x = 0;
        int y = 0;
    };

    // Narrows the ranges by every sum until none narrows further (only those within
    // kDoubtReach of a pixel near); false where a sum can no longer be met.
    bool Narrow(Ranges& ranges, std::vector<std::size_t> pending, std::optional<Near> near = {}) const
    {
        std::vector<char> queued(sums_.size(), 0);
        for (std::size_t sum : pending)
            queued[sum] = 1;
        const auto followed = [&](const Sum& sum) {
            return !near || std::max(std::abs(sum.x - near->x), std::abs(sum.y - near->y)) <= kDoubtReach;
        };
        while (!pending.empty()) {
            const std::size_t at = pending.back();
            pending.pop_back();
            queued[at] = 0;
            const Sum& sum = sums_[at];
            int least = 0;
            int most = 0;
            for (const Sum::Term& term : sum.Terms()) {
                least += term.weight * ranges.low[term.pixel];
                most += term.weight * ranges.high[term.pixel];
            }
            if (least > sum.high || most < sum.low)
                return false;
            for (const auto [pixel, weight] : sum.Terms()) {
                int& low = ranges.low[pixel];
                int& high = ranges.high[pixel];
                const int newLow = std::max(low, CeilDivided(sum.low - (most - weight * high), weight));
                const int newHigh = std::min(high, FloorDivided(sum.high - (least - weight * low), weight));
                if (newLow > newHigh)
                    return false;
                if (newLow == low && newHigh == high)
                    continue;
                least += weight * (newLow - low);
                most += weight * (newHigh - high);
                low = newLow;
                high = newHigh;
                for (std::size_t other : sumsOf_[pixel])
                    if (followed(sums_[other]) && !std::exchange(queued[other], 1))
                        pending.push_back(other);
            }
        }
        return true;
    }

    bool NarrowAll(Ranges& ranges) const
    {
        std::vector<std::size_t> all(sums_.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = i;
        return Narrow(ranges, std::move(all));
    }

    bool NarrowWith(Ranges& ranges, std::size_t pixel, int value, std::optional<Near> near = {}) const
    {
        ranges.low[pixel] = ranges.high[pixel] = value;
        return Narrow(ranges, sumsOf_[pixel], near);
    }

    // How far from its value in the settled ranges a pixel may lie, as far as the sums tell:
    // the values beside it are tried outwards, on each side until one breaks a sum.
    int Doubt(const Ranges& possible, const Ranges& settled, int x, int y) const
    {
        const std::size_t pixel = Index(x, y);
        const int value = settled.low[pixel];
        int doubt = 0;
        for (const int step : {-1, 1}) {
            for (int other = value + step; other >= possible.low[pixel] && other <= possible.high[pixel];
                 other += step) {
                Ranges tried = possible;
                if (!NarrowWith(tried, pixel, other, Near{x, y}))
                    break;
                doubt = std::max(doubt, std::abs(other - value));
            }
        }
        return doubt;
    }

    // Settles the pixels one by one, each first on the value nearest its guess, until all are
    // settled; false where none fits or the steps run out.
    bool Settle(Ranges& ranges, const std::vector<int>& guesses, int& steps) const
    {
        std::optional<std::size_t> open;
        for (std::size_t pixel = 0; pixel < Pixels(); ++pixel) {
            const int width = ranges.high[pixel] - ranges.low[pixel];
            if (width > 0 && (!open || width < ranges.high[*open] - ranges.low[*open]))
                open = pixel;
        }
        if (!open)
            return true;
        std::vector<int> values;
        for (int value = ranges.low[*open]; value <= ranges.high[*open]; ++value)
            values.push_back(value);
        const int guess = guesses[*open];
        std::stable_sort(values.begin(), values.end(),
                         [guess](int a, int b) { return std::abs(a - guess) < std::abs(b - guess); });
        for (int value : values) {
            if (++steps > kMostSteps)
                return false;
            Ranges tried = ranges;
            if (NarrowWith(tried, *open, value) && Settle(tried, guesses, steps)) {
                ranges = std::move(tried);
                return true;
            }
        }
        return false;
    }

private:
    SourceArea region_;
    std::vector<Sum> sums_;
    std::vector<std::vector<std::size_t>> sumsOf_;  // of each pixel, the sums it is in
};

}  // namespace

FoundChannel FindTwiceEnlarged(const std::function<int(int x, int y)>& enlarged, int sourceWidth, int sourceHeight,
                               SourceArea area, SourceArea doubted, const std::function<int(int x, int y)>& guess)
{
    const int left = std::max(0, area.left - kMargin);
    const int top = std::max(0, area.top - kMargin);
    const SourceArea region{left, top, std::min(sourceWidth, area.left + area.width + kMargin) - left,
                            std::min(sourceHeight, area.top + area.height + kMargin) - top};
    const Problem problem(enlarged, sourceWidth, sourceHeight, region);
    std::vector<int> guesses(problem.Pixels());
    for (int y = region.top; y < region.top + region.height; ++y)
        for (int x = region.left; x < region.left + region.width; ++x)
            guesses[problem.Index(x, y)] = guess(x, y);

    Ranges possible = problem.Everything();
    std::optional<Ranges> settled;
    if (problem.NarrowAll(possible)) {
        int steps = 0;
        settled = possible;
        if (!problem.Settle(*settled, guesses, steps))
            settled.reset();
    }
    FoundChannel found;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x) {
            const std::size_t pixel = problem.Index(x, y);
            found.values.push_back(settled ? settled->low[pixel] : guesses[pixel]);
            if (!doubted.Contains(x, y))
                found.doubt.push_back(0);
            else
                found.doubt.push_back(settled ? problem.Doubt(possible, *settled, x, y) : FoundChannel::kUnknown);
        }
    return found;
}

}  // namespace eyedropper
