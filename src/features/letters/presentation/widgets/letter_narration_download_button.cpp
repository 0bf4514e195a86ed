/*
 * Offers to fetch the missing narration of the installed letters and shows the run's progress and
 * result. The widget holds no run state of its own: refresh() reads the install controller and the
 * audio store again whenever either signals a change or the installed count is set. A press asks
 * first and then runs the controller, whose state turns the same button and bar into a progress
 * display.
 */
#include "features/letters/presentation/widgets/letter_narration_download_button.h"

#include "services/letters/downloads/downloaded_letter_audio_store.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "shared/widgets/buttons/outlined_run_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QBoxLayout>

#include <algorithm>

namespace lectorio {

LetterNarrationDownloadButton::LetterNarrationDownloadButton(LetterNarrationInstallController &controller,
                                                             int installedLetters, QWidget *parent)
    : QWidget(parent), _controller(&controller), _installedLetters(installedLetters),
      _button(new OutlinedRunButton([this] { press(); }, this)), _bar(new RunProgressBar(4, this)),
      _outcome(new KitText(QString(), {.font = kitFont(13), .colour = &AppColors::textSecondary}, this))
{
    setObjectName(QStringLiteral("LetterNarrationDownload"));
    auto *layout = paddedColumn(this, QMargins(20, 0, 20, 12), 8);
    layout->addWidget(_button);
    layout->addWidget(_bar);
    layout->addWidget(_outcome);
    DownloadedLetterAudioStore &store = DownloadedLetterAudioStore::instance();
    connect(&store, &DownloadedLetterAudioStore::changed, this, &LetterNarrationDownloadButton::refresh);
    connect(&controller, &LetterNarrationInstallController::changed, this, &LetterNarrationDownloadButton::refresh);
    // The store loads in the background, so the count below may still change; its changed signal
    // brings the face up to date.
    startDetached(store.initialize());
    refresh();
}

void LetterNarrationDownloadButton::setInstalledLetters(int installedLetters)
{
    _installedLetters = installedLetters;
    refresh();
}

int LetterNarrationDownloadButton::missingLetters() const
{
    // With 10 letters installed and 4 records the result is 6; with 3 installed and 5 records it
    // is 0, not -2. The max() keeps the upper bound from falling below 0 for a negative installed
    // count, as std::clamp requires.
    return std::clamp(_installedLetters - DownloadedLetterAudioStore::instance().count(), 0, std::max(_installedLetters, 0));
}

bool LetterNarrationDownloadButton::isRunning() const
{
    // A destroyed controller reads as not running.
    return _controller && _controller->state() == BulkInstallState::downloading;
}

// A hidden button keeps its last text, so _shown is checked first.
QString LetterNarrationDownloadButton::label() const { return _shown ? _button->label() : QString(); }

// isVisible() also depends on the parents, so this stays empty until the widget itself is on
// screen.
QString LetterNarrationDownloadButton::outcome() const { return _outcome->isVisible() ? _outcome->text() : QString(); }

void LetterNarrationDownloadButton::refresh()
{
    const bool running = isRunning();
    // A run keeps the widget visible even once no letter is missing any more, so its progress does
    // not vanish before it ends.
    _shown = running || (_installedLetters > 0 && missingLetters() > 0);
    setVisible(_shown);
    if (!_shown)
        return;
    _bar->setVisible(running);
    const QString outcome = _controller ? _controller->outcome() : QString();
    _outcome->setText(outcome);
    _outcome->setVisible(!outcome.isEmpty());
    if (!running) {
        _button->setFace(QStringLiteral("headphones"),
                         QStringLiteral("Download narration (%1 letters)").arg(missingLetters()), true);
        return;
    }
    // Only a live controller can be running, so it needs no null test from here on.
    const int total = _controller->total();
    // Until the controller knows its total, the label leaves out the numbers and the bar gets no
    // value instead of a fraction. With 3 of 12 done it reads "3 of 12".
    _button->setFace(QStringLiteral("downloading"),
                     total < 1 ? QStringLiteral("Downloading narration…")
                               : QStringLiteral("Downloading narration — %1 of %2…").arg(_controller->completed()).arg(total),
                     false);
    _bar->setProgress(total > 0 ? std::optional<double>(_controller->progress()) : std::nullopt);
}

void LetterNarrationDownloadButton::press()
{
    if (!isRunning())
        startDetached(_confirmThenRun(this));
}

// The widget and the controller can each disappear while the dialog is open, so both are held
// through QPointers and tested again after the answer.
QCoro::Task<> LetterNarrationDownloadButton::_confirmThenRun(QPointer<LetterNarrationDownloadButton> self)
{
    QList<AlertAction> actions;
    actions.push_back(AlertAction{QStringLiteral("Cancel")});
    actions.push_back(AlertAction{QStringLiteral("Download"), AlertAction::Tone::emphasised});
    const std::optional<int> answer = co_await showAlertDialog(
        self.get(), QStringLiteral("Download narration?"),
        QStringLiteral("This fetches the spoken narration for every letter you have installed — several clips per "
                       "letter, so it is a much larger download than the text and is best done on Wi-Fi. You can leave "
                       "this screen; it keeps running, and stopping early keeps whatever has already downloaded."),
        std::move(actions));
    // Index 1 is Download in the list above; an empty answer is unequal to 1 and ends here like
    // Cancel.
    if (answer != 1 || !self || !self->_controller)
        co_return;
    // Nothing of the widget is used after this wait, so it may be destroyed while the run goes on.
    co_await self->_controller->run();
}

} // namespace lectorio
