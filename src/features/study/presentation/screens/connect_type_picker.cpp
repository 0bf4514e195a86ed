/*
 * Lets the user choose a connection type from a list in a bottom sheet, with a card on top that
 * can ask the AI for one. ConnectTypeSheet owns the loading, tone, suggestion and message state;
 * its present copies that state to the card and marks the suggested row, so the card and rows make
 * no decisions themselves. Tapping a row or accepting the suggestion calls the close callback with
 * a type, which openConnectTypePicker carries through the sheet's result as an integer and turns
 * back into a type.
 */
#include "features/study/presentation/screens/connect_type_picker.h"

#include "features/study/presentation/widgets/sheet_filling_panel.h"
#include "services/analysis/reference_type_suggestion_service.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"
#include "utils/state_error.h"
#include "services/bible/translation_choice.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kTypeRowHeight = 44;
constexpr double kTypeRowRadius = 12;
constexpr double kTypeDot = 11;
constexpr double kTypeSheetShare = 0.70;
const QString kNoConnectionNotice =
        QStringLiteral("These passages don't look related \u2014 you may not want this connection at all.");

QFont typeRowFont(bool bold) { return kitFont(14, bold ? 700 : 500); }

} // namespace

QString connectTypeLabel(ReferenceType type)
{
    // A type without a label shows its name, so a row never depends on the label table being
    // complete.
    const QString label = referenceTypeLabel(type).label;
    return label.isEmpty() ? referenceTypeName(type) : label;
}

QColor connectTypeColor(ReferenceType type)
{
    QString text = referenceTypeLabel(type).color;
    if (text.isEmpty())
        text = QStringLiteral("#7F8C8D");
    // Replacing the hash with 0xFF yields a hexadecimal number with full alpha: "#7F8C8D" becomes
    // 0xFF7F8C8D. Text without a hash is parsed as it stands.
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        text.replace(hash, 1, QStringLiteral("0xFF"));
    bool ok = false;
    // Base 0 takes the base from the prefix, so digits need 0x in front to be read as hexadecimal.
    // A bare "7F8C8D" fails and gives the muted text colour.
    const qulonglong value = text.toULongLong(&ok, 0);
    if (!ok)
        return AppColors::textMuted();
    // The mask keeps the low 32 bits. An eight-digit "#807F8C8D" becomes 0xFF807F8C8D and is cut
    // to 0x807F8C8D, so its own alpha of 0x80 replaces the added one.
    return QColor::fromRgba(QRgb(value & 0xFFFFFFFFu));
}

