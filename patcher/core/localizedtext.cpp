#include "localizedtext.h"

#include "stringstable.h"

namespace sefrin {

QString fillPlaceholders(const QString &text, const QStringList &arguments)
{
    QString filled;
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool placeholder = text[i] == u'%' && i + 1 < text.size()
            && (text[i + 1] == u'@' || text[i + 1] == u'd') && next < arguments.size();
        if (placeholder) {
            filled += arguments[next++];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

QString localizedText(const StringsTable &strings, const char *key, const QStringList &arguments)
{
    return fillPlaceholders(strings.lookup(QString::fromUtf8(key)), arguments);
}

} // namespace sefrin
