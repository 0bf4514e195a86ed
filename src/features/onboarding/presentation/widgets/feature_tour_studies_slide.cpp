/*
 * Builds one scrolling slide: a header, then a panel with a sample passage card, a small heading
 * and a wrapping row of painted chips. featureTourStudySample supplies the card's data, and its
 * reference links point back to the sample passage by id. The constructor assembles everything,
 * records the chip labels for callers, and hands the finished column to the scroll last.
 */
#include "features/onboarding/presentation/widgets/feature_tour_studies_slide.h"

#include "shared/widgets/navigation/feature_tour_slide_header.h"
#include "shared/widgets/navigation/tour_slide_scroll.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kStudiesSlideMaxWidth = 460;
constexpr int kViewChipHeight = 32;

// The arguments are read as Latin-1, so plain ASCII literals are expected; UTF-8 accents would
// come out garbled.
Topic tourTopic(const char *id, const char *name, const char *colour)
{
    Topic topic;
    topic.id = QString::fromLatin1(id);
    topic.name = QString::fromLatin1(name);
    topic.color = QString::fromLatin1(colour);
    return topic;
}

ReferenceLink tourReference(const char *target, ReferenceType type)
{
    ReferenceLink link;
    // The target "genesis-50-20" gives the link id "tour-ref-genesis-50-20" and the passage id
    // "tour-genesis-50-20".
    link.id = QStringLiteral("tour-ref-") + QString::fromLatin1(target);
    // Has to equal the passage id set in featureTourStudySample, or the links no longer start from
    // the sample passage.
    link.fromPassageId = QStringLiteral("tour-romans-8-28");
    link.toPassageId = QStringLiteral("tour-") + QString::fromLatin1(target);
    link.type = type;
    return link;
}

// "Inside every study": the small capitals above the chips.
KitText *tourKicker(const QString &text)
{
    auto *kicker = new KitText(text.toUpper(), {.font = kitFont(11, 800, 0.8), .colour = &AppColors::textMuted, .wrap = false});
    kicker->setObjectName(QStringLiteral("FeatureTourKicker"));
    return kicker;
}

// One of the views a study opens into: a pill with an icon and a label.
class TourViewChip final : public QWidget {
public:
    TourViewChip(QString icon, QString label, QWidget *parent = nullptr)
        : QWidget(parent), _icon(std::move(icon)), _label(std::move(label)), _font(kitFont(12.5, 600))
    {
        // The label is part of the name, so a single chip can be found:
        // "FeatureTourViewChip:Notes".
        setObjectName(QStringLiteral("FeatureTourViewChip:") + _label);
        // Measured once, from the label and font set in the initialiser list. Neither changes
        // later, so the size stays right.
        setFixedSize(sizeHint());
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        // Left padding 12, icon 14, gap 6, the text, right padding 12. Rounding up keeps the last
        // letter from being cut: a text of 50.3 px gives 94.3, so 95 px.
        return {int(std::ceil(12 + 14 + 6 + kitTextAdvance(_label, _font) + 12)), kViewChipHeight};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // Half a pixel in on each side, so that the 1 px outline falls on whole pixels and is not
        // cut at the edge. The box is then 31 px high, and a radius of 15.5 makes each end a half
        // circle.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath pill;
        pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(pill, AppColors::surface());
        painter.setPen(QPen(AppColors::border(), 1));
        painter.drawPath(pill);
        paintIcon(painter, QRectF(12, (height() - 14) / 2.0, 14, 14), _icon, std::nullopt, AppColors::primary(), 14);
        painter.setFont(_font);
        painter.setPen(AppColors::text());
        // The text starts at 32, which is padding, icon and gap together, and may run to the
        // widget's right edge. These numbers have to agree with sizeHint().
        painter.drawText(QRectF(12 + 14 + 6, 0, width() - 32, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
    }

private:
    QString _icon;
    QString _label;
    QFont _font;
};

} // namespace

FeatureTourStudySample featureTourStudySample()
{
    FeatureTourStudySample sample;
    sample.passage.id = QStringLiteral("tour-romans-8-28");
    // No end verse is given, since the sample is a single verse.
    sample.passage.reference = {.book = QStringLiteral("Romans"), .chapter = 8, .verseStart = 28, .verseEnd = std::nullopt};
    sample.passage.translationId = QStringLiteral("kjv");
    sample.passage.text = QStringLiteral("And we know that all things work together for good to them that love God, "
                                         "to them who are the called according to his purpose.");
    sample.topics = {tourTopic("providence", "Providence", "#0D47A1"), tourTopic("love", "Love", "#E91E63"),
                     tourTopic("suffering", "Suffering", "#34495E")};
    sample.references = {tourReference("genesis-50-20", ReferenceType::example),
                         tourReference("ephesians-1-11", ReferenceType::parallel),
                         tourReference("2-corinthians-4-17", ReferenceType::support)};
    // Only a number for the card to show; no notes are built to go with it.
    sample.noteCount = 2;
    return sample;
}

FeatureTourStudiesSlide::FeatureTourStudiesSlide(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FeatureTourStudiesSlide"));
    // Has no parent yet; it is filled first and passed to the scroll at the end.
    auto *content = new QWidget;
    auto *column = flushColumn(content, 0);
    column->addWidget(new FeatureTourSlideHeader(
        QStringLiteral("account_tree_outlined"), QStringLiteral("Build a study around any passage"),
        QStringLiteral("Tap New Study on any verse. Gather its cross-references, tag its topics and keep your notes "
                       "beside it, then see it all as a map or weigh it with an analysis.")));
    column->addSpacing(22);

    auto *panel = new DecoratedBox(&featureTourPanelDecoration);
    panel->setObjectName(QStringLiteral("FeatureTourPanel"));
    auto *inside = paddedColumn(panel, QMargins(14, 14, 14, 16), 0);
    const FeatureTourStudySample sample = featureTourStudySample();
    // A demonstration: the card answers no tap.
    _card = new PassageCardView(sample.passage, sample.topics, sample.references, sample.noteCount, 0, std::nullopt, [] {});
    inside->addWidget(_card);
    inside->addSpacing(16);
    inside->addWidget(tourKicker(QStringLiteral("Inside every study")));
    inside->addSpacing(10);
    auto *chips = new QWidget;
    auto *wrap = flushWrap(chips, 8, 8);
    // Icon name and label of each chip, in the order shown. The chips and chipLabels() both come
    // from this table, so a row added here reaches both.
    static const std::pair<const char *, const char *> kViews[] = {
        {"adjust", "Reference"},           {"sticky_note_2_outlined", "Notes"},
        {"account_tree_outlined", "Concept Map"}, {"balance_outlined", "Interpretive Analysis"},
        {"donut_large_outlined", "Topic Weight"}, {"hub_outlined", "Synthesis"},
    };
    for (const auto &[icon, label] : kViews) {
        wrap->addWidget(new TourViewChip(QString::fromLatin1(icon), QString::fromLatin1(label)));
        // Recorded in the same loop that makes the chips, so the list keeps their order and
        // number.
        _chipLabels.append(QString::fromLatin1(label));
    }
    inside->addWidget(chips);
    column->addWidget(panel);

    _scroll = TourSlideScroll::filling(this, content, kStudiesSlideMaxWidth, QMargins(24, 20, 24, 28));
}

} // namespace lectorio
