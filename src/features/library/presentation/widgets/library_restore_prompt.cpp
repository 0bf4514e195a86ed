/*
 * Offers to download a saved library again and follows the run until it reports a result.
 * maybeShow() computes what can be restored, unless a restore is already running, and opens the
 * sheet. The sheet derives its stage from _following and the store's run, and rebuild() fills the
 * body to match. The run belongs to the store and not to the sheet, so closing the sheet leaves
 * the download going, and a sheet opened later picks it up.
 */
#include "features/library/presentation/widgets/library_restore_prompt.h"

#include "shared/widgets/buttons/outlined_run_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// The sheet's raised button in the primary colour, or its plain text button.
class RestoreSheetButton final : public TapSurface {
public:
    RestoreSheetButton(const QString &label, bool raised, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _label(label), _raised(raised)
    {
        // actionLabels() and action() find the buttons by this prefix, so all three places have to
        // change together.
        setObjectName(QStringLiteral("RestoreSheetButton:") + label);
        setFixedHeight(raised ? 48 : 40);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setSemantics(this, label, true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor primary = AppColors::primary();
        painter.setPen(Qt::NoPen);
        if (_raised) {
            painter.setBrush(withAlpha(QColor(0, 0, 0), 0.12));
            // The shadow starts 2 px down and the face ends 2 px early: at a height of 48 they
            // cover 2 to 48 and 0 to 46, which leaves a 2 px strip of shadow below.
            painter.drawRoundedRect(QRectF(rect()).adjusted(0, 2, 0, 0), 12, 12);
            painter.setBrush(isPressed() ? primary.darker(112) : primary);
            painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -2), 12, 12);
            painter.setPen(Qt::white);
        } else {
            if (isPressed()) {
                painter.setBrush(withAlpha(primary, 0.08));
                painter.drawRoundedRect(QRectF(rect()), 12, 12);
            }
            painter.setPen(primary);
        }
        painter.setFont(kitFont(15, _raised ? 700 : 600));
        // The raised label is centred on the face, without the shadow strip.
        painter.drawText(rect().adjusted(0, 0, 0, _raised ? -2 : 0), Qt::AlignCenter, _label);
    }

private:
    QString _label;
    bool _raised;
};

} // namespace

QString restoreItemCount(int count)
{
    // Only 1 is singular; 0 gives "0 items".
    return QString::number(count) + (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

QString restoreSizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    // The unit is chosen before rounding, so 1,048,575 bytes still counts as KB and reads "1024
    // KB". 1536 bytes is 1.5 and rounds up to "2 KB".
    if (bytes < 1'048'576)
        return QString::number(std::llround(double(bytes) / 1024)) + QStringLiteral(" KB");
    const double mb = double(bytes) / 1'048'576;
    // One decimal is kept below 10, so 9.96 reads "10.0 MB" while 12.4 reads "12 MB". There is no
    // larger unit: 2048 MB stays in MB.
    return (mb < 10 ? QString::number(mb, 'f', 1) : QString::number(std::llround(mb))) + QStringLiteral(" MB");
}

LibraryRestoreSheet::LibraryRestoreSheet(LibraryRestoreStore &store, RestorableLibrary library,
                                         std::function<void()> close, QWidget *parent)
    : QWidget(parent), _store(&store), _library(std::move(library)), _close(std::move(close))
{
    setObjectName(QStringLiteral("LibraryRestoreSheet"));
    // The running restore's own library replaces the one passed in, so that the counts and the bar
    // match what is being downloaded.
    if (store.restoring()) {
        _following = true;
        _library = store.run()->library;
    }
    auto *layout = paddedColumn(this, QMargins(24, 8, 24, 24), 0);
    layout->addWidget(new KitText(QStringLiteral("Restore your library"), {.font = kitFont(20, 700)}));
    layout->addSpacing(12);
    // The changing part has a container of its own, so rebuild() can empty it and leave the
    // heading alone.
    _body = new QWidget;
    new QVBoxLayout(_body);
    _body->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_body);
    // Until this sheet follows a run, changes in the store must not disturb the offer.
    connect(&store, &LibraryRestoreStore::runChanged, this, [this] {
        if (_following)
            rebuild();
    });
    rebuild();
}

LibraryRestoreSheet::Stage LibraryRestoreSheet::stage() const
{
    // The store may still hold the run of an earlier restore, so without _following the stage is
    // the offer whatever the store says.
    if (!_following || !_store || !_store->run())
        return Stage::offer;
    return _store->run()->result ? Stage::done : Stage::progress;
}

QString LibraryRestoreSheet::offerText() const
{
    const qint64 bytes = _library.totalBytes();
    // An unknown or zero size is left out of the sentence. Three items of 3,460,301 bytes in total
    // read "3 items (~3.3 MB)".
    const QString size = bytes < 1 ? QString() : QStringLiteral(" (~") + restoreSizeText(bytes) + QStringLiteral(")");
    return QStringLiteral("You previously downloaded ") + restoreItemCount(_library.count()) + size +
           QStringLiteral(" on another device. Re-download ") +
           (_library.count() == 1 ? QStringLiteral("it") : QStringLiteral("them")) + QStringLiteral(" now?");
}

QString LibraryRestoreSheet::progressText() const
{
    const int n = _library.count();
    const int done = _store && _store->run() ? _store->run()->doneCount : 0;
    const double item = _store && _store->run() ? _store->run()->itemProgress : 0;
    // Also catches an empty library, so n is at least 1 below and the clamp has a valid range.
    if (done >= n)
        return QStringLiteral("Finishing up…");
    // doneCount counts finished items, so the current one is the next: 2 done of 5 with
    // itemProgress 0.4 reads "Restoring 3 of 5… 40%".
    return QStringLiteral("Restoring %1 of %2… %3%")
        .arg(std::clamp(done + 1, 1, n))
        .arg(n)
        .arg(std::lround(item * 100));
}

