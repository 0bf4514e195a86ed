/*
 * Supplies the widgets that the topic map's side panel stacks, along with the topic colour and
 * swatch helpers. Each widget takes its data in the constructor and has no setter for it, so new
 * data means a new widget. The grounding widget first settles its three counts, then feeds the
 * same numbers and colours to the bar and to the key below it. Key verses and footer buttons build
 * on TapSurface and pass taps to the callbacks they were given. Strip, bar and buttons paint
 * themselves, while the other pieces are assembled from text widgets and layouts.
 */
#include "features/topics/presentation/widgets/map/topics_map_panel_parts.h"

#include "features/topic_orbit/domain/orbit_node_kind.h"
#include "features/topics/application/topic_cloud_text.h"
#include "shared/widgets/cards/study_card_charts.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kPartsStripHeight = 40;
constexpr double kPartsBarHeight = 10;
constexpr double kPartsBarGap = 3;
constexpr int kPartsFootHeight = 38;
constexpr double kPartsFootRadius = 10;
constexpr double kPartsFootIcon = 15;
constexpr double kPartsFootIconGap = 6;
constexpr double kPartsFootPadding = 12;

QFont stripFont() { return kitFont(10.5, 700, 1.1); }

// The muted text colour moved 45% of the way to the background, so it is the faintest of the three
// grounding shades.
QColor aiTaggedColour() { return lerpColor(AppColors::textMuted(), AppColors::background(), 0.45); }

// The grounding bar: one rounded segment per kind with verses, as wide as its share.
class GroundedBar final : public QWidget {
public:
    GroundedBar(QList<std::pair<int, QColor>> segments, QWidget *parent) : QWidget(parent), _segments(std::move(segments))
    {
        setFixedHeight(int(kPartsBarHeight));
    }

    // Kinds with a count of zero get no segment; paintEvent() relies on the same number to work
    // out the gaps.
    [[nodiscard]] int segmentCount() const
    {
        return int(std::count_if(_segments.cbegin(), _segments.cend(), [](const auto &s) { return s.first > 0; }));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        int total = 0;
        for (const auto &[count, colour] : _segments)
            total += count;
        // With no verses at all a faint full-width track is drawn, which also keeps the division
        // by total below from meeting zero.
        if (total <= 0) {
            painter.setBrush(withAlpha(AppColors::text(), 0.06));
            painter.drawRoundedRect(QRectF(rect()), kPartsBarHeight / 2, kPartsBarHeight / 2);
            return;
        }
        const int shown = segmentCount();
        // The gaps are taken off before the width is shared out. With a width of 303 and counts 0,
        // 25 and 75, two segments show, room is 300, and they span 0 to 75 and 78 to 303.
        const double room = width() - kPartsBarGap * std::max(0, shown - 1);
        double x = 0;
        for (const auto &[count, colour] : _segments) {
            if (count <= 0)
                continue;
            // A tiny share stays visible: 1 verse of 1000 in a room of 300 would be 0.3 pixels
            // wide and is raised to 2. As room is a double, the division keeps its fraction.
            const double w = std::max(2.0, room * count / total);
            painter.setBrush(colour);
            painter.drawRoundedRect(QRectF(x, 0, w, kPartsBarHeight), 3, 3);
            x += w + kPartsBarGap;
        }
    }

private:
    QList<std::pair<int, QColor>> _segments;
};

// Gives "#rrggbb" for style sheets; any alpha of the colour is dropped.
QString richColour(const QColor &colour) { return colour.name(QColor::HexRgb); }

} // namespace

QColor topicsMapTopicColour() { return QColor::fromRgba(orbitNodeKindColor(OrbitNodeKind::topic)); }

// The topic colour serves both when no colour is given and as the fallback handed to studyHex().
QColor topicsMapSwatch(const std::optional<QString> &colour)
{
    if (!colour)
        return topicsMapTopicColour();
    QColor parsed = studyHex(*colour, topicsMapTopicColour());
    parsed.setAlpha(255); // alpha digits are not the topic's
    return parsed;
}

TopicsMapPanelStrip::TopicsMapPanelStrip(int topicCount, QWidget *parent) : QWidget(parent), _topicCount(topicCount)
{
    setFixedHeight(kPartsStripHeight);
    // The strip's words are painted and not held in labels, so assistive tools need them spelled
    // out here.
    setSemantics(this, QStringLiteral("Lectorio · Topic map, ") + countText(), false);
}

