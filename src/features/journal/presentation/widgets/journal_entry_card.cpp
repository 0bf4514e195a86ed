/*
 * Builds a journal entry's card once, from a copy of the entry, and turns mouse and key input into
 * its two callbacks. The constructor decides what is shown: a locked entry gives away neither
 * picture, title, preview nor label. The thumbnail loads its picture separately, when it gets a
 * size, and repaints when the picture arrives. A single-shot timer, started by the press and
 * stopped by the release, tells a tap from a long press.
 */
#include "features/journal/presentation/widgets/journal_entry_card.h"

#include "features/journal/application/journal_card_text.h"
#include "features/journal/presentation/widgets/journal_kind_visuals.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/key_context.h"
#include "shared/widgets/gestures/key_tap.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/images/kit_image_source.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr double kJournalCardRadius = 16;

// Holds the thumbnail weakly, because the card may be destroyed while the picture loads. The
// callback runs only if the thumbnail still exists and a picture came; otherwise the placeholder
// or the earlier picture stays.
QCoro::Task<> loadJournalThumbnail(QPointer<JournalCardThumbnail> thumbnail, QString address, QSize pixels,
                                   std::function<void(QImage)> done)
{
    QCoro::Task<std::optional<QImage>> loading = loadKitImage(address, pixels);
    const std::optional<QImage> image = co_await std::move(loading);
    if (thumbnail && image)
        done(*image);
}

} // namespace

JournalCardThumbnail::JournalCardThumbnail(QString address, QWidget *parent) : QWidget(parent), _address(std::move(address))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void JournalCardThumbnail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    load();
}

// Works in device pixels: a thumbnail of 320 by 180 at a pixel ratio of 2 asks for 640 by 360. An
// empty size is skipped, since there is nothing to fill yet.
void JournalCardThumbnail::load()
{
    const QSize pixels = size() * devicePixelRatioF();
    if (pixels.isEmpty() || pixels == _loadedFor)
        return;
    // Noted before the loading starts, so another resize to the same size does not load twice. A
    // failed load is therefore tried again only when the pixel size changes.
    _loadedFor = pixels;
    // A picture already kept is used at once, which avoids a moment of placeholder.
    if (const std::optional<QImage> kept = keptKitImage(_address, pixels)) {
        _picture = *kept;
        update();
        return;
    }
    QPointer<JournalCardThumbnail> self(this);
    // No null check is needed inside the callback, as the loader calls it only after checking the
    // same pointer.
    startDetached(loadJournalThumbnail(self, _address, pixels, [self](QImage image) {
        self->_picture = std::move(image);
        self->update();
    }));
}

void JournalCardThumbnail::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // One less than the card's radius, because the thumbnail sits one pixel inside the outline;
    // only the top corners are rounded, as the text follows below.
    painter.setClipPath(roundedPath(QRectF(rect()), CornerRadii::top(kJournalCardRadius - 1)));
    if (!_picture.isNull()) {
        painter.drawImage(QRectF(rect()), _picture);
        return;
    }
    painter.fillRect(rect(), AppColors::background());
    paintIcon(painter, QRectF(width() / 2.0 - 18, height() / 2.0 - 18, 36, 36), QStringLiteral("ondemand_video_outlined"),
              std::nullopt, AppColors::textMuted(), 36);
}

