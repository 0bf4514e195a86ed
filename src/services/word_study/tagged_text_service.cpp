#include "services/word_study/tagged_text_service.h"

#include <QList>

#include <algorithm>
#include <array>

namespace lectorio {
namespace {

bool isHebrewBlock(char32_t c) { return c >= 0x0590 && c <= 0x05FF; }
bool isGreekBlock(char32_t c) { return (c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF); }

bool keepsHebrew(char32_t c) { return (c >= 0x05D0 && c <= 0x05EA) || (c >= 0x05F0 && c <= 0x05F2); }

// The small base letter of an accented Greek letter by its decomposition, or 0.
char32_t decomposedGreekBase(char32_t c)
{
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
    if (decomposed.isEmpty())
        return 0;
    const char16_t first = decomposed.at(0).unicode();
    if (first >= 0x0391 && first <= 0x03A9 && first != 0x03A2)
        return char32_t(first + 0x20);
    if (first >= 0x03B1 && first <= 0x03C9)
        return first == 0x03C2 ? 0x03C3 : first;
    return 0;
}

// The accented letters' bases, worked out once: decomposing letter by letter
// dominated every comparison of Greek verses.
struct GreekBases {
    std::array<char16_t, 0x03CE - 0x0386 + 1> basic{};
    std::array<char16_t, 0x1FFC - 0x1F00 + 1> extended{};
    GreekBases()
    {
        for (char32_t c = 0x0386; c <= 0x03CE; ++c)
            basic[c - 0x0386] = char16_t(decomposedGreekBase(c));
        for (char32_t c = 0x1F00; c <= 0x1FFC; ++c)
            extended[c - 0x1F00] = char16_t(decomposedGreekBase(c));
    }
};

// The small base letter of a Greek letter, or 0 for anything to drop.
char32_t greekBase(char32_t c)
{
    if (c == 0x03F4)
        return 0x03B8;
    if (c >= 0x03B1 && c <= 0x03C9)
        return c == 0x03C2 ? 0x03C3 : c;
    static const GreekBases bases;
    if (c >= 0x0386 && c <= 0x03CE)
        return bases.basic[c - 0x0386];
    if (c >= 0x1F00 && c <= 0x1FFC)
        return bases.extended[c - 0x1F00];
    return 0;
}

} // namespace

bool TaggedTextService::hasAncientScript(QStringView text)
{
    // Both blocks lie in the basic plane, so UTF-16 units are read as they are: neither a
    // surrogate half nor the character of a pair is in them.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return isHebrewBlock(c.unicode()) || isGreekBlock(c.unicode()); });
}

QString TaggedTextService::normalizeAncient(QStringView text)
{
    // Both scripts lie in the basic plane, so UTF-16 units are read as they are: a surrogate
    // half belongs to neither and is dropped, as the whole character would be.
    const bool hebrew = std::any_of(text.begin(), text.end(), [](QChar c) { return isHebrewBlock(c.unicode()); });
    QString out;
    out.reserve(text.size());
    for (const QChar unit : text) {
        const char32_t c = unit.unicode();
        if (hebrew) {
            if (keepsHebrew(c))
                out.append(unit);
        } else if (const char32_t base = greekBase(c)) {
            out.append(QChar(char16_t(base)));
        }
    }
    return out;
}

} // namespace lectorio
