/*
 * Builds the grouped list of translations and keeps each row in step with whether its text can be
 * read. The list asks the server which hosted texts it has, and holds the rows back behind a
 * checking message until the question is settled. A row works out its own availability from
 * HostedTranslations and the text download store, and does so again when either changes. That one
 * state decides which notes and controls show and whether a tap selects. Audio entries arrive
 * separately, through the audio catalogue's change signal, and are handed to the download
 * controls.
 */
#include "features/reader_core/presentation/translation/translation_picker_list.h"

#include "constants/bible_translations.h"
#include "features/listening/application/bible_audio_availability.h"
#include "services/bible/downloads/bible_audio_download_store.h"
#include "services/bible/downloads/bible_download_store.h"
#include "services/bible/translation_availability.h"
#include "services/bible/downloads/translation_groups.h"
#include "features/reader_core/presentation/translation/translation_online_tag.h"
#include "features/reader_core/presentation/translation/translation_audio_download_control.h"
#include "features/reader_core/presentation/translation/translation_audio_mark.h"
#include "features/reader_core/presentation/translation/translation_text_download_control.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

QFont secondChipFont() { return kitFont(10.5, 700, 0.2); }

// A tappable band that tints while pressed.
class PickerFooter final : public TapSurface {
public:
    PickerFooter(std::function<void()> onTap, QWidget *parent) : TapSurface(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("TranslationCopyrightsFooter"));
        setSemantics(this, QStringLiteral("Translation copyright notices"), true);
        auto *layout = paddedRow(this, QMargins(16, 14, 16, 14), 10);
        layout->addWidget(new KitIcon(QStringLiteral("copyright"), 18, &AppColors::textMuted));
        layout->addWidget(new KitText(QStringLiteral("Translation copyright notices"),
                                      {.font = kitFont(14, 600), .colour = &AppColors::textSecondary, .wrap = false}),
                          1);
        layout->addWidget(new KitIcon(QStringLiteral("chevron_right"), 18, &AppColors::textMuted));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (isPressed())
            painter.fillRect(rect(), withAlpha(AppColors::text(), 0.06));
        // A hairline along the top sets the footer off from the last row.
        painter.fillRect(QRectF(0, 0, width(), 0.5), AppColors::border());
    }
};

} // namespace

TranslationSecondChip::TranslationSecondChip(bool selected, const QString &abbreviation, std::function<void()> onTap,
                                             QWidget *parent)
    : TapSurface(selected ? std::function<void()>() : std::move(onTap), parent), _selected(selected)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSemantics(this, selected ? QStringLiteral("Second text") : QStringLiteral("Read ") + abbreviation + QStringLiteral(" beneath each verse"),
                 !selected);
}

QSize TranslationSecondChip::sizeHint() const
{
    const QFontMetricsF metrics(secondChipFont());
    // The width leaves 8 on each side of the text, while the height is fixed at 24 whatever the
    // font measures.
    return {int(std::ceil(metrics.horizontalAdvance(QStringLiteral("2nd")) + 16)), 24};
}

// An accepted mouse event is not passed on to the parent widget. Without this and the release
// handler below, a tap on the chip could also reach the row around it and select that translation
// as the main text.
void TranslationSecondChip::mousePressEvent(QMouseEvent *event) { event->accept(); }

void TranslationSecondChip::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }

void TranslationSecondChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor tone = _selected ? AppColors::accent() : AppColors::textMuted();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintPill(painter, box, isPressed() ? withAlpha(tone, 0.12) : QColor(Qt::transparent),
              _selected ? tone : AppColors::border());
    painter.setFont(secondChipFont());
    painter.setPen(tone);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("2nd"));
}

// The title is stored as given and upper-cased only for display, so the stored one can still be
// compared with the group's.
TranslationGroupHeader::TranslationGroupHeader(const QString &title, QWidget *parent) : QWidget(parent), _title(title)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 6);
    layout->addWidget(new KitText(title.toUpper(), {.font = kitFont(11, 700, 0.8), .colour = &AppColors::textMuted, .wrap = false}));
}

void TranslationGroupHeader::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), withAlpha(AppColors::background(), 0.6));
}

