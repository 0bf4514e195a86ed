/*
 * Shows a council's documents as rows, each with a title, optional author and source lines, and a
 * badge for its state. A row works out its badge once, when built, by asking
 * CouncilOfflinePackService first and the document second; later saves or removals show only in a
 * newly built row. A tap opens the document's route, or shows a snack bar when it has none. The
 * list stacks the rows in a column, and a separate outlined note carries the text for a council
 * with nothing to save.
 */
#include "features/councils/presentation/widgets/council_documents.h"

#include "features/councils/application/council_labels.h"
#include "features/councils/application/council_offline_pack_service.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/council_serif.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

QString councilKindWord(CouncilDocumentKind kind)
{
    switch (kind) {
    case CouncilDocumentKind::definition:
        return QStringLiteral("Definition");
    case CouncilDocumentKind::canons:
        return QStringLiteral("Canons");
    case CouncilDocumentKind::letter:
        return QStringLiteral("Letter");
    case CouncilDocumentKind::edict:
        return QStringLiteral("Edict");
    case CouncilDocumentKind::sentence:
        return QStringLiteral("Sentence");
    case CouncilDocumentKind::treatise:
        return QStringLiteral("Treatise");
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers that warn
    // about unhandled enumerators point here when a kind is added.
    return {};
}

QColor councilKindColor(CouncilDocumentKind kind)
{
    return kind == CouncilDocumentKind::definition || kind == CouncilDocumentKind::canons ? AppColors::textSecondary()
                                                                                          : AppColors::accent();
}

// The colour is a function called at each paint, so a repaint after a theme change picks up the
// new colour.
class CouncilStateBadge final : public QWidget {
public:
    CouncilStateBadge(QString text, std::function<QColor()> colour, bool offline)
        : _text(std::move(text)), _colour(std::move(colour)), _offline(offline)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        const double text = std::ceil(QFontMetricsF(kitFont(10, 700, 0.6)).horizontalAdvance(_text));
        // Leaves 8 px on each side of the text, plus 15 for the icon. Text 50 px wide gives a 66
        // px badge, or 81 px with the offline pin; paintEvent must advance x by the same 15.
        return {int(text + 16 + (_offline ? 15 : 0)), 22};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor colour = _colour();
        painter.setPen(QPen(colour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        double x = 8;
        if (_offline) {
            paintIcon(painter, QRectF(x - 1, 4, 14, 14), QStringLiteral("offline_pin"), std::nullopt, colour, 13);
            x += 15;
        }
        painter.setFont(kitFont(10, 700, 0.6));
        painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, _text);
    }

private:
    QString _text;
    std::function<QColor()> _colour;
    bool _offline;
};

} // namespace

CouncilDocumentRow::CouncilDocumentRow(CouncilDocument document, Router *router, QWidget *parent)
    : QWidget(parent), _document(std::move(document)), _router(router)
{
    setObjectName(QStringLiteral("CouncilDocumentRow:") + _document.title);
    setCursor(Qt::PointingHandCursor);
    const bool offline = CouncilOfflinePackService::instance().isDocumentOffline(_document);
    std::function<QColor()> colour;
    // Offline is tested first, so a saved document shows that instead of its kind. The kind word
    // appears only when the document is available but not on the device.
    if (offline) {
        _badge = QStringLiteral("Offline");
        colour = &AppColors::primary;
    } else if (_document.isAvailable()) {
        _badge = councilKindWord(_document.kind);
        colour = [kind = _document.kind] { return councilKindColor(kind); };
    } else {
        _badge = QStringLiteral("Not yet");
        colour = &AppColors::textMuted;
    }
    // Upper case is applied before the badge is made, so the painted text, its measured width and
    // badgeText agree.
    _badge = _badge.toUpper();
    auto *row = paddedRow(this, QMargins(0, 10, 0, 10), 12);
    auto *block = new QVBoxLayout;
    block->setSpacing(2);
    block->addWidget(new KitText(_document.title, councilSerif(15.5, {.fontWeight = 600})));
    if (!_document.by.isEmpty())
        block->addWidget(new KitText(_document.by, {.font = kitFont(12.5), .colour = &AppColors::textMuted}));
    QFont italic = kitFont(12);
    italic.setItalic(true);
    if (!_document.source.isEmpty())
        block->addWidget(new KitText(_document.source, {.font = italic, .colour = &AppColors::textMuted}));
    row->addLayout(block, 1);
    row->addWidget(new CouncilStateBadge(_badge, colour, offline), 0, Qt::AlignTop);
}

QString CouncilDocumentRow::badgeText() const { return _badge; }

void CouncilDocumentRow::tap()
{
    // The return stands outside the router check: a document with a route never gets the not
    // ingested message, even when there is no router.
    if (const auto route = _document.route()) {
        if (_router)
            _router->push(*route);
        return;
    }
    startDetached(showSnackBar(this, QStringLiteral("Not ingested yet \u2014 ") + _document.source));
}

void CouncilDocumentRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

CouncilDocumentList::CouncilDocumentList(const QList<CouncilDocument> &documents, Router *router, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CouncilDocumentList"));
    auto *column = flushColumn(this, 0);
    for (const CouncilDocument &document : documents) {
        // A rule goes before each row but the first, so three documents get two rules and none at
        // either end.
        if (!_rows.isEmpty()) {
            auto *rule = new QWidget;
            rule->setFixedHeight(1);
            fillBackground(*rule, AppColors::border());
            column->addWidget(rule);
        }
        _rows.append(new CouncilDocumentRow(document, router));
        column->addWidget(_rows.last());
    }
}

// The text is kept as well as shown, because the download button returns it as its own label while
// this note takes its place.
CouncilNothingToSave::CouncilNothingToSave(int pending, QWidget *parent)
    : QWidget(parent), _text(councilNothingToSaveText(pending))
{
    setObjectName(QStringLiteral("CouncilNothingToSave"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(new KitText(_text, {.font = kitFont(12.5), .colour = &AppColors::textMuted,
                                          .alignment = Qt::AlignHCenter | Qt::AlignTop}));
}

void CouncilNothingToSave::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace lectorio
