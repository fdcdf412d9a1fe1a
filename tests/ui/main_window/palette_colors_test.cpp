// Which colour the list shows for a default row colour, as a table over a light and a dark
// palette.
#include "ui/dialogs/options_form.h"
#include "ui/main_window/palette_colors.h"

#include <QColor>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zwirnel {
namespace {

TEST(PaletteColorsTest, ContrastAsWcagDefinesIt)
{
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(QColor(119, 119, 119), QColor(119, 119, 119)), 1.0);
    EXPECT_NEAR(ContrastRatio(QColor(128, 128, 128), Qt::white), 3.95, 0.01);
    EXPECT_NEAR(RelativeLuminance(QColor(255, 0, 0)), 0.2126, 1e-9);
}

TEST(PaletteColorsTest, DefaultsKeepTheirColourOnLightAndReadOnDark)
{
    const QRgb defaults[] = {kDefaultProtectedColor, kDefaultDuplicateColor, kDefaultGroupColor,
                             kDefaultProtectedFolderColor};
    const struct {
        const char* name;
        QColor background;
        bool dark;
    } palettes[] = {{"white", Qt::white, false},
                    {"light grey", QColor(240, 240, 240), false},
                    {"Fusion dark", QColor(42, 42, 42), true},
                    {"black", Qt::black, true},
                    {"mid grey, dark side", QColor(100, 100, 100), true}};
    for (const auto& palette : palettes) {
        for (const QRgb value : defaults) {
            const QColor color(value);
            SCOPED_TRACE(std::string(palette.name) + " " + color.name().toStdString());
            const QColor shown = ReadableDefault(color, palette.background);
            if (!palette.dark) {
                EXPECT_EQ(shown, color);
                continue;
            }
            const double wanted = DarkPaletteContrast(color);
            const double reachable = ContrastRatio(Qt::white, palette.background);
            EXPECT_GE(ContrastRatio(shown, palette.background), std::min(wanted, reachable));
            EXPECT_GE(ContrastRatio(shown, palette.background), kReadableContrast);
            // Where it had to change, no lighter than it needs to be, and of the same hue where
            // it has one.
            if (ContrastRatio(color, palette.background) >= wanted) {
                EXPECT_EQ(shown, color);
                continue;
            }
            if (wanted > reachable) {
                EXPECT_EQ(shown, QColor(Qt::white));
                continue;
            }
            EXPECT_LT(ContrastRatio(shown, palette.background), wanted + 0.2);
            if (color.hue() >= 0) {
                EXPECT_NEAR(shown.hue(), color.hue(), 2);
            }
        }
    }
}

// Black duplicates stand out from grey set headers on a dark palette as they do on a light one.
TEST(PaletteColorsTest, TheRowsKeepTheirWeightOnDark)
{
    const QColor dark(61, 61, 61);
    const double duplicate = ContrastRatio(ReadableDefault(kDefaultDuplicateColor, dark), dark);
    const double group = ContrastRatio(ReadableDefault(kDefaultGroupColor, dark), dark);
    EXPECT_GT(duplicate, group + 3);
    EXPECT_NEAR(group, kReadableContrast, 0.2);
}

TEST(PaletteColorsTest, ADefaultThatReadsAlreadyStaysOnDark)
{
    EXPECT_EQ(ReadableDefault(QColor(255, 200, 0), QColor(42, 42, 42)), QColor(255, 200, 0));
}

}  // namespace
}  // namespace zwirnel
