/*
 * Runs the saving and removal of a council's documents behind a single button. status() asks
 * CouncilOfflinePackService afresh whenever it is called, and the label, the enabled state and the
 * action of a press follow from it together with _busy and the connectivity. press starts one of
 * two detached coroutines, which set _busy, wait for the service, clear it and then call
 * _onChanged. Both hold the widget through a QPointer and test it after each wait, since the
 * button may be destroyed while the work goes on.
 */
#include "features/councils/presentation/widgets/council_download_button.h"
#include "shared/widgets/text/literal_label.h"

#include "features/councils/application/council_labels.h"
#include "features/councils/presentation/widgets/council_documents.h"
#include "shared/widgets/catalog/library_remove_dialog.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/icons/glyph_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace lectorio {
CouncilDownloadButton::CouncilDownloadButton(Council council, ConnectivityStore &connectivity, std::function<void()> onChanged,
                                             QWidget *parent)
    : QWidget(parent), _council(std::move(council)), _connectivity(&connectivity), _onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("CouncilDownloadButton"));
    auto *layout = flushColumn(this);
    const CouncilOfflineStatus now = status();
    // Must come before the button is made: with nothing available, offline == available would hold
    // as 0 == 0 and the council would count as fully saved. The note is final for this widget, as
    // the connectivity signal is not connected on this path.
    if (now.available == 0) {
        _nothing = new CouncilNothingToSave(now.pending);
        layout->addWidget(_nothing);
        return;
    }
    _button = new QPushButton;
    _button->setObjectName(QStringLiteral("CouncilDownloadAction"));
    _button->setCursor(Qt::PointingHandCursor);
    _button->setMinimumHeight(46);
    _button->setFont(kitFont(13, 700));
    _button->setIconSize(QSize(17, 17));
    connect(_button, &QPushButton::clicked, this, &CouncilDownloadButton::press);
    auto *inner = new QHBoxLayout(_button);
    inner->setContentsMargins(16, 0, 0, 0);
    _ring = new LoadingRing(nullptr, 15, 2);
    _ring->hide();
    inner->addWidget(_ring, 0, Qt::AlignVCenter);
    inner->addStretch(1);
    layout->addWidget(_button);
    connect(&connectivity, &ConnectivityStore::changed, this, &CouncilDownloadButton::refresh);
    refresh();
}

CouncilOfflineStatus CouncilDownloadButton::status() const { return CouncilOfflinePackService::instance().statusFor(_council); }

QString CouncilDownloadButton::label() const
{
    if (_nothing)
        return _nothing->text();
    return councilDownloadLabel(status(), _busy, _progress, _connectivity && _connectivity->isOnline());
}

bool CouncilDownloadButton::isEnabledNow() const
{
    if (!_button || _busy)
        return false;
    const CouncilOfflineStatus now = status();
    // Removal needs no connection, a save does. With 3 of 3 saved the button works offline; with 1
    // of 3 it needs the store to be online, and a destroyed store counts as offline.
    return now.offline == now.available || (_connectivity && _connectivity->isOnline());
}

void CouncilDownloadButton::press()
{
    // press is public and can be called without the button, so the disabled state is checked again
    // here.
    if (!isEnabledNow())
        return;
    const CouncilOfflineStatus now = status();
    if (now.offline == now.available)
        startDetached(_remove(this));
    else
        startDetached(_download(this));
}

void CouncilDownloadButton::refresh()
{
    if (!_button)
        return;
    const CouncilOfflineStatus now = status();
    const bool allSaved = now.offline == now.available;
    const bool enabled = isEnabledNow();
    _button->setText(literalLabel(label()));
    _button->setEnabled(enabled);
    _ring->setVisible(_busy);
    if (_busy)
        _button->setIcon(QIcon());
    else
        _button->setIcon(allSaved ? glyphIcon(QStringLiteral("offline_pin"), AppColors::primary(), 17, 17)
                                  : glyphIcon(QStringLiteral("download"), AppColors::textSecondary(), 17, 17));
    QColor background = AppColors::surfaceLight();
    QColor foreground = AppColors::text();
    QColor outline = AppColors::border();
    // A busy button is disabled too, but keeps the normal text colour so its progress stays
    // readable; only an idle disabled one is muted.
    if (!enabled && !_busy) {
        foreground = AppColors::textMuted();
    } else if (allSaved && !_busy) {
        background = compositeOver(withAlpha(AppColors::primary(), 0.16), AppColors::surface());
        foreground = AppColors::primary();
        outline = withAlpha(AppColors::primary(), 0.5);
    }
    // HexArgb writes the alpha into each colour; plain names would drop it and make the half
    // transparent outline solid.
    _button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 12px;"
                                          " padding: 13px 16px; }")
                               .arg(background.name(QColor::HexArgb), foreground.name(QColor::HexArgb),
                                    outline.name(QColor::HexArgb)));
}

QCoro::Task<> CouncilDownloadButton::_download(QPointer<CouncilDownloadButton> self)
{
    // QCoro tasks run at once up to their first wait, so _busy is set before press returns and a
    // second press is refused.
    self->_busy = true;
    self->_progress = 0.0;
    self->refresh();
    // Copied into the coroutine, so the service has a valid council even if the widget goes away
    // during the save.
    const Council council = self->_council;
    // Named, callback and task: g++ 12 destroys a capturing lambda passed as a
    // temporary into an awaited call twice, releasing this QPointer twice.
    CouncilOfflinePackService::Progress onProgress = [self](double fraction) {
        if (!self)
            return;
        self->_progress = fraction;
        self->refresh();
    };
    QCoro::Task<CouncilSaveOutcome> saving = CouncilOfflinePackService::instance().download(council, onProgress);
    const CouncilSaveOutcome outcome = co_await std::move(saving);
    if (!self)
        co_return;
    self->_busy = false;
    self->_progress.reset();
    self->refresh();
    if (!outcome.failure.isEmpty())
        startDetached(showSnackBar(self.get(), outcome.failure));
    // Called after a failed save as well, and last, when the button is idle again and shows the
    // new status.
    if (self->_onChanged)
        self->_onChanged();
}

QCoro::Task<> CouncilDownloadButton::_remove(QPointer<CouncilDownloadButton> self)
{
    // Removal reaches copies saved elsewhere too, so it asks first.
    const bool confirmed = co_await confirmRemoveFromDevice(self.get(), self->_council.name);
    // The dialog can outlast the button, so self is tested before anything more is read through
    // it.
    if (!self || !confirmed)
        co_return;
    self->_busy = true;
    self->refresh();
    const Council council = self->_council;
    try {
        co_await CouncilOfflinePackService::instance().remove(council);
    } catch (...) {
        // Removal never fails out of the button.
    }
    if (!self)
        co_return;
    // Reached after a failed removal as well; the status read afresh, not the outcome, decides
    // what the button shows.
    self->_busy = false;
    self->refresh();
    if (self->_onChanged)
        self->_onChanged();
}

} // namespace lectorio
