/*
 * Searches the lexicon in three modes behind one text field. Typing (outside verse mode), Return
 * and the mode chips lead to _run, which takes a ticket and starts _runSearch; an answer is stored
 * only if its ticket is still the latest for its mode. _rebuild then has _makeBody draw a new body
 * from the stored state. In verse mode typing only offers reference steps, and the search waits
 * for a submit or a finished pick. Results stay behind a ring until _loadData has delivered the
 * index, copy and books.
 */
#include "features/lexicon/presentation/screens/lexicon_finder_screen.h"

#include "services/bible/reader/translation_store.h"
#include "features/lexicon/application/finder_reference_step.h"
#include "services/lexicon/index/lexicon_search_normalize.h"
#include "features/lexicon/presentation/widgets/finder_result_views.h"
#include "features/lexicon/presentation/widgets/lexicon_landing_cards.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/buttons/search_clear_button.h"
#include "shared/widgets/controls/bare_field.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// The enum value doubles as the index into finderModes(), _modeChips and _tickets. The enum and
// finderModes() must keep the same order, or chips and hints go to the wrong mode.
int finderModeIndex(FinderMode mode) { return int(mode); }

class FinderModeChip final : public TapSurface {
public:
    FinderModeChip(QString label, bool selected, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _label(std::move(label)), _selected(selected)
    {
        setObjectName(QStringLiteral("FinderModeChip:") + _label);
        // Measured in weight 700, which only the selected chip uses, so selecting it doesn't
        // change its size. A label of 61.3 px gives 62 + 28 = 90 px, with 14 px free on each side.
        setFixedSize(int(std::ceil(QFontMetricsF(kitFont(13.5, 700)).horizontalAdvance(_label))) + 28, 34);
    }
    [[nodiscard]] bool selected() const { return _selected; }
    void setSelected(bool selected)
    {
        _selected = selected;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        QColor fill = _selected ? AppColors::primary() : AppColors::surface();
        if (_selected)
            fill.setAlphaF(0.16);
        painter.setPen(QPen(_selected ? AppColors::primary() : AppColors::border(), 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 17, 17);
        painter.setFont(kitFont(13.5, _selected ? 700 : 500));
        painter.setPen(_selected ? AppColors::primary() : AppColors::text());
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    QString _label;
    bool _selected;
};

// The thin progress line under the mode row while a search runs.
class FinderProgressLine final : public QWidget {
public:
    FinderProgressLine() { setFixedHeight(2); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor track = AppColors::primary();
        track.setAlphaF(0.2);
        painter.fillRect(rect(), track);
        // A fixed share, not a measure of progress: a width of 500 px draws 200.
        painter.fillRect(QRectF(0, 0, width() * 0.4, height()), AppColors::primary());
    }
};

// Draws the frame of the bare field and reads its focus while painting. The pointer is plain, so
// the field must live as long as the box; the screen makes it the box's child.
class FinderFieldBox final : public QWidget {
public:
    explicit FinderFieldBox(QLineEdit *field) : _field(field) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(_field->hasFocus() ? AppColors::primary() : AppColors::border(), _field->hasFocus() ? 1.5 : 1));
        painter.setBrush(AppColors::surface());
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
    }

private:
    QLineEdit *_field;
};

// QCoro tasks start when created, so making all three before the first co_await lets them load
// side by side.
QCoro::Task<FinderData> programFinderData()
{
    QCoro::Task<LexemeIndexPtr> indexing = LexemeIndex::load();
    QCoro::Task<LexemeCopyPtr> copying = LexemeCopy::load();
    QCoro::Task<QList<CanonBook>> listing = BibleCanon::instance().books();
    FinderData data;
    data.index = co_await std::move(indexing);
    data.copy = co_await std::move(copying);
    // The books serve only the reference steps, so a failed list is left empty and the rest still
    // arrives.
    try {
        data.books = co_await std::move(listing);
    } catch (...) {
        data.books.clear();
    }
    co_return data;
}

} // namespace

