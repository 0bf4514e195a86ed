#pragma once

// The page a hymn or letter picker shares: a header, a debounced search, a
// row of filters the picker may fill, the caller's prompt and the matching
// cards 25 at a time; the first tap pops the page with its value. The picker
// gives its library's loading, matching and cards.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <utility>

class QLineEdit;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace lectorio {

class LetterListPaging;
class Router;

class LibraryPickerScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSearchDebounceMs = 350;

    struct Texts {
        QString title;
        QString searchHint;
        // "HymnPicker": the object names' stem.
        QString name;
        QString nothingInstalled;
        QString noMatch;
    };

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

protected:
    LibraryPickerScreen(Texts texts, QString subtitle, Router &router, QWidget *parent);

    // Loads the library into the picker's slot; a failed load reads as
    // nothing installed, and a load overtaken by a later one is dropped.
    template <typename Library>
    QCoro::Task<> reloadInto(Library &slot, std::function<QCoro::Task<Library>()> loader)
    {
        QPointer<LibraryPickerScreen> self(this);
        const int generation = ++_loadGeneration;
        Library library;
        try {
            QCoro::Task<Library> loading = loader();
            library = co_await std::move(loading);
        } catch (...) {
            library = {};
        }
        if (!self || generation != _loadGeneration)
            co_return;
        slot = std::move(library);
        _loading = false;
        restartPaging();
        rebuild();
    }

    void rebuild();
    void rebuildList();
    void restartPaging();
    // Pops the page with the value, once however fast the taps.
    void pickValue(const QVariant &value);

    [[nodiscard]] bool loaded() const { return !_loading; }
    [[nodiscard]] QVBoxLayout *filtersHost() const { return _filtersHost; }

    [[nodiscard]] virtual bool libraryEmpty() const = 0;
    // Matches the library against the query and filters; the count.
    virtual int match() = 0;
    // The card of the index-th match and its id.
    [[nodiscard]] virtual std::pair<QWidget *, QString> matchCard(int index) = 0;
    // Rebuilds the filter row after a load or a change of filters.
    virtual void rebuildFilters() {}

private:
    Texts _texts;
    QString _subtitle;
    QPointer<Router> _router;
    QWidget *_searchRow;
    QLineEdit *_search = nullptr;
    QVBoxLayout *_filtersHost = nullptr;
    QWidget *_prompt = nullptr;
    QScrollArea *_scroll;
    QTimer *_debounce;
    LetterListPaging *_paging;
    QString _query;
    QStringList _shownIds;
    QString _message;
    bool _loading = true;
    bool _picked = false;
    int _loadGeneration = 0;
};

} // namespace lectorio
