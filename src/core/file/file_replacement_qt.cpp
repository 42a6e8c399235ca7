// The replacement where there are no Unix system calls (Windows), through
// QSaveFile. Unbuffered, so that a write the disk refuses fails right there:
// QSaveFile::commit() does not see a failure of its own buffer's last flush.

#include "core/file/file_replacement.h"

#include <QFile>
#include <QSaveFile>

namespace tarnex {

struct FileReplacement::Private {
    explicit Private(const QString &path)
        : file(path)
    {
    }
    QSaveFile file;
    bool newFileOnly = false;
};

FileReplacement::FileReplacement(const QString &path)
    : d(std::make_unique<Private>(path))
{
}

FileReplacement::~FileReplacement()
{
    d->file.cancelWriting(); // an uncommitted QSaveFile removes its temporary file
}

void FileReplacement::setNewFileOnly()
{
    d->newFileOnly = true;
}

bool FileReplacement::open()
{
    // Without a rename that keeps a file made meanwhile, the file is looked
    // for once, here.
    if (d->newFileOnly && QFile::exists(d->file.fileName())) {
        m_problem = QStringLiteral("A file by this name is there now; nothing was saved, so that it is kept.");
        return false;
    }
    // Writing straight into the old file would leave it cut short when the
    // disk fills up: a folder where no new file can be made is a failure.
    d->file.setDirectWriteFallback(false);
    if (d->file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    m_problem = d->file.errorString();
    return false;
}

bool FileReplacement::commit(const QByteArray &bytes)
{
    if (d->file.write(bytes) == bytes.size() && d->file.flush() && d->file.commit())
        return true;
    m_problem = d->file.error() == QFileDevice::NoError ? QStringLiteral("The file could not be written.")
                                                         : d->file.errorString();
    return false;
}

} // namespace tarnex
