#pragma once

// "Download all" of a catalogue screen: installs every entry of its category
// the device lacks through the app-wide bulk installer, asking first when the
// download is large or of unknown size, and follows that installer's run
// wherever it was started.

#include "services/library/starter_kit/library_bulk_install_controller.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class OutlinedRunButton;
class RunProgressBar;

class LibraryDownloadAllButton final : public QWidget {
    Q_OBJECT
public:
    // Downloads up to this size start without a question.
    static constexpr qint64 kAskAbove = 26'214'400;

    LibraryDownloadAllButton(LibraryBulkInstallController &controller, LibraryCategory category, int count,
                             QString noun, std::optional<qint64> totalBytes, std::function<QCoro::Task<>()> onDone = {},
                             QWidget *parent = nullptr);

    // The sum of the sizes given; none when none is given.
    [[nodiscard]] static std::optional<qint64> sumBytes(const QList<std::optional<qint64>> &sizes);
    // Units of 1024: "1.0 GB", "1024 KB", "5 MB"; empty for none or 0.
    [[nodiscard]] static QString formatBytes(std::optional<qint64> bytes);

    [[nodiscard]] QString label() const;
    [[nodiscard]] bool isDownloading() const;
    [[nodiscard]] bool isShown() const { return _shown; }
    [[nodiscard]] std::optional<double> barValue() const;
    [[nodiscard]] QString confirmTitle() const;
    [[nodiscard]] QString confirmBody() const;
    // What the user reads when a run did not install everything it tried.
    [[nodiscard]] static QString failureMessage(const QString &noun, const BulkInstallFailure &failure);
    // Asks when it must, then runs the category.
    void press();

private:
    void refresh();
    [[nodiscard]] QString idleLabel() const;
    static QCoro::Task<> _confirmThenRun(QPointer<LibraryDownloadAllButton> self);

    QPointer<LibraryBulkInstallController> _controller;
    LibraryCategory _category;
    int _count;
    QString _noun;
    std::optional<qint64> _totalBytes;
    std::function<QCoro::Task<>()> _onDone;
    bool _shown = false;
    OutlinedRunButton *_button;
    RunProgressBar *_bar;
};

} // namespace lectorio
