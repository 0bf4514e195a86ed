/*
 * Puts the search field, translation chips, scope chips and result list into one column and owns
 * the controller they work on. Typing and taps change the controller; its changed signal runs
 * _rebuild, which takes one snapshot and hands it to the chips and the list. Opening a verse and
 * going back leave through the callbacks in _actions. The view also retries an offline search when
 * the connection returns.
 */
#include "features/bible_search/presentation/widgets/bible_search_view.h"

#include "features/bible_search/application/bible_search_controller.h"
#include "features/bible_search/presentation/widgets/bible_search_chips.h"
#include "features/bible_search/presentation/widgets/bible_search_parts.h"
#include "features/bible_search/presentation/widgets/bible_search_results.h"
#include "features/bible_search/presentation/widgets/bible_search_snapshot.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/app/app_services.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/buttons/search_clear_button.h"
#include "shared/widgets/controls/bare_field.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kRowHeight = 44;
constexpr int kFieldRadius = 14;

// The field's rounded frame with the search icon before the text.
class SearchFieldFrame final : public QWidget {
public:
    SearchFieldFrame(QLineEdit *field, QWidget *parent) : QWidget(parent), _field(field)
    {
        setFixedHeight(kRowHeight);
        // Focus belongs to the field, but the frame draws its colour, so the frame has to listen
        // in. The events still reach the field.
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            update();
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const bool focused = _field->hasFocus();
        // The inset of 0.75 below is half the thicker pen, so the focused border stays inside the
        // widget.
        painter.setPen(QPen(focused ? AppColors::primary() : AppColors::border(), focused ? 1.5 : 1));
        painter.setBrush(AppColors::surfaceLight());
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), kFieldRadius, kFieldRadius);
        // The icon ends at 12 + 20 = 32, and the field's left margin of 40 leaves 8 between it and
        // the text.
        paintIcon(painter, QRectF(12, (height() - 20) / 2.0, 20, 20), QStringLiteral("search"), std::nullopt,
                  AppColors::textMuted(), 20);
    }

private:
    QLineEdit *_field;
};

} // namespace

BibleSearchView::BibleSearchView(std::unique_ptr<BibleSearchController> controller, ConnectivityStore &connectivity,
                                 ReadingPreferencesStore &reading, BibleSearchViewActions actions, QWidget *closeButton,
                                 QWidget *parent)
    : QWidget(parent), _controller(std::move(controller)), _connectivity(&connectivity), _actions(std::move(actions)),
      _wasOnline(connectivity.isOnline())
{
    setObjectName(QStringLiteral("bibleSearchView"));
    auto *column = paddedColumn(this, QMargins(0, 8, 0, 0), 0);
    // Comes first because it creates _field, which _rebuild reads and the last line focuses.
    column->addWidget(_searchRow(closeButton));
    column->addSpacing(10);
    _translationChips = new BibleSearchTranslationChips(*_controller, this);
    column->addWidget(_translationChips);
    // The gap above the chips is inside this wrapper, so hiding the row removes the gap with it.
    _scopeRow = new QWidget(this);
    auto *scopeLayout = new QVBoxLayout(_scopeRow);
    scopeLayout->setContentsMargins(0, kScopeGap, 0, 0);
    _scopeChips = new BibleSearchScopeChips(*_controller, _scopeRow);
    scopeLayout->addWidget(_scopeChips);
    column->addWidget(_scopeRow);
    column->addSpacing(kDividerGap);
    // Only holds the place for the line; paintEvent finds it by its object name and paints there.
    auto *divider = new QWidget(this);
    divider->setObjectName(QStringLiteral("searchDivider"));
    divider->setFixedHeight(1);
    column->addWidget(divider);
    _results = new BibleSearchResults(
        *_controller, reading,
        [this](const BibleSearchTarget &target) {
            // The translation is read at the moment of the tap, so the verse opens in the one
            // chosen then.
            if (_actions.onOpen)
                _actions.onOpen(_controller->translationId(), target.bookId, target.chapter, target.verse);
        },
        [this](const QString &text) { tryText(text); }, this);
    column->addWidget(_results, 1);

    // Connected after the chips and results exist, since _rebuild uses them all. The direct call
    // further down fills them for the first time.
    connect(_controller.get(), &BibleSearchController::changed, this, &BibleSearchView::_rebuild);
    connect(&connectivity, &ConnectivityStore::changed, this, [this] {
        const bool online = _connectivity && _connectivity->isOnline();
        // Retries only on a step from offline to online, and only if the search itself ended
        // offline. Repeated online signals do nothing.
        const bool cameBack = online && !_wasOnline;
        _wasOnline = online;
        if (cameBack && _controller->status() == BibleSearchStatus::offline)
            _controller->retry();
    });
    _rebuild();
    _field->setFocus(Qt::OtherFocusReason);
}

