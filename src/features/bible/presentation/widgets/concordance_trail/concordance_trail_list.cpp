/*
 * Shows the trail's stops as painted rows inside a scrolling list and keeps that list in step with
 * the store. A change in the store runs _sync, which refreshes the header, the row height and the
 * spinner, then posts _reveal to bring the current row into view. A tap travels the other way: the
 * rows turn its position into an index, the list selects that stop in the store, and the surface's
 * onVerse action navigates. Painting also drives loading, since a row without verse text asks for
 * it when it is first drawn. Scrolling near the end asks the store for more stops.
 */
#include "features/bible/presentation/widgets/concordance_trail/concordance_trail_list.h"

#include "platform/motion_preference.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {
namespace {

// Caps the row index before _reveal multiplies it by the row height: 1048576 * 76 = 79691776,
// which still fits a 32-bit int.
constexpr int kRevealLimit = 1048576;
// In pixels: four rows of 76 left below the viewport.
constexpr int kPrefetchDistance = 304;
constexpr int kRowPadding = 16;

PaintedIconButton *trailListIconButton(const QString &icon, const QString &tip, double size, std::function<void()> action)
{
    auto *button = new PaintedIconButton(QSize(36, 36), {.icon = icon, .iconSize = size, .iconColour = AppColors::text()},
                                         std::move(action));
    button->setTip(tip);
    return button;
}

// At most two lines of the text, the second cut with an ellipsis.
QStringList twoTrailLines(const QString &text, const QFont &font, double width)
{
    // The first line is taken as the layout wraps it. The second takes all the remaining text and
    // elides that, because the layout's own second line would end at a word break without showing
    // that more follows.
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's start and length are read, as it decides how
        // much text the line takes and where the next one begins.
        line.setLineWidth(width);
        if (lines.size() == 1) {
            const QString rest = text.mid(line.textStart()).trimmed();
            lines.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

} // namespace

// The store and the text service are kept by reference and must outlive the widget. The
// translation is fixed for its lifetime, so fetched texts can be kept by reference alone.
ConcordanceTrailRows::ConcordanceTrailRows(ConcordanceTrailStore &store, BibleJsonService &text, QString translationId,
                                           std::function<void(int)> onTap, QWidget *parent)
    : QWidget(parent), _store(store), _text(text), _translationId(std::move(translationId)), _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("ConcordanceTrailRows"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

// While the store can still load, one more row is counted for the spinner: 20 loaded stops give 21
// rows, or 1596 px.
int ConcordanceTrailRows::rowCount() const { return int(_store.verses().size()) + (_store.exhausted() ? 0 : 1); }

QSize ConcordanceTrailRows::sizeHint() const { return {320, rowCount() * kRowHeight}; }

QString ConcordanceTrailRows::shownSnippet(int row) const
{
    // The spinner row has the index verses().size() and so yields an empty text here.
    if (row < 0 || row >= _store.verses().size())
        return {};
    const ConcordanceTrailVerse &stop = _store.verses()[row];
    // The stop's own snippet wins. Otherwise this is the fetched text, or an empty string until
    // that has arrived.
    return stop.snippet.isEmpty() ? _fetched.value(stop.reference()) : stop.snippet;
}

void ConcordanceTrailRows::tapRow(int row)
{
    // Drops taps on the spinner row, and on rows that are gone because the store now holds fewer
    // stops.
    if (row >= 0 && row < _store.verses().size() && _onTap)
        _onTap(row);
}

// Expects a valid stop index, which paintEvent has checked before calling.
void ConcordanceTrailRows::_fetchSnippet(int row)
{
    // A copy, since the store's list can change while the read is under way.
    const ConcordanceTrailVerse stop = _store.verses()[row];
    if (_asked.contains(stop.reference()))
        return;
    // Marked before the read starts. Every repaint of a row without text comes back here, and
    // without the mark each one would start another read. The mark stays after an empty or failed
    // read, so a reference is asked for once per widget.
    _asked.insert(stop.reference());
    QPointer<ConcordanceTrailRows> self(this);
    // The lambda captures nothing and takes its values as parameters: those are kept in the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension. The text service is passed by reference and must outlive the read.
    startDetached([](QPointer<ConcordanceTrailRows> self, BibleJsonService &bible, ConcordanceTrailVerse stop,
                     QString translation) -> QCoro::Task<> {
        QString text;
        try {
            QCoro::Task<QString> reading = bible.getVerse(stop.bookId, stop.chapter, stop.verse, translation);
            text = co_await std::move(reading);
        } catch (...) {
            // The row keeps its reference over an empty line.
        }
        // The widget can be destroyed during the wait, so it is touched only after this test.
        if (!self || text.isEmpty())
            co_return;
        self->_fetched.insert(stop.reference(), text);
        // The repaint finds the text through shownSnippet.
        self->update();
    }(self, _text, stop, _translationId));
}

const ConcordanceTrailRows::RowLines &ConcordanceTrailRows::_rowLines(const QString &reference, const QString &snippet,
                                                                     double width)
{
    // Cut lines fit one width only, so a resize drops them all. The initial width of -1 never
    // equals a real one.
    if (width != _linesWidth) {
        _lines.clear();
        _linesWidth = width;
    }
    // The snippet is part of the key, so a row drawn first without its text gets a new entry once
    // the text arrives.
    const QString key = reference + QLatin1Char('\n') + snippet;
    if (const auto found = _lines.constFind(key); found != _lines.constEnd())
        return *found;
    // The returned reference points into the hash and holds only until the next insertion or
    // clear, so the caller must finish with one row's lines before asking for the next.
    return *_lines.insert(key, {QFontMetricsF(kitFont(14, 700)).elidedText(reference, Qt::ElideRight, width),
                                twoTrailLines(snippet, kitFont(13), width)});
}

void ConcordanceTrailRows::paintEvent(QPaintEvent *event)
{
    SmoothPainter painter(this);
    const QFont referenceFont = kitFont(14, 700);
    const QFont snippetFont = kitFont(13);
    // Only rows touching the exposed area are drawn, and so only those fetch. An area from y 200
    // to 400 gives rows 200 / 76 = 2 to 400 / 76 = 5.
    const int first = std::max(0, event->rect().top() / kRowHeight);
    const int last = std::min(rowCount() - 1, event->rect().bottom() / kRowHeight);
    const double textWidth = width() - 2.0 * kRowPadding;
    for (int row = first; row <= last; ++row) {
        const QRectF box(0, row * kRowHeight, width(), kRowHeight);
        if (row >= _store.verses().size())
            continue; // the spinner row: a ring sits there
        const bool selected = row == _store.index();
        if (selected) {
            QColor tint = AppColors::primary();
            tint.setAlphaF(0.12);
            painter.fillRect(box, tint);
        }
        const ConcordanceTrailVerse &stop = _store.verses()[row];
        painter.setFont(referenceFont);
        painter.setPen(selected ? AppColors::primary() : AppColors::text());
        const QFontMetricsF referenceMetrics(referenceFont);
        // drawText takes the baseline, not the top, hence the ascent here and the descent plus the
        // next ascent below.
        double y = box.top() + 10 + referenceMetrics.ascent();
        const QString snippet = shownSnippet(row);
        const RowLines &lines = _rowLines(stop.reference(), snippet, textWidth);
        painter.drawText(QPointF(kRowPadding, y), lines.reference);
        // The row is drawn with its reference now and filled in by a later repaint.
        if (stop.snippet.isEmpty() && snippet.isEmpty())
            _fetchSnippet(row);
        painter.setFont(snippetFont);
        painter.setPen(AppColors::textSecondary());
        const QFontMetricsF snippetMetrics(snippetFont);
        y += referenceMetrics.descent() + 4 + snippetMetrics.ascent();
        for (const QString &line : lines.snippet) {
            painter.drawText(QPointF(kRowPadding, y), line);
            y += snippetMetrics.lineSpacing();
        }
    }
}

void ConcordanceTrailRows::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the widget cancels the tap. The row is a plain division: y 300 lies in row
    // 300 / 76 = 3.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tapRow(int(event->position().y()) / kRowHeight);
    QWidget::mouseReleaseEvent(event);
}

ConcordanceTrailList::ConcordanceTrailList(ConcordanceTrailStore &store, BibleJsonService &text, QString translationId,
                                           ConcordanceTrailListActions actions, QWidget *parent)
    : QWidget(parent), _store(store), _actions(std::move(actions)),
      _title(new KitText(QString(), {.font = kitFont(16, 800), .wrap = false})),
      _subtitle(new KitText(QString(), {.font = kitFont(13), .colour = &AppColors::textMuted, .wrap = false})),
      _close(trailListIconButton(QStringLiteral("close"), QStringLiteral("Close the list"), 18, {})),
      _origin(new TapSurface([this] {
          // The trail is read at tap time, so the button follows the trail then open rather than
          // the one present at construction.
          const std::optional<ConcordanceTrail> &trail = _store.trail();
          if (trail && trail->returnRoute && _actions.onOrigin)
              _actions.onOrigin(*trail->returnRoute);
      })),
      _originLabel(new KitText(QString(), {.font = kitFont(14, 600), .colour = &AppColors::primary, .wrap = false})),
      _scroll(new QScrollArea), _rows(new ConcordanceTrailRows(store, text, std::move(translationId),
                                                               [this](int row) {
                                                                   // The store is moved first and navigation follows.
                                                                   // The bound is tested again afterwards, against the
                                                                   // list as it stands then.
                                                                   _store.select(row);
                                                                   if (_actions.onVerse && row < _store.verses().size())
                                                                       _actions.onVerse(_store.verses()[row]);
                                                               })),
      _motion(new AnimationController(std::chrono::milliseconds(220), this))
{
    setObjectName(QStringLiteral("ConcordanceTrailList"));
    auto *column = flushColumn(this, 0);

    auto *header = paddedRow(nullptr, QMargins(16, 8, 8, 8), 4);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    header->addLayout(texts, 1);
    // Whether onStep is given decides for good if the arrows exist. Both are set or both stay
    // null, which is why _sync tests only _previous.
    if (_actions.onStep) {
        _previous = trailListIconButton(QStringLiteral("chevron_left"), QStringLiteral("Previous verse"), 24, {});
        _next = trailListIconButton(QStringLiteral("chevron_right"), QStringLiteral("Next verse"), 24, {});
        header->addWidget(_previous);
        header->addWidget(_next);
    }
    _close->setAction([this] {
        if (_actions.onClose)
            _actions.onClose();
    });
    header->addWidget(_close);
    column->addLayout(header);

    _origin->setObjectName(QStringLiteral("ConcordanceTrailOrigin"));
    auto *originRow = paddedRow(_origin, QMargins(16, 4, 16, 8), 6);
    originRow->addWidget(new KitIcon(QStringLiteral("undo"), 18, &AppColors::primary));
    originRow->addWidget(_originLabel, 1);
    column->addWidget(_origin);

    auto *divider = new QWidget;
    divider->setFixedHeight(1);
    fillBackground(*divider, AppColors::border());
    column->addWidget(divider);

    makePlainVerticalScroll(*_scroll);
    _scroll->setWidgetResizable(true);
    _scroll->setWidget(_rows);
    column->addWidget(_scroll, 1);
    // A child of the rows outside any layout, so it scrolls with them, and _sync has to find it by
    // name and place it.
    auto *spinner = new LoadingRing(_rows, 18, 2);
    spinner->setObjectName(QStringLiteral("ConcordanceTrailMoreSpinner"));

    // The controller runs from 0 to 1 and is mapped onto the scroll range: from 100 to 500, a
    // value of 0.25 gives 200.
    connect(_motion, &AnimationController::valueChanged, this, [this](double t) {
        _scroll->verticalScrollBar()->setValue(int(std::lround(_motionFrom + (_motionTo - _motionFrom) * t)));
    });
    // Runs for animated and direct scrolling as well as the user's. With 1596 px of rows in a 400
    // px viewport the maximum is 1196, so loading ahead starts at 892.
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        QScrollBar *bar = _scroll->verticalScrollBar();
        if (bar->maximum() - value <= kPrefetchDistance)
            _store.prefetchAround(int(_store.verses().size()) - 1);
    });
    connect(&_store, &ConcordanceTrailStore::changed, this, &ConcordanceTrailList::_sync);
    // Comes last because it uses the widgets created above.
    _sync();
}

