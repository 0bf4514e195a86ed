#pragma once

// Analysis prose whose passages, confession sections, original-language
// words and theologians are links: passages and confessions show at once,
// the looked-up kinds join when their lookups end. A passage opens its verse
// actions; any other link closes the enclosing sheet and opens its page.

#include "shared/widgets/sheets/verse_actions_sheet.h"
#include "features/analysis/application/analysis_text_links.h"
#include "shared/widgets/text/kit_text.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class AnalysisSpanText;

class AnalysisLinkedText final : public QWidget {
    Q_OBJECT
public:
    AnalysisLinkedText(QString text, KitTextStyle style, VerseActionsServices services, QWidget *parent = nullptr);

    // A new text scans again; late lookups of the old one are dropped.
    void setText(const QString &text);
    void setStyle(KitTextStyle style);
    [[nodiscard]] const QString &text() const { return _text; }
    // The links merged into the drawn text, in the order they were gathered.
    [[nodiscard]] const QList<AnalysisLink> &links() const { return _links; }
    // The links drawn (overlaps and overruns left out), by start.
    [[nodiscard]] const QList<AnalysisLink> &drawnLinks() const { return _drawn; }
    [[nodiscard]] AnalysisSpanText *spanText() const { return _view; }
    // What a tap on a drawn link does.
    void open(const AnalysisLink &link);

    // The drawn links of a list: sorted by start (stable), overlaps and overruns dropped.
    [[nodiscard]] static QList<AnalysisLink> drawableLinks(const QList<AnalysisLink> &links, int textLength);

Q_SIGNALS:
    // Both lookups of the current text have ended.
    void lookupsSettled();

private:
    void scan();
    void rebuildSpans(QList<AnalysisLink> links);
    void merge(quint64 generation, const QList<AnalysisLink> &found);
    void dismissEnclosingSheet();
    static QCoro::Task<> lookUp(QPointer<AnalysisLinkedText> view, quint64 generation, QString text, bool lexemes);

    QString _text;
    VerseActionsServices _services;
    AnalysisSpanText *_view;
    QList<AnalysisLink> _links;
    QList<AnalysisLink> _drawn;
    quint64 _generation = 0;
    int _pendingLookups = 0;
};

// Closes the nearest sheet or dialog holding the widget; false on an ordinary page.
bool dismissEnclosingModal(QWidget *widget);

} // namespace lectorio
