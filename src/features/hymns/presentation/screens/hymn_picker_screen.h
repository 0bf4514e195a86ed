#pragma once

// One hymn of the installed hymnals, chosen for the page that pushed the
// picker: a search over title, author and first line, 25 cards at a time.
// Leaving without a choice returns nothing.

#include "models/hymns/hymn.h"
#include "models/hymns/hymn_library.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLineEdit;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace lectorio {

class LetterListPaging;
class Router;

// The hymns whose title, author or first line holds the query (any case), in library order; all for an empty query.
[[nodiscard]] QList<Hymn> hymnPickerMatches(const QList<Hymn> &hymns, const QString &query);

class HymnPickerScreen final : public QWidget {
    Q_OBJECT
public:
    using LibraryLoader = std::function<QCoro::Task<HymnLibrary>()>;
    static constexpr int kSearchDebounceMs = 350;

    // Without a loader the installed hymnals' library.
    HymnPickerScreen(QString subtitle, Router &router, LibraryLoader loader = {}, QWidget *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] const QString &query() const { return _query; }
    [[nodiscard]] const QStringList &shownIds() const { return _shownIds; }
    [[nodiscard]] bool loadingRowShown() const;
    [[nodiscard]] bool searchShown() const;
    [[nodiscard]] const QString &message() const { return _message; }
    [[nodiscard]] QLineEdit *searchField() const { return _search; }
    [[nodiscard]] QScrollArea *list() const { return _scroll; }
    [[nodiscard]] QTimer *searchTimer() const { return _debounce; }
    [[nodiscard]] QTimer *pageTimer() const;
    void pick(const Hymn &hymn);

private:
    QCoro::Task<> reload();
    void rebuild();
    void rebuildList();

    QString _subtitle;
    QPointer<Router> _router;
    LibraryLoader _loader;
    QWidget *_searchRow;
    QWidget *_prompt;
    QLineEdit *_search = nullptr;
    QScrollArea *_scroll;
    QTimer *_debounce;
    LetterListPaging *_paging;
    HymnLibrary _library;
    QString _query;
    QStringList _shownIds;
    QString _message;
    bool _loading = true;
    bool _picked = false;
    int _loadGeneration = 0;
};

// Pushes the picker; the tapped hymn, or none when the page was left otherwise.
[[nodiscard]] QCoro::Task<std::optional<Hymn>> pickHymnFromLibrary(QPointer<Router> router, QString subtitle);

} // namespace lectorio