const QList<FinderModeInfo> &finderModes()
{
    static const QList<FinderModeInfo> modes = {
        {FinderMode::english, QStringLiteral("English word"), QStringLiteral("Type an English word — love, hell, spirit")},
        {FinderMode::verse, QStringLiteral("Verse"), QStringLiteral("Type a verse — John 3:16")},
        {FinderMode::original, QStringLiteral("Greek / Hebrew"), QString::fromUtf8("agape · ἀγάπη · chesed · חסד · G26")},
    };
    return modes;
}

// The order of building matters: _buildModes sets the field's hint and fills the chip row, and
// _rebuild needs the progress line and _column. The load starts last, so data that is ready at
// once finds a finished screen.
LexiconFinderScreen::LexiconFinderScreen(Inputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _mode(_inputs.mode), _query(_inputs.query),
      _debounce(_inputs.timers())
{
    setObjectName(QStringLiteral("LexiconFinderScreen"));
    fillBackground(*this, AppColors::scaffold());
    auto *root = flushColumn(this, 0);

    auto *bar = paddedRow(nullptr, QMargins(8, 10, 16, 6), 6);
    auto *back = new RoundIconButton(QStringLiteral("arrow_back"), 24, 44, QStringLiteral("Back"), true, [this] {
        if (_inputs.close)
            _inputs.close();
    });
    back->setObjectName(QStringLiteral("FinderBack"));
    bar->addWidget(back);
    _field = new QLineEdit;
    _field->setObjectName(QStringLiteral("FinderField"));
    _field->setFont(kitFont(16));
    _field->setAttribute(Qt::WA_MacShowFocusRect, false);
    _field->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    makeBareField(*_field);
    _field->setText(_query);
    auto *box = new FinderFieldBox(_field);
    box->setFixedHeight(48);
    auto *boxRow = paddedRow(box, QMargins(12, 0, 4, 0), 8);
    boxRow->addWidget(new KitIcon(QStringLiteral("search"), 22, [] { return AppColors::textMuted(); }));
    _field->setParent(box);
    boxRow->addWidget(_field, 1);
    boxRow->addWidget(new SearchClearButton(_field, [this] { _onChanged(QString()); }, 18, box));
    _field->installEventFilter(box);
    // textEdited reports only the user's own edits, so setText from code doesn't reach _onChanged;
    // the clear button calls it directly for that reason.
    connect(_field, &QLineEdit::textEdited, this, [this](const QString &text) { _onChanged(text); });
    connect(_field, &QLineEdit::returnPressed, this, [this] { submit(); });
    bar->addWidget(box, 1);
    root->addLayout(bar);

    auto *modesScroll = new QScrollArea(this);
    modesScroll->setFrameShape(QFrame::NoFrame);
    modesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    modesScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    modesScroll->setWidgetResizable(true);
    // The chip's 34 px plus the row's margins of 4 above and 8 below.
    modesScroll->setFixedHeight(34 + 12);
    modesScroll->viewport()->setAutoFillBackground(false);
    _modesRow = new QWidget;
    _modesRow->setAutoFillBackground(false);
    auto *modes = new QHBoxLayout(_modesRow);
    modes->setContentsMargins(16, 4, 16, 8);
    modes->setSpacing(8);
    modesScroll->setWidget(_modesRow);
    root->addWidget(modesScroll);
    _buildModes();

    _progress = new FinderProgressLine;
    _progress->setVisible(false);
    root->addWidget(_progress);
    _column = flushColumn(nullptr);
    root->addLayout(_column, 1);
    _rebuild();
    startDetached(_loadData(QPointer<LexiconFinderScreen>(this), _inputs.data));
}

LexiconFinderScreen::~LexiconFinderScreen() = default;

QWidget *LexiconFinderScreen::modeChip(FinderMode mode) const { return _modeChips.value(finderModeIndex(mode)); }

void LexiconFinderScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    deferCall(this, [field = QPointer<QLineEdit>(_field)] {
        if (field)
            field->setFocus(Qt::OtherFocusReason);
    });
}

// Works through self, as the screen may be closed while the data loads. The loader is taken by
// value and lives in the coroutine's frame, so a lambda's captures stay valid while its task runs.
QCoro::Task<> LexiconFinderScreen::_loadData(QPointer<LexiconFinderScreen> self,
                                             std::function<QCoro::Task<FinderData>()> load)
{
    QCoro::Task<FinderData> loading = load ? load() : programFinderData();
    FinderData data = co_await std::move(loading);
    // Built once with all of it: each part landing on its own rebuilt the results under a press.
    if (self) {
        self->_data = std::move(data);
        self->_hasData = true;
        self->_rebuild();
    }
}

