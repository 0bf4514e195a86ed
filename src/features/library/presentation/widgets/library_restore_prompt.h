#pragma once

// The offer to download again what the account had installed: the sheet that
// offers, follows and reports the restore, and the prompt that opens it.

#include "features/library/application/library_restore_store.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class KitText;
class RunProgressBar;

// "1 item", "3 items".
[[nodiscard]] QString restoreItemCount(int count);
// Units of 1024 up to MB: "512 B", "1024 KB", "3.3 MB", "12 MB".
[[nodiscard]] QString restoreSizeText(qint64 bytes);

class LibraryRestoreSheet final : public QWidget {
    Q_OBJECT
public:
    // Opened on a restore under way, it follows that one.
    LibraryRestoreSheet(LibraryRestoreStore &store, RestorableLibrary library, std::function<void()> close,
                        QWidget *parent = nullptr);

    enum class Stage { offer, progress, done };
    [[nodiscard]] Stage stage() const;
    [[nodiscard]] QString bodyText() const;
    [[nodiscard]] std::optional<double> barValue() const;
    [[nodiscard]] QStringList actionLabels() const;
    [[nodiscard]] QWidget *action(const QString &label) const;

    [[nodiscard]] QString offerText() const;
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] QString doneText() const;

private:
    void rebuild();
    void startRestore();

    QPointer<LibraryRestoreStore> _store;
    RestorableLibrary _library;
    std::function<void()> _close;
    bool _following = false;
    QWidget *_body = nullptr;
    KitText *_text = nullptr;
    RunProgressBar *_bar = nullptr;
};

class LibraryRestorePrompt final {
public:
    enum class Outcome { shown, nothingToRestore, failed };

    // A restore under way shows its progress; else a fresh computation is
    // offered when it holds anything. Completes once the sheet has closed.
    static QCoro::Task<Outcome> maybeShow(QPointer<QWidget> context, QPointer<LibraryRestoreStore> store);
};

} // namespace lectorio
