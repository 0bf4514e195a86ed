#pragma once

// The page of one commentator of the library: a header with the way back
// over who they were, when they wrote and how much they left; a note when
// the directory has no such id.

#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace lectorio {

class InsightsProviders;
class Router;
struct Commentator;

class TheologianScreen final : public QWidget {
    Q_OBJECT
public:
    TheologianScreen(InsightsProviders &providers, Router *router, QString authorId, QWidget *parent = nullptr);

    // "Matthew Henry" -> "MH", "A & B" -> "AB", lower-case words -> "?".
    [[nodiscard]] static QString initials(const QString &name);
    // "66 of 66 books · 12,345 commentary entries"; empty without entries.
    [[nodiscard]] static QString extentLine(const Commentator &commentator);
    // The page's texts from the top, for checks and read-outs.
    [[nodiscard]] QStringList shownTexts() const;

private:
    void _show();

    InsightsProviders &_providers;
    QString _authorId;
    QVBoxLayout *_content;
    QWidget *_body = nullptr;
};

} // namespace lectorio
