#include "features/reader_core/presentation/translation/translation_dropdown.h"

#include "features/reader_core/application/translation_selection.h"
#include "features/reader_core/presentation/translation/translation_dropdown_placement.h"
#include "features/reader_core/presentation/translation/translation_parallel_rows.h"
#include "features/reader_core/presentation/translation/translation_picker_list.h"
#include "services/bible/translation_availability.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/scroll_more_hint.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "theme/app_colors.h"
#include "theme/motion.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace lectorio {

namespace {

constexpr double kDropdownRadius = 16;
constexpr int kCaretOverlap = int(TranslationDropdownPlacement::kCaretHeight) - 1;
// Room around the caret and box for the box's shadow, which a parent would clip.
constexpr int kPanelRoom = 24;

BoxDecoration dropdownBoxDecoration()
{
    BoxDecoration d;
    d.color = AppColors::surface();
    d.borderColor = AppColors::border();
    d.radii = CornerRadii::all(kDropdownRadius);
    d.shadows = {{QColor(0, 0, 0, 77), QPointF(0, 8), 20, 0}};
    return d;
}

// Only pairs of texts that can be read here are offered.
QList<TranslationPair> readablePairs(const QList<TranslationPair> &pairs, const BibleDownloadStore *downloads)
{
    QList<TranslationPair> readable;
    for (const TranslationPair &pair : pairs)
        if (isReadable(translationAvailability(pair.primary, downloads)) &&
            isReadable(translationAvailability(pair.second, downloads)))
            readable.append(pair);
    return readable;
}

int naturalHeight(const QWidget *widget, int width)
{
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

} // namespace

TranslationDropdownPanel::TranslationDropdownPanel(QString currentId, TranslationDropdownOptions options, Close close,
                                                   QWidget *parent)
    : QWidget(parent), _currentId(std::move(currentId)), _options(std::move(options)), _close(std::move(close)),
      _parallelOn(_options.parallel && _options.parallel->parallelOn), _box(new DecoratedBox(&dropdownBoxDecoration, this))
{
    setObjectName(QStringLiteral("TranslationDropdown"));
    build();
}

void TranslationDropdownPanel::build()
{
    delete _content;
    _parallelRow = nullptr;
    _pairsRow = nullptr;
    _content = new QWidget(_box);
    auto *layout = flushColumn(_content, 0);
    const auto &parallel = _options.parallel;
    if (parallel) {
        _parallelRow = new TranslationParallelRow(_parallelOn, [this](bool on) { setParallel(on); });
        layout->addWidget(_parallelRow);
        const QList<TranslationPair> pairs = readablePairs(parallel->recentPairs, _options.textDownloads);
        if (_parallelOn && !pairs.isEmpty()) {
            _pairsRow = new TranslationRecentPairsRow(
                pairs, {_currentId, parallel->secondId},
                [this](const TranslationPair &pair) { _close(translationPairSelection(pair)); });
            layout->addWidget(_pairsRow);
        }
    }
    TranslationPickerListOptions list{.currentId = _currentId,
                                      .onSelect = [this](const QString &id) { select(id); },
                                      .onOpenCopyrights = [this] { _close(QString(kCopyrightsSelection)); },
                                      .wholeCanonOnly = _options.wholeCanonOnly,
                                      .audio = _options.audio,
                                      .textDownloads = _options.textDownloads,
                                      .audioDownloads = _options.audioDownloads};
    if (parallel && _parallelOn) {
        list.secondId = parallel->secondId;
        list.onSelectSecond = [this](const QString &id) { _close(secondTranslationSelection(id)); };
    }
    _list = new TranslationPickerList(std::move(list));
    connect(_list, &TranslationPickerList::rowsShown, this, &TranslationDropdownPanel::contentChanged);
    _scroll = new QScrollArea;
    makeFramelessVerticalScroll(*_scroll);
    _scroll->setWidget(_list);
    layout->addWidget(new ScrollMoreHint(_scroll), 1);
    _content->show();
    resizeEvent(nullptr);
}

void TranslationDropdownPanel::setParallel(bool on)
{
    _parallelOn = on;
    // The row that called this goes with the rebuild; finish its tap first.
    QMetaObject::invokeMethod(this, [this] {
        build();
        Q_EMIT contentChanged();
    }, Qt::QueuedConnection);
    if (_options.parallel && _options.parallel->onParallelChanged)
        _options.parallel->onParallelChanged(on);
}

void TranslationDropdownPanel::select(const QString &id)
{
    if (_options.parallel && _parallelOn) {
        if (id == _currentId.toLower())
            _close(std::nullopt);
        else
            _close(secondTranslationSelection(id));
        return;
    }
    _close(id);
}

void TranslationDropdownPanel::setCaretLeft(double left)
{
    _caretLeft = left;
    update();
}

int TranslationDropdownPanel::heightFor(int width, double maxBoxHeight) const
{
    const int inner = width - 2 * kPanelRoom - 2;
    int wanted = 2;
    if (_parallelRow)
        wanted += naturalHeight(_parallelRow, inner);
    if (_pairsRow)
        wanted += naturalHeight(_pairsRow, inner);
    wanted += naturalHeight(_list, inner);
    return kCaretOverlap + int(std::min<double>(wanted, maxBoxHeight)) + 2 * kPanelRoom;
}

void TranslationDropdownPanel::resizeEvent(QResizeEvent *)
{
    _box->setGeometry(kPanelRoom, kPanelRoom + kCaretOverlap, std::max(0, width() - 2 * kPanelRoom),
                      std::max(0, height() - kCaretOverlap - 2 * kPanelRoom));
    if (!_content)
        return;
    const QRect inner = _box->rect().adjusted(1, 1, -1, -1);
    _content->setGeometry(inner);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, inner.width(), inner.height()), kDropdownRadius - 1, kDropdownRadius - 1);
    _content->setMask(QRegion(clip.toFillPolygon().toPolygon()));
}