QString ConcordanceTrailList::titleText() const { return _title->text(); }
QString ConcordanceTrailList::subtitleText() const { return _subtitle->text(); }

void ConcordanceTrailList::_sync()
{
    const std::optional<ConcordanceTrail> &trail = _store.trail();
    // A cleared trail hides the list, and the return below keeps the old texts rather than reading
    // an empty optional.
    setVisible(trail.has_value());
    if (!trail)
        return;
    _title->setText(concordance_trail_text::title(*trail));
    _subtitle->setText(concordance_trail_text::listSubtitle(_store, bool(_actions.onStep)));
    if (_previous) {
        // Actions are set anew on every change, because the position decides whether a step is
        // possible. At index 0 the action is empty, so nothing can step before the first stop.
        _previous->setAction(_store.index() >= 1 ? std::function<void()>([this] { _actions.onStep(-1); })
                                                 : std::function<void()>());
        _next->setAction(concordanceTrailCanStepForward(_store) ? std::function<void()>([this] { _actions.onStep(1); })
                                                                : std::function<void()>());
    }
    // Both are needed: the label for the text, the route for the tap.
    const bool hasOrigin = trail->returnRoute && trail->returnLabel;
    _origin->setVisible(hasOrigin);
    if (hasOrigin)
        _originLabel->setText(QStringLiteral("Back to ") + *trail->returnLabel);
    _rows->setFixedHeight(_rows->rowCount() * ConcordanceTrailRows::kRowHeight);
    // Centres the ring in the extra row after the last stop. With 10 stops and a ring 18 px high
    // its top is 760 + (76 - 18) / 2 = 789.
    if (auto *spinner = _rows->findChild<LoadingRing *>(QStringLiteral("ConcordanceTrailMoreSpinner"))) {
        spinner->setVisible(!_store.exhausted());
        spinner->move((_rows->width() - spinner->width()) / 2,
                      int(_store.verses().size()) * ConcordanceTrailRows::kRowHeight +
                          (ConcordanceTrailRows::kRowHeight - spinner->height()) / 2);
    }
    _rows->update();
    // Before the first reveal showEvent is in charge. Later only a changed index scrolls, so newly
    // loaded stops do not pull the user back. The wait of one event loop turn lets the new row
    // height reach the scroll bar's range.
    if (_revealed && *_revealed != _store.index())
        QTimer::singleShot(0, this, [self = QPointer<ConcordanceTrailList>(this)] {
            if (self)
                self->_reveal(false);
        });
}

