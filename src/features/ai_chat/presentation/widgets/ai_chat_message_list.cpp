/*
 * Shows a conversation as one column inside a scroll area: built bubbles, then an optional live
 * row, then a closing stretch that stays last. setMessages() compares the new list with the
 * previous one and rebuilds only from the first difference, while setLive() swaps or updates the
 * live row. _firstBuilt links the two lists: _bubbles[i] shows _messages[_firstBuilt + i], and
 * code that touches either end must keep that true. _atBottom and the scroll animation together
 * decide whether the view follows when the content grows.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_message_list.h"

#include "features/ai_chat/presentation/widgets/ai_chat_empty_state.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_bubble.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sections_loading.h"
#include "features/ai_chat/presentation/widgets/ai_chat_tool_status_line.h"
#include "shared/widgets/layout/box_layouts.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace lectorio {
namespace {

// The live row left-aligned, 10 below it like every item.
QWidget *leftAlignedLiveRow(QWidget *item, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = paddedRow(row, QMargins(0, 0, 0, 10), 0);
    // The item becomes a child of the row, so retiring the row later deletes the item with it.
    item->setParent(row);
    line->addWidget(item);
    line->addStretch(1);
    return row;
}

// Taken out now and deleted later: the tap that replaced it may still be running in it.
void retireListRow(QWidget *row)
{
    // Null is accepted because clearLive() calls this without checking that a live row exists.
    if (!row)
        return;
    row->hide();
    // Leaving the layout at once matters: setMessages() and setLive() work out insert positions
    // from the column's count, which must not include retired rows.
    if (QWidget *parent = row->parentWidget(); parent && parent->layout())
        parent->layout()->removeWidget(row);
    row->deleteLater();
}

} // namespace

AiChatMessageList::AiChatMessageList(AiChatReplyServices services, AiChatMessageListActions actions, QWidget *parent)
    : QScrollArea(parent), _services(std::move(services)), _actions(std::move(actions)),
      _content(new QWidget), _scroll(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("AiChatMessageList"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _content->setAutoFillBackground(false);
    _column = paddedColumn(_content, QMargins(16, 12, 16, 12), 0);
    // New rows are inserted at count() - 1 or earlier, which relies on this stretch being the last
    // item.
    _column->addStretch(1);
    setWidget(_content);
    _scroll->setDuration(220);
    _scroll->setEasingCurve(QEasingCurve::OutCubic);
    connect(_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { verticalScrollBar()->setValue(value.toInt()); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Stopped is state 0. Values set by a running animation are only way stations, so they
        // must not clear _atBottom.
        if (!_scroll->state())
            _atBottom = value >= verticalScrollBar()->maximum();
        // Building is deferred so that the column does not change inside the scroll bar's own
        // signal.
        if (value < kBuildOlderWithin && !_scroll->state() && _firstBuilt > 0)
            deferCall(this, [this] { buildOlderRows(); });
    });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        // When the range grows, the value stays put, so _atBottom still tells where the view was
        // before. At 500 of 500, a new maximum of 600 moves the value to 600; a user who had
        // scrolled up is left in place.
        if (!_atBottom && _scroll->state() != QAbstractAnimation::Running)
            return;
        // A running animation gets a new target instead of a jump, so it ends at the new bottom.
        if (_scroll->state() == QAbstractAnimation::Running)
            _scroll->setEndValue(maximum);
        else
            verticalScrollBar()->setValue(maximum);
    });
    showEmptyStateIfIdle();
}

AiChatMessageBubble *AiChatMessageList::bubbleFor(const AiChatMessage &message)
{
    // Each callback holds its own copy of the message, as it was when the bubble was built. An
    // empty handler is tested at the tap, so the bubble always receives a callable function.
    auto bound = [message](const std::function<void(const AiChatMessage &, const QString &)> &handler) {
        return [handler, message](const QString &action) {
            if (handler)
                handler(message, action);
        };
    };
    AiChatBubbleActions actions{.onProposalAction = bound(_actions.onProposalAction),
                                .onFeatureProposalAction = bound(_actions.onFeatureProposalAction),
                                .onFollowupAction = bound(_actions.onFollowupAction),
                                .onLeave = _actions.onLeave,
                                .onRetry = [onRetry = _actions.onRetry, message] {
                                    if (onRetry)
                                        onRetry(message);
                                }};
    return new AiChatMessageBubble(message, _services, std::move(actions), _content);
}

void AiChatMessageList::setMessages(const QList<AiChatMessage> &messages)
{
    // Counts the leading messages that are unchanged. With 100 messages and rows built from 76 on,
    // adding one gives 100 and only the new row is built; a change in message 98 gives 98 and
    // rebuilds 98 and 99.
    qsizetype same = 0;
    while (same < _messages.size() && same < messages.size() && _messages.at(same).isSame(messages.at(same)))
        ++same;
    // A difference before the first built row, such as 50 when rows start at 76, leaves no bubble
    // to keep.
    if (same == 0 || same < _firstBuilt) {
        // Another conversation: only its newest rows are built, older ones when scrolled to.
        while (!_bubbles.isEmpty())
            retireListRow(_bubbles.takeLast());
        _firstBuilt = std::max<qsizetype>(0, messages.size() - kRowsBuiltAtOnce);
        same = _firstBuilt;
    }
    // Drops the bubbles from the first difference on; the loop below builds their replacements.
    while (_firstBuilt + _bubbles.size() > same)
        retireListRow(_bubbles.takeLast());
    _messages = messages;
    // Before the live row and the closing stretch.
    const int liveRows = _liveRow ? 1 : 0;
    for (qsizetype i = _firstBuilt + _bubbles.size(); i < messages.size(); ++i) {
        AiChatMessageBubble *bubble = bubbleFor(messages.at(i));
        // With three bubbles, a live row and the stretch, the count is 5 and the index 3, right
        // after the third bubble. An empty state still in the column sits before that place and is
        // retired at the end of this method.
        _column->insertWidget(_column->count() - 1 - liveRows, bubble);
        _bubbles.push_back(bubble);
    }
    showEmptyStateIfIdle();
}

void AiChatMessageList::buildOlderRows()
{
    if (_firstBuilt == 0)
        return;
    // Measured before any row is added, to work out below how much the column has grown.
    const int heightBefore = _content->sizeHint().height();
    const qsizetype from = std::max<qsizetype>(0, _firstBuilt - kRowsBuiltAtOnce);
    // Runs backwards because each row goes in at the front: from 76 it inserts 75 first and 52
    // last, which leaves them in ascending order.
    for (qsizetype i = _firstBuilt - 1; i >= from; --i) {
        AiChatMessageBubble *bubble = bubbleFor(_messages.at(i));
        _column->insertWidget(0, bubble);
        _bubbles.prepend(bubble);
    }
    _firstBuilt = from;
    // The rows in view stay where they were.
    _column->activate();
    QScrollBar *bar = verticalScrollBar();
    // Moves the value by the added height: with a hint growing from 2000 to 3500, a value of 100
    // asks for 1600.
    bar->setValue(bar->value() + _content->sizeHint().height() - heightBefore);
}

void AiChatMessageList::clearLive()
{
    retireListRow(_liveRow);
    // The three typed pointers refer to widgets inside the row, so they must be cleared together
    // with it.
    _liveRow = nullptr;
    _streamingBubble = nullptr;
    _typing = nullptr;
    _toolBubble = nullptr;
}

void AiChatMessageList::setLive(std::optional<AiChatLiveRow> live)
{
    // Set before any branch, since showEmptyStateIfIdle() reads it.
    _hasLive = live.has_value();
    if (!live) {
        clearLive();
        showEmptyStateIfIdle();
        return;
    }
    const AiChatStreamingInputs &streaming = live->streaming;
    // Text wins over a tool status, and with neither the typing indicator shows. A row of the same
    // kind is kept and updated; a change of kind goes through clearLive() first, so there is never
    // more than one live row.
    if (!streaming.text.isEmpty()) {
        if (!_streamingBubble) {
            clearLive();
            _streamingBubble = new AiChatStreamingBubble(streaming);
            _liveRow = leftAlignedLiveRow(_streamingBubble, _content);
            _column->insertWidget(_column->count() - 1, _liveRow);
        } else {
            _streamingBubble->setInputs(streaming);
        }
    } else if (!streaming.toolStatus) {
        if (!_typing) {
            clearLive();
            _typing = new AiChatTypingIndicator;
            _liveRow = leftAlignedLiveRow(_typing, _content);
            _column->insertWidget(_column->count() - 1, _liveRow);
        }
    } else {
        if (!_toolBubble) {
            clearLive();
            _toolBubble = new AiChatToolStatusLine(*streaming.toolStatus, true);
            _liveRow = leftAlignedLiveRow(_toolBubble, _content);
            _column->insertWidget(_column->count() - 1, _liveRow);
        }
        _toolBubble->setLabel(*streaming.toolStatus);
    }
    showEmptyStateIfIdle();
}

void AiChatMessageList::showEmptyStateIfIdle()
{
    const bool idleAndEmpty = _bubbles.isEmpty() && !_hasLive;
    if (idleAndEmpty && !_empty) {
        _empty = new AiChatEmptyState(_actions.onSuggestion, _content);
        _column->insertWidget(0, _empty, 1);
    } else if (!idleAndEmpty && _empty) {
        retireListRow(_empty);
        _empty = nullptr;
    }
}

void AiChatMessageList::jumpToBottom()
{
    QPointer<AiChatMessageList> self(this);
    // Deferred so that the bar's maximum is read after the caller has finished changing rows. A
    // call during a running animation starts again from the current position.
    deferCall(this, [self] {
        if (!self)
            return;
        QScrollBar *bar = self->verticalScrollBar();
        self->_scroll->stop();
        self->_atBottom = true;
        self->_scroll->setStartValue(bar->value());
        self->_scroll->setEndValue(bar->maximum());
        self->_scroll->start();
    });
}

void AiChatMessageList::snapToBottom()
{
    QPointer<AiChatMessageList> self(this);
    auto snap = [self] {
        if (!self)
            return;
        // A running animation would otherwise go on setting the bar and pull the view away from
        // the end.
        self->_scroll->stop();
        self->_atBottom = true;
        self->verticalScrollBar()->setValue(self->verticalScrollBar()->maximum());
    };
    // The second call is queued only once the first has run, so it reads the maximum afresh.
    deferCall(this, [self, snap] {
        snap();
        if (self)
            deferCall(self, snap);
    });
}

} // namespace lectorio
