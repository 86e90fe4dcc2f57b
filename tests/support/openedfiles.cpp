/*
 * Registers as the desktop handler for file URLs, so that open() collects their local paths until
 * take() empties the list; destruction unregisters it.
 */
#include "support/openedfiles.h"

#include <QDesktopServices>

namespace support {

OpenedFiles::OpenedFiles()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
}

OpenedFiles::~OpenedFiles()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

QStringList OpenedFiles::take()
{
    QStringList out;
    out.swap(m_paths);
    return out;
}

void OpenedFiles::open(const QUrl& url)
{
    m_paths << url.toLocalFile();
}

} // namespace support