void ConcordanceTrailList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing jumps to the current row; shown again, the list keeps its scroll
    // position. The delay lets the layout give the viewport its size first.
    if (!_revealed)
        QTimer::singleShot(0, this, [self = QPointer<ConcordanceTrailList>(this)] {
            if (self)
                self->_reveal(true);
        });
}

void ConcordanceTrailList::_reveal(bool jump)
{
    // Recorded before the early return, so a row already in view counts as revealed too.
    _revealed = _store.index();
    QScrollBar *bar = _scroll->verticalScrollBar();
    const int rowTop = _store.index() * ConcordanceTrailRows::kRowHeight;
    const int visibleTop = bar->value();
    const int visibleBottom = visibleTop + _scroll->viewport()->height();
    // Only a row wholly in view is left alone. With a 400 px viewport scrolled to 152, row 6 ends
    // at 532 and stays; row 7 ends at 608, past 552, and scrolls to row 6's top at 456.
    if (!jump && rowTop >= visibleTop && rowTop + ConcordanceTrailRows::kRowHeight <= visibleBottom)
        return;
    // The previous row stays in view above the current one.
    const int target = std::clamp(std::clamp(_store.index() - 1, 0, kRevealLimit) * ConcordanceTrailRows::kRowHeight,
                                  bar->minimum(), bar->maximum());
    if (jump || MotionPreference::instance().animationsDisabled()) {
        // A running animation would overwrite the position on its next tick.
        _motion->stop();
        bar->setValue(target);
        return;
    }
    // Both ends must be set before the controller is rewound, since its valueChanged handler reads
    // them. Starting at the bar's present value lets a new reveal take over from an unfinished one
    // without a leap.
    _motionFrom = bar->value();
    _motionTo = target;
    _motion->setValue(0);
    _motion->animateTo(1, std::chrono::milliseconds(220), QEasingCurve::OutCubic);
}

} // namespace lectorio
