/*
 * Builds the demo's source card and two bodies that can stand in its place for text. A card shows
 * an avatar and title, a source line if the record has one, and then either the embedded widget or
 * the record's own text. The avatar starts with an icon and repaints itself once a portrait
 * arrives. The weights body draws fixed sense shares with bars painted here, and the topics body
 * turns the demo verse's topics into wrapping chips.
 */
#include "features/onboarding/presentation/widgets/tap_demo_source_card.h"

#include "features/commentaries/presentation/widgets/commentary_portrait.h"
#include "features/onboarding/application/tap_demo_content.h"
#include "features/onboarding/presentation/widgets/demo_topic_chip.h"
#include "shared/widgets/cards/canon_distribution_card.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// A sense's label and share above a 7 px bar split n : (100 − n).
class _SenseBar final : public QWidget {
public:
    _SenseBar(QString label, int percent, QColor colour) : _label(std::move(label)), _percent(percent), _colour(colour)
    {
        setObjectName(QStringLiteral("SenseBar:") + _label);
        // Holds the 18 px text line, a 4 px gap and the 7 px bar, with 1 px to spare.
        setFixedHeight(30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setFont(kitFont(12.5, 600));
        painter.setPen(AppColors::text());
        // Label and percentage share one rectangle and are told apart only by alignment, so a
        // label has to be short enough not to reach the number on the right.
        painter.drawText(QRectF(0, 0, width(), 18), Qt::AlignLeft | Qt::AlignVCenter, _label);
        painter.setFont(kitFont(12.5, 800));
        painter.setPen(_colour);
        painter.drawText(QRectF(0, 0, width(), 18), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(_percent) + QLatin1Char('%'));
        // Dividing by 100.0 keeps the share fractional: 25 gives 0.25, where integer division
        // would give 0.
        paintFractionBar(painter, QRectF(0, 22, width(), 7), _percent / 100.0, AppColors::surfaceLight(), _colour, 3.5);
    }

private:
    QString _label;
    int _percent;
    QColor _colour;
};

// Cuts the largest centred square out of the image and scales it to 80 px, twice the avatar's
// side, which leaves detail for high-density screens. A 300 by 400 image keeps its full width and
// loses 50 px at top and bottom. The result is still square; the round shape comes from the clip
// in _Avatar's paintEvent. A null image stays null, so the avatar goes on showing its icon.
QImage coveredCircle(const QImage &image)
{
    if (image.isNull())
        return {};
    const int side = std::min(image.width(), image.height());
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side)
        .scaled(80, 80, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

_Avatar::_Avatar(QString icon, const std::optional<QString> &portraitUrl, QWidget *parent)
    : QWidget(parent), _icon(std::move(icon))
{
    setObjectName(QStringLiteral("TapDemoAvatar"));
    setFixedSize(40, 40);
    // Without a URL nothing is loaded and the icon stays for good. The callback writes through the
    // captured this, so it may run only while the avatar exists.
    if (portraitUrl)
        loadCommentaryPortrait(this, *portraitUrl, [this](const QImage &image) {
            _portrait = coveredCircle(image);
            update();
        });
}

void _Avatar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    // The portrait replaces both the tinted circle and the icon, hence the early return. The clip
    // must be set before drawing, or the square corners would show.
    if (!_portrait.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipPath(circle);
        painter.drawImage(QRectF(rect()), _portrait);
        return;
    }
    painter.fillPath(circle, withAlpha(AppColors::primary(), 0.18));
    paintIcon(painter, QRectF(10, 10, 20, 20), _icon, std::nullopt, AppColors::primary(), 20);
}

// A non-null embedded widget replaces record.text, which is then not shown at all. Adding it to
// the card's layout makes the card its parent, so the caller must not delete it or reuse it in
// another card.
TapDemoSourceCard::TapDemoSourceCard(const QString &icon, const DemoSourceRecord &record, QWidget *embedded,
                                     QWidget *parent)
    : QWidget(parent), _title(record.title), _embedded(embedded), _avatar(new _Avatar(icon, record.portraitUrl))
{
    setObjectName(QStringLiteral("TapDemoSourceCard:") + record.title);
    auto *card = new DecoratedBox([] { return stainedGlassCardDecoration(12); });
    auto *column = paddedColumn(card, QMargins(14, 14, 14, 14), 0);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(_avatar);
    top->addWidget(new KitText(record.title, {.font = kitFont(14.5, 700)}), 1, Qt::AlignVCenter);
    column->addLayout(top);
    // The 8 px gap is added together with the line, so a record without a source leaves no double
    // space under the title.
    if (record.source) {
        column->addSpacing(8);
        _source = new KitText(QStringLiteral("Source: ") + *record.source,
                              {.font = kitFont(12), .colour = &AppColors::textMuted});
        _source->setObjectName(QStringLiteral("TapDemoSourceLine"));
        column->addWidget(_source);
    }
    column->addSpacing(10);
    if (embedded)
        column->addWidget(embedded);
    else
        column->addWidget(new KitText(record.text, {.font = kitFont(13), .colour = &AppColors::textSecondary,
                                                    .lineHeight = 1.4}));
    auto *outer = flushColumn(this);
    outer->addWidget(card);
}

// Holds fixed demo content and reads no record. The three shares add up to 100, but each bar is
// drawn on its own and nothing checks the sum, so a change to one means adjusting the others.
TapDemoWeightsBody::TapDemoWeightsBody(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TapDemoWeightsBody"));
    auto *column = flushColumn(this, 10);
    auto *dominant = new QHBoxLayout;
    dominant->setSpacing(6);
    dominant->addWidget(new KitIcon(QStringLiteral("auto_awesome"), 16, &AppColors::primary));
    dominant->addWidget(new KitText(QStringLiteral("Dominant reading \u00b7 Literal / Gospel declaration"),
                                    {.font = kitFont(12.5, 700)}),
                        1);
    column->addLayout(dominant);
    column->addWidget(new _SenseBar(QStringLiteral("Literal"), 60, QColor::fromRgba(0xFF3B82F6)));
    column->addWidget(new _SenseBar(QStringLiteral("Typological"), 25, QColor::fromRgba(0xFFF59E0B)));
    column->addWidget(new _SenseBar(QStringLiteral("Figurative"), 15, QColor::fromRgba(0xFFF97316)));
    column->addWidget(new KitText(
        QStringLiteral("Each tradition re-weights the senses \u2014 pick a lens in the app to compare readings."),
        {.font = kitFont(12), .colour = &AppColors::textMuted}));
}

// Creates one chip per entry of demoVerseTopics(), in that order. An empty list leaves just the
// heading and the closing sentence.
TapDemoTopicsBody::TapDemoTopicsBody(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TapDemoTopicsBody"));
    auto *column = flushColumn(this, 10);
    column->addWidget(new KitText(QStringLiteral("Topics linked to this verse"), {.font = kitFont(12.5, 700)}));
    // The chips get a widget of their own so that the wrapping layout can sit in the column as a
    // single item.
    auto *chips = new QWidget;
    auto *wrap = flushWrap(chips, 8, 8);
    for (const QString &topic : demoVerseTopics())
        wrap->addWidget(new DemoTopicChip(topic, {.fontSize = 12, .darkUnderThemeGradient = true}));
    column->addWidget(chips);
    column->addWidget(new KitText(QStringLiteral("Jump from any topic to every other verse and study that carries it."),
                                  {.font = kitFont(12), .colour = &AppColors::textMuted}));
}

} // namespace lectorio
