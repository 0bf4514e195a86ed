/*
 * Looks a step kind up in a fixed colour table and falls back to the theme's primary colour when
 * the kind has no entry.
 */
#include "features/devotional/presentation/widgets/devotional_step_tint.h"

#include "theme/app_colors.h"

#include <array>
#include <utility>

namespace lectorio {
namespace {

// Each value is ARGB with full alpha. The array length is spelled out, so adding a kind means
// raising it too.
constexpr std::array<std::pair<DevotionalStepKind, QRgb>, 11> kStepKindTints = {{
    {DevotionalStepKind::scripture, 0xFF1A4FB0},
    {DevotionalStepKind::topicQuiz, 0xFF0E6E73},
    {DevotionalStepKind::confession, 0xFF6B3FA0},
    {DevotionalStepKind::catechism, 0xFFC9962B},
    {DevotionalStepKind::wordStudy, 0xFF1E7A4D},
    {DevotionalStepKind::lexiconQuiz, 0xFF2E8B3A},
    {DevotionalStepKind::letter, 0xFF5B2A86},
    {DevotionalStepKind::hymn, 0xFFB3122B},
    {DevotionalStepKind::synthesis, 0xFF3B4FC4},
    {DevotionalStepKind::reflect, 0xFF8A5A1B},
    {DevotionalStepKind::practice, 0xFF4A5568},
}};

} // namespace

std::optional<QColor> devotionalStepTableTint(DevotionalStepKind kind)
{
    for (const auto &[tinted, colour] : kStepKindTints) {
        if (tinted == kind)
            return QColor::fromRgba(colour);
    }
    return std::nullopt;
}

// The fallback is asked for at every call and not stored, so it follows the primary colour of the
// moment.
QColor devotionalStepTint(DevotionalStepKind kind) { return devotionalStepTableTint(kind).value_or(AppColors::primary()); }

} // namespace lectorio