ConnectTypeRow::ConnectTypeRow(ReferenceType type, bool current, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _type(type), _current(current)
{
    setMinimumHeight(kTypeRowHeight);
    // The fixed vertical policy takes the height from sizeHint, which matches the minimum set
    // above; the list can stretch rows only in width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSemantics(this, connectTypeLabel(type), true);
    setSemanticsSelected(this, current);
}

void ConnectTypeRow::setAiPick(bool aiPick)
{
    _aiPick = aiPick;
    update();
}

QSize ConnectTypeRow::sizeHint() const { return {320, kTypeRowHeight}; }

void ConnectTypeRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor colour = connectTypeColor(_type);
    const double border = _current ? 1.5 : 1.0;
    // A pen draws half its width on each side of the path. Moving the box in by half the border,
    // 0.75 for the current row, keeps the whole stroke inside the widget.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, kTypeRowRadius, kTypeRowRadius);
    painter.fillPath(shape, _current ? withAlpha(colour, 0.15) : AppColors::background());
    // Laid over the fill but under the border, so a press darkens the row without dulling its
    // outline.
    if (isPressed())
        painter.fillPath(shape, withAlpha(AppColors::text(), 0.06));
    painter.setPen(QPen(_current ? colour : AppColors::border(), border));
    painter.drawPath(shape);

    double x = 14;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(x, (height() - kTypeDot) / 2, kTypeDot, kTypeDot));
    x += kTypeDot + 10;
    const QString label = connectTypeLabel(_type);
    const QFont font = typeRowFont(_current);
    painter.setFont(font);
    painter.setPen(AppColors::text());
    const double labelWidth = QFontMetricsF(font).horizontalAdvance(label);
    // The 40 pixels kept free on the right leave room for the check mark. In a row 320 wide the
    // label's box runs from 35 to 280 and the mark from 286 to 306.
    painter.drawText(QRectF(x, 0, width() - x - 40, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    x += labelWidth + 8;
    // The mark follows the measured label, so the width must come from the same font, bold or not,
    // that drew it. A label 60 wide puts the icon at 103 and its text at 120.
    if (_aiPick) {
        paintIcon(painter, QRectF(x, (height() - 14) / 2.0, 14, 14), QStringLiteral("auto_awesome"), std::nullopt,
                  AppColors::primary(), 14);
        x += 17;
        painter.setFont(kitFont(12, 700));
        painter.setPen(AppColors::primary());
        painter.drawText(QRectF(x, 0, 80, height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("AI pick"));
    }
    if (_current)
        paintIcon(painter, QRectF(width() - 34, (height() - 20) / 2.0, 20, 20), QStringLiteral("check"), std::nullopt,
                  colour, 20);
}

// The accent and message colours are passed as functions that read _suggested and _tone, so
// present can change them without replacing the child widgets.
ConnectAiSuggestionCard::ConnectAiSuggestionCard(std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _ring(new LoadingRing(nullptr, 16, 2)),
      _sparkle(new KitIcon(QStringLiteral("auto_awesome"), 18, [this] { return accent(); })),
      _headline(new KitText(QString(), {.font = kitFont(14, 700), .colour = [] { return AppColors::text(); }, .wrap = false})),
      _use(new KitText(QStringLiteral("Use"), {.font = kitFont(14, 700), .colour = [this] { return accent(); }, .wrap = false})),
      _message(new KitText(QString(), {.font = kitFont(13), .colour = [this] {
                                           return _tone == ConnectAiTone::error ? AppColors::textMuted()
                                                                                : AppColors::textSecondary();
                                       }}))
{
    auto *column = paddedColumn(this, QMargins(14, 12, 14, 12), 6);
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    _ring->setFixedSize(18, 18);
    line->addWidget(_ring);
    line->addWidget(_sparkle);
    line->addWidget(_headline, 1);
    line->addWidget(_use);
    column->addLayout(line);
    column->addWidget(_message);
    // Comes after the layouts are attached, when the children have the card as parent. Showing a
    // widget that has no parent would open it as a separate window.
    present(false, ConnectAiTone::idle, std::nullopt, std::nullopt);
}

QColor ConnectAiSuggestionCard::accent() const
{
    // Before there is a suggestion the card uses the primary colour; afterwards it takes the
    // suggested type's colour, the same as that type's row.
    return _suggested ? connectTypeColor(*_suggested) : AppColors::primary();
}

void ConnectAiSuggestionCard::present(bool loading, ConnectAiTone tone, std::optional<ReferenceType> suggested,
                                      std::optional<QString> message)
{
    _loading = loading;
    _tone = tone;
    _suggested = suggested;
    _ring->setVisible(loading);
    _sparkle->setVisible(!loading);
    _headline->setText(headline());
    // "Use" appears only when a tap would accept a suggestion, which matches the branches in
    // onCardTap.
    _use->setVisible(!loading && suggested.has_value());
    _message->setText(message.value_or(QString()));
    _message->setVisible(message.has_value() && !message->isEmpty());
    // The headline doubles as the accessible label, so it has to be set again with each state.
    setSemantics(this, headline(), true);
    update();
}

QString ConnectAiSuggestionCard::headline() const
{
    // The order decides: loading hides any earlier outcome, and a suggestion goes before the tone.
    // The last line serves the idle state, where nothing has been asked yet.
    if (_loading)
        return QStringLiteral("Reading both passages\u2026");
    if (_suggested)
        return QStringLiteral("AI suggests ") + connectTypeLabel(*_suggested);
    if (_tone == ConnectAiTone::unrelated)
        return QStringLiteral("AI found no clear connection");
    if (_tone == ConnectAiTone::error)
        return QStringLiteral("Suggestion unavailable");
    return QStringLiteral("Suggest the best type with AI");
}

// isVisible also depends on the parents, so this is empty until the card is really on screen.
// showsUse tests only the widget's own hidden flag and works before that.
QString ConnectAiSuggestionCard::message() const { return _message->isVisible() ? _message->text() : QString(); }

bool ConnectAiSuggestionCard::showsUse() const { return !_use->isHidden(); }

void ConnectAiSuggestionCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor colour = accent();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 14, 14);
    painter.fillPath(shape, withAlpha(colour, _suggested ? 0.12 : 0.06));
    painter.setPen(QPen(withAlpha(colour, 0.55), 1));
    painter.drawPath(shape);
}

ConnectTypeSheet::ConnectTypeSheet(ConnectTypeRequest request, Close close, QWidget *parent)
    : QWidget(parent), _request(std::move(request)), _close(std::move(close))
{
    auto *column = paddedColumn(this, QMargins(20, 4, 20, 16), 12);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(new KitText(QStringLiteral("Connection type"), {.font = kitFont(18, 700), .wrap = false}));
    _subtitle = new KitText(_request.sourceLabel + QStringLiteral(" \u2192 ") + _request.item.label(),
                            {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); }, .wrap = false});
    titles->addWidget(_subtitle);
    column->addLayout(titles);

    _card = new ConnectAiSuggestionCard([this] { onCardTap(); });
    column->addWidget(_card);

    auto *list = new QWidget;
    auto *rows = flushColumn(list, 8);
    // Tapping the current row also closes the sheet with its type, so keeping the choice this way
    // returns a type, while dismissing the sheet returns none.
    for (const ReferenceType type : allReferenceTypes()) {
        auto *row = new ConnectTypeRow(type, type == _request.current, [this, type] {
            if (_close)
                _close(type);
        });
        _rows.push_back(row);
        rows->addWidget(row);
    }
    rows->addStretch(1);
    _scroll = new QScrollArea;
    makePlainVerticalScroll(*_scroll);
    _scroll->setWidget(list);
    // The list takes the remaining height and scrolls, while the titles and the card stay fixed
    // above it.
    column->addWidget(_scroll, 1);
}

void ConnectTypeSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The current type stands mid-list when the sheet opens, wherever it is in the list.
    if (ConnectTypeRow *current = rowOf(_request.current))
        deferCall(this, [this, current] {
            // Asking for equal space above and below centres the row: a viewport 400 high and a
            // row of 44 give a margin of 178. In a very low viewport the margin stays at 8.
            const int margin = std::max(8, (_scroll->viewport()->height() - current->height()) / 2);
            _scroll->ensureWidgetVisible(current, 0, margin);
        });
}

QString ConnectTypeSheet::subtitle() const { return _subtitle->text(); }

ConnectTypeRow *ConnectTypeSheet::rowOf(ReferenceType type) const
{
    for (ConnectTypeRow *row : _rows)
        if (row->type() == type)
            return row;
    // A current type that is not in the list has no row, and the sheet then opens without
    // scrolling.
    return nullptr;
}

void ConnectTypeSheet::onCardTap()
{
    if (_loading)
        return;
    // The card's tap has two meanings: it accepts a suggestion if there is one and otherwise asks
    // for one. After an error or an unrelated answer there is none, so tapping again retries.
    if (_suggested) {
        if (_close)
            _close(*_suggested);
        return;
    }
    startDetached(_suggest(this));
}

void ConnectTypeSheet::present()
{
    _card->present(_loading, _tone, _suggested, _message);
    for (ConnectTypeRow *row : std::as_const(_rows))
        row->setAiPick(_suggested && row->type() == *_suggested);
}

