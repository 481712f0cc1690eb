/*
 * Keeps one table for the whole program, from text id to translation; load() and unload() change
 * it without a lock, and lookups fall back to the English wording in the TextId.
 */
#include "platform/base/TextCatalogue.h"

#include "platform/base/Files.h"
#include "platform/base/IniFile.h"
#include "platform/base/Strings.h"
#include "platform/base/texts.h"

#include <QHash>

namespace {

QHash<int, QString>& translations()
{
    static QHash<int, QString> texts;
    return texts;
}

} // namespace

QString CLoadStr(TextId text)
{
    const auto found = translations().constFind(text.id);
    return found != translations().cend() ? *found : QString::fromUtf8(text.english);
}

bool IsLoadedText(QStringView shown, TextId text)
{
    const auto found = translations().constFind(text.id);
    return found != translations().cend() ? QStringView(*found) == shown
                                          : QAnyStringView::equal(shown, QUtf8StringView(text.english));
}

Result<QString> TextCatalogue::load(const QString& path)
{
    // Cleared first, so that after a failure the lookups, those for the message below included,
    // give English.
    unload();
    const Result<IniFile> file = IniFile::load(path);
    if (!file)
        return file.status();

    for (const QString& key : file->keys(u"TEXTS"_s)) {
        // A key that is not a number gives 0 and is skipped, as is 0 itself, the id for "no text".
        if (const int id = key.toInt(); id > 0)
            translations().insert(id, file->text(u"TEXTS"_s, key).replace(u"\\n"_s, u"\n"_s));
    }
    if (!isLoaded())
        return Status::failure(CLoadStr(Text::NotALanguageFile).arg(path));
    return file->text(u"VERSION"_s, u"VersionNumber"_s).trimmed();
}

void TextCatalogue::unload()
{
    translations().clear();
}

bool TextCatalogue::isLoaded()
{
    return !translations().isEmpty();
}
