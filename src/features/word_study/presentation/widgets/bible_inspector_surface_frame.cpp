/*
 * Puts a content widget in a padded vertical scroll area and works out how much of a host's height
 * it needs. Layout requests of the content are gathered into one deferred contentHeightChanged,
 * after which a host can call heightFactorFor again. Replacing the content sends the same signal
 * directly. Separately, countedReaderAction wraps a callback so that telemetry is recorded before
 * it runs.
 */
#include "features/word_study/presentation/widgets/bible_inspector_surface_frame.h"

#include "features/reader_core/application/telemetry/bible_telemetry.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/reader_bottom_sheet.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "utils/async.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

BibleInspectorSurfaceFrame::BibleInspectorSurfaceFrame(BibleInspectorSurfaceMode mode, double heightFactor,
                                                       QWidget *content, QWidget *parent)
    : QWidget(parent), _mode(mode), _heightFactor(heightFactor), _scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("BibleInspectorSurfaceFrame"));
    auto *column = paddedColumn(this, QMargins(kPad, kPad, kPad, kPad), 0);
    makeFramelessVerticalScroll(*_scroll);
    // The panel's content keeps one width whether or not it overflows: a
    // source or word whose text fits would otherwise widen it under the pointer.
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->setAutoFillBackground(false);
    column->addWidget(_scroll);
    setContent(content);
}

void BibleInspectorSurfaceFrame::setContent(QWidget *content)
{
    // QScrollArea deletes its old widget at once when a new one is set, so the old one is taken
    // out first and discarded later. The new content must not be null.
    discardWidgetLater(_scroll->takeWidget());
    _content = content;
    content->setAutoFillBackground(false);
    _scroll->setWidget(content);
    content->installEventFilter(this);
    Q_EMIT contentHeightChanged();
}

double BibleInspectorSurfaceFrame::heightFactorFor(int hostWidth, int hostHeight) const
{
    // Without a usable host height or any content there is nothing to measure, so the full factor
    // is used.
    if (hostHeight <= 0 || !_content)
        return _heightFactor;
    // Measures at the width left inside the padding, as wrapped text changes height with width. If
    // that gives 300 in a host 800 high, the share is (300 + 40) / 800 = 0.425, or the factor if
    // that is smaller.
    const int width = std::min(hostWidth, ReaderBottomSheet::kMaxWidth) - 2 * kPad;
    const int content = _content->hasHeightForWidth() ? _content->heightForWidth(width)
                                                      : _content->sizeHint().height();
    return std::min(_heightFactor, double(content + 2 * kPad) / hostHeight);
}

bool BibleInspectorSurfaceFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The exchange comes last so that only a layout request of the current content sets the flag.
    // Further requests before the deferred call add no second signal. The event itself is passed
    // on.
    if (watched == _content && event->type() == QEvent::LayoutRequest && !std::exchange(_queued, true))
        deferCall(this, [this] {
            // Cleared before the signal, so a layout request caused by a listener can queue
            // another one.
            _queued = false;
            Q_EMIT contentHeightChanged();
        });
    return QWidget::eventFilter(watched, event);
}

std::function<void()> countedReaderAction(const QString &action, std::function<void()> run)
{
    return [action, run = std::move(run)] {
        BibleTelemetry::instance().action(action);
        if (run)
            run();
    };
}

} // namespace lectorio
