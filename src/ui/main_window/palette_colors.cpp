#include "ui/main_window/palette_colors.h"

#include <algorithm>
#include <cmath>

namespace zwirnel {

namespace {

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// `color` moved toward white by `share` (0 to 1).
QColor Lightened(const QColor& color, double share)
{
    const auto toward = [share](int channel) {
        return static_cast<int>(std::lround(channel + (255 - channel) * share));
    };
    return {toward(color.red()), toward(color.green()), toward(color.blue())};
}

}  // namespace

double RelativeLuminance(const QColor& color)
{
    return 0.2126 * Linear(color.redF()) + 0.7152 * Linear(color.greenF()) + 0.0722 * Linear(color.blueF());
}

double ContrastRatio(const QColor& first, const QColor& second)
{
    const double one = RelativeLuminance(first);
    const double two = RelativeLuminance(second);
    return (std::max(one, two) + 0.05) / (std::min(one, two) + 0.05);
}

double DarkPaletteContrast(const QColor& defaultColor)
{
    return std::max(kReadableContrast, ContrastRatio(defaultColor, Qt::white));
}

QColor ReadableDefault(const QColor& defaultColor, const QColor& background)
{
    // Light is where black text stands out more than white would.
    const bool dark = ContrastRatio(background, Qt::white) > ContrastRatio(background, Qt::black);
    const double wanted = DarkPaletteContrast(defaultColor);
    if (!dark || ContrastRatio(defaultColor, background) >= wanted)
        return defaultColor;
    // The least lightening that gives the contrast wanted: contrast grows with it, so halving
    // finds it; where even white falls short, white.
    if (ContrastRatio(Qt::white, background) < wanted)
        return Qt::white;
    double low = 0.0;
    double high = 1.0;
    for (int step = 0; step < 12; ++step) {
        const double middle = (low + high) / 2;
        (ContrastRatio(Lightened(defaultColor, middle), background) >= wanted ? high : low) = middle;
    }
    return Lightened(defaultColor, high);
}

}  // namespace zwirnel
