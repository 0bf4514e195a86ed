/*
 * Shows one letter's text or narration as a single square button whose face follows the two
 * download stores and the connectivity store. A change signal from one of them runs refresh(),
 * which chooses between spinner, saved mark, download outline and nothing from _busy, isSaved()
 * and the online state. A press starts _download or _remove as a detached coroutine; both hold the
 * widget through a QPointer and copy what they need before they first wait. _download sets and
 * clears _busy and refreshes itself, while _remove leaves the face to the next change signal.
 */
#include "features/letters/presentation/widgets/letter_download_button.h"

#include "services/letters/downloads/downloaded_letter_audio_store.h"
#include "services/letters/downloads/downloaded_letters_store.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/loading_ring.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QDateTime>
#include <QDebug>
#include <QStackedLayout>

namespace lectorio {
namespace {

constexpr double kLetterButtonIconSize = 22;
constexpr double kSpinnerSide = 18;
constexpr double kSpinnerStroke = 2.4;

const char *const kNoNarrationMessage = "No narration has been recorded for this letter.";

} // namespace

LetterDownloadButton::LetterDownloadButton(QString letterId, LetterDownloadPart part, ConnectivityStore &connectivity,
                                           QWidget *parent)
    : QWidget(parent), _letterId(std::move(letterId)), _part(part), _connectivity(&connectivity),
      _button(new PaintedIconButton(QSize(kSide, kSide), PaintedIconLook{}, [this] { press(); }, this)),
      _spinner(new LoadingRing(this, kSpinnerSide, kSpinnerStroke))
{
    setObjectName(QStringLiteral("LetterDownload:%1:%2")
                      .arg(_part == LetterDownloadPart::text ? QStringLiteral("text") : QStringLiteral("audio"), _letterId));
    setFixedSize(kSide, kSide);
    // Spinner and button share one stack, so swapping them keeps the square's size and place in
    // the row around it.
    auto *stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(_button);
    stack->addWidget(_spinner);
    DownloadedLettersStore &texts = DownloadedLettersStore::instance();
    DownloadedLetterAudioStore &audio = DownloadedLetterAudioStore::instance();
    connect(&texts, &DownloadedLetterSource::changed, this, &LetterDownloadButton::refresh);
    connect(&audio, &DownloadedLetterAudioStore::changed, this, &LetterDownloadButton::refresh);
    connect(&connectivity, &ConnectivityStore::changed, this, &LetterDownloadButton::refresh);
    // Both stores load in the background. The refresh() below draws what is known now, and their
    // changed signals correct the face later.
    startDetached(texts.initialize());
    startDetached(audio.initialize());
    refresh();
}

// The two stores use different keys: text is looked up by the letter id, narration by the body id
// that the download service gives for that letter.
bool LetterDownloadButton::isSaved() const
{
    if (_part == LetterDownloadPart::text)
        return DownloadedLettersStore::instance().isDownloaded(_letterId);
    return DownloadedLetterAudioStore::instance().isDownloaded(LetterDownloadService::instance().bodyIdFor(_letterId));
}

// refresh() leaves the button's look and tooltip untouched while busy or hidden, so the flags are
// tested first; otherwise the last face would be reported as the current one.
QString LetterDownloadButton::iconName() const { return _busy || !_shown ? QString() : _button->look().icon; }

QString LetterDownloadButton::tip() const { return _busy || !_shown ? QString() : _button->toolTip(); }

void LetterDownloadButton::refresh()
{
    // The constructor installs a QStackedLayout and nothing replaces it, which the static_cast
    // relies on.
    auto *stack = static_cast<QStackedLayout *>(layout());
    // A saved part stays visible offline so that it can still be removed; an unsaved one needs a
    // connection. A connectivity store that has been destroyed counts as offline.
    _shown = _busy || isSaved() || (_connectivity && _connectivity->isOnline());
    setVisible(_shown);
    // Busy is tested before saved, so a store signal that arrives in the middle of a download
    // keeps the spinner until _download clears the flag.
    if (_busy) {
        stack->setCurrentWidget(_spinner);
        return;
    }
    stack->setCurrentWidget(_button);
    const bool text = _part == LetterDownloadPart::text;
    if (isSaved()) {
        _button->setLook(PaintedIconLook{.icon = text ? QStringLiteral("check_circle") : QStringLiteral("headphones"),
                                         .iconSize = kLetterButtonIconSize,
                                         .iconColour = AppColors::primary()});
        _button->setTip(text ? QStringLiteral("Text downloaded · tap to remove")
                             : QStringLiteral("Narration downloaded · tap to remove"));
        return;
    }
    if (!_shown)
        return;
    _button->setLook(PaintedIconLook{.icon = text ? QStringLiteral("arrow_circle_down_outlined")
                                                  : QStringLiteral("headphones_outlined"),
                                     .iconSize = kLetterButtonIconSize,
                                     .iconColour = AppColors::textMuted()});
    _button->setTip(text ? QStringLiteral("Download text for offline") : QStringLiteral("Download narration"));
}

// A press while busy is dropped, so a second download cannot start over the first. Removing needs
// no connection; downloading checks it again here.
void LetterDownloadButton::press()
{
    if (_busy)
        return;
    if (isSaved())
        startDetached(_remove(this));
    else if (_connectivity && _connectivity->isOnline())
        startDetached(_download(this));
}

// Static, with a QPointer instead of this, because the widget can be destroyed while the download
// is awaited. The download itself goes on with the copied id and part.
QCoro::Task<> LetterDownloadButton::_download(QPointer<LetterDownloadButton> self)
{
    // Set before the first co_await, so a press that comes during the wait already finds the
    // button busy.
    self->_busy = true;
    self->refresh();
    const QString letterId = self->_letterId;
    const LetterDownloadPart part = self->_part;
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    bool narrationMissing = false;
    // The task runs detached, so a failure has to end here. If it escaped, the lines that clear
    // _busy would be skipped and the spinner would stay.
    try {
        if (part == LetterDownloadPart::audio)
            narrationMissing = !co_await LetterDownloadService::instance().downloadAudio(letterId, nowMs);
        else
            (void)co_await LetterDownloadService::instance().downloadText(letterId, nowMs);
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[LetterDownload] %1 not saved: %2")
                                    .arg(letterId, describeException(std::current_exception()));
        narrationMissing = part == LetterDownloadPart::audio;
    }
    // The widget may have gone during the wait; no member may be touched before this test.
    if (!self)
        co_return;
    self->_busy = false;
    self->refresh();
    if (narrationMissing)
        startDetached(showSnackBar(self.get(), QString::fromUtf8(kNoNarrationMessage)));
}

QCoro::Task<> LetterDownloadButton::_remove(QPointer<LetterDownloadButton> self)
{
    const bool text = self->_part == LetterDownloadPart::text;
    const QString letterId = self->_letterId;
    const QString body = text ? QStringLiteral("This letter will no longer be available offline. You can download it again anytime.")
                              : QStringLiteral("The narration will be removed. The letter stays readable offline, and you "
                                               "can download the audio again anytime.");
    // The answer is an index into this list: Cancel is 0 and Remove is 1. Changing the order means
    // changing the comparison below.
    QList<AlertAction> actions;
    actions.push_back(AlertAction{QStringLiteral("Cancel")});
    actions.push_back(AlertAction{QStringLiteral("Remove"), AlertAction::Tone::emphasised});
    const std::optional<int> answer =
        co_await showAlertDialog(self.get(), QStringLiteral("Remove download?"), body, std::move(actions));
    // An empty optional also compares unequal to 1, so a dialog that returns no choice removes
    // nothing.
    if (answer != 1)
        co_return;
    // From here on only the local copies are used, so the removal finishes even if the widget was
    // destroyed while the dialog was open.
    try {
        if (text)
            co_await LetterDownloadService::instance().deleteText(letterId);
        else
            co_await LetterDownloadService::instance().deleteAudio(letterId);
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[LetterDownload] %1 not removed: %2")
                                    .arg(letterId, describeException(std::current_exception()));
    }
}

} // namespace lectorio
