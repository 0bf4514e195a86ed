#pragma once

// The groups under which the translation lists show the catalogue.

#include "constants/bible_translations.h"

#include <QList>
#include <QString>

namespace lectorio {

struct TranslationGroup {
    QString title;
    QList<BibleTranslation> translations;
};

// The entry's own group, else by language: Spanish, Greek NT, Hebrew OT,
// Latin, and English for every other language.
[[nodiscard]] QString translationGroup(const BibleTranslation &translation);
// Groups in first-seen order, the six fixed ones first; input order kept inside a group.
[[nodiscard]] QList<TranslationGroup> groupTranslations(const QList<BibleTranslation> &translations);
// The readable catalogue, only the whole-canon texts when asked.
[[nodiscard]] QList<BibleTranslation> pickerTranslations(bool wholeCanonOnly);

} // namespace lectorio