TranslationPickerRow::TranslationPickerRow(const BibleTranslation &translation,
                                           const TranslationPickerListOptions &options, QWidget *parent)
    : TapSurface(
          [this, onSelect = options.onSelect, id = translation.id] {
              if (onSelect && isReadable(_availability))
                  onSelect(id);
          },
          parent),
      _id(translation.id), _current(translation.id == options.currentId)
{
    setObjectName(QStringLiteral("TranslationRow:") + translation.id);
    auto *layout = paddedRow(this, QMargins(16, 10, 12, 10), 10);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new QHBoxLayout;
    title->setSpacing(6);
    title->addWidget(new KitText(translation.abbreviation, {.font = kitFont(15, 700), .colour = &AppColors::text, .wrap = false}));
    if (options.audio)
        title->addWidget(new TranslationAudioMark(*options.audio, translation.id));
    const bool online = translation.apiBibleId.has_value();
    if (online) {
        _onlineTag = new TranslationOnlineTag;
        title->addWidget(_onlineTag);
    }
    title->addStretch();
    texts->addLayout(title);
    texts->addWidget(new KitText(translation.name, {.font = kitFont(12), .colour = &AppColors::textMuted}));
    if (translation.copyrightShort && !translation.copyrightShort->isEmpty()) {
        const QString line = *translation.copyrightShort + (online ? QStringLiteral(" · API.Bible") : QString());
        texts->addWidget(new KitText(line, {.font = kitFont(11), .colour = &AppColors::textMuted, .wrap = false}));
    }
    // Both notes are made for every row, readable or not, because the availability can change
    // later; _showAvailability fills in the reason and shows or hides them.
    _unavailableNote = new KitText(kNotAvailableHere, {.font = kitFont(11, 600), .colour = &AppColors::textMuted, .wrap = false});
    texts->addWidget(_unavailableNote);
    _unavailableReason = new KitText(QString(), {.font = kitFont(11), .colour = &AppColors::textMuted, .wrap = false});
    texts->addWidget(_unavailableReason);
    layout->addLayout(texts, 1);

    // The current translation gets no chip, as it cannot be its own second text. The check on
    // onSelectSecond also covers the chip's callback, which calls it without testing again.
    if (options.onSelectSecond && !_current) {
        _chip = new TranslationSecondChip(options.secondId == translation.id, translation.abbreviation,
                                          [onSecond = options.onSelectSecond, id = translation.id] { onSecond(id); });
        layout->addWidget(_chip, 0, Qt::AlignVCenter);
    }
    if (_current) {
        _check = new KitIcon(QStringLiteral("check"), 20, &AppColors::accent);
        layout->addWidget(_check, 0, Qt::AlignVCenter);
    }
    // This is empty while the catalogue is still unknown; the connection further down passes the
    // entry on once it arrives.
    const std::optional<BibleAudioCatalogEntry> audioEntry = audioCatalogEntryFor(options.audio, translation.id);
    // The audio control hides itself while there is neither a catalogue row nor an installed book.
    if (options.audioDownloads) {
        _audioControl = new TranslationAudioDownloadControl(*options.audioDownloads, translation.abbreviation,
                                                            translation.id, audioEntry);
        layout->addWidget(_audioControl, 0, Qt::AlignVCenter);
    }
    if (translation.downloadable && options.textDownloads) {
        _textControl = new TranslationTextDownloadControl(*options.textDownloads, options.audioDownloads, translation,
                                                          audioEntry);
        layout->addWidget(_textControl, 0, Qt::AlignVCenter);
    }
    if (options.audio && (_audioControl || _textControl)) {
        // The row is the context object, so the connection ends with it. The QPointer becomes null
        // if the audio object goes first, and the lookup answers a null with no entry.
        connect(options.audio, &BibleAudioAvailability::changed, this,
                [this, audio = QPointer<BibleAudioAvailability>(options.audio)] {
                    const std::optional<BibleAudioCatalogEntry> entry = audioCatalogEntryFor(audio, _id);
                    if (_audioControl)
                        _audioControl->setEntry(entry);
                    if (_textControl)
                        _textControl->setAudioEntry(entry);
                });
    }
    _label = translation.abbreviation + QStringLiteral(", ") + translation.name;
    // One function serves the first display and both change signals, so they cannot disagree. The
    // store is held through a QPointer, which yields null once the store is destroyed.
    const auto follow = [this, id = translation.id, downloads = QPointer<BibleDownloadStore>(options.textDownloads)] {
        _showAvailability(translationAvailability(id, downloads.data()));
    };
    // This has to come after the label and the controls are in place, since it reads the label and
    // hides whichever controls exist.
    follow();
    connect(&HostedTranslations::instance(), &HostedTranslations::changed, this, follow);
    if (options.textDownloads)
        connect(options.textDownloads, &BibleDownloadStore::changed, this, follow);
}

// The single place where the availability is stored and shown. The tag, chip and text control may
// be null, depending on the options and the translation, so each is tested first. The audio
// control is left alone, as it sees to its own visibility.
void TranslationPickerRow::_showAvailability(TranslationAvailability availability)
{
    _availability = availability;
    const bool readable = isReadable(availability);
    const QString reason = unavailableReason(availability);
    _unavailableNote->setVisible(!readable);
    _unavailableReason->setText(reason);
    _unavailableReason->setVisible(!readable);
    // A text that cannot be read shows only why: no promise of streaming beside it.
    if (_onlineTag)
        _onlineTag->setVisible(readable);
    if (_textControl)
        _textControl->setVisible(readable);
    if (_chip)
        _chip->setVisible(readable);
    setSemantics(this,
                 readable ? _label
                          : _label + QStringLiteral(", ") + kNotAvailableHere.toLower() + QStringLiteral(": ") +
                                reason.toLower(),
                 readable);
    // The pressed tint depends on the availability, so the row is repainted even if no child
    // changed.
    update();
}

