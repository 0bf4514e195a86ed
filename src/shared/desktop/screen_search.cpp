#include "shared/desktop/screen_search.h"

namespace lectorio {
namespace {

constexpr const char *kScreenSearch = "lectorioScreenSearch";

} // namespace

void markScreenSearch(QLineEdit &field) { field.setProperty(kScreenSearch, true); }

bool openShownScreenSearch(QWidget &window)
{
    const QList<QLineEdit *> fields = window.findChildren<QLineEdit *>();
    for (auto it = fields.crbegin(); it != fields.crend(); ++it) {
        QLineEdit *field = *it;
        if (!field->property(kScreenSearch).toBool() || !field->isVisible() || !field->isEnabled())
            continue;
        field->setFocus(Qt::ShortcutFocusReason);
        field->selectAll();
        return true;
    }
    return false;
}

} // namespace lectorio
