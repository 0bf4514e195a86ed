#pragma once

// "/letters/pick": one letter on the device, chosen for the page that pushed
// the picker (a note, a verse). Search (350 ms), several traditions at once,
// the caller's prompt, letter cards paged by 25 and a preview of each
// letter's text; it pops with the chosen letter, or nothing on back.

#include "features/letters/presentation/screens/library_picker_screen.h"
#include "models/letters/letter_library.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QTimer;

namespace lectorio {

class Router;

class LetterPickerScreen final : public LibraryPickerScreen {
    Q_OBJECT
public:
    using LibraryLoader = std::function<QCoro::Task<LetterLibrary>()>;

    // Without a loader: the letters on the device.
    LetterPickerScreen(QString subtitle, Router &router, LibraryLoader loader = {}, QWidget *parent = nullptr);

    [[nodiscard]] QTimer *debounceTimer() const { return searchTimer(); }
    [[nodiscard]] QStringList shownLetterIds() const { return shownIds(); }
    [[nodiscard]] bool traditionRowShown() const;

    void toggleTradition(const QString &tradition);
    // Pops the picker with the letter.
    void pick(const Letter &letter);
    QCoro::Task<> preview(Letter letter);

private:
    [[nodiscard]] bool libraryEmpty() const override { return _library.letters.isEmpty(); }
    int match() override;
    [[nodiscard]] std::pair<QWidget *, QString> matchCard(int index) override;
    void rebuildFilters() override;

    LibraryLoader _loader;
    LetterLibrary _library;
    QSet<QString> _selectedTraditions;
    QList<Letter> _matching;
    QWidget *_traditionRow = nullptr;
};

// Pushes the picker with the prompt and answers the chosen letter, or none.
[[nodiscard]] QCoro::Task<std::optional<Letter>> pickLetterOnDevice(QPointer<Router> router, QString subtitle);

} // namespace lectorio
