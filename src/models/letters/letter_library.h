#pragma once

#include "models/letters/letter.h"
#include "models/letters/letter_scripture_ref.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace lectorio {

// The letters available to the program.
struct LetterLibrary {
    QList<Letter> letters;
    QList<LetterScriptureRef> scriptureRefs;
    QHash<QString, QStringList> topics;  // letter id -> topic ids
    QHash<QString, QString> portraits;   // letter id -> author portrait path

    [[nodiscard]] std::optional<QString> portraitPathForLetter(const QString &letterId) const;
};

} // namespace lectorio
