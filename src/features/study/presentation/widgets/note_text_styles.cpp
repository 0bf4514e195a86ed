/*
 * Turns a note's JSON attributes into the Qt character and block formats its text is laid out
 * with. The header level is worked out once from the line attributes and then picks size, weight,
 * spacing and margins, so a line looks consistent only when both formats are built from the same
 * line attributes. A header or colour of the wrong type or range is ignored rather than reported,
 * and the text keeps its plain look.
 */
#include "features/study/presentation/widgets/note_text_styles.h"

#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace lectorio {

QFont noteFont(const NoteTextStyles &styles, double pixelSize, std::optional<int> weight)
{
    const int chosen = weight.value_or(styles.fontWeight);
    return applyReadingFont(styles.fontFamily, kitFont(pixelSize, chosen), chosen);
}

int noteHeaderLevel(const Json &lineAttributes)
{
    // Anything but an object goes straight to end(), so a null line counts as a plain paragraph. A
    // header of 4, or 2.0 stored as a float, also gives 0.
    const auto header = lineAttributes.is_object() ? lineAttributes.find("header") : lineAttributes.end();
    if (header == lineAttributes.end() || !header->is_number_integer())
        return 0;
    const int level = header->get<int>();
    return level >= 1 && level <= 3 ? level : 0;
}

std::optional<QColor> noteColor(const Json &value)
{
    if (!value.is_string())
        return std::nullopt;
    const QString text = json::toQString(value);
    // QColor would also take names such as "red" and longer hex forms with alpha; the length check
    // keeps those out. "#12g" passes it but fails isValid below.
    if (!text.startsWith(QLatin1Char('#')) || (text.size() != 7 && text.size() != 4))
        return std::nullopt;
    QColor colour(text);
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

namespace {

// Indexed by header level, with 0 for the paragraph; noteHeaderLevel returns only 0 to 3, which
// keeps the index in bounds.
constexpr double kNoteHeaderSizes[] = {kNoteParagraphSize, 24, 20, 17.5};

// Absent, null and false are off; every other value is on, even 0 or an empty string.
bool flagOn(const Json &attributes, const char *name)
{
    const auto it = attributes.find(name);
    return it != attributes.end() && !it->is_null() && !(it->is_boolean() && !it->get<bool>());
}

} // namespace

QTextCharFormat noteCharFormat(const Json &inlineAttributes, const Json &lineAttributes, const NoteTextStyles &styles)
{
    const Json attributes = inlineAttributes.is_object() ? inlineAttributes : Json::object();
    const int header = noteHeaderLevel(lineAttributes);
    static constexpr int kNoteHeaderWeights[] = {0, 800, 700, 700};
    QTextCharFormat format;
    // Must come before the italic, weight and underline setters, since setFont writes all font
    // properties and would undo them.
    format.setFont(noteFont(styles, kNoteHeaderSizes[header], header ? std::optional<int>(kNoteHeaderWeights[header]) : std::nullopt));
    QColor foreground = AppColors::text();
    const bool quote = lineAttributes.is_object() && flagOn(lineAttributes, "blockquote");
    if (quote) {
        foreground = AppColors::textSecondary();
        format.setFontItalic(true);
    }
    // Headers already weigh 700 or 800, so bold goes to 900 there to stay visible.
    if (flagOn(attributes, "bold"))
        format.setFontWeight(header ? 900 : QFont::Bold);
    if (flagOn(attributes, "italic"))
        format.setFontItalic(true);
    if (flagOn(attributes, "underline"))
        format.setFontUnderline(true);
    if (flagOn(attributes, "strike"))
        format.setFontStrikeOut(true);
    if (const auto colour = attributes.find("color"); colour != attributes.end())
        if (auto value = noteColor(*colour))
            foreground = *value;
    if (const auto background = attributes.find("background"); background != attributes.end())
        if (auto value = noteColor(*background))
            format.setBackground(*value);
    if (const auto link = attributes.find("link"); link != attributes.end() && link->is_string()) {
        // Drawn as a link only: an address in a note is never followed from the editor.
        format.setAnchor(true);
        format.setAnchorHref(json::toQString(*link));
        format.setFontUnderline(true);
        // The link colour gives way whenever the run has a color key; the underline stays either
        // way.
        if (attributes.find("color") == attributes.end())
            foreground = AppColors::primary();
    }
    format.setForeground(foreground);
    return format;
}

// Properties of base not set here survive. Margins are written even when 0, so a line that stops
// being a quote or header loses its old ones. Spacing under each line is 16 × 0.5 = 8 for a
// paragraph and 24 × 0.3 = 7.2 for a level 1 header.
QTextBlockFormat noteBlockFormat(QTextBlockFormat base, const Json &lineAttributes)
{
    const int header = noteHeaderLevel(lineAttributes);
    base.setHeadingLevel(header);
    // Line height 1.5 (1.3 for headers) as spacing added under each line, so
    // a line holding a card grows by the spacing only, not by half the card.
    base.setLineHeight(kNoteHeaderSizes[header] * (header ? 0.3 : 0.5), QTextBlockFormat::LineDistanceHeight);
    const bool quote = lineAttributes.is_object() && flagOn(lineAttributes, "blockquote");
    base.setLeftMargin(quote ? kNoteQuoteIndent : 0);
    const bool list = lineAttributes.is_object() && lineAttributes.contains("list");
    // Header wins over list: a level 2 header inside a list gets 8 above and 4 below, not 3 and 0.
    base.setTopMargin(header ? 8 : list ? 3 : 0);
    base.setBottomMargin(header ? 4 : list ? 0 : 2);
    return base;
}

} // namespace lectorio
