/*
 * Builds the fonts verse text is set in, and the reader's style from the stored preferences. Each
 * VerseFonts derives its faces from one style through verseFont, and each face carries a number
 * from keyFor, by which the width and glyph caches tell fonts apart. VerseFonts::shared keeps the
 * sets used last, so that callers with an equal style get the same set. Font sizes depend on the
 * screen's logical DPI, so a set is reused only while that stays the same.
 */
#include "features/reader_core/presentation/verse_text/verse_text_style.h"

#include "constants/bible_translations.h"
#include "constants/reading_fonts.h"
#include "features/reader_core/application/verse_flow_item.h"
#include "services/settings/reading_preferences_store.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"

#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QScreen>

namespace lectorio {
namespace {

double logicalDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen 96 is assumed, at which 20 pixels are 15 points.
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

constexpr double kSmallCapsShare = 0.8;
constexpr double kNumberShare = 0.7;
constexpr int kNumberWeight = 700;

} // namespace

QFont verseFont(const QString &family, double pixelSize, int weight, bool italic)
{
    QFont font(family);
    // The pixel size goes in as points because setPixelSize takes whole numbers only and would
    // lose fractional sizes.
    font.setPointSizeF(pixelSize * 72.0 / logicalDpi());
    font.setWeight(readingFontWeight(weight));
    font.setItalic(italic);
    // Widths are summed token by token: whole-pixel hinting would drift.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

VerseTextStyle readerVerseTextStyle(const ReadingPreferencesStore &preferences, const QString &translationId)
{
    const QString preferred = preferences.fontFamily();
    const QString fontId = verseFontId(translationById(translationId), preferred);
    // The chosen weight belongs to the chosen font. When the translation calls for another font it
    // is left out, and the style falls back to 400.
    const std::optional<int> weight = fontId == preferred ? std::optional<int>(preferences.fontWeight()) : std::nullopt;
    const QFont applied = applyReadingFont(fontId, QFont(), weight);
    return {.family = applied.family(),
            .size = preferences.fontSize(),
            .weight = weight.value_or(400),
            .color = AppColors::text(),
            .lineHeight = 1.62};
}

// Gives each distinct font a small number that stays the same for the run: the first gets 1, the
// next 2. Entries are never removed, so the count plus one is always unused.
int VerseFonts::keyFor(const QFont &font)
{
    static QHash<QString, int> keys;
    const QString key = font.key();
    const auto found = keys.constFind(key);
    if (found != keys.constEnd())
        return *found;
    const int next = int(keys.size()) + 1;
    keys.insert(key, next);
    return next;
}

VerseFonts::Face VerseFonts::face(double size, int weight, bool italic) const
{
    Face made{.font = verseFont(_style.family, size, weight, italic)};
    made.key = keyFor(made.font);
    return made;
}

// At size 20 the small capitals come out at 16 and the number at 14. The DPI is noted alongside so
// that shared() can tell when these sizes no longer fit the screen.
VerseFonts::VerseFonts(const VerseTextStyle &style) : _style(style), _dpi(logicalDpi())
{
    const int heavy = quotationFontWeight(style.weight);
    _body = face(style.size, style.weight);
    _quotation = face(style.size, heavy);
    _omitted = face(style.size, style.weight, true);
    _small = face(style.size * kSmallCapsShare, style.weight);
    _smallQuotation = face(style.size * kSmallCapsShare, heavy);
    _number = face(style.size * kNumberShare, kNumberWeight);
    _pilcrow = face(style.size, kNumberWeight);
}

std::shared_ptr<const VerseFonts> VerseFonts::shared(const VerseTextStyle &style)
{
    // A few styles are in use at once: the reader's, a second translation's, previews.
    constexpr qsizetype kKept = 8;
    static QList<std::shared_ptr<const VerseFonts>> recent;
    const double dpi = logicalDpi();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        if (recent.at(i)->_style == style && recent.at(i)->_dpi == dpi) {
            // Moving a hit to the front keeps the list in order of last use, so the set dropped
            // below is the one unused for longest. Holders of a dropped set keep it alive through
            // their own pointer.
            recent.move(i, 0);
            return recent.constFirst();
        }
    }
    recent.prepend(std::make_shared<const VerseFonts>(style));
    if (recent.size() > kKept)
        recent.removeLast();
    return recent.constFirst();
}

const VerseFonts::Face &VerseFonts::tokenFace(const VerseFlowItem &item) const
{
    // Omitted goes before quotation: a token that is both is set in the italic face at normal
    // weight.
    if (item.omitted)
        return _omitted;
    return item.quotation ? _quotation : _body;
}

const VerseFonts::Face &VerseFonts::smallFace(const VerseFlowItem &item) const
{
    // The omitted flag plays no part here, so small capitals stay upright in omitted words too.
    return item.quotation ? _smallQuotation : _small;
}

} // namespace lectorio
