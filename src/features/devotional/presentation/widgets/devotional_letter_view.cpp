/*
 * Loads a letter named by a route and shows its author's portrait and paragraphs in a scroll area
 * under a reading progress bar. The constructor shows a loading ring and starts _load(), which
 * fills _data and calls _show() again to build either the letter or an unavailable message. The
 * scroll bar's signals then lead to _onScroll(), which passes the position on to the progress bar.
 * _show() replaces the whole body, so _bar and _scroll are null unless a letter is on screen.
 */
#include "features/devotional/presentation/widgets/devotional_letter_view.h"

#include "constants/letter_traditions.h"
#include "features/devotional/presentation/widgets/devotional_card_scroll.h"
#include "features/devotional/presentation/widgets/devotional_step_states.h"
#include "features/letters/presentation/widgets/letter_author_avatar.h"
#include "services/letters/letter_data_service.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"
#include "shared/widgets/layout/discard_later.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {
namespace {

constexpr int kPortraitSize = 88;

// Takes the second path segment: "/letters/abc" gives "abc", and so does "/letters/abc/2". A path
// with fewer than two non-empty segments, such as "/letters/", gives nullopt.
std::optional<QString> letterIdOf(const QString &route)
{
    const QUrl url(route);
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!url.isValid() || segments.size() < 2)
        return std::nullopt;
    return segments.at(1);
}

} // namespace

DevotionalLetterProgressBar::DevotionalLetterProgressBar(QColor fill, QWidget *parent)
    : QWidget(parent), _fill(std::move(fill))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DevotionalLetterProgressBar::setValue(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    // qFuzzyCompare compares relatively and is of no use when one side is 0, so both are shifted
    // by 1. Unchanged values skip the repaint.
    if (qFuzzyCompare(value + 1, _value + 1))
        return;
    _value = value;
    update();
}

void DevotionalLetterProgressBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    const QRectF track = rect();
    const double radius = track.height() / 2;
    painter.setBrush(withAlpha(AppColors::border(), 0.6));
    painter.drawRoundedRect(track, radius, radius);
    if (_value <= 0)
        return;
    // Clipping to the track keeps a narrow fill within its rounded end: at a small value the fill
    // is too short to have the same curve and would stick out at the corners.
    QPainterPath clip;
    clip.addRoundedRect(track, radius, radius);
    painter.setClipPath(clip);
    painter.setBrush(_fill);
    painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * _value, track.height()), radius, radius);
}

DevotionalLetterView::DevotionalLetterView(QString route, QWidget *parent) : QWidget(parent), _route(std::move(route))
{
    setObjectName(QStringLiteral("DevotionalLetterView"));
    _outer = flushColumn(this);
    // _outer must be set before this, and the ring is shown before loading starts, since _load()
    // ends in another _show() that replaces it.
    _show();
    startDetached(_load(QPointer<DevotionalLetterView>(this)));
}

// Flattens the sections into one list in reading order, trimming the paragraphs and dropping blank
// ones. The result can be empty even though the body exists.
QStringList DevotionalLetterView::paragraphsOf(const LetterBody &body)
{
    QStringList paragraphs;
    for (const LetterSection &section : body.sections)
        for (const QString &paragraph : section.paragraphs)
            if (!paragraph.trimmed().isEmpty())
                paragraphs << paragraph.trimmed();
    return paragraphs;
}

