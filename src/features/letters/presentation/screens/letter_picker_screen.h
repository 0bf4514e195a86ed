#pragma once

// "/letters/pick": one letter on the device, chosen for the page that pushed
// the picker (a note, a verse). Search (350 ms), several traditions at once,
// the caller's prompt, letter cards paged by 25 and a preview of each
// letter's text; it pops with the chosen letter, or nothing on back.

#include "models/letters/letter_library.h"

#include <QPointer>
#include <QSet>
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

class LetterPickerScreen final : public QWidget {
    Q_OBJECT
public:
    using LibraryLoader = std::function<QCoro::Task<LetterLibrary>()>;

    static constexpr int kSearchDebounceMs = 350;

    // Without a loader: the letters on the device.
    LetterPickerScreen(QString subtitle, Router &router, LibraryLoader loader = {}, QWidget *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] const QString &query() const { return _query; }
    [[nodiscard]] QLineEdit *searchField() const { return _search; }
    [[nodiscard]] QTimer *debounceTimer() const { return _debounce; }
    [[nodiscard]] QTimer *pageTimer() const;
    [[nodiscard]] QScrollArea *list() const { return _scroll; }
    [[nodiscard]] QStringList shownLetterIds() const { return _shownIds; }
    [[nodiscard]] bool loadingRowShown() const;
    [[nodiscard]] bool traditionRowShown() const;
    [[nodiscard]] QString message() const { return _message; }

    void toggleTradition(const QString &tradition);
    // Pops the picker with the letter.
    void pick(const Letter &letter);
    QCoro::Task<> preview(Letter letter);

private:
    QCoro::Task<> reload();
    void rebuild();
    void rebuildList();

    QString _subtitle;
    QPointer<Router> _router;
    LibraryLoader _loader;
    LetterLibrary _library;
    bool _loading = true;
    int _loadGeneration = 0;
    QString _query;
    QSet<QString> _selectedTraditions;
    bool _picked = false;
    QStringList _shownIds;
    QString _message;

    QVBoxLayout *_column;
    QWidget *_searchRow;
    QLineEdit *_search;
    QVBoxLayout *_traditionHost;
    QWidget *_traditionRow = nullptr;
    QWidget *_prompt;
    QScrollArea *_scroll;
    QTimer *_debounce;
    LetterListPaging *_paging;
};

// Pushes the picker with the prompt and answers the chosen letter, or none.
[[nodiscard]] QCoro::Task<std::optional<Letter>> pickLetterOnDevice(QPointer<Router> router, QString subtitle);

} // namespace lectorio