QString LexiconFinderScreen::_translationId() const
{
    return _inputs.translations ? _inputs.translations->translationId() : QString();
}

void LexiconFinderScreen::_onChanged(const QString &text)
{
    // Stopped before the mode test, so a search queued in another mode can't fire while a verse is
    // being typed.
    _debounce->stop();
    if (_mode == FinderMode::verse) {
        _setVerseQuery(text);
        return;
    }
    _query = text;
    // Redrawing before the search drops a number's card at once: after G26 was found, typing G261
    // no longer matches the text kept in _numbered.
    _rebuild();
    _debounce->start(kFinderDebounce, [this] { _run(); });
}

void LexiconFinderScreen::submit() { _run(); }

void LexiconFinderScreen::_run()
{
    const QString text = _field->text().trimmed();
    // The raw text is kept for the reference steps, while the search gets the trimmed one.
    _query = _field->text();
    if (text.isEmpty()) {
        _searched = false;
        _english = FinderEnglishResult();
        _original.clear();
        _verse.reset();
        // Searches still running are overtaken by the empty text.
        for (int &ticket : _tickets)
            ++ticket;
        _loading = false;
        _rebuild();
        return;
    }
    _loading = true;
    ++_started;
    // Tickets count per mode. If lov took 4 and love took 5, the answer to lov finds 5 in the
    // counter and is dropped, even if it arrives last.
    const int ticket = ++_tickets[finderModeIndex(_mode)];
    _rebuild();
    startDetached(_runSearch(QPointer<LexiconFinderScreen>(this), _mode, ticket, text, _translationId()));
}

// Serves the mode it was started in, which may no longer be the one on screen. After each co_await
// the screen may be gone or the search overtaken, so current() is asked before self is touched.
QCoro::Task<> LexiconFinderScreen::_runSearch(QPointer<LexiconFinderScreen> self, FinderMode mode, int ticket,
                                              QString text, QString translationId)
{
    LexiconFinderService &service = LexiconFinderService::instance();
    const auto current = [&self, mode, ticket] { return self && self->_tickets[finderModeIndex(mode)] == ticket; };
    // A Strong's number finds its word whatever the mode.
    if (mode != FinderMode::original) {
        QCoro::Task<std::optional<FinderLemma>> numbering = service.numbered(text);
        const std::optional<FinderLemma> numbered = co_await std::move(numbering);
        if (!current())
            co_return;
        self->_numbered.reset();
        if (numbered) {
            // Kept with the text it answers, so _makeBody shows the card only while the field
            // still holds that text. The mode's own search is then skipped.
            self->_numbered = std::pair{text.trimmed(), *numbered};
            if (self->_mode == mode) {
                self->_loading = false;
                self->_searched = true;
            }
            self->_rebuild();
            co_return;
        }
    }
    switch (mode) {
    case FinderMode::english: {
        QCoro::Task<FinderEnglishResult> searching = service.english(text, translationId);
        FinderEnglishResult result = co_await std::move(searching);
        if (!current())
            co_return;
        self->_english = std::move(result);
        break;
    }
    case FinderMode::original: {
        QCoro::Task<QList<FinderLemma>> searching = service.original(text);
        QList<FinderLemma> result = co_await std::move(searching);
        if (!current())
            co_return;
        self->_original = std::move(result);
        break;
    }
    case FinderMode::verse: {
        QCoro::Task<std::optional<FinderVerseResult>> searching = service.verse(text, translationId);
        std::optional<FinderVerseResult> result = co_await std::move(searching);
        if (!current())
            co_return;
        self->_verse = std::move(result);
        break;
    }
    }
    // The line and the searched flag belong to the mode on screen.
    if (self->_mode == mode) {
        self->_loading = false;
        self->_searched = true;
    }
    self->_rebuild();
}