QCoro::Task<> ConnectTypeSheet::_suggest(QPointer<ConnectTypeSheet> self)
{
    self->_loading = true;
    self->_message.reset();
    self->_tone = ConnectAiTone::idle;
    self->present();
    // Copied because the sheet may be closed while the coroutine is suspended; up to the check
    // below it works from this copy and not from self.
    const ConnectTypeRequest request = self->_request;
    try {
        const bool eligible = isAiEligibleTranslation(request.translationId);
        QString targetText = request.item.text;
        // The item's text is read anew when it is empty or its translation is not eligible for AI
        // use, provided a text source was given.
        if ((targetText.isEmpty() || !eligible) && request.text) {
            const CrossReference xref = request.item.xref;
            targetText = co_await crossRefText(*request.text, xref);
        }
        // For an ineligible translation the source's text is left out and the service gets only
        // its label.
        const QString sourceText = eligible ? request.sourceText : QString();
        const QString sourceLabel = request.sourceLabel;
        const QString targetLabel = request.item.label();
        const ReferenceTypeSuggestion answer =
                co_await ReferenceTypeSuggestionService::instance().suggest(sourceLabel, sourceText, targetLabel, targetText);
        if (!self)
            co_return;
        self->_loading = false;
        self->_suggested = answer.type;
        self->_tone = answer.type ? ConnectAiTone::suggestion : ConnectAiTone::unrelated;
        self->_message = answer.reason;
        // The fixed notice fills in only when there is neither a type nor a reason. A type without
        // a reason leaves the message empty, and the card hides that line.
        if (!answer.reason && !answer.type)
            self->_message = kNoConnectionNotice;
        self->present();
    } catch (...) {
        if (!self)
            co_return;
        QString message = QStringLiteral("Couldn't get a suggestion \u2014 try again.");
        try {
            // Throwing the current exception again sorts it by type: a StateError supplies its own
            // text, and anything else keeps the general message.
            throw;
        } catch (const StateError &error) {
            message = QString::fromUtf8(error.what());
        } catch (...) {
        }
        self->_loading = false;
        self->_tone = ConnectAiTone::error;
        // With no suggestion left, the next tap on the card asks again.
        self->_suggested.reset();
        self->_message = message;
        self->present();
    }
}

QCoro::Task<std::optional<ReferenceType>> openConnectTypePicker(QPointer<QWidget> context, ConnectTypeRequest request)
{
    ModalSheetOptions options;
    options.background = AppColors::surface();
    options.topRadius = 16;
    options.maxHeightFraction = kTypeSheetShare;
    std::function<QWidget *(ModalSheet &)> build = [request = std::move(request)](ModalSheet &sheet) -> QWidget * {
        // The sheet can be gone by the time a row or the card calls back, so the callback checks
        // this pointer before closing it.
        const QPointer<ModalSheet> sheetRef(&sheet);
        auto *panel = new SheetFillingPanel;
        auto *layout = flushColumn(panel);
        layout->addWidget(new ConnectTypeSheet(request, [sheetRef](std::optional<ReferenceType> type) {
            if (sheetRef)
                sheetRef->close(type ? std::optional<QVariant>(QVariant(int(*type))) : std::nullopt);
        }));
        return panel;
    };
    const std::optional<QVariant> result = co_await showModalBottomSheet(context, std::move(build), options);
    // A sheet closed without a choice gives no result, which callers receive as no type, distinct
    // from choosing the current one again.
    if (!result || !result->isValid())
        co_return std::nullopt;
    const int index = result->toInt();
    // The integer is the enum value of the chosen type but is used as a position in the list, so
    // allReferenceTypes must keep the order of the enum. Values outside the list count as no
    // choice.
    if (index < 0 || index >= kReferenceTypeCount)
        co_return std::nullopt;
    co_return allReferenceTypes()[std::size_t(index)];
}

} // namespace lectorio
