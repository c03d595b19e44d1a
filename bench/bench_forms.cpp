// SPDX-License-Identifier: MIT
// Reading a colour in each form a style sheet writes, and writing it in each form that
// "Kopiera som" offers, each over a spread of colours.
#include "colour/colour_forms.h"
#include "colour/colour_reading.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Colours spread over the whole cube: 4096 of them.
colour::ColourValue Spread(std::size_t i)
{
    // 4099 is odd, so multiplying by it modulo 2^24 maps distinct indexes to distinct colours. For
    // example, i = 1 gives 0x001003, and i = 4095 wraps past 0xFFFFFF to 0x001FFD.
    return static_cast<colour::ColourValue>(i * 4099 % 0x1000000);
}

// Cycles through the 4096 spread colours; DoNotOptimize keeps each returned text from being
// dropped as unused.
void Write(benchmark::State& state, colour::ColourForm form)
{
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(colour::FormText(form, Spread(i++ % 4096)));
}

void Read(benchmark::State& state, colour::ColourForm form)
{
    // The texts are written once, before timing, so the loop measures only reading. Each form
    // reads back exactly what its own writer produces.
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < 4096; ++i)
        texts.push_back(colour::FormText(form, Spread(i)));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(colour::ReadColourText(texts[i++ % texts.size()]));
}

void ReadText(benchmark::State& state, const char* text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(colour::ReadColourText(text));
}

}  // namespace

BENCHMARK_CAPTURE(Write, hex, colour::ColourForm::Code);
BENCHMARK_CAPTURE(Write, hash, colour::ColourForm::HashCode);
BENCHMARK_CAPTURE(Write, rgb, colour::ColourForm::Rgb);
BENCHMARK_CAPTURE(Write, hsl, colour::ColourForm::Hsl);
BENCHMARK_CAPTURE(Write, hwb, colour::ColourForm::Hwb);
BENCHMARK_CAPTURE(Write, oklch, colour::ColourForm::Oklch);
BENCHMARK_CAPTURE(Write, name, colour::ColourForm::Name);
BENCHMARK_CAPTURE(Read, hex, colour::ColourForm::Code);
BENCHMARK_CAPTURE(Read, hash, colour::ColourForm::HashCode);
BENCHMARK_CAPTURE(Read, rgb, colour::ColourForm::Rgb);
BENCHMARK_CAPTURE(Read, hsl, colour::ColourForm::Hsl);
BENCHMARK_CAPTURE(Read, hwb, colour::ColourForm::Hwb);
BENCHMARK_CAPTURE(Read, oklch, colour::ColourForm::Oklch);
// Each of these reads one fixed text, covering syntaxes such as a name, lab, lch, oklab,
// display-p3, a short hex with alpha and a whole custom property declaration.
BENCHMARK_CAPTURE(ReadText, name, "rebeccapurple");
BENCHMARK_CAPTURE(ReadText, short_hex, "#f80c");
BENCHMARK_CAPTURE(ReadText, lab, "lab(54.29% 80.82 69.88)");
BENCHMARK_CAPTURE(ReadText, lch, "lch(54.29% 106.84 40.85)");
BENCHMARK_CAPTURE(ReadText, oklab, "oklab(62.8% 0.2249 0.1258)");
BENCHMARK_CAPTURE(ReadText, display_p3, "color(display-p3 0.9 0.3 0.1)");
BENCHMARK_CAPTURE(ReadText, declaration, "--brand: oklch(70% 0.15 50);");
BENCHMARK_CAPTURE(ReadText, outside_srgb, "oklch(70% 0.4 150)");

// Supplies main, which parses the benchmark flags and runs every registration above.
BENCHMARK_MAIN();