QCoro::Task<> DevotionalLetterView::_load(QPointer<DevotionalLetterView> self)
{
    std::optional<DevotionalLetterViewData> data;
    if (const std::optional<QString> id = letterIdOf(self->_route)) {
        try {
            LetterDataService &letters = LetterDataService::instance();
            // The library is a local of the coroutine, so the iterator found below stays valid
            // while loadBody() is awaited.
            const LetterLibrary library = co_await letters.loadCatalogFull();
            const auto letter = std::find_if(library.letters.cbegin(), library.letters.cend(),
                                             [&id](const Letter &candidate) { return candidate.id == *id; });
            if (letter != library.letters.cend()) {
                std::optional<LetterBody> body = co_await letters.loadBody(*letter);
                // Data may be stored without a body. _show() treats that like no data at all,
                // which is what an unknown id or a bad route leaves.
                data = DevotionalLetterViewData{std::move(body), letter->author, letter->tradition,
                                                library.portraitPathForLetter(*id)};
            }
        } catch (...) {
            // An exception from either load ends in the same unavailable message and does not
            // leave the ring up.
            data.reset();
        }
    }
    // The view may have been destroyed during either wait, and from here on its members are used.
    if (!self)
        co_return;
    self->_data = std::move(data);
    self->_loading = false;
    self->_show();
}

void DevotionalLetterView::_show()
{
    discardWidgetLater(_body);
    // Both belong to the body being discarded; _onScroll() tests them, so a call queued for the
    // old body does nothing when no letter follows.
    _bar = nullptr;
    _scroll = nullptr;
    _paragraphs.clear();
    if (_loading) {
        _body = centredLoadingRing();
    } else if (!_data || !_data->body) {
        _body = devotionalStepMessage(kUnavailable);
    } else {
        const QColor tradition = QColor::fromRgba(traditionColorArgb(_data->tradition));
        _paragraphs = paragraphsOf(*_data->body);
        _body = new QWidget;
        auto *column = flushColumn(_body, 10);
        _bar = new DevotionalLetterProgressBar(tradition);
        column->addWidget(_bar);
        auto *page = new QWidget;
        auto *text = flushColumn(page, 0);
        auto *portrait =
            new LetterAuthorAvatar(_data->portraitPath.value_or(QString()), tradition, kPortraitSize, true, _data->author);
        portrait->setObjectName(QStringLiteral("DevotionalLetterPortrait"));
        text->addWidget(portrait, 0, Qt::AlignHCenter);
        text->addSpacing(18);
        // A letter whose body holds no usable paragraph keeps its portrait and bar and shows the
        // message in place of the text.
        if (_paragraphs.isEmpty())
            text->addWidget(new KitText(
                kUnavailable, {.font = kitFont(14), .colour = &AppColors::textMuted, .alignment = Qt::AlignHCenter}));
        for (qsizetype i = 0; i < _paragraphs.size(); ++i) {
            if (i > 0)
                text->addSpacing(12);
            text->addWidget(new KitText(
                _paragraphs.at(i), {.font = kitFont(15), .colour = &AppColors::textSecondary, .lineHeight = 1.55}));
        }
        // Takes up the spare height, so a short letter stays at the top of the page.
        text->addStretch(1);
        _scroll = devotionalCardScroll(page);
        column->addWidget(_scroll, 1);
        QScrollBar *bar = _scroll->verticalScrollBar();
        connect(bar, &QScrollBar::valueChanged, this, &DevotionalLetterView::_onScroll);
        // The share read also changes when the range does, for example when a resize rewraps the
        // text while the position stays put.
        connect(bar, &QScrollBar::rangeChanged, this, &DevotionalLetterView::_onScroll);
        // Once the first frame is laid out: a letter that fits counts as read.
        QTimer::singleShot(0, this, &DevotionalLetterView::_onScroll);
    }
    _outer->addWidget(_body);
}

void DevotionalLetterView::_onScroll()
{
    if (!_scroll || !_bar)
        return;
    const QScrollBar *bar = _scroll->verticalScrollBar();
    // Position 150 of 600 gives 0.25. A maximum of 0 means there is nothing to scroll, which
    // counts as fully read and also avoids dividing by zero.
    _bar->setValue(bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 1.0);
}

QStringList DevotionalLetterView::texts() const
{
    QStringList shown;
    // Searches the present body and not the whole view, so texts of a body that _show() has
    // replaced are left out.
    if (_body)
        for (const KitText *text : _body->findChildren<KitText *>())
            shown << text->text();
    return shown;
}

} // namespace lectorio
