/*
 * Draws one pack from the store's current state. Each change signal, and each change of the
 * caller's busy flag, runs refresh(), which works out the text, status and control afresh, so no
 * control state is kept between passes. Downloads go straight to the caller's callback, while
 * removal first passes through a confirming coroutine that may outlive the row.
 */
#include "features/library/presentation/widgets/asset_pack_row.h"

#include "features/library/application/catalog_row_status.h"
#include "services/downloads/unavailable_reason.h"
#include "shared/widgets/catalog/library_remove_dialog.h"
#include "shared/state/asset_pack_store.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "utils/async.h"

namespace lectorio {

// The base takes title and description before the pack is moved into _pack, so the body must read
// _pack and not the emptied parameter.
AssetPackRow::AssetPackRow(AssetPack pack, AssetPackStore &store, bool busy, std::function<void()> onDownload,
                           std::function<void()> onRemove, QWidget *parent)
    : CatalogRowCard(pack.title, pack.description, parent), _pack(std::move(pack)), _store(&store), _busy(busy),
      _onDownload(std::move(onDownload)), _onRemove(std::move(onRemove))
{
    setObjectName(QStringLiteral("AssetPackRow:") + _pack.id);
    connect(&store, &AssetPackStore::changed, this, &AssetPackRow::refresh);
    refresh();
}

void AssetPackRow::setBusy(bool busy)
{
    if (_busy == busy)
        return;
    _busy = busy;
    refresh();
}

void AssetPackRow::refresh()
{
    // The store is held weakly; once it is gone the row keeps its last look.
    if (!_store)
        return;
    const AssetPackRowState state = AssetPackRowState::of(*_store, _pack.id);
    // A non-empty description in the store's offer wins over the one the pack came with.
    const std::optional<AssetPackOffer> offer = _store->offerOf(_pack.id);
    setSubtitle(offer && !offer->description.isEmpty() ? offer->description : _pack.description);
    setStatus(assetPackRowStatus(_pack, state), state.failed && !state.downloadingThis);
    // No second download starts while the store fetches any pack.
    const std::function<void()> download = state.storeBusy ? std::function<void()>() : _onDownload;
    // The remove action can be run later, so it holds the row weakly.
    QPointer<AssetPackRow> self(this);
    switch (assetPackRowControl(state, _busy)) {
    case AssetPackRowControl::spinner: setControl({.kind = CatalogControlLook::Kind::spinner}); break;
    case AssetPackRowControl::remove:
        setControl({.icon = QStringLiteral("delete_outline"), .colour = &AppColors::textSecondary,
                    .tip = QStringLiteral("Remove offline copy"), .action = [self] {
                        if (self)
                            startDetached(confirmThenRemove(self));
                    }});
        break;
    case AssetPackRowControl::builtIn:
        setControl({.kind = CatalogControlLook::Kind::mark, .icon = QStringLiteral("check_circle_outline"),
                    .colour = &AppColors::textMuted, .tip = QStringLiteral("Built in")});
        break;
    case AssetPackRowControl::retry:
        setControl({.icon = QStringLiteral("error_outline"), .colour = &appErrorColour, .tip = QStringLiteral("Tap to retry"),
                    .action = download});
        break;
    case AssetPackRowControl::download:
        setControl({.icon = QStringLiteral("download_for_offline"), .colour = &AppColors::accent,
                    .tip = QStringLiteral("Download for offline"), .action = download});
        break;
    case AssetPackRowControl::unavailable:
        setControl({.kind = CatalogControlLook::Kind::mark, .icon = QStringLiteral("cloud_off"),
                    .colour = &AppColors::textMuted,
                    .tip = unavailableLabel(state.offerUnavailable.value_or(UnavailableReason::noAccountServer))});
        break;
    }
}

// The action has checked self just before the call, so the title can be read at the start. The row
// may be deleted while the question is open, hence the second check after the await.
QCoro::Task<> AssetPackRow::confirmThenRemove(QPointer<AssetPackRow> self)
{
    const bool yes = co_await confirmRemoveFromDevice(self.get(), self->_pack.title);
    if (!yes || !self || !self->_onRemove)
        co_return;
    // The copy keeps the callback alive should running it delete this row and its member.
    std::function<void()> remove = self->_onRemove;
    remove();
}

} // namespace lectorio
