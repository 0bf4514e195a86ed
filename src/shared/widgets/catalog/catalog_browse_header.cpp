/*
 * Lays out a screen header as a back button beside two stacked lines of text. The title is set at
 * construction, while the subtitle can be replaced later. Both texts live only in their labels,
 * and the getters read them from there.
 */
#include "shared/widgets/catalog/catalog_browse_header.h"

#include "shared/navigation/router.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

CatalogBrowseHeader::CatalogBrowseHeader(QString title, QString subtitle, Router *router, QWidget *parent)
    : QWidget(parent), _router(router)
{
    setObjectName(QStringLiteral("CatalogBrowseHeader"));
    auto *row = paddedRow(this, QMargins(20, 8, 20, 16), 8);
    _back = new PaintedIconButton(QSize(40, 40), {.icon = QStringLiteral("arrow_back"), .iconColour = AppColors::text()},
                                  [this] {
                                      // The router is held by a QPointer, so a tap does nothing if
                                      // none was given or it has been destroyed.
                                      if (_router)
                                          _router->pop();
                                  });
    _back->setTip(QStringLiteral("Back"));
    row->addWidget(_back, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Created without a parent: the labels pass to this widget once their layout joins the row.
    _title = new KitText(std::move(title), {.font = kitFont(22, 700, -0.2), .wrap = false});
    _subtitle = new KitText(std::move(subtitle), {.font = kitFont(13), .colour = &AppColors::textSecondary, .wrap = false});
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    row->addLayout(texts, 1);
}

QString CatalogBrowseHeader::title() const { return _title->text(); }

QString CatalogBrowseHeader::subtitle() const { return _subtitle->text(); }

void CatalogBrowseHeader::setSubtitle(const QString &subtitle) { _subtitle->setText(subtitle); }

} // namespace lectorio
