#pragma once

// One hymn of the installed hymnals, chosen for the page that pushed the
// picker: a search over title, author and first line, 25 cards at a time.
// Leaving without a choice returns nothing.

#include "models/hymns/hymn.h"
#include "models/hymns/hymn_library.h"
#include "features/letters/presentation/screens/library_picker_screen.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class Router;

// The hymns whose title, author or first line holds the query (any case), in library order; all for an empty query.
[[nodiscard]] QList<Hymn> hymnPickerMatches(const QList<Hymn> &hymns, const QString &query);

class HymnPickerScreen final : public LibraryPickerScreen {
    Q_OBJECT
public:
    using LibraryLoader = std::function<QCoro::Task<HymnLibrary>()>;

    // Without a loader the installed hymnals' library.
    HymnPickerScreen(QString subtitle, Router &router, LibraryLoader loader = {}, QWidget *parent = nullptr);

    void pick(const Hymn &hymn);

private:
    [[nodiscard]] bool libraryEmpty() const override { return _library.hymns.isEmpty(); }
    int match() override;
    [[nodiscard]] std::pair<QWidget *, QString> matchCard(int index) override;

    LibraryLoader _loader;
    HymnLibrary _library;
    QList<Hymn> _matching;
};

// Pushes the picker; the tapped hymn, or none when the page was left otherwise.
[[nodiscard]] QCoro::Task<std::optional<Hymn>> pickHymnFromLibrary(QPointer<Router> router, QString subtitle);

} // namespace lectorio
