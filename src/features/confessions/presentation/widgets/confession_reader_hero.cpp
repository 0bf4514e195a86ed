/*
 * Builds the parts around the confession's text: the heading block, the backlinks, the section
 * summary and the source attribution. Optional pieces are left out together with their spacing
 * when their text is missing. The attribution first reduces the document to plain texts with
 * confessionAttributionTexts(), then builds its labels from those alone. The spelling note belongs
 * to the heading for documents without a modern text, and to the attribution for those with one.
 */
#include "features/confessions/presentation/widgets/confession_reader_hero.h"

#include "features/confessions/application/confession_display_meta.h"
#include "features/confessions/application/confession_reader_view.h"
#include "features/confessions/presentation/widgets/confession_emblem.h"
#include "features/councils/presentation/screens/council_screen.h"
#include "shared/widgets/catalog/history_backlink.h"
#include "services/links/external_link.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/confession_serif.h"

#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// Used when the modern text is shown and the document gives no modern source note of its own.
const QString kDefaultModernNote =
    QStringLiteral("Spelling modernized by Lectorio from this public-domain edition; wording and syntax unchanged.");

// Takes the style by value, so the caller's style keeps its own alignment.
KitTextStyle centred(KitTextStyle style)
{
    style.alignment = Qt::AlignHCenter | Qt::AlignTop;
    return style;
}

QVBoxLayout *bareColumn(QWidget *host, int spacing = 0)
{
    auto *column = flushColumn(host, spacing);
    return column;
}

} // namespace

// Stacks emblem, title, origin, date and spelling note from top to bottom. Each optional part adds
// its own spacing just before itself, so a document without an origin or a date shows no doubled
// gap.
ConfessionReaderHero::ConfessionReaderHero(const ConfessionDocument &document, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionReaderHero"));
    auto *column = bareColumn(this);
    column->setContentsMargins(0, 12, 0, 8);
    column->addWidget(new ConfessionEmblem(document.meta, 76), 0, Qt::AlignHCenter);
    column->addSpacing(14);
    column->addWidget(new KitText(document.meta.title, centred(confessionSerif(28, {.fontWeight = 700, .height = 1.2}))));
    const ConfessionDisplayMeta display = ConfessionDisplayMeta::forMeta(document.meta);
    // An origin made of blanks counts as missing; otherwise an empty italic line would be added.
    if (display.origin && !display.origin->trimmed().isEmpty()) {
        column->addSpacing(6);
        KitTextStyle origin = centred(confessionSerif(16, {.color = &AppColors::primary, .fontWeight = 500}));
        origin.font.setItalic(true);
        column->addWidget(new KitText(*display.origin, origin));
    }
    // The short rule belongs to the date and disappears with it.
    if (!display.dateLabel.isEmpty()) {
        column->addSpacing(10);
        auto *rule = new DecoratedBox([] { return BoxDecoration{.color = AppColors::primary()}; });
        rule->setFixedSize(36, 2);
        column->addWidget(rule, 0, Qt::AlignHCenter);
        column->addSpacing(8);
        column->addWidget(new KitText(display.dateLabel, {.font = kitFont(13, 600, 0.6), .colour = &AppColors::textMuted,
                                                          .alignment = Qt::AlignHCenter}));
    }
    const std::optional<QString> note = confessionSpellingNote(document);
    // Documents with a modern text are skipped here because their spelling is labelled in the
    // source attribution. `_note` is set only when the box is shown, so it mirrors what the reader
    // sees.
    if (!document.hasModernText() && note) {
        _note = *note;
        column->addSpacing(14);
        auto *box = new DecoratedBox([] {
            return BoxDecoration{.color = withAlpha(AppColors::primary(), 0.08),
                                 .borderColor = withAlpha(AppColors::primary(), 0.25),
                                 .radii = CornerRadii::all(12)};
        });
        auto *row = paddedRow(box, QMargins(12, 10, 12, 10), 8);
        row->addWidget(new KitIcon(QStringLiteral("history_edu"), 16, &AppColors::primary), 0, Qt::AlignTop);
        row->addWidget(new KitText(*note, {.font = kitFont(12.5), .colour = &AppColors::textSecondary}), 1);
        column->addWidget(box);
    }
}

ConfessionBacklinks::ConfessionBacklinks(const QString &documentId, Router *router, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionBacklinks"));
    // Kept as a dynamic property, so the id can be read back from the widget with property().
    setProperty("documentId", documentId);
    auto *column = bareColumn(this);
    column->addWidget(new CouncilBacklink);
    column->addWidget(HistoryBacklink::creed(documentId, router));
}