void TranslationDropdownPanel::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double w = TranslationDropdownPlacement::kCaretWidth;
    const double h = TranslationDropdownPlacement::kCaretHeight;
    const double x = kPanelRoom + _caretLeft;
    const QPointF apex(x + w / 2, kPanelRoom);
    const QPointF left(x, kPanelRoom + h);
    const QPointF right(x + w, kPanelRoom + h);
    QPainterPath triangle;
    triangle.moveTo(apex);
    triangle.lineTo(right);
    triangle.lineTo(left);
    triangle.closeSubpath();
    painter.fillPath(triangle, AppColors::surface());
    QPainterPath sides;
    sides.moveTo(left);
    sides.lineTo(apex);
    sides.lineTo(right);
    painter.strokePath(sides, QPen(AppColors::border(), 1));
}

QCoro::Task<std::optional<QString>> showTranslationDropdown(QPointer<QWidget> anchor, QString currentId,
                                                            TranslationDropdownOptions options)
{
    if (!anchor || !anchor->isVisible() || anchor->size().isEmpty())
        co_return std::nullopt;
    auto panel = std::make_shared<QPointer<TranslationDropdownPanel>>();
    const QPointer<QWidget> anchorRef = anchor;
    BarrierDialogOptions dialog{.barrier = QColor(0, 0, 0, 46),
                                .barrierLabel = QStringLiteral("Select translation"),
                                .transition = std::chrono::milliseconds(140),
                                .curve = easeOutCurve()};
    auto hostRef = std::make_shared<QPointer<QWidget>>();
    dialog.place = [panel, anchorRef, hostRef](const QSize &screen) -> QRect {
        QWidget *host = hostRef->data();
        if (!*panel || !anchorRef || !host)
            return {};
        const QRectF anchorBox(anchorRef->mapTo(host->window(), QPoint(0, 0)) - host->mapTo(host->window(), QPoint(0, 0)),
                               anchorRef->size());
        const TranslationDropdownPlacement at = placeTranslationDropdown(QSizeF(screen), anchorBox);
        (*panel)->setCaretLeft(at.caretLeft - at.left);
        const int height = (*panel)->heightFor(int(at.width) + 2 * kPanelRoom, at.maxHeight);
        return QRect(int(std::lround(at.left)) - kPanelRoom, int(std::lround(at.caretTop)) - kPanelRoom,
                     int(at.width) + 2 * kPanelRoom, height);
    };
    std::function<QWidget *(BarrierDialog &)> builder = [panel, hostRef, currentId, options](BarrierDialog &barrier) -> QWidget * {
            *hostRef = barrier.parentWidget();
            const QPointer<BarrierDialog> owner(&barrier);
            auto *made = new TranslationDropdownPanel(
                currentId, options, [owner](std::optional<QString> value) {
                    if (!owner)
                        return;
                    owner->close(value ? std::optional<QVariant>(*value) : std::nullopt);
                });
            *panel = made;
            QObject::connect(made, &TranslationDropdownPanel::contentChanged, &barrier, [owner] { if (owner) owner->relayout(); });
            return made;
        };
    const std::optional<QVariant> result = co_await showBarrierDialog(anchor, std::move(builder), std::move(dialog));
    if (!result || !result->isValid())
        co_return std::nullopt;
    co_return result->toString();
}

} // namespace lectorio
