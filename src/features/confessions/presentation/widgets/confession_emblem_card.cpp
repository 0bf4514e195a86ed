/*
 * Builds a tappable card for one document, with the emblem on the left, the texts in the middle
 * and an optional widget at the right. The constructor settles all content from the document and
 * the options, and lines with nothing to say are left out. The line of date and tradition comes
 * from a free function that can also be used without a card. The excerpt and its highlighting
 * follow the same query.
 */
#include "features/confessions/presentation/widgets/confession_emblem_card.h"

#include "features/confessions/application/confession_display_meta.h"
#include "features/confessions/application/confession_text_marks.h"
#include "features/confessions/application/confession_traditions.h"
#include "features/confessions/presentation/widgets/confession_emblem.h"
#include "features/confessions/presentation/widgets/confession_highlight_text.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/confession_serif.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kEmblemCardRadius = 16;
constexpr double kEmblemCardEmblem = 46;

BoxDecoration emblemCardDecoration()
{
    return BoxDecoration{.color = AppColors::surface(),
                         .gradient = stainedGlassCardGradient(),
                         .image = stainedGlassCardOverlay(),
                         .borderColor = AppColors::border(),
                         .radii = CornerRadii::all(kEmblemCardRadius)};
}

} // namespace

QString confessionMetaLine(const ConfessionMeta &meta)
{
    QStringList parts;
    const QString date = ConfessionDisplayMeta::forMeta(meta).dateLabel;
    // A missing date is not added, since an empty part would leave the line starting with a
    // separator.
    if (!date.isEmpty())
        parts.append(date);
    parts.append(ConfessionTraditions::forMeta(meta));
    return parts.join(QStringLiteral("  ·  "));
}

// The document is moved into _document first, so the body must read the member and not the
// parameter.
ConfessionEmblemCard::ConfessionEmblemCard(ConfessionDocument document, ConfessionEmblemCardOptions options,
                                           QWidget *parent)
    : QWidget(parent), _document(std::move(document))
{
    setObjectName(QStringLiteral("ConfessionEmblemCard:") + _document.meta.id);
    auto *box = new DecoratedBox(emblemCardDecoration);
    auto *row = paddedRow(box, QMargins(14, 14, 14, 14), 12);
    row->addWidget(new ConfessionEmblem(_document.meta, kEmblemCardEmblem), 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    if (options.eyebrow && !options.eyebrow->isEmpty())
        column->addWidget(new KitText(*options.eyebrow, {.font = kitFont(11.5, 700, 0.6), .colour = &AppColors::primary,
                                                         .wrap = false}));
    column->addWidget(new KitText(_document.meta.title, [] {
        KitTextStyle style = confessionSerif(17, {.fontWeight = 700});
        style.maxLines = 2;
        return style;
    }()));
    // This keeps the option as given, even when the unavailable text below takes the place of the
    // download hint.
    _offersDownload = options.toDownload;
    QString metaLine = confessionMetaLine(_document.meta);
    // A given textUnavailable comes first. If it is set but empty, no note is added at all, not
    // even the download hint.
    const QString missing = options.textUnavailable ? *options.textUnavailable
                            : _offersDownload        ? QStringLiteral("Not on this device, open to download")
                                                     : QString();
    // The separator is added only when something stands before it, so a note on its own starts the
    // line cleanly.
    if (!missing.isEmpty())
        metaLine += (metaLine.isEmpty() ? QString() : QStringLiteral("  ·  ")) + missing;
    if (!metaLine.isEmpty())
        column->addWidget(new KitText(metaLine, {.font = kitFont(12, 600), .colour = &AppColors::textMuted, .wrap = false}));
    // A source of nothing but blanks counts as missing and falls back to the description; if that
    // is empty too, no excerpt is created.
    const QString source = options.excerptSource && !options.excerptSource->trimmed().isEmpty()
                               ? *options.excerptSource
                               : _document.meta.description;
    if (!source.isEmpty()) {
        column->addSpacing(3);
        _excerpt = new ConfessionHighlightText(
            confessionExcerpt(source, options.query), options.query,
            {.font = kitFont(13), .colour = &AppColors::textSecondary, .lineHeight = 1.4}, {.maxLines = 3});
        column->addWidget(_excerpt);
    }
    // The stretch gives the texts all the width left over, which pushes the trailing widget to the
    // right edge.
    row->addLayout(column, 1);
    if (options.trailing)
        row->addWidget(options.trailing, 0, Qt::AlignVCenter);

    // The tap handler is moved out of the options here, so options.onTap must not be read after
    // this line. The radius matches the decoration's, so both shapes share the same corners.
    auto *card = new InteractiveCard(box, std::move(options.onTap), CornerRadii::all(kEmblemCardRadius), this);
    auto *layout = new QVBoxLayout(this);
    // The margin lies outside the interactive card, so the gap around it belongs to this widget
    // but not to the tap area.
    layout->setContentsMargins(options.margin);
    layout->addWidget(card);
}

} // namespace lectorio