// The kicker is stored as given and upper-cased only for display: "Chapter 3" is kept, "CHAPTER 3"
// is shown.
ConfessionReaderSectionSummary::ConfessionReaderSectionSummary(const QString &kicker, const QString &title,
                                                               QWidget *parent)
    : QWidget(parent), _kicker(kicker), _title(title)
{
    setObjectName(QStringLiteral("ConfessionReaderSectionSummary"));
    auto *column = bareColumn(this, 2);
    column->addWidget(new KitText(kicker.toUpper(), {.font = kitFont(11, 700, 1.2), .colour = &AppColors::textMuted}));
    column->addWidget(new KitText(title, confessionSerif(22, {.fontWeight = 700, .height = 1.2})));
}

// Gathers the texts without touching any widget. With a modern text, `modern` true gives "MODERN
// SPELLING" and a note, while false gives "ORIGINAL SPELLING" and no note. Without a modern text
// both the label and the note stay empty, whatever `modern` says.
ConfessionAttributionTexts confessionAttributionTexts(const ConfessionDocument &document, bool modern)
{
    ConfessionAttributionTexts texts;
    texts.source = document.meta.source.trimmed();
    // The source decides whether there is an attribution at all: when it is blank, the url, label
    // and note are left empty too.
    if (texts.source.isEmpty())
        return texts;
    texts.url = document.meta.sourceUrl.trimmed();
    if (document.hasModernText()) {
        texts.spellingLabel = modern ? QStringLiteral("MODERN SPELLING") : QStringLiteral("ORIGINAL SPELLING");
        if (modern) {
            const QString own = document.meta.modernSource.trimmed();
            // A modern source of blanks trims to empty and falls back to the default note.
            texts.note = own.isEmpty() ? kDefaultModernNote : own;
        }
    }
    return texts;
}

// `_texts` is filled before the body runs, and the body reads only that, so the labels and the
// stored texts can't differ.
ConfessionSourceAttribution::ConfessionSourceAttribution(const ConfessionDocument &document, bool modern,
                                                         QWidget *parent)
    : QWidget(parent), _texts(confessionAttributionTexts(document, modern))
{
    setObjectName(QStringLiteral("ConfessionSourceAttribution"));
    auto *column = bareColumn(this, 6);
    // Leaves before the tap surface is created, which is why isSourceTappable() tests the pointer
    // first.
    if (_texts.source.isEmpty()) {
        hide();
        return;
    }
    column->addWidget(new KitText(QStringLiteral("SOURCE"), {.font = kitFont(11, 700, 1.4), .colour = &AppColors::textMuted,
                                                             .alignment = Qt::AlignHCenter}));
    if (!_texts.spellingLabel.isEmpty())
        column->addWidget(new KitText(_texts.spellingLabel, {.font = kitFont(11, 700, 1.2), .colour = &AppColors::primary,
                                                             .alignment = Qt::AlignHCenter}));
    // One flag drives the underline, the colour and the tap action together, so a source without
    // an address looks like plain text and does nothing when tapped.
    const bool linked = !_texts.url.isEmpty();
    QFont font = kitFont(13, 500);
    font.setUnderline(linked);
    // The handler captures `this` and reads the address from `_texts` when tapped, so no separate
    // copy of it is held.
    _sourceTap = new TapSurface(linked ? std::function<void()>([this] { _openSource(); }) : std::function<void()>());
    _sourceTap->setObjectName(QStringLiteral("ConfessionSourceLink"));
    auto *tapColumn = bareColumn(_sourceTap);
    tapColumn->addWidget(new KitText(_texts.source, {.font = font,
                                                     .colour = linked ? ColourRole(&AppColors::primary)
                                                                      : ColourRole(&AppColors::textSecondary),
                                                     .alignment = Qt::AlignHCenter}));
    column->addWidget(_sourceTap);
    if (!_texts.note.isEmpty())
        column->addWidget(new KitText(_texts.note, {.font = kitFont(11.5), .colour = &AppColors::textMuted,
                                                    .alignment = Qt::AlignHCenter}));
}

bool ConfessionSourceAttribution::isSourceTappable() const { return _sourceTap && _sourceTap->isTappable(); }

void ConfessionSourceAttribution::_openSource() const
{
    // Tolerant parsing repairs small slips such as an unencoded space in the path. The address is
    // opened only if it is valid and isOpenableWebLink() accepts it; otherwise the tap has no
    // effect.
    const QUrl url(_texts.url, QUrl::TolerantMode);
    if (url.isValid() && isOpenableWebLink(url))
        openWebLink(url);
}

} // namespace lectorio
