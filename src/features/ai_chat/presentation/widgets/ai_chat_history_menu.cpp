/*
 * Lists the saved chats, lets the user open or delete one, and shows that list as a dialog in the
 * desktop layout or as a bottom sheet otherwise. The store is the single source: a row's tap
 * changes the store, and its changed signal makes the menu rebuild all rows. Each rebuild that
 * finds a store ends with contentChanged, on which the dialog measures the menu again. Callbacks
 * hold guarded pointers, because the store, the menu or its host may be gone when they run.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_history_menu.h"

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kHistoryRadius = 20;
constexpr int kHistoryDialogInsetX = 40;
constexpr int kHistoryDialogInsetY = 48;

QWidget *historyDivider(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(false);
    line->setAttribute(Qt::WA_StyledBackground, true);
    // The colour is written into the style sheet with its alpha, as read when the line is built;
    // the next rebuild makes the rows' dividers anew.
    line->setStyleSheet(QStringLiteral("background: %1;").arg(AppColors::border().name(QColor::HexArgb)));
    return line;
}

class AiChatHistoryRow final : public TapSurface {
public:
    AiChatHistoryRow(const AiChatConversation &conversation, std::function<void()> onTap,
                     std::function<void()> onDelete, QWidget *parent)
        : TapSurface(std::move(onTap), parent)
    {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(conversation.title);
        // The right margin is small because the delete button brings its own: its 20 px icon in a
        // 40 px button leaves 10, so the icon stands 18 from the edge, close to the 20 on the
        // left.
        auto *row = paddedRow(this, QMargins(20, 10, 8, 10), 8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(new KitText(conversation.title,
                                     {.font = kitFont(15, 600), .colour = AppColors::text, .wrap = false}, this));
        texts->addWidget(new KitText(QString::number(conversation.messages.size()) + QStringLiteral(" messages"),
                                     {.font = kitFont(12), .colour = AppColors::textMuted, .wrap = false}, this));
        row->addLayout(texts, 1);
        auto *remove = new PaintedIconButton(
            QSize(40, 40), {.icon = QStringLiteral("delete_outline"), .iconSize = 20, .iconColour = AppColors::textMuted()},
            std::move(onDelete), this);
        remove->setTip(QStringLiteral("Delete chat"));
        row->addWidget(remove, 0, Qt::AlignVCenter);
    }

protected:
    void pressChanged(bool pressed) override
    {
        // Nothing but the tint depends on this flag, so a repaint is enough and the layout stays
        // as it is.
        _pressed = pressed;
        update();
    }
    void paintEvent(QPaintEvent *) override
    {
        // At rest the row paints no background, and the menu's surface shows through.
        if (!_pressed)
            return;
        QPainter painter(this);
        QColor shade = AppColors::text();
        shade.setAlphaF(0.06);
        painter.fillRect(rect(), shade);
    }

private:
    bool _pressed = false;
};

} // namespace

AiChatHistoryMenu::AiChatHistoryMenu(AiChatConversationsStore &store, bool sheet, std::function<void()> onPicked,
                                     QWidget *parent)
    : QWidget(parent), _store(&store), _sheet(sheet), _onPicked(std::move(onPicked))
{
    // Leaves the corners outside the rounded path clear, which paintEvent does not fill.
    setAttribute(Qt::WA_TranslucentBackground);
    auto *column = paddedColumn(this, QMargins(0, 0, 0, 8), 0);
    auto *header = new QHBoxLayout;
    // Kept because preferredHeight asks it for its height.
    _header = header;
    header->setContentsMargins(20, 18, 20, 14);
    header->setSpacing(10);
    header->addWidget(new KitIcon(QStringLiteral("history"), 22, AppColors::primary, this));
    header->addWidget(new KitText(QStringLiteral("Past chats"),
                                  {.font = kitFont(17, 700), .colour = AppColors::text, .wrap = false}, this),
                      1);
    column->addLayout(header);
    column->addWidget(historyDivider(this));
    auto *scroll = new QScrollArea(this);
    makeFramelessVerticalScroll(*scroll);
    _listHost = new QWidget(scroll);
    // The style sheet below selects the list by this name, so change both together.
    _listHost->setObjectName(QStringLiteral("aiChatHistoryList"));
    // The menu paints the surface; the scroll area and its list stay clear.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"
                                         " QWidget#qt_scrollarea_viewport { background: transparent; }"
                                         " QWidget#aiChatHistoryList { background: transparent; }"));
    _list = flushColumn(_listHost, 0);
    scroll->setWidget(_listHost);
    column->addWidget(scroll, 1);
    connect(&store, &AiChatConversationsStore::changed, this, &AiChatHistoryMenu::rebuild);
    // The first fill. Its contentChanged is emitted from inside the constructor, before a caller
    // can connect to it.
    rebuild();
}

// Empties the list and fills it again from the store. Simple to keep right, since no row has to be
// matched with a conversation.
void AiChatHistoryMenu::rebuild()
{
    while (QLayoutItem *item = _list->takeAt(0)) {
        // Not deleted at once: deleting a chat from its row can bring us here while that row's
        // button is still handling the click. The layout item is ours after takeAt and does not
        // own the widget, so it is deleted separately.
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    _rowCount = 0;
    // With the store gone the list stays empty, and no contentChanged is sent.
    if (!_store)
        return;
    // Conversations without a message are left out, so a store that holds just a fresh, empty chat
    // counts as having none.
    QList<AiChatConversation> shown;
    for (const AiChatConversation &conversation : _store->conversations())
        if (!conversation.messages.isEmpty())
            shown.push_back(conversation);
    if (shown.isEmpty()) {
        auto *empty = new KitText(QStringLiteral("No saved chats yet."),
                                  {.font = kitFont(14), .colour = AppColors::textMuted, .alignment = Qt::AlignCenter},
                                  _listHost);
        empty->setContentsMargins(20, 24, 20, 24);
        _list->addWidget(empty);
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Dividers go between rows and not around them: three chats get two.
        if (i > 0)
            _list->addWidget(historyDivider(_listHost));
        // The callbacks keep the id and not the index, which could point to another chat once the
        // list has changed.
        const QString id = shown.at(i).id;
        const QPointer<AiChatConversationsStore> store = _store;
        const QPointer<AiChatHistoryMenu> self(this);
        _list->addWidget(new AiChatHistoryRow(
            shown.at(i),
            [store, self, id] {
                if (store)
                    store->setCurrentId(id);
                // Checked after the store call, since whatever that sets off may have removed the
                // menu. Picking reports to the host, which closes; deleting does not, so the menu
                // stays open.
                if (self && self->_onPicked)
                    self->_onPicked();
            },
            [store, id] {
                if (store)
                    store->deleteConversation(id);
            },
            _listHost));
        ++_rowCount;
    }
    // Holds the rows at the top when the list is shorter than the scroll area.
    _list->addStretch(1);
    Q_EMIT contentChanged();
}

// The height that shows all rows without scrolling, up to a share of the window; beyond that the
// list scrolls. A header of 56 and a list of 300 want 56 + 1 + 300 + 8 = 365. The 8 repeats the
// column's bottom margin in the constructor, so keep them equal.
int AiChatHistoryMenu::preferredHeight(int width, int windowHeight) const
{
    Q_UNUSED(width);
    // Header, divider, the rows and the closing gap.
    const int wanted = _header->sizeHint().height() + 1 + _list->sizeHint().height() + 8;
    return std::min(wanted, int(windowHeight * kMaxHeightShare));
}

void AiChatHistoryMenu::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    if (_sheet) {
        // Square bottom corners: the sheet meets the window's edge.
        path.addRoundedRect(box.adjusted(0, 0, 0, kHistoryRadius), kHistoryRadius, kHistoryRadius);
        // The rounded box above reaches 20 px further down than the menu, so its lower curves fall
        // outside and are cut off here. A box 400 high is drawn as 420, with the curves between
        // 400 and 420.
        path = path.intersected([&box] {
            QPainterPath clip;
            clip.addRect(box);
            return clip;
        }());
    } else {
        path.addRoundedRect(box, kHistoryRadius, kHistoryRadius);
    }
    painter.fillPath(path, AppColors::surface());
    painter.setPen(QPen(AppColors::border(), 1));
    painter.drawPath(path);
}

QCoro::Task<> showAiChatHistory(QPointer<QWidget> context, AiChatConversationsStore &store)
{
    // This coroutine and the builders can outlive the caller's reference, so the store is followed
    // by a guarded pointer.
    const QPointer<AiChatConversationsStore> storeRef(&store);
    if (!context || !storeRef)
        co_return;
    if (useDesktopShell(ShellMetrics::of(context))) {
        // Shared by the two callbacks below: build puts the menu in, place reads it. Both are
        // moved into the dialog, so a local variable would not do.
        auto shown = std::make_shared<QPointer<AiChatHistoryMenu>>();
        BarrierDialogOptions options;
        options.barrier = QColor::fromRgbF(0, 0, 0, 0.4);
        options.barrierLabel = QStringLiteral("Close past chats");
        options.maxWidth = AiChatHistoryMenu::kDialogMaxWidth;
        options.place = [shown](const QSize &host) {
            const int width = std::min(AiChatHistoryMenu::kDialogMaxWidth, host.width() - 2 * kHistoryDialogInsetX);
            const int room = host.height() - 2 * kHistoryDialogInsetY;
            // Before the menu exists the dialog takes all the room. A host 700 high has 700 - 96 =
            // 604; a menu that wants 365 gets 365 and starts at 167.
            const int height = shown->data() ? std::min(room, shown->data()->preferredHeight(width, host.height())) : room;
            return QRect((host.width() - width) / 2, (host.height() - height) / 2, width, height);
        };
        auto build = [shown, storeRef](BarrierDialog &dialog) -> QWidget * {
            const QPointer<BarrierDialog> dialogRef(&dialog);
            auto *menu = new AiChatHistoryMenu(*storeRef, false, [dialogRef] {
                if (dialogRef)
                    dialogRef->close();
            });
            *shown = menu;
            // Deleting a chat changes the menu's height, and this has the dialog placed again to
            // match.
            QObject::connect(menu, &AiChatHistoryMenu::contentChanged, &dialog, [dialogRef] {
                if (dialogRef)
                    dialogRef->relayout();
            });
            return menu;
        };
        (void)co_await showBarrierDialog(context, std::move(build), std::move(options));
        co_return;
    }
    ModalSheetOptions options;
    // The menu paints its own rounded surface, so the sheet behind it must not show in the
    // corners.
    options.background = QColor(Qt::transparent);
    options.dragHandle = false;
    options.topRadius = kHistoryRadius;
    // The same share that caps preferredHeight, so both forms of the menu have one limit.
    options.maxHeightFraction = AiChatHistoryMenu::kMaxHeightShare;
    auto build = [storeRef](ModalSheet &sheet) -> QWidget * {
        const QPointer<ModalSheet> sheetRef(&sheet);
        // True selects the outline with square lower corners; picking a chat closes the sheet if
        // it is still there.
        return new AiChatHistoryMenu(*storeRef, true, [sheetRef] {
            if (sheetRef)
                sheetRef->close();
        });
    };
    (void)co_await showModalBottomSheet(context, std::move(build), std::move(options));
}

} // namespace lectorio
