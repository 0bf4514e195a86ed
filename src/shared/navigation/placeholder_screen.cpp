/*
 * Builds a centred page from a screen name and the route's arguments, one line for each, and looks
 * arguments up by name.
 */
#include "shared/navigation/placeholder_screen.h"

#include "theme/app_colors.h"

#include <QLabel>
#include <QVBoxLayout>

namespace lectorio {

QLabel *pageTitleLabel(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    title->setFont(font);
    return title;
}

PlaceholderScreen::PlaceholderScreen(const QString &screenName, RouteArguments arguments, QWidget *parent)
    : QWidget(parent), _arguments(std::move(arguments))
{
    setObjectName(screenName);
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(pageTitleLabel(screenName, this));
    for (const auto &[name, value] : std::as_const(_arguments)) {
        auto *line = new QLabel(name + QStringLiteral(": ") + value, this);
        // Shown as written: a label left to detect the format itself would render a value that
        // looks like HTML.
        line->setTextFormat(Qt::PlainText);
        line->setAlignment(Qt::AlignCenter);
        layout->addWidget(line);
    }
}

QString PlaceholderScreen::argument(const QString &name) const
{
    // The first pair of that name wins. A missing name gives an empty string, just as an argument
    // with an empty value does.
    for (const auto &[key, value] : _arguments)
        if (key == name)
            return value;
    return {};
}

} // namespace lectorio