JournalEntryCard::JournalEntryCard(JournalEntry entry, EntryAction onTap, EntryAction onLongPress, QWidget *parent)
    : DecoratedBox([] { return stainedGlassCardDecoration(kJournalCardRadius); }, parent), _entry(std::move(entry)),
      _onTap(std::move(onTap)), _onLongPress(std::move(onLongPress))
{
    setObjectName(QStringLiteral("journal-card-") + _entry.id);
    setCursor(Qt::PointingHandCursor);
    tapOnKeys(*this, [this] {
        if (_onTap)
            _onTap(_entry);
    });
    contextOnKeys(*this, [this] { longPress(); });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _hold.setSingleShot(true);
    _hold.setInterval(kLongPressMs);
    // The flag is set before the callback runs, so the release that ends this press is not taken
    // for a tap as well.
    connect(&_hold, &QTimer::timeout, this, [this] {
        _held = true;
        longPress();
    });

    auto *column = flushColumn(this, 0);
    const bool locked = _entry.locked;
    if (!locked)
        if (const std::optional<QString> address = journalCardThumbnailUrl(_entry)) {
            _thumbnail = new JournalCardThumbnail(*address);
            // Inside the card's outline, which it would cover otherwise.
            column->setContentsMargins(1, 1, 1, 0);
            column->addWidget(_thumbnail);
        }
    // This layout has no widget of its own. It keeps the text's padding of 12 away from the
    // thumbnail, which reaches to the card's outline.
    auto *body = paddedColumn(nullptr, QMargins(12, 12, 12, 12), 0);
    column->addLayout(body);

    const auto secondary = [] { return AppColors::textSecondary(); };
    auto *header = new QHBoxLayout;
    header->setSpacing(0);
    auto *date = new KitText(journalCardDate(_entry), {.font = kitFont(12, 600), .colour = secondary, .wrap = false});
    _texts.append(date);
    header->addWidget(date, 1);
    if (_entry.pinned) {
        header->addWidget(new KitIcon(QStringLiteral("push_pin"), 14, [] { return AppColors::primary(); }));
        header->addSpacing(6);
        _marks.append(QStringLiteral("pin"));
    }
    // Exactly one of three marks ends the header. The lock comes first, so a locked entry does not
    // reveal its kind icon or that it is still processing.
    if (locked) {
        header->addWidget(new KitIcon(QStringLiteral("lock"), 16, secondary));
        _marks.append(QStringLiteral("lock"));
    } else if (_entry.status != JournalIngestStatus::processing) {
        header->addWidget(new KitIcon(journalKindIcon(_entry.kind), 16, secondary));
        _marks.append(QStringLiteral("kind"));
    } else {
        header->addWidget(new LoadingRing(nullptr, 14, 2));
        _marks.append(QStringLiteral("progress"));
    }
    body->addLayout(header);
    body->addSpacing(8);

    if (locked) {
        body->addSpacing(12);
        body->addWidget(new KitIcon(QStringLiteral("lock_outline"), 26, secondary), 0, Qt::AlignHCenter);
        auto *word = new KitText(QStringLiteral("Locked"),
                                 {.font = kitFont(13, 600), .colour = secondary, .alignment = Qt::AlignHCenter | Qt::AlignTop});
        _texts.append(word);
        body->addWidget(word);
        body->addSpacing(12);
    } else {
        auto *title = new KitText(_entry.title, {.font = kitFont(15, 700), .maxLines = 3, .lineHeight = 1.25});
        _texts.append(title);
        body->addWidget(title);
        // A status text takes the preview's place. Processing is written in the quiet secondary
        // colour, other statuses with a text in the primary one.
        if (const std::optional<QString> status = journalCardStatusText(_entry.status)) {
            const bool accent = _entry.status != JournalIngestStatus::processing;
            auto *line = new KitText(*status, {.font = kitFont(12), .colour = accent ? ColourRole([] { return AppColors::primary(); }) : ColourRole(secondary),
                                               .lineHeight = 1.35});
            _texts.append(line);
            body->addSpacing(6);
            body->addWidget(line);
        } else if (const QString preview = journalCardPreview(_entry); !preview.isEmpty()) {
            // The preview's paragraphs stay on lines of their own.
            auto *line = new KitText(QString(preview).replace(QLatin1Char('\n'), QChar::LineSeparator), {.font = kitFont(12), .colour = secondary, .maxLines = 6, .lineHeight = 1.4});
            _texts.append(line);
            body->addSpacing(6);
            body->addWidget(line);
        }
    }

    body->addSpacing(12);
    auto *chips = new QWidget;
    auto *chipRow = new WrapLayout(6, 6, Qt::AlignLeft, chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    const auto addChip = [&](const QString &text, bool accent) {
        chipRow->addWidget(new JournalChip(text, accent));
        _chips.append(text);
    };
    // The kind is shown even on a locked card, while the user's label is held back.
    addChip(JournalEntryKindMeta::label(_entry.kind), false);
    if (!locked && !_entry.label.isEmpty())
        addChip(_entry.label, true);
    body->addWidget(chips);
}

// The chips are joined last because they stand at the bottom. The text pointers stay valid as long
// as the card, whose child widgets they are.
QStringList JournalEntryCard::shownTexts() const
{
    QStringList texts;
    for (const KitText *text : _texts)
        texts.append(text->text());
    return texts + _chips;
}

void JournalEntryCard::longPress()
{
    if (_onLongPress)
        _onLongPress(_entry);
}

// A right click acts on the press itself and never starts the timer. A left press starts it and
// waits for either the timeout or the release.
void JournalEntryCard::mousePressEvent(QMouseEvent *event)
{
    _held = false;
    if (event->button() == Qt::RightButton) {
        event->accept();
        longPress();
        return;
    }
    if (event->button() == Qt::LeftButton)
        _hold.start();
    // Accepting the press makes this card the receiver of the matching release, which has to stop
    // the timer.
    event->accept();
}

void JournalEntryCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Read before the stop, which would clear it. Released after 200 ms, the timer is still active
    // and the press counts as a tap; after 600 ms it has fired at 500 and the long press has
    // already run. A release outside the card cancels the tap.
    const bool wasHolding = _hold.isActive();
    _hold.stop();
    event->accept();
    if (event->button() != Qt::LeftButton || _held || !wasHolding || !rect().contains(event->position().toPoint()))
        return;
    if (_onTap)
        _onTap(_entry);
}

} // namespace lectorio
