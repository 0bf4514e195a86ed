/*
 * Offers to download a whole category, shows how far the run has come and reports what failed. The
 * controller holds the state of the run; refresh() reads it again on each change and sets the
 * button and bar to match. A press starts the coroutine _confirmThenRun, which may ask first, then
 * awaits the run and the caller's onDone, and last shows any failure. The coroutine can outlive
 * the button, so it checks its pointers again after waiting.
 */
#include "shared/widgets/catalog/library_download_all_button.h"

#include "shared/widgets/buttons/outlined_run_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"

#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

LibraryDownloadAllButton::LibraryDownloadAllButton(LibraryBulkInstallController &controller, LibraryCategory category,
                                                   int count, QString noun, std::optional<qint64> totalBytes,
                                                   std::function<QCoro::Task<>()> onDone, QWidget *parent)
    : QWidget(parent), _controller(&controller), _category(category), _count(count), _noun(std::move(noun)),
      _totalBytes(totalBytes), _onDone(std::move(onDone)), _button(new OutlinedRunButton([this] { press(); }, this)),
      _bar(new RunProgressBar(4, this))
{
    setObjectName(QStringLiteral("LibraryDownloadAll"));
    auto *layout = flushColumn(this, 8);
    layout->addWidget(_button);
    layout->addWidget(_bar);
    connect(&controller, &LibraryBulkInstallController::changed, this, &LibraryDownloadAllButton::refresh);
    refresh();
}

// Unknown sizes are left out, so the sum can be lower than the real total: 100, unknown and 50
// give 150. It is empty when no size is known, which differs from a known sum of 0.
std::optional<qint64> LibraryDownloadAllButton::sumBytes(const QList<std::optional<qint64>> &sizes)
{
    std::optional<qint64> sum;
    for (const std::optional<qint64> &size : sizes)
        if (size)
            sum = sum.value_or(0) + *size;
    return sum;
}

