/*
 * Holds the reader palettes as a compiled-in table and answers lookups on it. The first call of
 * all() turns the rows into a list that then lives as long as the process, and byId hands out
 * references into that list. The stained-glass ids and the mix kinds are separate tables tied to
 * the rows only by the id string, so a renamed or added palette may have to be entered in up to
 * three places.
 */
#include "theme/bible_theme_palette.h"

#include "theme/even_gradient.h"

#include <array>
#include <initializer_list>

namespace lectorio {

namespace {

// One row of literals, turned into a BibleThemePalette by buildPalettes. gradient only refers to
// an array that lives as long as the rows do, so its stops are copied into a QList instead of the
// initializer_list being kept.
struct PaletteRow {
    const char *id;
    const char *label;
    Brightness brightness;
    // The position decides the meaning and has to match the fields array in buildPalettes: in the
    // "dark" row, index 0 (0xFF0D1B2A) is the background and index 3 (0xFF00D4AA) the primary
    // colour. A row with fewer than 12 values still compiles and leaves the rest 0, a fully
    // transparent black.
    std::array<QRgb, 12> colours; // background .. borderLight
    // Empty for a flat palette, else three stops, first to last from the top left of a filled box
    // to its bottom right.
    std::initializer_list<QRgb> gradient;
};

QList<BibleThemePalette> buildPalettes()
{
    // The order here is the order of all(). "dark" has to stay last, because byId falls back to
    // the last entry for an unknown id; new rows go above it. Colours are 0xAARRGGBB, so
    // 0xFF008C72 is opaque with red 0, green 140 and blue 114.
    const PaletteRow rows[] = {
        {"light", "Light", Brightness::light, {0xFFFDFDFD, 0xFFF3F4F6, 0xFFE7EAF0, 0xFF008C72, 0xFF006B57, 0xFF2BA39C, 0xFFD9A800, 0xFF111827, 0xFF4B5563, 0xFF6B7280, 0xFFD1D5DB, 0xFFE5E7EB}, {}},
        {"cream", "Cream", Brightness::light, {0xFFFBF5E9, 0xFFF4EBD9, 0xFFEADFC8, 0xFF8A5A14, 0xFF6B4510, 0xFFB07D2B, 0xFF2F6F8F, 0xFF2B2116, 0xFF5E4E3B, 0xFF857259, 0xFFDCCDB2, 0xFFE8DCC5}, {}},
        {"sepia", "Sepia", Brightness::light, {0xFFF4ECD8, 0xFFEADFC4, 0xFFDFD0AF, 0xFF7A4B22, 0xFF5C3818, 0xFF9C6B3C, 0xFF3E6B5A, 0xFF3B2A1A, 0xFF5F4A35, 0xFF84705A, 0xFFD2C09C, 0xFFE0D2B4}, {}},
        {"rose", "Rose", Brightness::light, {0xFFFFF5F7, 0xFFFCE8EC, 0xFFF6D5DC, 0xFFB0305A, 0xFF8A2446, 0xFFD45D7F, 0xFF2E7D6B, 0xFF2A1419, 0xFF5E3A43, 0xFF87636C, 0xFFEDC6CF, 0xFFF4D9DF}, {}},
        {"paper", "Paper", Brightness::light, {0xFFFAFAF7, 0xFFF1F1EC, 0xFFE6E6DF, 0xFF3C5A78, 0xFF2C445C, 0xFF5C7C99, 0xFFB5651D, 0xFF1F1F1C, 0xFF4D4D47, 0xFF73736B, 0xFFD6D6CD, 0xFFE4E4DC}, {}},
        {"sage", "Sage", Brightness::light, {0xFFF4F7F1, 0xFFE8EEE3, 0xFFD9E3D1, 0xFF3F6B45, 0xFF2F5234, 0xFF6A9270, 0xFFB86E2E, 0xFF1C261D, 0xFF465547, 0xFF6C7C6D, 0xFFC9D6C2, 0xFFDCE5D6}, {}},
        {"sky", "Sky", Brightness::light, {0xFFF3F8FD, 0xFFE6F0FA, 0xFFD3E4F5, 0xFF1F6FB2, 0xFF17558A, 0xFF4A94D0, 0xFFC2410C, 0xFF0F1E2E, 0xFF3D5369, 0xFF64798F, 0xFFC4D8EC, 0xFFD9E6F4}, {}},
        {"lavender", "Lavender", Brightness::light, {0xFFF8F5FD, 0xFFEFE9FA, 0xFFE2D8F4, 0xFF6D4AB0, 0xFF553893, 0xFF9275CC, 0xFF0F766E, 0xFF1E1530, 0xFF4C4063, 0xFF726787, 0xFFD9CDEE, 0xFFE6DDF5}, {}},
        {"peach", "Peach", Brightness::light, {0xFFFFF4ED, 0xFFFFE9DC, 0xFFF5D7C2, 0xFFC2410C, 0xFF9A330A, 0xFFEA580C, 0xFF1D4ED8, 0xFF2A1810, 0xFF5F3F2D, 0xFF856452, 0xFFEDC9B0, 0xFFF2D6BD}, {}},
        {"hc-light", "HC Light", Brightness::light, {0xFFFFFFFF, 0xFFF5F5F5, 0xFFEAEAEA, 0xFF000000, 0xFF000000, 0xFF0033CC, 0xFFB30000, 0xFF000000, 0xFF1A1A1A, 0xFF3D3D3D, 0xFF2E2E2E, 0xFF6B6B6B}, {}},
        {"midnight", "Midnight", Brightness::dark, {0xFF0A0F1F, 0xFF141B30, 0xFF1E2740, 0xFF7C9CFF, 0xFF5A7BE0, 0xFF9DB4FF, 0xFFFFC857, 0xFFF2F4FA, 0xFFA5AFC8, 0xFF6F7A96, 0xFF27314D, 0xFF36415F}, {}},
        {"forest", "Forest", Brightness::dark, {0xFF0F1A14, 0xFF18261D, 0xFF213328, 0xFF5FBF7F, 0xFF469E64, 0xFF8FD19E, 0xFFE9C46A, 0xFFEEF5EF, 0xFF9FB8A6, 0xFF6D8675, 0xFF2A3D31, 0xFF385042}, {}},
        {"oled", "OLED", Brightness::dark, {0xFF000000, 0xFF0E0E0E, 0xFF1A1A1A, 0xFF4FD1C5, 0xFF38B2A6, 0xFF81E6D9, 0xFFF6E05E, 0xFFFFFFFF, 0xFFB3B3B3, 0xFF7A7A7A, 0xFF262626, 0xFF333333}, {}},
        {"hc-dark", "HC Dark", Brightness::dark, {0xFF0D0D0D, 0xFF1A1A1A, 0xFF262626, 0xFFFFD700, 0xFFE0B800, 0xFF00E5FF, 0xFFFF6B00, 0xFFFFFFFF, 0xFFF0F0F0, 0xFFBFBFBF, 0xFF8C8C8C, 0xFF555555}, {}},
        {"aurora", "Aurora", Brightness::dark, {0xFF0B1A24, 0xFF13283A, 0xFF1B3650, 0xFF5EEAD4, 0xFF2DD4BF, 0xFFA78BFA, 0xFFF0ABFC, 0xFFFFFFFF, 0xFFB4C8D6, 0xFF7891A6, 0xFF234459, 0xFF30566E}, {0xFF0B2A3A, 0xFF124E5C, 0xFF2E7D74}},
        {"tide", "Tide", Brightness::dark, {0xFF081C2A, 0xFF0F2A3E, 0xFF173A54, 0xFF38BDF8, 0xFF0EA5E9, 0xFF7DD3FC, 0xFFFDE68A, 0xFFFFFFFF, 0xFFADC8DB, 0xFF7292A8, 0xFF1E4560, 0xFF2A5775}, {0xFF06263D, 0xFF0B4366, 0xFF1A6A96}},
        {"ember", "Ember", Brightness::dark, {0xFF1F0E0A, 0xFF2E1711, 0xFF3D2119, 0xFFFF8A4C, 0xFFE5652A, 0xFFFFB38A, 0xFFFFD166, 0xFFFFF7F2, 0xFFD9B5A6, 0xFF9E7B6C, 0xFF4A2A20, 0xFF5C382C}, {0xFF3A0F08, 0xFF6B1E0E, 0xFF9C3A14}},
        {"verdant", "Verdant", Brightness::dark, {0xFF0C1C12, 0xFF13291B, 0xFF1B3825, 0xFF4ADE80, 0xFF22C55E, 0xFF86EFAC, 0xFFFACC15, 0xFFFFFFFF, 0xFFADCCB6, 0xFF73937C, 0xFF21432D, 0xFF2D553A}, {0xFF0A2E17, 0xFF13502A, 0xFF247A40}},
        {"dusk", "Dusk", Brightness::dark, {0xFF1A1224, 0xFF261A35, 0xFF332446, 0xFFF472B6, 0xFFEC4899, 0xFFC4B5FD, 0xFFFCD34D, 0xFFFFFFFF, 0xFFC9B8D8, 0xFF8E7CA0, 0xFF3D2D52, 0xFF4D3B65}, {0xFF2A1640, 0xFF512A66, 0xFF8A3F7A}},
        {"obsidian", "Obsidian", Brightness::dark, {0xFF0E0E12, 0xFF18181E, 0xFF22222A, 0xFFA1A1FF, 0xFF7F7FE6, 0xFFCBCBE8, 0xFFE5C07B, 0xFFF5F5F7, 0xFFAEAEB8, 0xFF75757F, 0xFF2C2C35, 0xFF3A3A45}, {0xFF0B0B10, 0xFF1A1A24, 0xFF2E2E3D}},
        {"mirage", "Mirage", Brightness::dark, {0xFF1E1710, 0xFF2B2118, 0xFF3A2C20, 0xFFF5B971, 0xFFE39B4B, 0xFFE8C9A0, 0xFF7DD3C0, 0xFFFFF9F0, 0xFFD8C4A8, 0xFF9C8770, 0xFF4A3829, 0xFF5C4634}, {0xFF3A2413, 0xFF6B4322, 0xFFA66A33}},
        {"cathedral", "Cathedral", Brightness::dark, {0xFF0B1836, 0xFF13244A, 0xFF1D3260, 0xFF5B8DEF, 0xFF3B6FD4, 0xFF7FA8F5, 0xFFF4C752, 0xFFFFFFFF, 0xFFB6C6E6, 0xFF7688A8, 0xFF243A63, 0xFF35507F}, {0xFF0E2A5E, 0xFF163C86, 0xFF2A5DB0}},
        {"rosewindow", "Rose Window", Brightness::dark, {0xFF1E0B1A, 0xFF2E1328, 0xFF3F1C37, 0xFFE25A8C, 0xFFC23B6D, 0xFFF29BBA, 0xFFF4C752, 0xFFFFFFFF, 0xFFE0B6C9, 0xFFA07A8C, 0xFF4D2444, 0xFF623057}, {0xFF3D0E2E, 0xFF6E1A4C, 0xFFA8306A}},
        {"cloister", "Cloister", Brightness::dark, {0xFF14160F, 0xFF1F2218, 0xFF2A2E21, 0xFFC9A95A, 0xFFA88A3E, 0xFF9FB07A, 0xFF7FA8F5, 0xFFFBF8EE, 0xFFC8C4AE, 0xFF8E8A74, 0xFF363A2A, 0xFF464B37}, {0xFF22261A, 0xFF3B4129, 0xFF5E6540}},
        {"reliquary", "Reliquary", Brightness::dark, {0xFF1C1206, 0xFF2A1B0B, 0xFF392511, 0xFFE8B341, 0xFFC9942A, 0xFFF2D184, 0xFFB55BE0, 0xFFFFFBF0, 0xFFE0CBA0, 0xFFA08B62, 0xFF4A3216, 0xFF5C411F}, {0xFF3A2208, 0xFF6B420F, 0xFFA4701C}},
        {"sanctuary", "Sanctuary", Brightness::dark, {0xFF0E1520, 0xFF162030, 0xFF1F2C40, 0xFFE0C27A, 0xFFC4A35A, 0xFF8FB3D9, 0xFFE57373, 0xFFFFFFFF, 0xFFB8C4D6, 0xFF7D8BA0, 0xFF28364D, 0xFF35465F}, {0xFF13213A, 0xFF24395E, 0xFF3C5A86}},
        {"rosette", "Rosette", Brightness::dark, {0xFF0A1628, 0xFF11223A, 0xFF1A2F4E, 0xFF6FB7FF, 0xFF4A96E8, 0xFF8FE3E0, 0xFFC49BFF, 0xFFFFFFFF, 0xFFB3C7E0, 0xFF7890AE, 0xFF223B5E, 0xFF2E4C74}, {0xFF0E2A52, 0xFF1B4A7A, 0xFF2E7AA8}},
        {"jubilee", "Jubilee", Brightness::dark, {0xFF201008, 0xFF30190E, 0xFF422314, 0xFFFFA94D, 0xFFF08A24, 0xFFFFD43B, 0xFFFF6B6B, 0xFFFFFFFF, 0xFFE6C3A8, 0xFFA8866C, 0xFF52301C, 0xFF663F26}, {0xFF4A1A08, 0xFF7E3310, 0xFFB8561A}},
        {"vespers", "Vespers", Brightness::dark, {0xFF140C26, 0xFF1F1438, 0xFF2B1D4C, 0xFFB28DFF, 0xFF9166F0, 0xFFF4C752, 0xFF7FD1FF, 0xFFFFFFFF, 0xFFC8BCE6, 0xFF8C7FAE, 0xFF362760, 0xFF453377}, {0xFF22104A, 0xFF3B1E78, 0xFF5C33A8}},
        {"baptistery", "Baptistery", Brightness::dark, {0xFF061A22, 0xFF0B2833, 0xFF113745, 0xFF2DD4DA, 0xFF14B3B9, 0xFF67E8F9, 0xFFFDE047, 0xFFFFFFFF, 0xFFA8CCD6, 0xFF6D929E, 0xFF164553, 0xFF1F5666}, {0xFF052E3D, 0xFF0A4F63, 0xFF127A8F}},
        {"verdure", "Verdure", Brightness::dark, {0xFF0B1A0E, 0xFF122817, 0xFF1A3720, 0xFF7BD88F, 0xFF55BE6E, 0xFFC6E67A, 0xFFF5B0CB, 0xFFFFFFFF, 0xFFB2CEB6, 0xFF76927B, 0xFF214428, 0xFF2C5634}, {0xFF0D3316, 0xFF1A5426, 0xFF2F7D3A}},
        {"pentecost", "Pentecost", Brightness::dark, {0xFF220A06, 0xFF33120B, 0xFF451A10, 0xFFFF6A3D, 0xFFE84A1F, 0xFFFFB347, 0xFFFFE066, 0xFFFFFFFF, 0xFFE8B8A6, 0xFFAA7B6A, 0xFF572517, 0xFF6C311F}, {0xFF520F06, 0xFF8A1E0A, 0xFFC73E12}},
        {"candlemas", "Candlemas", Brightness::dark, {0xFF0F1822, 0xFF182431, 0xFF223242, 0xFFB8D8F0, 0xFF93BEDF, 0xFFE6F2FA, 0xFFF4C752, 0xFFFFFFFF, 0xFFC4D2DE, 0xFF8898A8, 0xFF2A3B4D, 0xFF37495D}, {0xFF1C2C3E, 0xFF34506B, 0xFF5A7FA0}},
        {"chalice", "Chalice", Brightness::dark, {0xFF1C0A10, 0xFF2B1119, 0xFF3A1823, 0xFFE05A7A, 0xFFC23A5C, 0xFFF0A0B0, 0xFFF4C752, 0xFFFFFFFF, 0xFFDDB3BF, 0xFF9E7683, 0xFF4A1F2D, 0xFF5E2A3A}, {0xFF3D0C1C, 0xFF661530, 0xFF94234A}},
        {"dark", "Dark", Brightness::dark, {0xFF0D1B2A, 0xFF1B2838, 0xFF243447, 0xFF00D4AA, 0xFF00A88A, 0xFF4ECDC4, 0xFFFFE66D, 0xFFFFFFFF, 0xFF8BA4BC, 0xFF5C7A94, 0xFF2D4356, 0xFF3D5366}, {}},
    };
    QList<BibleThemePalette> palettes;
    for (const PaletteRow &row : rows) {
        // A new palette for each row, so that a gradient does not carry over from the row before.
        BibleThemePalette p;
        p.id = QString::fromLatin1(row.id);
        p.label = QString::fromLatin1(row.label);
        p.brightness = row.brightness;
        // Pointers into p in the order of the row's colours, twelve in both. A new colour needs a
        // place here, a larger array in PaletteRow and a value in each row, at the same index.
        QColor *fields[] = {&p.background, &p.surface,   &p.surfaceLight,  &p.primary,
                            &p.primaryDark, &p.secondary, &p.accent,        &p.text,
                            &p.textSecondary, &p.textMuted, &p.border,     &p.borderLight};
        for (size_t i = 0; i < row.colours.size(); ++i)
            *fields[i] = QColor::fromRgba(row.colours[i]);
        // A palette without stops keeps gradient unset rather than set to an empty list. schemeOf
        // tests just whether it is set: an empty list would make the scaffold transparent with no
        // colours to draw behind it.
        if (row.gradient.size() > 0) {
            QList<QColor> gradient;
            for (const QRgb stop : row.gradient)
                gradient.append(QColor::fromRgba(stop));
            p.gradient = gradient;
        }
        palettes.append(p);
    }
    return palettes;
}

// The ids are compared with the row ids above, case included; a misspelt one simply does not
// match. More entries than the count of 13 do not compile, so raise the count with the list.
constexpr std::array<const char *, 13> kStainedGlassIds{
    "cathedral", "rosewindow", "cloister", "reliquary", "sanctuary", "rosette", "jubilee",
    "vespers", "baptistery", "verdure", "pentecost", "candlemas", "chalice"};

// These eight are in the stained-glass list too. The other five there, such as "cathedral", have
// no kind, and stainedGlassMixKind gives nullopt for them.
constexpr std::array<std::pair<const char *, const char *>, 8> kMixKinds{{
    {"rosette", "cool"}, {"jubilee", "warm"}, {"vespers", "royal"}, {"baptistery", "ocean"},
    {"verdure", "eden"}, {"pentecost", "fire"}, {"candlemas", "frost"}, {"chalice", "wine"},
}};

} // namespace

const QList<BibleThemePalette> &BibleThemePalette::all()
{
    // Built on the first call and not changed afterwards, so references into the list stay good
    // until the process ends.
    static const QList<BibleThemePalette> palettes = buildPalettes();
    return palettes;
}

const BibleThemePalette &BibleThemePalette::byId(const QString &id)
{
    // Has to be a reference: the function returns an element, and one of a local copy would
    // dangle.
    const auto &palettes = all();
    // An exact match: "Dark" matches no row and ends in the fallback, so a caller that has to
    // notice an unknown id compares it with the id of the result.
    for (const BibleThemePalette &palette : palettes)
        if (palette.id == id)
            return palette;
    return palettes.constLast(); // "dark"
}

QBrush BibleThemePalette::fill(const QRectF &box) const
{
    // The flat colour is the palette's own, without the tint AppColors may have mixed in. An empty
    // gradient counts as none.
    if (!gradient || gradient->isEmpty())
        return background;
    // The ends are in the box's coordinates: for 400 by 300 at the origin they are (0, 0) and
    // (400, 300). A brush made for one box does not suit another size or place.
    return evenLinearGradient(*gradient, box.topLeft(), box.bottomRight());
}

bool BibleThemePalette::isStainedGlass() const
{
    // Goes by id, not by gradient: "aurora" has stops but is not stained glass.
    for (const char *glass : kStainedGlassIds)
        if (id == QLatin1String(glass))
            return true;
    return false;
}

std::optional<QString> BibleThemePalette::stainedGlassMixKind() const
{
    for (const auto &[mixId, kind] : kMixKinds)
        if (id == QLatin1String(mixId))
            return QString::fromLatin1(kind);
    return std::nullopt;
}

} // namespace lectorio
