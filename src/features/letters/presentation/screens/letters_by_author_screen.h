#pragma once

// "/letters/author/<slug>": one author's letters under a masthead about the
// author, with a debounced search, three sort orders, a count line and a
// list paged by 25. Offline the letters on the device, online the catalogue.

#include "features/letters/application/letters_by_author.h"
#include "models/catalog/letter_collection_catalog_entry.h"
#include "models/letters/letter_library.h"
#include "shared/widgets/buttons/outlined_run_button.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QLineEdit;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace lectorio {

class KitText;
class LetterListPaging;
class Router;

class LettersByAuthorScreen final : public QWidget {
    Q_OBJECT
public:
    using LibraryLoader = std::function<QCoro::Task<LetterLibrary>()>;

    static constexpr int kSearchDebounceMs = 500;

    // Without a loader: the offline or online library by the connection.
    LettersByAuthorScreen(QString authorSlug, Router &router, LibraryLoader loader = {}, QWidget *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] bool searching() const { return _searching; }
    [[nodiscard]] const QString &query() const { return _query; }
    [[nodiscard]] LettersByAuthorSort sortMode() const { return _sortMode; }
    [[nodiscard]] const QList<Letter> &authorLetters() const { return _authorLetters; }
    [[nodiscard]] QLineEdit *searchField() const { return _search; }
    [[nodiscard]] QTimer *debounceTimer() const { return _debounce; }
    [[nodiscard]] QTimer *pageTimer() const;
    [[nodiscard]] QScrollArea *list() const { return _scroll; }
    // The ids of the rows shown, in order.
    [[nodiscard]] QStringList shownLetterIds() const { return _shownIds; }
    [[nodiscard]] bool loadingRowShown() const;
    // The count line, or the page's message when it shows one instead of the letters.
    [[nodiscard]] QString countLine() const;
    [[nodiscard]] QString message() const { return _message; }
    // The button that downloads the collection the page's link names, while it is offered.
    [[nodiscard]] QWidget *downloadOffer() const { return _offer; }

    void setSortMode(LettersByAuthorSort mode);

private:
    QCoro::Task<> load();
    void buildAuthorPage();
    void showMessage(const QString &text);
    // Where the letters of a collection not yet installed would be: its download.
    void showDownloadOffer(const LetterCollectionCatalogEntry &entry, const QString &failure = {});
    QCoro::Task<> downloadOffered(LetterCollectionCatalogEntry entry);
    void swapPage(QWidget *page);
    void onSearchChanged();
    void rebuildList();
    void rebuildSortToggle();

    QString _slug;
    QPointer<Router> _router;
    LibraryLoader _loader;
    LetterLibrary _library;
    QList<Letter> _authorLetters;
    // The installed collection's author when the page shows a collection's letters.
    QString _heading;
    std::optional<QString> _portrait;
    QColor _accent;
    bool _loading = true;
    QString _query;
    LettersByAuthorSort _sortMode = LettersByAuthorSort::letterNumber;
    bool _searching = false;
    QStringList _shownIds;
    QString _message;
    QPointer<OutlinedRunButton> _offer;
    QPointer<RunProgressBar> _offerBar;

    QVBoxLayout *_column;
    QWidget *_page = nullptr;
    QVBoxLayout *_toggleHost = nullptr;
    QWidget *_sortToggle = nullptr;
    KitText *_count = nullptr;
    QLineEdit *_search = nullptr;
    QScrollArea *_scroll = nullptr;
    QTimer *_debounce;
    LetterListPaging *_paging = nullptr;
};

} // namespace lectorio