QString TopicsMapPanelStrip::countText() const { return topicCloudCount(_topicCount) + QStringLiteral(" TOPICS"); }

QSize TopicsMapPanelStrip::sizeHint() const { return {200, kPartsStripHeight}; }

void TopicsMapPanelStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(stripFont());
    const QFontMetricsF metrics(stripFont());
    const QString brand = QStringLiteral("LECTORIO");
    // Leaves out the bottom pixel row, which belongs to the border line.
    const QRectF line(0, 0, width(), height() - 1);
    painter.setPen(AppColors::text());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, brand);
    painter.setPen(AppColors::textMuted());
    // The line has two colours, so it is drawn in two parts: this one starts where the brand ends,
    // measured in the same font.
    painter.drawText(line.adjusted(metrics.horizontalAdvance(brand), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral(" · TOPIC MAP"));
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, countText());
    painter.fillRect(QRectF(0, height() - 1, width(), 1), AppColors::border());
}

KitText *topicsMapSectionLabel(const QString &text, QWidget *parent)
{
    // The capitals are put into the text itself and are no mere font style, so code that reads the
    // label back gets them too.
    return new KitText(text.toUpper(), {.font = kitFont(10.5, 700, 0.9), .colour = &AppColors::textMuted}, parent);
}

TopicsMapGroundedCounts TopicsMapGroundedCounts::of(const TopicCloudNode &node, const TopicMapPanelData *data)
{
    // Loaded counts are taken as they are, with no check that they add up to the node's verse
    // count.
    if (data)
        return {.confession = data->confessionalCount, .cited = data->citationCount, .aiTagged = data->otherCount};
    // The fallback has no figure for confession proof-texts, so it reports 0 until the data
    // arrives. The rest counts as AI-tagged: 120 verses with 30 cited leave 90. If cited exceeds
    // the verse count, as 12 of 10, the result is 0 and not -2. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    return {.confession = 0,
            .cited = node.citedCount,
            .aiTagged = std::clamp(node.verseCount - node.citedCount, 0, std::max(0, node.verseCount))};
}

TopicsMapGrounded::TopicsMapGrounded(const TopicCloudNode &node, const TopicMapPanelData *data, QWidget *parent)
    : QWidget(parent), _counts(TopicsMapGroundedCounts::of(node, data))
{
    const QColor confession = topicsMapTopicColour();
    const QColor ai = aiTaggedColour();
    // Halfway between the other two, so the shades fade evenly from confession through cited to
    // AI-tagged.
    const QColor cited = lerpColor(confession, ai, 0.5);
    auto *column = flushColumn(this, 10);
    _bar = new GroundedBar({{_counts.confession, confession}, {_counts.cited, cited}, {_counts.aiTagged, ai}}, this);
    column->addWidget(_bar);
    auto *key = new QWidget(this);
    auto *wrap = flushWrap(key, 14, 6);
    // Bar segments, entries and colours share one order: confession, cited, AI-tagged. A change to
    // one must be made in all three, or the key would name the wrong shade. Unlike the bar, the
    // key lists kinds with a count of 0 as well.
    const std::pair<int, QString> entries[] = {{_counts.confession, QStringLiteral(" confession proof-texts")},
                                               {_counts.cited, QStringLiteral(" cited by theologians")},
                                               {_counts.aiTagged, QStringLiteral(" AI-tagged only")}};
    const QColor colours[] = {confession, cited, ai};
    for (int i = 0; i < 3; ++i) {
        auto *entry = new QWidget(key);
        auto *row = flushRow(entry, 6);
        auto *swatch = new QWidget(entry);
        swatch->setFixedSize(9, 9);
        fillBackground(*swatch, colours[i]);
        row->addWidget(swatch, 0, Qt::AlignVCenter);
        auto *label = new QLabel(QStringLiteral("<b>%1</b>%2").arg(topicCloudCount(entries[i].first), entries[i].second), entry);
        // keyTexts() finds the entries by this name.
        label->setObjectName(QStringLiteral("groundedKey"));
        label->setFont(kitFont(12));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(richColour(AppColors::textSecondary())));
        // The label's own text holds bold tags, so the plain wording is stored beside it for
        // keyTexts().
        label->setProperty("plainText", topicCloudCount(entries[i].first) + entries[i].second);
        row->addWidget(label, 0, Qt::AlignVCenter);
        wrap->addWidget(entry);
    }
    column->addWidget(key);
}

