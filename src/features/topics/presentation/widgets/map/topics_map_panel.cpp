/*
 * Shows one topic of the cloud at a time, between a strip with the topic count and a footer of
 * buttons. Data comes in through setInputs(), which stores the inputs, subscribes to the selected
 * topic's memo cell and replaces body and footer; the strip is replaced just when the cloud
 * differs. When the cell reports a change, the body alone is built again, so a topic first appears
 * with the cloud's figures and gains the loaded ones later. Taps go out through the callbacks in
 * _actions, and the panel doesn't change its own selection.
 */
#include "features/topics/presentation/widgets/map/topics_map_panel.h"

#include "services/study/bible_study_store.h"
#include "features/topics/application/topic_cloud_text.h"
#include "features/topics/application/topic_map_panel_data.h"
#include "features/topics/presentation/widgets/map/topic_cloud_link_chip.h"
#include "features/topics/presentation/widgets/map/topics_map_canon.h"
#include "features/topics/presentation/widgets/map/topics_map_panel_parts.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/pills/colour_dot.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lectorio {

namespace {

const QString kPanelInvitation = QStringLiteral("Click a sphere to see the topics that share the most Scripture with it.");

// A block of the body with a line above it and, when given, its title.
class PanelSection final : public QWidget {
public:
    PanelSection(const std::optional<QString> &label, QWidget *content, QWidget *parent) : QWidget(parent)
    {
        auto *column = paddedColumn(this, QMargins(0, 16, 0, 16), 10);
        // Without a title the content follows the line directly, as for the letters-and-hymns
        // line.
        if (label)
            column->addWidget(topicsMapSectionLabel(*label, this));
        content->setParent(this);
        column->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(QRectF(0, 0, width(), 1), AppColors::border()); }
};

} // namespace

TopicsMapPanel::TopicsMapPanel(BibleStudyStore &study, TopicsMapPanelActions actions, QWidget *parent)
    : QWidget(parent), _study(&study), _actions(std::move(actions)), _scroll(new QScrollArea(this))
{
    setFixedWidth(panelWidth);
    auto *column = flushColumn(this, 0);
    makePlainVerticalScroll(*_scroll);
    column->addWidget(_scroll, 1);
    rebuildStrip();
    rebuildFooter();
    // No inputs have been set yet, so this first body is the invitation.
    rebuildBody();
}

void TopicsMapPanel::setInputs(TopicsMapPanelInputs inputs)
{
    // Compared before the move below overwrites the old inputs.
    const bool cloudChanged = inputs.cloud != _inputs.cloud;
    _inputs = std::move(inputs);
    if (cloudChanged)
        rebuildStrip();
    watchData();
    rebuildBody();
    rebuildFooter();
}

const TopicMapPanelData *TopicsMapPanel::data() const
{
    // _study is a QPointer and turns null when the store is destroyed, so a panel that outlives it
    // reports no data.
    if (!_inputs.selected || !_study)
        return nullptr;
    const std::optional<TopicMapPanelData> &value = topicMapPanelDataProvider(*_study, _inputs.selected->id).value();
    // The pointer leads into the cell's value, so rebuildBody() asks for it afresh on each run and
    // keeps no copy of it.
    return value ? &*value : nullptr;
}

void TopicsMapPanel::watchData()
{
    // setInputs() may come again with the same topic; without this each call would add a
    // connection and one change would rebuild the body several times. Disconnecting the empty
    // handle of the first call does nothing.
    disconnect(_dataLink);
    if (!_inputs.selected || !_study)
        return;
    MemoCell<TopicMapPanelData> &cell = topicMapPanelDataProvider(*_study, _inputs.selected->id);
    QPointer<TopicsMapPanel> self(this);
    const QString id = _inputs.selected->id;
    // The id is captured by value and compared again on arrival, so a change for topic A does
    // nothing once B is selected.
    _dataLink = connect(&cell, &MemoCellSignals::changed, this, [self, id] {
        if (self && self->_inputs.selected && self->_inputs.selected->id == id)
            self->rebuildBody();
    });
    // Primed after connecting, so that a change announced from here on finds its listener.
    cell.prime();
}

void TopicsMapPanel::rebuildStrip()
{
    discardWidgetLater(_strip);
    _strip = new TopicsMapPanelStrip(_inputs.cloud ? int(_inputs.cloud->nodes().size()) : 0, this);
    // The cast is needed because QLayout has no insertWidget(); index 0 puts the new strip above
    // the scroll area.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, _strip);
    // A child added to a visible parent is not visible at once by itself.
    _strip->show();
}

void TopicsMapPanel::rebuildFooter()
{
    // A tap on a footer button runs the owner's callback, which can come back here through
    // setInputs() while that button is still handling the tap; hence the later discard.
    discardWidgetLater(_footer);
    const TopicCloudNode *selected = _inputs.selected;
    std::function<void()> onOpen;
    // Captures the id and not the node, so the button doesn't depend on how long the node lives.
    // With no selection the function stays empty, which disables "Open topic".
    if (selected)
        onOpen = [open = _actions.onOpenTopic, id = selected->id] {
            if (open)
                open(id);
        };
    // An empty onNext is how the footer learns that there is no next topic; "Back" has its own
    // flag instead.
    _footer = new TopicsMapPanelFooter({.canGoBack = _inputs.canGoBack,
                                        .nextName = _inputs.next ? std::optional(_inputs.next->name) : std::nullopt,
                                        .onBack = _actions.onBack,
                                        .onNext = _inputs.next ? _actions.onNext : std::function<void()>{},
                                        .onOpen = onOpen},
                                       this);
    layout()->addWidget(_footer);
    _footer->show();
}

