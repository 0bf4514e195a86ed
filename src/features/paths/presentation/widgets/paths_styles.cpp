/*
 * Small stateless functions that turn a path number, a tint or a question kind into the colour or
 * label shown for it; the panel and the accent both start from a tint that the caller passes in.
 */
#include "features/paths/presentation/widgets/paths_styles.h"

#include "theme/colour_blend.h"

#include <array>

namespace lectorio {

QColor pathTint(int number)
{
    static constexpr std::array<QRgb, 9> tints{0xFF1A4FB0, 0xFFB3122B, 0xFF1E7A4D, 0xFFC9962B, 0xFF6B3FA0,
                                               0xFF0E6E73, 0xFF3B4FC4, 0xFF8A5A1B, 0xFF5B2A86};
    // The second modulo keeps the slot in 0 to 8 for numbers below 1, as a C++ remainder takes the
    // sign of its left side: 10 gives 0, while 0 gives -1 and then 8.
    const int slot = ((number - 1) % 9 + 9) % 9;
    return QColor::fromRgba(tints[std::size_t(slot)]);
}

QColor pathPanel(const QColor &tint) { return lerpColor(QColor::fromRgba(0xFF0E0B1A), tint, 0.20); }

QColor pathAccentOnPanel(const QColor &tint) { return lerpColor(tint, Qt::white, 0.55); }

QString pathNumberLabel(int number) { return QStringLiteral("PATH ") + QString::number(number).rightJustified(2, QLatin1Char('0')); }

QString pathQuestionKindLabel(int kind)
{
    switch (kind) {
    case 0: return QStringLiteral("Catechism");
    case 1: return QStringLiteral("Topic quiz");
    case 2: return QStringLiteral("Lexicon");
    case 3: return QStringLiteral("Creed & Confession");
    default: return QStringLiteral("Interpretive Analysis");
    }
}

} // namespace lectorio
