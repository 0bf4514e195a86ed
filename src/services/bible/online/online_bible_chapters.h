#pragma once

#include "models/bible/bible_verse_data.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// Chapters of online translations, fetched once each and kept for the run.
// A chapter that came back empty is not kept: the next request asks again.
class OnlineBibleChapters final {
public:
    // translationId is the catalogue id, onlineBibleId its id at the service.
    QCoro::Task<QList<BibleVerseData>> verses(QString translationId, QString onlineBibleId, QString bookId,
                                              int chapter);
    [[nodiscard]] std::optional<QList<BibleVerseData>> cached(const QString &translationId, const QString &bookId,
                                                              int chapter) const;

private:
    QHash<QString, QList<BibleVerseData>> _chapters;
};

} // namespace lectorio