QStringList TopicsMapGrounded::keyTexts() const
{
    QStringList texts;
    for (const QLabel *label : findChildren<QLabel *>(QStringLiteral("groundedKey")))
        texts.append(label->property("plainText").toString());
    return texts;
}

// The cast holds because the constructor puts nothing but a GroundedBar into _bar. The header
// can't name that type, which is local to this file.
int TopicsMapGrounded::segmentCount() const { return static_cast<GroundedBar *>(_bar)->segmentCount(); }

TopicsMapKeyVerse::TopicsMapKeyVerse(const TopicMapKeyVerse &verse, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    const QString reference = QStringLiteral("%1 %2:%3").arg(verse.ref.bookLabel()).arg(verse.ref.chapter).arg(verse.ref.verse);
    setSemantics(this, QStringLiteral("Read ") + reference, true);
    auto *column = flushColumn(this, 4);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    // The stretch gives the reference the spare width and so pushes the kind to the right edge.
    heading->addWidget(new KitText(reference.toUpper(), {.font = kitFont(11.5, 700, 0.8), .wrap = false}, this), 1);
    heading->addWidget(new KitText(verse.kindLabel(), {.font = kitFont(11), .colour = &AppColors::textMuted, .wrap = false}, this));
    column->addLayout(heading);
    // A verse without text still gets a line, which tells the reader that a tap leads to it;
    // shownText() then returns that line.
    _text = verse.text.isEmpty()
                ? new KitText(QStringLiteral("Open in the reader."), {.font = kitFont(13.5), .colour = &AppColors::textMuted}, this)
                : new KitText(verse.text, {.font = kitFont(13.5), .colour = &AppColors::textSecondary, .lineHeight = 1.5}, this);
    column->addWidget(_text);
    // Lets presses on the texts fall through to this surface, which handles the tap. It must run
    // after the texts are created, since it reaches just the children that exist by now.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString TopicsMapKeyVerse::shownText() const { return _text->text(); }

TopicsMapKeyVerses::TopicsMapKeyVerses(const QList<TopicMapKeyVerse> &verses,
                                       std::function<void(const TopicVerseRef &)> onOpen, QWidget *parent)
    : QWidget(parent)
{
    auto *column = flushColumn(this, 12);
    for (const TopicMapKeyVerse &verse : verses) {
        // Copied so that the tap handler, which runs long after this loop, doesn't refer to the
        // caller's list.
        const TopicVerseRef ref = verse.ref;
        auto *block = new TopicsMapKeyVerse(verse, [onOpen, ref] {
            if (onOpen)
                onOpen(ref);
        }, this);
        column->addWidget(block);
        _blocks.append(block);
    }
}

QLabel *topicsMapCorpusLineLabel(int letters, int hymns, QWidget *parent)
{
    // Built twice from the same numbers: this form is the one shown, and the accessible name below
    // takes the form without the extra flag.
    auto *label = new QLabel(topicsMapCorpusLine(letters, hymns, true), parent);
    label->setWordWrap(true);
    label->setFont(kitFont(12.5));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(richColour(AppColors::textSecondary())));
    label->setAccessibleName(topicsMapCorpusLine(letters, hymns));
    return label;
}

// A disabled button loses its callback as well as its input events, so it has nothing to run even
// if a tap were to reach it.
TopicsMapFootButton::TopicsMapFootButton(QString label, bool enabled, std::function<void()> onTap, Look look,
                                         QWidget *parent)
    : TapSurface(enabled ? std::move(onTap) : std::function<void()>{}, parent), _label(std::move(label)),
      _enabled(enabled), _look(std::move(look))
{
    setFixedHeight(kPartsFootHeight);
    // Uses the member, because the parameter has already been moved from.
    setSemantics(this, _label, true);
    setEnabled(enabled);
}

QSize TopicsMapFootButton::sizeHint() const
{
    // Must match the font in paintEvent(); a narrower one here would leave too little room and cut
    // the label short.
    const QFont font = kitFont(13, _look.primary ? 700 : 600);
    double width = kPartsFootPadding * 2 + QFontMetricsF(font).horizontalAdvance(_label);
    if (!_look.icon.isEmpty())
        width += kPartsFootIcon + kPartsFootIconGap;
    // Rounded up, since a lost fraction could elide the label. A text 50.3 wide with an icon needs
    // 24 + 50.3 + 21 = 95.3 and so asks for 96.
    return {int(std::ceil(width)), kPartsFootHeight};
}

void TopicsMapFootButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    if (!_enabled)
        painter.setOpacity(0.55);
    // The half-pixel inset centres the one-pixel border on the pixels at the edge, so that none of
    // it falls outside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor ink;
    if (_look.primary) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary());
        ink = legibleOn(AppColors::primary());
    } else {
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(AppColors::surface());
        ink = _enabled ? AppColors::text() : AppColors::textMuted();
    }
    painter.drawRoundedRect(box, kPartsFootRadius, kPartsFootRadius);
    // The pressed tint goes over the fill but under the label and icon, which keep their full
    // colour.
    if (isPressed()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(_look.primary ? ink : AppColors::text(), 0.08));
        painter.drawRoundedRect(box, kPartsFootRadius, kPartsFootRadius);
    }
    const QFont font = kitFont(13, _look.primary ? 700 : 600);
    const QFontMetricsF metrics(font);
    const bool hasIcon = !_look.icon.isEmpty();
    const double iconRoom = hasIcon ? kPartsFootIcon + kPartsFootIconGap : 0;
    // What is left for the label: a button 120 wide with an icon has 120 - 24 - 21 = 75, and a
    // longer label ends in an ellipsis.
    const double room = width() - kPartsFootPadding * 2 - iconRoom;
    const QString label = metrics.elidedText(_label, Qt::ElideRight, room);
    const double content = metrics.horizontalAdvance(label) + iconRoom;
    // Label and icon are centred as one group. In a width of 100, a label of 40 and 21 for the
    // icon make 61, so the group starts at 19.5; with the icon first, the text follows at 40.5.
    double x = _look.alignStart ? kPartsFootPadding : (width() - content) / 2;
    const double mid = height() / 2.0;
    auto icon = [&](double at) {
        paintIcon(painter, QRectF(at, mid - kPartsFootIcon / 2, kPartsFootIcon, kPartsFootIcon), _look.icon, std::nullopt, ink, kPartsFootIcon);
    };
    if (hasIcon && !_look.iconAfter) {
        icon(x);
        x += iconRoom;
    }
    painter.setFont(font);
    painter.setPen(ink);
    // The extra pixel keeps rounding from clipping the last letter.
    painter.drawText(QRectF(x, 0, metrics.horizontalAdvance(label) + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    if (hasIcon && _look.iconAfter)
        icon(x + metrics.horizontalAdvance(label) + kPartsFootIconGap);
}

TopicsMapPanelFooter::TopicsMapPanelFooter(TopicsMapFooterInputs inputs, QWidget *parent) : QWidget(parent)
{
    auto *row = paddedRow(this, QMargins(0, 12, 0, 0), 8);
    _back = new TopicsMapFootButton(QStringLiteral("Back"), inputs.canGoBack, inputs.onBack,
                                    {.icon = QStringLiteral("arrow_back")}, this);
    // "Next" and "Open topic" are enabled by the presence of their callback, whereas "Back" goes
    // by canGoBack even if its callback is empty.
    const bool hasNext = bool(inputs.onNext);
    _next = new TopicsMapFootButton(inputs.nextName ? QStringLiteral("Next: ") + *inputs.nextName : QStringLiteral("Next"),
                                    hasNext, inputs.onNext,
                                    {.icon = QStringLiteral("arrow_forward"), .iconAfter = true, .alignStart = true}, this);
    // The name of the next topic can be long. Ignoring the size hint lets this button take
    // whatever width the other two leave, so a long name is elided and doesn't push them out of
    // the row.
    _next->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    _open = new TopicsMapFootButton(QStringLiteral("Open topic"), bool(inputs.onOpen), inputs.onOpen, {.primary = true}, this);
    row->addWidget(_back);
    row->addWidget(_next, 1);
    row->addWidget(_open);
}

void TopicsMapPanelFooter::paintEvent(QPaintEvent *)
{
    // Separates the footer from the body; the row's top margin of 12 keeps the buttons clear of
    // this line.
    QPainter(this).fillRect(QRectF(0, 0, width(), 1), AppColors::border());
}

} // namespace lectorio