// Searches the typed text in the new mode at once. The flags are cleared because they described
// the old mode; a search still running there can't set them, as _runSearch compares its mode with
// _mode.
void LexiconFinderScreen::setMode(FinderMode mode)
{
    if (mode == _mode)
        return;
    _mode = mode;
    _searched = false;
    _loading = false;
    _field->setPlaceholderText(finderModes().at(finderModeIndex(mode)).hint);
    // The chips stay: a second tap or the keyboard's focus lands on the chip it was aimed at.
    for (QWidget *chip : std::as_const(_modeChips))
        static_cast<FinderModeChip *>(chip)->setSelected(chip == modeChip(mode));
    _run();
}

void LexiconFinderScreen::_switchToEnglish() { setMode(FinderMode::english); }

// _makeBody offers reference steps only while _verse is empty, so dropping the old result is what
// brings them back.
void LexiconFinderScreen::_setVerseQuery(const QString &text)
{
    _query = text;
    _verse.reset();
    _searched = false;
    _rebuild();
}

// The query is set by hand, since setText skips _onChanged. Cursor and focus go back to the field
// so that typing can go on; with open set, the search runs right away.
void LexiconFinderScreen::_pickReference(const QString &text, bool open)
{
    _field->setText(text);
    _field->setCursorPosition(int(text.size()));
    _field->setFocus(Qt::OtherFocusReason);
    _setVerseQuery(text);
    if (open)
        _run();
}

void LexiconFinderScreen::_open(const QString &strong)
{
    if (_inputs.router)
        _inputs.router->push(lexiconWordLocation(strong));
}

// Meant to run once, as it appends. The chips follow the order of finderModes(), which lets
// modeChip find them by index.
void LexiconFinderScreen::_buildModes()
{
    auto *row = static_cast<QHBoxLayout *>(_modesRow->layout());
    for (const FinderModeInfo &info : finderModes()) {
        auto *chip = new FinderModeChip(info.label, info.mode == _mode, [this, mode = info.mode] { setMode(mode); });
        _modeChips.append(chip);
        row->addWidget(chip);
    }
    row->addStretch(1);
    _field->setPlaceholderText(finderModes().at(finderModeIndex(_mode)).hint);
}

void LexiconFinderScreen::_rebuild()
{
    _progress->setVisible(_loading);
    // A callback of the old body may have led here, as when a reference step is tapped, so that
    // body has to outlive the call.
    hideAndDeleteLater(_body);
    _body = _makeBody();
    _column->addWidget(_body, 1);
    _body->show();
}

QWidget *LexiconFinderScreen::_makeBody()
{
    if (!_hasData)
        return centredLoadingRing();
    // Used where a loaded pointer is null. They are static so that a reference kept by a view
    // stays valid after this function returns.
    static const LexemeIndex emptyIndex;
    static const LexemeCopy emptyCopy;
    const LexemeIndex &index = _data.index ? *_data.index : emptyIndex;
    const LexemeCopy &copy = _data.copy ? *_data.copy : emptyCopy;
    const QString trimmed = _query.trimmed();
    const FinderOpen open = [this](const QString &strong) { _open(strong); };
    // A word found by its number goes before the mode's own view. Original mode is left out, as
    // _runSearch does no separate number lookup there.
    if (_mode != FinderMode::original && _numbered && _numbered->first == trimmed)
        return new FinderOriginalView(trimmed, {_numbered->second}, index, copy, {}, open, this);
    switch (_mode) {
    case FinderMode::original: {
        std::function<void()> toEnglish;
        if (_searched && LexiconSearchNormalize::looksEnglish(trimmed))
            toEnglish = [this] { _switchToEnglish(); };
        return new FinderOriginalView(trimmed, _original, index, copy, toEnglish, open, this);
    }
    case FinderMode::verse:
        // Once a result is in, or when no step is left to offer, the verse view is shown;
        // _searched tells it whether the text was looked up.
        if (!_verse)
            if (const std::optional<FinderReferenceStep> step = finderReferenceStep(_query, _data.books))
                return new FinderReferenceStepsView(
                    *step, [this](const QString &text, bool openVerse) { _pickReference(text, openVerse); }, this);
        return new FinderVerseView(trimmed, _verse, _searched, open, this);
    case FinderMode::english:
        break;
    }
    return new FinderEnglishView(_english, index, copy, open, this);
}

} // namespace lectorio