// Units step by 1024. Gigabytes keep one decimal and the others are rounded: 1'610'612'736 gives
// "1.5 GB" and 524'288 gives "512 KB". Unknown, zero and negative sizes give an empty string,
// which the callers take as a sign to leave the size out.
QString LibraryDownloadAllButton::formatBytes(std::optional<qint64> bytes)
{
    if (!bytes || *bytes <= 0)
        return {};
    if (*bytes >= 1'073'741'824)
        return QString::number(double(*bytes) / 1'073'741'824, 'f', 1) + QStringLiteral(" GB");
    if (*bytes < 1'048'576)
        return QString::number(std::llround(double(*bytes) / 1024)) + QStringLiteral(" KB");
    return QString::number(std::llround(double(*bytes) / 1'048'576)) + QStringLiteral(" MB");
}

// True also means that _controller is not null; barValue() and refresh() use it without a check of
// their own after this.
bool LibraryDownloadAllButton::isDownloading() const
{
    return _controller && _controller->stateOf(_category) == BulkInstallState::downloading;
}

QString LibraryDownloadAllButton::idleLabel() const
{
    const QString size = formatBytes(_totalBytes);
    if (size.isEmpty())
        return QStringLiteral("Download all (%1)").arg(_count);
    return QStringLiteral("Download all (%1 · %2)").arg(_count).arg(size);
}

// Goes by _shown and not by isVisible(), so it also answers before the parent is on screen.
QString LibraryDownloadAllButton::label() const
{
    return _shown ? _button->label() : QString();
}

// Empty when nothing runs, and also while the total is still 0 and there is no fraction to show.
std::optional<double> LibraryDownloadAllButton::barValue() const
{
    if (!isDownloading() || _controller->totalOf(_category) == 0)
        return std::nullopt;
    return _controller->progressOf(_category);
}

void LibraryDownloadAllButton::refresh()
{
    const bool downloading = isDownloading();
    // A run keeps the widget shown even if the count is 0.
    _shown = downloading || _count > 0;
    // Shown in its place only: a widget shown before it has a parent is a window of its own,
    // and takes the keys. Laid out unhidden, it shows with its parent.
    if (!_shown) {
        hide();
        return;
    }
    if (parentWidget())
        show();
    _bar->setVisible(downloading);
    if (!downloading) {
        _button->setFace(QStringLiteral("download_for_offline"), idleLabel(), true);
        return;
    }
    // The run can be under way before its total is known; the label then goes without numbers.
    const int total = _controller->totalOf(_category);
    _button->setFace(QStringLiteral("downloading"),
                     total < 1
                         ? QStringLiteral("Downloading…")
                         : QStringLiteral("Downloading %1 of %2…").arg(_controller->completedOf(_category)).arg(total),
                     false);
    _bar->setProgress(barValue());
}

QString LibraryDownloadAllButton::confirmTitle() const
{
    return QStringLiteral("Download all ") + _noun + QStringLiteral("?");
}

QString LibraryDownloadAllButton::confirmBody() const
{
    const QString size = formatBytes(_totalBytes);
    // This body is used when the total is unknown or above the limit, so the wording without a
    // size covers the unknown case.
    if (!size.isEmpty())
        return QStringLiteral("This downloads %1 %2 — about %3. Best done on Wi-Fi.").arg(_count).arg(_noun, size);
    return QStringLiteral("This downloads %1 %2 for offline use. It may take a while on a slow connection.")
        .arg(_count)
        .arg(_noun);
}

// A press during a run is ignored, so a second run cannot be started from here.
void LibraryDownloadAllButton::press()
{
    if (!isDownloading())
        startDetached(_confirmThenRun(this));
}

// `self` is passed by value, so the coroutine keeps its own QPointer, which turns null if the
// button is destroyed during a wait.
QCoro::Task<> LibraryDownloadAllButton::_confirmThenRun(QPointer<LibraryDownloadAllButton> self)
{
    // An unknown total asks as well; a total of exactly kAskAbove does not.
    if (!self->_totalBytes || *self->_totalBytes > kAskAbove) {
        const QList<AlertAction> actions{{QStringLiteral("Cancel")},
                                         {QStringLiteral("Download"), AlertAction::Tone::primary}};
        const std::optional<int> answer =
            co_await showAlertDialog(self.get(), self->confirmTitle(), self->confirmBody(), actions);
        // The answer is an index into `actions`: 0 is Cancel and 1 is Download. An empty answer
        // also differs from 1 and stops here. The button may have gone while the dialog was open,
        // so `self` is tested before it is used again.
        if (answer != 1 || !self)
            co_return;
    }
    // Everything needed later is copied out now, because `self` may be null once the run has been
    // awaited.
    QPointer<LibraryBulkInstallController> controller = self->_controller;
    const LibraryCategory category = self->_category;
    std::function<QCoro::Task<>()> onDone = self->_onDone;
    const QString noun = self->_noun;
    // The button may be rebuilt while the run goes on; the window says what failed.
    QPointer<QWidget> window = self->window();
    if (!controller)
        co_return;
    // Failures are not taken from this call but read from failureOf() further down, so onDone is
    // also called after a run in which some items failed.
    co_await controller->run(category);
    // The screen that gave the action may have closed meanwhile.
    if (onDone && self)
        co_await onDone();
    // The waits above may have outlasted both the controller and the window, so both are tested
    // again before the failure is read and shown.
    if (!controller || !window)
        co_return;
    if (const std::optional<BulkInstallFailure> failure = controller->failureOf(category))
        startDetached(showSnackBar(window, failureMessage(noun, *failure)));
}

// A known reason takes precedence over the free-text cause. With 2 failed of 5 tried, the noun
// "hymns" and the cause "Timed out.", the message is "2 of 5 hymns could not be downloaded: Timed
// out."
QString LibraryDownloadAllButton::failureMessage(const QString &noun, const BulkInstallFailure &failure)
{
    QString cause = failure.reason ? unavailableLabel(*failure.reason) : failure.cause.trimmed();
    // Closing full stops are removed because the line below adds one; without a cause that full
    // stop is all that follows the sentence.
    while (cause.endsWith(QLatin1Char('.')))
        cause.chop(1);
    const QString why = cause.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + cause + QLatin1Char('.');
    // Nothing was tried, so counts would read "0 of 0"; the message names just the noun and the
    // cause.
    if (failure.tried < 1)
        return QStringLiteral("Couldn't download the ") + noun + why;
    return QStringLiteral("%1 of %2 %3 could not be downloaded").arg(failure.failed).arg(failure.tried).arg(noun) + why;
}

} // namespace lectorio