BibleSearchView *BibleSearchView::create(AppServices &services, const QString &translationId,
                                         BibleSearchViewActions actions, QWidget *closeButton, QWidget *parent)
{
    auto controller =
        std::make_unique<BibleSearchController>(services.featureStore<BibleSearchEnvironment>(), translationId);
    return new BibleSearchView(std::move(controller), services.connectivityStore(), services.readingPreferencesStore(),
                               std::move(actions), closeButton, parent);
}

// Disconnecting first keeps a signal sent during dispose from reaching _rebuild on a view that is
// being torn down. The child widgets are deleted later by the QWidget base, after this
// destructor's body, so they must not rely on a working controller then.
BibleSearchView::~BibleSearchView()
{
    disconnect(_controller.get(), nullptr, this, nullptr);
    _controller->dispose();
}

QWidget *BibleSearchView::_searchRow(QWidget *closeButton)
{
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("searchRow"));
    auto *layout = paddedRow(row, QMargins(8, 0, 12, 0), 0);
    _back = new BibleSearchIconButton(QStringLiteral("chevron_left"), QStringLiteral("Back"), [this] {
        if (_actions.onBack)
            _actions.onBack();
    }, row);
    layout->addWidget(_back, 0, Qt::AlignVCenter);
    layout->addSpacing(4);

    // Made without a parent because the frame needs the field in its constructor; the frame
    // becomes its parent just after.
    _field = new QLineEdit;
    _field->setObjectName(QStringLiteral("searchField"));
    _fieldFrame = new SearchFieldFrame(_field, row);
    _field->setParent(_fieldFrame);
    _field->setPlaceholderText(QStringLiteral("Words or a reference"));
    _field->setFont(kitFont(15.5));
    _field->setAttribute(Qt::WA_MacShowFocusRect, false);
    _field->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    makeBareField(*_field);
    QPalette palette = _field->palette();
    palette.setColor(QPalette::Text, AppColors::text());
    palette.setColor(QPalette::PlaceholderText, AppColors::textMuted());
    palette.setColor(QPalette::Highlight, AppColors::primary());
    _field->setPalette(palette);
    auto *fieldLayout = paddedRow(_fieldFrame, QMargins(40, 0, 2, 0), 0);
    fieldLayout->addWidget(_field, 1);
    // Clearing sets the empty query itself and gives the focus back, so typing can go on at once.
    _clear = new SearchClearButton(_field, [this] {
        _controller->setQuery(QString());
        _field->setFocus(Qt::OtherFocusReason);
    }, 18, _fieldFrame);
    fieldLayout->addWidget(_clear, 0, Qt::AlignVCenter);
    layout->addWidget(_fieldFrame, 1);

    // textEdited comes from the user's edits and not from setText, so text set by tryText does not
    // start a second query here.
    connect(_field, &QLineEdit::textEdited, this, [this](const QString &text) { _controller->setQuery(text); });
    connect(_field, &QLineEdit::returnPressed, this, [this] {
        // The status and reference are read after submit, so they belong to the text just entered.
        // A reference without a verse opens at verse 1.
        _controller->submit(_field->text());
        // Enter on a passage goes there, as its "Go to" card would.
        const std::optional<BibleSearchReference> &reference = _controller->reference();
        if (_controller->status() == BibleSearchStatus::referenceOnly && reference && _actions.onOpen)
            _actions.onOpen(_controller->translationId(), reference->bookId, reference->chapter,
                            reference->verseStart.value_or(1));
    });

    // The close button is optional; when given, the row becomes its parent and so its owner.
    if (closeButton) {
        layout->addSpacing(4);
        closeButton->setParent(row);
        layout->addWidget(closeButton, 0, Qt::AlignVCenter);
    }
    return row;
}

// The field is set before submit, because a rebuild caused by submit reads the field's text into
// the snapshot.
void BibleSearchView::tryText(const QString &text)
{
    _field->setText(text);
    _field->setCursorPosition(int(text.size()));
    _controller->submit(text);
}

void BibleSearchView::_rebuild()
{
    const BibleSearchSnapshot state = BibleSearchSnapshot::of(*_controller, _field->text());
    _translationChips->refresh(state);
    // The chips need a finished search with at least one hit, or a narrowed scope. A narrowed
    // search with 0 hits keeps them, so the user can widen it again; 0 hits in the whole Bible
    // hide them. An unknown total counts as 0.
    const bool scopes = state.status == BibleSearchStatus::ready &&
                        (state.total.value_or(0) >= 1 || state.scope != BibleSearchScope::all);
    // Hidden chips are not refreshed; they get the current state just before they show again.
    if (scopes)
        _scopeChips->refresh(state);
    _scopeRow->setVisible(scopes);
    _results->refresh(state);
}

void BibleSearchView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The constructor's setFocus comes before the view is on screen, so the field takes the focus
    // again on each show.
    _field->setFocus(Qt::OtherFocusReason);
}

void BibleSearchView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QWidget *divider = findChild<QWidget *>(QStringLiteral("searchDivider"));
    // The divider is a direct child, so its geometry is already in this view's coordinates. It
    // paints nothing itself, which lets this line show through.
    if (divider)
        painter.fillRect(divider->geometry(), AppColors::border());
}

} // namespace lectorio
