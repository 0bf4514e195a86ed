#pragma once

#include <QString>

namespace lectorio {

// The translation whose text AI analyses read for a reader's translation.
[[nodiscard]] QString resolveAnalysisTranslation(const QString &id);
// Only "kjv" and "bsb" may be sent to the AI functions.
[[nodiscard]] bool isAiEligibleTranslation(const QString &id);
// Always "kjv" or "bsb".
[[nodiscard]] QString resolveAiTranslation(const QString &id);
// The translation whose words are aligned with the original language.
[[nodiscard]] QString resolveWordStudySource(const QString &id);
// False only for a catalogue entry in Spanish; unknown ids have word study.
[[nodiscard]] bool hasWordStudy(const QString &id);

} // namespace lectorio