QString LibraryRestoreSheet::doneText() const
{
    const RestoreResult result =
        _store && _store->run() && _store->run()->result ? *_store->run()->result : RestoreResult{};
    if (result.failed > 0)
        return QStringLiteral("Restored %1, %2 couldn't be downloaded. Try those again from the Library.")
            .arg(result.restored)
            .arg(result.failed);
    return QStringLiteral("Restored ") + restoreItemCount(result.restored) + QStringLiteral(".");
}

std::optional<double> LibraryRestoreSheet::barValue() const
{
    const int n = _library.count();
    // Returns no value when there is nothing to divide by or no run to read.
    if (n == 0 || !_store || !_store->run())
        return std::nullopt;
    // The current item counts by its fraction: 2 done and 0.4 of the third, out of 5, gives 0.48.
    return (_store->run()->doneCount + _store->run()->itemProgress) / double(n);
}

QString LibraryRestoreSheet::bodyText() const
{
    return _text ? _text->text() : QString();
}

void LibraryRestoreSheet::rebuild()
{
    const Stage now = stage();
    QLayout *layout = _body->layout();
    // Progress can change often, so an existing bar and text are updated in place, and the button
    // below them stays the same widget.
    if (now == Stage::progress && _bar) {
        _text->setText(progressText());
        _bar->setProgress(barValue());
        return;
    }
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Out of the tree at once; a button may be running its own tap.
            widget->hide();
            // Without a parent the old buttons are no longer found by actionLabels() and action(),
            // though they live until the event loop deletes them.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt() hands over the layout item, which is separate from its widget; spacings have
        // only the item.
        delete item;
    }
    // The old bar is about to be deleted; a pointer left here would send the next progress update
    // to it. _text needs no reset, as each stage assigns a new one.
    _bar = nullptr;
    auto *column = static_cast<QVBoxLayout *>(layout);
    const auto closeSheet = [this] {
        if (_close)
            _close();
    };
    switch (now) {
    case Stage::offer:
        _text =
            new KitText(offerText(), {.font = kitFont(15), .colour = &AppColors::textSecondary, .lineHeight = 1.45});
        column->addWidget(_text);
        column->addSpacing(20);
        column->addWidget(new RestoreSheetButton(QStringLiteral("Restore all"), true, [this] { startRestore(); }));
        column->addSpacing(4);
        column->addWidget(new RestoreSheetButton(QStringLiteral("Later"), false, closeSheet));
        break;
    case Stage::progress:
        _text =
            new KitText(progressText(), {.font = kitFont(15), .colour = &AppColors::textSecondary, .lineHeight = 1.45});
        column->addWidget(_text);
        column->addSpacing(16);
        _bar = new RunProgressBar(8);
        _bar->setProgress(barValue());
        column->addWidget(_bar);
        column->addSpacing(8);
        column->addWidget(new RestoreSheetButton(QStringLiteral("Hide — keep downloading"), false, closeSheet));
        break;
    case Stage::done:
        _text = new KitText(doneText(), {.font = kitFont(15), .colour = &AppColors::textSecondary, .lineHeight = 1.45});
        column->addWidget(_text);
        column->addSpacing(20);
        column->addWidget(new RestoreSheetButton(QStringLiteral("Done"), true, closeSheet));
        break;
    }
}

void LibraryRestoreSheet::startRestore()
{
    if (!_store || _following)
        return;
    // Set before restore() is called, because the task runs up to its first suspension inside that
    // call and a runChanged sent there has to reach rebuild().
    _following = true;
    startDetached(_store->restore(_library));
    rebuild();
}

QStringList LibraryRestoreSheet::actionLabels() const
{
    QStringList labels;
    // Only buttons of the current stage are in the body. The prefix is 19 characters long, so
    // mid(19) leaves the label.
    for (QWidget *button : _body->findChildren<QWidget *>())
        if (button->objectName().startsWith(QLatin1String("RestoreSheetButton:")))
            labels.append(button->objectName().mid(19));
    return labels;
}

QWidget *LibraryRestoreSheet::action(const QString &label) const
{
    return _body->findChild<QWidget *>(QStringLiteral("RestoreSheetButton:") + label);
}

QCoro::Task<LibraryRestorePrompt::Outcome> LibraryRestorePrompt::maybeShow(QPointer<QWidget> context,
                                                                           QPointer<LibraryRestoreStore> store)
{
    if (!store)
        co_return Outcome::failed;
    // Stays empty when a restore is running, since the sheet then takes the library from the run.
    RestorableLibrary library;
    if (!store->restoring()) {
        try {
            library = co_await store->compute();
        } catch (...) {
            co_return Outcome::failed;
        }
        // The widget and the store can both be destroyed during the wait, so the guarded pointers
        // are tested again after it.
        if (library.items.isEmpty() || !context || !store)
            co_return Outcome::nothingToRestore;
    }
    if (!context)
        co_return Outcome::nothingToRestore;
    std::function<QWidget *(ModalSheet &)> builder = [store, library](ModalSheet &sheet) -> QWidget * {
        return new LibraryRestoreSheet(*store, library, [sheet = QPointer<ModalSheet>(&sheet)] {
            if (sheet)
                sheet->close();
        });
    };
    // A tap outside doesn't close the sheet; each stage has a button that does.
    ModalSheetOptions options{.background = AppColors::background(), .topRadius = 20, .barrierDismissible = false};
    co_await showModalBottomSheet(context, std::move(builder), std::move(options));
    co_return Outcome::shown;
}

} // namespace lectorio