QStringList TranslationPickerRow::shownTexts() const
{
    QStringList texts;
    for (const KitText *text : findChildren<KitText *>())
        if (text->isVisibleTo(this))
            texts.append(text->text());
    return texts;
}

void TranslationPickerRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (_current)
        painter.fillRect(rect(), withAlpha(AppColors::primary(), 0.06));
    // The pressed tint is laid over the current row's tint, and an unreadable row gets none
    // because its tap does nothing.
    if (isPressed() && isReadable(_availability))
        painter.fillRect(rect(), withAlpha(AppColors::text(), 0.06));
}

std::optional<BibleAudioCatalogEntry> audioCatalogEntryFor(BibleAudioAvailability *audio, const QString &id)
{
    if (!audio)
        return std::nullopt;
    const std::optional<QList<BibleAudioCatalogEntry>> catalog = audio->catalogIfKnown();
    if (!catalog)
        return std::nullopt;
    // Two passes make a match on the translation win over a match on the entry's own id, wherever
    // each stands in the list. For the id "a", an entry with id "a" and translation "b" loses to a
    // later one with translation "a".
    for (const BibleAudioCatalogEntry &entry : *catalog)
        if (entry.translation == id)
            return entry;
    for (const BibleAudioCatalogEntry &entry : *catalog)
        if (entry.id == id)
            return entry;
    return std::nullopt;
}

namespace {

// Holds the audio object through a QPointer and does nothing if it is already gone. The result is
// dropped, because rows look the entry up again when the availability signals a change.
QCoro::Task<> loadAudioCatalogue(QPointer<BibleAudioAvailability> audio)
{
    if (audio)
        (void)co_await audio->bibleAudioCatalogProvider();
}

} // namespace

TranslationPickerList::TranslationPickerList(TranslationPickerListOptions options, QWidget *parent)
    : QWidget(parent), _options(std::move(options))
{
    HostedTranslations::instance().ensureAsked();
    // The catalogue is fetched only when it is not known yet and there is a download store, since
    // without one no row has a control to use it.
    if (_options.audio && !_options.audio->catalogIfKnown() && (_options.audioDownloads || _options.textDownloads))
        startDetached(loadAudioCatalogue(_options.audio));
    auto *layout = flushColumn(this, 0);
    _checking = new QWidget;
    paddedRow(_checking, QMargins(16, 14, 16, 14), 0)
        ->addWidget(new KitText(checkingTheServerText(), {.font = kitFont(13), .colour = &AppColors::textMuted}));
    layout->addWidget(_checking);
    for (const TranslationGroup &group : groupTranslations(pickerTranslations(_options.wholeCanonOnly))) {
        layout->addWidget(new TranslationGroupHeader(group.title));
        for (const BibleTranslation &translation : group.translations)
            layout->addWidget(new TranslationPickerRow(translation, _options));
    }
    // The callback is tested at the tap, so the footer appears even when the caller gave none and
    // then does nothing.
    _footer = new PickerFooter([this] { if (_options.onOpenCopyrights) _options.onOpenCopyrights(); }, this);
    layout->addWidget(_footer);
    // The streamed and offered rows change height with the server's answer,
    // so no row shows until the answer is in (or could not be had). Their
    // room is kept meanwhile: the sheet or dropdown holding the list opens
    // at its full height and does not grow under the pointer when they come.
    const bool waits = HostedTranslations::instance().isAsking();
    // Registered last, because the callback walks the children and so needs the rows, headers and
    // footer to exist already.
    HostedTranslations::instance().showWhileAsking(this, [this, waits](bool asking) {
        _checking->setVisible(asking);
        // Only direct children are switched. A deeper search would also show the notes, tags and
        // chips that a row has hidden because of its availability.
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child == _checking)
                continue;
            QSizePolicy policy = child->sizePolicy();
            // The policy is set before the visibility, so hidden rows keep their room from the
            // start. It is cleared again when they show, so a child hidden later leaves no gap.
            policy.setRetainSizeWhenHidden(asking);
            child->setSizePolicy(policy);
            child->setVisible(!asking);
        }
        // The signal is sent only by a list that was built while the answer was pending; one built
        // with the answer already in shows its rows without it.
        if (waits && !asking)
            Q_EMIT rowsShown();
    });
}

QList<TranslationGroupHeader *> TranslationPickerList::headers() const
{
    return findChildren<TranslationGroupHeader *>(Qt::FindDirectChildrenOnly);
}

QList<TranslationPickerRow *> TranslationPickerList::rows() const
{
    return findChildren<TranslationPickerRow *>(Qt::FindDirectChildrenOnly);
}

TranslationPickerRow *TranslationPickerList::rowFor(const QString &id) const
{
    // Gives null when no row has the id, which callers must expect, as the options can narrow the
    // list.
    for (TranslationPickerRow *row : rows())
        if (row->translationId() == id)
            return row;
    return nullptr;
}

} // namespace lectorio
