/*
 * Supplies the colours of a region scene from a table built on first use and kept for the rest of
 * the run. regionPalette picks a row by the region's enum value; skyMidFractions then measures
 * that row's sky bands through plainFraction, as distances on the way from the paper colour to the
 * row's horizon.
 */
#include "features/living_scene/application/region_palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lectorio {

namespace {

QList<RegionPalette> makeRegionPalettes()
{
    // The rows stand in the order of the Region enum because regionPalette looks them up by
    // position and never reads the region field. A region added or moved there needs its row at
    // the same place here. The values are positional too and follow RegionPalette's field order.
    return {
        {Region::law,
         {0xFFF2EADA, 0xFFEDE2CF, 0xFFE9DBC5},
         0xFFE6D6BD,
         0xFFFCDDA2,
         0xFFFAE5BC,
         0xFFF0E6D4,
         {0xFFE7DABF, 0xFFDACAA9},
         {0xFFDDC9A4, 0xFFCDB68E},
         {0xFFD3BD93, 0xFFBBA377},
         215,
         true,
         118,
         330},
        {Region::history,
         {0xFFF3E8D2, 0xFFF0DCBE, 0xFFEDD3AC},
         0xFFEBCB9E,
         0xFFF7D6A0,
         0xFFF7E1BB,
         0xFFF2E2C8,
         {0xFFD8BC94, 0xFFC9A57A},
         {0xFFC4A074, 0xFFB08A63},
         {0xFFA8845F, 0xFF8E6F52},
         215,
         true,
         118,
         330},
        {Region::wisdom,
         {0xFFF4E8DB, 0xFFF2DED0, 0xFFF0D6C7},
         0xFFEECFC0,
         0xFFFAD7B0,
         0xFFF8E1C5,
         0xFFF3E3D6,
         {0xFFDCD3C9, 0xFFCEC5B6},
         {0xFFC8CFA6, 0xFFB0BD8F},
         {0xFFAEBB8C, 0xFF91A472},
         318,
         true,
         118,
         330},
        {Region::prophets,
         {0xFFF1E3D4, 0xFFEBD2C0, 0xFFE6C4AF},
         0xFFE2B9A2,
         0xFFF2B48A,
         0xFFF4CCAE,
         0xFFEEDBCA,
         {0xFFCFA08A, 0xFFBF8A72},
         {0xFFB07A62, 0xFF9A6450},
         {0xFF8A5646, 0xFF6E4639},
         215,
         true,
         118,
         330},
        {Region::minorProphets,
         {0xFFEBEBE0, 0xFFDDE3DB, 0xFFD2DDD6},
         0xFFC9D8D3,
         0xFFE4EDE6,
         0xFFEBEFE5,
         0xFFE4E7DD,
         {0xFFA9BDB6, 0xFF94ABA3},
         {0xFF82A098, 0xFF6E8A83},
         {0xFF5E7A74, 0xFF3F5856},
         215,
         true,
         118,
         330},
        {Region::gospelsAndActs,
         {0xFFF5ECDC, 0xFFF4E5D1, 0xFFF3E0C9},
         0xFFF2DCC2,
         0xFFF8D9A8,
         0xFFF7E3C0,
         0xFFF4E9D6,
         {0xFFB7CBB8, 0xFFA3BCA6},
         {0xFF9DB8A3, 0xFF86A38D},
         {0xFF7F9C86, 0xFF6A8A72},
         215,
         true,
         118,
         330},
        {Region::epistles,
         {0xFFF4EBD8, 0xFFF1E4CA, 0xFFEFDEBE},
         0xFFEDD9B4,
         0xFFF9DFAE,
         0xFFF8E6C4,
         0xFFF2E7D1,
         {0xFFDCC08F, 0xFFCFAA74},
         {0xFFC29B64, 0xFFA9844F},
         {0xFF93724F, 0xFF7E6143},
         215,
         true,
         118,
         330},
        {Region::revelation,
         {0xFFF8F2E4, 0xFFFBF4E4, 0xFFFDF6E4},
         0xFFFFF7E4,
         0xFFFBE7B5,
         0xFFF9EBC8,
         0xFFFAF3E4,
         {0xFFF3E7C4, 0xFFEAD9A8},
         {0xFFEDE6C4, 0xFFE1DBB2},
         {0xFFE4DFB8, 0xFFD3D1A2},
         215,
         false,
         150,
         380},
    };
}

std::array<double, 3> rgbOf(quint32 color)
{
    return {((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0};
}

} // namespace

const RegionPalette &regionPalette(Region region)
{
    static const QList<RegionPalette> palettes = makeRegionPalettes();
    return palettes.at(int(region));
}

// For the first law band 0xFFF2EADA with horizon 0xFFE6D6BD, paper to horizon is -16 red, -27
// green and -39 blue in 255ths, so blue decides and the band lies -10 / -39, about 0.26, of the
// way.
double plainFraction(quint32 color, quint32 anchor, quint32 from)
{
    const auto c = rgbOf(color);
    const auto a = rgbOf(anchor);
    const auto f = rgbOf(from);
    const std::array<double, 3> d{a[0] - f[0], a[1] - f[1], a[2] - f[2]};
    int channel = 2;
    if (std::abs(d[0]) >= std::abs(d[1]) && std::abs(d[0]) >= std::abs(d[2]))
        channel = 0;
    else if (std::abs(d[1]) >= std::abs(d[2]))
        channel = 1;
    // Channels differ in steps of 1/255, so this catches only equal colours and keeps the line
    // below from dividing by zero.
    if (std::abs(d[channel]) < 1e-6)
        return 0;
    // A colour beyond the anchor gives 1, one on the far side of `from` gives 0.
    return std::clamp((c[channel] - f[channel]) / d[channel], 0.0, 1.0);
}

QList<double> RegionPalette::skyMidFractions() const
{
    QList<double> fractions;
    for (const quint32 band : sky)
        fractions.push_back(plainFraction(band, horizon));
    return fractions;
}

} // namespace lectorio
