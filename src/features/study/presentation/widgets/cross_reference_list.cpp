/*
 * Shows the cross-references of one verse as cards, in one column or in a grid, and hides those
 * the study already links to. The constructor, and setTarget when the verse changes, start _load,
 * a coroutine that resolves the rows, stores them in _rows and calls _rebuild. _rebuild makes the
 * cards from visibleRows, and _placeRows lays them out in as many columns as _columns allows.
 * Store changes, the toggle and a switch of shell also end in _rebuild, without loading again.
 * _generation ties a load to the target it was started for, so that a late one is dropped.
 */
#include "features/study/presentation/widgets/cross_reference_list.h"

#include "services/bible/reader/translation_store.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/widgets/cross_reference_row.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/cross_reference_service.h"
#include "shared/widgets/effects/press_bounce.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "services/bible/translation_choice.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace lectorio {

namespace {

// Encodes as UTF-8 with percent signs, so "1 John" gives "1%20John" and an "&" inside a value
// cannot split the query. The result is plain ASCII, so reading it as Latin-1 loses nothing.
QString uriComponent(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

} // namespace

QList<VersePlace> crossReferencePlaces(const CrossReferenceListTarget &target, const QString &bookId)
{
    QList<VersePlace> places;
    // Each place is built again from its chapter and verse alone, so two places that differ in
    // anything else count as one. Otherwise the same verse would be looked up twice and its
    // cross-references listed twice.
    for (const VersePlace &place : Versification::commonPlacesOf(target.translationId, bookId, target.chapter,
                                                                  target.verse))
        if (const VersePlace whole{place.chapter, place.verse}; !places.contains(whole))
            places << whole;
    return places;
}

CrossReferenceList::CrossReferenceList(CrossReferenceListTarget target, QPointer<BibleStudyStore> store,
                                       BibleJsonService &text, QPointer<TranslationStore> translations,
                                       QPointer<Router> router, QWidget *parent)
    : QWidget(parent), _target(std::move(target)), _store(std::move(store)), _text(text),
      _translations(std::move(translations)),
      _router(std::move(router)), _column(new QVBoxLayout(this)), _ring(new LoadingRing(this, 20, 2)),
      _content(new QWidget(this))
{
    _column->setContentsMargins(0, 0, 0, 0);
    _column->addWidget(_ring, 0, Qt::AlignHCenter);
    _column->addWidget(_content);

    auto *content = flushColumn(_content, 10);
    auto *headerRow = new QHBoxLayout;
    headerRow->setSpacing(6);
    headerRow->addWidget(new KitIcon(QStringLiteral("link"), 16, [] { return AppColors::textSecondary(); }));
    _header = new KitText(QString(), {.font = kitFont(12, 700, 1.0), .colour = [] { return AppColors::textSecondary(); },
                                      .wrap = false});
    headerRow->addWidget(_header, 1);
    content->addLayout(headerRow);

    _rowsBox = new QWidget(_content);
    _grid = new QGridLayout(_rowsBox);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setSpacing(10);
    content->addWidget(_rowsBox);

    _toggle = new TapSurface([this] {
        _expanded = !_expanded;
        _rebuild();
    }, _content);
    auto *toggleLayout = new QHBoxLayout(_toggle);
    toggleLayout->setContentsMargins(4, 6, 4, 6);
    _toggleLabel = new KitText(QString(), {.font = kitFont(13, 600), .colour = [] { return AppColors::primary(); },
                                           .wrap = false});
    toggleLayout->addWidget(_toggleLabel);
    content->addWidget(_toggle, 0, Qt::AlignLeft);

    _credit = new KitText(QStringLiteral("Cross-references from the open cross-reference data set \u00B7 licence CC BY 4.0"),
                          {.font = kitFont(11), .colour = [] { return AppColors::textMuted(); }});
    content->addWidget(_credit);

    // A store change can link or unlink a reference, which alters the visible rows but not the
    // loaded ones, so a rebuild is enough.
    if (_store)
        _store->onChanged(this, [this] { _rebuild(); });
    _rebuild();
    startDetached(_load(this, ++_generation));
}

QString CrossReferenceList::creditText() const { return _credit->text(); }

void CrossReferenceList::setTarget(CrossReferenceListTarget target)
{
    // A new passage id or range alters only which rows are hidden and what connectLocation writes.
    // Both read _target afresh, so the loaded rows can stay.
    const bool sameVerse = target.book == _target.book && target.chapter == _target.chapter && target.verse == _target.verse;
    _target = std::move(target);
    if (sameVerse) {
        _rebuild();
        return;
    }
    _expanded = false;
    _loading = true;
    _rows.clear();
    _rebuild();
    // The raised generation makes a load still under way for the old verse stop at its next check,
    // before it can overwrite the new state.
    startDetached(_load(this, ++_generation));
}

// Static, with the widget held by a QPointer, because the widget can be destroyed while the
// coroutine waits. Before the widget is touched again after a wait, self and the generation are
// checked; a gone widget or a newer load ends this one quietly. The service is bound at the start
// so that later steps can use it without going through self.
QCoro::Task<> CrossReferenceList::_load(QPointer<CrossReferenceList> self, quint64 generation)
{
    BibleJsonService &bible = self->_text;
    QList<ResolvedXref> rows;
    std::optional<QString> bookId;
    try {
        const QString reading = self && self->_translations ? self->_translations->translationId() : QStringLiteral("kjv");
        const QString translation = resolveAnalysisTranslation(reading);
        const QString kjv = QStringLiteral("kjv");
        if (!bible.isBibleLoaded(kjv))
            co_await bible.loadBibleData(kjv);
        if (!bible.isBibleLoaded(translation))
            co_await bible.loadBibleData(translation);
        if (!self || self->_generation != generation)
            co_return;
        bookId = resolveCrossRefBookId(self->_target.book);
        // A book that cannot be resolved is not an error: rows stays empty, loading ends and the
        // content stays hidden.
        if (bookId) {
            QList<CrossReference> found;
            for (const VersePlace &place : crossReferencePlaces(self->_target, *bookId)) {
                found << co_await CrossReferenceService::instance().lookup(*bookId, place.chapter, place.verse);
                if (!self || self->_generation != generation)
                    co_return;
            }
            // Every row's text is asked for at once, then taken in order.
            QList<std::shared_ptr<SharedTask<ResolvedXref>>> pending;
            for (const CrossReference &xref : found)
                pending.push_back(
                    std::make_shared<SharedTask<ResolvedXref>>(resolveCrossRef(bible, xref, translation)));
            // No check is needed between these waits, as the loop touches only local values; the
            // one after the try block covers them.
            for (const std::shared_ptr<SharedTask<ResolvedXref>> &task : std::as_const(pending))
                rows.push_back(co_await task->get());
        }
    } catch (...) {
        qWarning().noquote() << "[CrossReferenceList] load failed:" << describeException(std::current_exception());
        // A failure part of the way leaves no half list. The code below still ends the loading, so
        // the ring does not turn for ever.
        rows.clear();
    }
    if (!self || self->_generation != generation)
        co_return;
    // The book id and the rows change together, with no wait between them, because _linkedKeys and
    // connectLocation use the id for these same rows.
    self->_bookId = bookId;
    self->_rows = std::move(rows);
    self->_loading = false;
    self->_rebuild();
    Q_EMIT self->loaded();
}

QSet<QString> CrossReferenceList::_linkedKeys() const
{
    if (!_store)
        return {};
    // The target's own passage id wins; otherwise the store is asked for the passage of the range,
    // a missing end falling back to the verse. Verse 5 with rangeStart 4 and no rangeEnd asks for
    // 4 to 5. Without a passage no row is hidden.
    std::optional<QString> passageId = _target.passageId;
    if (!passageId && _bookId)
        passageId = _store->passageIdForRange(*_bookId, _target.chapter, _target.rangeStart.value_or(_target.verse),
                                              _target.rangeEnd.value_or(_target.verse));
    if (!passageId)
        return {};
    return linkedTargetKeys(*_store, *passageId);
}

// Worked out anew on each call, so header, toggle and size hint follow the store. The key has to
// match those of linkedTargetKeys, or linked rows would stay visible.
QList<ResolvedXref> CrossReferenceList::visibleRows() const
{
    if (_loading)
        return {};
    const QSet<QString> hidden = _linkedKeys();
    QList<ResolvedXref> out;
    for (const ResolvedXref &row : _rows)
        if (!hidden.contains(refKey(row.bookName, row.xref.targetChapter, row.xref.targetVerseStart,
                                    row.xref.targetVerseEnd)))
            out.push_back(row);
    return out;
}

QString CrossReferenceList::headerText() const
{
    return QStringLiteral("CROSS-REFERENCES \u00B7 ") + QString::number(visibleRows().size());
}

QString CrossReferenceList::toggleText() const
{
    const int count = int(visibleRows().size());
    // With 6 rows or fewer nothing is held back, so there is no toggle even while _expanded is
    // true; 7 rows give "Show all 7".
    if (count <= kCollapsedRows)
        return {};
    return _expanded ? QStringLiteral("Show less") : QStringLiteral("Show all ") + QString::number(count);
}

QString CrossReferenceList::connectLocation(const CrossReference &xref) const
{
    QList<std::pair<QString, QString>> pairs{
        {QStringLiteral("toBook"), xref.targetBook},
        {QStringLiteral("toChapter"), QString::number(xref.targetChapter)},
        {QStringLiteral("toVerseStart"), QString::number(xref.targetVerseStart)},
        {QStringLiteral("toVerseEnd"), QString::number(xref.targetVerseEnd)},
    };
    if (_target.passageId) {
        pairs.push_back({QStringLiteral("passageId"), *_target.passageId});
    } else {
        pairs.push_back({QStringLiteral("fromBook"), _bookId.value_or(_target.book)});
        pairs.push_back({QStringLiteral("fromChapter"), QString::number(_target.chapter)});
        pairs.push_back({QStringLiteral("fromVerse"), QString::number(_target.rangeStart.value_or(_target.verse))});
        pairs.push_back({QStringLiteral("fromVerseEnd"), QString::number(_target.rangeEnd.value_or(_target.verse))});
    }
    QStringList query;
    for (const auto &[key, value] : pairs)
        query.push_back(key + QLatin1Char('=') + uriComponent(value));
    return QStringLiteral("/add-reference?") + query.join(QLatin1Char('&'));
}

void CrossReferenceList::_addAsMap(const CrossReference &xref)
{
    if (_router)
        _router->push(connectLocation(xref));
}

int CrossReferenceList::_columns() const
{
    if (!_desktopGrid)
        return 1;
    const int available = std::max(1, width());
    // Rounds up so that no column is wider than 480: at 1000 wide, (1000 + 479) / 480 gives 3.
    // With gaps of 10 each column gets (1000 - 20) / 3 = 326. If the widest line needs 350, one
    // column is dropped and two of 495 fit. One column is the floor, whether the line fits or not.
    int columns = std::max(1, (available + kMaxColumnWidth - 1) / kMaxColumnWidth);
    // Fewer columns rather than a card whose reference pushes its Connect badge down to an icon.
    const auto columnWidth = [&](int count) { return (available - (count - 1) * _grid->horizontalSpacing()) / count; };
    while (columns > 1 && columnWidth(columns) < _widestRowLine)
        --columns;
    return columns;
}

void CrossReferenceList::_rebuild()
{
    _desktopGrid = useDesktopShell(ShellMetrics::of(this));
    _ring->setVisible(_loading);
    const QList<ResolvedXref> visible = visibleRows();
    _content->setVisible(!_loading && !visible.isEmpty());
    for (PressBounce *row : std::as_const(_rowWidgets))
        row->deleteLater();
    _rowWidgets.clear();
    if (_loading || visible.isEmpty()) {
        updateGeometry();
        return;
    }
    _header->setText(headerText());
    const int shown = _expanded ? int(visible.size()) : std::min(int(visible.size()), kCollapsedRows);
    // Only the shown cards count, and the maximum must be complete before _placeRows, where
    // _columns compares it with the column width.
    _widestRowLine = 0;
    for (int i = 0; i < shown; ++i) {
        _widestRowLine = std::max(_widestRowLine, crossReferenceRowLineWidth(visible.at(i)));
        const CrossReference xref = visible.at(i).xref;
        auto *row = crossReferenceRow(visible.at(i), [this, xref] { _addAsMap(xref); }, _rowsBox);
        _rowWidgets.push_back(row);
    }
    _toggle->setVisible(!toggleText().isEmpty());
    _toggleLabel->setText(toggleText());
    _placeRows();
    updateGeometry();
}

void CrossReferenceList::_placeRows()
{
    // Removes the layout items only, which takeAt hands over for deletion; the cards stay children
    // of _rowsBox and are added again below.
    while (_grid->count() > 0)
        delete _grid->takeAt(0);
    const int columns = _columns();
    _placedColumns = columns;
    for (int c = 0; c < 4; ++c)
        _grid->setColumnStretch(c, c < columns ? 1 : 0);
    for (int i = 0; i < _rowWidgets.size(); ++i) {
        PressBounce *row = _rowWidgets.at(i);
        // setFixedHeight sets the minimum as well as the maximum. With QWIDGETSIZE_MAX it lifts
        // the upper limit, and the minimum then has to go back to 0, or the card would demand that
        // height.
        row->setFixedHeight(_desktopGrid ? kGridRowHeight : QWIDGETSIZE_MAX);
        if (!_desktopGrid)
            row->setMinimumHeight(0);
        _grid->addWidget(row, i / columns, i % columns);
        row->show();
    }
}

void CrossReferenceList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Placing the cards can change the height, so only a new width counts. A switch of shell needs
    // a rebuild; otherwise the cards move only when the column count differs.
    if (event->oldSize().width() != event->size().width() && !_rowWidgets.isEmpty()) {
        const bool desktop = useDesktopShell(ShellMetrics::of(this));
        if (desktop != _desktopGrid)
            _rebuild();
        else if (_placedColumns != _columns())
            _placeRows();
    }
}

QSize CrossReferenceList::sizeHint() const
{
    // An empty list asks for no room, while a loading one keeps the layout's hint so that the ring
    // has its place.
    if (!_loading && visibleRows().isEmpty())
        return {0, 0};
    return QWidget::sizeHint();
}

} // namespace lectorio
