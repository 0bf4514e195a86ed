/*
 * Builds one row of controls in the constructor from the inputs that are filled in: an empty
 * callback or a null widget leaves its place out. Afterwards the verse label is the part this
 * class updates, through setVerse, which also gives it its first text. Icons and tips are chosen
 * once, from the state passed in at construction.
 */
#include "features/hymns/presentation/widgets/hymn_score_header.h"

#include "shared/widgets/buttons/assistant_circle_button.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lectorio {

QString hymnVerseLabel(int verse, int verseCount)
{
    if (verseCount < 2)
        return {};
    // Each arg call fills the lowest-numbered marker still left, so the verse has to come before
    // the count.
    return QStringLiteral("Verse %1 of %2").arg(verse).arg(verseCount);
}

HymnScoreHeader::HymnScoreHeader(HymnScoreHeaderInputs inputs, QWidget *parent)
    : QWidget(parent), _verse(new KitText({}, {.font = kitFont(13, 700), .colour = &AppColors::primary, .wrap = false}))
{
    setObjectName(QStringLiteral("HymnScoreHeader"));
    // The bottom margin is 1 px larger than the top one, which makes up for the line painted along
    // the lower edge: 6 px stay clear above and below.
    auto *row = paddedRow(this, QMargins(10, 6, 10, 7), 8);
    if (inputs.onAsk) {
        _ask = new AssistantCircleButton(inputs.onAsk, AppColors::surface(), 30, QStringLiteral("Ask about this hymn"));
        row->addWidget(_ask, 0, Qt::AlignVCenter);
    }
    // Without a transport, a stretch takes the spare width and pushes the later controls to the
    // right edge. With one, the transport itself has stretch 1 and fills that width.
    if (!inputs.transport) {
        row->addWidget(_verse, 0, Qt::AlignVCenter);
        row->addStretch(1);
        if (inputs.viewSwitch)
            row->addWidget(inputs.viewSwitch, 0, Qt::AlignVCenter);
    } else {
        row->addWidget(_verse, 0, Qt::AlignVCenter);
        row->addWidget(inputs.transport, 1, Qt::AlignVCenter);
        if (inputs.viewSwitch)
            row->addWidget(inputs.viewSwitch, 0, Qt::AlignVCenter);
    }
    if (inputs.onToggleLyrics) {
        // The icon shows the present state while the tip names what a tap does: with lyrics shown,
        // the icon is "subtitles" and the tip "Hide lyrics".
        _lyrics = new PaintedIconButton(
            QSize(36, 36),
            {.icon = inputs.lyricsShown ? QStringLiteral("subtitles") : QStringLiteral("subtitles_off"),
             .iconSize = 22,
             .iconColour = AppColors::textSecondary()},
            inputs.onToggleLyrics);
        _lyrics->setTip(inputs.lyricsShown ? QStringLiteral("Hide lyrics") : QStringLiteral("Show lyrics"));
        row->addWidget(_lyrics, 0, Qt::AlignVCenter);
    }
    if (inputs.onToggleFullscreen) {
        _fullscreen = new PaintedIconButton(
            QSize(36, 36),
            {.icon = inputs.fullscreen ? QStringLiteral("fullscreen_exit") : QStringLiteral("fullscreen"),
             .iconSize = 24,
             .iconColour = controlToneOn(AppColors::surface())},
            inputs.onToggleFullscreen);
        _fullscreen->setTip(inputs.fullscreen ? QStringLiteral("Exit fullscreen") : QStringLiteral("Fullscreen"));
        row->addWidget(_fullscreen, 0, Qt::AlignVCenter);
    }
    setVerse(inputs.verse, inputs.verseCount);
}

void HymnScoreHeader::setVerse(int verse, int verseCount)
{
    const QString label = hymnVerseLabel(verse, verseCount);
    _verse->setText(label);
    // A hidden widget takes no room in a Qt layout, so a hymn with fewer than two passes leaves no
    // gap where the label would be.
    _verse->setVisible(!label.isEmpty());
}

QString HymnScoreHeader::verseText() const { return _verse->text(); }

void HymnScoreHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), AppColors::border());
}

} // namespace lectorio
