#include "features/journal/presentation/widgets/journal_reader_scroll.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// A floating pill: an icon and, when given, a label.
class JournalReaderFab final : public TapSurface {
public:
    JournalReaderFab(QString icon, QString label, std::function<void()> onTap, QWidget *parent)
        : TapSurface(std::move(onTap), parent), _icon(std::move(icon)), _label(std::move(label))
    {
        setAccessibleName(_label.isEmpty() ? QStringLiteral("Back to top") : _label);
        const double text = _label.isEmpty() ? 0 : QFontMetricsF(kitFont(13, 600)).horizontalAdvance(_label) + 8;
        setFixedSize(int(44 + text + (_label.isEmpty() ? 0 : 12)), 44);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(isPressed() ? AppColors::surfaceLight() : AppColors::surface());
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 22, 22);
        paintIcon(painter, QRectF(12, 12, 20, 20), _icon, std::nullopt, AppColors::primary(), 20);
        if (!_label.isEmpty()) {
            painter.setPen(AppColors::text());
            painter.setFont(kitFont(13, 600));
            painter.drawText(QRectF(40, 0, width() - 52, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
        }
    }
    void pressChanged(bool) override { update(); }

private:
    QString _icon;
    QString _label;
};

class JournalContentsRow final : public TapSurface {
public:
    JournalContentsRow(const JournalReaderAnchor &anchor, bool current, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _label(anchor.label), _current(current), _indent(!anchor.groupStart)
    {
        setObjectName(QStringLiteral("journal-contents-row"));
        setAccessibleName(_label);
        setFixedHeight(40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (_current || isPressed()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(AppColors::surfaceLight());
            painter.drawRoundedRect(QRectF(rect()).adjusted(8, 2, -8, -2), 10, 10);
        }
        const QFont font = kitFont(14, _indent ? 400 : 600);
        painter.setFont(font);
        painter.setPen(_current ? AppColors::primary() : AppColors::text());
        const double left = _indent ? 36 : 20;
        painter.drawText(QRectF(left, 0, width() - left - 20, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(font).elidedText(_label, Qt::ElideRight, width() - left - 20));
    }
    void pressChanged(bool) override { update(); }

private:
    QString _label;
    bool _current;
    bool _indent;
};

} // namespace

JournalReaderScroll::JournalReaderScroll(QList<JournalReaderAnchor> anchors, const QList<QWidget *> &children,
                                         QMargins spacing, QWidget *parent)
    : QWidget(parent), _anchors(std::move(anchors)), _scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("JournalReaderScroll"));
    makePlainVerticalScroll(*_scroll);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(spacing);
    column->setSpacing(0);
    for (QWidget *child : children)
        column->addWidget(child);
    column->addStretch(1);
    _scroll->setWidget(page);
    keepPageFittedToViewport(*_scroll);

    QPointer<JournalReaderScroll> self(this);
    _toTop = new JournalReaderFab(QStringLiteral("vertical_align_top"), QString(), [self] {
        if (self)
            self->_scroll->verticalScrollBar()->setValue(0);
    }, this);
    _toTop->setObjectName(QStringLiteral("journal-back-to-top"));
    _toTop->hide();
    if (_anchors.size() > 1) {
        _contents = new JournalReaderFab(QStringLiteral("toc"), QStringLiteral("Contents"), [self] {
            if (self)
                self->openContents();
        }, this);
        _contents->setObjectName(QStringLiteral("journal-contents"));
    }
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &JournalReaderScroll::followScroll);
}

void JournalReaderScroll::resizeEvent(QResizeEvent *)
{
    _scroll->setGeometry(rect());
    placeButtons();
}

void JournalReaderScroll::placeButtons()
{
    int right = width() - 16;
    if (_contents) {
        _contents->move(right - _contents->width(), height() - 16 - _contents->height());
        _contents->raise();
        right -= _contents->width() + 10;
    }
    _toTop->move(right - _toTop->width(), height() - 16 - _toTop->height());
    _toTop->raise();
}

void JournalReaderScroll::followScroll()
{
    _toTop->setVisible(_scroll->verticalScrollBar()->value() > kBackToTopAfter);
}

int JournalReaderScroll::currentAnchor() const
{
    const int top = _scroll->verticalScrollBar()->value();
    int current = 0;
    for (int i = 0; i < _anchors.size(); ++i)
        if (_anchors[i].target && _anchors[i].target->y() <= top + 1)
            current = i;
    return current;
}

void JournalReaderScroll::jumpTo(int anchor)
{
    if (anchor < 0 || anchor >= _anchors.size() || !_anchors[anchor].target)
        return;
    _scroll->verticalScrollBar()->setValue(std::max(0, _anchors[anchor].target->y()));
}

void JournalReaderScroll::openContents()
{
    QPointer<JournalReaderScroll> self(this);
    const int current = currentAnchor();
    const QList<JournalReaderAnchor> anchors = _anchors;
    auto build = [self, current, anchors](ModalSheet &sheet) -> QWidget * {
        auto *content = new QWidget;
        content->setObjectName(QStringLiteral("JournalContentsSheet"));
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 16);
        column->setSpacing(0);
        auto *title = new KitText(QStringLiteral("Contents"), {.font = kitFont(17, 700)});
        title->setContentsMargins(20, 0, 20, 8);
        column->addWidget(title);
        auto *list = new QWidget;
        auto *rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        QPointer<ModalSheet> shown(&sheet);
        for (int i = 0; i < anchors.size(); ++i)
            rows->addWidget(new JournalContentsRow(anchors[i], i == current, [self, shown, i] {
                if (shown)
                    shown->close();
                if (self)
                    self->jumpTo(i);
            }));
        auto *scroll = new QScrollArea;
        makePlainVerticalScroll(*scroll);
        scroll->setWidget(list);
        scroll->setMinimumHeight(std::min(int(anchors.size()) * 40, 420));
        column->addWidget(scroll, 1);
        return content;
    };
    startDetached([](QPointer<JournalReaderScroll> context, std::function<QWidget *(ModalSheet &)> builder) -> QCoro::Task<> {
        QCoro::Task<std::optional<QVariant>> showing = showModalBottomSheet(context.data(), std::move(builder));
        co_await std::move(showing);
    }(self, build));
}

} // namespace lectorio
