/*
 * Reads the user's links from letters to verse ranges out of a JSON array in the preferences and
 * finds those that cover a verse. initialize() parses the stored text once into _refs, which
 * forVerse() then scans; reload() clears the loaded mark so that the text is read again.
 */
#include "features/study/application/personal_letter_refs_store.h"

#include "platform/preference_store.h"
#include "services/session/user_session.h"

#include <QtDebug>

namespace lectorio {
namespace {

QList<PersonalLetterRef> readStoredLetterRefs()
{
    // The key is asked of the session at each read, so a reload looks under the key valid at that
    // moment.
    const std::optional<QString> stored =
        PreferenceStore::instance().getString(UserSession::key(QStringLiteral("personal_letter_refs_v1")));
    QList<PersonalLetterRef> refs;
    if (!stored || stored->isEmpty())
        return refs;
    try {
        const Json list = json::parse(*stored);
        if (!list.is_array())
            return refs;
        for (const Json &element : list) {
            if (!element.is_object())
                continue;
            // This inner try keeps one bad record from discarding the others; the outer one
            // handles text that does not parse at all.
            try {
                refs.push_back(PersonalLetterRef::fromJson(element));
            } catch (const JsonError &error) {
                qWarning("[PersonalLetterRefs] skipped a stored link: %s", error.what());
            }
        }
    } catch (const JsonError &error) {
        qWarning("[PersonalLetterRefs] stored links unreadable: %s", error.what());
    }
    return refs;
}

bool letterRefCovers(const PersonalLetterRef &ref, const QString &bookId, int chapter, int verse)
{
    // Verse limits count only in the first and last chapter. A range from 3:16 to 5:2 covers 4:40,
    // but neither 3:15 nor 5:3.
    if (ref.bookId != bookId || chapter < ref.chapterStart || chapter > ref.chapterEnd)
        return false;
    if (chapter == ref.chapterStart && verse < ref.verseStart)
        return false;
    // In a range within one chapter, both this test and the one above apply.
    return chapter != ref.chapterEnd || verse <= ref.verseEnd;
}

} // namespace

PersonalLetterRefsStore::PersonalLetterRefsStore(QObject *parent) : QObject(parent) {}

QList<PersonalLetterRef> PersonalLetterRefsStore::forVerse(const QString &bookId, int chapter, int verse) const
{
    QList<PersonalLetterRef> out;
    for (const PersonalLetterRef &ref : _refs)
        if (letterRefCovers(ref, bookId, chapter, verse))
            out.push_back(ref);
    return out;
}

QCoro::Task<> PersonalLetterRefsStore::initialize()
{
    if (_loaded)
        co_return;
    _refs = readStoredLetterRefs();
    _loaded = true;
    Q_EMIT changed();
}

QCoro::Task<> PersonalLetterRefsStore::reload()
{
    _loaded = false;
    co_await initialize();
}

} // namespace lectorio