void TopicsMapPanel::showPage(QWidget *page)
{
    // setWidget() deletes a page that is still in place immediately. Taking it out first lets it
    // go later, which matters when the rebuild began with a tap on a chip or verse inside it.
    discardWidgetLater(_scroll->takeWidget());
    _scroll->setWidgetResizable(true);
    _scroll->setWidget(page);
}

void TopicsMapPanel::rebuildBody()
{
    const TopicCloudNode *node = _inputs.selected;
    const std::optional<QString> topic = node ? std::optional(node->id) : std::nullopt;
    // The same topic again keeps its place in the list; another starts at the top.
    const int keptScroll = topic == _bodyTopic ? _scroll->verticalScrollBar()->value() : 0;
    _bodyTopic = topic;
    // These point into the page about to be discarded. Sections that the new page lacks stay null
    // for the getters, as all of them do on the invitation page.
    _grounded = nullptr;
    _canon = nullptr;
    _keyVerses = nullptr;
    _chips.clear();
    // Has no parent until showPage() hands it to the scroll area, so each way out of this method
    // must pass through there.
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    if (!node || !_inputs.cloud) {
        column->setContentsMargins(24, 0, 24, 0);
        // Equal stretches above and below centre the invitation vertically.
        column->addStretch();
        column->addWidget(new KitText(kPanelInvitation, {.font = kitFont(13.5), .colour = &AppColors::textSecondary,
                                                    .alignment = Qt::AlignHCenter | Qt::AlignTop},
                                      page));
        column->addStretch();
        showPage(page);
        return;
    }
    const TopicCloud &cloud = *_inputs.cloud;
    // Null while loading or after a failure. The grounding then falls back to the node's counts,
    // the canon gets no verses by book, and the key verses and the letters-and-hymns line are left
    // out.
    const TopicMapPanelData *loaded = data();
    column->setContentsMargins(0, 0, 4, 12);
    column->setSpacing(0);

    auto *heading = new QWidget(page);
    auto *head = paddedColumn(heading, QMargins(0, 18, 0, 16), 8);
    auto *kind = new QHBoxLayout;
    kind->setSpacing(8);
    kind->addWidget(new ColourDot(topicsMapSwatch(_inputs.colour), 9, heading), 0, Qt::AlignVCenter);
    kind->addWidget(topicsMapSectionLabel(QStringLiteral("Topic · ") + topicCloudCount(node->verseCount) +
                                              QStringLiteral(" verses"),
                                          heading),
                    1);
    head->addLayout(kind);
    head->addWidget(new KitText(node->name, {.font = kitFont(27, 700), .lineHeight = 1.08}, heading));
    // A missing description and one of mere spaces both end up empty here, and then neither text
    // nor extra spacing is added.
    const QString description = _inputs.description ? _inputs.description->trimmed() : QString();
    if (!description.isEmpty()) {
        head->addSpacing(2);
        head->addWidget(new KitText(description, {.font = kitFont(13.5), .colour = &AppColors::textSecondary,
                                                  .lineHeight = 1.5},
                                    heading));
    }
    column->addWidget(heading);

    _grounded = new TopicsMapGrounded(*node, loaded, page);
    column->addWidget(new PanelSection(QStringLiteral("How it's grounded · %1% cited by theologians")
                                           .arg(topicsCloudCitedPercent(*node)),
                                       _grounded, page));

    _canon = new TopicsMapCanon(cloud.books(), loaded ? std::optional(loaded->versesByBook) : std::nullopt, page);
    column->addWidget(new PanelSection(QStringLiteral("Where it appears in Scripture"), _canon, page));

    auto *connects = new QWidget(page);
    auto *connectsColumn = flushColumn(connects, 8);
    TopicCloudLinkChipRow chips = topicCloudLinkChipRow(cloud, *node, _actions.onFocus, connects, _inputs.visited,
                                                        _actions.onSpotlight);
    _chips = chips.chips;
    connectsColumn->addWidget(chips.row);
    connectsColumn->addWidget(new KitText(kTopicCloudLinkFinePrint, {.font = kitFont(11.5), .colour = &AppColors::textMuted,
                                                       .lineHeight = 1.45},
                                          connects));
    column->addWidget(new PanelSection(QStringLiteral("Connects to"), connects, page));

    if (loaded && !loaded->keyVerses.isEmpty()) {
        _keyVerses = new TopicsMapKeyVerses(loaded->keyVerses, _actions.onOpenVerse, page);
        column->addWidget(new PanelSection(QStringLiteral("Key verses · KJV"), _keyVerses, page));
    }
    if (loaded)
        column->addWidget(
            new PanelSection(std::nullopt, topicsMapCorpusLineLabel(loaded->letterCount, loaded->hymnCount, page), page));
    column->addStretch();
    showPage(page);
    // Comes after showPage(), because a scroll bar holds its value within the range it has at that
    // moment.
    _scroll->verticalScrollBar()->setValue(keptScroll);
}

QStringList TopicsMapPanel::texts() const
{
    QStringList all;
    if (!_scroll->widget())
        return all;
    // The letters-and-hymns label carries its plain wording as accessible name, which is preferred
    // here to its rich text.
    for (const QWidget *child : _scroll->widget()->findChildren<QWidget *>()) {
        if (const auto *text = qobject_cast<const KitText *>(child))
            all.append(text->text());
        else if (const auto *label = qobject_cast<const QLabel *>(child))
            all.append(label->accessibleName().isEmpty() ? label->text() : label->accessibleName());
    }
    return all;
}

} // namespace lectorio
