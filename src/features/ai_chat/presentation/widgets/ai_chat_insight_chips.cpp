/*
 * Turns the verse references and study topics found in a reply into tappable chips. The references
 * are detected once, in the constructor, and aiChatInsightsFor() makes analyses of them; the
 * topics are looked up again whenever the study store reports a change. rebuild() then replaces
 * the whole body widget, unless the topic list is the same as before. A tap on an analysis goes
 * through confirmAndLaunch(), which waits for a yes before launching, while a topic chip navigates
 * straight to its page.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_insight_chips.h"

#include "features/ai_chat/application/topic_mentions.h"
#include "services/study/topic_by_name.h"
#include "features/ai_chat/presentation/widgets/ai_chat_citation_sections.h"
#include "features/ai_chat/presentation/widgets/ai_chat_section_header.h"
#include "features/analyze/presentation/widgets/analyze_launchers.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

constexpr qsizetype kMaxSynthesisPassages = 6;
constexpr double kInsightChipPadX = 11;
constexpr double kInsightChipPadY = 7;
constexpr double kInsightChipIcon = 14;
// The cap on the text column, which makes the widest chip 2 * 11 + 14 + 6 + 250 = 292.
constexpr double kInsightTextWidth = 250;
constexpr double kInsightChipSpacing = 7;

// The last colour repeats the first, so a ring drawn through the list closes without a visible
// seam.
QList<QColor> insightRingColours()
{
    return {QColor(0xD9534F), QColor(0xE08A3C), QColor(0xDCBF45), QColor(0x5AA96B), QColor(0x4A93D1),
            QColor(0x6F68C4), QColor(0xAE5FBA), QColor(0xD9534F)};
}

// Shared by the chip's own background and the animated ring around it, so that their corners
// agree.
double insightRadius(const AiChatInsight &insight) { return insight.sublabel.isEmpty() ? 22 : 14; }

QCoro::Task<bool> confirmInsight(QPointer<QWidget> context, QString confirmation)
{
    QList<AlertAction> actions;
    actions.append(AlertAction{.label = QStringLiteral("No"), .tone = AlertAction::Tone::plain});
    actions.append(AlertAction{.label = QStringLiteral("Yes"), .tone = AlertAction::Tone::primary});
    const std::optional<int> choice =
        co_await showAlertDialog(context, QStringLiteral("Run this analysis?"), confirmation, actions);
    // Compares with the position of "Yes" in the list, so the order of the two appends matters. An
    // empty choice is unequal to 1 and counts as a no.
    co_return choice == 1;
}

// Relies on the passage counts set by aiChatInsightsFor(): at least one for interpretiveWeight and
// two for compare. at() does not tolerate a missing index, so an insight built elsewhere must keep
// to them.
void launchInsight(QPointer<QWidget> context, AppServices *app, QPointer<Router> router, const AiChatInsight &insight)
{
    const AnalyzeLaunchServices services{.app = app, .router = router};
    switch (insight.kind) {
    case AiChatInsightKind::interpretiveWeight:
        startDetached(launchVerseWeightAnalysis(context, services, WeightKind::interpretive, insight.passages.at(0)));
        return;
    case AiChatInsightKind::compare:
        startDetached(launchReferenceAnalysis(context, services, insight.passages.at(0), insight.passages.at(1),
                                              AnalyzeLinkType::thematic));
        return;
    case AiChatInsightKind::synthesis:
        startDetached(launchSynthesisAnalysis(context, services, insight.passages, AnalyzeLinkType::thematic));
        return;
    }
}

// Fingerprint of the topic list, by id, name and order. The control characters mark where each
// part ends; without them id "ab" with name "c" would give the same key as id "a" with name "bc".
QString topicsKeyOf(const QList<Topic> &topics)
{
    QString key;
    for (const Topic &topic : topics)
        key += topic.id + QChar(0x1F) + topic.name + QChar(0x1E);
    return key;
}

} // namespace

PassageRef aiChatPassageOf(const DetectedVerse &verse)
{
    // Cuts at the last space, because a book's name can contain spaces itself: "1 John 4:8" gives
    // "1 John". A label without a space is taken whole as the book.
    const qsizetype space = verse.label.lastIndexOf(QLatin1Char(' '));
    return PassageRef{.bookId = verse.bookId,
                      .book = space > 0 ? verse.label.left(space) : verse.label,
                      .chapter = verse.chapter,
                      .verseStart = verse.verseStart,
                      .verseEnd = verse.verseEnd};
}

// One reference gives one insight, two give two, and three or more give three; none gives an empty
// list. Compare uses the first two references, whatever follows them.
QList<AiChatInsight> aiChatInsightsFor(const QList<DetectedVerse> &references)
{
    QList<AiChatInsight> insights;
    if (references.isEmpty())
        return insights;
    const QString first = references.at(0).label;
    insights.append({.kind = AiChatInsightKind::interpretiveWeight,
                     .icon = QStringLiteral("layers"),
                     .label = QStringLiteral("Interpretive Weight \u00B7 ") + first,
                     .sublabel = {},
                     .confirmation = QStringLiteral("Interpretive Weight for ") + first,
                     .passages = {aiChatPassageOf(references.at(0))}});
    if (references.size() >= 2) {
        const QString second = references.at(1).label;
        insights.append({.kind = AiChatInsightKind::compare,
                         .icon = QStringLiteral("balance"),
                         .label = QStringLiteral("Compare ") + first + QStringLiteral(" \u2194 ") + second,
                         .sublabel = {},
                         .confirmation = QStringLiteral("Reference Weight: ") + first + QStringLiteral(" against ") + second,
                         .passages = {aiChatPassageOf(references.at(0)), aiChatPassageOf(references.at(1))}});
    }
    if (references.size() >= 3) {
        QStringList labels;
        QList<PassageRef> passages;
        // The label counts the passages taken, not the references found: eight references give six
        // passages and "Analyze all 6 together".
        for (qsizetype i = 0; i < references.size() && i < kMaxSynthesisPassages; ++i) {
            labels << references.at(i).label;
            passages << aiChatPassageOf(references.at(i));
        }
        insights.append({.kind = AiChatInsightKind::synthesis,
                         .icon = QStringLiteral("auto_awesome"),
                         .label = QStringLiteral("Analyze all %1 together").arg(labels.size()),
                         .sublabel = labels.join(QStringLiteral(" \u00B7 ")),
                         .confirmation = QStringLiteral("Multi-Reference Analysis across: ") + labels.join(QStringLiteral(", ")),
                         .passages = passages});
    }
    return insights;
}

AiChatInsightChip::AiChatInsightChip(AiChatInsight insight, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _insight(std::move(insight))
{
    // The size is taken from sizeHint() as it stands, so the hint must leave room for all that
    // paintEvent() draws.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSemantics(this, _insight.label, true);
}

// Measures with the same fonts and paddings that paintEvent() uses; change them together. A label
// 180 wide and 15 high, without a sublabel, gives 22 + 14 + 6 + 180 = 222 by 15 + 14 = 29.
QSize AiChatInsightChip::sizeHint() const
{
    const QFontMetricsF label(kitFont(12, 600));
    double textWidth = std::min(kInsightTextWidth, label.horizontalAdvance(_insight.label));
    double height = label.height();
    if (!_insight.sublabel.isEmpty()) {
        const QFontMetricsF sub(kitFont(10.5, 600));
        const QRectF box = sub.boundingRect(QRectF(0, 0, kInsightTextWidth, 1000), Qt::TextWordWrap, _insight.sublabel);
        textWidth = std::max(textWidth, std::min(kInsightTextWidth, box.width()));
        // Room for at most two wrapped lines, with some slack for line spacing, plus the gap of 2
        // under the label.
        height += std::min(box.height(), 2 * sub.height() * 1.3) + 2;
    }
    return {int(std::ceil(2 * kInsightChipPadX + kInsightChipIcon + 6 + textWidth)),
            int(std::ceil(height + 2 * kInsightChipPadY))};
}

void AiChatInsightChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double radius = insightRadius(_insight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isPressed() ? withAlpha(AppColors::primary(), 0.10) : AppColors::background());
    // The inset equals the stroke width of the gradient border, which leaves the ring its own
    // space.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.4, 1.4, -1.4, -1.4), radius, radius);
    const QFont labelFont = kitFont(12, 600);
    const double labelHeight = QFontMetricsF(labelFont).height();
    const bool twoLines = !_insight.sublabel.isEmpty();
    const double top = twoLines ? kInsightChipPadY : (height() - labelHeight) / 2;
    paintIcon(painter, QRectF(kInsightChipPadX, top + (labelHeight - kInsightChipIcon) / 2, kInsightChipIcon, kInsightChipIcon),
              _insight.icon, std::nullopt, AppColors::primary(), kInsightChipIcon);
    const double left = kInsightChipPadX + kInsightChipIcon + 6;
    // The extra pixel absorbs rounding, so a label that just fits is not elided: a chip 222 wide
    // leaves 181 for a text of 180.
    const double room = width() - left - kInsightChipPadX + 1;
    painter.setFont(labelFont);
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(left, top, room, labelHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     kitElidedText(_insight.label, labelFont, room));
    if (twoLines) {
        painter.setFont(kitFont(10.5, 600));
        painter.setPen(AppColors::textMuted());
        // The sublabel wraps but is not elided; what exceeds the rectangle is clipped.
        painter.drawText(QRectF(left, top + labelHeight + 2, room, height() - top - labelHeight - kInsightChipPadY),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, _insight.sublabel);
    }
}

AiChatInsightChips::AiChatInsightChips(const QString &text, QStringList appliedTopics, AiChatInsightServices services,
                                       std::function<void()> onNavigate, QWidget *parent)
    : QWidget(parent), _text(text), _appliedTopics(std::move(appliedTopics)), _references(detectVerseReferences(text)),
      _services(std::move(services)), _onNavigate(std::move(onNavigate))
{
    setObjectName(QStringLiteral("AiChatInsightChips"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Without a store no topics are looked up and the analyses stand alone.
    if (_services.study)
        connect(_services.study.data(), &BibleStudyStore::changed, this, &AiChatInsightChips::rebuild);
    // Needs the layout set above, as rebuild() adds the body to it. _body is still null here, so
    // the first call always builds.
    rebuild();
}

void AiChatInsightChips::rebuild()
{
    const QList<Topic> all = _services.study ? _services.study->topics() : QList<Topic>{};
    // A reply names the user's own topics: a word of it that is only a built-in definition's name is no topic here.
    const QList<Topic> own = _services.study ? usersOwnTopics(all, _services.study->passageTopics()) : QList<Topic>{};
    const QString key = topicsKeyOf(all);
    // Store changes that leave the topics' ids, names and order alone keep the present chips.
    if (_body && key == _topicsKey)
        return;
    _topicsKey = key;
    // Names applied by a proposal are matched against all topics, while mentions in the text are
    // sought among the user's own.
    _topics = _appliedTopics.isEmpty() ? topicsMentionedIn(_text, own) : topicsNamed(all, _appliedTopics);
    delete _body;
    // These pointers belonged to children of the body just deleted.
    _topicChips.clear();
    _body = new QWidget(this);
    layout()->addWidget(_body);
    const QList<AiChatInsight> insights = aiChatInsightsFor(_references);
    if (insights.isEmpty() && _topics.isEmpty()) {
        setVisible(false);
        // With nothing to show, the widget also gives up its claim to space. A later store change
        // can bring topics, so the other branch restores both the policy and the visibility.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        return;
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setVisible(true);
    auto *column = paddedColumn(_body, QMargins(0, 10, 0, 0), 6);
    QPointer<AiChatInsightChips> self(this);
    if (!insights.isEmpty()) {
        column->addWidget(new AiChatSectionHeader(QStringLiteral("insert_chart_outlined"), QStringLiteral("ANALYZE"), _body));
        auto *chips = new QWidget(_body);
        auto *wrap = new WrapLayout(kInsightChipSpacing, kInsightChipSpacing, Qt::AlignLeft, chips);
        wrap->setContentsMargins(0, 0, 0, 0);
        for (const AiChatInsight &insight : insights) {
            // The insight is captured by value, since the list it comes from is local to
            // rebuild().
            auto *chip = new AiChatInsightChip(insight, [self, insight] {
                if (self)
                    startDetached(confirmAndLaunch(self, insight));
            });
            wrap->addWidget(new AnimatedGradientBorder(chip,
                                                       {.radius = insightRadius(insight),
                                                        .strokeWidth = 1.4,
                                                        .colors = insightRingColours(),
                                                        .duration = std::chrono::milliseconds(3600),
                                                        .active = true},
                                                       chips));
        }
        column->addWidget(chips);
    }
    if (!insights.isEmpty() && !_topics.isEmpty())
        column->addSpacing(6);
    if (!_topics.isEmpty()) {
        column->addWidget(new AiChatSectionHeader(QStringLiteral("sell"), QStringLiteral("TOPICS"), _body));
        auto *chips = new QWidget(_body);
        auto *wrap = new WrapLayout(kInsightChipSpacing, kInsightChipSpacing, Qt::AlignLeft, chips);
        wrap->setContentsMargins(0, 0, 0, 0);
        // Each topic chip's callback holds its own copy of this and of the location, so it does
        // not refer back to the widget.
        const AiChatChipNavigation navigation{.router = _services.router, .onLeave = _onNavigate};
        for (const Topic &topic : _topics) {
            const QString location = QStringLiteral("/topics/") + topic.id;
            auto *chip = new AiChatCitationChip(topic.isCustom ? QStringLiteral("bookmark") : QStringLiteral("sell"),
                                                topic.name, &AppColors::primary,
                                                [navigation, location] { navigation.open(location); }, chips);
            wrap->addWidget(chip);
            _topicChips << chip;
        }
        column->addWidget(chips);
    }
}

// The search is recursive, which it must be: the chips sit several levels down, inside the border
// widgets of the body.
QList<AiChatInsightChip *> AiChatInsightChips::analysisChips() const { return findChildren<AiChatInsightChip *>(); }

// A static coroutine with parameters by value: they live in its frame across the wait, even if a
// rebuild deletes the tapped chip. self must not be null on entry, because it is read before the
// first suspension; the chip's callback checks that.
QCoro::Task<> AiChatInsightChips::confirmAndLaunch(QPointer<AiChatInsightChips> self, AiChatInsight insight)
{
    // Copied to a local so that the function outlives the widget if that is destroyed while the
    // question is open.
    std::function<QCoro::Task<bool>(QPointer<QWidget>, QString)> confirm = self->_services.confirm;
    if (!confirm)
        confirm = confirmInsight;
    const bool yes = co_await confirm(QPointer<QWidget>(self.data()), insight.confirmation);
    // The widget may have gone during the wait, so self is tested again before its services are
    // read. In that case nothing is launched, even after a yes.
    if (!self || !yes)
        co_return;
    if (self->_services.launch)
        self->_services.launch(self.data(), insight);
    else
        launchInsight(self.data(), self->_services.app, self->_services.router, insight);
}

} // namespace lectorio
