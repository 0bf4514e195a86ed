/*
 * Supplies the fixed colours of the scenes, one table by sky mood and one by terrain. Each table
 * is built on the first call and lives until the process ends, so the returned references stay
 * valid. The numeric value of the enumerator is the row index, so the rows must stand in the order
 * of the enum.
 */
#include "features/living_scene/application/recipes/recipe_palettes.h"

#include <array>

namespace lectorio {

namespace {

// Shows the disc and sets no background. Only the sun's position can vary besides the colours: the
// third mood passes 318, the fourth 112, and the first two keep 215.
MoodPalette light(QList<quint32> sky, quint32 horizon, quint32 warmInner, quint32 warmOuter, quint32 haze,
                  double sunX = 215)
{
    return {std::move(sky), horizon, warmInner, warmOuter, haze, sunX, true, 118, 330, std::nullopt};
}

// Hides the disc and fixes the position at 215, with the same halo and glow sizes as the light
// moods. The background is the field that the other moods leave empty.
MoodPalette dark(QList<quint32> sky, quint32 horizon, quint32 warmInner, quint32 warmOuter, quint32 haze,
                 quint32 background)
{
    return {std::move(sky), horizon, warmInner, warmOuter, haze, 215, false, 118, 330, background};
}

} // namespace

const MoodPalette &moodPalette(SkyMood mood)
{
    // A new mood needs its row at the enumerator's place and a larger array size; with too few
    // rows the array would still compile and fill the rest with empty palettes.
    static const std::array<MoodPalette, 7> palettes{
        light({0xFFF3E9E3, 0xFFF1DED6, 0xFFEFD2C4}, 0xFFEEC7B2, 0xFFF9CFA6, 0xFFF7DDC0, 0xFFF3E2D6),
        light({0xFFF2EEE6, 0xFFEDE8DC, 0xFFE9E2D1}, 0xFFE6DCC6, 0xFFFCE3AE, 0xFFFAE9C6, 0xFFF1EADB),
        light({0xFFF4E8DB, 0xFFF2DED0, 0xFFF0D6C7}, 0xFFEECFC0, 0xFFFAD7B0, 0xFFF8E1C5, 0xFFF3E3D6, 318),
        light({0xFFF1E3D4, 0xFFEBD2C0, 0xFFE6C4AF}, 0xFFE2B9A2, 0xFFF2B48A, 0xFFF4CCAE, 0xFFEEDBCA, 112),
        dark({0xFF0E1826, 0xFF15233A, 0xFF1E3350}, 0xFF2B4665, 0xFFA9C3DE, 0xFF7E9CC0, 0xFF3A5877, 0xFF0A121E),
        dark({0xFF151D25, 0xFF1D2831, 0xFF27343F}, 0xFF30404C, 0xFF6E8397, 0xFF4F6275, 0xFF3B4955, 0xFF11181F),
        // The glory has no disc, and a wider halo and glow.
        MoodPalette{{0xFFF8F2E4, 0xFFFBF4E4, 0xFFFDF6E4},
                    0xFFFFF7E4,
                    0xFFFBE7B5,
                    0xFFF9EBC8,
                    0xFFFAF3E4,
                    215,
                    false,
                    150,
                    380,
                    std::nullopt},
    };
    // The index is not checked: with seven rows the mood's value must lie within 0 to 6, where 6
    // is the glory.
    return palettes[std::size_t(mood)];
}

const TerrainPalette &terrainPalette(Terrain terrain)
{
    using S = TerrainStructure;
    // Each row has three colour pairs and the structure drawn with them. Hills and lake hold the
    // same colours and differ only in the structure, so a change meant for both must be made
    // twice.
    static const std::array<TerrainPalette, 14> palettes{{
        {{0xFFE7DABF, 0xFFDACAA9}, {0xFFDDC9A4, 0xFFCDB68E}, {0xFFD3BD93, 0xFFBBA377}, S::none},      // dunes
        {{0xFFB7CBB8, 0xFFA3BCA6}, {0xFF9DB8A3, 0xFF86A38D}, {0xFF7F9C86, 0xFF6A8A72}, S::none},      // hills
        {{0xFFDCD3C9, 0xFFCEC5B6}, {0xFFC8CFA6, 0xFFB0BD8F}, {0xFFAEBB8C, 0xFF91A472}, S::none},      // pasture
        {{0xFFD8BC94, 0xFFC9A57A}, {0xFFC4A074, 0xFFB08A63}, {0xFFA8845F, 0xFF8E6F52}, S::none},      // wilderness
        {{0xFFCFA08A, 0xFFBF8A72}, {0xFFB07A62, 0xFF9A6450}, {0xFF8A5646, 0xFF6E4639}, S::none},      // valley
        {{0xFFDCC08F, 0xFFCFAA74}, {0xFFE2C77E, 0xFFC9A75A}, {0xFFD9B75F, 0xFFB8934A}, S::none},      // field
        {{0xFFDFE2CA, 0xFFCDD4B4}, {0xFFC4CFA4, 0xFFAEBD8D}, {0xFFAEBE8B, 0xFF8FA270}, S::none},      // garden
        {{0xFFA9BDB6, 0xFF94ABA3}, {0xFFD9CDB0, 0xFFC6B58F}, {0xFFD3BD93, 0xFFBBA377}, S::sea},       // shore
        {{0xFFB7CBB8, 0xFFA3BCA6}, {0xFF9DB8A3, 0xFF86A38D}, {0xFF7F9C86, 0xFF6A8A72}, S::lake},      // lake
        {{0xFFB9B4B0, 0xFF9E9893}, {0xFF9A9088, 0xFF7E746C}, {0xFF8A7F73, 0xFF6B6157}, S::mountains}, // mountains
        {{0xFFDCC08F, 0xFFCFAA74}, {0xFFC29B64, 0xFFA9844F}, {0xFF93724F, 0xFF7E6143}, S::wall},      // cityWall
        {{0xFFCFC3B3, 0xFFB9AC9A}, {0xFFB0A28E, 0xFF968772}, {0xFF8E7F6A, 0xFF6F6150}, S::ruins},     // ruins
        {{0xFFF3E7C4, 0xFFEAD9A8}, {0xFFEDE6C4, 0xFFE1DBB2}, {0xFFE4DFB8, 0xFFD3D1A2}, S::temple},    // temple
        {{0xFFC8CFA6, 0xFFB0BD8F}, {0xFFAEBB8C, 0xFF91A472}, {0xFF95A876, 0xFF768C5E}, S::none},      // riverPlain
    }};
    // The same unchecked lookup, here for values 0 to 13; a terrain inserted in mid-enum shifts
    // the row of each one after it.
    return palettes[std::size_t(terrain)];
}

} // namespace lectorio
