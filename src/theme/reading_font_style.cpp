/*
 * Puts a reading font family over a text style: the weight first, then the family as
 * ReadingFontLibrary loaded it, then the emoji fallback. Warming and loading aside make that
 * library do its work ahead of the first text.
 */
#include "theme/reading_font_style.h"

#include "theme/emoji_fallback.h"

#include "constants/reading_fonts.h"
#include "theme/reading_font_library.h"

namespace lectorio {

namespace {

const QString kStyleSystemFamily = QStringLiteral("system");
const QString kStyleAssetFamily = QStringLiteral("KJV1611");
const QString kStyleHebrewFamily = QStringLiteral("Noto Serif Hebrew");

} // namespace

QFont::Weight readingFontWeight(int weight)
{
    // 700 passes through; 450 is no step of 100 and gives Normal.
    if (weight >= 100 && weight <= 900 && weight % 100 == 0)
        return static_cast<QFont::Weight>(weight);
    return QFont::Normal;
}

QFont applyReadingFont(const QString &family, QFont style, std::optional<int> weight)
{
    // Set before the early returns, so the weight holds even when the family is not applied.
    if (weight)
        style.setWeight(readingFontWeight(*weight));
    if (family.isEmpty() || family == kStyleSystemFamily)
        return style;
    // Called before the test below because load() is what registers the file and its substitution.
    const auto loaded = ReadingFontLibrary::instance().load(family);
    // Found through its substitution, which a list of families would skip;
    // it sets the 1611 text only, never what a user writes.
    if (family == kStyleAssetFamily) {
        style.setFamily(kStyleAssetFamily);
        return style;
    }
    if (!loaded)
        return style;
    style.setFamily(*loaded);
    return withEmojiFallback(style);
}

QFont applyOriginalLanguageFont(const QString &family, QFont style)
{
    if (!readingFontFor(family).originalLanguage)
        return style;
    return applyReadingFont(family, std::move(style));
}

// The font is dropped; what lasts is the library's cached answer.
void warmReadingFont(const QString &family, int weight) { (void)applyReadingFont(family, QFont(), weight); }

void loadReadingFontAside(const QString &family)
{
    if (!family.isEmpty() && family != kStyleSystemFamily)
        ReadingFontLibrary::instance().loadAside(family);
}

QList<LicenceEntry> readingFontLicences()
{
    QStringList families;
    for (const ReadingFont &font : readingFonts())
        if (font.family != kStyleSystemFamily && font.family != kStyleAssetFamily)
            families.push_back(font.family);
    // The Hebrew family is asked for whatever the list holds.
    families.push_back(kStyleHebrewFamily);
    return ReadingFontLibrary::instance().licences(families);
}

} // namespace lectorio
