#pragma once

// What the Editions and Witness map cards watch: the book's term scan and
// the comparison of the chapter's verses. The comparison is asked of the
// providers once per key, since asking again reads an incomplete one anew.

#include "services/insights/book_term_scan.h"
#include "features/insights/application/edition_witnesses.h"
#include "utils/memo_cell.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace lectorio {

class InsightsProviders;

class EditionCardWatch final {
public:
    // changed runs, in the owner's context, whenever a watched cell changes.
    EditionCardWatch(InsightsProviders &providers, QObject *owner, std::function<void()> changed);
    [[nodiscard]] InsightsProviders &providers() const { return _providers; }
    ~EditionCardWatch() { stop(); }
    EditionCardWatch(const EditionCardWatch &) = delete;
    EditionCardWatch &operator=(const EditionCardWatch &) = delete;

    // Stops following the cells until they are asked for again.
    void stop();
    [[nodiscard]] MemoCell<BookTermScan> &scan(const QString &bookId);
    [[nodiscard]] MemoCell<EditionWitnesses> &witnesses(const QString &bookId, int chapter,
                                                        const QString &translationId, const QList<int> &verses);

private:
    InsightsProviders &_providers;
    QObject *_owner;
    std::function<void()> _changed;
    QPointer<MemoCell<EditionWitnesses>> _witnesses;
    QString _witnessesKey;
    QMetaObject::Connection _scanWatch;
    QMetaObject::Connection _witnessesWatch;
};

} // namespace lectorio
