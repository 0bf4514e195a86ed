#pragma once

// Which downloadable translations the backend actually hosts: the app's list
// names every translation that could be offered, a server may hold fewer.

#include "constants/bible_translations.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// True when the translation's index can be read, from the device or the server.
using TranslationIndexCheck = std::function<QCoro::Task<bool>(QString translationId)>;

// The index through `RemoteBibleService`: true when read, false when the
// server refused it (a status below 500), none when no answer came.
QCoro::Task<std::optional<bool>> serverHoldsTranslationIndex(QString translationId);

// The program's check: the index through `RemoteBibleService`.
[[nodiscard]] TranslationIndexCheck remoteTranslationIndexCheck();

// The downloadable translations, in list order, whose index the check reads;
// every check runs at once.
QCoro::Task<QList<BibleTranslation>> hostedBibleTranslations(TranslationIndexCheck check = remoteTranslationIndexCheck());

} // namespace lectorio
