#pragma once

// The page of one Greek, Hebrew or Aramaic edition or witness of the editions
// comparison: what it is, its history, how its row behaves in the matrix and
// where its text comes from; a note when no profile has the id.

#include <QString>
#include <QStringList>
#include <QWidget>

namespace lectorio {

class Router;
struct EditionProfile;

class EditionScreen final : public QWidget {
    Q_OBJECT
public:
    EditionScreen(Router *router, QString editionId, QWidget *parent = nullptr);

    // "EDITION · SBLGNT", or "EDITION · EDITION" without a profile.
    [[nodiscard]] QString headerText() const;
    // The texts of the body from the top, for checks and read-outs.
    [[nodiscard]] QStringList shownTexts() const;
    // Null without a profile or a source.
    [[nodiscard]] QWidget *viewSourceButton() const { return _viewSource; }

private:
    QWidget *_body = nullptr;
    QWidget *_viewSource = nullptr;
    QString _header;
};

// The "What it is" facts: Covers, Tradition, Rests on.
[[nodiscard]] QWidget *editionProfileFacts(const EditionProfile &profile);
// "Where this text comes from", or null when the profile has no source.
[[nodiscard]] QWidget *editionProfileSource(const EditionProfile &profile, QWidget **viewSource = nullptr);

} // namespace lectorio
