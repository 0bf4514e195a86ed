#pragma once

#include "services/lexicon/parsed_morphology.h"

#include <QString>
#include <QStringView>

namespace lectorio {

// Reads the morphology codes of the tagged Greek and Hebrew text. Pure; an
// unreadable code gives part of speech `other`.
class MorphologyDecoder final {
public:
    MorphologyDecoder() = delete;

    [[nodiscard]] static ParsedMorphology decode(const QString &code);
    // A Hebrew or Aramaic code whose content segment begins with "Nc".
    [[nodiscard]] static bool isHebrewCommonNoun(QStringView code);
};

} // namespace lectorio
