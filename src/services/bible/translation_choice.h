#pragma once

#include <QString>

namespace lectorio {

// The translation whose text analyses read for a reader's translation: the
// catalogue's choice (the KJV or the BSB) when its text is on the device,
// else the reader's own when that is, else the KJV; so an analysis never
// waits on the network or reads a text that is not here.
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
